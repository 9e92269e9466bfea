/*
 * Tests the analysis layer against fixed data, against the engine's own panel and against the C
 * library's iconv converter. The areas covered are letter folding, byte decoding, reading wheel
 * orders, cylinder rows, ranking rows by language, long messages split into 24-letter blocks, and
 * recovering an order from known pairs. Most slots come in pairs: the `_data` slot fills a table,
 * and the slot of the same name reads each row with QFETCH. Orders, fills and random texts all
 * come from fixed seeds through `shuffledOrder`, `RandomGenerator` and `std::mt19937`, so every
 * run meets the same cases. Several tests share the fixed order `kSequence` and the `readsBest`
 * helper.
 */
#include "analysis/languagescorer.h"
#include "analysis/letterfolding.h"
#include "analysis/longmessage.h"
#include "analysis/orderrecovery.h"
#include "analysis/rowranking.h"
#include "analysis/sendercheck.h"
#include "analysis/textdecoding.h"
#include "analysis/wordreader.h"
#include "engine/cypherengine.h"
#include "receivermachine.h"

#include <QtTest>

#include <algorithm>
#include <iconv.h>
#include <memory>
#include <random>
#include <set>

using namespace torvane;

namespace {

// The fixed order parsed by many tests: wheel 5, then 1 to 4, then 6 to 24. The stored cipher
// texts in olderMessagesAreReadAsBefore_data were made under it, so changing it breaks those rows.
// The readsWheelOrders_data rows edit it with string replacements such as "-17-" and "-3-", which
// only match where they are meant to.
const char *const kSequence = "5-1-2-3-4-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24";

using test::shuffledOrder;

using test::solveAndStep;

// The language whose best leading stretch of `letters` reads best by
// `reading` (its score or its naming reading), and that reading.
std::pair<Language, double> readsBest(const std::string &letters, double LanguageScorer::Stretch::*reading) {
    // The starting score of -1e9 lies below any reading, so the first language always replaces it.
    // The strict `>` below means a tie keeps the language met earlier in AllLanguages.
    std::pair<Language, double> best{Language::English, -1e9};
    for (Language candidate : AllLanguages) {
        // The member pointer chooses which field of the returned Stretch is compared, `score` or
        // `naming`. The same helper therefore serves both kinds of misleading row.
        const double read = LanguageScorer::of(candidate).bestLeadingStretch(letters).*reading;
        if (read > best.second)
            best = {candidate, read};
    }
    // Both parts are returned. Callers check `.first` against the language a row should be
    // mistaken for, and `.second` against the score a ranking keeps.
    return best;
}

} // namespace

// QtTest runs each private slot below as one test, in the order declared. When a slot has a
// partner named with `_data`, that partner fills a table first, and the slot runs once per row.
class TestAnalysis : public QObject {
    Q_OBJECT
  private slots:
    // Folding and decoding come first: raw bytes to capital letters, and bytes to text as UTF-8 or
    // Windows-1252, each checked by rows and again against Unicode or iconv.
    void foldsLettersAsTheWheelsCarryThem_data();
    void foldsLettersAsTheWheelsCarryThem();
    void foldsTextWordByWord_data();
    void foldsTextWordByWord();
    void everyLatinLetterFoldsToItsBaseLetter();
    void textIsReadAsUtf8ElseAsWindows1252_data();
    void textIsReadAsUtf8ElseAsWindows1252();
    void everyWindows1252ByteIsTheSystemsCharacter();
    void utf8IsToldApartAsTheSystemTellsIt();

    // Wheel-order text comes next: every way a sequence may be pasted in, and every error message
    // it can give.
    void readsWheelOrders_data();
    void readsWheelOrders();
    void formatsOrdersAsTheSequenceField();

    // The cylinder model is checked step by step against the engine, so later tests may use
    // `Cylinder` in place of driving the engine.
    void cylinderRowsAreTheEnginesUpPresses();

    // Ranking comes next: which row is the message, how sure the lead is, which language names it,
    // and what the verdict is under wrong orders.
    void ranksTheMessageRowFirst_data();
    void ranksTheMessageRowFirst();
    void aLeadOfEightBitsIsSure_data();
    void aLeadOfEightBitsIsSure();
    void wrongOrderReadsAsNoEnglish();
    void eachLanguageIsFoundAndNamed_data();
    void eachLanguageIsFoundAndNamed();
    void rowsAreNamedByTheirOwnLanguage_data();
    void rowsAreNamedByTheirOwnLanguage();
    void wordTablesKnowTheirLanguage_data();
    void wordTablesKnowTheirLanguage();
    void theVerdictWeighsTheBestRowsWords_data();
    void theVerdictWeighsTheBestRowsWords();
    void newFillKeepsTheTypedLettersAndMakesTheRowSure();
    void moreFillTriesNeverGiveAWorseFill();
    void tiedRowsRankInRowOrder();
    void aMessageRunningToTheRowsEndIsReadToIt();

    // Long messages follow: block splitting, fill, where the message ends, progress reports and
    // cancelling, on both the enciphering and the deciphering side.
    void longMessagesRoundTrip_data();
    void longMessagesRoundTrip();
    void messageEndsWhereTheSenderEndedIt_data();
    void messageEndsWhereTheSenderEndedIt();
    void wholeBlocksReadWithoutAStrayBlank_data();
    void wholeBlocksReadWithoutAStrayBlank();
    void wholeBlocksReadShortGetABlockOfFill_data();
    void wholeBlocksReadShortGetABlockOfFill();
    void theEndIsReadInTheMessagesLanguage_data();
    void theEndIsReadInTheMessagesLanguage();
    void olderMessagesAreReadAsBefore_data();
    void olderMessagesAreReadAsBefore();
    void badEncipherOptionsAreRefused();
    void everyBlockIsARowTheMainWindowSolves();
    void cipherNotWholeBlocksIsRefused_data();
    void cipherNotWholeBlocksIsRefused();
    void cancelStopsAndProgressReachesTheEnd();
    void encipherCancelledHalfWayStopsAtABlock();

    // Order recovery comes last: orders that turn known plain texts into their cipher texts, with
    // a cap on how many are returned.
    void recoversTheOrderFromTwoPairs_data();
    void recoversTheOrderFromTwoPairs();
    void oneOrderCapsAndEveryOrderFits();
    void badPairsAreRefused();
};

// The columns are bytes rather than QString so that malformed UTF-8 reaches the folding functions
// unchanged. Bad bytes must vanish while the letters around them survive.
void TestAnalysis::foldsLettersAsTheWheelsCarryThem_data() {
    QTest::addColumn<QByteArray>("text"); // bytes, so that broken UTF-8 can be given
    QTest::addColumn<QByteArray>("letters");
    // Every printable ASCII sign from the blank to the tilde. Only the 26 letters survive, once
    // from the capitals and once from the small letters, so the expected value is the alphabet
    // twice.
    QByteArray ascii;
    for (char c = ' '; c <= '~'; ++c)
        ascii += c;
    QTest::newRow("every printable ASCII sign")
        << ascii << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(2);
    QTest::newRow("German, umlauts either case")
        << QByteArray("Grüße aus Köln: ÄRGER über Öl, ärgern, öde, ÜBEL")
        << QByteArray("GRUESSEAUSKOELNAERGERUEBEROELAERGERNOEDEUEBEL");
    // The capital form becomes two letters, just as the small sharp s does in the German row.
    QTest::newRow("capital sharp s") << QByteArray("STRAẞE") << QByteArray("STRASSE");
    QTest::newRow("French") << QByteArray("Élève à l'école, où naïve Noël était ça; Ÿ, œuvre, Æ")
                            << QByteArray("ELEVEALECOLEOUNAIVENOELETAITCAYOEUVREAE");
    QTest::newRow("Spanish") << QByteArray("¿Señor, cómo está? ¡Año pequeño, pingüino!")
                             << QByteArray("SENORCOMOESTAANOPEQUENOPINGUEINO");
    QTest::newRow("Italian") << QByteArray("Perché è già così più ÌÒ Ù")
                             << QByteArray("PERCHEEGIACOSIPIUIOU");
    QTest::newRow("Latin Extended-A")
        << QByteArray("Łódź, Dvořák, Şişli, Ĳssel") << QByteArray("LODZDVORAKSISLIIJSSEL");
    // Text in decomposed form: the accent follows its letter as a mark.
    QTest::newRow("combining marks") << QByteArray("Gru\xcc\x88n, e\xcc\x81te\xcc\x81, Noe\xcc\x88l")
                                     << QByteArray("GRUENETENOEL");
    // Only the two Latin letters survive. Cyrillic, CJK, an emoji, digits, a fraction and an
    // ordinal sign all fold to nothing.
    QTest::newRow("other scripts, digits, emoji")
        << QByteArray("Москва 東京 😀 ok 42 ½ ª") << QByteArray("OK");
    QTest::newRow("nothing to keep") << QByteArray("123 — ¿? «»") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // The literal is split after the escapes because a hex escape goes on for as long as hex
    // digits follow, and "B" is one. Joined, the escape would take the letter in.
    QTest::newRow("stray continuation byte") << QByteArray("A\x80\xbf"
                                                           "B")
                                             << QByteArray("AB");
    // These three rows cut a multibyte sequence short. The cut bytes give nothing, and in the
    // third row the complete sequence after the cut one still gives its letters.
    QTest::newRow("cut at the end") << QByteArray("X\xc3") << QByteArray("X");
    QTest::newRow("cut four-byte sequence") << QByteArray("X\xf0\x9f\x98") << QByteArray("X");
    QTest::newRow("cut, then a letter") << QByteArray("\xe2\x82\xc3\x9c") << QByteArray("UE");
    // Bytes that are not valid UTF-8 are dropped here rather than read as Latin-1. Only
    // decodeText, further down, switches a whole text to Windows-1252.
    QTest::newRow("Latin-1 bytes, not UTF-8") << QByteArray("B\xe9t\xe9 \xdc"
                                                            "ber")
                                              << QByteArray("BTBER");
    // Malformed forms, each too long, out of range or from a forbidden range, fold to nothing.
    // Only the plain ASCII letters placed between them reach the result.
    QTest::newRow("overlong forms") << QByteArray("\xc0\xc1\xc3\x80\xe0\x80\xaf\xc1\x81") << QByteArray("A");
    QTest::newRow("surrogate, past U+10FFFF, five bytes") << QByteArray("a\xed\xa0\x80"
                                                                        "b\xf4\x90\x80\x80"
                                                                        "c\xf8\x88\x80\x80\x80"
                                                                        "d")
                                                          << QByteArray("ABCD");
}

