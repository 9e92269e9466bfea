/*
 * Runs the built command-line program as a child process and checks its exit status, standard
 * output and standard error for every command: listing and fingerprinting wheel sets, showing
 * rows, encrypting, decrypting, recovering orders, making wheels, writing build kits and making
 * and checking challenges. Helpers run it with arguments and piped input, with standard output
 * sent to a file, or with a pseudo-terminal on standard input so that prompts, typing, echo and
 * signals can be driven. Many expected results are computed in this process with the same library
 * calls (Cylinder, rankRows, wheelSetFingerprint, wheelOrderFromKeyWord), and the program's
 * printed output is compared with them. initTestCase writes the fixture's own wheel set file into
 * a temporary folder, and every test that passes --wheels with that file depends on it having run
 * first.
 */
#include "analysis/challengefile.h"
#include "analysis/cylinder.h"
#include "analysis/rowranking.h"
#include "engine/randomgenerator.h"
#include "engine/wheels.h"
#include "engine/wheelset.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"
#include "keys/keyword.h"
#include "keys/wheelsetmaker.h"
#include "tests/support/commandline.h"
#include "torvane_config.h"

#include <QtTest>

#include <QTemporaryDir>

#include <csignal>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace torvane;

namespace {

// Not the sorted order: wheel 5 stands first and wheels 1 to 4 follow it, so its rows differ from
// those of 1-2-...-24. It names the standard set's 24 wheels, which is why the M-94 rows below
// refuse it with "25 is missing".
const QString kOrder = "5-1-2-3-4-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24";
// 53 letters once folded. Encrypt therefore sends whole blocks of 24 letters, and the last block
// is made up with fill, so decrypt checks only that the clear text starts with these letters.
const QString kMessage = "Send the silver by the north road before the snow closes the pass";
// The order the key word THESTRIPCIPHER gives.
const QString kStripOrder = "21-6-3-19-22-16-9-13-1-10-14-7-4-17-23-8-5-20-24-18-11-15-2-12";
// What the passphrase "correct horse battery staple" makes, here and in the window.
const QString kPhraseFingerprint = "4ff6 c7f3 aeec 6552";
// The first wheel line `make-wheels` prints after its fingerprint comment: the wheel number, a
// blank, then that wheel's 26 letters.
const QString kPhraseWheel1 = "1 LOBJFNIYGEZQSPXRMCTHADUVKW";
// And with 25 wheels: the same 24, and one more drawn on from the same bytes.
const QString kPhrase25Fingerprint = "813c 52c8 04cf 51be";
// The last wheel line of the 25-wheel set made from the same phrase.
// aLargerPassphraseSetStartsWithTheStandardSizedOne compares it with the final line of that
// output.
const QString kPhraseWheel25 = "25 JOQTFMBLXAYUZGNSDIERCVKPHW";
// The M-94 as published: its fingerprint, and a message with the row one
// letter further along every disc, under the discs in their numbered order.
const QString kM94Fingerprint = "3344 0109 95ef 5431";
// Every disc in its own numbered place. Given on the 24-wheel standard set, it is refused because
// wheel 25 does not exist there.
const QString kM94Order = "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-25";
// 25 letters, exactly one block of the M-94's 25 discs.
const QString kM94Message = "MEETMEATTHEOLDMILLATNOONX";
// kM94Message one press on along every disc. From this row, 25 more presses complete the 26-row
// turn and show kM94Message again, which the "a letter back" row relies on.
const QString kM94NextRow = "HHPNZTHDZOJADWAMNGTRKTYZT";

using Run = test::CommandRun;

// Runs the program named by TORVANE_CLI with `args` and feeds `input` on standard input. The
// returned run carries the exit status and both output streams that the tests compare.
Run cli(const QStringList &args, const QByteArray &input = {}) {
    return test::runCommand(QStringLiteral(TORVANE_CLI), args, input);
}

// Folds text to the A-Z letters the wheels carry and drops blanks, punctuation, line ends and
// five-letter grouping. Cipher and clear output can then be compared letter for letter whatever
// their layout.
QString lettersIn(const QString &text) {
    return QString::fromStdString(lettersOf(text.toStdString()));
}

// A run with standard output going to a file, such as /dev/full.
Run cliWritingTo(const QString &file, const QStringList &args) {
    // Standard output goes straight to `file` rather than to a pipe, so the program itself sees
    // that file's write results. Only standard error is read back, and run.out stays as
    // default-built.
    QProcess process;
    process.setStandardOutputFile(file);
    process.start(QStringLiteral(TORVANE_CLI), args);
    // Closing the write channel at once gives the program end of input, so a command that reads
    // standard input is never left waiting for it.
    process.closeWriteChannel();
    Run run;
    // After a minute without an end, the run comes back default-built, without the program's
    // status or error text. The caller's status check then fails.
    if (!process.waitForFinished(60000))
        return run;
    // -1 marks an end by crash or signal, so it can never equal an exit code from 0 to 255.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLatin1(process.readAllStandardError());
    return run;
}

// A run with a terminal (a pseudo-terminal) on standard input, where `typed`
// is typed and then Ctrl+D.
Run cliAtTerminal(const QStringList &args, const QByteArray &typed) {
    // The master side of a new pseudo-terminal pair; the test writes keystrokes to it. O_NOCTTY
    // keeps it from becoming the test process's own controlling terminal.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    // grantpt and unlockpt must both succeed before the slave named by ptsname can be opened. On
    // any failure an empty run is returned and the caller's checks fail.
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        return {};
    // The slave's path is copied into a QByteArray at once, so the lambda below holds its own copy
    // by value.
    const QByteArray device = ptsname(terminal);
    QProcess process;
    // Runs in the child after fork and before exec. The slave is opened there and put on
    // descriptor 0, so only standard input is the terminal, while standard output and error stay
    // the pipes QProcess reads.
    process.setChildProcessModifier([device] {
        const int in = open(device.constData(), O_RDWR);
        dup2(in, STDIN_FILENO);
        // The extra descriptor is closed once dup2 has made descriptor 0 refer to the same slave.
        close(in);
    });
    process.start(QStringLiteral(TORVANE_CLI), args);
    Run run;
    if (process.waitForStarted()) {
        // Enter ends the typed line. The end-of-file character that follows on an empty line makes
        // the program's next read return no bytes, and that ends its text.
        const QByteArray keys = typed + "\n\x04";
        // The keys must all go in one write and the program must end within a minute. Otherwise
        // the run keeps its default fields.
        if (write(terminal, keys.constData(), std::size_t(keys.size())) == keys.size() &&
            process.waitForFinished(60000)) {
            run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
            run.out = QString::fromLatin1(process.readAllStandardOutput());
            run.err = QString::fromLatin1(process.readAllStandardError());
        }
    }
    // Killed and waited for in every case, so a program still blocked reading the terminal cannot
    // outlive the test. Both calls do nothing to a process that has already ended.
    process.kill();
    process.waitForFinished();
    // The master is closed only after the child is gone.
    close(terminal);
    return run;
}

// A run with a terminal on standard input at which each line is typed once
// standard error ends with its prompt (typed sooner, it would be thrown away
// as the echo goes off). `echoed`: what the terminal showed of the typing.
Run cliAnsweringPrompts(const QStringList &args, const QList<QPair<QString, QByteArray>> &answers,
                        QByteArray &echoed) {
    // The same pseudo-terminal setup as cliAtTerminal. In addition, the test keeps a slave
    // descriptor of its own (opened below).
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        return {};
    const QByteArray device = ptsname(terminal);
    // Held open here as well, so that the echo can still be read once the program is gone.
    const int held = open(device.constData(), O_RDWR | O_NOCTTY);
    QProcess process;
    // waitForReadyRead below then waits on standard error, where the prompts are written.
    process.setReadChannel(QProcess::StandardError);
    process.setChildProcessModifier([device] {
        const int in = open(device.constData(), O_RDWR);
        dup2(in, STDIN_FILENO);
        close(in);
    });
    process.start(QStringLiteral(TORVANE_CLI), args);
    Run run;
    QByteArray err;
    // `answered` turns false at the first failure: no start, a prompt not seen within 30 seconds,
    // or a short write. Every later step is then skipped and the run keeps its default fields.
    bool answered = process.waitForStarted();
    for (const auto &[prompt, line] : answers) {
        // Reads standard error until it ends with this answer's prompt. `err` keeps every byte
        // read, so with two answers it already holds "Passphrase: Again: " before the program's
        // own result.
        while (answered && !err.endsWith(prompt.toLatin1())) {
            answered = process.waitForReadyRead(30000);
            err += process.readAllStandardError();
        }
        // A line that ends in Ctrl+D is typed as it is, without Enter.
        const QByteArray keys = line.endsWith('\x04') ? line : line + "\n";
        // One write per answer, made only after its prompt has shown. A partial write counts as a
        // failure.
        answered = answered && write(terminal, keys.constData(), std::size_t(keys.size())) == keys.size();
    }
    // Status and outputs are taken only if every answer went in and the program then ended within
    // a minute.
    if (answered && process.waitForFinished(60000)) {
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLatin1(process.readAllStandardOutput());
        // The standard error read while waiting for prompts goes in front of what is left, so
        // run.err is the whole stream in order.
        run.err = QString::fromLatin1(err + process.readAllStandardError());
    }
    process.kill();
    process.waitForFinished();
    // Non-blocking, so the loop below stops once the output buffered on the master has been
    // drained instead of waiting for more.
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    // Collects what the terminal itself displayed of the typing. The passphrase tests compare this
    // with the echo they expect, e.g. only "\r\n" per Enter while echo is off.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
        echoed.append(buffer, got);
    // The held slave is closed only after the echo has been read from the master.
    close(held);
    close(terminal);
    return run;
}

// A wheel set of our own, always the same: the one a fixed seed makes.
WheelSet ownWheelSet(int count = 24) {
    // Zero-initialised, then every byte set from its index: bytes 3, 10 and 17 for indexes 0, 1
    // and 2. The cast wraps any value past 255, so every run gets the same bytes.
    WheelSetSeed seed{};
    for (std::size_t i = 0; i < seed.size(); ++i)
        seed[i] = static_cast<unsigned char>(7 * i + 3);
    // The same seed with another count makes the 10- and 36-wheel files of
    // setsOfOtherSizesEncryptAndDecrypt.
    return wheelSetFromSeed(seed, count);
}

// A failed QVERIFY or QCOMPARE in this helper returns from the helper only. The calling test
// carries on, but it has already been marked failed.
void writeFile(const QString &path, const QByteArray &content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// the same.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first row, drawn with `seed` onwards, of `typed` and uniform random fill
// whose cylinder the row finder rates as wanted: picked (the row itself
// best), sure or not, English or not. Seeded, so always the same row.
// Rated so both when read in every language (a message of one block, named
// English there) and in English alone (a block of an English message of
// several).
std::string rowRatedAs(const WheelOrder &order, const std::string &typed, bool sure, bool readable) {
    // Seeds are tried in turn from 1, so the same order and typed letters always give back the
    // same row.
    for (std::uint64_t seed = 1; seed <= 100000; ++seed) {
        RandomGenerator random(seed);
        std::string row = typed;
        // Pads with uniformly drawn letters to the standard set's 24. `typed` must be at most 24
        // letters long.
        while (row.size() < 24)
            row += char('A' + random.InRange(0, 25));
        bool rated = true;
        // Rated under both choices decrypt may make, every language and English alone. A row is
        // kept only if both ratings agree on all four points.
        for (LanguageChoice languages : {LanguageChoice{}, LanguageChoice{Language::English}}) {
            // No set is passed to withDisplayRow here, so the cylinder is the standard set's, as
            // in the rows built in decryptStatusFollowsEveryBlock_data.
            const RowRanking ranking = rankRows(*Cylinder::withDisplayRow(order, row), languages);
            // best().row == 0 means the display row itself, the message's own, ranks first among
            // the 26.
            rated = rated && ranking.best().row == 0 && ranking.sure == sure &&
                    ranking.readable == readable && ranking.language() == Language::English;
        }
        if (rated)
            return row;
    }
    // The typed letters followed by A's up to 24 letters, e.g. 11 of them after a 13-letter word.
    // This row is not rated.
    return typed + std::string(24 - typed.size(), 'A'); // none found: the test fails on it
}

} // namespace

// Fixture for the command-line tests. A temporary folder lives as long as the object, and path()
// places every file a test writes inside it, so the files go away with the fixture; ownSetFile_ is
// the one file shared across tests.
class TestCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Set by initTestCase. Tests that pass it to --wheels, and the OWN argument in the build-kit
    // and challenge rows, rely on that having run first.
    QString ownSetFile_; // ownWheelSet() in its text form
    // Turns a bare file name into a path inside the fixture's temporary folder, e.g.
    // path("own.txt") for the own set file.
    QString path(const QString &name) const { return dir_.filePath(name); }

