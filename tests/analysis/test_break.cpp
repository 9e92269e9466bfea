// Breaking a message without its key: small seeded messages that break in a
// fraction of a second, the probable word, cancelling, input the breaker
// refuses, the verdict on letters that are no message at all, and
// torvane-cli break run as a process.
#include "analysis/breaker.h"
#include "analysis/cylinder.h"
#include "analysis/daybreak.h"
#include "analysis/longmessage.h"
#include "engine/randomgenerator.h"
#include "engine/wheelset.h"
#include "receivermachine.h"
#include "tests/support/commandline.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <tuple>

using namespace torvane;

namespace {

// 192 letters: eight blocks of 24, the last one filled by the sender.
const char *const kLong =
    "The harbour master kept the ledger of every ship that came in from the sea and every "
    "barrel they unloaded, and each evening he walked along the quay to count the boats "
    "that were tied up for the night and the nets they mended";
// The same in German and French: eight blocks each.
const char *const kLongGerman =
    "Der Hafenmeister führte das Buch über jedes Schiff, das vom Meer hereinkam, und über jedes "
    "Fass, das sie abluden, und jeden Abend ging er am Kai entlang, um die Boote zu zählen, die "
    "über Nacht festgemacht waren";
const char *const kLongFrench =
    "Le maître du port tenait le registre de chaque navire qui entrait depuis la mer et de chaque "
    "tonneau que l'on déchargeait, et chaque soir il marchait le long du quai pour compter les "
    "bateaux amarrés pour la nuit";
// Three blocks, the last one filled by the sender: often too little for the
// wheel order in a few seconds.
const char *const kThree =
    "The ship came in at dawn with the grain and the men were glad to see her home safe at last";
// Two blocks, too little for the wheel order on its own.
const char *const kShort = "Send the money to the bank in the morning and then come home";
// A day's messages under one order: 47, 53 and 52 letters, two or three
// blocks each, none whole blocks.
const char *const kDay[] = {
    "The convoy leaves the northern harbour at dawn tomorrow",
    "Send two more crates of rifles and the doctor with the next train",
    "Bridge at the river is down so the column will march by the hills",
};

using test::ownSet;
using test::shuffledOrder;

// What the sender makes of a text: every block stepped to a row of its own,
// or all to one row.
Encipherment sent(const WheelOrder &order, const char *text, std::uint64_t seed,
                  std::optional<int> presses = {}, const WheelSet *wheels = nullptr) {
    RandomGenerator random(seed);
    EncipherOptions options;
    options.presses = presses;
    options.wheels = wheels;
    return encipherMessage(order, text, random, options);
}

// Random letters: no message under any order.
std::string randomLetters(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::string letters;
    for (std::size_t i = 0; i < count; ++i)
        letters += static_cast<char>('A' + random() % 26);
    return letters;
}

// The breaker's options for a test: a narrow search, so that it is quick
// even with sanitizers, time enough that the clock never decides, and the
// messages' language (English) given, as every language tried in turn shares
// the time by the clock.
BreakOptions quick() {
    BreakOptions options;
    options.beamWidth = 1500;
    options.seconds = 60;
    options.languages = Language::English;
    return options;
}

test::CommandRun cli(const QStringList &args, const QByteArray &input = {}) {
    return test::runCommand(QStringLiteral(TORVANE_CLI), args, input);
}

// torvane-cli as a user at a terminal runs it: standard error on a
// pseudo-terminal, what it showed collected, and Ctrl+C (SIGINT) sent once
// the terminal has shown `stopAt` (never when empty).
struct TerminalRun {
    int status = -1; // -1: crashed or still running after two minutes
    QString out;
    QByteArray shown; // with the terminal's CR LF for LF
};

TerminalRun cliAtTerminal(const QStringList &args, const QByteArray &stopAt = {}) {
    TerminalRun run;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0)
        return run;
    const QByteArray device = ptsname(terminal);
    // Held open here too, so that what was shown can be read once the program is gone.
    const int held = open(device.constData(), O_RDWR | O_NOCTTY);
    fcntl(terminal, F_SETFL, O_NONBLOCK);
    QProcess process;
    process.setChildProcessModifier([device] {
        const int err = open(device.constData(), O_RDWR | O_NOCTTY);
        dup2(err, STDERR_FILENO);
        close(err);
    });
    process.start(QStringLiteral(TORVANE_CLI), args);
    process.closeWriteChannel();
    auto readShown = [&] {
        char buffer[4096];
        for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
            run.shown.append(buffer, got);
    };
    QElapsedTimer clock;
    clock.start();
    bool stopped = stopAt.isEmpty();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        process.waitForFinished(20);
        readShown();
        if (!stopped && run.shown.contains(stopAt)) {
            ::kill(pid_t(process.processId()), SIGINT);
            stopped = true;
        }
    }
    if (process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    process.kill();
    process.waitForFinished();
    readShown();
    run.out = QString::fromLatin1(process.readAllStandardOutput());
    close(held);
    close(terminal);
    return run;
}

} // namespace

class TestBreak : public QObject {
    Q_OBJECT

  private slots:
    void breaksLongMessage_data();
    void breaksLongMessage();
    void breaksMessageInItsLanguage_data();
    void breaksMessageInItsLanguage();
    void sameResultOnAnyNumberOfThreads_data();
    void sameResultOnAnyNumberOfThreads();
    void breaksShortMessage_data();
    void breaksShortMessage();
    void probableWord_data();
    void probableWord();
    void wordThatFitsNoOrder();
    void knownRows();
    void knownPlaces_data();
    void knownPlaces();
    void readsKnownPlaces_data();
    void readsKnownPlaces();
    void cancel();
    void splitsMessagesAtEmptyLines_data();
    void splitsMessagesAtEmptyLines();
    void breaksADaysMessagesTogether();
    void messagesScoreEachOnItsOwn();
    void refusesAMessageOfBrokenBlocksByItsNumber_data();
    void refusesAMessageOfBrokenBlocksByItsNumber();
    void commandBreaksADaysMessages_data();
    void commandBreaksADaysMessages();
    void stopKeepsTheBestOrderOfEveryLanguageTried_data();
    void stopKeepsTheBestOrderOfEveryLanguageTried();
    void wrongLanguageIsNeverSure_data();
    void wrongLanguageIsNeverSure();
    void refusesBadInput_data();
    void refusesBadInput();
    void randomLettersAreNeverSure();
    void command_data();
    void command();
    void commandNotSure();
    void progressAtATerminal_data();
    void progressAtATerminal();
    void ctrlCPrintsTheBestOrderSoFar_data();
    void ctrlCPrintsTheBestOrderSoFar();
    void commandKnownPlaceNothingFits();
    void commandRefusesBadInput_data();
    void commandRefusesBadInput();
};