// Four entry points must agree on every row: the plain fold, `lettersOf`, the appending form, and
// the word split joined back together.
void TestAnalysis::foldsLettersAsTheWheelsCarryThem() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, letters);
    // Copied to a buffer of exactly its size, so that a read past the end
    // shows under the address sanitizer.
    const std::unique_ptr<char[]> exact(new char[std::size_t(text.size())]);
    // `text.begin()` to `text.end()` copies the bytes alone. QByteArray's terminating zero is not
    // copied, so the view ends exactly where the data does.
    std::copy(text.begin(), text.end(), exact.get());
    const std::string_view view(exact.get(), std::size_t(text.size()));
    QCOMPARE(QByteArray::fromStdString(foldedLetters(view)), letters);
    // `lettersOf` must give what `foldedLetters` gives for raw bytes, including malformed ones.
    QCOMPARE(QByteArray::fromStdString(lettersOf(view)), letters);
    std::string appended = "XY";
    // The appending form leaves what the string already held in front. The "XY" prefix must
    // survive unchanged before the folded letters.
    appendFoldedLetters(view, appended);
    QCOMPARE(QByteArray::fromStdString(appended), "XY" + letters);
    // Word by word, the same letters.
    std::string joined;
    for (const std::string &word : foldedWords(view))
        joined += word;
    // Joining the words gives the same letters, so the word split drops no letter and adds none.
    QCOMPARE(QByteArray::fromStdString(joined), letters);
}

// Anything that is not a letter or a combining mark ends a word. That includes apostrophes,
// hyphens, a sign between two letters and a stray byte. Marks stay inside the word they follow.
void TestAnalysis::foldsTextWordByWord_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("words"); // joined by blanks
    QTest::newRow("apostrophe and hyphen")
        << QByteArray("l'acqua, arc-en-ciel") << QByteArray("L ACQUA ARC EN CIEL");
    QTest::newRow("accents as marks stay in the word")
        << QByteArray("Ima\xcc\x81genes, Gru\xcc\x88\xc3\x9f") << QByteArray("IMAGENES GRUESS");
    QTest::newRow("precomposed") << QByteArray("Grüße aus Köln") << QByteArray("GRUESSE AUS KOELN");
    QTest::newRow("a sign among Latin letters") << QByteArray("a\xc3\x97"
                                                              "b")
                                                << QByteArray("A B");
    QTest::newRow("a bad byte") << QByteArray("a\x80"
                                              "b")
                                << QByteArray("A B");
    QTest::newRow("digits, dashes, other scripts") << QByteArray("42ok\xe2\x80\x94"
                                                                 "fine \xd0\x9c\xd0\xbe")
                                                   << QByteArray("OK FINE");
    // A text with no letters gives no words at all, not one empty word.
    QTest::newRow("nothing") << QByteArray(" 1 ") << QByteArray();
}

void TestAnalysis::foldsTextWordByWord() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, words);
    std::string joined;
    // Words are joined by single blanks with none in front, to match the second column.
    for (const std::string &word : foldedWords(text.toStdString()))
        joined += (joined.empty() ? "" : " ") + word;
    QCOMPARE(QByteArray::fromStdString(joined), words);
}

// 0xC0 up to 0x17F covers Latin-1's upper half and Latin Extended-A. Each code point in that range
// is checked on its own.
void TestAnalysis::everyLatinLetterFoldsToItsBaseLetter() {
    // Checked against Unicode's own data as Qt has it: a letter that is a
    // base letter with marks folds to that letter (Ä to AE and so on start
    // with it too), and a capital folds as its small letter does.
    for (char32_t code = 0xC0; code < 0x180; ++code) {
        // The single code point is built as a QString. That gives both the UTF-8 bytes to fold and
        // Qt's letter and decomposition data to check them against.
        const QString c = QString::fromUcs4(&code, 1);
        const std::string folded = foldedLetters(c.toStdString());
        // A label for failure messages, the hex code padded to four digits and then the character,
        // so a failing code point is named.
        const QString name = QStringLiteral("U+%1 %2").arg(uint(code), 4, 16, QLatin1Char('0')).arg(c);
        // The two signs in the range that are not letters must fold to nothing.
        if (!c[0].isLetter()) {
            QVERIFY2(folded.empty(), qPrintable(name));
            continue;
        }
        // One letter, or two where a letter spells out as a pair, as the umlauts and ligatures do.
        // Both must be capitals from A to Z.
        QVERIFY2(!folded.empty() && folded.size() <= 2, qPrintable(name));
        QVERIFY2(std::all_of(folded.begin(), folded.end(), [](char l) { return l >= 'A' && l <= 'Z'; }),
                 qPrintable(name));
        // The small form folds to the same capitals, so case never changes a reading.
        QCOMPARE(foldedLetters(c.toLower().toStdString()), folded);
        const QString parts = c[0].decomposition();
        // The check runs only where Unicode decomposes the letter and the first part is an ASCII
        // letter. Letters with no decomposition get only the checks above.
        if (!parts.isEmpty() && parts[0].isLetter() && parts[0].unicode() < 0x80)
            QVERIFY2(folded[0] == parts[0].toUpper().toLatin1(),
                     qPrintable(name + " " + QString::fromStdString(folded)));
    }
}

// Each row gives the bytes, the text decodeText should produce, whether it fell back to
// Windows-1252, and the letters that text folds to.
void TestAnalysis::textIsReadAsUtf8ElseAsWindows1252_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<QString>("letters"); // as the wheels carry them
    // Empty input counts as UTF-8: nothing in it fails, so the fallback flag stays false.
    QTest::newRow("nothing") << QByteArray() << QString() << false << QString();
    QTest::newRow("ASCII") << QByteArray("Meet me at noon.\n") << "Meet me at noon.\n"
                           << false << "MEETMEATNOON";
    QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                         "e aus K\xc3\xb6ln\n")
                           << "Grüße aus Köln\n"
                           << false << "GRUESSEAUSKOELN";
    // The byte order mark survives in the decoded text, as the leading U+FEFF shows, yet it adds
    // no letter.
    QTest::newRow("UTF-8 with its byte order mark")
        << QByteArray("\xef\xbb\xbfno\xc3\xabl") << QStringLiteral("\ufeffnoël") << false << "NOEL";
    QTest::newRow("Latin-1") << QByteArray("Gr\xfc\xdf"
                                           "e aus K\xf6ln\n")
                             << "Grüße aus Köln\n"
                             << true << "GRUESSEAUSKOELN";
    QTest::newRow("Latin-1, capitals") << QByteArray("\xc4RGER \xc0 \xc9TRETAT, \xd1O\xd1O")
                                       << "ÄRGER À ÉTRETAT, ÑOÑO" << true << "AERGERAETRETATNONO";
    // Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1. The quotes, the currency
    // sign and the ellipsis give no letters, while the letters among them fold as usual.
    QTest::newRow("Windows-1252's own letters and quotes")
        << QByteArray("\x93\x8aKODA\x94 \x8c"
                      "dipe \x8e"
                      "ena \x9f"
                      "e \x80"
                      "5\x85")
        << QStringLiteral("“ŠKODA” Œdipe Žena Ÿe €5…") << true << "SKODAOEDIPEZENAYE";
    // One byte that is not UTF-8 makes the whole text Windows-1252: a
    // text is in one encoding or another, not in two.
    QTest::newRow("UTF-8 but for one byte")
        << QByteArray("caf\xc3\xa9 \xe9t\xe9") << QStringLiteral("cafÃ© été") << true << "CAFAETE";
    // Each malformed case below makes the whole text Windows-1252, and each of its bytes then
    // becomes one character.
    QTest::newRow("a sequence cut at the end")
        << QByteArray("bis \xe2\x82") << QStringLiteral("bis â‚") << true << "BISA";
    QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf") << QStringLiteral("aÀ¯") << true << "AA";
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("í\u00a0€") << true << "I";
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("ô\u0090€€") << true
                                   << "O";
    // The highest valid code point is still UTF-8. It decodes as itself and folds to no letter.
    QTest::newRow("the largest code point")
        << QByteArray("\xf4\x8f\xbf\xbf") << QString::fromUcs4(U"\U0010FFFF") << false << "";
}