  private slots:
    void initTestCase();
    void helpAndVersion();
    void eachCommandHasItsOwnHelp_data();
    void eachCommandHasItsOwnHelp();
    void wheelsListsEveryWheelFromIndexZero();
    void rowsAreUpPressesWithTheBestMarked();
    void encryptThenDecryptGivesTheMessage_data();
    void encryptThenDecryptGivesTheMessage();
    void decryptSetsTheFillApartWhereTheMessageEnds_data();
    void decryptSetsTheFillApartWhereTheMessageEnds();
    void accentedLettersTravelAsTheWheelsCarryThem_data();
    void accentedLettersTravelAsTheWheelsCarryThem();
    void wrongOrderDecryptsWithStatus3();
    void decryptStatusFollowsEveryBlock_data();
    void decryptStatusFollowsEveryBlock();
    void rowsTakesTextAsEncryptDoes_data();
    void rowsTakesTextAsEncryptDoes();
    void rowsReadInTheLanguageGiven_data();
    void rowsReadInTheLanguageGiven();
    void aTerminalIsToldHowToEndTheText_data();
    void aTerminalIsToldHowToEndTheText();
    void aFailedWriteIsAFailure_data();
    void aFailedWriteIsAFailure();
    void usageAndInputErrors_data();
    void usageAndInputErrors();
    void recoverOrderFindsTheSendersOrder();
    void wheelSetAndKeyFaults_data();
    void wheelSetAndKeyFaults();
    void wheelsAndFingerprintShowTheSetInUse();
    void ownWheelsEncryptAndDecrypt();
    void rowsAndRecoverOrderTurnTheOwnWheels();
    void keyWordGivesItsOrder();
    void madeWheelsReadBack();
    void passphraseMakesTheSameWheelsAsTheWindow();
    void builtInSetsByName_data();
    void builtInSetsByName();
    void m94RowsFollowThePublishedDiscs_data();
    void m94RowsFollowThePublishedDiscs();
    void m94EncryptsAndDecryptsTheMessage();
    void setsOfOtherSizesEncryptAndDecrypt_data();
    void setsOfOtherSizesEncryptAndDecrypt();
    void madeWheelsOfACount_data();
    void madeWheelsOfACount();
    void aLargerPassphraseSetStartsWithTheStandardSizedOne();
    void aTerminalIsAskedForThePassphraseTwiceUnseen_data();
    void aTerminalIsAskedForThePassphraseTwiceUnseen();
    void aTerminalRefusesABadPassphraseBeforeAskingAgain_data();
    void aTerminalRefusesABadPassphraseBeforeAskingAgain();
    void aPipedPassphraseMayRunToItsLimit();
    void ctrlCAtThePassphrasePromptGivesTheEchoBack();
    void buildKitWritesWholeOrNothing_data();
    void buildKitWritesWholeOrNothing();
    void challengeCheckSaysRightOrNotRight_data();
    void challengeCheckSaysRightOrNotRight();
    void challengeMakeIsCheckedRightAndKeepsTheSolutionPrivate();
    void challengeMakeNotCertifiedStillPrintsTheChallenge();
    void challengeMakeRefusesBadInput_data();
    void challengeMakeRefusesBadInput();
};

// QtTest runs this before any other slot. It writes the own set in its canonical text, the form
// `wheels --wheels` prints back, and checks that this set is not the standard one; otherwise every
// test that tells the two apart would prove nothing.
void TestCli::initTestCase() {
    QVERIFY(dir_.isValid());
    ownSetFile_ = path("own.txt");
    writeFile(ownSetFile_, QByteArray::fromStdString(ownWheelSet().canonicalText()));
    QVERIFY(!(ownWheelSet() == WheelSet::standard()));
}

void TestCli::helpAndVersion() {
    const Run help = cli({"--help"});
    QCOMPARE(help.status, 0);
    // Each command and the main set and key options must appear in the general help, including the
    // COMMAND --help hint.
    for (const char *command : {"wheels", "rows", "encrypt", "decrypt", "recover-order", "make-wheels",
                                "fingerprint", "break", "--wheels", "--set NAME", "m94", "--count N", "--key",
                                "--passphrase", "Exit status", "COMMAND --help"})
        QVERIFY2(help.out.contains(command), command);
    // Every line shorter than 80 characters, so the help fits an 80-column terminal.
    for (const QString &line : help.out.split('\n'))
        QVERIFY2(line.size() < 80, qPrintable(line));
    const Run version = cli({"--version"});
    QCOMPARE(version.status, 0);
    // Exactly one line: the program name, a blank and the short version from the build
    // configuration, with nothing on standard error.
    QCOMPARE(version.out, QStringLiteral("torvane-cli %1\n").arg(QString::fromUtf8(config::versionShort)));
    QVERIFY(version.err.isEmpty());
}

void TestCli::eachCommandHasItsOwnHelp_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options"); // each listed in the command's help
    QTest::addColumn<bool>("doubt");          // the command can end with status 3
    // Data rows: the command, the options its own help must list, and whether that help names exit
    // status 3.
    QTest::newRow("wheels") << "wheels" << QStringList{"--set NAME", "--wheels FILE"} << false;
    QTest::newRow("rows") << "rows"
                          << QStringList{"--order SEQ", "--key WORD", "--set NAME", "--wheels FILE",
                                         "--language L"}
                          << false;
    QTest::newRow("encrypt") << "encrypt"
                             << QStringList{"--order SEQ", "--row K", "--seed N", "--set NAME",
                                            "--language L"}
                             << false;
    QTest::newRow("decrypt") << "decrypt"
                             << QStringList{"--key WORD", "--verbose", "--set NAME", "--wheels FILE"} << true;
    QTest::newRow("recover-order") << "recover-order" << QStringList{"--set NAME", "--wheels FILE"} << true;
    QTest::newRow("make-wheels") << "make-wheels" << QStringList{"--count N", "--passphrase"} << false;
    QTest::newRow("fingerprint") << "fingerprint" << QStringList{"--set NAME", "--wheels FILE"} << false;
    QTest::newRow("break") << "break"
                           << QStringList{"--word WORD[@BLOCK:PLACE]",
                                          "--seconds N",
                                          "--language L",
                                          "--threads N",
                                          "--seed N",
                                          "--rows R,R,...",
                                          "--one-row",
                                          "--set NAME",
                                          "--wheels FILE"}
                           << true;
    // build-kit lists no status 3: it either writes its output or refuses.
    QTest::newRow("build-kit") << "build-kit"
                               << QStringList{"--pdf FILE",       "--svg FILE",    "--stl DIR",
                                              "--scad FILE",      "--diameter MM", "--letter-height MM",
                                              "--page a4|letter", "--sheet WxH",   "--plate",
                                              "--set NAME",       "--wheels FILE"}
                               << false;
    QTest::newRow("challenge") << "challenge"
                               << QStringList{"--file FILE", "--code CODE", "--hint WORD[@BLOCK:PLACE]",
                                              "--give-rows", "--seconds N", "--seed N", "--solution FILE",
                                              "--set NAME", "--wheels FILE"}
                               << true;
}

// COMMAND --help: that command's usage, its options and its exit statuses,
// wherever --help stands among its options; every command is named where
// a command is missing and in the summary.
void TestCli::eachCommandHasItsOwnHelp() {
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    QFETCH(bool, doubt);
    const Run general = cli({"--help"});
    // The general help lists each command on a line that starts with two blanks and has a blank
    // after the name.
    QVERIFY(general.out.contains("\n  " + command + " "));
    // With no command, the error lists every command. The class "[(, ]...[,)]" matches a name at
    // the start, middle or end of that list, e.g. "(wheels," or " challenge)".
    QVERIFY(cli({}).err.contains(QRegularExpression("[(, ]" + command + "[,)]")));
    // The second form puts -h after an option taking a value, with a file "x" that does not exist.
    // Help must still win, so no option is acted on once help has been asked for.
    for (const QStringList &args :
         {QStringList{command, "--help"}, QStringList{command, "--wheels", "x", "-h"}}) {
        const Run help = cli(args);
        QCOMPARE(help.status, 0);
        QVERIFY(help.err.isEmpty());
        // A per-command usage starts with the command's name, and it must differ from the general
        // help.
        QVERIFY2(help.out.startsWith("Usage: torvane-cli " + command + " "), qPrintable(help.out));
        QVERIFY(help.out != general.out);
        for (const QString &option : options)
            QVERIFY2(
                help.out.contains(QRegularExpression("\n  " + QRegularExpression::escape(option) + "\\s")),
                qPrintable(option));
        QVERIFY(help.out.contains("\n  --help "));
        // Statuses 0, 1 and 2 are listed in every command's help. Status 3 appears exactly when
        // the data row's `doubt` is true.
        for (const char *status : {"\nExit status:\n  0  ", "\n  1  ", "\n  2  a usage or input error"})
            QVERIFY2(help.out.contains(status), status);
        QCOMPARE(help.out.contains("\n  3  "), doubt);
        // No line wider than a terminal of 80 columns.
        for (const QString &line : help.out.split('\n'))
            QVERIFY2(line.size() < 80, qPrintable(line));
    }
    // After "--", it is a word like any other, not a request for help.
    QVERIFY(!cli({command, "--", "--help"}).out.startsWith("Usage:"));
}

// With no set given, `wheels` lists the standard set. There is one line per wheel, numbered from
// 1, and line n shows wheelAlphabets()[n - 1], i.e. the table from index 0.
void TestCli::wheelsListsEveryWheelFromIndexZero() {
    const Run run = cli({"wheels"});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(wheelAlphabets().size()));
    for (int n = 1; n <= int(wheelAlphabets().size()); ++n)
        QCOMPARE(lines[n - 1], QString("%1 %2").arg(n).arg(QString::fromLatin1(
                                   wheelAlphabets()[std::size_t(n - 1)].data(), LettersPerWheel)));
}

void TestCli::rowsAreUpPressesWithTheBestMarked() {
    // Dereferenced without a check, since kOrder is a valid 24-wheel order.
    const WheelOrder order = *parseWheelOrder(kOrder.toStdString()).order;
    const std::string message = "WEHOLDTHEHILLUNTILDAWNXQ";
    // The cipher row is the row 8 presses on from the message row.
    const std::string cipher = Cylinder::withDisplayRow(order, message)->row(8);
    const Run run = cli({"rows", "--order", kOrder, QString::fromStdString(cipher)});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // 26 lines, one for each row 0 to 25 of the cylinder.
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
    QTest::newRow("seeded rows and fill") << QStringList{"--seed", "20261213"} << false;
    QTest::newRow("verbose, standard input") << QStringList{"--verbose"} << true;
}