void TestBreak::breaksLongMessage_data() {
    QTest::addColumn<bool>("oneRow");
    QTest::addColumn<QString>("set"); // standard, own (24 wheels), M-94, or own36
    QTest::addColumn<int>("blocks");
    QTest::newRow("a row per block") << false << "standard" << 8;
    QTest::newRow("one row for all blocks") << true << "standard" << 8;
    QTest::newRow("a wheel set of one's own") << false << "own" << 8;
    QTest::newRow("the M-94") << false << "M-94" << 8;
    QTest::newRow("36 wheels of one's own") << false << "own36" << 5;
}

// Eight blocks give the order away (five of 36 letters): the exact order,
// each block's row and the clear text come back, and the breaker is sure of
// them.
void TestBreak::breaksLongMessage() {
    QFETCH(bool, oneRow);
    QFETCH(QString, set);
    QFETCH(int, blocks);
    const WheelSet wheels = set == "own"     ? ownSet(5)
                            : set == "M-94"  ? WheelSet::m94()
                            : set == "own36" ? ownSet(5, 36)
                                             : WheelSet::standard();
    const WheelOrder order = shuffledOrder(11, wheels.count());
    const Encipherment message =
        sent(order, kLong, 3, oneRow ? std::optional<int>(9) : std::nullopt, &wheels);
    QCOMPARE(message.cipher.size(), static_cast<std::size_t>(blocks * wheels.count()));

    BreakOptions options = quick();
    options.oneRow = oneRow;
    options.wheels = &wheels;
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
    QVERIFY(result.sure);
    QVERIFY(!result.outOfTime);
    QCOMPARE(result.clearText.substr(0, message.messageLetters), lettersOf(kLong));
    std::vector<int> presses;
    for (int sentPresses : message.presses)
        presses.push_back(RowCount - sentPresses);
    QCOMPARE(result.presses, presses);
    // The score is the order's own, and every rival reads worse.
    QCOMPARE(result.score, *scoreBrokenOrder(message.cipher, order, oneRow, wheels));
    QVERIFY(!result.runnersUp.empty());
    for (const ScoredOrder &rival : result.runnersUp) {
        QVERIFY(rival.order != order);
        QVERIFY(rival.score <= result.score - result.margin + 1e-9);
    }
    // The runners-up best first, the first of them the one the margin is taken from.
    QCOMPARE(result.runnersUp[0].score, result.score - result.margin);
    for (std::size_t i = 1; i < result.runnersUp.size(); ++i)
        QVERIFY(result.runnersUp[i].score <= result.runnersUp[i - 1].score);
    QCOMPARE(result.runnersUp[0].score,
             *scoreBrokenOrder(message.cipher, result.runnersUp[0].order, oneRow, wheels));
}

void TestBreak::breaksMessageInItsLanguage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("given"); // the language is given, else every one is tried
    QTest::newRow("German, found by itself") << kLongGerman << int(Language::German) << false;
    QTest::newRow("German, given") << kLongGerman << int(Language::German) << true;
    QTest::newRow("French, given") << kLongFrench << int(Language::French) << true;
}

// A message in another language breaks under that language's statistics;
// with every language tried, the others' first rounds end unsure and the
// message's own is sure.
void TestBreak::breaksMessageInItsLanguage() {
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(bool, given);
    const WheelOrder order = shuffledOrder(12);
    const std::string letters = text.toStdString();
    const Encipherment message = sent(order, letters.c_str(), 4);
    QCOMPARE(message.cipher.size(), std::size_t{8 * 24});
    BreakOptions options = quick();
    options.languages = given ? LanguageChoice(static_cast<Language>(language)) : std::nullopt;
    // The languages the progress reports name, each once, in turn.
    std::vector<Language> searched;
    options.progress = [&](const BreakProgress &progress) {
        if (searched.empty() || searched.back() != progress.language)
            searched.push_back(progress.language);
    };
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
    QVERIFY(result.sure);
    QCOMPARE(int(result.language), language);
    // Given, only that language is searched; else each in turn up to the message's own.
    std::vector<Language> named{static_cast<Language>(language)};
    if (!given)
        named.assign(AllLanguages.begin(),
                     std::find(AllLanguages.begin(), AllLanguages.end(), static_cast<Language>(language)) +
                         1);
    QVERIFY(searched == named);
    QCOMPARE(result.clearText.substr(0, message.messageLetters), lettersOf(letters));
}

void TestBreak::sameResultOnAnyNumberOfThreads_data() {
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("oneRow");
    QTest::addColumn<QString>("word");  // of unknown place, or empty
    QTest::addColumn<bool>("restarts"); // the case needs more than one search
    QTest::newRow("a row per block, restarts") << 4 << false << QString() << true;
    QTest::newRow("one row for all blocks") << 3 << true << QString() << false;
    QTest::newRow("a word of unknown place, a search per place")
        << 3 << false << QStringLiteral("LEDGER") << true;
}

