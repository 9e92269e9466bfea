/*
 * Tests the check code that holds a message, the way typed answers are matched against it, and the
 * text format of a challenge file. Codes come from challengeCodeWithSalt with a fixed salt so that
 * expected values are stable, or from makeChallengeCode with a fresh salt. isRightAnswer takes the
 * answer, a matcher lambda over the code, and optional message lengths derived from the block
 * layout. Files are built from sampleChallenge through writeChallenge and are read back by
 * readChallenge or readChallengeFile. Every malformed case edits one spot of that sample text.
 */
#include "analysis/challengeanswer.h"
#include "analysis/challengefile.h"
#include "keys/challengecode.h"

#include <QtTest>

#include <QTemporaryDir>

#include <fstream>
#include <numeric>

using namespace torvane;

namespace {

// Two blocks of 24: the message's 29 letters, then 19 of fill.
const std::string kMessage = "MEETMEATTHEOLDMILLATNOONTODAY";
// Nineteen letters, so message and fill together make 29 + 19 = 48, exactly two blocks of 24.
const std::string kFill = "QXZVRBKQWLPTNHJSDFG";
// Exactly 24 letters, one whole block, for the cases where the message ends on a block boundary.
const std::string kOneBlock = "MEETMEATTHEOLDMILLATNOON";

// A fixed salt makes challengeCodeWithSalt repeatable, so expected codes and written files are the
// same on every run.
ChallengeSalt countingSalt() {
    ChallengeSalt salt{};
    // Bytes 0, 1, 2, ... up to the salt's size; the expected code below begins with their hex, 00
    // through 0f.
    std::iota(salt.begin(), salt.end(), std::uint8_t{0});
    return salt;
}

// A certified two-block challenge that every file test starts from; sampleFileWith edits its
// written text.
Challenge sampleChallenge() {
    Challenge c;
    c.wheels = "Standard";
    c.fingerprint = "1a2b 3c4d 5e6f 7a8b";
    c.blocks = 2;
    c.blockLetters = 24;
    c.check = challengeCodeWithSalt(kMessage, countingSalt());
    c.certified = true;
    // The literal has 50 letters; the resize below cuts it to blocks × blockLetters = 48.
    c.cipher = "HQMZKDPWLRTXBNVCSYGAOEIJFUQLWMKRTDVNZBPXHSGCYEAOJI";
    // writeChallenge refuses a cipher whose length does not equal blocks × blockLetters, as the
    // 47-letter case at the end of fileRoundTrip shows.
    c.cipher.resize(48);
    return c;
}

// The sample's file with `from` replaced by `to` (the first time it stands).
std::string sampleFileWith(const std::string &from, const std::string &to) {
    std::string text = writeChallenge(sampleChallenge());
    const std::size_t at = text.find(from);
    // If `from` is absent the text comes back unchanged, and a malformed-file row built from it
    // would read as a good file and fail.
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

class TestChallenge : public QObject {
    Q_OBJECT
  private slots:
    void codeIsSaltThenKeyedHash();
    void codeTellsTheMessageOnly();
    void answersAreReadAsText_data();
    void answersAreReadAsText();
    void fileRoundTrip();
    void malformedFilesAreRefused_data();
    void malformedFilesAreRefused();
    void filesAreReadWithinTheirSize();
};

// The code is 64 lowercase hex characters: 32 for the salt, then 32 for the keyed hash.
void TestChallenge::codeIsSaltThenKeyedHash() {
    // BLAKE2b-128 keyed with the salt 00 01 .. 0f over
    // "torvane-challenge-1\nATTACKATDAWN", as any BLAKE2b does it (Python's
    // hashlib.blake2b(..., digest_size=16, key=salt)).
    QCOMPARE(QString::fromStdString(challengeCodeWithSalt("ATTACKATDAWN", countingSalt())),
             QStringLiteral("000102030405060708090a0b0c0d0e0fab0b60ee7e4d5d9da8778369b1f53f9e"));
    // Only capital letters A-Z are accepted; lowercase input throws rather than being folded.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, challengeCodeWithSalt("attack", countingSalt()));
    // An empty message throws too.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, challengeCodeWithSalt("", countingSalt()));
}

void TestChallenge::codeTellsTheMessageOnly() {
    const std::string code = makeChallengeCode(kMessage);
    QVERIFY(isChallengeCode(code));
    QVERIFY(challengeCodeMatches(code, kMessage));
    // A fresh salt each time: the same message never shows the same code.
    const std::string again = makeChallengeCode(kMessage);
    // The first 32 characters are the salt's hex, so two fresh codes differ there.
    QVERIFY(again.substr(0, 32) != code.substr(0, 32));
    QVERIFY(challengeCodeMatches(again, kMessage));

    // One letter short, one letter extra, and the last letter changed each have to fail.
    QVERIFY(!challengeCodeMatches(code, kMessage.substr(0, kMessage.size() - 1)));
    QVERIFY(!challengeCodeMatches(code, kMessage + "X"));
    QVERIFY(!challengeCodeMatches(code, "MEETMEATTHEOLDMILLATNOONTODAZ"));
    // The salt is part of the code: another salt with the same hash fails.
    std::string otherSalt = code;
    // Changing the first hex digit alters a salt byte and leaves the hash half intact, so the
    // stored hash no longer fits.
    otherSalt[0] = otherSalt[0] == '0' ? '1' : '0';
    QVERIFY(!challengeCodeMatches(otherSalt, kMessage));
    // Codes that are not codes, and letters that are not capitals, match nothing.
    const std::string known = challengeCodeWithSalt(kMessage, countingSalt());
    std::string upper = known;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The fixed-salt code contains hex letters a-f, so uppercasing really changes it; the check
    // below then shows that capital hex is refused.
    QVERIFY(upper != known);
    QVERIFY(!challengeCodeMatches(upper, kMessage));
    // 63 characters, one short of a code.
    QVERIFY(!challengeCodeMatches(code.substr(0, 63), kMessage));
    // challengeCodeMatches does not fold case; folding belongs to isRightAnswer.
    QVERIFY(!challengeCodeMatches(code, "meetmeatTheoldmillatnoontoday"));
}

// fromFile says whether the block layout is known, which lets the answer run on into fill; without
// it, only the exact message letters match.
void TestChallenge::answersAreReadAsText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");

    const QString message = QString::fromStdString(kMessage);
    const QString fill = QString::fromStdString(kFill);
    QTest::newRow("exact") << message << true << 2 << message << true;
    QTest::newRow("case, blanks, punctuation")
        << message << true << 2 << "Meet me at the old mill -- at noon, today!" << true;
    QTest::newRow("accents folded") << message << true << 2 << "Méet me at thé old mill at noon today"
                                    << true;
    // With the layout known, the answer may carry up to all 19 fill letters. One letter more gives
    // 49 letters, beyond the 48 of two blocks, and fails.
    QTest::newRow("some of the fill") << message << true << 2 << message + fill.left(3) << true;
    QTest::newRow("all of the fill") << message << true << 2 << message + fill << true;
    QTest::newRow("longer than the fill") << message << true << 2 << message + fill + "Q" << false;
    // The extra letters need not be the fill: 29 + 6 = 35 letters still fits in 48.
    QTest::newRow("other letters after") << message << true << 2 << message + "THANKS" << true;
    QTest::newRow("one letter wrong")
        << message << true << 2 << "Meet me at the old mill at noon todax" << false;
    QTest::newRow("a letter short") << message << true << 2 << message.chopped(1) << false;
    // Matching starts at the answer's first letter, so one letter in front fails.
    QTest::newRow("a letter before") << message << true << 2 << "A" + message << false;
    QTest::newRow("no letters") << message << true << 2 << "12 -- !" << false;
    // A message of whole blocks has a block of fill alone after it.
    const QString whole = QString::fromStdString(kOneBlock);
    // 24 + 19 + 5 = 48 letters, exactly two blocks, so it is accepted.
    QTest::newRow("whole blocks, fill block") << whole << true << 2 << whole + fill + "ABCDE" << true;
    QTest::newRow("whole blocks, alone") << whole << true << 2 << whole << true;
    // A 6-letter message in one block; "meet me at" gives 8 letters and is accepted.
    QTest::newRow("one block, part of it") << QStringLiteral("MEETME") << true << 1 << "meet me at" << true;
    // The code alone does not tell how long the fill may be.
    QTest::newRow("code: exact") << message << false << 2 << message.toLower() << true;
    // Without lengths, trailing fill is not allowed.
    QTest::newRow("code: with fill") << message << false << 2 << message + fill.left(3) << false;
}

void TestChallenge::answersAreReadAsText() {
    QFETCH(QString, message);
    QFETCH(bool, fromFile);
    QFETCH(int, blocks);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    const std::string code = challengeCodeWithSalt(message.toStdString(), countingSalt());
    std::optional<MessageLengths> lengths;
    if (fromFile)
        lengths = challengeMessageLengths(blocks, 24);
    // The lambda lets isRightAnswer test candidate letter strings against the code without knowing
    // how codes are made.
    QCOMPARE(isRightAnswer(
                 answer.toStdString(),
                 [&code](std::string_view letters) { return challengeCodeMatches(code, letters); }, lengths),
             right);
}

void TestChallenge::fileRoundTrip() {
    Challenge c = sampleChallenge();
    const std::string text = writeChallenge(c);
    // The cipher follows a blank line and is written in groups of five letters.
    QVERIFY(text.find("\n\nHQMZK DPWLR") != std::string::npos);
    QVERIFY(text.find("Hints: none\n") != std::string::npos);
    QVERIFY(text.find("Blocks: 2 of 24 letters\n") != std::string::npos);

    // The @ form places a hint; the "hint place" row shows that a third block is refused for a
    // two-block challenge.
    c.hints = {"MILL", "NOON@1:21"};
    // One row per block, each from 1 to 25, as the "rows count" and "row 26" rows require.
    c.rows = {4, 25};
    c.certified = false;
    c.notCertifiedBecause = "another order reads as well; give a hint";
    c.wheels = "My own set";
    ChallengeReading back = readChallenge(writeChallenge(c));
    QVERIFY2(back.challenge, back.error.c_str());
    const Challenge &read = *back.challenge;
    QCOMPARE(read.wheels, c.wheels);
    QCOMPARE(read.fingerprint, c.fingerprint);
    QCOMPARE(read.blocks, c.blocks);
    QCOMPARE(read.blockLetters, c.blockLetters);
    QCOMPARE(read.hints, c.hints);
    QCOMPARE(read.rows, c.rows);
    QCOMPARE(read.check, c.check);
    QCOMPARE(read.certified, false);
    QCOMPARE(read.notCertifiedBecause, c.notCertifiedBecause);
    QCOMPARE(read.cipher, c.cipher);

    // As another editor may save it: CR LF, lower case, headers moved, one unknown.
    std::string edited = sampleFileWith("Wheels: Standard\n", "Title: a walk\nWheels: Standard\n");
    edited.replace(edited.find("HQMZK"), 5, "hqmzk");
    std::string crlf;
    // Every LF becomes CR LF.
    for (char ch : edited)
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    back = readChallenge(crlf);
    QVERIFY2(back.challenge, back.error.c_str());
    // Lowercase cipher letters are read back as capitals.
    QCOMPARE(back.challenge->cipher, c.cipher);

    // No file is written that would not read back.
    Challenge bad = sampleChallenge();
    // A 47-letter cipher no longer fills 2 × 24.
    bad.cipher.pop_back();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, writeChallenge(bad));
}

