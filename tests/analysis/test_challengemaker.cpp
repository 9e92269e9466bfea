// Making a challenge: the cipher text the solver gets holds the message under
// the order and rows the maker keeps, the certifying breaks say yes for a
// message they break and no for one nobody could, and requests that cannot
// make a fair challenge are refused.
#include "analysis/challengefile.h"
#include "analysis/challengemaker.h"
#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "engine/wheelset.h"

#include <QtTest>

#include <atomic>

using namespace torvane;

namespace {

// 158 letters: seven blocks of 24, the last one filled by the maker.
const char *const kSevenBlocks =
    "The lighthouse keeper wrote down every ship that passed the point in the long winter, "
    "and when the storms came in from the west he climbed the stairs each hour to trim the lamp "
    "and watch the water";

const char *const kFingerprint = "0123 4567 89ab cdef";

// A check code maker that remembers what it was given; the real one is
// keys' makeChallengeCode, which the analysis does not link.
struct CodeRecorder {
    std::string letters;
    std::function<std::string(std::string_view)> maker() {
        return [this](std::string_view given) {
            letters = std::string(given);
            return std::string(64, 'a');
        };
    }
};

ChallengeRequest requestFor(const char *text, CodeRecorder &codes, std::uint64_t seed = 7) {
    ChallengeRequest request;
    request.text = text;
    request.fingerprint = kFingerprint;
    request.seed = seed;
    // Time enough that the clock never decides, and the language given, as
    // every language tried in turn shares the time by the clock.
    request.seconds = 120;
    request.languages = Language::English;
    request.offerHint = false;
    request.checkCode = codes.maker();
    return request;
}

} // namespace

class TestChallengeMaker : public QObject {
    Q_OBJECT

  private slots:
    void certifiesWhatTheBreakFindsAndKeepsTheSolution_data();
    void certifiesWhatTheBreakFindsAndKeepsTheSolution();
    void noMessageIsNeverCertified();
    void cancelStopsTheBreaks();
    void refusesWhatCannotMakeAFairChallenge_data();
    void refusesWhatCannotMakeAFairChallenge();
};

void TestChallengeMaker::certifiesWhatTheBreakFindsAndKeepsTheSolution_data() {
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<bool>("giveRows");
    QTest::newRow("cipher text alone") << QStringList{} << QStringList{} << false;
    // Hints are written as the file reads them: capitals, the place as BLOCK:PLACE.
    QTest::newRow("hints and rows") << QStringList{"winter", "lighthouse@1:04"}
                                    << QStringList{"WINTER", "LIGHTHOUSE@1:4"} << true;
}

void TestChallengeMaker::certifiesWhatTheBreakFindsAndKeepsTheSolution() {
    QFETCH(QStringList, hints);
    QFETCH(QStringList, written);
    QFETCH(bool, giveRows);
    CodeRecorder codes;
    ChallengeRequest request = requestFor(kSevenBlocks, codes);
    for (const QString &hint : hints)
        request.hints.push_back(hint.toStdString());
    request.giveRows = giveRows;
    const MadeChallenge made = makeChallenge(request);
    QVERIFY2(made.error.empty(), made.error.c_str());
    QVERIFY(!made.cancelled);
    QVERIFY2(made.verdict.certified, made.verdict.reason.c_str());
    QVERIFY(made.verdict.solvable && made.verdict.oneAnswer);
    QVERIFY(made.verdict.reason.empty());
    QVERIFY(!made.verdict.difficultyText.empty());
    QVERIFY(made.verdict.searches >= 3);

    // The check code is of the message's letters, fill left out.
    const std::string message = lettersOf(kSevenBlocks);
    QCOMPARE(made.message, message);
    QCOMPARE(codes.letters, message);

    // The cipher text, read under the kept order and rows, is the clear
    // text, and the clear text opens with the message.
    const Challenge &c = made.challenge;
    QCOMPARE(c.blockLetters, 24);
    QCOMPARE(c.blocks, static_cast<int>(made.rows.size()));
    QCOMPARE(c.cipher.size(), made.clearText.size());
    QCOMPARE(made.clearText.substr(0, message.size()), message);
    QVERIFY(made.order != sortedWheelOrder(24));
    for (std::size_t b = 0; b < made.rows.size(); ++b) {
        const auto clear = Cylinder::withDisplayRow(made.order, made.clearText.substr(b * 24, 24));
        QCOMPARE(clear->row(made.rows[b]), c.cipher.substr(b * 24, 24));
    }
    QCOMPARE(c.rows, giveRows ? made.rows : std::vector<int>{});
    std::vector<std::string> expectedHints;
    for (const QString &hint : written)
        expectedHints.push_back(hint.toStdString());
    QCOMPARE(c.hints, expectedHints);

    // The file reads back as made, certified, and holds no clear text.
    const std::string file = writeChallenge(c);
    const ChallengeReading read = readChallenge(file);
    QVERIFY2(read.challenge, read.error.c_str());
    QVERIFY(read.challenge->certified);
    QCOMPARE(read.challenge->cipher, c.cipher);
    QCOMPARE(read.challenge->fingerprint, std::string(kFingerprint));
    QCOMPARE(read.challenge->wheels, std::string("Standard"));

    // The solution holds what the file does not.
    const std::string solution = solutionText(made);
    QVERIFY(solution.find("Order: " + formatWheelOrder(made.order) + "\n") != std::string::npos);
    QVERIFY(solution.find("Message: " + message + "\n") != std::string::npos);
    QVERIFY(solution.find(groupsOfFive(made.clearText.substr(0, 50))) != std::string::npos);
}