// The search is split between threads so that the partial orders kept never
// depend on how: one, two and three threads keep as many at every position of
// every search, meet the same best orders on the way and give the same answer
// and rivals.
void TestBreak::sameResultOnAnyNumberOfThreads() {
    QFETCH(int, blocks);
    QFETCH(bool, oneRow);
    QFETCH(QString, word);
    QFETCH(bool, restarts);
    const Encipherment message =
        sent(shuffledOrder(21), kLong, 8, oneRow ? std::optional<int>(4) : std::nullopt);
    const std::string cipher = message.cipher.substr(0, static_cast<std::size_t>(blocks) * 24);
    BreakOptions options = quick();
    options.beamWidth = 300;
    options.seed = 4;
    options.oneRow = oneRow;
    if (!word.isEmpty())
        options.words.push_back({word.toStdString(), std::nullopt});
    struct Run {
        BreakResult result;
        std::vector<std::tuple<int, int, std::size_t, std::optional<double>>> steps;
    };
    std::vector<Run> runs;
    for (int threads : {1, 2, 3}) {
        Run run;
        options.threads = threads;
        options.progress = [&](const BreakProgress &p) {
            run.steps.emplace_back(p.attempt, p.positionsFilled, p.beamWidth, p.best);
        };
        run.result = breakMessage(cipher, options);
        runs.push_back(std::move(run));
    }
    const BreakResult &one = runs[0].result;
    QVERIFY2(one.error.empty(), one.error.c_str());
    QVERIFY(one.found);
    QVERIFY(!one.outOfTime); // the clock never decided
    QCOMPARE(one.attempts > 1, restarts);
    for (std::size_t r = 1; r < runs.size(); ++r) {
        const BreakResult &other = runs[r].result;
        QCOMPARE(formatWheelOrder(other.order), formatWheelOrder(one.order));
        QCOMPARE(other.score, one.score);
        QCOMPARE(other.margin, one.margin);
        QCOMPARE(other.sure, one.sure);
        QCOMPARE(other.attempts, one.attempts);
        QCOMPARE(other.clearText, one.clearText);
        QCOMPARE(other.runnersUp.size(), one.runnersUp.size());
        for (std::size_t i = 0; i < one.runnersUp.size(); ++i) {
            QCOMPARE(other.runnersUp[i].order, one.runnersUp[i].order);
            QCOMPARE(other.runnersUp[i].score, one.runnersUp[i].score);
        }
        QVERIFY(runs[r].steps == runs[0].steps);
    }
}

void TestBreak::breaksShortMessage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("orderSeed");
    QTest::newRow("2 blocks") << kShort << 31;
    QTest::newRow("3 blocks, the last filled") << kThree << 9;
}

// Two or three blocks, no word given: the search's best orders are read as
// words and polished, and the message's order comes out, sure.
void TestBreak::breaksShortMessage() {
    QFETCH(QString, text);
    QFETCH(int, orderSeed);
    const WheelOrder order = shuffledOrder(static_cast<std::uint64_t>(orderSeed));
    const std::string words = text.toStdString();
    const Encipherment message = sent(order, words.c_str(), 12);
    BreakOptions options = quick();
    options.beamWidth = 20000;
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
    QCOMPARE(result.clearText.substr(0, message.messageLetters), lettersOf(words));
    QVERIFY(result.sure);
    QVERIFY(!result.outOfTime);
}

void TestBreak::probableWord_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("at"); // -1: anywhere
    QTest::newRow("at its place in the first block") << "THEBANK" << 14;
    QTest::newRow("at its place across the blocks") << "MORNINGANDTHE" << 26;
    QTest::newRow("anywhere") << "MONEYTOTHEBANK" << -1;
    QTest::newRow("ending on the last letter") << "THENCOMEHOME" << 36;
    QTest::newRow("anywhere, ending on the last letter") << "THENCOMEHOME" << -1;
}

// Two blocks are too few to break on their own; a word of the message at
// its place, or anywhere, fixes enough of the order to find the rest.
void TestBreak::probableWord() {
    QFETCH(QString, word);
    QFETCH(int, at);
    const WheelOrder order = shuffledOrder(31);
    const Encipherment message = sent(order, kShort, 12);
    QCOMPARE(message.cipher.size(), std::size_t{48});
    if (at >= 0)
        QCOMPARE(
            lettersOf(kShort).substr(static_cast<std::size_t>(at), static_cast<std::size_t>(word.size())),
            word.toStdString());

    BreakOptions options = quick();
    // So little text leaves close rivals, so the breaker is not sure and
    // searches on until its time is up; the order it has found by then is
    // the one its first search found.
    options.seconds = 2;
    options.words.push_back({word.toStdString(), at < 0 ? std::nullopt : std::optional<std::size_t>(at)});
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
    QVERIFY(result.clearText.find(word.toStdString()) != std::string::npos);
}

// Each block's row given, as a challenge may give them: three blocks, often
// too little for the order on their own, break at once, sure, each block read
// at its own row; rows that do not fit the blocks are refused.
void TestBreak::knownRows() {
    const WheelOrder order = shuffledOrder(32);
    const Encipherment message = sent(order, kThree, 2);
    QCOMPARE(message.presses.size(), std::size_t{3});
    BreakOptions options = quick();
    options.rows = message.presses;
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
    QVERIFY(result.sure);
    const std::string letters = lettersOf(kThree);
    QCOMPARE(result.clearText.substr(0, letters.size()), letters);
    std::vector<int> presses;
    for (int row : message.presses)
        presses.push_back(RowCount - row);
    QCOMPARE(result.presses, presses);

    const std::vector<std::pair<std::vector<int>, std::string>> refused = {
        {{5}, "rows: 1 given for 3 blocks; one for every block is needed"},
        {{5, 0, 7}, "rows: a block's row is from 1 to 25"},
        {{26, 5, 7}, "rows: a block's row is from 1 to 25"},
    };
    for (const auto &[rows, error] : refused) {
        options.rows = rows;
        QCOMPARE(breakMessage(message.cipher, options).error, error);
    }
    options.rows = message.presses;
    options.oneRow = true;
    QCOMPARE(breakMessage(message.cipher, options).error,
             std::string("give each block's row or one row for all, not both"));
}

// A word said to stand where no order can put it is reported at once, not
// searched for until the time is up, and no order that breaks it is offered.
void TestBreak::wordThatFitsNoOrder() {
    const Encipherment message = sent(shuffledOrder(31), kShort, 12);
    BreakOptions options = quick();
    options.words.push_back({"MONEY", 8}); // it stands at letter 7
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY(result.nothingFits);
    QVERIFY(!result.found);
    QVERIFY(!result.sure);
    QCOMPARE(result.attempts, 1);
    QVERIFY(!result.outOfTime);
}

void TestBreak::knownPlaces_data() {
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QString>("fix"); // PLACE:WHEEL pairs; "true" puts the true wheel at each place listed
    QTest::addColumn<bool>("right");  // the places are the message's own
    // Eight true places leave the search 16 wheels to place, and the text
    // fixes them where two blocks alone are not enough in the time.
    QTest::newRow("2 blocks, 8 true places") << 2 << "true 1 4 7 10 13 16 19 22" << true;
    QTest::newRow("8 blocks, 2 true places") << 8 << "true 5 20" << true;
    // Two wheels swapped: the order that reads best is one known place away.
    QTest::newRow("8 blocks, a wheel at the place of another") << 8 << "swap 3 17" << false;
    QTest::newRow("3 blocks, true places and a wrong one")
        << 3 << "swap 2 9, true 1 4 7 13 16 19 22" << false;
}