void TestCli::encryptThenDecryptGivesTheMessage() {
    QFETCH(QStringList, encryptOptions);
    QFETCH(bool, throughStandardInput);
    const QStringList order{"--order", kOrder};
    // The message is either piped as one block of bytes or split into one argument per word. Both
    // must give a well-formed cipher.
    const Run sent = throughStandardInput
                         ? cli(QStringList{"encrypt"} + order + encryptOptions, kMessage.toLatin1())
                         : cli(QStringList{"encrypt"} + order + encryptOptions + kMessage.split(' '));
    QCOMPARE(sent.status, 0);
    const QString cipher = sent.out.trimmed();
    // Five-letter groups separated by blanks or line ends, with a last group of 1 to 5 letters.
    // For example, 72 letters make 14 groups of 5 and one of 2.
    QVERIFY(cipher.contains(QRegularExpression("^([A-Z]{5}[ \\n])+[A-Z]{1,5}$")));
    // Always whole blocks of 24: fill makes up the last block.
    QCOMPARE(lettersIn(cipher).size() % 24, 0);
    // --verbose tells the sender how breakable a message of as many blocks
    // is, on standard error, the cipher text alone on standard output.
    const QString told = QStringLiteral("A message of %1 blocks is broken without its key")
                             .arg(lettersIn(cipher).size() / 24);
    // The breakability note appears exactly when --verbose is given, e.g. "3 blocks" for 72
    // letters.
    QCOMPARE(sent.err.contains(told), encryptOptions.contains("--verbose"));

    // The cipher is piped with its groups and line ends, as a receiver would paste it.
    const Run read = cli({"decrypt", "--order", kOrder, "--verbose"}, cipher.toLatin1());
    QCOMPARE(read.status, 0);
    QVERIFY(lettersIn(read.out).startsWith(lettersIn(kMessage)));
    // --verbose writes one "block " line per 24-letter block.
    QCOMPARE(read.err.count("block "), lettersIn(cipher).size() / 24);
    if (encryptOptions.contains("--row"))
        QVERIFY(read.err.contains("block 1: row 19,"));
    // A seed draws the same rows and fill every time; another seed others.
    if (encryptOptions.contains("--seed")) {
        // The same seed and the same arguments give byte-identical output.
        QCOMPARE(cli(QStringList{"encrypt"} + order + encryptOptions + kMessage.split(' ')).out, sent.out);
        // --seed=7, given with '=', must change the output.
        QVERIFY(cli(QStringList{"encrypt"} + order + QStringList{"--seed=7"} + kMessage.split(' ')).out !=
                sent.out);
    }
}

void TestCli::decryptSetsTheFillApartWhereTheMessageEnds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note"); // what encrypt says on standard error
    QTest::newRow("change of plans") << "We will meet at the station at noon tomorrow for a change of plans."
                                     << "";
    QTest::newRow("whole blocks, no fill") << "Meet me at the old mill at noon, bring the horses and the maps"
                                           << "";
    // Read alone, its last letters would be taken for fill: a block of fill
    // after it ends it where it ends.
    QTest::newRow("whole block, a break inside") << "Ask for Zbigniew at the mills"
                                                 << "";
    QTest::newRow("whole blocks of German, a break inside")
        << "Grüße aus Köln, wir treffen uns morgen früh am Bahnhof"
        << "";
}

void TestCli::decryptSetsTheFillApartWhereTheMessageEnds() {
    QFETCH(QString, text);
    QFETCH(QString, note);
    // The whole text goes as one argument, blanks and punctuation included.
    const Run sent = cli({"encrypt", "--order", kOrder, text});
    QCOMPARE(sent.status, 0);
    // Every data row's note is empty, so encrypt must write nothing on standard error for these
    // texts.
    QCOMPARE(sent.err, note);
    const Run read = cli({"decrypt", "--order", kOrder}, sent.out.toLatin1());
    QCOMPARE(read.status, 0);
    const QString letters = lettersIn(text);
    // Fill letters are cipher letters minus message letters. "Ask for Zbigniew at the mills" has
    // exactly 24 letters, and encrypt adds a whole block after it, so fill is 48 - 24 = 24.
    const int fill = int(lettersIn(sent.out).size() - letters.size());
    // With fill, decrypt must print the message letters, one blank, then exactly that many fill
    // letters on one line. Without fill, it prints the letters alone.
    const QString expected =
        fill ? QString("^%1 [A-Z]{%2}\n$").arg(letters).arg(fill) : "^" + letters + "\n$";
    // The output must match exactly when encrypt gave no note.
    QCOMPARE(read.out.contains(QRegularExpression(expected)), note.isEmpty());
}

void TestCli::accentedLettersTravelAsTheWheelsCarryThem_data() {
    QTest::addColumn<bool>("throughStandardInput");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("windows1252"); // not UTF-8: read as Windows-1252, and a note says so
    // The reference spelling in UTF-8. The two other data rows carry the same words as single-byte
    // text.
    const QByteArray utf8 = QStringLiteral("Grüße aus Köln").toUtf8();
    const QByteArray latin1 = "Gr\xfc\xdf"
                              "e aus K\xf6ln\n";
    // Windows-1252's own quotation marks around it: they are no letters.
    const QByteArray windows1252 = "\x84Gr\xfc\xdf"
                                   "e aus K\xf6ln\x93";
    // Each encoding is tried both ways: piped on standard input, and passed through the shell as
    // argument bytes.
    for (const bool input : {false, true}) {
        const char *how = input ? "standard input" : "arguments";
        QTest::addRow("UTF-8, %s", how) << input << utf8 << false;
        QTest::addRow("Latin-1, %s", how) << input << latin1 << true;
        QTest::addRow("Windows-1252, %s", how) << input << windows1252 << true;
    }
}

void TestCli::accentedLettersTravelAsTheWheelsCarryThem() {
    QFETCH(bool, throughStandardInput);
    QFETCH(QByteArray, text);
    QFETCH(bool, windows1252);
    // 15 letters once folded; the fill is drawn as German would go on, and
    // the receiver finds the row, the language and where the message ends.
    const QStringList options{"encrypt", "--order", kOrder, "--seed", "11"};
    // Words of any bytes go through the shell, as a terminal of another
    // encoding would pass them.
    const Run sent =
        throughStandardInput
            ? cli(options, text)
            : test::runCommand(QStringLiteral("/bin/sh"),
                               QStringList{"-c", "exec \"$0\" \"$@\" $(cat)", TORVANE_CLI} + options, text);
    QCOMPARE(sent.status, 0);
    // One note line for text that is not UTF-8, nothing for UTF-8.
    QCOMPARE(sent.err, windows1252
                           ? QStringLiteral("torvane-cli: note: the text is not UTF-8; it was read as "
                                            "Windows-1252 (Latin-1)\n")
                           : QString());
    // Whatever its encoding, the same letters, so the same cipher text.
    QCOMPARE(sent.out, cli(options, QStringLiteral("Grüße aus Köln").toUtf8()).out);
    // One block of 24: the 15 folded letters and 9 letters of fill.
    QCOMPARE(lettersIn(sent.out).size(), 24);
    const Run read = cli({"decrypt", "--order", kOrder, "--verbose"}, sent.out.toUtf8());
    // The German folding of the words, one blank, then the 9 fill letters, on a single line.
    QVERIFY2(read.out.contains(QRegularExpression("^GRUESSEAUSKOELN [A-Z]{9}\n$")), qPrintable(read.out));
    QCOMPARE(read.status, 0);
    // --verbose names the language found before any block line.
    QVERIFY2(read.err.startsWith(QStringLiteral("language: German\n")), qPrintable(read.err));
}

void TestCli::wrongOrderDecryptsWithStatus3() {
    const Run sent = cli({"encrypt", "--order", kOrder, "--row", "3", kMessage});
    QCOMPARE(sent.status, 0);
    // No wheel where the sender had it: no block can read as English. (An
    // order with most wheels in place would leave most letters right, and
    // rightly read as English now and then.)
    const QString reversed = "24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1";
    // The cipher goes as a single argument, group blanks and line ends included.
    const Run read = cli({"decrypt", "--order", reversed, sent.out});
    // Status 3: the text was decrypted, but its reading is in doubt.
    QCOMPARE(read.status, 3);
    QCOMPARE(lettersIn(read.out).size(), lettersIn(sent.out).size()); // the text is still printed
    QVERIFY(read.err.contains("wrong wheel order"));
}

void TestCli::decryptStatusFollowsEveryBlock_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("clear");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("verbose"); // what --verbose says of the last block
    QTest::addColumn<QString>("note");    // the last line on standard error, or empty

    const WheelOrder order = *parseWheelOrder(kOrder.toStdString()).order;
    // The cipher row 6 presses on from `row`, under kOrder and the standard set. It is
    // dereferenced unchecked, so `row` must have 24 letters.
    auto cipherOf = [&](const std::string &row) {
        return QString::fromStdString(Cylinder::withDisplayRow(order, row)->row(6));
    };
    // 24 letters of English. The rows below expect its block to be sure and read as English.
    const std::string heldRow = "WEHOLDTHEHILLUNTILDAWNXQ";
    // HOLDTHEBRIDGE and seeded fill, picked so that the row reads as English but is not sure.
    const std::string unsureRow = rowRatedAs(order, "HOLDTHEBRIDGE", false, true);
    // Seeded fill alone, picked so that the row is sure but reads as no language.
    const std::string fillRow = rowRatedAs(order, "", true, false);
    const QString held = cipherOf(heldRow), unsure = cipherOf(unsureRow), fillOnly = cipherOf(fillRow);
    // Joins the clear rows into the letters decrypt must print.
    auto clear = [](std::initializer_list<std::string> rows) {
        QString text;
        for (const std::string &row : rows)
            text += QString::fromStdString(row);
        return text;
    };
    QTest::newRow("every block sure and English") << held + held << clear({heldRow, heldRow}) << 0 << "sure\n"
                                                  << "";
    QTest::newRow("a block not sure") << held + unsure << clear({heldRow, unsureRow}) << 3 << "not sure\n"
                                      << "torvane-cli: 1 of 2 blocks have a row that is not sure\n";
    // Fill alone as the last block still gives status 0, with no note.
    QTest::newRow("last block mostly fill, sure")
        << held + fillOnly << clear({heldRow, fillRow}) << 0
        << "sure, mostly fill (no row reads as English; the blocks before vouch for the order)\n"
        << "";
    // The same fill block in the middle gives status 3 and a note, though the last block is sure
    // and English.
    QTest::newRow("middle block sure, no English")
        << held + fillOnly + held << clear({heldRow, fillRow, heldRow}) << 3 << "sure\n"
        << "torvane-cli: no row reads as English: wrong wheel order?\n";
    // On its own, the fill block gives status 3, and every language is named in the note.
    QTest::newRow("only block sure, no language")
        << fillOnly << clear({fillRow}) << 3
        << "sure, no row reads as English, German, French, Spanish or Italian\n"
        << "torvane-cli: no row reads as English, German, French, Spanish or Italian: wrong wheel order?\n";
}

void TestCli::decryptStatusFollowsEveryBlock() {
    QFETCH(QString, cipher);
    QFETCH(QString, clear);
    QFETCH(int, status);
    QFETCH(QString, verbose);
    QFETCH(QString, note);
    // The cipher goes as a single argument.
    const Run read = cli({"decrypt", "--order", kOrder, "--verbose", cipher});
    QCOMPARE(read.status, status);
    QCOMPARE(lettersIn(read.out), clear); // the text is printed whatever the status
    QStringList lines = read.err.split('\n', Qt::SkipEmptyParts);
    // The message's language first, then a line per block.
    QCOMPARE(lines.size(), 1 + cipher.size() / 24 + (note.isEmpty() ? 0 : 1));
    QCOMPARE(lines.first(), QStringLiteral("language: English"));
    if (!note.isEmpty())
        QCOMPARE(lines.takeLast() + "\n", note);
    // chopped(1) drops the data's trailing line end. The last block's line must end with ", " and
    // that text.
    QVERIFY2(lines.last().endsWith(", " + verbose.chopped(1)), qPrintable(lines.last()));
}

void TestCli::rowsTakesTextAsEncryptDoes_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("one argument with blanks")
        << QStringList{"meet me at the old mill rfpxym"} << QByteArray();
    QTest::newRow("several arguments")
        << QStringList{"Meet", "me", "at", "the", "old", "mill", "RFPXYM."} << QByteArray();
    // Line ends and punctuation in piped text are dropped like blanks, leaving the same 24
    // letters.
    QTest::newRow("standard input") << QStringList{} << QByteArray("meet me at\nthe old mill, rfpxym!\n");
}