void TestChallenge::malformedFilesAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // Each row gives a file text and a part that the single-line error must contain.
    auto row = [](const char *name, const std::string &text, const char *reason) {
        QTest::newRow(name) << QString::fromStdString(text) << reason;
    };
    row("no header", sampleFileWith("Check: ", "Kontrolle: "), "no Check line");
    // Line numbers count from 1 at the Wheels line, and a duplicate is reported at its second
    // occurrence.
    row("given twice", sampleFileWith("Hints: none\n", "Hints: none\nHints: MILL\n"),
        "line 5: Hints is given twice");
    row("not a header", sampleFileWith("Wheels: Standard\n", "Wheels Standard\n"),
        "line 1: \"Wheels Standard\" is not a header line");
    row("blocks", sampleFileWith("2 of 24 letters", "2 x 24"), "line 3: Blocks: \"2 x 24\" is not");
    // Four letters per block is outside 5 to 36.
    row("too few wheels", sampleFileWith("2 of 24 letters", "2 of 4 letters"), "a block has 5 to 36 letters");
    // Three blocks need 72 letters, but the file holds 48.
    row("cipher length", sampleFileWith("2 of 24", "3 of 24"), "the cipher text has 48 letters; 3 blocks");
    row("cipher sign", sampleFileWith("HQMZK", "HQ1ZK"), "line 8: the cipher text holds \"1\"");
    const std::string whole = writeChallenge(sampleChallenge());
    // Cut just after the first newline of the blank line, so the text ends with the headers.
    row("headers only", whole.substr(0, whole.find("\n\n") + 1), "no cipher text");
    // A cipher section made only of spaces counts as no cipher.
    row("blank cipher", whole.substr(0, whole.find("\n\n") + 2) + "   \n", "no cipher text");
    row("fingerprint", sampleFileWith("1a2b 3c4d", "1a2b3c4d"),
        "Fingerprint: \"1a2b3c4d 5e6f 7a8b\" is not a fingerprint");
    // Dropping one digit leaves 63.
    row("code", sampleFileWith("Check: 00", "Check: 0"), "Check: the check code is 64");
    // The file reader, like challengeCodeMatches, refuses capital hex.
    row("code in capitals",
        sampleFileWith("Check: 000102030405060708090a0b", "Check: 000102030405060708090A0B"),
        "Check: the check code is 64");
    row("rows count", sampleFileWith("Hints: none\n", "Hints: none\nRows: 3\n"), "Rows: 1 rows for 2 blocks");
    row("row 26", sampleFileWith("Hints: none\n", "Hints: none\nRows: 3 26\n"),
        "Rows: a row is from 1 to 25");
    row("hint place", sampleFileWith("Hints: none", "Hints: MILL@3:1"), "placed past the last block");
    row("hint letters", sampleFileWith("Hints: none", "Hints: M1LL"), "Hints: ");
    row("certified", sampleFileWith("Certified: yes", "Certified: maybe"), "Certified: \"maybe\" is not");
    // One byte over ChallengeMaxBytes, which is 65536 according to the message below.
    row("too large", std::string(ChallengeMaxBytes + 1, 'A'), "65537 bytes is too large for a challenge");
}