// Known places are kept in every order tried: true ones break a shorter
// message than the text alone does, and wrong ones end with nothing fits
// or an order the breaker is not sure of, never a sure wrong order.
void TestBreak::knownPlaces() {
    QFETCH(int, blocks);
    QFETCH(QString, fix);
    QFETCH(bool, right);
    const WheelOrder order = shuffledOrder(9);
    const char *const text = blocks == 2 ? kShort : blocks == 3 ? kThree : kLong;
    const Encipherment message = sent(order, text, 9);
    QCOMPARE(message.cipher.size(), static_cast<std::size_t>(blocks * 24));
    BreakOptions options = quick();
    options.seconds = 3;
    auto wheelAt = [&](int place) { return order[static_cast<std::size_t>(place - 1)]; };
    for (const QString &part : fix.split(", ")) {
        QStringList words = part.split(' ');
        const QString kind = words.takeFirst();
        if (kind == "swap")
            options.fixed.push_back({words[0].toInt(), wheelAt(words[1].toInt())});
        else
            for (const QString &place : words)
                options.fixed.push_back({place.toInt(), wheelAt(place.toInt())});
    }
    if (right && blocks == 2) {
        // The text alone is not enough for a first search as narrow (stopped
        // as the second begins, so that the clock never decides), so the
        // known places are what breaks it.
        BreakOptions alone = options;
        alone.fixed.clear();
        alone.seconds = 60;
        std::atomic<bool> stop{false};
        alone.cancel = &stop;
        alone.progress = [&](const BreakProgress &p) { stop = stop || p.attempt > 1; };
        const BreakResult guess = breakMessage(message.cipher, alone);
        QVERIFY(guess.order != order);
        QVERIFY(!guess.sure);
    }
    const BreakResult result = breakMessage(message.cipher, options);
    QVERIFY2(result.error.empty(), result.error.c_str());
    if (right) {
        QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
        QVERIFY(result.sure);
        if (blocks == 2)
            QCOMPARE(result.attempts, 1);
        QCOMPARE(result.clearText.substr(0, message.messageLetters), lettersOf(text));
        return;
    }
    QVERIFY(!result.sure);
    if (result.found)
        for (const KnownPlace &known : options.fixed)
            QCOMPARE(result.order[static_cast<std::size_t>(known.place - 1)], known.wheel);
    QVERIFY(result.nothingFits || !result.found || result.order != order);
}

void TestBreak::readsKnownPlaces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wheels");
    QTest::addColumn<QString>("read"); // the pairs read back, or the refusal
    QTest::newRow("blanks") << "3:17 9:2" << 24 << "3:17 9:2";
    QTest::newRow("commas and blanks") << " 3:17,9:2 ,  24:1\n" << 24 << "3:17 9:2 24:1";
    QTest::newRow("none") << "  " << 24 << "";
    QTest::newRow("36 wheels") << "36:36" << 36 << "36:36";
    QTest::newRow("not a pair") << "3:17 9-2" << 24
                                << "known place \"9-2\" is not PLACE:WHEEL (for example 3:17)";
    QTest::newRow("no wheel") << "3:" << 24 << "known place \"3:\" is not PLACE:WHEEL (for example 3:17)";
    QTest::newRow("a sign") << "+3:17" << 24 << "known place \"+3:17\" is not PLACE:WHEEL (for example 3:17)";
    QTest::newRow("place 0") << "0:5" << 24 << "known place 0:5: the place must be 1 to 24";
    QTest::newRow("place past the set") << "25:5" << 24 << "known place 25:5: the place must be 1 to 24";
    QTest::newRow("wheel past the set") << "5:26" << 25 << "known place 5:26: the wheel must be 1 to 25";
    QTest::newRow("a place twice") << "3:17 3:17" << 24 << "known places 3:17 and 3:17 give place 3 twice";
    QTest::newRow("a wheel twice") << "3:17, 9:17" << 24
                                   << "known places 3:17 and 9:17 put wheel 17 at two places";
}

// As the command line and the Break window read known places.
void TestBreak::readsKnownPlaces() {
    QFETCH(QString, text);
    QFETCH(int, wheels);
    QFETCH(QString, read);
    std::string error;
    const auto places = readKnownPlaces(text.toStdString(), wheels, error);
    QString got = QString::fromStdString(error);
    if (places) {
        QVERIFY(error.empty());
        QStringList pairs;
        for (const KnownPlace &known : *places)
            pairs << QStringLiteral("%1:%2").arg(known.place).arg(known.wheel);
        got = pairs.join(' ');
    }
    QCOMPARE(got, read);
    // The breaker refuses what the reader refuses, as the reader says it.
    if (!places && read.contains(": the")) {
        BreakOptions options = quick();
        const WheelSet set = wheels == 24 ? WheelSet::standard() : ownSet(3, wheels);
        options.wheels = &set;
        const QStringList pair = read.section(' ', 2, 2).chopped(1).split(':');
        options.fixed.push_back({pair[0].toInt(), pair[1].toInt()});
        const BreakResult result =
            breakMessage(randomLetters(2 * static_cast<std::size_t>(wheels), 1), options);
        QCOMPARE(QString::fromStdString(result.error), read);
    }
}

// A cancelled search stops at once and says so; it is never sure, and what it
// found so far is still reported.
void TestBreak::cancel() {
    const std::string cipher = randomLetters(6 * 24, 2);
    std::atomic<bool> cancel{true};
    BreakOptions options = quick();
    options.cancel = &cancel;
    const BreakResult before = breakMessage(cipher, options);
    QVERIFY(before.cancelled);
    QVERIFY(!before.found);
    QVERIFY(!before.sure);

    // Cancelled from the progress report, half way through the first search.
    cancel = false;
    int reports = 0;
    options.progress = [&](const BreakProgress &progress) {
        ++reports;
        QCOMPARE(progress.attempt, 1);
        if (progress.positionsFilled == 12)
            cancel = true;
    };
    const BreakResult during = breakMessage(cipher, options);
    QVERIFY(during.cancelled);
    QCOMPARE(reports, 12);
    QVERIFY(during.found); // the best partial order, filled up: a guess
    QVERIFY(isWheelOrder(during.order));
    QVERIFY(!during.sure);
}

