/*
 * Produces the command-line help: a fixed general text, and for each command a page assembled from
 * a table of Command records. commandHelp finds a record by exact name, then writes its usage
 * lines, description paragraphs, an aligned option list and its exit statuses, all through
 * addWrapped, which fills words into lines of at most kWidth characters under a chosen indent.
 * linesOf splits multi-line fields so that each usage form and paragraph is wrapped alone.
 * commandNames lists the table's names in table order. The general text repeats facts the table
 * holds, so a change to one needs the same change in the other.
 */
#include "commandhelp.h"

#include <algorithm>
#include <vector>

namespace torvane::cli {

namespace {

// Returned as it stands by generalHelp: it goes through no wrapping, so its line breaks and
// indents are exactly those in the raw string literal. It sums up the commands, ORDER, SET, the
// languages and the exit statuses, repeating option ranges and defaults the command table also
// gives, so a change to a command means editing both places.
const char *const kGeneralHelp =
    R"(Usage: torvane-cli COMMAND [OPTIONS] [ARGUMENTS]

The wheel cypher of Torvane from the command line: numbered wheels, each with
the letters A to Z in an order of its own, threaded on a spindle in the order
SEQ (for example 5-1-2-3-4-6-...-24; blanks or commas work too). The standard
set has 24 wheels, the M-94 25, a set of your own 5 to 36: a row holds a
letter per wheel. A text read from a terminal ends with Ctrl+D.

Commands:
  wheels [SET]                    print the wheels, one line "N LETTERS" each
  rows ORDER [SET] [--language L] [TEXT...]
                                  set the letters of TEXT (the arguments, else
                                  standard input; only letters count), one per
                                  wheel, on the display row and print the 26
                                  rows "K ROW SCORE L", K = 0..25 being the row
                                  K presses of the up arrow show, L the
                                  language the row reads best in; the best row
                                  is marked with * after it
  encrypt ORDER [SET] [--row K] [--seed N] [--language L] [--verbose]
          [TEXT...]               encrypt TEXT (the arguments, else standard
                                  input): its letters in blocks of one per
                                  wheel, the last filled with random letters
                                  drawn so that decrypt is sure of its row and
                                  sets the fill apart exactly where the message
                                  ends (a note on standard error when none
                                  does), each block stepped K presses of the up
                                  arrow (1..25; a random row per block without
                                  --row); prints groups of five letters; --seed
                                  N draws the same rows and fill every time;
                                  --language: the language decrypt will read
                                  in; --verbose says on standard error how
                                  often a message of as many blocks was broken
                                  without its key
  decrypt ORDER [SET] [--verbose] [--language L] [TEXT...]
                                  decrypt TEXT (the arguments, else standard
                                  input; only letters count, whole blocks of
                                  one per wheel needed): prints the clear text,
                                  each block's best row, the last block's fill
                                  set apart by a blank; --verbose reports the
                                  message's language and each block's row and
                                  margin on standard error
  recover-order [SET] PLAIN CIPHER [PLAIN CIPHER]...
                                  print every wheel order under which each
                                  PLAIN (a letter per wheel) steps to its
                                  CIPHER (at most 10000)
  make-wheels [--count N] [--passphrase]
                                  print a new set of N wheels (5..36, default
                                  24) in the form --wheels reads, its
                                  fingerprint on a "# fingerprint" line first:
                                  drawn at random, or with --passphrase made
                                  from the passphrase (at least 16 characters)
                                  read from standard input, one line; at a
                                  terminal it is asked for twice, not shown.
                                  The same phrase makes the same set here and
                                  in Torvane's window. Takes a few seconds on
                                  purpose
  fingerprint [SET]               print the wheel set's fingerprint, to read to
                                  the other side to make sure both hold the
                                  same wheels
  break [SET] [--word WORD[@BLOCK:PLACE]]... [--seconds N] [--language L]
        [--file FILE]... [TEXT...]
                                  find the wheel order of TEXT (2 or more whole
                                  blocks) without it: prints the order, then
                                  the clear text; exit 3 when not sure; Ctrl+C
                                  stops it and prints the best order so far.
                                  Messages under one order, an empty line
                                  between them or one to a --file, are broken
                                  together: the order, then a line each
  build-kit [SET] (--pdf FILE | --svg FILE | --stl DIR | --scad FILE)
            [--diameter MM] [--letter-height MM] [--rod MM] ...
                                  write the set's discs to make the machine
                                  from: paper discs to cut out (PDF), a laser
                                  sheet (SVG), or 3D solids (STL, OpenSCAD);
                                  dimensions that cannot be built well are
                                  refused and nothing is written
  challenge check (--file FILE | --code CODE) [ANSWER...]
                                  check an answer to a challenge (the
                                  arguments, else standard input; only letters
                                  count): prints "right" or "not right"; exit 3
                                  when not right
  challenge make [SET] [--hint WORD[@BLOCK:PLACE]]... [--give-rows]
        [--seconds N] [--seed N] [--solution FILE] [TEXT...]
                                  encipher TEXT under a fresh random order and
                                  print it as a challenge file, certified by
                                  breaking it from what the solver gets; exit 3
                                  when not certified; --solution FILE writes
                                  the order, rows and clear text, owner-only

Each command's own options and exit statuses: torvane-cli COMMAND --help.

ORDER is --order SEQ, with every wheel's number once, or --key WORD for the
order a key word gives (its letters A-Z repeated to a letter per wheel and
ranked alphabetically).

SET is --set NAME, a built-in set (standard or m94), or --wheels FILE, a set
of your own; the standard set without either.

Rows are read in English, German, French, Spanish and Italian, the language
found by itself; --language L (en, de, fr, es, it, or auto, the default) reads
in one language only. Accented letters are taken as the wheels carry them
(É as E, Ä Ö Ü as AE OE UE, ß as SS).

Options:
  --set NAME     the built-in set NAME: standard (24 wheels, the default) or
                 m94 (the U.S. Army's M-94, 25 wheels); every command that
                 turns wheels takes it
  --wheels FILE  the wheel set in FILE (as make-wheels or wheels print it)
                 instead of a built-in one; every command that turns wheels
                 takes it; give --set or --wheels, not both
  --help         show this help and exit (after a command: that command's help)
  --version      show the version and exit

Exit status:
  0  success
  1  an unexpected failure (for example, standard output could not be written)
  2  a usage or input error: a bad wheel order, key word, row, text, set name,
     wheel set file, number of wheels or passphrase (one line on standard
     error)
     (build-kit: also dimensions that cannot be built well; nothing is
     written)
  3  decrypt: a block's row is not sure, or no row of a block reads as its
     language (most likely a wrong wheel order or wheel set; the last block of
     several, which may be mostly fill, needs only a sure row); the text is
     still printed.
     recover-order: no wheel order fits the pairs.
     break: not sure of the order printed, stopped first, or no order puts the
     probable words where they were said to stand.
     challenge check: the answer is not right.
     challenge make: not certified; the challenge is still printed

A wheel cypher is a historical cipher: a few known words of clear text break it
at once, as recover-order shows. Use it for learning, games and history, never
to protect real secrets.
)";

// One entry in a command's Options list: name is printed after two blanks in the left column, and
// text is wrapped to the right of it. Both point to string literals, which last the whole program,
// so copying an Option copies only two pointers.
struct Option {
    const char *name;
    const char *text;
};

// Options several commands share, copied by value into each command's list; editing one changes
// the page of every command that lists it. Commands that word an option differently, such as
// encrypt's --language, give their own Option inline instead.
const Option kOrder{"--order SEQ", "the wheel order: every wheel's number once, as the wheel sequence field "
                                   "shows them (5-1-2-3-4-6-...-24; blanks or commas work too)"};
const Option kKey{"--key WORD", "the wheel order a key word gives: its letters A-Z repeated to a letter per "
                                "wheel and ranked alphabetically; give --order or --key, not both"};
const Option kSet{"--set NAME", "the built-in wheel set NAME: standard (24 wheels, the default) or m94 (the "
                                "U.S. Army's M-94, 25 wheels)"};
const Option kWheels{"--wheels FILE",
                     "the wheel set in FILE (as make-wheels or wheels print it) instead of a "
                     "built-in one; give --set or --wheels, not both"};
// Used by rows and decrypt; break and encrypt describe --language in their own words.
const Option kLanguage{"--language L", "read in one language: en, de, fr, es or it; auto (the default) "
                                       "tries every one"};
// Listed last in every command's options, so --help is the final option line of each page.
const Option kHelpOption{"--help", "show this help and exit"};

// Appended straight after the last sentence of a readsText command's description, so it opens with
// a blank to part the sentences and joins that command's last paragraph rather than making one of
// its own.
const char *const kTextFromInput =
    " TEXT is the arguments, else standard input (from a terminal it ends with "
    "Ctrl+D); only its letters count.";

// A command's help page: each field fills one section that commandHelp writes.
struct Command {
    const char *name;
    // The usage forms that follow the command name; a newline inside starts another form, printed
    // on an "or:" line, as challenge does for check and make.
    const char *arguments;
    // The description; a newline inside starts a new paragraph, each set off by a blank line.
    const char *about;
    std::vector<Option> options;
    // Text for exit status 0.
    const char *success;
    // Text for exit status 2, printed after a fixed opening that ends in a colon, so it reads as a
    // list of the errors.
    const char *usageError;
    // When nullptr, as for commands whose table entry stops before this field, the page has no
    // status 3 line.
    const char *doubt = nullptr; // exit status 3, where the command has it
    // Set for commands that read TEXT from the arguments or standard input: rows, encrypt, decrypt
    // and break; their descriptions get kTextFromInput appended.
    bool readsText = false;
};

// The table is a function-local static, built on the first call and kept for the program's life;
// since C++11 that first build happens once even with several threads. Returning a reference
// avoids copying the vectors on each lookup.
const std::vector<Command> &commands() {
    // Brace initialisers fill the fields in declaration order; an entry that stops early leaves
    // doubt null and readsText false. The entries' order is the order commandNames lists. Adjacent
    // string literals simply join, so each piece needs its own blank at the seam; a newline
    // appears only where a paragraph or usage form should start.
    static const std::vector<Command> all = {
        {"wheels",
         "[--set NAME | --wheels FILE]",
         "Prints the wheels of the set in use, one line \"N LETTERS\" each, the letters from index 0: the "
         "form --wheels reads.",
         {kSet, kWheels, kHelpOption},
         "the wheels were printed",
         "a bad option, an argument, a set name, or a wheel set file that does not read"},
        {"rows",
         "ORDER [--set NAME | --wheels FILE] [--language L] [TEXT...]",
         "Sets the letters of TEXT, one per wheel of the set, on the display row and prints the 26 rows \"K "
         "ROW SCORE L\", K = 0..25 "
         "being the row K presses of the up arrow show, SCORE its rating in bits and L the language it "
         "reads best in; the best row is marked with * after it.",
         {kOrder, kKey, kSet, kWheels, kLanguage, kHelpOption},
         "the rows were printed",
         "a bad wheel order, key word, set name, wheel set file or language, or a TEXT that is not a letter "
         "per wheel",
         nullptr,
         true},
        {"encrypt",
         "ORDER [--row K] [--seed N] [--set NAME | --wheels FILE] [--language L] [--verbose] [TEXT...]",
         "Encrypts TEXT: its letters in blocks of one per wheel, the last filled with random letters drawn "
         "so that "
         "decrypt is sure of its row and sets the fill apart exactly where the message ends (a note on "
         "standard error when none does). Prints the cipher text in groups of five letters.",
         {kOrder,
          kKey,
          {"--row K",
           "step every block K presses of the up arrow (1..25); without it, a random row per block"},
          {"--seed N", "draw the rows and the fill from the whole number N: the same cipher text every time"},
          kSet,
          kWheels,
          {"--language L", "the language decrypt will read in, the fill drawn to suit it: en, de, fr, es or "
                           "it; auto (the default) finds it from the text"},
          {"--verbose", "say on standard error how often a message of as many blocks was broken without its "
                        "key, as measured"},
          kHelpOption},
         "the cipher text was printed",
         "a bad wheel order, key word, row, seed, set name, wheel set file or language, or no letters to "
         "encrypt",
         nullptr,
         true},
        {"decrypt",
         "ORDER [--verbose] [--set NAME | --wheels FILE] [--language L] [TEXT...]",
         "Decrypts TEXT (whole blocks of a letter per wheel) and prints the clear text, each block at its "
         "best row, "
         "the last block's fill set apart by a blank.",
         {kOrder,
          kKey,
          {"--verbose", "report the message's language and each block's row and margin on standard error"},
          kSet,
          kWheels,
          kLanguage,
          kHelpOption},
         "every block's row is sure and reads as the message's language",
         "a bad wheel order, key word, set name, wheel set file or language, or letters that are not whole "
         "blocks",
         "a block's row is not sure, or no row of a block reads as its language (most likely a wrong wheel "
         "order or wheel set; the last block of several, which may be mostly fill, needs only a sure row); "
         "the text is still printed",
         true},
        {"recover-order",
         "[--set NAME | --wheels FILE] PLAIN CIPHER [PLAIN CIPHER]...",
         "Prints, one a line, every wheel order under which each PLAIN, a letter per wheel, steps to its "
         "CIPHER, each "
         "pair at a row distance of its own: at most 10000, with a note on standard error when more fit.",
         {kSet, kWheels, kHelpOption},
         "one or more wheel orders were printed",
         "a bad set name or wheel set file, or texts that are not pairs of a letter per wheel",
         "no wheel order fits the pairs"},
        {"make-wheels",
         "[--count N] [--passphrase]",
         "Prints a new wheel set of 24 wheels, or as many as --count says, in the form --wheels reads, after "
         "a \"# fingerprint\" line: drawn at "
         "random, "
         "or made from a passphrase. The same phrase makes the same set here and in Torvane's window; "
         "making it takes a few seconds on purpose.",
         {{"--count N",
           "the number of wheels, 5 to 36 (default 24); the first 24 wheels of a larger set made "
           "from a passphrase are the 24 that phrase makes alone"},
          {"--passphrase", "make the set from the passphrase read from standard input: one line of UTF-8 "
                           "text, at least 16 characters and at most 1024 bytes, its LF or CR LF left off; "
                           "at a terminal it is asked for twice, not shown. It is never taken from the "
                           "command line"},
          kHelpOption},
         "the wheel set was printed",
         "an argument, a number of wheels outside 5..36, or a passphrase that is too short, too long, not "
         "UTF-8 text, or typed differently "
         "the second time"},
        {"fingerprint",
         "[--set NAME | --wheels FILE]",
         "Prints the wheel set's fingerprint, four groups of four hex digits, to read to the other side to "
         "make sure both hold the same wheels; the standard set's is 89c4 2551 d1cc ca66, the M-94's "
         "3344 0109 95ef 5431.",
         {kSet, kWheels, kHelpOption},
         "the fingerprint was printed",
         "a bad option, an argument, a set name, or a wheel set file that does not read"},
        {"break",
         "[--word WORD[@BLOCK:PLACE]]... [--fix PLACE:WHEEL]... [--seconds N] [--language L] [--threads N] "
         "[--seed N] [--rows R,R,... | --one-row] "
         "[--set NAME | --wheels FILE] [--file FILE]... [TEXT...]",
         "Finds the wheel order of TEXT without it: whole blocks of a letter per wheel, two or more, each "
         "stepped to "
         "a row of its own as encrypt makes them. Prints the order on the first line and the clear text on "
         "the second. Several messages under one order, an empty line between each and the next (or one "
         "to a --file), are broken together, each whole blocks of its own: the order is printed once, then "
         "each message's clear text on a line of its own, its last block's fill after a blank. A terminal "
         "on standard error shows how far the search has got; Ctrl+C stops it and prints the best order "
         "found so far.",
         {{"--word WORD[@BLOCK:PLACE]",
           "a word known to stand in the clear text, its first letter at letter "
           "PLACE (1 to the number of wheels) of block BLOCK (from 1), or anywhere without @; it "
           "may run on into the next block, and may be given more than once"},
          {"--fix PLACE:WHEEL", "wheel WHEEL is known to stand at place PLACE of the spindle (both 1 to the "
                                "number of wheels): every order tried keeps it there; may be given more than "
                                "once, no place or wheel twice"},
          {"--seconds N", "the most time to spend, in seconds, digits with an optional decimal point "
                          "(default 60); the search ends sooner once it is sure"},
          {"--language L", "the language of the clear text: en, de, fr, es or it; auto (the default) tries "
                           "every one in turn"},
          {"--threads N", "threads to search with, 1..256 (default: every processor)"},
          {"--seed N", "where later searches start (default 1): the same seed and threads give the same "
                       "answer unless the time runs out"},
          {"--rows R,R,...", "each block's row, as a challenge's Rows line gives them: the up presses from "
                             "its clear row to its cipher row, 1 to 25, one for every block, separated by "
                             "commas; each block is read at its row alone"},
          {"--one-row", "every block was stepped by the same number of presses: a far easier case"},
          {"--file FILE", "read a message's cipher text from FILE instead of TEXT; given more than once, the "
                          "messages are broken together under one order"},
          kSet,
          kWheels,
          kHelpOption},
         "sure of the wheel order printed",
         "a text that is not whole blocks (two or more; of several messages, the one that is not is named), "
         "a bad option, probable word or known place, a set name, a file or wheel set file that does not "
         "read",
         "not sure of the order printed, stopped before it was sure, or no order puts the probable words "
         "where they were said to stand, or one that reads clearly better moves a known place; the best "
         "order found, if any, is still printed",
         true},
        {"build-kit",
         "[--set NAME | --wheels FILE] (--pdf FILE | --svg FILE | --stl DIR | --scad FILE) [--diameter MM] "
         "[--thickness MM] [--rod MM] [--clearance MM] [--letter-height MM] [--depth MM] [--raised] "
         "[--notch] "
         "[--page a4|letter] [--sheet WxH] [--plate]",
         "Writes the wheel set's discs to make the machine from, each with its letters round the rim in the "
         "wheel's order, clockwise from the top, and its number, the set's name and fingerprint in the "
         "middle: paper discs to cut out (--pdf), a sheet for a laser cutter (--svg: red hairlines to cut, "
         "black fills to engrave), or solids for a 3D printer (--stl, --scad). Sizes are in millimetres, "
         "digits with an optional decimal point; the defaults are the M-94's discs, and for paper 60 mm "
         "discs with letters 4 mm high. Before anything is written it refuses, with the reason, letters "
         "under 2.5 mm high or wider than their share of the rim (naming the smallest diameter that holds "
         "them), a hole leaving less than 3 mm of disc inside the letters, letters cut deeper than half the "
         "thickness, and discs that do not fit the page or sheet. A file is written aside and put in place "
         "whole: a failure leaves nothing behind and any older file of that name as it was.",
         {{"--pdf FILE", "paper discs, at true size when printed at 100 % (a 50 mm line on each page to "
                         "check), as many pages as they need"},
          {"--svg FILE", "the discs on one laser sheet, in layers \"cut\" and \"engrave\""},
          {"--stl DIR", "a binary STL solid per disc, DIR/wheel-N.stl, or DIR/plate.stl with --plate; DIR "
                        "must exist"},
          {"--scad FILE", "the solids as OpenSCAD source, to adjust in OpenSCAD"},
          {"--diameter MM", "the discs' diameter (default 38; paper 60)"},
          {"--thickness MM", "the solids' thickness (default 4.8)"},
          {"--rod MM", "the rod's diameter (default 6.3)"},
          {"--clearance MM", "added to the rod's diameter for the hole (default 0.2)"},
          {"--letter-height MM", "the capitals' height (default 2.5; paper 4; at least 2.5)"},
          {"--depth MM", "how deep the solids' letters are cut, or with --raised how high they stand "
                         "(default 0.6)"},
          {"--raised", "the solids' letters stand out of the face rather than being cut into it"},
          {"--notch", "a notch under each letter on the hole's edge, for a detent on the rod (--pdf, --svg)"},
          {"--page a4|letter", "the PDF's paper (default a4)"},
          {"--sheet WxH", "the laser's sheet in millimetres, for example 600x400 (default 400x300)"},
          {"--plate", "with --stl: every disc on one plate, plate.stl"},
          kSet,
          kWheels,
          kHelpOption},
         "the files were written",
         "a bad option, size, set name or wheel set file, a folder for --stl that does not exist, or "
         "dimensions that cannot be built well; nothing is written"},
        {"challenge",
         "check (--file FILE | --code CODE) [ANSWER...]\n"
         "make [--set NAME | --wheels FILE] [--hint WORD[@BLOCK:PLACE]]... "
         "[--give-rows] [--seconds N] [--seed N] [--solution FILE] [TEXT...]",
         "check: Checks an answer to a challenge without knowing the challenge's clear text: the check code "
         "holds only a salted hash of the message's letters. The answer is read as every text is, its "
         "letters only, accents folded as the wheels carry them, so case, blanks and punctuation do not "
         "matter. With --file it is right when its letters are the message's, or begin with them and go on "
         "no further than the cipher text (a solver may give some or all of the last block's fill); with "
         "--code alone, which does not tell the message's length, the fill must be left out. ANSWER is the "
         "arguments, else standard input (from a terminal it ends with Ctrl+D).\n"
         "make: Enciphers TEXT (the arguments, else standard input; more letters than a block holds, at "
         "most 20 blocks) under a fresh random wheel order, each block at a random row, the last filled "
         "as encrypt fills it, and prints the challenge file. It is certified by breaking it three times, "
         "each with a seed of its own, from exactly what the solver gets (the cipher text, the hints, the "
         "rows if given): certified when every break finds the true order, sure, and reads the message, "
         "and no break meets another order within the sure verdict's margin. When it is not, the file "
         "still says so (Certified: no and the reason), and standard error says what would help and "
         "offers a hint, one of the message's own words (4 letters or more, shortest first, at most 3 "
         "tried) that certifies it, if any does. A terminal on standard error shows how far it has got; "
         "Ctrl+C stops the breaks and prints the challenge, not certified.",
         {{"--file FILE", "check: the challenge file (as challenge files are written: header lines, a blank "
                          "line, the cipher text)"},
          {"--code CODE", "check: the check code alone: the 64 hex digits the file's Check line and the "
                          "sheet give"},
          {"--hint WORD[@BLOCK:PLACE]",
           "make: a word the solver is told stands in the clear text, at letter PLACE of block BLOCK (both "
           "from 1) or anywhere without @; it must be there, 3 letters or more; may be given more than "
           "once"},
          {"--give-rows", "make: the solver is given every block's row (the file's Rows line)"},
          {"--seconds N", "make: the most time each certifying break may take, in seconds (default 60); a "
                          "break ends sooner once it is sure"},
          {"--seed N", "make: the wheel order, the rows, the fill and the breaks follow from the whole "
                       "number N (default: drawn from the system's random source)"},
          {"--solution FILE", "make: write the wheel order, each block's row, the message and the clear "
                              "text to FILE, readable by you only from the moment it exists; it is "
                              "written aside and put in place whole, replacing a file (or symbolic link) "
                              "of that name, never writing through a link"},
          kSet,
          kWheels,
          kHelpOption},
         "check: the answer is right; make: the challenge is certified",
         "neither or both of --file and --code, a challenge file that does not read (the reason given), a "
         "code that is not 64 hex digits, or an answer without letters; make: a text without letters, of "
         "one block or less or more than 20 blocks, a hint that is not in the message where it says, a "
         "bad option, set name or wheel set file, or a solution file that cannot be written there",
         "check: the answer is not right; make: not certified (the challenge is still printed, the reason "
         "and what would help on standard error)"},
    };
    return all;
}

// The widest a wrapped line may grow: a word moves to the next line when adding it, with its
// blank, would pass 79 characters. A single word too long for the space after the indent is still
// put on a line alone, so such a line can run past.
constexpr std::size_t kWidth = 79;

// `head` in the first `column` characters, at least `gap` blanks before the
// text (else on a line of its own), then `text` filled into lines of kWidth,
// each one indented to `column`.
void addWrapped(std::string &out, std::string_view head, std::string_view text, std::size_t column,
                std::size_t gap = 2) {
    // The first line starts with the head; when head plus gap will not fit before the column, the
    // head gets a line of its own. With "  --word WORD[@BLOCK:PLACE]" (27 characters) and a column
    // of 20, 27 + 2 > 20, so the text begins below it; "  --seconds N" (13) plus 2 is 15, so it
    // stays on the head's line.
    std::string line(head);
    if (line.size() + gap > column && column > 0) {
        out += line + '\n';
        line.clear();
    }
    // Pads the line with blanks up to the column so the text starts there. With column 0 the test
    // above is skipped and this resize empties the line, so a head is dropped; every call with
    // column 0 passes an empty head.
    line.resize(column, ' ');
    // Whether the current line holds any word yet, deciding both whether a blank goes before the
    // next word and whether the line may be broken.
    bool lineEmpty = true;
    while (!text.empty()) {
        // Words are split at single blanks: two blanks in a row give an empty word, which adds one
        // blank more, so runs of blanks in the text survive. The last word runs to the end of the
        // text, after which text is emptied to end the loop.
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        // A line is ended only when it already holds a word, so the first word after an indent is
        // always placed, however long. Example: a line of 75 characters and the word "seconds" (7)
        // would need 75 + 1 + 7 = 83 > 79, so the line is flushed and a new indented one begins.
        if (!lineEmpty && line.size() + 1 + word.size() > kWidth) {
            out += line + '\n';
            // assign replaces the content with column blanks, the indent of every following line.
            line.assign(column, ' ');
            lineEmpty = true;
        }
        if (!lineEmpty)
            line += ' ';
        line += word;
        lineEmpty = false;
    }
    // The last line is always written, even when text was empty; then the output is just the head
    // padded with blanks to the column.
    out += line + '\n';
}

// Splits at each newline into views of text, which must outlive them. A text without a newline
// gives one piece, the empty text one empty piece, and a trailing newline an empty last piece. At
// the last piece end is npos, and substr clamps that too-large count to the text's end.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace

// Copies the literal into a string; the text is the same on every call.
std::string generalHelp() {
    return kGeneralHelp;
}

// Looks up name by exact, case-sensitive match and builds the page in a fixed order: usage,
// description, options, exit statuses.
std::string commandHelp(std::string_view name) {
    for (const Command &command : commands()) {
        if (name != command.name)
            continue;
        std::string help;
        // A command that does several things has a usage line, and a
        // paragraph, for each.
        const std::vector<std::string_view> usages = linesOf(command.arguments);
        // "Usage:" and "   or:" are both six characters and the column is 7 with a gap of 1, so 6
        // + 1 fits and every form starts in column 7, its continuation lines lined up under it.
        for (std::size_t i = 0; i < usages.size(); ++i)
            addWrapped(help, i == 0 ? "Usage:" : "   or:",
                       std::string("torvane-cli ") + command.name + " " + std::string(usages[i]), 7, 1);
        // readsText commands get the shared note on TEXT added to the end of their description.
        const std::string about = std::string(command.about) + (command.readsText ? kTextFromInput : "");
        // Each paragraph follows a blank line and is wrapped from the left margin with no head.
        for (std::string_view paragraph : linesOf(about)) {
            help += '\n';
            addWrapped(help, "", paragraph, 0);
        }
        help += "\nOptions:\n";
        // The options' column: the longest option name, capped at 16 characters, plus 4 for the
        // two leading blanks and the two-blank gap. For break the longest name, "--word
        // WORD[@BLOCK:PLACE]", has 25 characters, so the column is 16 + 4 = 20 and names longer
        // than 16 go on a line of their own. For wheels the longest is "--wheels FILE", 13, giving
        // 17, and every name fits beside its text.
        std::size_t column = 0;
        for (const Option &option : command.options)
            column = std::max(column, std::string_view(option.name).size());
        column = std::min<std::size_t>(column, 16) + 4;
        for (const Option &option : command.options)
            addWrapped(help, std::string("  ") + option.name, option.text, column);
        help += "\nExit status:\n";
        // Status lines: the three-character head and a two-blank gap put the text at column 5.
        // Statuses 0, 1 and 2 appear on every page, and 1's text is the same for all.
        addWrapped(help, "  0", command.success, 5);
        addWrapped(help, "  1", "an unexpected failure (for example, standard output could not be written)",
                   5);
        // The command's usage errors follow a common opening saying the error is one line on
        // standard error.
        addWrapped(help, "  2",
                   std::string("a usage or input error (one line on standard error): ") + command.usageError,
                   5);
        // Status 3 only for commands whose doubt is set.
        if (command.doubt)
            addWrapped(help, "  3", command.doubt, 5);
        return help;
    }
    // An unknown name gets an empty page.
    return {};
}

// All command names joined by a comma and blank in table order, from wheels to challenge; no
// separator goes before the first, since names is still empty then.
std::string commandNames() {
    std::string names;
    for (const Command &command : commands())
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    return names;
}

} // namespace torvane::cli