void TestChallenge::malformedFilesAreRefused() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const ChallengeReading reading = readChallenge(text.toStdString());
    QVERIFY(!reading.challenge);
    QVERIFY2(QString::fromStdString(reading.error).contains(reason), reading.error.c_str());
    // Errors stay on one line.
    QVERIFY(reading.error.find('\n') == std::string::npos);
}

void TestChallenge::filesAreReadWithinTheirSize() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string good = dir.filePath("walk.challenge").toStdString();
    // The temporary stream is flushed and closed at the end of the statement, before the file is
    // read.
    std::ofstream(good, std::ios::binary) << writeChallenge(sampleChallenge());
    QVERIFY(readChallengeFile(good).challenge);

    const std::string large = dir.filePath("large.challenge").toStdString();
    // 65536 + 10 = 65546 bytes, the count named in the error.
    std::ofstream(large, std::ios::binary) << std::string(ChallengeMaxBytes + 10, 'A');
    QCOMPARE(readChallengeFile(large).error,
             std::string("65546 bytes is too large for a challenge (at most 65536 bytes)"));
    // Reading a folder and reading a missing file both give errors instead of a challenge.
    QVERIFY(
        QString::fromStdString(readChallengeFile(dir.path().toStdString()).error).contains("is a folder"));
    QVERIFY(QString::fromStdString(readChallengeFile(dir.filePath("none").toStdString()).error)
                .contains("cannot open"));
}

// No QApplication is needed; the tests run with QTEST_APPLESS_MAIN.
QTEST_APPLESS_MAIN(TestChallenge)
#include "test_challenge.moc"