void TestCli::rowsTakesTextAsEncryptDoes() {
    QFETCH(QStringList, words);
    QFETCH(QByteArray, input);
    // Words as arguments, or no words and the text piped.
    const Run run = cli(QStringList{"rows", "--order", kOrder} + words, input);
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    const WheelOrder order = *parseWheelOrder(kOrder.toStdString()).order;
    // All three inputs fold to these 24 letters.
    const auto cylinder = Cylinder::withDisplayRow(order, "MEETMEATTHEOLDMILLRFPXYM");
    // Each row as the row finder rates it: its score and its language.
    const RowRanking ranking = rankRows(*cylinder);
    // Each rating is stored under its own row number, so output line k meets its rating whatever
    // order ranking.rows keeps.
    std::array<RatedRow, RowCount> byRow{};
    for (const RatedRow &rated : ranking.rows)
        byRow[static_cast<std::size_t>(rated.row)] = rated;
    double best = -1e9;
    for (int k = 0; k < 26; ++k) {
        const QStringList fields = lines[k].split(' ');
        const RatedRow &rated = byRow[static_cast<std::size_t>(k)];
        QCOMPARE(fields[0], QString::number(k));
        // The second field must be the library cylinder's row k.
        QCOMPARE(fields[1], QString::fromStdString(cylinder->row(k)));
        // The score is printed with one decimal, so it is compared as that text rather than as a
        // double.
        QCOMPARE(fields[2], QString::number(rated.score, 'f', 1));
        // The fourth field is the code of the language the row was rated in.
        QCOMPARE(fields[3], QString::fromStdString(std::string(languageCode(rated.language))));
        best = std::max(best, fields[2].toDouble());
    }
    QCOMPARE(lines.filter(" *").size(), 1);
    // The message's own row is the one marked.
    QVERIFY(lines[0].endsWith(" *")); // the message's own row
    QCOMPARE(lines[0].split(' ')[2].toDouble(), best);
}

void TestCli::rowsReadInTheLanguageGiven_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("named"); // the code every row is named with, or empty: the best row's
    QTest::newRow("auto") << "auto"
                          << "";
    // No --language option at all behaves like auto.
    QTest::newRow("not given") << ""
                               << "";
    // One data row per language the program knows, named by the code it prints.
    for (Language language : AllLanguages) {
        const QString code = QString::fromStdString(std::string(languageCode(language)));
        QTest::newRow(qPrintable(code)) << code << code;
    }
    // "FR" in capitals is accepted and printed as "fr".
    QTest::newRow("capitals") << "FR"
                              << "fr";
}

void TestCli::rowsReadInTheLanguageGiven() {
    QFETCH(QString, language);
    QFETCH(QString, named);
    QStringList args{"rows", "--order", kOrder};
    if (!language.isEmpty())
        args << "--language" << language;
    // Folds to the 24 letters GRUESSEAUSKOELNAMABENDZU, one standard-set row.
    const Run run = cli(args + QStringList{"Grüße aus Köln am Abend zu"});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    if (named.isEmpty()) {
        // Found by itself: the message's row, as German.
        QCOMPARE(lines[0], QStringLiteral("0 GRUESSEAUSKOELNAMABENDZU ") + lines[0].split(' ')[2] + " de *");
    } else {
        for (const QString &line : lines)
            QCOMPARE(line.split(' ')[3], named);
    }
}

void TestCli::aTerminalIsToldHowToEndTheText_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("status");
    // Folds to exactly the 24 letters rows needs.
    QTest::newRow("rows") << QStringList{"rows", "--order", kOrder}
                          << QByteArray("meet me at the old mill rfpxym") << 0;
    QTest::newRow("encrypt") << QStringList{"encrypt", "--order", kOrder, "--row", "4"}
                             << QByteArray("meet me at the mill") << 0;
    // 10 letters are not whole blocks of 24, so status 2 comes after the text has been read.
    QTest::newRow("decrypt, not whole blocks")
        << QStringList{"decrypt", "--order", kOrder} << QByteArray("ABCDE FGHIJ") << 2;
}

void TestCli::aTerminalIsToldHowToEndTheText() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, typed);
    QFETCH(int, status);
    // Typed at a pseudo-terminal, then Enter and Ctrl+D.
    const Run run = cliAtTerminal(args, typed);
    QCOMPARE(run.status, status);
    // The hint appears once, even when the command then fails on the text.
    QCOMPARE(run.err.count("end it with Ctrl+D"), 1);
    // It is the first thing on standard error, before any result or error.
    QVERIFY(run.err.startsWith("torvane-cli: reading the text from the terminal; end it with Ctrl+D\n"));
    if (status == 0)
        QVERIFY(!run.out.isEmpty());
    // Text from a pipe or the arguments needs no such word.
    const Run piped = cli(args, typed);
    QCOMPARE(piped.status, status);
    QVERIFY(!piped.err.contains("Ctrl+D"));
}

void TestCli::aFailedWriteIsAFailure_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("wheels") << QStringList{"wheels"};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("a command's help") << QStringList{"break", "--help"};
    QTest::newRow("rows") << QStringList{"rows", "--order", kOrder, "meet me at the old mill rfpxym"};
    QTest::newRow("encrypt") << QStringList{"encrypt", "--order", kOrder, kMessage};
    // 48 Q's decrypt with doubt. A failed write must still give status 1, not 3.
    QTest::newRow("decrypt not sure") << QStringList{"decrypt", "--order", kOrder, QString(48, 'Q')};
}

void TestCli::aFailedWriteIsAFailure() {
    QFETCH(QStringList, args);
    // /dev/full opens for writing, but every write to it fails for lack of space.
    const Run run = cliWritingTo("/dev/full", args);
    // Status 1 whatever the command would otherwise end with.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.endsWith("torvane-cli: could not write the result\n"), qPrintable(run.err));
    // Nothing else but what was already said about the text.
    QVERIFY(run.err.count('\n') <= 2);
}

void TestCli::usageAndInputErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // kOrder with 17 changed to 3: wheel 3 appears twice and 17 is missing, and the error names
    // the wheel given twice.
    const QString twice = QString(kOrder).replace("-17-", "-3-");
    // Every data row must end with status 2, nothing on standard output and one standard-error
    // line containing `message`.
    QTest::newRow("no command") << QStringList{}
                                << "a command is needed (wheels, rows, encrypt, decrypt, recover-order, "
                                   "make-wheels, fingerprint, break, build-kit, challenge); "
                                   "see --help";
    QTest::newRow("unknown command") << QStringList{"solve"} << "unknown command \"solve\"";
    QTest::newRow("no order") << QStringList{"decrypt", "ABC"} << "--order SEQ or --key WORD is required";
    QTest::newRow("wheel twice") << QStringList{"encrypt", "--order", twice, "hi"}
                                 << "wheel order: 3 appears twice";
    QTest::newRow("too few wheels") << QStringList{"rows", "--order=1-2-3", "ABCDEFGHIJKLMNOPQRSTUVWX"}
                                    << "wheel order: 24 wheels needed, 3 given";
    // --row runs 1 to 25 of the 26 rows, so 26 is refused; row 0 is the clear text itself.
    QTest::newRow("row out of range") << QStringList{"encrypt", "--order", kOrder, "--row", "26", "hi"}
                                      << "--row must be a number from 1 to 25";
    QTest::newRow("row zero") << QStringList{"encrypt", "--order", kOrder, "--row=0", "hi"}
                              << "--row must be";
    // "-3" is refused as no whole number, not read as an option.
    QTest::newRow("seed not a number") << QStringList{"encrypt", "--order", kOrder, "--seed", "-3", "hi"}
                                       << "--seed must be a whole number, not \"-3\"";
    QTest::newRow("nothing to encrypt")
        << QStringList{"encrypt", "--order", kOrder, "1234 !"} << "no letters to encrypt";
    // rows takes exactly one row of the set's letter count, counted after folding.
    QTest::newRow("rows text too short")
        << QStringList{"rows", "--order", kOrder, "ABC"} << "rows needs a TEXT of 24 letters, not 3";
    // The trailing z makes 25 letters, one too many.
    QTest::newRow("rows text too long, blanks left out")
        << QStringList{"rows", "--order", kOrder, "meet me at the old mill rfpxymz"}
        << "rows needs a TEXT of 24 letters, not 25";
    // 30 letters: 30 - 24 = 6 extra over one block, or 48 - 30 = 18 missing for two.
    QTest::newRow("cipher not whole blocks")
        << QStringList{"decrypt", "--order", kOrder, "ABCDE FGHIJ KLMNO PQRST UVWXY ZABCD"}
        << "30 cipher letters are not whole blocks of 24: 18 letters missing or 6 extra";
    // recover-order takes its texts as PLAIN CIPHER pairs, so a single text is refused.
    QTest::newRow("odd pair count") << QStringList{"recover-order", "ABCDEFGHIJKLMNOPQRSTUVWX"}
                                    << "pairs of PLAIN";
    QTest::newRow("short pair") << QStringList{"recover-order", "ABC", "DEF"}
                                << "pair 1: the plain text has 3 letters, 24 needed";
    // --row is an encrypt option, unknown to rows.
    QTest::newRow("unknown option") << QStringList{"rows", "--order", kOrder, "--row", "3", "X"}
                                    << "unknown option --row";
    QTest::newRow("unknown language") << QStringList{"decrypt", "--order", kOrder, "--language", "nl", "X"}
                                      << "--language must be de, en, es, fr, it or auto, not \"nl\"";
    QTest::newRow("language by name") << QStringList{"rows", "--order", kOrder, "--language=german", "X"}
                                      << "--language must be de, en, es, fr, it or auto, not \"german\"";
    QTest::newRow("language empty") << QStringList{"encrypt", "--order", kOrder, "--language=", "hi"}
                                    << "--language must be de, en, es, fr, it or auto, not \"\"";
    QTest::newRow("break, unknown language") << QStringList{"break", "--language", "xx", "ABC"}
                                             << "--language must be de, en, es, fr, it or auto, not \"xx\"";
    // A probable word's place and a block run to the number of wheels of the set in use.
    QTest::newRow("break, a place past the standard set")
        << QStringList{"break", "--word", "MEET@1:25", "ABC"} << "a place from 1 to 24";
    // On the M-94, place 25 is the last place, so the word is accepted and the error moves to the
    // 3-letter text: 25 - 3 = 22 missing.
    QTest::newRow("break, the same place on the M-94")
        << QStringList{"break", "--word", "MEET@1:25", "--set", "m94", "ABC"}
        << "3 letters: 22 letters missing for 1 whole block of 25";
    // --set given before --word: place 26 is refused against the M-94's 25.
    QTest::newRow("break, a place past the M-94")
        << QStringList{"break", "--set", "m94", "--word", "MEET@1:26", "ABC"} << "a place from 1 to 25";
    // 24 letters, one short of the M-94's block of 25.
    QTest::newRow("M-94 cipher not whole blocks")
        << QStringList{"decrypt", "--set", "m94", "--order", kM94Order, QString(24, 'A')}
        << "24 cipher letters, 1 missing for a block of 25";
}

void TestCli::usageAndInputErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = cli(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // Exactly one line on standard error: the error and nothing else.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestCli::recoverOrderFindsTheSendersOrder() {
    // A shuffled 24-wheel order, written as the program prints orders.
    const QString secret = "7-19-3-22-1-14-9-24-5-11-16-2-20-8-13-23-4-18-10-6-21-15-12-17";
    const WheelOrder order = *parseWheelOrder(secret.toStdString()).order;
    const std::string plain1 = "RETREATBEHINDTHERIVERNOW", plain2 = "THEENVOYARRIVESONFRIDAYX";
    // Two known pairs, whose cipher rows are 5 and 21 presses on from their plain rows under that
    // order.
    const QStringList pairs{QString::fromStdString(plain1),
                            QString::fromStdString(Cylinder::withDisplayRow(order, plain1)->row(5)),
                            QString::fromStdString(plain2),
                            QString::fromStdString(Cylinder::withDisplayRow(order, plain2)->row(21))};
    // Plain, cipher, plain, cipher: two pairs as four arguments.
    const Run found = cli(QStringList{"recover-order"} + pairs);
    QCOMPARE(found.status, 0);
    // These two pairs leave the sender's order alone, printed once.
    QCOMPARE(found.out, secret + "\n");

    // One pair leaves several orders, the sender's among them, all printed.
    const Run many = cli({"recover-order", pairs[0], pairs[1]});
    QCOMPARE(many.status, 0);
    const QStringList orders = many.out.split('\n', Qt::SkipEmptyParts);
    // One pair leaves more than one order.
    QVERIFY(orders.size() > 1);
    QVERIFY(orders.contains(secret));
    // Several orders are no error, so standard error stays empty.
    QVERIFY(many.err.isEmpty());

    // The same 24 letters as plain and cipher. No order fits, so status 3 and nothing on standard
    // output.
    const Run none = cli({"recover-order", "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"});
    QCOMPARE(none.status, 3);
    QVERIFY(none.out.isEmpty());
    QVERIFY(none.err.contains("no wheel order fits"));
}

