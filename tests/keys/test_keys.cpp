#include "analysis/rowranking.h"
#include "engine/cypherengine.h"
#include "engine/wheelsetreader.h"
#include "keys/fingerprint.h"
#include "keys/keyword.h"
#include "keys/wheelsetmaker.h"

#include <QtTest>

#include <cmath>
#include <numeric>
#include <set>

using namespace torvane;

namespace {

// A set made the way a passphrase makes one, from a fixed seed: the same in
// every run, and as unlike the standard set as any made set.
WheelSet seededSet(unsigned char first) {
    WheelSetSeed seed{};
    std::iota(seed.begin(), seed.end(), first);
    return wheelSetFromSeed(seed);
}

WheelOrder orderOf(const std::vector<std::string> &rows) {
    WheelOrder order(rows.size());
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = std::stoi(rows[p]);
    return order;
}

// A machine carrying `wheels` with its order and rotations drawn from the seed.
struct Machine {
    Machine(const WheelSet &wheels, std::uint64_t seed) : engine({seed, seed * 31 + 7}, wheels) {
        engine.Initialize();
        engine.ScrambleCylinders();
    }
    void type(const std::string &text) {
        engine.panel().MyNote = text;
        engine.MyNote_TextChange();
    }
    void setOrder(const std::vector<std::string> &rows) {
        engine.panel().Listbox1Rows = rows;
        engine.Listbox1_Change();
    }
    // Solves for the row and steps `presses` rows; what the display row then shows.
    std::string solveAndStep(const std::string &row, int presses) {
        type(row);
        engine.Solve_Action();
        engine.StepRows(presses);
        return engine.panel().CylinderLetters;
    }
    CypherEngine engine;
};

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
  private slots:
    void fingerprintNamesTheSet();
    void passphraseMakesTheSameSetEverywhere();
    void largerSetsGoOnAlongTheSameStream();
    void setCountsOutsideFiveTo36AreRefused();
    void shortPassphrasesAreRefused_data();
    void shortPassphrasesAreRefused();
    void seedsMakeDifferentSets();
    void randomSetsAreEvenShuffles();
    void keyWordGivesTheOrder_data();
    void keyWordGivesTheOrder();
    void messageRoundTripUnderAMadeSet();
    void longMessageRoundTripUnderAMadeSet();
};

void TestKeys::fingerprintNamesTheSet() {
    const QString standard = QString::fromStdString(wheelSetFingerprint(WheelSet::standard()));
    QCOMPARE(standard, QStringLiteral("89c4 2551 d1cc ca66"));
    QCOMPARE(QString::fromStdString(wheelSetFingerprint(WheelSet::m94())),
             QStringLiteral("3344 0109 95ef 5431"));
    // One pair of letters swapped on the last wheel changes it.
    WheelSet::Alphabets alphabets(wheelAlphabets().begin(), wheelAlphabets().end());
    std::string last(alphabets[23]);
    std::swap(last[0], last[25]);
    alphabets[23] = last;
    const QString changed = QString::fromStdString(wheelSetFingerprint(WheelSet(alphabets)));
    QVERIFY(
        QRegularExpression("^[0-9a-f]{4} [0-9a-f]{4} [0-9a-f]{4} [0-9a-f]{4}$").match(changed).hasMatch());
    QVERIFY(changed != standard);
    // A set read back from its text has the same fingerprint.
    const WheelSet made = seededSet(1);
    QCOMPARE(wheelSetFingerprint(*readWheelSet(made.canonicalText()).set), wheelSetFingerprint(made));
}