// Random letters read as no language under any order: the breaks are never
// sure, whatever the time allowed, so the challenge is not certified and the
// file says so with the reason.
void TestChallengeMaker::noMessageIsNeverCertified() {
    CodeRecorder codes;
    ChallengeRequest request = requestFor("QXJZV WKPGT BFMQY LZRXH DCVNJ KQWTP ZMBXF GHQJL YVKRZ TNWPD", codes);
    request.seconds = 1;
    const MadeChallenge made = makeChallenge(request);
    QVERIFY2(made.error.empty(), made.error.c_str());
    QVERIFY(!made.verdict.certified);
    QVERIFY(!made.verdict.solvable);
    QVERIFY2(made.verdict.reason.rfind("not solvable", 0) == 0, made.verdict.reason.c_str());
    QVERIFY(made.verdict.help.find("giving the rows") != std::string::npos);
    QVERIFY(made.verdict.help.find("a hint") != std::string::npos);
    const ChallengeReading read = readChallenge(writeChallenge(made.challenge));
    QVERIFY2(read.challenge, read.error.c_str());
    QVERIFY(!read.challenge->certified);
    QCOMPARE(read.challenge->notCertifiedBecause, made.verdict.reason);
}

// Cancelled from the first break's progress: the make ends without a
// verdict of certified. The seed alone decides the order and the cipher text.
void TestChallengeMaker::cancelStopsTheBreaks() {
    auto cancelledMake = [](std::uint64_t seed) {
        CodeRecorder codes;
        std::atomic<bool> cancel{false};
        ChallengeRequest request = requestFor(kSevenBlocks, codes, seed);
        request.cancel = &cancel;
        request.progress = [&cancel](const std::string &stage, double) {
            if (stage.rfind("Certifying", 0) == 0)
                cancel = true;
        };
        return makeChallenge(request);
    };
    const MadeChallenge made = cancelledMake(11);
    QVERIFY(made.error.empty());
    QVERIFY(made.cancelled);
    QVERIFY(!made.verdict.certified);
    QVERIFY(!made.challenge.certified);
    QCOMPARE(made.challenge.cipher, cancelledMake(11).challenge.cipher);
    QVERIFY(made.order != cancelledMake(12).order);
}

void TestChallengeMaker::refusesWhatCannotMakeAFairChallenge_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<bool>("ownSet");
    QTest::addColumn<QString>("error");
    const QString text = kSevenBlocks;
    QTest::newRow("no letters") << "12 34, 56!" << QStringList{} << false << "the text has no letters";
    QTest::newRow("one block") << "Meet me at the old mill at noon" << QStringList{} << false
                               << "24 letters make one block: a challenge needs two, more than 24 letters";
    QTest::newRow("too long") << text.repeated(4) << QStringList{} << false << "is too long for a challenge";
    // A hint that is not where it says would make the challenge unsolvable.
    QTest::newRow("hint not in message") << text << QStringList{"LANTERN"} << false
                                         << "hint \"LANTERN\" is not in the message";
    QTest::newRow("hint at another place") << text << QStringList{"KEEPER@1:5"} << false
                                           << "hint \"KEEPER@1:5\" is not in the message at block 1, place 5";
    QTest::newRow("hint past the end") << text << QStringList{"WATER@9:1"} << false
                                       << "hint \"WATER@9:1\" is not in the message at block 9, place 1";
    QTest::newRow("hint place") << text << QStringList{"WATER@2"} << false << "hint \"WATER@2\": the place is";
    QTest::newRow("hint letters") << text << QStringList{"W4TER"} << false << "letters A-Z only";
    QTest::newRow("hint too short") << text << QStringList{"TH"} << false << "is too short";
    QTest::newRow("own set unnamed") << text << QStringList{} << true << "the wheel set needs a name";
}

void TestChallengeMaker::refusesWhatCannotMakeAFairChallenge() {
    QFETCH(QString, text);
    QFETCH(QStringList, hints);
    QFETCH(bool, ownSet);
    QFETCH(QString, error);
    const std::string letters = text.toStdString();
    CodeRecorder codes;
    ChallengeRequest request = requestFor(letters.c_str(), codes);
    for (const QString &hint : hints)
        request.hints.push_back(hint.toStdString());
    // The standard set's first ten wheels: a set of the maker's own.
    std::vector<std::string_view> alphabets;
    for (int n = 1; n <= 10; ++n)
        alphabets.push_back(WheelSet::standard().wheel(n));
    const WheelSet own(alphabets);
    if (ownSet)
        request.wheels = &own;
    bool certifying = false;
    request.progress = [&certifying](const std::string &stage, double) {
        certifying = certifying || stage.rfind("Certifying", 0) == 0;
    };
    const MadeChallenge made = makeChallenge(request);
    QVERIFY2(made.error.find(error.toStdString()) != std::string::npos, made.error.c_str());
    QVERIFY(!certifying);
    QVERIFY(made.challenge.cipher.empty());
    QVERIFY(codes.letters.empty());
}

QTEST_MAIN(TestChallengeMaker)
#include "test_challengemaker.moc"