void TestCli::wheelSetAndKeyFaults_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message"); // all of standard error

    // The standard set with line 9 spoilt.
    QByteArray spoilt = QByteArray::fromStdString(WheelSet::standard().canonicalText());
    const qsizetype line9 = spoilt.indexOf("\n9 ") + 1;
    spoilt.replace(line9, spoilt.indexOf('\n', line9) - line9, "9 ABC");
    writeFile(path("spoilt.txt"), spoilt);

    QTest::newRow("bad wheel set file")
        << QStringList{"encrypt", "--order", kOrder, "--wheels", path("spoilt.txt"), "hi"} << QByteArray()
        << "torvane-cli: wheel set: line 9: \"9 ABC\" is not a wheel line\n";
    // The error quotes the path, then the system's message for a missing file.
    QTest::newRow("missing wheel set file")
        << QStringList{"decrypt", "--key", "north", "--wheels=" + path("missing.txt"), QString(24, 'A')}
        << QByteArray()
        << "torvane-cli: wheel set: cannot open " + path("missing.txt") + ": No such file or directory\n";
    QTest::newRow("a folder for a wheel set file")
        << QStringList{"fingerprint", "--wheels", dir_.path()} << QByteArray()
        << "torvane-cli: wheel set: " + dir_.path() + " is a folder, not a wheel set file\n";
    QTest::newRow("recover-order, missing wheel set file")
        << QStringList{"recover-order", "--wheels", path("missing.txt"), QString(24, 'A'), QString(24, 'B')}
        << QByteArray()
        << "torvane-cli: wheel set: cannot open " + path("missing.txt") + ": No such file or directory\n";
    QTest::newRow("key word without letters")
        << QStringList{"rows", "--key", "1234 !", "ABCDEFGHIJKLMNOPQRSTUVWX"} << QByteArray()
        << "torvane-cli: the key word has no letters A-Z\n";
    QTest::newRow("key and order") << QStringList{"encrypt", "--key", "north", "--order", kOrder, "hi"}
                                   << QByteArray()
                                   << "torvane-cli: give --order SEQ or --key WORD, not both\n";
    // "horse battery" is 13 characters, 3 short of 16.
    QTest::newRow("short passphrase")
        << QStringList{"make-wheels", "--passphrase"} << QByteArray("horse battery\n")
        << "torvane-cli: a passphrase needs at least 16 characters, this one has 13: a shorter one can be "
           "guessed by trying phrases\n";
    // Only the line end goes: the blanks are the phrase's own.
    QTest::newRow("short passphrase, CR LF")
        << QStringList{"make-wheels", "--passphrase"} << QByteArray("  horse battery\r\n")
        << "torvane-cli: a passphrase needs at least 16 characters, this "
           "one has 15: a shorter one can be guessed by trying phrases\n";
    // Typed in Latin-1, the phrase would make other wheels than the window's.
    QTest::newRow("passphrase not UTF-8") << QStringList{"make-wheels", "--passphrase"}
                                          << QByteArray("caf\xe9 cr\xe8me br\xfbl\xe9"
                                                        "e et th\xe9\n")
                                          << "torvane-cli: the passphrase is not UTF-8 text\n";
    // 1025 bytes, one over the limit. aPipedPassphraseMayRunToItsLimit shows that 1024 are taken.
    QTest::newRow("passphrase too long")
        << QStringList{"make-wheels", "--passphrase"} << QByteArray(1025, 'a') + "\n"
        << "torvane-cli: a passphrase is at most 1024 bytes\n";
    QTest::newRow("passphrase too long, CR LF")
        << QStringList{"make-wheels", "--passphrase"} << QByteArray(1025, 'a') + "\r\n"
        << "torvane-cli: a passphrase is at most 1024 bytes\n";
    // No line end at all: the limit is found from the byte count alone.
    QTest::newRow("passphrase too long, no line end")
        << QStringList{"make-wheels", "--passphrase"} << QByteArray(1025, 'a')
        << "torvane-cli: a passphrase is at most 1024 bytes\n";
    // 4 is one below the 5 a set needs; 37 below is one above 36.
    QTest::newRow("too few wheels") << QStringList{"make-wheels", "--count", "4"} << QByteArray()
                                    << "torvane-cli: 4 wheels: a set needs 5 to 36\n";
    QTest::newRow("too many wheels") << QStringList{"make-wheels", "--count=37"} << QByteArray()
                                     << "torvane-cli: 37 wheels: a set needs 5 to 36\n";
    QTest::newRow("a count that is no number")
        << QStringList{"make-wheels", "--count", "2x"} << QByteArray()
        << "torvane-cli: --count must be a number of wheels, not \"2x\"\n";
    // Refused before the phrase is read: it would be typed for nothing.
    QTest::newRow("too many wheels from a passphrase")
        << QStringList{"make-wheels", "--passphrase", "--count", "37"} << QByteArray("horse battery\n")
        << "torvane-cli: 37 wheels: a set needs 5 to 36\n";
    // The only set names are standard and m94, and the error quotes the name given.
    QTest::newRow("unknown set") << QStringList{"wheels", "--set", "nope"} << QByteArray()
                                 << "torvane-cli: --set must be standard or m94, not \"nope\"\n";
    // "M-94" with its dash is no name, while "M94" in builtInSetsByName is one.
    QTest::newRow("break, unknown set") << QStringList{"break", "--set=M-94", "ABC"} << QByteArray()
                                        << "torvane-cli: --set must be standard or m94, not \"M-94\"\n";
    // Refused whichever of --set and --wheels comes first, in every command that takes them.
    const QString both = "torvane-cli: give --set NAME or --wheels FILE, not both\n";
    QTest::newRow("fingerprint, a set and a file")
        << QStringList{"fingerprint", "--set", "m94", "--wheels", ownSetFile_} << QByteArray() << both;
    QTest::newRow("encrypt, a set and a file")
        << QStringList{"encrypt", "--key", "north", "--wheels", ownSetFile_, "--set=standard", "hi"}
        << QByteArray() << both;
    QTest::newRow("break, a set and a file")
        << QStringList{"break", "--wheels", ownSetFile_, "--set", "m94", "ABC"} << QByteArray() << both;
    // An order names every wheel of the set in use, no more and no fewer.
    QTest::newRow("the standard set's order on the M-94")
        << QStringList{"encrypt", "--set", "m94", "--order", kOrder, "hi"} << QByteArray()
        << "torvane-cli: wheel order: 25 is missing\n";
    // 20 wheels for a 25-wheel set: the count error comes, not a list of missing wheels.
    QTest::newRow("too few wheels on the M-94")
        << QStringList{"decrypt", "--order", "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20",
                       "--set",   "m94",     "hi"}
        << QByteArray() << "torvane-cli: wheel order: 25 wheels needed, 20 given\n";
    // The reverse case: wheel 25 does not exist in the 24-wheel standard set.
    QTest::newRow("the M-94's order on the standard set")
        << QStringList{"encrypt", "--order", kM94Order, "hi"} << QByteArray()
        << "torvane-cli: wheel order: 25 is not a wheel number\n";
    QTest::newRow("a row of the standard set's size on the M-94")
        << QStringList{"rows", "--set", "m94", "--order", kM94Order, "ABCDEFGHIJKLMNOPQRSTUVWX"}
        << QByteArray() << "torvane-cli: rows needs a TEXT of 25 letters, not 24\n";
    // --count belongs to make-wheels only.
    QTest::newRow("a count for a command that makes no wheels")
        << QStringList{"encrypt", "--key", "north", "--count", "25", "hi"} << QByteArray()
        << "torvane-cli: unknown option --count\n";
    // Never taken from the command line, and never quoted back from it.
    QTest::newRow("passphrase as an option's value")
        << QStringList{"make-wheels", "--passphrase=correct horse battery staple"} << QByteArray()
        << "torvane-cli: --passphrase takes no value: the passphrase is read from standard input\n";
    QTest::newRow("passphrase as an argument")
        << QStringList{"make-wheels", "--passphrase", "correct horse battery staple"} << QByteArray()
        << "torvane-cli: make-wheels takes no arguments; the passphrase is read from standard input\n";
}

void TestCli::wheelSetAndKeyFaults() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    // Each data row must end with status 2, all of standard error equal to `message`, and nothing
    // on standard output.
    const Run run = cli(args, input);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, message);
    QVERIFY(run.out.isEmpty());
}

void TestCli::wheelsAndFingerprintShowTheSetInUse() {
    const Run wheels = cli({"wheels", "--wheels", ownSetFile_});
    QCOMPARE(wheels.status, 0);
    // `wheels --wheels FILE` prints the set back as its canonical text, the form initTestCase
    // wrote.
    QCOMPARE(wheels.out, QString::fromStdString(ownWheelSet().canonicalText()));

    const Run own = cli({"fingerprint", "--wheels", ownSetFile_});
    QCOMPARE(own.status, 0);
    // The program's fingerprint must equal the library's for the same set, followed by one line
    // end.
    QCOMPARE(own.out, QString::fromStdString(wheelSetFingerprint(ownWheelSet())) + "\n");
    const Run standard = cli({"fingerprint"});
    QCOMPARE(standard.status, 0);
    // With no set given, fingerprint prints the standard set's.
    QCOMPARE(standard.out, QStringLiteral("89c4 2551 d1cc ca66\n"));
}

void TestCli::ownWheelsEncryptAndDecrypt() {
    // A key word instead of an order, on the own set.
    const QStringList own{"--wheels", ownSetFile_, "--key", "Harrowgate"};
    const Run sent = cli(QStringList{"encrypt"} + own + QStringList{kMessage});
    QCOMPARE(sent.status, 0);
    const Run read = cli(QStringList{"decrypt"} + own, sent.out.toLatin1());
    QCOMPARE(read.status, 0);
    // startsWith, because the decrypted letters may carry fill after the message.
    QVERIFY(lettersIn(read.out).startsWith(lettersIn(kMessage)));

    // The same order on the standard wheels reads nothing.
    const Run standard = cli({"decrypt", "--key", "Harrowgate"}, sent.out.toLatin1());
    QCOMPARE(standard.status, 3);
    QVERIFY(!lettersIn(standard.out).contains(lettersIn(kMessage).left(12)));
}

void TestCli::rowsAndRecoverOrderTurnTheOwnWheels() {
    const WheelSet own = ownWheelSet();
    const WheelOrder order = *parseWheelOrder(kOrder.toStdString()).order;
    const std::string plain1 = "RETREATBEHINDTHERIVERNOW", plain2 = "THEENVOYARRIVESONFRIDAYX";
    // Dereferenced unchecked, since plain1 is 24 letters, a valid row for the 24-wheel own set.
    const Cylinder cylinder1 = *Cylinder::withDisplayRow(order, plain1, own);

    const Run rows =
        cli({"rows", "--order", kOrder, "--wheels", ownSetFile_, QString::fromStdString(plain1)});
    QCOMPARE(rows.status, 0);
    const QStringList lines = rows.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    for (int k = 0; k < 26; ++k)
        QCOMPARE(lines[k].split(' ')[1], QString::fromStdString(cylinder1.row(k)));
    // Row 5 differs between the two sets, so the match above shows --wheels was used.
    QVERIFY(cylinder1.row(5) != Cylinder::withDisplayRow(order, plain1)->row(5));

    const QStringList pairs{QString::fromStdString(plain1), QString::fromStdString(cylinder1.row(5)),
                            QString::fromStdString(plain2),
                            QString::fromStdString(Cylinder::withDisplayRow(order, plain2, own)->row(21))};
    const Run found = cli(QStringList{"recover-order", "--wheels", ownSetFile_} + pairs);
    QCOMPARE(found.status, 0);
    // With the own set, the two pairs leave kOrder alone.
    QCOMPARE(found.out, kOrder + "\n");
    const Run standard = cli(QStringList{"recover-order"} + pairs);
    // Without --wheels the same pairs do not give kOrder.
    QVERIFY(!standard.out.contains(kOrder));
}