void TestKeys::passphraseMakesTheSameSetEverywhere() {
    // The example in README.md: on any machine, this phrase makes this set.
    const WheelSetMaking making = wheelSetFromPassphrase(std::string_view("correct horse battery staple"));
    QCOMPARE(QString::fromStdString(making.error), QString());
    QVERIFY(making.set);
    QCOMPARE(QString::fromStdString(wheelSetFingerprint(*making.set)), QStringLiteral("4ff6 c7f3 aeec 6552"));
    QCOMPARE(making.set->wheel(1), std::string_view("LOBJFNIYGEZQSPXRMCTHADUVKW"));
    QCOMPARE(making.set->wheel(24), std::string_view("QOKSIETYNXMCGRHVALJWPDZUFB"));

    // Sixteen characters are enough; the set differs from the phrase's above.
    const std::string sixteen = "sixteen letters!";
    const WheelSetMaking shortest = wheelSetFromPassphrase(
        std::span(reinterpret_cast<const unsigned char *>(sixteen.data()), sixteen.size()));
    QCOMPARE(QString::fromStdString(shortest.error), QString());
    QVERIFY(shortest.set && !(*shortest.set == *making.set));
}

void TestKeys::largerSetsGoOnAlongTheSameStream() {
    // The example in README.md, made with 25 wheels: the first 24 are the
    // 24-wheel set of the same phrase, and the 25th comes from the bytes after.
    const WheelSetMaking making =
        wheelSetFromPassphrase(std::string_view("correct horse battery staple"), 25);
    QCOMPARE(QString::fromStdString(making.error), QString());
    QVERIFY(making.set);
    QCOMPARE(making.set->count(), 25);
    QCOMPARE(making.set->wheel(1), std::string_view("LOBJFNIYGEZQSPXRMCTHADUVKW"));
    QCOMPARE(making.set->wheel(24), std::string_view("QOKSIETYNXMCGRHVALJWPDZUFB"));
    QCOMPARE(making.set->wheel(25), std::string_view("JOQTFMBLXAYUZGNSDIERCVKPHW"));

    // Every size is the start of the largest one from the same seed.
    WheelSetSeed seed{};
    std::iota(seed.begin(), seed.end(), static_cast<unsigned char>(7));
    const WheelSet largest = wheelSetFromSeed(seed, MostWheels);
    QCOMPARE(largest.count(), MostWheels);
    for (int count : {FewestWheels, 10, 24, 25, 35}) {
        const WheelSet smaller = wheelSetFromSeed(seed, count);
        QCOMPARE(smaller.count(), count);
        for (int n = 1; n <= count; ++n)
            QCOMPARE(smaller.wheel(n), largest.wheel(n));
    }
    QVERIFY(seededSet(7) == wheelSetFromSeed(seed, 24));
    // The 36 wheels are all different.
    std::set<std::string_view> wheels;
    for (int n = 1; n <= MostWheels; ++n)
        wheels.insert(largest.wheel(n));
    QCOMPARE(wheels.size(), std::size_t(MostWheels));
}

void TestKeys::setCountsOutsideFiveTo36AreRefused() {
    for (int count : {4, 37, 0}) {
        const QString expected = QStringLiteral("%1 wheels: a set needs 5 to 36").arg(count);
        const WheelSetMaking making =
            wheelSetFromPassphrase(std::string_view("correct horse battery staple"), count);
        QVERIFY(!making.set);
        QCOMPARE(QString::fromStdString(making.error), expected);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, randomWheelSet(count));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, wheelSetFromSeed(WheelSetSeed{}, count));
    }
    for (int count : {FewestWheels, MostWheels})
        QCOMPARE(randomWheelSet(count).count(), count);
}

void TestKeys::shortPassphrasesAreRefused_data() {
    QTest::addColumn<QByteArray>("passphrase");
    QTest::addColumn<int>("characters");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("15 letters") << QByteArray("fifteen letters") << 15;
    // 30 bytes, but 15 characters: the rule counts what the user typed.
    QTest::newRow("15 two-byte letters") << QString(15, QChar(0xe9)).toUtf8() << 15;
}

void TestKeys::shortPassphrasesAreRefused() {
    QFETCH(QByteArray, passphrase);
    QFETCH(int, characters);
    const WheelSetMaking making =
        wheelSetFromPassphrase(std::string_view(passphrase.constData(), passphrase.size()));
    QVERIFY(!making.set);
    QCOMPARE(QString::fromStdString(making.error),
             QStringLiteral("a passphrase needs at least 16 characters, this one has %1: "
                            "a shorter one can be guessed by trying phrases")
                 .arg(characters));
}