void TestBreak::stopKeepsTheBestOrderOfEveryLanguageTried_data() {
    QTest::addColumn<int>("language");  // stopped from a progress report of this language's
    QTest::addColumn<int>("attempt");   // search
    QTest::addColumn<int>("positions"); // when it has filled this many positions
    // The last position of English's last first-round search: the search
    // ends whole and only then is the stop seen, between two languages.
    QTest::newRow("as English's first round ends") << int(Language::English) << 2 << 24;
    QTest::newRow("at German's first position") << int(Language::German) << 3 << 1;
    QTest::newRow("half way through French") << int(Language::French) << 5 << 12;
}

// Ctrl+C with every language tried: whichever language is searching, the
// answer is the best whole order found in any language so far, never
// "nothing found" once an earlier language has found one.
void TestBreak::stopKeepsTheBestOrderOfEveryLanguageTried() {
    QFETCH(int, language);
    QFETCH(int, attempt);
    QFETCH(int, positions);
    const std::string cipher = randomLetters(6 * 24, 5);
    std::atomic<bool> cancel{false};
    BreakOptions options = quick();
    options.languages = std::nullopt;
    options.cancel = &cancel;
    std::optional<double> bestReported;
    options.progress = [&](const BreakProgress &progress) {
        if (progress.best)
            bestReported = std::max(progress.best.value(), bestReported.value_or(progress.best.value()));
        if (int(progress.language) == language && progress.attempt == attempt &&
            progress.positionsFilled == positions)
            cancel = true;
    };
    const BreakResult result = breakMessage(cipher, options);
    QVERIFY(result.cancelled);
    QVERIFY(result.found);
    QVERIFY(!result.sure);
    QVERIFY(!result.outOfTime);
    QVERIFY(isWheelOrder(result.order));
    QCOMPARE(result.clearText.size(), cipher.size());
    QCOMPARE(result.score,
             *scoreBrokenOrder(cipher, result.order, false, WheelSet::standard(), result.language));
    // No worse than the best whole order any language reported before the stop.
    QVERIFY(bestReported);
    QVERIFY2(result.score >= *bestReported - 1e-9, qPrintable(QString::number(result.score)));
}

void TestBreak::wrongLanguageIsNeverSure_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language"); // read in
    QTest::addColumn<bool>("sure");
    QTest::newRow("French read as English") << kLongFrench << int(Language::English) << false;
    QTest::newRow("English read as German") << kLong << int(Language::German) << false;
    QTest::newRow("French read as French") << kLongFrench << int(Language::French) << true;
}

// Probable words pin the sender's order, so it leads every other order by
// far whatever the language it is read in; read in a language not its own,
// it still reads poorly letter by letter, and that is never sure.
void TestBreak::wrongLanguageIsNeverSure() {
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(bool, sure);
    const WheelOrder order = shuffledOrder(12);
    const std::string letters = lettersOf(text.toStdString());
    const Encipherment message = sent(order, text.toStdString().c_str(), 4);
    BreakOptions options = quick();
    options.seconds = 2;
    options.languages = static_cast<Language>(language);
    for (std::size_t at : {std::size_t{0}, std::size_t{100}})
        options.words.push_back({letters.substr(at, 16), at});
    const BreakResult result = breakMessage(message.cipher, options);
    QCOMPARE(formatWheelOrder(result.order), formatWheelOrder(order));
    QVERIFY2(result.margin >= BreakVerdict::SureMargin, qPrintable(QString::number(result.margin)));
    QCOMPARE(result.bitsPerLetter >= BreakVerdict::EnglishBitsPerLetter, sure);
    QCOMPARE(result.sure, sure);
}

void TestBreak::refusesBadInput_data() {
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QStringList>("words"); // WORD or WORD@LETTER, LETTER counted from 0
    QTest::addColumn<int>("threads");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("error");
    const QString two = QString::fromStdString(randomLetters(48, 1));
    QTest::newRow("no letters") << "12 34 !" << QStringList() << 1 << 1.0 << "no letters to break";
    QTest::newRow("not whole blocks")
        << two.left(47) << QStringList() << 1 << 1.0
        << "47 letters: 1 letter missing for 2 whole blocks of 24, or 23 extra over 1 block";
    QTest::newRow("less than a block") << two.left(10) << QStringList() << 1 << 1.0
                                       << "10 letters: 14 letters missing for 1 whole block of 24";
    QTest::newRow("one block") << two.left(24) << QStringList() << 1 << 1.0
                               << "one block of 24 letters cannot be broken: two or more are needed";
    QTest::newRow("no threads") << two << QStringList() << 0 << 1.0 << "threads must be 1 to 256";
    QTest::newRow("no time") << two << QStringList() << 1 << 0.0
                             << "the time allowed must be more than 0 seconds";
    QTest::newRow("word not letters")
        << two << QStringList{"GO-NORTH"} << 1 << 1.0 << "probable word \"GO-NORTH\": letters A-Z only";
    QTest::newRow("word too short") << two << QStringList{"GO"} << 1 << 1.0
                                    << "probable word \"GO\" is too short (3 letters at least)";
    QTest::newRow("word too long") << two << QStringList{QString(49, 'A')} << 1 << 1.0
                                   << "probable word \"" + QString(49, 'A') + "\" is longer than the message";
    QTest::newRow("word past the end") << two << QStringList{"NORTH@44"} << 1 << 1.0
                                       << "probable word \"NORTH\" does not fit at letter 45 of 48";
    QTest::newRow("word in a block past the last")
        << two << QStringList{"DEAR@192"} << 1 << 1.0
        << "probable word \"DEAR\" cannot stand in block 9: the text has 2 blocks";
    QTest::newRow("word at the first letter past the end")
        << two << QStringList{"DEAR@48"} << 1 << 1.0
        << "probable word \"DEAR\" cannot stand in block 3: the text has 2 blocks";
    QTest::newRow("words disagree")
        << two << QStringList{"NORTH@3", "SOUTH@3"} << 1 << 1.0
        << "probable words \"NORTH\" and \"SOUTH\" put different letters at letter 4";
}

void TestBreak::refusesBadInput() {
    QFETCH(QString, cipher);
    QFETCH(QStringList, words);
    QFETCH(int, threads);
    QFETCH(double, seconds);
    QFETCH(QString, error);
    BreakOptions options = quick();
    options.threads = threads;
    options.seconds = seconds;
    for (const QString &word : words) {
        const QStringList parts = word.split('@');
        options.words.push_back({parts[0].toStdString(), parts.size() > 1
                                                             ? std::optional<std::size_t>(parts[1].toULong())
                                                             : std::nullopt});
    }
    const BreakResult result = breakMessage(cipher.toStdString(), options);
    QCOMPARE(QString::fromStdString(result.error), error);
    QVERIFY(!result.found);
    QVERIFY(!result.sure);
}

