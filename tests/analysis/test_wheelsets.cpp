// The analysis under a wheel set of one's own: everything that reads or
// makes rows must use the set the machine carries, never the standard one,
// and rows as long as it has wheels, from 5 to 36.
#include "analysis/breaker.h"
#include "analysis/longmessage.h"
#include "analysis/orderrecovery.h"
#include "analysis/probableword.h"
#include "analysis/sendercheck.h"
#include "engine/cypherengine.h"
#include "engine/wheelset.h"
#include "receivermachine.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace torvane;

namespace {

using test::ownSet;
using test::shuffledOrder;

// The receiver's machine carrying `wheels`.
std::string solveAndStep(const WheelSet &wheels, const WheelOrder &order, const std::string &block,
                         int presses) {
    return test::solveAndStep(order, block, presses, wheels);
}

const char *const Message =
    "The wheels were cut by hand and kept in a locked box at the embassy until spring";

// A set of `count` wheels: the M-94's for 25, one of one's own otherwise.
WheelSet setOf(int count) {
    return count == WheelSet::m94().count() ? WheelSet::m94()
                                            : ownSet(static_cast<std::uint64_t>(40 + count), count);
}

// The sizes of set the tests of rows of any length run on.
void addSetSizes(std::initializer_list<int> counts) {
    QTest::addColumn<int>("wheels");
    for (int count : counts)
        QTest::addRow("%d wheels", count) << count;
}

} // namespace

class TestWheelSets : public QObject {
    Q_OBJECT
  private slots:
    void longMessageRoundTripsUnderItsOwnSet();
    void everyBlockIsARowOfTheMachineWithThatSet();
    void senderCheckReadsTheSetsRows();
    void orderRecoveryUsesTheSet();

    void cylinderRowsAreTheMachinesRows_data();
    void cylinderRowsAreTheMachinesRows();
    void theM94sRowOneLetterOn();
    void anOrderOfAnotherSetIsRefused_data();
    void anOrderOfAnotherSetIsRefused();
    void senderCheckFillsTheWholeRow_data();
    void senderCheckFillsTheWholeRow();
    void longMessageRoundTripsInBlocksOfTheSet_data();
    void longMessageRoundTripsInBlocksOfTheSet();
    void theEndIsSetApartAsTheSenderWasTold_data();
    void theEndIsSetApartAsTheSenderWasTold();
    void orderRecoveryWithThirtySixWheels();
    void probableWordPlacesRunToTheSetsWheels_data();
    void probableWordPlacesRunToTheSetsWheels();
    void blocksAreCountedInTheSetsWheels_data();
    void blocksAreCountedInTheSetsWheels();
};

void TestWheelSets::longMessageRoundTripsUnderItsOwnSet() {
    const WheelSet wheels = ownSet(7);
    const WheelOrder order = shuffledOrder(3);
    RandomGenerator random(21);
    EncipherOptions options;
    options.wheels = &wheels;
    const Encipherment sent = encipherMessage(order, Message, random, options);
    QVERIFY(sent.fillSure);

    const Decipherment read = decipherMessage(order, sent.cipher, {}, nullptr, wheels);
    QVERIFY(read.error.empty());
    QCOMPARE(read.clearText().substr(0, read.fillStart),
             std::string("THEWHEELSWERECUTBYHANDANDKEPTINALOCKEDBOXATTHEEMBASSYUNTILSPRING"));
    QVERIFY(read.allSure());

    // The same cipher under the standard set reads as nothing.
    const Decipherment wrong = decipherMessage(order, sent.cipher);
    QVERIFY(!wrong.allReadable());
}

void TestWheelSets::everyBlockIsARowOfTheMachineWithThatSet() {
    const WheelSet wheels = ownSet(8);
    const WheelOrder order = shuffledOrder(4);
    RandomGenerator random(22);
    EncipherOptions options;
    options.wheels = &wheels;
    const Encipherment sent = encipherMessage(order, Message, random, options);
    const Decipherment read = decipherMessage(order, sent.cipher, {}, nullptr, wheels);
    QCOMPARE(read.blocks.size(), std::size_t(3));
    for (std::size_t b = 0; b < read.blocks.size(); ++b)
        QCOMPARE(solveAndStep(wheels, order, sent.cipher.substr(b * 24, 24), read.blocks[b].presses),
                 read.blocks[b].text);
}

