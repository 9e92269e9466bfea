# The running text of man pages (roff) on standard input: request and macro
# lines go, except those whose arguments are text (headings, bold and italic
# words); examples, tables and unfilled blocks go, being commands rather than
# sentences; escapes go.
my $skip = 0;
while (<>) {
    if (/^[.'][ \t]*(nf|EX|TS|de|ig)\b/) { $skip = 1; next; }
    if (/^[.'][ \t]*(fi|EE|TE|\.)\b/) { $skip = 0; next; }
    next if $skip;
    if (/^[.'][ \t]*([A-Za-z]+)[ \t]*(.*)$/) {
        next unless $1 =~ /^(SH|SS|B|I|BR|BI|IR|IB|RB|RI|SM|SB)$/;
        $_ = "$2\n";
        tr/"//d;
    } elsif (/^[.']/) {
        next;
    }
    s/\\[fFmM](\[[^]]*\]|\(..|.)//g;
    s/\\[*n](\[[^]]*\]|\(..|[+-]?.)//g;
    s/\\s(\[[^]]*\]|[+-]?\d+|\(\d\d)//g;
    s/\\[hvwlLxkbDoSXZ]'[^']*'//g;
    s/\\(\(..|\[[^]]*\])/ /g;
    s/\\.//g;
    print;
}