void TestAnalysis::textIsReadAsUtf8ElseAsWindows1252() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(bool, windows1252);
    QFETCH(QString, letters);
    // The view is built from the pointer and the size so that empty input reaches decodeText as a
    // zero-length view.
    const DecodedText decoded = decodeText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    QCOMPARE(QByteArray::fromStdString(decoded.utf8), text.toUtf8());
    QCOMPARE(decoded.windows1252, windows1252);
    // `isUtf8` must be the exact opposite of the fallback flag on every row.
    QCOMPARE(isUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size()))), !windows1252);
    // Folding the decoded UTF-8 gives the letters of the last column, whichever encoding was used.
    QCOMPARE(QString::fromStdString(lettersOf(decoded.utf8)), letters);
}

// The test checks the decoder against iconv's CP1252 table for every byte from 0x80 to 0xFF.
void TestAnalysis::everyWindows1252ByteIsTheSystemsCharacter() {
    // Checked against the C library's own Windows-1252 table, byte by byte,
    // each after a byte that is not UTF-8 so that the whole is Windows-1252.
    iconv_t system = iconv_open("UTF-8", "CP1252");
    // iconv_open returns `(iconv_t)-1` when the system lacks the conversion. The test fails there
    // rather than checking against nothing.
    QVERIFY(system != iconv_t(-1));
    for (int b = 0x80; b < 0x100; ++b) {
        char in[1] = {char(b)};
        char out[8] = {};
        char *from = in, *to = out;
        std::size_t left = 1, room = sizeof out;
        // iconv returns `(size_t)-1` when it cannot convert the byte. The table leaves such bytes
        // undefined.
        const bool known = iconv(system, &from, &left, &to, &room) != std::size_t(-1);
        // A call with all null arguments resets the converter's state, so a failed byte leaves
        // nothing behind for the next one.
        iconv(system, nullptr, nullptr, nullptr, nullptr);
        // For a byte iconv does not map, the expected reading is the code point of equal value,
        // written as UTF-8.
        const std::string expected = known ? std::string(out, to) : QString(QChar(b)).toStdString();
        // A leading 0xFF byte is never valid UTF-8, so the two bytes are read as Windows-1252. The
        // 0xFF contributes its own two-byte UTF-8 prefix, which the next line expects in front.
        const std::string read = decodeText(std::string("\xff") + char(b)).utf8;
        QVERIFY2(read == "\xc3\xbf" + expected, qPrintable(QStringLiteral("byte %1").arg(b, 2, 16)));
        // The bytes it leaves unused are exactly the five of its table.
        QCOMPARE(known, b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D);
    }
    iconv_close(system);
}

// 2000 random texts built from the pieces are judged both by `isUtf8` and by whether iconv accepts
// them as UTF-8.
void TestAnalysis::utf8IsToldApartAsTheSystemTellsIt() {
    // Texts of pieces well and badly formed, drawn with a fixed seed: the
    // verdict is the C library's UTF-8 decoder's (Qt's lets some overlong
    // forms pass).
    const QByteArray pieces[] = {"a",
                                 "\xc3\xa9",
                                 "\xe2\x82\xac",
                                 "\xf0\x9f\x98\x80",
                                 "\xf4\x8f\xbf\xbf",
                                 "\x80",
                                 "\xbf",
                                 "\xc0\x80",
                                 "\xc1\xbf",
                                 "\xe0\x9f\xbf",
                                 "\xed\xbf\xbf",
                                 "\xf0\x8f\xbf\xbf",
                                 "\xf4\x90\x80\x80",
                                 "\xf5\x80\x80\x80",
                                 "\xe2\x82",
                                 "\xc3",
                                 "\xff",
                                 "\xee\x80\x80",
                                 "\xed\x9f\xbf",
                                 "\xdf\xbf"};
    // A fixed seed, so every run draws the same 2000 texts.
    std::mt19937 random(27);
    // The conversion to UTF-32LE is used only for its verdict. Its output is never read.
    iconv_t system = iconv_open("UTF-32LE", "UTF-8");
    QVERIFY(system != iconv_t(-1));
    for (int t = 0; t < 2000; ++t) {
        QByteArray bytes;
        // Each text has one to four pieces, chosen with repetition.
        const int count = int(random() % 4) + 1;
        for (int p = 0; p < count; ++p)
            bytes += pieces[random() % std::size(pieces)];
        // Each piece has at most 4 bytes, so a text has at most 16 bytes and at most 16 code
        // points. At 4 bytes each that is 64 bytes out, so iconv never fails for lack of room,
        // which would be mistaken for bad form.
        char out[64];
        char *from = bytes.data(), *to = out;
        std::size_t left = std::size_t(bytes.size()), room = sizeof out;
        const bool wellFormed = iconv(system, &from, &left, &to, &room) != std::size_t(-1);
        iconv(system, nullptr, nullptr, nullptr, nullptr);
        // On failure the message gives the text as hex bytes separated by blanks.
        QVERIFY2(isUtf8(std::string_view(bytes.constData(), std::size_t(bytes.size()))) == wellFormed,
                 bytes.toHex(' ').constData());
    }
    iconv_close(system);
}

// Rows that should parse give an empty error and the dashed sequence read back. Rows that should
// not parse give no order and the exact message.
void TestAnalysis::readsWheelOrders_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("order"); // the sequence read, or empty
    QTest::addColumn<QString>("error");

    const QString sequence = kSequence;
    // Copies of the sequence with other separators: blanks, commas, line breaks and en dashes.
    // Each must read back as the same dashed order.
    QString blanks = sequence, commas = sequence, lines = sequence, dashes = sequence;
    blanks.replace('-', ' ');
    commas.replace('-', ", ");
    lines.replace('-', '\n');
    dashes.replace('-', QChar(0x2013));
    QTest::newRow("field copy") << sequence << sequence << "";
    QTest::newRow("blanks") << blanks << sequence << "";
    QTest::newRow("commas") << commas << sequence << "";
    // The line-break copy is turned into CRLF, so both CR and LF act as separators.
    QTest::newRow("line breaks, CRLF") << QString(lines).replace("\n", "\r\n") << sequence << "";
    QTest::newRow("en dashes from a word processor") << dashes << sequence << "";
    // The words and the stray digits around the sequence are ignored, and the 24 numbers are still
    // found.
    QTest::newRow("words around, digits in them")
        << "Order 2 of 3:\n" + sequence + ". Thanks!" << sequence << "";
    // Leading zeros read as the same numbers. Formatting writes them without the zeros, so the
    // result equals the plain sequence.
    QTest::newRow("leading zeros") << QString(sequence).replace("5-1-2-3-4", "05-01-02-03-04") << sequence
                                   << "";

    QTest::newRow("wheel twice") << QString(sequence).replace("-17-", "-3-") << ""
                                 << "3 appears twice";
    QTest::newRow("wheel three times") << QString(sequence).replace("-16-17-", "-3-3-") << ""
                                       << "3 appears 3 times";
    QTest::newRow("one left out") << QString(sequence).replace("-3-", "-") << ""
                                  << "3 is missing";
    QTest::newRow("the last wheel left out") << QString(sequence).replace("-24", "") << ""
                                             << "24 is missing";
    QTest::newRow("not a wheel") << QString(sequence).replace("-24", "-25") << ""
                                 << "25 is not a wheel number";
    QTest::newRow("zero") << QString(sequence).replace("5-", "0-") << ""
                          << "0 is not a wheel number";
    // Three numbers, one of them 99: an out-of-range number is reported before the wrong count.
    QTest::newRow("bad number before bad count") << "1-2-99"
                                                 << ""
                                                 << "99 is not a wheel number";
    // A number far too large for any integer type is still reported with its own digits, not as
    // some wrapped value.
    QTest::newRow("huge number") << "123456789012345678901234567890"
                                 << ""
                                 << "123456789012345678901234567890 is not a wheel number";
    QTest::newRow("too many") << sequence + "-1"
                              << ""
                              << "24 wheels needed, 25 given";
    QTest::newRow("two left out") << QString(sequence).replace("-3-4-", "-") << ""
                                  << "24 wheels needed, 22 given";
    QTest::newRow("nothing") << "Wheel order:"
                             << ""
                             << "24 wheels needed, 0 given";
    // "l3" has a small L in place of a 1. The 12 numbers before it are counted and those after it
    // are not, so the message says 12.
    QTest::newRow("a letter breaks the sequence") << QString(sequence).replace("-13-", "-l3-") << ""
                                                  << "24 wheels needed, 12 given";
}

void TestAnalysis::readsWheelOrders() {
    QFETCH(QString, text);
    QFETCH(QString, order);
    QFETCH(QString, error);
    // The error text is compared first, so a wrong message fails even where the presence of an
    // order happens to be right.
    const WheelOrderReading reading = parseWheelOrder(text.toStdString());
    QCOMPARE(QString::fromStdString(reading.error), error);
    // An order is returned exactly when there is no error.
    QCOMPARE(reading.order.has_value(), error.isEmpty());
    if (reading.order)
        QCOMPARE(QString::fromStdString(formatWheelOrder(*reading.order)), order);
}

// The order the engine shows as text parses back and formats to the very same text, so the text
// form loses nothing.
void TestAnalysis::formatsOrdersAsTheSequenceField() {
    // What the engine shows in the green field reads back as its own order.
    CypherEngine engine({3, 4});
    engine.Initialize();
    // The wheels are scrambled so that the sequence shown is not the sorted one.
    engine.ScrambleCylinders();
    const WheelOrderReading reading = parseWheelOrder(engine.panel().CylinderSequence);
    QVERIFY(reading.order);
    QCOMPARE(formatWheelOrder(*reading.order), engine.panel().CylinderSequence);
    // The parsed order must also pass `isWheelOrder`, so parsing yields no order that other code
    // would refuse.
    QVERIFY(isWheelOrder(*reading.order));
}