void TestCli::keyWordGivesItsOrder() {
    const QString text = "meet me at the old mill rfpxym";
    const Run byKey = cli({"rows", "--key", "THESTRIPCIPHER", text});
    QCOMPARE(byKey.status, 0);
    const Run byOrder = cli({"rows", "--order", kStripOrder, text});
    QCOMPARE(byOrder.status, 0);
    // THESTRIPCIPHER gives exactly kStripOrder: the outputs are identical, row for row.
    QCOMPARE(byKey.out, byOrder.out);
    // And different from kOrder's rows.
    QVERIFY(byKey.out != cli({"rows", "--order", kOrder, text}).out);

    // Sent with the key word, read with the order it stands for.
    const Run sent = cli({"encrypt", "--key=THESTRIPCIPHER", "--row", "9", kMessage});
    QCOMPARE(sent.status, 0);
    const Run read = cli({"decrypt", "--order", kStripOrder}, sent.out.toLatin1());
    QCOMPARE(read.status, 0);
    QVERIFY(lettersIn(read.out).startsWith(lettersIn(kMessage)));
}

void TestCli::madeWheelsReadBack() {
    // No passphrase: a set from fresh randomness.
    const Run made = cli({"make-wheels"});
    QCOMPARE(made.status, 0);
    QVERIFY(made.err.isEmpty());
    // The output must open with a comment: "# fingerprint " and four groups of four lower-case hex
    // digits.
    const QRegularExpressionMatch comment =
        QRegularExpression("^# fingerprint ([0-9a-f]{4} [0-9a-f]{4} [0-9a-f]{4} [0-9a-f]{4})\n")
            .match(made.out);
    QVERIFY2(comment.hasMatch(), qPrintable(made.out));
    writeFile(path("made.txt"), made.out.toLatin1());

    // The output is a wheel set file as it stands, and the comment names it.
    const Run printed = cli({"fingerprint", "--wheels", path("made.txt")});
    QCOMPARE(printed.status, 0);
    // The comment's fingerprint is the file's own: the comment line does not stop the output from
    // reading as a set file.
    QCOMPARE(printed.out, comment.captured(1) + "\n");
    const Run wheels = cli({"wheels", "--wheels", path("made.txt")});
    QCOMPARE(wheels.status, 0);
    // The output is exactly the comment line followed by the set's canonical text.
    QCOMPARE(comment.captured(0) + wheels.out, made.out);

    // A new set each time, never the standard one.
    const Run again = cli({"make-wheels"});
    QCOMPARE(again.status, 0);
    // The first line, the fingerprint comment, differs between two runs.
    QVERIFY(again.out.split('\n')[0] != made.out.split('\n')[0]);
    // The standard set's fingerprint never appears.
    QVERIFY(!made.out.contains("89c4 2551 d1cc ca66"));
}

// The passphrase stretching takes seconds, so the suite runs it only here
// and once at a terminal.
void TestCli::passphraseMakesTheSameWheelsAsTheWindow() {
    // CR LF, as a file written on another system ends its lines; the CR is not the phrase's.
    const Run made = cli({"make-wheels", "--passphrase"}, "correct horse battery staple\r\nnot read\n");
    QCOMPARE(made.status, 0);
    QVERIFY(made.err.isEmpty());
    const QStringList lines = made.out.split('\n');
    QCOMPARE(lines[0], "# fingerprint " + kPhraseFingerprint);
    QCOMPARE(lines[1], kPhraseWheel1);

    writeFile(path("phrase.txt"), made.out.toLatin1());
    const Run printed = cli({"fingerprint", "--wheels", path("phrase.txt")});
    // The made set reads back from its file with the same fingerprint.
    QCOMPARE(printed.out, kPhraseFingerprint + "\n");
}

void TestCli::aTerminalIsAskedForThePassphraseTwiceUnseen_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result"); // the first line on standard output, or the message
    QTest::newRow("the same twice") << QByteArray("correct horse battery staple")
                                    << QByteArray("correct horse battery staple") << 0
                                    << "# fingerprint " + kPhraseFingerprint;
    QTest::newRow("mistyped") << QByteArray("correct horse battery staple")
                              << QByteArray("correct horse battery stapel") << 2
                              << "torvane-cli: the two passphrases differ; nothing was made\n";
}

void TestCli::aTerminalIsAskedForThePassphraseTwiceUnseen() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(int, status);
    QFETCH(QString, result);
    QByteArray echoed;
    // Each answer is typed only once its prompt ends standard error; the second prompt is "Again:
    // ".
    const Run run = cliAnsweringPrompts({"make-wheels", "--passphrase"},
                                        {{"Passphrase: ", first}, {"Again: ", second}}, echoed);
    QCOMPARE(run.status, status);
    // Both prompts come first on standard error, in order.
    QVERIFY2(run.err.startsWith("Passphrase: Again: "), qPrintable(run.err));
    if (status == 0) {
        QCOMPARE(run.out.split('\n')[0], result);
        QCOMPARE(run.out.split('\n')[1], kPhraseWheel1);
    } else {
        // After the two prompts there is only the mismatch message, and nothing on standard
        // output.
        QCOMPARE(run.err.mid(int(strlen("Passphrase: Again: "))), result);
        QVERIFY(run.out.isEmpty());
    }
    // Nothing of the phrase showed, only the line ends.
    QCOMPARE(echoed, QByteArray("\r\n\r\n"));
}

void TestCli::aTerminalRefusesABadPassphraseBeforeAskingAgain_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QString>("message"); // what follows the prompt
    QTest::addColumn<QByteArray>("echoed");
    // 13 characters, refused before "Again: " is shown.
    QTest::newRow("too short")
        << QByteArray("horse battery")
        << "torvane-cli: a passphrase needs at least 16 characters, this one has 13: a "
           "shorter one can be guessed by trying phrases\n"
        << QByteArray("\r\n");
    // Ctrl+D moves to no new line by itself: the program ends the prompt's line.
    QTest::newRow("Ctrl+D at once")
        << QByteArray("\x04")
        << "\ntorvane-cli: a passphrase needs at least 16 characters, this one has 0: "
           "a shorter one can be guessed by trying phrases\n"
        << QByteArray();
    // Bytes that are not valid UTF-8, refused as soon as the line is read.
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9 cr\xe8me br\xfbl\xe9"
                                             "e et th\xe9")
                               << "torvane-cli: the passphrase is not UTF-8 text\n"
                               << QByteArray("\r\n");
}

// A phrase that cannot make wheels is refused as soon as it is typed, before
// the user is asked to type it again.
void TestCli::aTerminalRefusesABadPassphraseBeforeAskingAgain() {
    QFETCH(QByteArray, typed);
    QFETCH(QString, message);
    QFETCH(QByteArray, echoed);
    QByteArray shown;
    // Only one answer is given: the program must end without asking again.
    const Run run = cliAnsweringPrompts({"make-wheels", "--passphrase"}, {{"Passphrase: ", typed}}, shown);
    QCOMPARE(run.status, 2);
    // The whole of standard error is the single prompt and the message, with no "Again: ".
    QCOMPARE(run.err, "Passphrase: " + message);
    QVERIFY(run.out.isEmpty());
    // The echo as the terminal showed it: "\r\n" for Enter, nothing for Ctrl+D.
    QCOMPARE(shown, echoed);
}

// A phrase of exactly the most bytes allowed is taken, whether its line ends
// in LF or CR LF, and both make the same wheels (one more byte is refused:
// wheelSetAndKeyFaults).
void TestCli::aPipedPassphraseMayRunToItsLimit() {
    QByteArray phrase;
    // 29-byte pieces added until there are at least 1024 bytes: 36 pieces make 1044, then cut to
    // 1024.
    while (phrase.size() < 1024)
        phrase += "correct horse battery staple ";
    phrase.truncate(1024);
    const Run lf = cli({"make-wheels", "--passphrase"}, phrase + "\n");
    QCOMPARE(lf.status, 0);
    QVERIFY(lf.out.startsWith("# fingerprint "));
    const Run crlf = cli({"make-wheels", "--passphrase"}, phrase + "\r\n");
    QCOMPARE(crlf.status, 0);
    // CR LF and LF give byte-identical output, so the CR never becomes part of the phrase.
    QCOMPARE(crlf.out, lf.out);
    // A phrase of its own, so its fingerprint differs from that of the four words alone.
    QVERIFY(!lf.out.contains(kPhraseFingerprint));
}

void TestCli::ctrlCAtThePassphrasePromptGivesTheEchoBack() {
    // A pseudo-terminal as in cliAnsweringPrompts; here the held slave also lets the test read the
    // terminal's settings.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);
    const QByteArray device = ptsname(terminal);
    const int held = open(device.constData(), O_RDWR | O_NOCTTY);
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.setChildProcessModifier([device] {
        const int in = open(device.constData(), O_RDWR);
        dup2(in, STDIN_FILENO);
        close(in);
    });
    process.start(QStringLiteral(TORVANE_CLI), {"make-wheels", "--passphrase"});
    QByteArray err;
    // Up to 30 seconds per read for standard error to end with the prompt.
    while (!err.endsWith("Passphrase: ") && process.waitForReadyRead(30000))
        err += process.readAllStandardError();
    termios asked{};
    QCOMPARE(tcgetattr(held, &asked), 0);
    // Echo is off while the prompt waits.
    QVERIFY(!(asked.c_lflag & ECHO)); // the prompt is up, the echo off
    ::kill(pid_t(process.processId()), SIGINT);
    QVERIFY(process.waitForFinished(30000));
    // CrashExit means the program ended by the signal rather than with an exit code.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as a shell expects
    termios after{};
    QCOMPARE(tcgetattr(held, &after), 0);
    // Echo is back on after the program has gone: it must leave the terminal as it found it.
    QVERIFY(after.c_lflag & ECHO);
    // Nothing was written to standard output.
    QVERIFY(process.readAllStandardOutput().isEmpty());
    close(held);
    close(terminal);
}

void TestCli::builtInSetsByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first"); // the first and last lines `wheels` prints
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("fingerprint");
    // The standard set's first and last lines come from the program's own alphabets.
    QTest::newRow("standard") << "standard" << 24
                              << "1 " + QString::fromLatin1(wheelAlphabets()[0].data(), 26)
                              << "24 " + QString::fromLatin1(wheelAlphabets()[23].data(), 26)
                              << "89c4 2551 d1cc ca66";
    // The discs as published, not as the program holds them.
    QTest::newRow("m94") << "m94" << 25 << "1 ABCEIGDJFVUYMHTQKZOLRXSPWN"
                         << "25 AZDNBUHYFWJLVGRCQMPSOEXTKI" << kM94Fingerprint;
    // Set names are taken in any case.
    QTest::newRow("m94 in capitals") << "M94" << 25 << "1 ABCEIGDJFVUYMHTQKZOLRXSPWN"
                                     << "25 AZDNBUHYFWJLVGRCQMPSOEXTKI" << kM94Fingerprint;
}

// --set names a set every copy carries; what it prints reads back with
// --wheels as the same set.
void TestCli::builtInSetsByName() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, fingerprint);
    const Run wheels = cli({"wheels", "--set", name});
    QCOMPARE(wheels.status, 0);
    const QStringList lines = wheels.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), count);
    QCOMPARE(lines.first(), first);
    QCOMPARE(lines.last(), last);
    const Run printed = cli({"fingerprint", "--set=" + name});
    QCOMPARE(printed.status, 0);
    QCOMPARE(printed.out, fingerprint + "\n");

    // `wheels` output written to a file must read back through --wheels with the same fingerprint.
    const QString file = path(name + ".txt");
    writeFile(file, wheels.out.toLatin1());
    QCOMPARE(cli({"fingerprint", "--wheels", file}).out, printed.out);
}

void TestCli::m94RowsFollowThePublishedDiscs_data() {
    QTest::addColumn<QStringList>("order"); // --order or --key
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row"); // the row that shows `other`
    QTest::addColumn<QString>("other");
    const QStringList sorted{"--order", kM94Order};
    // Row 1: one press on.
    QTest::newRow("a letter further along") << sorted << kM94Message << 1 << kM94NextRow;
    // From the next row, row 25 completes the 26-row turn and shows the message.
    QTest::newRow("a letter back") << sorted << kM94NextRow << 25 << kM94Message;
    // A key word repeats to a letter per disc.
    QTest::newRow("key word") << QStringList{"--key", "THESTRIPCIPHER"} << kM94Message << 0 << kM94Message;
}