// Letters drawn at random read as English under no order: the breaker
// searches until its time is up and never calls its best guess sure.
void TestBreak::randomLettersAreNeverSure() {
    for (std::size_t blocks : {2u, 3u, 4u, 8u}) {
        BreakOptions options = quick();
        options.beamWidth = 300;
        options.seconds = 0.3;
        const BreakResult result = breakMessage(randomLetters(blocks * 24, blocks), options);
        QVERIFY(result.found);
        QVERIFY(!result.sure);
        QVERIFY(result.outOfTime);
    }
}

void TestBreak::command_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("fromStandardInput");
    QTest::addColumn<bool>("ownWheels");
    QTest::newRow("text as arguments") << QStringList{"--threads", "2"} << false << false;
    QTest::newRow("text on standard input") << QStringList{"--seed=7"} << true << false;
    QTest::newRow("a wheel set file") << QStringList() << false << true;
    QTest::newRow("one row") << QStringList{"--one-row"} << false << false;
    // ROWS: the message's own rows, one for every block.
    QTest::newRow("known rows") << QStringList{"--rows", "ROWS"} << false << false;
    // Each place given is completed with the message's own wheel there.
    QTest::newRow("known places") << QStringList{"--fix", "5", "--fix=20"} << false << false;
}

// The order on the first line, as the wheel sequence field shows it, and the
// clear text on the second; exit 0 when sure. Progress goes to a terminal
// only, so standard error stays empty here.
void TestBreak::command() {
    QFETCH(QStringList, options);
    QFETCH(bool, fromStandardInput);
    QFETCH(bool, ownWheels);
    QTemporaryDir folder;
    const WheelSet wheels = ownWheels ? ownSet(9) : WheelSet::standard();
    if (ownWheels) {
        const QString path = folder.filePath("wheels.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(wheels.canonicalText()));
        file.close();
        options << "--wheels" << path;
    }
    const bool oneRow = options.contains("--one-row");
    const WheelOrder order = shuffledOrder(41);
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i] == "--fix" || options[i].startsWith("--fix=")) {
            QString &place = options[i] == "--fix" ? options[++i] : options[i];
            place += QStringLiteral(":%1").arg(
                order[static_cast<std::size_t>(place.section('=', -1).toInt() - 1)]);
        }
    // Fifteen blocks: the more blocks, the fewer partial orders the breaker
    // keeps, and the quicker it is sure, even with sanitizers.
    const std::string text = std::string(kLong) + " " + kLong;
    const Encipherment message =
        sent(order, text.c_str(), 6, oneRow ? std::optional<int>(20) : std::nullopt, &wheels);
    QStringList rows;
    for (int row : message.presses)
        rows << QString::number(row);
    options.replaceInStrings(QRegularExpression("^ROWS$"), rows.join(','));
    const QString cipher = QString::fromStdString(groupsOfFive(message.cipher));
    QStringList args = QStringList{"break", "--seconds", "60"} + options;
    if (!fromStandardInput)
        args += cipher.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    const test::CommandRun run = cli(args, fromStandardInput ? cipher.toUtf8() : QByteArray());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3); // and the last line ended
    QCOMPARE(lines[0], QString::fromStdString(formatWheelOrder(order)));
    QVERIFY(lines[1].startsWith(QString::fromStdString(lettersOf(text))));
}

// Letters that are no message: the best guess is still printed, and the
// exit status says it is not sure.
void TestBreak::commandNotSure() {
    const test::CommandRun run =
        cli({"break", "--seconds", "0.3", "--threads", "1", QString::fromStdString(randomLetters(96, 3))});
    QCOMPARE(run.status, 3);
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(parseWheelOrder(lines[0].toStdString()).order);
    QCOMPARE(lines[1].size(), 96);
    QVERIFY2(run.err.startsWith("torvane-cli: not sure of this wheel order"), qPrintable(run.err));
}

void TestBreak::progressAtATerminal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");  // --language, or empty for every one
    QTest::addColumn<QStringList>("named"); // the languages the progress line names, in turn
    QTest::newRow("German given") << kLongGerman << "de" << QStringList{"German"};
    QTest::newRow("every language, German found")
        << kLongGerman << QString() << QStringList{"English", "German"};
}

// The progress line names the language being searched and is rewritten in
// place, each time cleared to its end so that nothing of a longer line
// before it stays behind; at the end it goes, and the verdict follows.
void TestBreak::progressAtATerminal() {
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, named);
    const WheelOrder order = shuffledOrder(12);
    const Encipherment message = sent(order, text.toStdString().c_str(), 4);
    QStringList args{"break", "--seconds", "60", "--threads", "1"};
    if (!language.isEmpty())
        args << "--language" << language;
    const TerminalRun run = cliAtTerminal(args << QString::fromStdString(message.cipher));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.split('\n')[0], QString::fromStdString(formatWheelOrder(order)));
    QVERIFY2(run.shown.endsWith("\r\033[Ktorvane-cli: sure; the clear text reads as German\r\n"),
             run.shown.right(200).constData());
    // Every line up to the one that takes the progress away.
    const QList<QByteArray> lines = run.shown.left(run.shown.lastIndexOf("\r\033[K")).split('\r');
    QStringList languages;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const QRegularExpressionMatch shown =
            QRegularExpression("^torvane-cli: search (\\d+) \\((\\w+)\\), +\\d+ of 24 positions, [0-9.]+ s"
                               "(, best -?\\d+ bits)?\033\\[K$")
                .match(QString::fromLatin1(line));
        QVERIFY2(shown.hasMatch(), line.constData());
        if (languages.isEmpty() || languages.last() != shown.captured(2))
            languages << shown.captured(2);
    }
    QCOMPARE(languages, named);
}

void TestBreak::ctrlCPrintsTheBestOrderSoFar_data() {
    QTest::addColumn<QByteArray>("stopAt");
    QTest::newRow("once the first search has ended") << QByteArray(", best ");
    QTest::newRow("as the search turns to German") << QByteArray("(German)");
}