// A `Cylinder` built from the engine's wheel list and pointers must show the engine's display
// after every number of up presses, and also for a negative row.
void TestAnalysis::cylinderRowsAreTheEnginesUpPresses() {
    CypherEngine engine({21, 22});
    engine.Initialize();
    engine.ScrambleCylinders();
    WheelOrder order(static_cast<std::size_t>(engine.count()));
    Rotations rotations(order.size());
    for (int n = 1; n <= engine.count(); ++n) {
        // The engine lists its wheels as number strings, one per position, so each is converted
        // back to an int.
        order[static_cast<std::size_t>(n - 1)] =
            std::stoi(engine.panel().Listbox1Rows[static_cast<std::size_t>(n - 1)]);
        // `PPointer` takes a 1-based wheel position, hence `n` here while the vectors use `n - 1`.
        rotations[static_cast<std::size_t>(n - 1)] = engine.module().PPointer(n);
    }
    const Cylinder cylinder(order, rotations);
    // Rows 0 to RowCount inclusive, one up press after each comparison. Row RowCount must equal
    // what the engine shows after that many presses.
    for (int k = 0; k <= RowCount; ++k) {
        QCOMPARE(cylinder.row(k), engine.panel().CylinderLetters);
        engine.UpDownArrows25_Up();
    }
    // Down presses count as negative rows.
    engine.UpDownArrows25_Down();
    // After the loop the engine is RowCount + 1 presses up. Two down presses leave RowCount - 1,
    // which `row(-1)` must match, so row numbers count round modulo RowCount.
    engine.UpDownArrows25_Down();
    QCOMPARE(cylinder.row(-1), engine.panel().CylinderLetters);

    // Row 9 is taken as the display row. Seventeen more rows up bring it round to the starting row
    // 0, since 9 + 17 = 26, the length of an alphabet.
    const auto solved = Cylinder::withDisplayRow(order, cylinder.row(9));
    QVERIFY(solved);
    QCOMPARE(solved->row(17), cylinder.row(0));
    // Both letters of the wrong count and a row holding a digit give no cylinder.
    QVERIFY(!Cylinder::withDisplayRow(order, "TOOSHORT"));
    QVERIFY(!Cylinder::withDisplayRow(order, "TWENTYFOURLETTERSWITH1NE"));
}

// Each row gives a message row, how many presses up the sender took it, and the seed of the order
// used.
void TestAnalysis::ranksTheMessageRowFirst_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("presses");
    QTest::addColumn<quint64>("orderSeed");
    QTest::newRow("24 letters") << "meetmeattheoldmillatnoon" << 7 << quint64(1);
    // The first 16 letters are the message, typed in small letters, and the capitals after them
    // stand for fill.
    QTest::newRow("16 letters and fill") << "holdthebridgenowQZJVKPWB" << 25 << quint64(2);
    QTest::newRow("a full row, step 1") << "THEENEMYRETREATSATDAWNXX" << 1 << quint64(3);
}

void TestAnalysis::ranksTheMessageRowFirst() {
    QFETCH(QString, message);
    QFETCH(int, presses);
    QFETCH(quint64, orderSeed);
    const WheelOrder order = shuffledOrder(orderSeed);
    const SendCheck check = checkSend(order, message.toStdString(), presses);
    // The message is found RowCount - presses rows up from the cipher, the rest of the way round.
    QCOMPARE(check.messageRow, RowCount - presses);
    QVERIFY(check.picked);
    QVERIFY(check.sure);
    QVERIFY(check.ranking.readable);
    // The runner-ups: every other row once, best first.
    std::set<int> rows;
    // Scores must never rise down the list, and every row number goes into a set so that repeats
    // show.
    for (std::size_t i = 0; i < check.ranking.rows.size(); ++i) {
        rows.insert(check.ranking.rows[i].row);
        if (i > 0)
            QVERIFY(check.ranking.rows[i - 1].score >= check.ranking.rows[i].score);
    }
    // The set holds RowCount distinct rows, so each row of the cylinder is ranked exactly once.
    QCOMPARE(int(rows.size()), RowCount);
    // `margin` is the best score minus the second-best score.
    QCOMPARE(check.ranking.margin, check.ranking.rows[0].score - check.ranking.rows[1].score);
}

// The same 12-letter message with two different fills. The fill alone moves the lead across the
// line the test's name puts at eight bits.
void TestAnalysis::aLeadOfEightBitsIsSure_data() {
    QTest::addColumn<QString>("row"); // a short message and random fill, its row picked
    QTest::addColumn<bool>("sure");
    QTest::newRow("a lead of about 10 bits") << "MEETMEATNOONEUJSBHXRNWHQ" << true;
    QTest::newRow("a lead of about 5 bits") << "MEETMEATNOONGOOVPQQOFYTH" << false;
}

void TestAnalysis::aLeadOfEightBitsIsSure() {
    QFETCH(QString, row);
    QFETCH(bool, sure);
    // The order comes from kSequence, with 5 presses. Both the check's own verdict and the
    // ranking's verdict are compared, so the two cannot drift apart.
    const SendCheck check = checkSend(*parseWheelOrder(kSequence).order, row.toStdString(), 5);
    QVERIFY(check.picked);
    QCOMPARE(check.sure, sure);
    QCOMPARE(check.ranking.sure, sure);
}

void TestAnalysis::wrongOrderReadsAsNoEnglish() {
    const WheelOrder sender = shuffledOrder(5);
    // The message is placed as the display row under the sender's order, and row 11 up is taken as
    // its cipher.
    const std::string cipher = Cylinder::withDisplayRow(sender, "ATTACKTHEBRIDGEATSUNRISE")->row(11);
    int alarms = 0;
    for (std::uint64_t seed = 100; seed < 110; ++seed)
        alarms += !rankRows(*Cylinder::withDisplayRow(shuffledOrder(seed), cipher)).readable;
    // All ten must raise the alarm.
    QCOMPARE(alarms, 10);
    const RowRanking right = rankRows(*Cylinder::withDisplayRow(sender, cipher));
    QVERIFY(right.readable);
    // Under the right order, the best-ranked row is the message itself.
    QCOMPARE(Cylinder::withDisplayRow(sender, cipher)->row(right.best().row),
             std::string("ATTACKTHEBRIDGEATSUNRISE"));
}

void TestAnalysis::eachLanguageIsFoundAndNamed_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("row");  // 24 letters as the wheels carry them
    QTest::addColumn<QString>("text"); // a longer message, as typed
    QTest::newRow("English") << int(Language::English) << "MEETMEATTHEOLDMILLATNOON"
                             << "Meet me at the old mill at noon, bring the maps and the lantern.";
    QTest::newRow("German") << int(Language::German) << "WIRTREFFENUNSMORGENFRUEH"
                            << "Wir treffen uns morgen früh am alten Bahnhof, bitte bringe die Karten mit.";
    QTest::newRow("French") << int(Language::French) << "NOUSPARTIRONSDEMAINMATIN"
                            << "Nous partirons demain matin à la première heure, apportez les cartes.";
    QTest::newRow("Spanish") << int(Language::Spanish) << "LLEGAREMOSALPUERTOMANANA"
                             << "Llegaremos al puerto mañana por la tarde, trae los mapas y la linterna.";
    QTest::newRow("Italian") << int(Language::Italian) << "PARTIAMODOMANIPERLACITTA"
                             << "Partiamo domani per la città, porta le mappe e la lanterna della nonna.";
}

// Rows of held-out fortunes and manuals that another language reads better:
// by its score, each letter costing at most 1.5 bits, or (misledBy "words")
// by the naming reading of its letters alone, which the row's words put
// right. The row must still be named by its own language, and keep the best
// score any language gives it.
void TestAnalysis::rowsAreNamedByTheirOwnLanguage_data() {
    // Each row gives the language the row is in, the language that reads it better when judged one
    // way, which way that is, and the row.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("readBestIn");
    QTest::addColumn<QString>("misledBy");
    QTest::addColumn<QString>("row");
    // The lambda only adds rows. Latin-1 conversion is enough because every name and row is plain
    // ASCII.
    const auto row = [](const char *name, Language language, Language other, const char *misledBy,
                        const char *letters) {
        QTest::newRow(name) << int(language) << int(other) << QString::fromLatin1(misledBy)
                            << QString::fromLatin1(letters);
    };
    row("German, not English", Language::German, Language::English, "score", "ANANASUNDBACKPFLAUMENKAT");
    row("French, not Spanish", Language::French, Language::Spanish, "score", "DECLARERUNPAQUETORPHELIN");
    row("Spanish, not French", Language::Spanish, Language::French, "score", "APRENDERDEMISERRORESHOYA");
    row("Spanish, not English", Language::Spanish, Language::English, "score", "LANATURALEZAMEINTERESAMA");
    row("Italian, not Spanish", Language::Italian, Language::Spanish, "score", "NEROLAGENTEDIVENTACIOCHE");
    row("English by its words, not French", Language::English, Language::French, "words",
        "CHOSENABSTRACTIONISPARTI");
    row("German by its words, not English", Language::German, Language::English, "words",
        "MANBISHEUTEENTDECKTHATFU");
    row("French by its words, not English", Language::French, Language::English, "words",
        "CESOPPORTUNITESDECONTRIB");
    row("Spanish by its words, not Italian", Language::Spanish, Language::Italian, "words",
        "LASCOSASPARECENFACILESES");
    row("Italian by its words, not French", Language::Italian, Language::French, "words",
        "METTEMMOAVANTILELANCETTE");
    row("Italian by its words, not Spanish", Language::Italian, Language::Spanish, "words",
        "VESTITOCONGRANDEELEGANZA");
}