void TestWheelSets::senderCheckReadsTheSetsRows() {
    const WheelSet wheels = ownSet(9);
    const WheelOrder order = shuffledOrder(5);
    RandomGenerator random(23);
    const FillSearch fill = findSureFill(order, "MEETATNOON", random, 200, true, wheels);
    QVERIFY(fill.sure);
    QCOMPARE(fill.row.substr(0, 10), std::string("MEETATNOON"));
    // The receiver's machine with that set, stepped from the cipher row by
    // the rows the check counts, shows the message row.
    for (int presses : {1, 13, 25}) {
        const SendCheck check = checkSend(order, fill.row, presses, wheels);
        QVERIFY(check.sure);
        const std::string cipher = solveAndStep(wheels, order, fill.row, presses);
        QCOMPARE(solveAndStep(wheels, order, cipher, check.messageRow), fill.row);
    }
}

void TestWheelSets::orderRecoveryUsesTheSet() {
    const WheelSet wheels = ownSet(10);
    const WheelOrder order = shuffledOrder(6);
    const std::string first = "ATTACKTHEEASTERNGATEATSI";
    const std::string second = "XMORNINGWITHALLTHEHORSES";
    const std::vector<KnownPair> pairs{{first, solveAndStep(wheels, order, first, 5)},
                                       {second, solveAndStep(wheels, order, second, 17)}};
    const OrderRecovery found = recoverOrders(pairs, 10, wheels);
    QVERIFY(found.error.empty());
    QVERIFY(std::find(found.orders.begin(), found.orders.end(), order) != found.orders.end());
    // Under the standard set the same pairs do not give that order.
    const OrderRecovery standard = recoverOrders(pairs, 10);
    QVERIFY(std::find(standard.orders.begin(), standard.orders.end(), order) == standard.orders.end());
}

void TestWheelSets::cylinderRowsAreTheMachinesRows_data() {
    addSetSizes({5, 10, 25, 36});
}

// Every row the cylinder model gives is what the receiver's machine with
// that set shows after as many presses: a letter for every wheel.
void TestWheelSets::cylinderRowsAreTheMachinesRows() {
    QFETCH(int, wheels);
    const WheelSet set = setOf(wheels);
    const WheelOrder order = shuffledOrder(static_cast<std::uint64_t>(wheels), wheels);
    const std::string block = lettersOf(Message).substr(0, static_cast<std::size_t>(wheels));
    const auto cylinder = Cylinder::withDisplayRow(order, block, set);
    QVERIFY(cylinder);
    QCOMPARE(cylinder->count(), wheels);
    QCOMPARE(cylinder->rowLetters(3).size(), std::size_t(wheels));
    for (int presses : {0, 1, 13, 25})
        QCOMPARE(cylinder->row(presses), solveAndStep(set, order, block, presses));
    // Rotations give the same cylinder as the display row they stand for.
    QCOMPARE(Cylinder(order, cylinder->rotations(), set).row(7), cylinder->row(7));

    // A row one letter short or over is no row of this set.
    QVERIFY(!Cylinder::withDisplayRow(order, block.substr(1), set));
    QVERIFY(!Cylinder::withDisplayRow(order, block + "A", set));
    Rotations short_ = cylinder->rotations();
    short_.pop_back();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Cylinder(order, short_, set));
}

// The row one letter further along every disc from the message, with the
// discs in numeric order, as the record of the M-94 gives it.
void TestWheelSets::theM94sRowOneLetterOn() {
    const auto cylinder =
        Cylinder::withDisplayRow(sortedWheelOrder(25), "MEETMEATTHEOLDMILLATNOONX", WheelSet::m94());
    QVERIFY(cylinder);
    QCOMPARE(cylinder->row(1), std::string("HHPNZTHDZOJADWAMNGTRKTYZT"));
}

void TestWheelSets::anOrderOfAnotherSetIsRefused_data() {
    QTest::addColumn<int>("orderWheels");
    QTest::addColumn<int>("setWheels");
    QTest::newRow("24 wheels on the M-94") << 24 << 25;
    QTest::newRow("25 wheels on the standard set") << 25 << 24;
    QTest::newRow("36 wheels on 10") << 36 << 10;
}

// An order must hold every wheel of the set in use: one of another size is
// refused by everything that reads rows, never read past the set's end or
// short of its last wheel.
void TestWheelSets::anOrderOfAnotherSetIsRefused() {
    QFETCH(int, orderWheels);
    QFETCH(int, setWheels);
    const WheelSet set = setOf(setWheels);
    const WheelOrder order = sortedWheelOrder(orderWheels);
    const std::string row(static_cast<std::size_t>(orderWheels), 'E');
    QVERIFY(!Cylinder::withDisplayRow(order, row, set));
    QVERIFY(!Cylinder::withDisplayRow(order, std::string(static_cast<std::size_t>(setWheels), 'E'), set));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             Cylinder(order, Rotations(static_cast<std::size_t>(orderWheels)), set));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, checkSend(order, row, 3, set));
    RandomGenerator random(5);
    EncipherOptions options;
    options.wheels = &set;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, encipherMessage(order, Message, random, options));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, decipherMessage(order, row + row, {}, nullptr, set));
    QVERIFY(!scoreBrokenOrder(row + row, order, false, set));
}

