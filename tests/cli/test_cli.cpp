#include "analysis/cylinder.h"
#include "engine/wheels.h"
#include "tests/support/commandline.h"
#include "torvane_config.h"

#include <QtTest>

using namespace torvane;

namespace {

const QString kOrder = "5-1-2-3-4-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24";
const QString kMessage = "Send the silver by the north road before the snow closes the pass";

using Run = test::CommandRun;

Run cli(const QStringList &args, const QByteArray &input = {}) {
    return test::runCommand(QStringLiteral(TORVANE_CLI), args, input);
}

QString lettersIn(const QString &text) {
    return QString::fromStdString(lettersOf(text.toStdString()));
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
  private slots:
    void helpAndVersion();
    void wheelsListsEveryWheelFromIndexZero();
    void rowsAreUpPressesWithTheBestMarked();
    void encryptThenDecryptGivesTheMessage_data();
    void encryptThenDecryptGivesTheMessage();
    void decryptSetsTheFillApartWhereTheMessageEnds_data();
    void decryptSetsTheFillApartWhereTheMessageEnds();
    void wrongOrderDecryptsWithStatus3();
    void usageAndInputErrors_data();
    void usageAndInputErrors();
    void recoverOrderFindsTheSendersOrder();
};

void TestCli::helpAndVersion() {
    const Run help = cli({"--help"});
    QCOMPARE(help.status, 0);
    for (const char *command : {"wheels", "rows", "encrypt", "decrypt", "recover-order", "Exit status"})
        QVERIFY2(help.out.contains(command), command);
    const Run version = cli({"--version"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("torvane-cli %1\n").arg(QString::fromUtf8(config::versionShort)));
    QVERIFY(version.err.isEmpty());
}

void TestCli::wheelsListsEveryWheelFromIndexZero() {
    const Run run = cli({"wheels"});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), WheelCount);
    for (int n = 1; n <= WheelCount; ++n)
        QCOMPARE(lines[n - 1], QString("%1 %2").arg(n).arg(QString::fromLatin1(
                                   wheelAlphabets()[std::size_t(n - 1)].data(), LettersPerWheel)));
}

void TestCli::rowsAreUpPressesWithTheBestMarked() {
    const WheelOrder order = *parseWheelOrder(kOrder.toStdString()).order;
    const std::string message = "WEHOLDTHEHILLUNTILDAWNXQ";
    const std::string cipher = Cylinder::withDisplayRow(order, message)->row(8);
    const Run run = cli({"rows", "--order", kOrder, QString::fromStdString(cipher)});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines[0].split(' ')[1], QString::fromStdString(cipher));
    // The message is 26 - 8 up presses from the cipher row, and only it is marked.
    QCOMPARE(lines.filter("*").size(), 1);
    QVERIFY(lines[18].startsWith("18 " + QString::fromStdString(message) + " "));
    QVERIFY(lines[18].endsWith(" *"));
}

void TestCli::encryptThenDecryptGivesTheMessage_data() {
    QTest::addColumn<QStringList>("encryptOptions");
    QTest::addColumn<bool>("throughStandardInput");
    QTest::newRow("random rows, arguments") << QStringList{} << false;
    QTest::newRow("fixed row, standard input") << QStringList{"--row", "7"} << true;
}

void TestCli::encryptThenDecryptGivesTheMessage() {
    QFETCH(QStringList, encryptOptions);
    QFETCH(bool, throughStandardInput);
    const QStringList order{"--order", kOrder};
    const Run sent = throughStandardInput
                         ? cli(QStringList{"encrypt"} + order + encryptOptions, kMessage.toLatin1())
                         : cli(QStringList{"encrypt"} + order + encryptOptions + kMessage.split(' '));
    QCOMPARE(sent.status, 0);
    const QString cipher = sent.out.trimmed();
    QVERIFY(cipher.contains(QRegularExpression("^([A-Z]{5}[ \\n])+[A-Z]{1,5}$")));
    QCOMPARE(lettersIn(cipher).size() % 24, 0);

    const Run read = cli({"decrypt", "--order", kOrder, "--verbose"}, cipher.toLatin1());
    QCOMPARE(read.status, 0);
    QVERIFY(lettersIn(read.out).startsWith(lettersIn(kMessage)));
    QCOMPARE(read.err.count("block "), lettersIn(cipher).size() / 24);
    if (!encryptOptions.isEmpty())
        QVERIFY(read.err.contains("block 1: row 19,"));
}

void TestCli::decryptSetsTheFillApartWhereTheMessageEnds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note"); // what encrypt says on standard error
    QTest::newRow("change of plans") << "We will meet at the station at noon tomorrow for a change of plans."
                                     << "";
    QTest::newRow("whole blocks, no fill") << "Meet me at the old mill at noon, bring the horses and the maps"
                                           << "";
    QTest::newRow("whole block, a break inside")
        << "Ask for Zbigniew at the mills"
        << "torvane-cli: note: the receiver will not see exactly where the message ends\n";
}