void TestAnalysis::rowsAreNamedByTheirOwnLanguage() {
    QFETCH(int, language);
    QFETCH(int, readBestIn);
    QFETCH(QString, misledBy);
    QFETCH(QString, row);
    const std::string letters = row.toStdString();
    // The case still tells the two apart: the other language reads it best.
    const auto reading = misledBy == QLatin1String("score") ? &LanguageScorer::Stretch::score
                                                            : &LanguageScorer::Stretch::naming;
    // The misleading premise is confirmed first: judged the named way, the other language really
    // does read the row best.
    QCOMPARE(int(readsBest(letters, reading).first), readBestIn);
    // The order is fixed by seed 33, with 5 presses.
    const SendCheck check = checkSend(shuffledOrder(33), letters, 5);
    QVERIFY(check.picked);
    QCOMPARE(int(check.ranking.language()), language);
    // The row is named by its own language, yet the score it keeps is the best any language gives
    // it.
    QCOMPARE(check.ranking.best().score, readsBest(letters, &LanguageScorer::Stretch::score).second);
}

// Each row gives a language, a text of its words run together, and one word its table must hold.
void TestAnalysis::wordTablesKnowTheirLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("English") << int(Language::English) << "THECHILDRENWALKEDHOMEAFTERSCHOOL"
                             << "CHILDREN";
    QTest::newRow("German") << int(Language::German) << "DIEKINDERGINGENNACHDERSCHULEHEIM"
                            << "KINDER";
    QTest::newRow("French") << int(Language::French) << "LESENFANTSRENTRAIENTAPRESLECOLE"
                            << "ENFANTS";
    QTest::newRow("Spanish") << int(Language::Spanish) << "LOSNINOSVOLVIANACASADESPUESDELAESCUELA"
                             << "NINOS";
    QTest::newRow("Italian") << int(Language::Italian) << "IBAMBINITORNAVANOACASADOPOLASCUOLA"
                             << "BAMBINI";
}

void TestAnalysis::wordTablesKnowTheirLanguage() {
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(QString, word);
    const WordReader &own = WordReader::of(static_cast<Language>(language));
    QVERIFY(own.knows(word.toStdString()));
    QVERIFY(!own.knows("QXZVJ"));
    QVERIFY(!own.knows("")); // and never a word longer than the table holds
    // One letter more than `LongestWord` allows must be refused whatever the letters are.
    QVERIFY(!own.knows(std::string(WordReader::LongestWord + 1, 'A')));
    // Its own words read best as its own language, and well above random
    // letters (more than a bit a letter); a text of no words reads below them.
    const double gain = own.gain(text.toStdString());
    // The text's character count is its letter count, so a gain above it means more than one bit
    // per letter.
    QVERIFY2(gain > double(text.size()), qPrintable(QString::number(gain)));
    for (Language other : AllLanguages)
        if (int(other) != language)
            QVERIFY2(WordReader::of(other).gain(text.toStdString()) < gain, languageName(other).data());
    // Twenty-four letters of noise gain less than nothing.
    QVERIFY(own.gain("QXZVJQXZVJQXZVJQXZVJQXZV") < 0);
    // An empty text gains exactly zero.
    QCOMPARE(own.gain(""), 0.0);
}

void TestAnalysis::theVerdictWeighsTheBestRowsWords_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("orderSeed");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("readSeed"); // the order the receiver sets
    QTest::addColumn<bool>("readable");
    // Wrong orders whose best row of noise scores past the threshold in
    // some language, but splits into no words of it.
    QTest::newRow("wrong order, noise read as Spanish")
        << "YOUARESTATELYASAPALMTREE" << 1012 << 13 << 5249 << false;
    QTest::newRow("wrong order, noise read as German")
        << "FEETWITHSHOESOPRINCESDAU" << 1010 << 11 << 5201 << false;
    // Right orders whose message row, full of names, scores below it, but
    // is made of words.
    QTest::newRow("right order, names") << "RTOLKIENCHAPTERXIIADIRTY" << 1697 << 23 << 1697 << true;
    QTest::newRow("right order, more names") << "SCASHPGWODEHOUSELOUDERAN" << 3072 << 23 << 3072 << true;
}

void TestAnalysis::theVerdictWeighsTheBestRowsWords() {
    QFETCH(QString, message);
    QFETCH(int, orderSeed);
    QFETCH(int, presses);
    QFETCH(int, readSeed);
    QFETCH(bool, readable);
    // The message is placed as the display row under the sender's order, and the row `presses` up
    // becomes the cipher.
    const std::string cipher =
        Cylinder::withDisplayRow(shuffledOrder(std::uint64_t(orderSeed)), message.toStdString())
            ->row(presses);
    // The receiver reads that cipher under the order from `readSeed`.
    const auto received = Cylinder::withDisplayRow(shuffledOrder(std::uint64_t(readSeed)), cipher);
    const RowRanking ranking = rankRows(*received);
    // The score alone would give the other verdict.
    QCOMPARE(ranking.best().score >= RowRanking::EnglishScore, !readable);
    QCOMPARE(ranking.readable, readable);
    // With the language that gave that score chosen, the score alone
    // decides, as it always has.
    const std::string bestRow = received->row(ranking.best().row);
    // Find the language whose score produced the best row's reading.
    const Language scoredIn = readsBest(bestRow, &LanguageScorer::Stretch::score).first;
    // Restricted to that one language, the verdict follows the score alone, and so comes out the
    // other way.
    QCOMPARE(rankRows(*received, scoredIn).readable, !readable);
}

void TestAnalysis::eachLanguageIsFoundAndNamed() {
    QFETCH(int, language);
    QFETCH(QString, row);
    QFETCH(QString, text);
    const Language expected = static_cast<Language>(language);
    // The order is fixed by seed 21, with 9 presses for the single-row checks.
    const WheelOrder order = shuffledOrder(21);
    // One row: found on its row, surely, and named, whether every language
    // is allowed or only its own.
    for (const LanguageChoice languages : {LanguageChoice{}, LanguageChoice{expected}}) {
        // Order, row, presses, wheels and allowed languages are passed in that order. An empty
        // LanguageChoice means every language is allowed.
        const SendCheck check = checkSend(order, row.toStdString(), 9, WheelSet::standard(), languages);
        QVERIFY(check.picked);
        QVERIFY(check.sure);
        QVERIFY(check.ranking.readable);
        QCOMPARE(int(check.ranking.language()), language);
    }
    // The alarm: under wrong orders no row reads as any language.
    const std::string cipher = Cylinder::withDisplayRow(order, row.toStdString())->row(9);
    // Wrong orders from seeds 200 to 209. Each failure names its seed.
    for (std::uint64_t seed = 200; seed < 210; ++seed)
        QVERIFY2(!rankRows(*Cylinder::withDisplayRow(shuffledOrder(seed), cipher)).readable,
                 qPrintable(QString::number(seed)));
    // A long message: the fill drawn in its language, the language found by
    // the receiver, and the message set apart from the fill.
    RandomGenerator random(5);
    const Encipherment sent = encipherMessage(order, text.toStdString(), random);
    QCOMPARE(int(sent.language), language);
    // The fill was made sure, and the sender split the message from the fill exactly where the
    // message ends.
    QVERIFY(sent.fillSure && sent.splitExact);
    const Decipherment read = decipherMessage(order, sent.cipher);
    QCOMPARE(int(read.language), language);
    QVERIFY(read.allSure() && read.allReadable());
    // The letters before `fillStart` are exactly the typed text folded, so the receiver neither
    // cuts the message short nor lets fill into it.
    QCOMPARE(read.clearText().substr(0, read.fillStart), foldedLetters(text.toStdString()));
}

void TestAnalysis::newFillKeepsTheTypedLettersAndMakesTheRowSure() {
    const WheelOrder order = shuffledOrder(8);
    RandomGenerator random(99);
    // "Retreat to the river" has 7 + 2 + 3 + 5 = 17 letters, so 7 fill letters complete the
    // 24-letter row.
    const FillSearch fill = findSureFill(order, "Retreat to the river", random);
    QCOMPARE(fill.row.size(), std::size_t(24));
    // The typed letters come first, folded to capitals and unchanged.
    QCOMPARE(fill.row.substr(0, 17), std::string("RETREATTOTHERIVER"));
    QVERIFY(fill.sure);
    // The filled row also checks as sure at 13 presses.
    QVERIFY(checkSend(order, fill.row, 13).sure);

    // Two letters give the finder nothing to hold on to: reported, not hidden.
    const FillSearch tooShort = findSureFill(order, "Go", random, 50);
    QVERIFY(!tooShort.sure);
    QCOMPARE(tooShort.tries, 50);
    // Even an unsure fill keeps the typed letters in front.
    QCOMPARE(tooShort.row.substr(0, 2), std::string("GO"));
}

void TestAnalysis::moreFillTriesNeverGiveAWorseFill() {
    // Two letters cannot be made sure: the fill kept is the best one tried,
    // so more tries from the same draws keep one at least as good.
    const WheelOrder order = shuffledOrder(9);
    // A signed margin: positive when the message row was picked, negated when another row won. A
    // fill that loses therefore ranks below any fill that wins.
    auto margin = [&](int tries) {
        RandomGenerator random(17);
        const FillSearch fill = findSureFill(order, "Go", random, tries);
        const SendCheck check = checkSend(order, fill.row, 5);
        return check.picked ? check.ranking.margin : -check.ranking.margin;
    };
    // Both calls start from seed 17, so the 60 tries begin with the draw the single try used.
    const double one = margin(1), many = margin(60);
    QVERIFY2(many > one, qPrintable(QString("%1 after 60 tries, %2 after one").arg(many).arg(one)));
    RandomGenerator random(17);
    // With one try allowed, one try is reported.
    QCOMPARE(findSureFill(order, "Go", random, 1).tries, 1);
}