void TestWheelSets::senderCheckFillsTheWholeRow_data() {
    addSetSizes({25, 36});
}

// The sender's fill runs to the end of the set's row, and the receiver's
// machine with that set reads the row back from every cipher row.
void TestWheelSets::senderCheckFillsTheWholeRow() {
    QFETCH(int, wheels);
    const WheelSet set = setOf(wheels);
    const WheelOrder order = shuffledOrder(static_cast<std::uint64_t>(wheels) + 1, wheels);
    RandomGenerator random(23);
    const FillSearch fill = findSureFill(order, "MEETATNOON", random, 400, true, set);
    QVERIFY(fill.sure);
    QCOMPARE(fill.row.size(), std::size_t(wheels));
    QCOMPARE(fill.row.substr(0, 10), std::string("MEETATNOON"));
    for (int presses : {1, 13, 25}) {
        const SendCheck check = checkSend(order, fill.row, presses, set);
        QVERIFY(check.picked);
        const std::string cipher = solveAndStep(set, order, fill.row, presses);
        QCOMPARE(solveAndStep(set, order, cipher, check.messageRow), fill.row);
    }
}

void TestWheelSets::longMessageRoundTripsInBlocksOfTheSet_data() {
    addSetSizes({25, 36});
}

// A long message is cut into blocks of the set's row and read back to its
// last letter, each block a row of the machine with that set.
void TestWheelSets::longMessageRoundTripsInBlocksOfTheSet() {
    QFETCH(int, wheels);
    const WheelSet set = setOf(wheels);
    const WheelOrder order = shuffledOrder(static_cast<std::uint64_t>(wheels) + 2, wheels);
    RandomGenerator random(31);
    EncipherOptions options;
    options.wheels = &set;
    const Encipherment sent = encipherMessage(order, Message, random, options);
    const std::string letters = lettersOf(Message);
    const auto block = static_cast<std::size_t>(wheels);
    QCOMPARE(sent.cipher.size(), (letters.size() + block - 1) / block * block);
    QVERIFY(sent.splitExact);

    const Decipherment read = decipherMessage(order, sent.cipher, {}, nullptr, set);
    QVERIFY2(read.error.empty(), read.error.c_str());
    QCOMPARE(read.fillStart, letters.size());
    QCOMPARE(read.clearText().substr(0, read.fillStart), letters);
    QVERIFY(read.allReadable());
    for (std::size_t b = 0; b < read.blocks.size(); ++b) {
        QCOMPARE(read.blocks[b].text.size(), block);
        QCOMPARE(solveAndStep(set, order, sent.cipher.substr(b * block, block), read.blocks[b].presses),
                 read.blocks[b].text);
    }
}

void TestWheelSets::theEndIsSetApartAsTheSenderWasTold_data() {
    addSetSizes({10, 25, 36});
}

// Whatever the length of the last block, the receiver sets the fill apart
// where the message ended unless the sender was told it would not: short
// rows leave some last blocks no fill the receiver is sure of, and those
// must be told, never sent as if they would split.
void TestWheelSets::theEndIsSetApartAsTheSenderWasTold() {
    QFETCH(int, wheels);
    const WheelSet set = setOf(wheels);
    const std::string letters = lettersOf(Message);
    for (int tail = 1; tail <= wheels; ++tail) {
        const std::string text = letters.substr(0, static_cast<std::size_t>(wheels + tail));
        const WheelOrder order = shuffledOrder(static_cast<std::uint64_t>(100 + tail), wheels);
        RandomGenerator random(static_cast<std::uint64_t>(tail));
        EncipherOptions options;
        options.wheels = &set;
        options.fillTries = 50;
        const Encipherment sent = encipherMessage(order, text, random, options);
        const Decipherment read = decipherMessage(order, sent.cipher, {}, nullptr, set);
        if (sent.splitExact)
            QCOMPARE(read.fillStart, text.size());
    }
}

