# The running text of HTML pages named as arguments, one page after another:
# the head, scripts, styles and preformatted blocks (commands and code, not
# sentences) go, and so do tags and character references.
use strict;
use warnings;
local $/;
for my $page (@ARGV) {
    open(my $in, '<', $page) or die "htmltext: $page: $!\n";
    my $html = <$in>;
    close($in);
    $html =~ s{<!--.*?-->}{ }gs;
    $html =~ s{<(head|script|style|pre)\b.*?</\1\s*>}{ }gsi;
    $html =~ s{<[^>]*>}{ }gs;
    $html =~ s{&#?\w+;}{ }g;
    print $html, "\n";
}