// `rows` turns the 25 discs: the row one press along shows on every disc the
// letter after the message's, and the message's own row is the one marked.
void TestCli::m94RowsFollowThePublishedDiscs() {
    QFETCH(QStringList, order);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, other);
    const Run run = cli(QStringList{"rows", "--set", "m94"} + order + QStringList{text});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines[0].split(' ')[1], text);
    QCOMPARE(lines[row].split(' ')[1], other);
    QCOMPARE(lines.filter(" *").size(), 1);
    QVERIFY2(lines[kM94Message == text ? 0 : row].endsWith(" *"), qPrintable(run.out));
    if (order.first() == "--key") {
        // The order the key word gives for 25 discs; rows by key and rows by this order must
        // match.
        const QString fromKey = "22-6-3-20-23-17-9-13-1-10-14-7-4-18-24-8-5-21-25-19-11-15-2-12-16";
        QCOMPARE(run.out, cli({"rows", "--set", "m94", "--order", fromKey, text}).out);
        // And not the sorted order's rows.
        QVERIFY(run.out != cli({"rows", "--set", "m94", "--order", kM94Order, text}).out);
    }
}

// The same message one press along each way: encrypt makes the published
// row of it, and decrypt reads that row back as the message.
void TestCli::m94EncryptsAndDecryptsTheMessage() {
    const QStringList m94{"--set", "m94", "--order", kM94Order};
    // --row 1 makes the first block one press on, exactly kM94NextRow; --seed fixes everything
    // else drawn.
    const Run sent =
        cli(QStringList{"encrypt", "--row", "1", "--seed", "5"} + m94 + QStringList{kM94Message});
    QCOMPARE(sent.status, 0);
    QVERIFY2(lettersIn(sent.out).startsWith(kM94NextRow), qPrintable(sent.out));
    // Whole blocks of 25.
    QCOMPARE(lettersIn(sent.out).size() % 25, 0);

    // Only the next row as cipher: one block of 25, no fill.
    const Run read = cli(QStringList{"decrypt", "--verbose"} + m94 + QStringList{kM94NextRow});
    QCOMPARE(read.status, 0);
    QCOMPARE(lettersIn(read.out), kM94Message);
    // Decrypt finds the message 25 presses on: 1 + 25 = 26.
    QVERIFY2(read.err.contains("block 1: row 25,"), qPrintable(read.err));

    // The whole encrypted text, fill included, still starts with the message.
    const Run all = cli(QStringList{"decrypt"} + m94, sent.out.toLatin1());
    QCOMPARE(all.status, 0);
    QVERIFY(lettersIn(all.out).startsWith(kM94Message));
}

void TestCli::setsOfOtherSizesEncryptAndDecrypt_data() {
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<int>("count");
    QTest::newRow("M-94") << QStringList{"--set", "m94"} << 25;
    // Own sets of 10 and of 36 wheels, the most a set may have.
    for (const int count : {10, 36}) {
        const QString file = path(QString("own%1.txt").arg(count));
        // The same seed as ownWheelSet() makes for 24, with another count.
        writeFile(file, QByteArray::fromStdString(ownWheelSet(count).canonicalText()));
        QTest::addRow("%d wheels of our own", count) << QStringList{"--wheels", file} << count;
    }
}

// Blocks of a letter per wheel of the set in use, the key word repeated to as
// many letters; read back with the same set, never with the standard one.
void TestCli::setsOfOtherSizesEncryptAndDecrypt() {
    QFETCH(QStringList, set);
    QFETCH(int, count);
    // Harrowgate has ten letters: as long as 10 wheels, and run again for 25 or 36.
    const QStringList key{"--key", "Harrowgate"};
    const Run sent = cli(QStringList{"encrypt", "--seed", "3"} + set + key + QStringList{kMessage});
    QCOMPARE(sent.status, 0);
    // Blocks of `count` letters: the 53 letters take 60 for 10 wheels, 75 on the M-94 and 72 for
    // 36.
    QCOMPARE(lettersIn(sent.out).size() % count, 0);
    const Run read = cli(QStringList{"decrypt", "--verbose"} + set + key, sent.out.toLatin1());
    QCOMPARE(read.status, 0);
    QVERIFY2(lettersIn(read.out).startsWith(lettersIn(kMessage)), qPrintable(read.out));
    // One --verbose block line per block.
    QCOMPARE(read.err.count("block "), lettersIn(sent.out).size() / count);

    const Run standard = cli(QStringList{"decrypt"} + key, sent.out.toLatin1());
    // Any nonzero status: 2 when the length is not whole blocks of 24, otherwise 3 for a reading
    // in doubt.
    QVERIFY(standard.status != 0);
    QVERIFY(!lettersIn(standard.out).contains(lettersIn(kMessage).left(12)));

    // Rows of the set in use make known pairs under the key word's order,
    // and recover-order finds that order among those the pairs leave.
    const QString letters = lettersIn(kMessage);
    QStringList pairs;
    for (const auto &[plain, row] :
         {std::pair{letters.left(count), 5}, std::pair{letters.right(count), 21}}) {
        const Run rows = cli(QStringList{"rows"} + set + key + QStringList{plain});
        QCOMPARE(rows.status, 0);
        const QStringList lines = rows.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 26);
        // Rows 5 and 21 of each plain row's listing become the known cipher rows.
        pairs << plain << lines[row].split(' ')[1];
    }
    const Run found = cli(QStringList{"recover-order"} + set + pairs);
    QCOMPARE(found.status, 0);
    // The order the key word gives for this count, written as recover-order prints orders.
    const KeyWordOrder fromKey = wheelOrderFromKeyWord("Harrowgate", count);
    // It must be one of the printed orders, since the two pairs may leave several.
    QVERIFY(found.out.split('\n').contains(QString::fromStdString(formatWheelOrder(*fromKey.order))));
}

void TestCli::madeWheelsOfACount_data() {
    QTest::addColumn<int>("count");
    // 5 is the fewest wheels a set may have, 36 the most.
    for (const int count : {5, 25, 36})
        QTest::addRow("%d", count) << count;
}

// make-wheels --count N: N wheels that read back as the set the comment names.
void TestCli::madeWheelsOfACount() {
    QFETCH(int, count);
    const Run made = cli({"make-wheels", "--count", QString::number(count)});
    QCOMPARE(made.status, 0);
    QStringList lines = made.out.split('\n', Qt::SkipEmptyParts);
    // The comment line and one line per wheel.
    QCOMPARE(lines.size(), 1 + count);
    const QString comment = lines.takeFirst();
    for (int n = 1; n <= count; ++n)
        QVERIFY2(lines[n - 1].contains(QRegularExpression(QString("^%1 [A-Z]{26}$").arg(n))),
                 qPrintable(lines[n - 1]));
    const QString file = path(QString("made%1.txt").arg(count));
    writeFile(file, made.out.toLatin1());
    const Run printed = cli({"fingerprint", "--wheels", file});
    QCOMPARE(printed.status, 0);
    // The comment's fingerprint equals the one read from the file.
    QCOMPARE("# fingerprint " + printed.out.trimmed(), comment);
}

// A passphrase makes the same first 24 wheels whatever the count, so a set
// of 25 holds the standard-sized set of that phrase and one wheel more.
void TestCli::aLargerPassphraseSetStartsWithTheStandardSizedOne() {
    const Run made = cli({"make-wheels", "--passphrase", "--count", "25"}, "correct horse battery staple\n");
    QCOMPARE(made.status, 0);
    QStringList lines = made.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 26);
    QCOMPARE(lines.takeFirst(), "# fingerprint " + kPhrase25Fingerprint);
    QCOMPARE(lines.first(), kPhraseWheel1);
    // The first 24 wheel lines, without the comment or a final line end, make a 24-wheel set file.
    writeFile(path("phrase24of25.txt"), lines.mid(0, 24).join('\n').toLatin1());
    // They read back as the 24-wheel set of the same phrase.
    QCOMPARE(cli({"fingerprint", "--wheels", path("phrase24of25.txt")}).out, kPhraseFingerprint + "\n");
    QCOMPARE(lines.last(), kPhraseWheel25);
}

void TestCli::buildKitWritesWholeOrNothing_data() {
    QTest::addColumn<QStringList>("args"); // OUT: the file or folder written, in a folder of its own
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // on standard error, or in the file written
    QTest::newRow("M-94 for a laser") << QStringList{"--set", "m94", "--svg", "OUT"} << 0
                                      << "Torvane wheel set M-94, fingerprint 3344 0109 95ef 5431";
    QTest::newRow("own set for a laser")
        << QStringList{"--wheels", "OWN", "--svg", "OUT", "--sheet", "600x400", "--diameter", "50.5"} << 0
        << "Torvane wheel set own.txt, fingerprint " +
               QString::fromStdString(wheelSetFingerprint(ownWheelSet()));
    QTest::newRow("standard on Letter paper")
        << QStringList{"--pdf", "OUT", "--page", "letter"} << 0 << "%PDF";
    QTest::newRow("letters too small")
        << QStringList{"--svg", "OUT", "--letter-height", "2"} << 2
        << "letters 2 mm high are too small to read once made: at least 2.5 mm";
    QTest::newRow("letters too wide") << QStringList{"--set", "m94", "--pdf", "OUT", "--diameter", "40"} << 2
                                      << "the smallest diameter for them is 56.3 mm";
    QTest::newRow("hole too large") << QStringList{"--svg", "OUT", "--rod", "27"} << 2
                                    << "leaves 2.4 mm of disc inside the letters: at least 3 mm are needed";
    QTest::newRow("cut too deep") << QStringList{"--scad", "OUT", "--depth", "2.5"} << 2
                                  << "at most half the thickness, 2.4 mm";
    // 24 discs of 38 mm, while the sheet holds 4.
    QTest::newRow("sheet too small")
        << QStringList{"--svg", "OUT", "--sheet", "100x100"} << 2
        << "24 discs of 38 mm do not fit on a sheet of 100 x 100 mm (it holds 4)";
    QTest::newRow("no number")
        << QStringList{"--svg", "OUT", "--diameter", "3,8"} << 2
        << "--diameter must be a number of millimetres, such as 38 or 4.8, not \"3,8\"";
    QTest::newRow("no sheet") << QStringList{"--svg", "OUT", "--sheet", "400"} << 2
                              << "--sheet must be WIDTHxHEIGHT";
    QTest::newRow("no paper") << QStringList{"--pdf", "OUT", "--page", "a3"} << 2
                              << "--page must be a4 or letter, not \"a3\"";
    QTest::newRow("nothing to write") << QStringList{"--diameter", "40"} << 2
                                      << "--pdf FILE, --svg FILE, --stl DIR or --scad FILE is required";
    QTest::newRow("two outputs") << QStringList{"--svg", "OUT", "--pdf", "OUT"} << 2
                                 << "give one of --pdf, --svg, --stl and --scad";
    QTest::newRow("paper for a laser")
        << QStringList{"--svg", "OUT", "--page", "a4"} << 2 << "--page goes with --pdf";
    QTest::newRow("depth on paper") << QStringList{"--pdf", "OUT", "--depth", "1"} << 2
                                    << "--thickness, --depth and --raised go with --stl or --scad";
    QTest::newRow("two sets") << QStringList{"--set", "m94", "--wheels", "OWN", "--svg", "OUT"} << 2
                              << "give --set NAME or --wheels FILE, not both";
    // Status 2: --stl needs an existing folder, and that is checked before anything is written.
    QTest::newRow("no folder for the solids") << QStringList{"--stl", "OUT/none"} << 2 << "no such folder";
    // Status 1: the options are accepted, but the file cannot be written.
    QTest::newRow("no folder for the file")
        << QStringList{"--svg", "OUT/none/kit.svg"} << 1 << "could not be written";
}

