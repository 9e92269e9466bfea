// The analysis under a wheel set of one's own: everything that reads or
// makes rows must use the set the machine carries, never the standard one.
#include "analysis/longmessage.h"
#include "analysis/orderrecovery.h"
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

} // namespace

class TestWheelSets : public QObject {
    Q_OBJECT
  private slots:
    void longMessageRoundTripsUnderItsOwnSet();
    void everyBlockIsARowOfTheMachineWithThatSet();
    void senderCheckReadsTheSetsRows();
    void orderRecoveryUsesTheSet();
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

QTEST_GUILESS_MAIN(TestWheelSets)
#include "test_wheelsets.moc"