void TestAnalysis::tiedRowsRankInRowOrder() {
    // Rows of letters English hardly has score alike (their letters at the
    // floor); such ties keep their row order, so the ranking and the best row
    // are the same on every run and on every machine.
    int ties = 0;
    // Two hundred random rows, each read under the order of the same seed.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        RandomGenerator random(seed);
        std::string row;
        // Twenty-four random capitals. `InRange(0, 25)` spans all 26 letters.
        while (row.size() < 24)
            row += char('A' + random.InRange(0, 25));
        const RowRanking ranking = rankRows(*Cylinder::withDisplayRow(shuffledOrder(seed), row));
        for (std::size_t i = 1; i < ranking.rows.size(); ++i) {
            // Only adjacent pairs with equal scores are checked.
            if (ranking.rows[i - 1].score != ranking.rows[i].score)
                continue;
            ++ties;
            // Tied rows must appear in rising row number.
            QVERIFY(ranking.rows[i - 1].row < ranking.rows[i].row);
        }
    }
    // Ties must actually occur, otherwise the check above would pass without testing anything.
    QVERIFY(ties > 0);
}

void TestAnalysis::aMessageRunningToTheRowsEndIsReadToIt() {
    // A last letter English would not have costs it less than saying the
    // message stopped short of the row's end.
    const LanguageScorer::Stretch stretch =
        LanguageScorer::of(Language::English).bestLeadingStretch("MEETMEATTHEOLDMILLATNOOQ");
    // The stretch runs the full 24 letters even with the odd last letter.
    QCOMPARE(stretch.length, 24);
    QCOMPARE(LanguageScorer::of(Language::English).bestLeadingStretch("MEETMEATTHEOLDMILLATNOON").length, 24);
}

void TestAnalysis::longMessagesRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("presses"); // 0: a random row per block
    // Three blocks and a part, with a random number of presses for every block.
    QTest::newRow("three blocks and a part, random rows")
        << "The messenger leaves at dawn; he carries the map, the letters and the seal. "
           "Meet him at the ford below the mill, and bring two horses tonight."
        << 0;
    QTest::newRow("whole blocks, fixed row")
        << "Hold the northern bridge until the relief column arrives" << 4;
    // Exactly one block: the text folds to 21 letters, so a single block carries the message and
    // its fill.
    QTest::newRow("exactly one block") << "hold the bridge till dawn" << 25;
}

void TestAnalysis::longMessagesRoundTrip() {
    QFETCH(QString, text);
    QFETCH(int, presses);
    const WheelOrder order = shuffledOrder(12);
    RandomGenerator random(41);
    EncipherOptions options;
    // `presses` is set only when the row asks for a fixed value. At 0 the option stays unset and
    // each block draws its own.
    if (presses)
        options.presses = presses;
    const Encipherment sent = encipherMessage(order, text.toStdString(), random, options);
    const std::string letters = lettersOf(text.toStdString());
    // `messageLetters` counts the folded letters of the typed text, not its characters.
    QCOMPARE(sent.messageLetters, letters.size());
    QCOMPARE(sent.cipher.size() % 24, std::size_t(0));
    // One press count for each 24-letter block.
    QCOMPARE(sent.presses.size(), sent.cipher.size() / 24);
    QVERIFY(sent.fillSure);
    for (int k : sent.presses)
        QVERIFY(presses ? k == presses : (k >= 1 && k <= 25));

    // Ten groups of five to a line; grouping and line breaks in the cipher are ignored.
    const std::string grouped = groupsOfFive(sent.cipher);
    const QStringList lines = QString::fromStdString(grouped).split('\n');
    // Every line but the last holds 10 groups. The last holds ((n - 1) / 5) % 10 + 1 groups: for
    // 72 letters that is 15 groups, so 10 on the first line and 14 % 10 + 1 = 5 on the second.
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i].split(' ').size(),
                 i + 1 < lines.size() ? 10 : int(sent.cipher.size() - 1) / 5 % 10 + 1);
    // The grouped form is deciphered, so the blanks and line breaks must be ignored.
    const Decipherment read = decipherMessage(order, grouped);
    QVERIFY2(read.error.empty(), read.error.c_str());
    const std::string clear = read.clearText();
    QCOMPARE(clear.substr(0, letters.size()), letters);
    QVERIFY(read.allSure());
    for (std::size_t b = 0; b < read.blocks.size(); ++b)
        QCOMPARE(read.blocks[b].presses, RowCount - sent.presses[b]);
    // The fill starts right after the message's own letters.
    QCOMPARE(read.fillStart, letters.size());
}

void TestAnalysis::messageEndsWhereTheSenderEndedIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<bool>("exact"); // the receiver sets the fill apart where the message ends

    const QString plans = "We will meet at the station at noon tomorrow for a change of plans.";
    // The same text with eight fills, one from each seed from 1 to 8.
    for (quint64 seed = 1; seed <= 8; ++seed)
        QTest::addRow("change of plans, seed %llu", seed) << plans << seed << true;
    // Messages that end their last block at various places: 1, 2, 3, 21, 22
    // and 23 letters into it, and whole blocks, where there is no fill.
    const QStringList others = {
        "Meet me at the old mills at noon",
        "Meet me at the old mill by the sea",
        "Meet us all at the old mill at noon",
        "Go",
        "We ride north at first light with all our men and horses",
        "We ride north at first light with all our men and cattle",
        "The convoy sails at first light; keep the harbour lamps dark until we are past the point.",
        "Meet me at the old mill at noon",
        "Meet me at the old mill at noon, bring the horses and the maps",
    };
    // Each text is tried with two seeds, and each row is named by its letter count.
    for (const QString &text : others)
        for (quint64 seed : {11, 12})
            QTest::addRow("%d letters, seed %llu", int(lettersOf(text.toStdString()).size()), seed)
                << text << seed << true;
    // A code group alone: its fill must make the block read as English, or
    // the receiver would take it for a wrong order.
    for (quint64 seed : {1, 3})
        QTest::addRow("a code group, seed %llu", seed) << "XJQVKZ" << seed << true;
    // A whole block with a name the scorer takes for the end of English: a
    // block of fill after it ends the message where it ends.
    QTest::newRow("whole block, a break inside") << "Ask for Zbigniew at the mills" << quint64(1) << true;
}

void TestAnalysis::messageEndsWhereTheSenderEndedIt() {
    QFETCH(QString, text);
    QFETCH(quint64, seed);
    QFETCH(bool, exact);
    // Every row here uses the kSequence order.
    const WheelOrder order = *parseWheelOrder(kSequence).order;
    const std::string letters = lettersOf(text.toStdString());
    RandomGenerator random(seed);
    const Encipherment sent = encipherMessage(order, text.toStdString(), random);
    QVERIFY(sent.fillSure);
    QCOMPARE(sent.splitExact, exact);

    const Decipherment read = decipherMessage(order, groupsOfFive(sent.cipher));
    const std::string clear = read.clearText();
    QCOMPARE(clear.substr(0, letters.size()), letters);
    // The receiver puts the fill's start exactly at the message's end whenever the sender split
    // there.
    QCOMPARE(read.fillStart == letters.size(), exact);
    // The receiver has no reason to doubt the order or a row, even of a short only block.
    QVERIFY(read.allSure());
    QVERIFY(read.allReadable());
    // The fill is where the message is not: never a stray blank after whole blocks.
    if (exact)
        QCOMPARE(clear.size() - read.fillStart, sent.cipher.size() - letters.size());
}

// Each text has exactly 48 letters, two whole blocks, so no fill is added after them.
void TestAnalysis::wholeBlocksReadWithoutAStrayBlank_data() {
    QTest::addColumn<QString>("text");
    // The last block starts mid-name: read after the letters before it, it
    // goes on as English, and its first letter is the message's own.
    QTest::newRow("starts within a name") << "At noon I meet the sage Chuang Tzu; I do not seek the ignorant";
    QTest::newRow("starts with an odd letter")
        << "I read a note by Henry James Sr writing home to both his sons";
}

void TestAnalysis::wholeBlocksReadWithoutAStrayBlank() {
    QFETCH(QString, text);
    const WheelOrder order = *parseWheelOrder(kSequence).order;
    RandomGenerator random(3);
    const Encipherment sent = encipherMessage(order, text.toStdString(), random);
    // Two blocks and no block of fill: the scorer reads the whole of the second block as message.
    QCOMPARE(sent.cipher.size(), std::size_t(48));
    QVERIFY(sent.splitExact);
    const Decipherment read = decipherMessage(order, sent.cipher);
    QCOMPARE(read.clearText(), lettersOf(text.toStdString()));
    // `fillStart` equals the cipher's length, so no letter is taken as fill.
    QCOMPARE(read.fillStart, std::size_t(48));
}