void TestKeys::seedsMakeDifferentSets() {
    const WheelSet a = seededSet(1);
    QVERIFY(a == seededSet(1));
    QVERIFY(!(a == seededSet(2)));
    QVERIFY(!(a == WheelSet::standard()));
    std::set<std::string_view> wheels;
    for (int n = 1; n <= a.count(); ++n)
        wheels.insert(a.wheel(n));
    QCOMPARE(wheels.size(), std::size_t{24});
}

void TestKeys::randomSetsAreEvenShuffles() {
    // Where each letter lands over many random wheels. Every letter must land
    // on every place, its own included, about equally often: each count is
    // binomial, and the bound is Bernstein's, set so that all 676 counts of an
    // even shuffle stay inside it but once in more than a billion runs.
    constexpr int sets = 5000;
    std::array<std::array<int, LettersPerWheel>, LettersPerWheel> landed{};
    std::set<std::string> seen;
    for (int s = 0; s < sets; ++s) {
        const WheelSet set = randomWheelSet();
        QVERIFY(seen.insert(set.canonicalText()).second);
        for (int n = 1; n <= set.count(); ++n)
            for (std::size_t place = 0; place < LettersPerWheel; ++place)
                ++landed[static_cast<std::size_t>(set.wheel(n)[place] - 'A')][place];
    }
    const double draws = double(sets) * WheelSet::standard().count();
    const double p = 1.0 / LettersPerWheel;
    const double expected = draws * p;
    const double variance = draws * p * (1 - p);
    // P(|X - expected| >= t) <= 2 exp(-t^2 / (2 (variance + t / 3))), times 676 counts.
    const double budget = std::log(2.0 * LettersPerWheel * LettersPerWheel / 1e-9);
    const double bound = budget / 3 + std::sqrt(budget * budget / 9 + 2 * budget * variance);
    for (std::size_t letter = 0; letter < LettersPerWheel; ++letter)
        for (std::size_t place = 0; place < LettersPerWheel; ++place)
            QVERIFY2(std::abs(landed[letter][place] - expected) < bound,
                     qPrintable(QStringLiteral("%1 at place %2: %3 times, %4 expected, bound %5")
                                    .arg(QChar('A' + int(letter)))
                                    .arg(place)
                                    .arg(landed[letter][place])
                                    .arg(expected)
                                    .arg(bound)));
}

void TestKeys::keyWordGivesTheOrder_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("wheels");
    QTest::addColumn<QString>("order"); // empty when refused
    QTest::newRow("the example") << "THESTRIPCIPHER" << 24
                                 << "21-6-3-19-22-16-9-13-1-10-14-7-4-17-23-8-5-20-24-18-11-15-2-12";
    QTest::newRow("case and other characters dropped")
        << "the Strip-Cipher!" << 24 << "21-6-3-19-22-16-9-13-1-10-14-7-4-17-23-8-5-20-24-18-11-15-2-12";
    QTest::newRow("short word") << "cab" << 24
                                << "17-1-9-18-2-10-19-3-11-20-4-12-21-5-13-22-6-14-23-7-15-24-8-16";
    QTest::newRow("repeated letters")
        << "banana" << 24 << "13-1-17-2-18-3-14-4-19-5-20-6-15-7-21-8-22-9-16-10-23-11-24-12";
    QTest::newRow("longer than 24") << "A longer key word than twenty-four letters" << 24
                                    << "1-10-14-11-7-4-16-9-5-23-21-15-17-3-18-8-2-12-19-22-6-13-20-24";
    // Letters past the 24th play no part, even one that would rank first.
    QTest::newRow("cut at 24") << QString(24, 'z') + "a" << 24
                               << "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24";
    // Repeated or cut to the set's number of wheels.
    QTest::newRow("the example, 25 wheels")
        << "THESTRIPCIPHER" << 25 << "22-6-3-20-23-17-9-13-1-10-14-7-4-18-24-8-5-21-25-19-11-15-2-12-16";
    QTest::newRow("5 wheels") << "THESTRIPCIPHER" << 5 << "4-2-1-3-5";
    QTest::newRow("36 wheels") << "cab" << 36
                               << "25-1-13-26-2-14-27-3-15-28-4-16-29-5-17-30-6-18-31-7-19-32-8-20-"
                                  "33-9-21-34-10-22-35-11-23-36-12-24";
    QTest::newRow("no letters") << "1914, 2024 - !?" << 24 << QString();
    QTest::newRow("only letters outside A-Z")
        << QString::fromUtf8("\xc3\xa9\xc3\xbc\xc3\x9f") << 24 << QString();
}