// Wheels past the 32nd count like the others: two known pairs leave the
// order, and every order left turns both plain rows into their cipher rows.
void TestWheelSets::orderRecoveryWithThirtySixWheels() {
    const WheelSet set = setOf(36);
    const WheelOrder order = shuffledOrder(36, 36);
    const std::string first = "ATTACKTHEEASTERNGATEATSIXWITHALLTHEH";
    const std::string second = "XMORNINGCOMESEARLYANDTHEHORSESARERES";
    const std::vector<KnownPair> pairs{{first, solveAndStep(set, order, first, 5)},
                                       {second, solveAndStep(set, order, second, 17)}};
    const OrderRecovery found = recoverOrders(pairs, 10, set);
    QVERIFY2(found.error.empty(), found.error.c_str());
    QVERIFY(std::find(found.orders.begin(), found.orders.end(), order) != found.orders.end());
    for (const WheelOrder &each : found.orders) {
        QCOMPARE(each.size(), std::size_t{36});
        const std::string cipher = Cylinder::withDisplayRow(each, first, set)->row(5);
        QCOMPARE(cipher, pairs[0].cipher);
    }
    // Rows of the standard set's length are not pairs of this one.
    const std::vector<KnownPair> standardRows{{first.substr(0, 24), pairs[0].cipher.substr(0, 24)}};
    QCOMPARE(recoverOrders(standardRows, 10, set).error,
             std::string("pair 1: the plain text has 24 letters, 36 needed"));
}

void TestWheelSets::probableWordPlacesRunToTheSetsWheels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wheels");
    QTest::addColumn<int>("at"); // -1: refused
    QTest::newRow("last place of 10") << "NOON@3:10" << 10 << 29;
    QTest::newRow("past the last place of 10") << "NOON@1:11" << 10 << -1;
    QTest::newRow("last place of the M-94") << "NOON@2:25" << 25 << 49;
    QTest::newRow("past the last place of the M-94") << "NOON@2:26" << 25 << -1;
    QTest::newRow("last place of 36") << "NOON@1:36" << 36 << 35;
    QTest::newRow("past the last place of 36") << "NOON@1:37" << 36 << -1;
}

// BLOCK:PLACE counts places to the number of wheels, and blocks of that many
// letters.
void TestWheelSets::probableWordPlacesRunToTheSetsWheels() {
    QFETCH(QString, text);
    QFETCH(int, wheels);
    QFETCH(int, at);
    std::string error;
    const std::optional<ProbableWord> word = readProbableWord(text.toStdString(), wheels, error);
    if (at < 0) {
        QVERIFY(!word);
        QCOMPARE(error,
                 "the place is BLOCK:PLACE, a block from 1 and a place from 1 to " + std::to_string(wheels));
        return;
    }
    QVERIFY2(word, error.c_str());
    QCOMPARE(word->letters, std::string("NOON"));
    QCOMPARE(word->at, std::optional<std::size_t>(at));
}

void TestWheelSets::blocksAreCountedInTheSetsWheels_data() {
    QTest::addColumn<int>("wheels");
    QTest::addColumn<int>("letters");
    QTest::addColumn<QString>("decipherError");
    QTest::addColumn<QString>("breakError");
    QTest::newRow("M-94, short of two blocks")
        << 25 << 49 << "49 cipher letters are not whole blocks of 25: 1 letter missing or 24 extra"
        << "49 letters: 1 letter missing for 2 whole blocks of 25, or 24 extra over 1 block";
    QTest::newRow("M-94, short of one block") << 25 << 24 << "24 cipher letters, 1 missing for a block of 25"
                                              << "24 letters: 1 letter missing for 1 whole block of 25";
    QTest::newRow("M-94, one block") << 25 << 25 << ""
                                     << "one block of 25 letters cannot be broken: two or more are needed";
    QTest::newRow("36, one over a block")
        << 36 << 37 << "37 cipher letters are not whole blocks of 36: 35 letters missing or 1 extra"
        << "37 letters: 35 letters missing for 2 whole blocks of 36, or 1 extra over 1 block";
    QTest::newRow("10, a word past the last block")
        << 10 << 40 << ""
        << "probable word \"NOON\" cannot stand in block 5: the text has 4 blocks";
}

// What the reader and the breaker say of letters that are not whole blocks,
// or too few, counts blocks of the set's wheels.
void TestWheelSets::blocksAreCountedInTheSetsWheels() {
    QFETCH(int, wheels);
    QFETCH(int, letters);
    QFETCH(QString, decipherError);
    QFETCH(QString, breakError);
    const WheelSet set = setOf(wheels);
    const std::string cipher(static_cast<std::size_t>(letters), 'Q');
    const Decipherment read = decipherMessage(sortedWheelOrder(wheels), cipher, {}, nullptr, set);
    QCOMPARE(QString::fromStdString(read.error), decipherError);
    if (letters % wheels != 0)
        QCOMPARE(QString::fromStdString(notWholeBlocks(std::size_t(letters), wheels)), breakError);
    BreakOptions options;
    options.wheels = &set;
    options.languages = Language::English;
    std::string error;
    options.words.push_back(*readProbableWord("NOON@5:1", wheels, error));
    const BreakResult result = breakMessage(cipher, options);
    QCOMPARE(QString::fromStdString(result.error), breakError);
    QVERIFY(!result.found);
}

QTEST_GUILESS_MAIN(TestWheelSets)
#include "test_wheelsets.moc"