void TestAnalysis::wholeBlocksReadShortGetABlockOfFill_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("presses"); // 0: a random row per block
    // Whole blocks whose last words read, in their own language, as if the
    // fill had begun before them ("...FRUEH | AMBAHNHOF").
    const struct {
        const char *text;
        Language language;
    } messages[] = {
        {"Grüße aus Köln, wir treffen uns morgen früh am Bahnhof", Language::German},
        {"Rendez-vous demain matin à la gare à huit heures sans faute", Language::French},
        {"Salimos esta noche hacia Madrid junto al puente sin falta", Language::Spanish},
        {"Ask for Zbigniew at the mills", Language::English},
    };
    // Each message with three seeds and a random row per block.
    for (const auto &message : messages)
        for (quint64 seed : {1, 2, 3})
            QTest::addRow("%s, seed %llu", languageName(message.language).data(), seed)
                << QString::fromUtf8(message.text) << int(message.language) << seed << 0;
    // The block of fill goes to the row every block goes to.
    QTest::newRow("German, every block 7 up")
        << QString::fromUtf8(messages[0].text) << int(Language::German) << quint64(1) << 7;
}

void TestAnalysis::wholeBlocksReadShortGetABlockOfFill() {
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(quint64, seed);
    QFETCH(int, presses);
    const WheelOrder order = *parseWheelOrder(kSequence).order;
    const std::string letters = lettersOf(text.toStdString());
    // This is a precondition of every row: the message must fill whole blocks.
    QCOMPARE(letters.size() % 24, std::size_t(0));
    RandomGenerator random(seed);
    EncipherOptions options;
    if (presses)
        options.presses = presses;
    std::size_t lastDone = 0, lastTotal = 0;
    // Progress must rise strictly with every call. The last values are kept to compare with the
    // number of blocks afterwards.
    options.progress = [&](std::size_t done, std::size_t total) {
        QVERIFY(done > lastDone);
        lastDone = done;
        lastTotal = total;
    };
    const Encipherment sent = encipherMessage(order, text.toStdString(), random, options);
    // Progress ends at the last block, the block of fill.
    QCOMPARE(lastDone, sent.presses.size());
    QCOMPARE(lastTotal, sent.presses.size());
    if (presses)
        for (int k : sent.presses)
            QCOMPARE(k, presses);
    // The message alone would be read short: that is why the block is there.
    const std::string messageBlocks = sent.cipher.substr(0, letters.size());
    // Deciphered alone, the message blocks put the fill's start before the message's end. That is
    // the reading the extra block exists to prevent.
    QVERIFY(decipherMessage(order, messageBlocks).fillStart < letters.size());

    QVERIFY(sent.fillSure && sent.splitExact);
    QCOMPARE(sent.messageLetters, letters.size());
    // Exactly one block of 24 fill letters is added.
    QCOMPARE(sent.cipher.size(), letters.size() + 24);
    QCOMPARE(sent.presses.size(), sent.cipher.size() / 24);
    QCOMPARE(sent.cipher.compare(0, letters.size(), messageBlocks), 0);
    QCOMPARE(int(sent.language), language);

    const Decipherment read = decipherMessage(order, groupsOfFive(sent.cipher));
    QCOMPARE(int(read.language), language);
    QVERIFY(read.allSure() && read.allReadable());
    // With the fill block present, the fill starts exactly where the message ends.
    QCOMPARE(read.fillStart, letters.size());
    QCOMPARE(read.clearText().substr(0, read.fillStart), letters);
}

void TestAnalysis::theEndIsReadInTheMessagesLanguage_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("letters");
    // The same 48 German letters are read as two rows: the block before and the last block.
    const QString wir = "GRUESSEAUSKOELNWIRTREFFE";
    const QString morgen = "NUNSMORGENFRUEHAMBAHNHOF";
    // The same letters break where their language breaks.
    QTest::newRow("German words, read as German") << wir << morgen << int(Language::German) << 15;
    // Read as English, only the last letter of the row is taken for fill.
    QTest::newRow("German words, read as English") << wir << morgen << int(Language::English) << 23;
    // A block of fill alone: its first letters break off from the block
    // before far more sharply than text ever does at a block's start.
    const QString fill = "JQZIERTDIEEINERIGEREMEIN";
    // Every letter of the fill row is fill, so 0 message letters remain.
    QTest::newRow("fill alone after a block") << morgen << fill << int(Language::German) << 0;
    // A block that opens as sharply as fill alone (16 bits a letter) yet
    // breaks more sharply further on ends there.
    QTest::newRow("opening sharply, breaking more sharply later")
        << "THEFUELISHALFTHEIRWEIGHT"
        << "XVTHELASTPERCENTXJQZJQXZ" << int(Language::English) << 16;
    // The only block is never fill alone: its message keeps its first letter.
    QTest::newRow("fill alone, no block before") << "" << fill << int(Language::German) << 1;
    // Text that opens its block with a number in Roman letters breaks
    // sharply (11 bits a letter), yet not as sharply as fill alone: it stays
    // the message's.
    QTest::newRow("a block opening with a number")
        << "EETHEARTICLEINJOURNALVOL"
        << "XIINOTHISWASTHEULTIMATEF" << int(Language::English) << 24;
}

// The call takes the previous row, the last row and the language, and returns how many letters of
// the last row belong to the message.
void TestAnalysis::theEndIsReadInTheMessagesLanguage() {
    QFETCH(QString, before);
    QFETCH(QString, lastRow);
    QFETCH(int, language);
    QFETCH(int, letters);
    QCOMPARE(int(messageLettersInLastBlock(before.toStdString(), lastRow.toStdString(),
                                           static_cast<Language>(language))),
             letters);
}

// The readings show the clear text with a blank where the fill starts. In the "12 letters" row,
// for example, 24 + 12 message letters are followed by 12 letters of fill.
void TestAnalysis::olderMessagesAreReadAsBefore_data() {
    // Cipher texts made under the order 5-1-2-3-4-6-...-24 before messages of
    // whole blocks could end in a block of fill alone, and how they were read
    // then: clear text, a blank, the fill.
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("reading");
    QTest::newRow("English, whole blocks") << "BXHIXDJLBWDBLYZFSGEADEWAQUDOLOIDDASUTIHRCOZKWGSK"
                                           << "HOLDTHENORTHERNBRIDGEUNTILTHERELIEFCOLUMNARRIVES";
    QTest::newRow("English, 12 letters") << "IATXBAVIZWCNCMSMZHSPHSCKESGBYINNZLFECLAIONFUEJED"
                                         << "MEETMEATTHEOLDMILLATNOONBRINGTHEMAPS DXDAYTHERING";
    QTest::newRow("English, 4 letters") << "TRJMIWBZMLWOUDDIDJQALMQGAABSEPXCORAEZMTSHRGQZBMY"
                                        << "HOLDTHEBRIDGEUNTILNOONTHENGO SYKEEPSYCHINGIANCESS";
    QTest::newRow("German, 8 letters") << "CGDBCDJLYOUGGSGHAACAYTOHGPJRJZJLUZOGAIGNGUDJNUDA"
                                       << "WIRSEHENUNSAMFREITAGAMALTENHAFEN YYCAPARAMMENKERT";
    QTest::newRow("German, 2 letters") << "EKVKVKSQWFRCZNFKXMTKULXSBSZEKFHCGGYKMLMPSENITLOW"
                                       << "WIRSEHENUNSMORGENAMHAFENJA AOXTINNENAUFDIEDEMDSYS";
    QTest::newRow("French") << "BNEAYBEPUVPWYDCFGHAOXRCQCPTKBQGXHXEROGVQHZXZMEJJ"
                            << "NOUSPARTONSCESOIRPOURLYONAVECLECOLONEL JTBINDITEC";
    QTest::newRow("Spanish") << "WNNMFBOFINSZWXBJGDWPEQJPLPLVESVZHYQHDVIUYXAJKKZH"
                             << "SALIMOSESTANOCHEHACIAMADRIDCONELCORONEL JKQUIERTI";
    QTest::newRow("Italian") << "YPZWOSZPZCTGOULXBHVSDMXELRQTEPFUXGCDZUFOZYSCDLDU"
                             << "PARTIAMOSTASERAPERMILANOCONILCOLONNELLO WXKBMAPPO";
}

// Each stored cipher is deciphered under kSequence and displayed as clear text with a blank
// inserted at the fill's start.
void TestAnalysis::olderMessagesAreReadAsBefore() {
    QFETCH(QString, cipher);
    QFETCH(QString, reading);
    const Decipherment read = decipherMessage(*parseWheelOrder(kSequence).order, cipher.toStdString());
    QString shown = QString::fromStdString(read.clearText());
    // A blank goes in only when fill starts before the end. Whole blocks with no fill show no
    // blank.
    if (read.fillStart < std::size_t(shown.size()))
        shown.insert(qsizetype(read.fillStart), u' ');
    QCOMPARE(shown, reading);
}

void TestAnalysis::badEncipherOptionsAreRefused() {
    const WheelOrder order = shuffledOrder(4);
    RandomGenerator random(4);
    // 0 and 26 lie outside the allowed range of 1 to 25 presses, and both throw.
    for (int presses : {0, 26}) {
        EncipherOptions options;
        options.presses = presses;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 encipherMessage(order, "hold the bridge", random, options));
    }
    WheelOrder twice = order;
    // An order that has one wheel twice is refused with the same exception.
    twice[0] = twice[1];
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, encipherMessage(twice, "hold the bridge", random));
    // Even with no tries asked for, the last block gets its fill.
    EncipherOptions noTries;
    noTries.fillTries = 0;
    const Encipherment sent = encipherMessage(order, "hold the bridge", random, noTries);
    // "hold the bridge" has 13 letters, so one block with 11 letters of fill.
    QCOMPARE(sent.cipher.size(), std::size_t(24));
    QCOMPARE(decipherMessage(order, sent.cipher).clearText().substr(0, 13), std::string("HOLDTHEBRIDGE"));
}