// Written, the file says what set it is; refused or failed, one line on
// standard error and nothing left in the folder.
void TestCli::buildKitWritesWholeOrNothing() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, said);
    // A folder of its own for each data row, inside the fixture's, so the emptiness check sees
    // only this row's files.
    QTemporaryDir folder(path("kit-XXXXXX"));
    // OUT becomes this path, a file or a folder named kit.
    const QString out = folder.filePath("kit");
    // ^OUT replaces only the prefix, so "OUT/none/kit.svg" becomes kit/none/kit.svg, whose parent
    // folder does not exist.
    args.replaceInStrings(QRegularExpression("^OUT"), out)
        .replaceInStrings(QRegularExpression("^OWN$"), ownSetFile_);
    const Run run = cli(QStringList{"build-kit"} + args);
    QCOMPARE(run.status, status);
    QVERIFY(run.out.isEmpty());
    if (status == 0) {
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The written file names its set and fingerprint; the PDF is only checked for "%PDF".
        QVERIFY(file.readAll().contains(said.toUtf8()));
    } else {
        // A refusal is a single line beginning with the program name.
        QVERIFY2(run.err.startsWith("torvane-cli: ") && run.err.endsWith('\n') && run.err.count('\n') == 1,
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        // Refused or failed, the folder stays empty, hidden entries included.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }
}

void TestCli::challengeCheckSaysRightOrNotRight_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said"); // standard output, or what standard error says

    // FILE, CODE, NONE and OWN are turned into real paths and the check code in the test below.
    const QStringList file{"check", "--file", "FILE"};
    const QStringList code{"check", "--code", "CODE"};
    QTest::newRow("file, from arguments")
        << file + QStringList{"Meet", "me", "at", "the", "old", "mill,", "at", "noon", "today."}
        << QByteArray() << 0 << "right\n";
    // 29 letters plus 3 of fill is 32, within the 48 cipher letters: still right.
    QTest::newRow("file, from input, with fill")
        << file << QByteArray("meet me at the old mill at noon today qxz\n") << 0 << "right\n";
    // One letter changed: not right, status 3.
    QTest::newRow("file, one letter wrong")
        << file << QByteArray("meet me at the old mill at noon todax") << 3 << "not right\n";
    // 29 + 20 = 49 letters, one past the 48 of the cipher text: not right.
    QTest::newRow("file, past the cipher text")
        << file + QStringList{"MEETMEATTHEOLDMILLATNOONTODAY", "QXZVRBKQWLPTNHJSDFGQ"} << QByteArray() << 3
        << "not right\n";
    QTest::newRow("code") << code + QStringList{"meet me at the old mill at noon today"} << QByteArray() << 0
                          << "right\n";
    // The code in upper-case hex digits is accepted.
    QTest::newRow("code in capitals")
        << QStringList{"check", "--code=CAPITALS", "MEETMEATTHEOLDMILLATNOONTODAY"} << QByteArray() << 0
        << "right\n";
    // With the code alone there is no cipher length to allow fill, so one extra letter makes it
    // not right.
    QTest::newRow("code, with fill") << code << QByteArray("MEETMEATTHEOLDMILLATNOONTODAYQ") << 3
                                     << "not right\n";
    QTest::newRow("both") << file + QStringList{"--code", "CODE", "X"} << QByteArray() << 2
                          << "give --file FILE or --code CODE, not both";
    QTest::newRow("neither") << QStringList{"check", "X"} << QByteArray() << 2
                             << "--file FILE or --code CODE is required";
    QTest::newRow("not a code") << QStringList{"check", "--code", "abc", "X"} << QByteArray() << 2
                                << "--code must be the 64 hex digits of a check code";
    QTest::newRow("no file") << QStringList{"check", "--file", "NONE", "X"} << QByteArray() << 2
                             << "cannot open";
    // The own set file is not a challenge file.
    QTest::newRow("not a challenge") << QStringList{"check", "--file", "OWN", "X"} << QByteArray() << 2
                                     << "is not a header line";
    // "--" ends options, so "--!" is an answer word; with "12" the answer has no letters.
    QTest::newRow("no letters") << file + QStringList{"12", "--", "--!"} << QByteArray() << 2
                                << "the answer has no letters";
    // challenge with no action.
    QTest::newRow("nothing to do") << QStringList{"--file", "FILE"} << QByteArray() << 2
                                   << "challenge needs what to do: check";
}

// The answer is checked against the file's code or the code alone; only
// "right" or "not right" is printed, and a fault in what was given is one
// line on standard error.
void TestCli::challengeCheckSaysRightOrNotRight() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, said);
    ChallengeSalt salt{};
    // Every salt byte 7, so the code is the same on every run.
    salt.fill(7);
    Challenge challenge;
    challenge.wheels = "Standard";
    challenge.fingerprint = QString(kM94Fingerprint).toStdString();
    challenge.blocks = 2;
    challenge.blockLetters = 24;
    challenge.check = challengeCodeWithSalt("MEETMEATTHEOLDMILLATNOONTODAY", salt);
    // Two blocks of 24, 48 cipher letters: the most letters an answer checked against the file may
    // have.
    challenge.cipher = std::string(24, 'Q') + std::string(24, 'Z');
    const QString file = path("walk.challenge");
    writeFile(file, QByteArray::fromStdString(writeChallenge(challenge)));
    const QString code = QString::fromStdString(challenge.check);
    // The anchored patterns replace whole arguments only; "CAPITALS$" has no front anchor, so it
    // matches inside "--code=CAPITALS".
    args.replaceInStrings(QRegularExpression("^FILE$"), file)
        .replaceInStrings(QRegularExpression("^NONE$"), path("none.challenge"))
        .replaceInStrings(QRegularExpression("^OWN$"), ownSetFile_)
        .replaceInStrings(QRegularExpression("^CODE$"), code)
        .replaceInStrings(QRegularExpression("CAPITALS$"), code.toUpper());
    const Run run = cli(QStringList{"challenge"} + args, input);
    QCOMPARE(run.status, status);
    // Status 2, a fault in what was given: one line, nothing on standard output.
    if (status == 2) {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("torvane-cli: ") && run.err.count('\n') == 1, qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
    } else {
        // Otherwise standard output is only "right\n" or "not right\n", with nothing on standard
        // error.
        QCOMPARE(run.out, said);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }
}

// 158 letters, seven blocks: the break is sure of it in a second or two.
const char *const kChallengeText =
    "The lighthouse keeper wrote down every ship that passed the point in the long winter, "
    "and when the storms came in from the west he climbed the stairs each hour to trim the lamp "
    "and watch the water";

// A certified challenge is checked right with its message and not right with
// another; its solution is the owner's alone from the start, even under a
// umask that lets everyone read, and a symbolic link where the solution goes
// is replaced, never written through.
void TestCli::challengeMakeIsCheckedRightAndKeepsTheSolutionPrivate() {
    const QString elsewhere = path("elsewhere.txt");
    writeFile(elsewhere, "untouched\n");
    const QString solution = path("walk.solution");
    // A symbolic link where the solution is to go, pointing at a file that must stay as it is.
    QVERIFY(QFile::link(elsewhere, solution));
    // umask 0 is passed on to the child, so a file it creates gets exactly the mode it asks for;
    // 0600 must come from the program.
    const mode_t umaskBefore = umask(0);
    const Run made = cli({"challenge", "make", "--seed", "3", "--hint", "winter", "--solution", solution,
                          kChallengeText});
    // The test's own umask restored.
    umask(umaskBefore);
    QVERIFY2(made.status == 0, qPrintable(made.err));
    // Certification is reported on standard error; the challenge alone goes to standard output.
    QVERIFY2(made.err.startsWith("torvane-cli: certified. "), qPrintable(made.err));
    const ChallengeReading read = readChallenge(made.out.toStdString());
    QVERIFY2(read.challenge, read.error.c_str());
    QVERIFY(read.challenge->certified);
    // Hints are kept folded to capitals.
    QCOMPARE(read.challenge->hints, std::vector<std::string>{"WINTER"});
    // The message does not appear in the challenge.
    QVERIFY(!made.out.contains("LIGHTHOUSE"));

    struct stat status {};
    // lstat, not stat, looks at the path itself, so a link still standing there would not count as
    // a regular file.
    QCOMPARE(lstat(solution.toLocal8Bit().constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    // Read and write for the owner only.
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    // The link's old target is unchanged.
    QCOMPARE(readFile(elsewhere), QByteArray("untouched\n"));
    const QString solved = QString::fromLatin1(readFile(solution));
    QVERIFY2(solved.contains("\nMessage: " + lettersIn(kChallengeText) + "\n"), qPrintable(solved));
    QVERIFY(solved.contains(QRegularExpression("\nOrder: [0-9-]+\n")));
    // No hidden file left beside the solution.
    QCOMPARE(QDir(dir_.path()).entryList({".walk.solution*"}, QDir::Hidden | QDir::Files), QStringList());

    const QString file = path("walk.challenge");
    writeFile(file, made.out.toUtf8());
    // The whole text is piped as the answer.
    const Run right = cli({"challenge", "check", "--file", file}, QByteArray(kChallengeText));
    QCOMPARE(right.out, QString("right\n"));
    QCOMPARE(right.status, 0);
    const Run wrong = cli({"challenge", "check", "--file", file, "The lighthouse keeper slept"});
    QCOMPARE(wrong.out, QString("not right\n"));
    QCOMPARE(wrong.status, 3);
}

// Random letters are no message: never certified, whatever the time, so
// the challenge is printed saying why, and the status is 3.
void TestCli::challengeMakeNotCertifiedStillPrintsTheChallenge() {
    // 50 random letters in groups, so three blocks, and one second of search.
    const Run made = cli({"challenge", "make", "--seed", "4", "--seconds", "1",
                          "QXJZV WKPGT BFMQY LZRXH DCVNJ KQWTP ZMBXF GHQJL YVKRZ TNWPD"});
    QCOMPARE(made.status, 3);
    const ChallengeReading read = readChallenge(made.out.toStdString());
    QVERIFY2(read.challenge, read.error.c_str());
    QVERIFY(!read.challenge->certified);
    // rfind at position 0 makes this a prefix test: the reason starts with "not solvable".
    QVERIFY(read.challenge->notCertifiedBecause.rfind("not solvable", 0) == 0);
    QVERIFY2(made.err.startsWith("torvane-cli: not certified: not solvable"), qPrintable(made.err));
    // The error also says what would help.
    QVERIFY(made.err.contains("What would help: "));
}

void TestCli::challengeMakeRefusesBadInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");
    const QString text = kChallengeText;
    QTest::newRow("no letters") << QStringList{"12, 34!"} << "the text has no letters";
    // 24 letters make exactly one block.
    QTest::newRow("one block") << QStringList{"Meet me at the old mill at noon"}
                               << "24 letters make one block: a challenge needs two, more than 24 letters";
    QTest::newRow("hint not there") << QStringList{"--hint", "lantern", text}
                                    << "hint \"lantern\" is not in the message";
    // KEEPER is in the message, but not at block 2, place 1.
    QTest::newRow("hint elsewhere") << QStringList{"--hint", "KEEPER@2:1", text}
                                    << "is not in the message at block 2, place 1";
    QTest::newRow("seconds") << QStringList{"--seconds", "0", text} << "--seconds must be a number of seconds";
    QTest::newRow("seed") << QStringList{"--seed", "-1", text} << "--seed must be a whole number";
    // --give-rows takes no value, so with '=' it is an unknown option.
    QTest::newRow("rows take no value") << QStringList{"--give-rows=yes", text} << "unknown option --give-rows";
    QTest::newRow("solution folder missing")
        << QStringList{"--solution", "MISSING/walk.solution", text} << "cannot write";
    QTest::newRow("solution is a folder") << QStringList{"--solution", "FOLDER", text} << "is a folder";
    QTest::newRow("set") << QStringList{"--set", "m-94", text} << "--set must be standard or m94";
}

// Each fault is one line on standard error, nothing on standard output, and
// no solution file, not even the one being made aside.
void TestCli::challengeMakeRefusesBadInput() {
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    QTemporaryDir folder;
    // MISSING becomes a folder that does not exist inside the temporary folder, and FOLDER becomes
    // the temporary folder itself.
    args.replaceInStrings(QRegularExpression("^MISSING"), folder.filePath("missing"))
        .replaceInStrings(QRegularExpression("^FOLDER$"), folder.path());
    // A default --solution inside the temporary folder comes first; a data row's own --solution
    // follows it, and its expected error names that one.
    const Run run = cli(QStringList{"challenge", "make", "--solution", folder.filePath("walk.solution")} + args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.startsWith("torvane-cli: ") && run.err.count('\n') == 1, qPrintable(run.err));
    QVERIFY2(run.err.contains(said), qPrintable(run.err));
    // No solution file and no hidden one beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
}

QTEST_MAIN(TestCli)
#include "test_cli.moc"