// Ctrl+C once a whole order has been found: it is printed with its clear
// text, marked not sure and stopped, whichever language was searching.
void TestBreak::ctrlCPrintsTheBestOrderSoFar() {
    QFETCH(QByteArray, stopAt);
    const std::string cipher = randomLetters(6 * 24, 7);
    const TerminalRun run = cliAtTerminal(
        {"break", "--seconds", "120", "--threads", "1", QString::fromStdString(cipher)}, stopAt);
    QCOMPARE(run.status, 3);
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(parseWheelOrder(lines[0].toStdString()).order);
    QCOMPARE(lines[1].size(), 6 * 24);
    QVERIFY2(run.shown.contains("\r\033[Ktorvane-cli: not sure of this wheel order (stopped after "),
             run.shown.right(300).constData());
}

// A wheel said to stand where the message's order has another: an order
// that reads far better moves it, so nothing is printed as found.
void TestBreak::commandKnownPlaceNothingFits() {
    const WheelOrder order = shuffledOrder(9);
    const Encipherment message = sent(order, kLong, 9);
    const test::CommandRun run =
        cli({"break", "--language", "en", "--seconds", "20", "--fix", QStringLiteral("3:%1").arg(order[16]),
             QString::fromStdString(message.cipher)});
    QCOMPARE(run.status, 3);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err, QStringLiteral("torvane-cli: no wheel order that reads well keeps the known places and "
                                     "puts the probable words where they were said to stand\n"));
}

void TestBreak::commandRefusesBadInput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    const QString two = QString::fromStdString(randomLetters(48, 1));
    QTest::newRow("odd letters")
        << QStringList{two.left(30)}
        << "30 letters: 18 letters missing for 2 whole blocks of 24, or 6 extra over 1 block";
    QTest::newRow("block past the end")
        << QStringList{"--word", "DEAR@9:1", two}
        << "probable word \"DEAR\" cannot stand in block 9: the text has 2 blocks";
    QTest::newRow("bad place")
        << QStringList{"--word", "NORTH@0:3", two}
        << "--word NORTH@0:3: the place is BLOCK:PLACE, a block from 1 and a place from 1 to 24";
    QTest::newRow("place past 24")
        << QStringList{"--word=NORTH@1:25", two}
        << "--word NORTH@1:25: the place is BLOCK:PLACE, a block from 1 and a place from 1 to 24";
    QTest::newRow("word past the end") << QStringList{"--word", "NORTH@2:22", two}
                                       << "probable word \"NORTH\" does not fit at letter 46 of 48";
    QTest::newRow("bad seconds") << QStringList{"--seconds", "soon", two}
                                 << "--seconds must be a number of seconds above 0, not \"soon\"";
    // Read as far as they go, these would be 1 second: refused whole instead.
    for (const char *seconds : {"1x", "1,5", "1.", ".5", "1e3", "0x10", " 2", "-1", "0", "0.0", "inf", ""})
        QTest::newRow(qPrintable(QStringLiteral("seconds \"%1\"").arg(seconds)))
            << QStringList{"--seconds=" + QString(seconds), two}
            << QStringLiteral("--seconds must be a number of seconds above 0, not \"%1\"").arg(seconds);
    QTest::newRow("no threads") << QStringList{"--threads", "0", two}
                                << "--threads must be a number from 1 to 256, not \"0\"";
    QTest::newRow("bad seed") << QStringList{"--seed", "-1", two}
                              << "--seed must be a whole number, not \"-1\"";
    QTest::newRow("rows not numbers")
        << QStringList{"--rows", "4,x", two}
        << "--rows must be each block's row, 1 to 25, separated by commas, not \"4,x\"";
    QTest::newRow("row 26") << QStringList{"--rows=4,26", two}
                            << "--rows must be each block's row, 1 to 25, separated by commas, not \"4,26\"";
    QTest::newRow("rows for fewer blocks")
        << QStringList{"--rows", "4", two} << "rows: 1 given for 2 blocks; one for every block is needed";
    QTest::newRow("missing wheel set")
        << QStringList{"--wheels", "/nonexistent/wheels.txt", two}
        << "wheel set: cannot open /nonexistent/wheels.txt: No such file or directory";
    QTest::newRow("unknown option") << QStringList{"--order", "1-2-3", two} << "unknown option --order";
    QTest::newRow("value missing") << QStringList{two, "--seconds"} << "--seconds needs a value";
    QTest::newRow("known place not a pair")
        << QStringList{"--fix", "3=17", two}
        << "--fix: known place \"3=17\" is not PLACE:WHEEL (for example 3:17)";
    QTest::newRow("known place past the set")
        << QStringList{"--fix", "25:1", two} << "--fix: known place 25:1: the place must be 1 to 24";
    QTest::newRow("known wheel past a set of 25")
        << QStringList{"--set", "m94", "--fix", "2:26", QString::fromStdString(randomLetters(50, 1))}
        << "--fix: known place 2:26: the wheel must be 1 to 25";
    QTest::newRow("a place twice over two options") << QStringList{"--fix", "3:17", "--fix=3:4", two}
                                                    << "--fix: known places 3:17 and 3:4 give place 3 twice";
    QTest::newRow("a wheel twice over two options")
        << QStringList{"--fix", "3:17", "--fix", "9:17", two}
        << "--fix: known places 3:17 and 9:17 put wheel 17 at two places";
    QTest::newRow("known place missing") << QStringList{two, "--fix"} << "--fix needs a value";
    // Several messages: the one that is not whole blocks is named.
    QTest::newRow("second message not whole blocks")
        << QStringList{two + "\n\n" + two.left(30)}
        << "message 2: 30 letters: 18 letters missing for 2 whole blocks of 24, or 6 extra over 1 block";
    QTest::newRow("missing file") << QStringList{"--file", "/nonexistent/day.txt"}
                                  << "cannot open /nonexistent/day.txt: No such file or directory";
    QTest::newRow("a folder for a file") << QStringList{"--file", "/"} << "/ is a folder, not a file";
    QTest::newRow("file and text") << QStringList{"--file", "/nonexistent/day.txt", two}
                                   << "give --file FILE or TEXT, not both";
}

// Bad input: exit 2, one line on standard error, nothing on standard output.
void TestBreak::commandRefusesBadInput() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const test::CommandRun run = cli(QStringList{"break"} + args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith("torvane-cli: " + error), qPrintable(run.err));
    QCOMPARE(run.err.count('\n'), 1);
}

void TestBreak::splitsMessagesAtEmptyLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages"); // each message's letters
    QTest::newRow("one message in groups over lines")
        << "ABCDE FGHIJ\nKLMNO\n" << QStringList{"ABCDEFGHIJKLMNO"};
    QTest::newRow("an empty line between two") << "ABCDE\n\nFGHIJ" << QStringList{"ABCDE", "FGHIJ"};
    // As a mail or a Windows editor writes them.
    QTest::newRow("a line of blanks, CR LF") << "ABCDE\r\n \t\r\nFGHIJ\r\n" << QStringList{"ABCDE", "FGHIJ"};
    QTest::newRow("empty lines around and several between")
        << "\n\nABCDE\n\n\n\nFGHIJ\n\nKLMNO\n\n" << QStringList{"ABCDE", "FGHIJ", "KLMNO"};
    QTest::newRow("a part without letters is no message")
        << "ABCDE\n\n-- 12 --\n\nFGHIJ" << QStringList{"ABCDE", "FGHIJ"};
    QTest::newRow("nothing") << " \n\n" << QStringList{};
}

void TestBreak::splitsMessagesAtEmptyLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    QStringList found;
    for (const std::string &message : splitMessages(text.toStdString()))
        found << QString::fromStdString(lettersOf(message));
    QCOMPARE(found, messages);
}

// Three messages of 47 to 53 letters under one order, each with a fill and
// rows of its own: none breaks alone, together they break exactly, and each
// is read with its own fill set apart.
void TestBreak::breaksADaysMessagesTogether() {
    const WheelOrder order = shuffledOrder(23);
    std::vector<std::string> ciphers;
    for (std::uint64_t m = 0; m < 3; ++m) {
        const Encipherment message = sent(order, kDay[m], 30 + m);
        QVERIFY(message.splitExact);
        ciphers.push_back(groupsOfFive(message.cipher));
    }
    const DayBreak day = breakMessages(ciphers, quick());
    QCOMPARE(day.result.error, std::string());
    QCOMPARE(day.result.order, order);
    QVERIFY(day.result.sure);
    QCOMPARE(day.messages.size(), std::size_t(3));
    for (std::size_t m = 0; m < 3; ++m) {
        const Decipherment &read = day.messages[m];
        QCOMPARE(read.clearText().substr(0, read.fillStart), lettersOf(kDay[m]));
        QCOMPARE(read.blocks.size() * 24, lettersOf(ciphers[m]).size());
    }
    // The messages' blocks one after another, as the break read them.
    std::string all;
    for (const Decipherment &read : day.messages)
        all += read.clearText();
    QCOMPARE(day.result.clearText, all);
}

// A message's clear text never runs on into the next one's: under any order
// the messages together score the same whichever comes first. (Each alone,
// two or three blocks, is read as words too, so it scores more on its own.)
void TestBreak::messagesScoreEachOnItsOwn() {
    const WheelOrder order = shuffledOrder(23);
    std::vector<std::string> ciphers;
    for (std::uint64_t m = 0; m < 3; ++m)
        ciphers.push_back(sent(order, kDay[m], 30 + m).cipher);
    const double together = *scoreBrokenOrder(ciphers[0] + ciphers[1] + ciphers[2], order);
    QVERIFY(std::abs(*scoreBrokenOrder(ciphers[1] + ciphers[2] + ciphers[0], order) - together) < 1e-6);
    QVERIFY(std::abs(*scoreBrokenOrder(ciphers[2] + ciphers[0] + ciphers[1], order) - together) < 1e-6);
}

void TestBreak::refusesAMessageOfBrokenBlocksByItsNumber_data() {
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("error");
    const QString two = QString::fromStdString(randomLetters(48, 4));
    QTest::newRow("one message, as ever")
        << QStringList{two.left(30)}
        << "30 letters: 18 letters missing for 2 whole blocks of 24, or 6 extra over 1 block";
    QTest::newRow("the second of three")
        << QStringList{two, two.left(30), two}
        << "message 2: 30 letters: 18 letters missing for 2 whole blocks of 24, or 6 extra over 1 block";
    QTest::newRow("a message without letters") << QStringList{two, two, "12 34"} << "message 3: no letters";
    // Whole blocks each, one block alone is welcome beside the others; one
    // block in all is not.
    QTest::newRow("one block in all")
        << QStringList{two.left(24)} << "one block of 24 letters cannot be broken: two or more are needed";
}

void TestBreak::refusesAMessageOfBrokenBlocksByItsNumber() {
    QFETCH(QStringList, messages);
    QFETCH(QString, error);
    std::vector<std::string> ciphers;
    for (const QString &message : messages)
        ciphers.push_back(message.toStdString());
    const DayBreak day = breakMessages(ciphers, quick());
    QCOMPARE(QString::fromStdString(day.result.error), error);
    QVERIFY(!day.result.found);
    QVERIFY(day.messages.empty());
}

void TestBreak::commandBreaksADaysMessages_data() {
    QTest::addColumn<bool>("files"); // a --file each, or on standard input with empty lines between
    QTest::newRow("standard input") << false;
    QTest::newRow("a file each") << true;
}

// The order once, then a line for each message, its fill after a blank.
void TestBreak::commandBreaksADaysMessages() {
    QFETCH(bool, files);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const WheelOrder order = shuffledOrder(23);
    QStringList args{"break", "--threads", "1", "--language", "en"};
    QByteArray input;
    QStringList expected;
    for (std::uint64_t m = 0; m < 3; ++m) {
        const Encipherment message = sent(order, kDay[m], 30 + m);
        const QByteArray cipher = QByteArray::fromStdString(groupsOfFive(message.cipher));
        if (files) {
            QFile file(folder.filePath(QStringLiteral("message%1.txt").arg(m)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(cipher + '\n');
            args << "--file" << file.fileName();
        } else {
            input += cipher + "\n\n";
        }
        expected << QString::fromStdString(lettersOf(kDay[m]) + ' ');
    }
    const test::CommandRun run = cli(args, input);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n');
    QCOMPARE(lines.size(), 5); // and the last line ended
    QCOMPARE(lines[0], QString::fromStdString(formatWheelOrder(order)));
    for (int m = 0; m < 3; ++m) {
        QVERIFY2(lines[m + 1].startsWith(expected[m]), qPrintable(lines[m + 1]));
        QCOMPARE(lettersOf(lines[m + 1].toStdString()).size() % 24, std::size_t(0));
    }
}

QTEST_GUILESS_MAIN(TestBreak)
#include "test_break.moc"