void TestAnalysis::everyBlockIsARowTheMainWindowSolves() {
    const WheelOrder order = shuffledOrder(31);
    RandomGenerator random(5);
    // The text has 56 letters: two whole blocks and 8 letters of a third, which is completed with
    // 16 letters of fill.
    const Encipherment sent = encipherMessage(
        order, "Two blocks of clear text are enough to show every block stands alone", random);
    const Decipherment read = decipherMessage(order, sent.cipher);
    QCOMPARE(read.blocks.size(), std::size_t(3));
    // Each 24-letter block is fed to the engine on its own through `solveAndStep`, and the display
    // after that block's presses is its text. Blocks therefore depend on no other block.
    for (std::size_t b = 0; b < read.blocks.size(); ++b)
        QCOMPARE(solveAndStep(order, sent.cipher.substr(b * 24, 24), read.blocks[b].presses),
                 read.blocks[b].text);
}

void TestAnalysis::cipherNotWholeBlocksIsRefused_data() {
    QTest::addColumn<int>("letters");
    QTest::addColumn<QString>("error");
    // With no letters at all, the error is a message of its own.
    QTest::newRow("none") << 0 << "no cipher letters";
    // Twenty letters are 4 short of the first block.
    QTest::newRow("short of one block") << 20 << "20 cipher letters, 4 missing for a block of 24";
    // 50 = 2 × 24 + 2, so 2 extra letters or 22 missing.
    QTest::newRow("two extra")
        << 50 << "50 cipher letters are not whole blocks of 24: 22 letters missing or 2 extra";
    // 47 = 24 + 23, so 1 letter missing or 23 extra.
    QTest::newRow("one missing")
        << 47 << "47 cipher letters are not whole blocks of 24: 1 letter missing or 23 extra";
}

void TestAnalysis::cipherNotWholeBlocksIsRefused() {
    QFETCH(int, letters);
    QFETCH(QString, error);
    // The digits and signs after the Q's are not letters, so only the letter count decides the
    // error.
    const std::string cipher = std::string(std::size_t(letters), 'Q') + " 12345 !";
    // The order is the sorted one of the default size. The refusal comes from the length alone,
    // before any block is read.
    const Decipherment read = decipherMessage(sortedWheelOrder(), cipher);
    QCOMPARE(QString::fromStdString(read.error), error);
    QVERIFY(read.blocks.empty());
}

void TestAnalysis::cancelStopsAndProgressReachesTheEnd() {
    // Every block breaks off after its sixth letter as a last block with its
    // fill would, and none of them is the message's last.
    const WheelOrder order = *parseWheelOrder(kSequence).order;
    std::string text;
    // Two thousand copies of a 24-letter text, one per block.
    while (text.size() < 24 * 2000)
        text += "ASKFORZBIGNIEWATTHEMILLS";
    RandomGenerator random(1);
    EncipherOptions fixedRow;
    // Every block goes 3 rows up.
    fixedRow.presses = 3;
    const Encipherment sent = encipherMessage(order, text, random, fixedRow);
    std::size_t lastDone = 0, total = 0;
    // Progress must rise strictly with every call and end equal to the total, which is the number
    // of blocks.
    const Decipherment whole = decipherMessage(order, sent.cipher, [&](std::size_t done, std::size_t all) {
        QVERIFY(done > lastDone);
        lastDone = done;
        total = all;
    });
    QCOMPARE(lastDone, total);
    QCOMPARE(whole.blocks.size(), total);

    std::atomic<bool> cancel{false};
    // The first progress report sets the flag, so reading stops after a block instead of running
    // to the end.
    const Decipherment stopped = decipherMessage(
        order, sent.cipher, [&](std::size_t, std::size_t) { cancel = true; }, &cancel);
    QVERIFY(stopped.cancelled);
    QVERIFY(stopped.blocks.size() < whole.blocks.size());
    // The block read last is not the message's last: no fill is set apart in it.
    QCOMPARE(stopped.fillStart, stopped.blocks.size() * 24);
}

void TestAnalysis::encipherCancelledHalfWayStopsAtABlock() {
    const WheelOrder order = shuffledOrder(6);
    std::string text;
    // The text is cut to 24 × 2000 + 7 letters: 2000 whole blocks and 7 letters of a last block.
    while (text.size() < 24 * 2000 + 7)
        text += "LETTERSFORTHEGARRISONATTHEFORD";
    text.resize(24 * 2000 + 7);
    RandomGenerator random(6);
    std::size_t lastDone = 0, total = 0;
    EncipherOptions counted;
    counted.progress = [&](std::size_t done, std::size_t all) {
        QVERIFY(done > lastDone);
        lastDone = done;
        total = all;
    };
    const Encipherment whole = encipherMessage(order, text, random, counted);
    QVERIFY(!whole.cancelled);
    // Those 2001 blocks, the last one partly fill, are all counted.
    QCOMPARE(total, std::size_t(2001));
    QCOMPARE(lastDone, total);

    std::atomic<bool> cancel{false};
    EncipherOptions options;
    options.cancel = &cancel;
    // The first progress report sets the flag.
    options.progress = [&](std::size_t, std::size_t) { cancel = true; };
    const Encipherment stopped = encipherMessage(order, text, random, options);
    QVERIFY(stopped.cancelled);
    QVERIFY(stopped.presses.size() < whole.presses.size());
    // The stopped cipher holds whole blocks only, one press count per block.
    QCOMPARE(stopped.cipher.size(), stopped.presses.size() * 24);
    // The blocks done are the message's own, read as any others.
    const Decipherment read = decipherMessage(order, stopped.cipher);
    // The text is plain capitals, so the letters deciphered equal its opening characters letter
    // for letter.
    QCOMPARE(read.clearText(), text.substr(0, stopped.cipher.size()));
}

void TestAnalysis::recoversTheOrderFromTwoPairs_data() {
    QTest::addColumn<int>("first"); // up presses from each plain text to its cipher text
    QTest::addColumn<int>("second");
    QTest::newRow("6 and 19 rows apart") << 6 << 19;
    QTest::newRow("the nearest and the farthest rows") << 1 << 25;
    QTest::newRow("both 25 rows apart") << 25 << 25;
}

void TestAnalysis::recoversTheOrderFromTwoPairs() {
    QFETCH(int, first);
    QFETCH(int, second);
    const WheelOrder order = shuffledOrder(77);
    // Both plain texts are 24 letters, one full row each.
    const std::string plain1 = "WEATTACKATDAWNFROMTHEHIL", plain2 = "SUPPLIESARRIVEONTUESDAYS";
    const std::vector<KnownPair> pairs = {{plain1, Cylinder::withDisplayRow(order, plain1)->row(first)},
                                          {plain2, Cylinder::withDisplayRow(order, plain2)->row(second)}};
    // The second argument caps how many orders may be returned.
    const OrderRecovery recovery = recoverOrders(pairs, 100);
    QVERIFY(recovery.error.empty());
    // Two pairs leave exactly one order, the hidden one, well below the cap.
    QCOMPARE(recovery.orders.size(), std::size_t(1));
    QCOMPARE(recovery.orders[0], order);
    QVERIFY(!recovery.capped);
}

void TestAnalysis::oneOrderCapsAndEveryOrderFits() {
    const WheelOrder order = shuffledOrder(78);
    const std::string plain = "ONEPAIRLEAVESMANYORDERSX";
    // A single pair, taken 10 rows up.
    const std::string cipher = Cylinder::withDisplayRow(order, plain)->row(10);
    const std::vector<KnownPair> pairs = {{plain, cipher}};
    // The cap is large enough for every fitting order to be found.
    const OrderRecovery all = recoverOrders(pairs, 1000000);
    QVERIFY(all.orders.size() > 1);
    QVERIFY(std::find(all.orders.begin(), all.orders.end(), order) != all.orders.end());
    for (const WheelOrder &found : all.orders) {
        QVERIFY(isWheelOrder(found));
        bool fits = false;
        // Each order found must turn the plain text into the cipher at some step from 1 to
        // RowCount - 1.
        for (int k = 1; k < RowCount && !fits; ++k)
            fits = Cylinder::withDisplayRow(found, plain)->row(k) == cipher;
        QVERIFY(fits);
    }
    // With the cap one below the full count, the result is marked as capped and holds exactly the
    // cap.
    const OrderRecovery capped = recoverOrders(pairs, all.orders.size() - 1);
    QVERIFY(capped.capped);
    QCOMPARE(capped.orders.size(), all.orders.size() - 1);
}

void TestAnalysis::badPairsAreRefused() {
    const std::vector<KnownPair> shortPlain = {{"SHORT", "ABCDEFGHIJKLMNOPQRSTUVWX"}};
    // Pairs are numbered from 1 in the message, which names the letter count found and the count
    // needed.
    QCOMPARE(recoverOrders(shortPlain, 10).error,
             std::string("pair 1: the plain text has 5 letters, 24 needed"));
    // A letter that stays itself fits no step of 1..25 on any wheel.
    const std::vector<KnownPair> same = {{"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"}};
    const OrderRecovery none = recoverOrders(same, 10);
    // Impossible pairs are not an error: the search runs and finds no order.
    QVERIFY(none.error.empty());
    QVERIFY(none.orders.empty());
}

// Supplies `main`, which runs every slot of TestAnalysis. The `.moc` include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAnalysis)
#include "test_analysis.moc"