void TestKeys::keyWordGivesTheOrder() {
    QFETCH(QString, word);
    QFETCH(int, wheels);
    QFETCH(QString, order);
    const KeyWordOrder result = wheelOrderFromKeyWord(word.toStdString(), wheels);
    if (order.isEmpty()) {
        QVERIFY(!result.order);
        QCOMPARE(QString::fromStdString(result.error), QStringLiteral("the key word has no letters A-Z"));
        return;
    }
    QVERIFY(result.order);
    QVERIFY(result.error.empty());
    QStringList numbers;
    for (int n : *result.order)
        numbers << QString::number(n);
    QCOMPARE(numbers.join('-'), order);
}

void TestKeys::messageRoundTripUnderAMadeSet() {
    const WheelSet wheels = seededSet(40);
    Machine sender(wheels, 3);
    const std::string clear = "ATTACKATDAWNFROMTHEWESTX";
    const std::string cipher = sender.solveAndStep(clear, 11);
    QVERIFY(cipher != clear);

    Machine receiver(wheels, 4);
    receiver.setOrder(sender.engine.panel().Listbox1Rows);
    QCOMPARE(receiver.solveAndStep(cipher, -11), clear);
    // Wheels of another set read nothing.
    Machine stranger(WheelSet::standard(), 4);
    stranger.setOrder(sender.engine.panel().Listbox1Rows);
    QVERIFY(stranger.solveAndStep(cipher, -11) != clear);
}

void TestKeys::longMessageRoundTripUnderAMadeSet() {
    // Blocks of 24 letters, each sent as its own row and stepped a different
    // number of rows; the receiver knows only the order and finds each block's
    // clear row on the cylinder of the made set by reading it as English.
    const std::string text = "THEWHEELSWEREMADEFROMAPASSPHRASETHATONLYTHETWOOFUSKNOWANDTHEYARE"
                             "NOTTHEWHEELSTHATCAMEWITHTHEPROGRAMSOTHEORDERISNOTENOUGHX";
    QCOMPARE(text.size() % 24, std::size_t{0});
    const WheelSet wheels = seededSet(90);
    Machine sender(wheels, 5);
    const WheelOrder order = orderOf(sender.engine.panel().Listbox1Rows);
    std::string cipher;
    for (std::size_t b = 0; b < text.size() / 24; ++b)
        cipher += sender.solveAndStep(text.substr(b * 24, 24), 3 + static_cast<int>(b) * 5);

    std::string read, readWithStandard;
    for (std::size_t b = 0; b < cipher.size() / 24; ++b) {
        const std::string block = cipher.substr(b * 24, 24);
        const auto cylinder = Cylinder::withDisplayRow(order, block, wheels);
        QVERIFY(cylinder);
        const RowRanking ranking = rankRows(*cylinder);
        QVERIFY2(ranking.sure, qPrintable(QStringLiteral("block %1").arg(b + 1)));
        read += cylinder->row(ranking.best().row);
        const auto standard = Cylinder::withDisplayRow(order, block);
        readWithStandard += standard->row(rankRows(*standard).best().row);
    }
    QCOMPARE(read, text);
    QVERIFY(readWithStandard != text);
}

QTEST_APPLESS_MAIN(TestKeys)
#include "test_keys.moc"