void TestCli::decryptSetsTheFillApartWhereTheMessageEnds() {
    QFETCH(QString, text);
    QFETCH(QString, note);
    const Run sent = cli({"encrypt", "--order", kOrder, text});
    QCOMPARE(sent.status, 0);
    QCOMPARE(sent.err, note);
    const Run read = cli({"decrypt", "--order", kOrder}, sent.out.toLatin1());
    QCOMPARE(read.status, 0);
    const QString letters = lettersIn(text);
    const int fill = int(lettersIn(sent.out).size() - letters.size());
    const QString expected =
        fill ? QString("^%1 [A-Z]{%2}\n$").arg(letters).arg(fill) : "^" + letters + "\n$";
    QCOMPARE(read.out.contains(QRegularExpression(expected)), note.isEmpty());
}

void TestCli::wrongOrderDecryptsWithStatus3() {
    const Run sent = cli({"encrypt", "--order", kOrder, "--row", "3", kMessage});
    QCOMPARE(sent.status, 0);
    // No wheel where the sender had it: no block can read as English. (An
    // order with most wheels in place would leave most letters right, and
    // rightly read as English now and then.)
    const QString reversed = "24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1";
    const Run read = cli({"decrypt", "--order", reversed, sent.out});
    QCOMPARE(read.status, 3);
    QCOMPARE(lettersIn(read.out).size(), lettersIn(sent.out).size()); // the text is still printed
    QVERIFY(read.err.contains("wrong wheel order"));
}

void TestCli::usageAndInputErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString twice = QString(kOrder).replace("-17-", "-3-");
    QTest::newRow("no command") << QStringList{} << "a command is needed";
    QTest::newRow("unknown command") << QStringList{"solve"} << "unknown command \"solve\"";
    QTest::newRow("no order") << QStringList{"decrypt", "ABC"} << "--order SEQ is required";
    QTest::newRow("wheel twice") << QStringList{"encrypt", "--order", twice, "hi"}
                                 << "wheel order: 3 appears twice";
    QTest::newRow("too few wheels") << QStringList{"rows", "--order=1-2-3", "ABCDEFGHIJKLMNOPQRSTUVWX"}
                                    << "wheel order: 24 wheels needed, 3 given";
    QTest::newRow("row out of range") << QStringList{"encrypt", "--order", kOrder, "--row", "26", "hi"}
                                      << "--row must be a number from 1 to 25";
    QTest::newRow("row zero") << QStringList{"encrypt", "--order", kOrder, "--row=0", "hi"}
                              << "--row must be";
    QTest::newRow("nothing to encrypt")
        << QStringList{"encrypt", "--order", kOrder, "1234 !"} << "no letters to encrypt";
    QTest::newRow("rows text too short")
        << QStringList{"rows", "--order", kOrder, "ABC"} << "TEXT must be 24 letters";
    QTest::newRow("cipher not whole blocks")
        << QStringList{"decrypt", "--order", kOrder, "ABCDE FGHIJ KLMNO PQRST UVWXY ZABCD"}
        << "30 cipher letters are not whole blocks of 24: 18 letters missing or 6 extra";
    QTest::newRow("odd pair count") << QStringList{"recover-order", "ABCDEFGHIJKLMNOPQRSTUVWX"}
                                    << "pairs of PLAIN";
    QTest::newRow("short pair") << QStringList{"recover-order", "ABC", "DEF"}
                                << "pair 1: the plain text has 3 letters, 24 needed";
    QTest::newRow("unknown option") << QStringList{"rows", "--order", kOrder, "--row", "3", "X"}
                                    << "unknown option --row";
}

void TestCli::usageAndInputErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = cli(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestCli::recoverOrderFindsTheSendersOrder() {
    const QString secret = "7-19-3-22-1-14-9-24-5-11-16-2-20-8-13-23-4-18-10-6-21-15-12-17";
    const WheelOrder order = *parseWheelOrder(secret.toStdString()).order;
    const std::string plain1 = "RETREATBEHINDTHERIVERNOW", plain2 = "THEENVOYARRIVESONFRIDAYX";
    const QStringList pairs{QString::fromStdString(plain1),
                            QString::fromStdString(Cylinder::withDisplayRow(order, plain1)->row(5)),
                            QString::fromStdString(plain2),
                            QString::fromStdString(Cylinder::withDisplayRow(order, plain2)->row(21))};
    const Run found = cli(QStringList{"recover-order"} + pairs);
    QCOMPARE(found.status, 0);
    QCOMPARE(found.out, secret + "\n");

    // One pair leaves several orders, the sender's among them, all printed.
    const Run many = cli({"recover-order", pairs[0], pairs[1]});
    QCOMPARE(many.status, 0);
    const QStringList orders = many.out.split('\n', Qt::SkipEmptyParts);
    QVERIFY(orders.size() > 1);
    QVERIFY(orders.contains(secret));
    QVERIFY(many.err.isEmpty());

    const Run none = cli({"recover-order", "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"});
    QCOMPARE(none.status, 3);
    QVERIFY(none.out.isEmpty());
    QVERIFY(none.err.contains("no wheel order fits"));
}

QTEST_MAIN(TestCli)
#include "test_cli.moc"
