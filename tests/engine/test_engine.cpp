/*
 * Drives the cypher engine through its public actions and checks the results in its panel fields,
 * its module and a view that records what it was asked to do. Helpers in the anonymous namespace
 * do the setup. Machine builds an engine that has initialised and scrambled itself from fixed
 * seeds. typedAs shapes a typed message from the display row. backwardsSet and setOf build wheel
 * sets that differ from the standard one. sent and received run a sender and a receiver end to
 * end. Spread counts where symbols land over many draws, to judge whether a shuffle is even. Each
 * TestEngine slot checks one behaviour: the wheel table and sets, reading sets from text and
 * files, wheel order and scrambling, Solve and its fill, or stepping rows.
 */
#include "engine/cypherengine.h"
#include "engine/wheelsetreader.h"

#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

using namespace torvane;

namespace {

// Records what the engine asks its view to do.
class RecordingView : public EngineView {
  public:
    // Counts the requests to redraw now; the Solve test compares this count with the number of
    // single wheel turns it expects.
    void showNow() override { ++shows; }
    // Keeps every requested pause, in seconds, in call order, so a test can check both how many
    // pauses there were and how long each was.
    void wait(double seconds) override { waits.push_back(seconds); }
    void focusMyNote() override { ++focusRequests; }

    int shows = 0;
    std::vector<double> waits;
    int focusRequests = 0;
};

// A machine as the main window has it once it has opened.
struct Machine {
    // The second seed is derived from the first, so one number fixes the whole machine. view is
    // built after engine, but this body runs only once both exist, so &view is valid. setView
    // comes first, so whatever Initialize and ScrambleCylinders ask of the view is recorded.
    explicit Machine(std::uint64_t seed) : engine({seed, seed * 7919 + 1}) {
        engine.setView(&view);
        engine.Initialize();
        engine.ScrambleCylinders();
    }
    // Writes the note and then fires its change handler, as a user's edit would. Tests that set
    // MyNote without the handler do not get the enabled flags updated.
    void type(const std::string &text) {
        engine.panel().MyNote = text;
        engine.MyNote_TextChange();
    }
    // Replaces the list rows and fires the change handler, as a drag or a selection in the list
    // does.
    void setOrder(const std::vector<std::string> &rows) {
        engine.panel().Listbox1Rows = rows;
        engine.Listbox1_Change();
    }
    std::string row() const { return engine.panel().CylinderLetters; }

    CypherEngine engine;
    RecordingView view;
};

// 64-bit FNV-1a: each byte is XORed in and the hash is then multiplied by the FNV prime; unsigned
// overflow wraps modulo 2^64. Passing the previous result as hash chains several strings into one
// digest.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Returns by value, so a saved order does not follow later changes to the panel.
std::vector<std::string> orderOf(const Panel &panel) {
    return panel.Listbox1Rows;
}

// Zero-based position of letter. A letter that is absent gives letters.size(), because std::find
// returns end().
int indexIn(const LetterArray &letters, const std::string &letter) {
    return static_cast<int>(std::find(letters.begin(), letters.end(), letter) - letters.begin());
}

// Where the symbols of many shuffled draws stood: how often each symbol stood
// at each place, and how often each ordered pair stood side by side. An even
// shuffle puts every symbol everywhere, its own place included, and every
// symbol next to every other; one that only turns the sequence (a rotation)
// or only makes one long cycle does not.
class Spread {
  public:
    // atPlace_ holds symbols×places counters indexed symbol*places+place; pairs_ holds
    // symbols×symbols counters indexed first*symbols+second. With 24 and 24, each holds 576
    // counters.
    Spread(int symbols, int places)
        : symbols_(symbols), places_(places), atPlace_(static_cast<std::size_t>(symbols * places)),
          pairs_(static_cast<std::size_t>(symbols * symbols)) {}

    // A failing QCOMPARE or QVERIFY here returns from add only; QtTest still marks the running
    // test as failed.
    void add(const std::vector<int> &draw) {
        QCOMPARE_EQ(draw.size(), static_cast<std::size_t>(places_));
        for (int place = 0; place < places_; ++place) {
            const int symbol = draw[static_cast<std::size_t>(place)];
            QVERIFY(symbol >= 0 && symbol < symbols_);
            ++atPlace_[static_cast<std::size_t>(symbol * places_ + place)];
            // The first place has no left neighbour, so a draw of P places adds P−1 pairs.
            if (place > 0)
                ++pairs_[static_cast<std::size_t>(draw[static_cast<std::size_t>(place - 1)] * symbols_ +
                                                  symbol)];
        }
        // draws_ is the N on which both expected values in verifyEven rest.
        ++draws_;
    }

    // Every count within half and one and a half times its expected value.
    // The seeds are fixed, so the outcome never changes from run to run; the
    // bounds sit some five standard deviations out, so an even shuffle passes
    // them for practically any seed.
    void verifyEven() const {
        // Each draw puts one symbol at every place, so each place sees N symbols, N/symbols of
        // each. For 3000 draws of 24 wheels that is 125; for 26 fill letters it is about 115.4.
        const double perPlace = double(draws_) / symbols_;
        // N draws give N·(places−1) neighbour pairs, spread over symbols·(symbols−1) ordered pairs
        // of distinct symbols. For 3000 draws, 24 and 24 gives 3000·23/(24·23) = 125; for 26
        // symbols over 23 places it gives 3000·22/650 ≈ 101.5.
        const double perPair = double(draws_) * (places_ - 1) / (symbols_ * (symbols_ - 1));
        // An empty string means the count lies strictly between half and one and a half times the
        // expected value. For 125 the bounds are 62.5 and 187.5, both excluded. Otherwise the
        // string is a message for QVERIFY2.
        const auto within = [this](int count, double expected, const QString &what) {
            return count > expected / 2 && count < expected * 3 / 2
                       ? QString()
                       : QStringLiteral("%1: %2 times in %3 draws").arg(what).arg(count).arg(draws_);
        };
        for (int symbol = 0; symbol < symbols_; ++symbol) {
            for (int place = 0; place < places_; ++place) {
                const QString fault =
                    within(atPlace_[static_cast<std::size_t>(symbol * places_ + place)], perPlace,
                           QStringLiteral("symbol %1 at place %2").arg(symbol + 1).arg(place + 1));
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
            for (int next = 0; next < symbols_; ++next) {
                // The diagonal is skipped because perPair spreads the pairs over distinct ordered
                // pairs only.
                if (next == symbol)
                    continue;
                const QString fault =
                    within(pairs_[static_cast<std::size_t>(symbol * symbols_ + next)], perPair,
                           QStringLiteral("symbol %1 before symbol %2").arg(symbol + 1).arg(next + 1));
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
    }

  private:
    // draws_ starts at zero and grows by one for each add.
    int symbols_, places_, draws_ = 0;
    std::vector<int> atPlace_, pairs_;
};

// What LoadLettersArray does with the wheel number in Z.
enum class Load { ThatWheel, Nothing };
// How a test turns the display row into the message typed.
enum class Typed { Same, LowerCase, OneLetterOff, OneLetterShort, Empty };

// A message typed as `typed` says, from the display row `row`.
std::string typedAs(const std::string &row, Typed typed) {
    // Works on a copy, so the caller's row is left as it was.
    std::string note = row;
    switch (typed) {
    case Typed::Same:
        break;
    case Typed::LowerCase:
        // Moves each character by the distance from 'A' to 'a'. This gives lower case only because
        // the display row holds capitals A to Z.
        std::transform(note.begin(), note.end(), note.begin(),
                       [](char c) { return static_cast<char>(c - 'A' + 'a'); });
        break;
    case Typed::OneLetterOff:
        // Flips the sixth letter to another capital: A becomes B, anything else becomes A, so the
        // result always differs from the row. The row needs at least six letters.
        note[5] = note[5] == 'A' ? 'B' : 'A';
        break;
    case Typed::OneLetterShort:
        // Drops the last letter: a 24-letter row becomes 23 letters.
        note.pop_back();
        break;
    case Typed::Empty:
        note.clear();
        break;
    }
    return note;
}

// A set other than the standard one that needs no key making: every standard
// wheel read backwards.
WheelSet backwardsSet() {
    // letters owns the reversed strings and stays alive until the WheelSet has been built from
    // alphabets.
    std::array<std::string, 24> letters;
    WheelSet::Alphabets alphabets(letters.size());
    for (std::size_t w = 0; w < letters.size(); ++w) {
        // A reversed permutation of A to Z is still a permutation, so the set passes WheelSet's
        // checks.
        letters[w].assign(wheelAlphabets()[w].rbegin(), wheelAlphabets()[w].rend());
        alphabets[w] = letters[w];
    }
    return WheelSet(alphabets);
}

// A set of `count` wheels that needs no key making: the standard wheels over
// and over, each pass turned one letter further than the last.
WheelSet setOf(int count) {
    std::vector<std::string> letters;
    for (int n = 0; n < count; ++n) {
        std::string wheel(wheelAlphabets()[static_cast<std::size_t>(n % 24)]);
        // Passes of 24 wheels are turned n/24 letters: wheels 1 to 24 are the table as it is, and
        // wheels 25 to 36 are wheels 1 to 12 turned one letter. Turning keeps each wheel a
        // permutation.
        std::rotate(wheel.begin(), wheel.begin() + n / 24, wheel.end());
        letters.push_back(wheel);
    }
    return WheelSet(WheelSet::Alphabets(letters.begin(), letters.end()));
}

// The lines of a text without their line ends, and back.
QList<QByteArray> linesOf(const QByteArray &text) {
    // split leaves an empty last piece when the text ends in '\n'. Dropping it makes "a\nb\n" give
    // ["a","b"], so joinedLines writes the text back unchanged. A CR before the '\n' stays in the
    // line.
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// Every line gets end, the last one included, so the result always ends with a line end unless
// lines is empty.
QByteArray joinedLines(const QList<QByteArray> &lines, const QByteArray &end = "\n") {
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + end;
    return text;
}

// The canonical text with line n (1..24) given by `change`.
QByteArray withLine(int n, const std::function<QByteArray(QByteArray)> &change) {
    // The canonical text has one line per wheel, so n must be 1 to 24; any other n indexes outside
    // the list.
    QList<QByteArray> lines = linesOf(QByteArray::fromStdString(WheelSet::standard().canonicalText()));
    lines[n - 1] = change(lines[n - 1]);
    return joinedLines(lines);
}

// A machine carrying `wheels`, its order and rotations drawn from the seed,
// that sends a message: Solve, then `presses` rows up. The cipher row.
std::string sent(const WheelSet &wheels, std::uint64_t seed, const std::string &message, int presses,
                 std::vector<std::string> *order) {
    // Seeds {seed, seed+1} fix the order and rotations, so one seed always gives the same order.
    // After Solve the row spells the message with fill, and StepRows with a positive count moves
    // that many rows up. order must not be null.
    CypherEngine sender({seed, seed + 1}, wheels);
    sender.Initialize();
    sender.ScrambleCylinders();
    sender.panel().MyNote = message;
    sender.MyNote_TextChange();
    sender.Solve_Action();
    sender.StepRows(presses);
    *order = sender.panel().Listbox1Rows;
    return sender.panel().CylinderLetters;
}

// What a receiver carrying `wheels` reads `presses` rows down from the
// cipher row, with the wheels in the order given.
std::string received(const WheelSet &wheels, const std::vector<std::string> &order, const std::string &cipher,
                     int presses) {
    // The fixed seeds give the receiver a scramble of its own. The sender's order is then imposed
    // through Listbox1_Change, so the starting scramble does not affect the result. Solve turns
    // the wheels to show the cipher, and StepRows(-presses) walks back down as many rows as the
    // sender went up.
    CypherEngine receiver({77, 78}, wheels);
    receiver.Initialize();
    receiver.ScrambleCylinders();
    receiver.panel().MyNote = cipher;
    receiver.MyNote_TextChange();
    receiver.panel().Listbox1Rows = order;
    receiver.Listbox1_Change();
    receiver.Solve_Action();
    receiver.StepRows(-presses);
    return receiver.panel().CylinderLetters;
}

} // namespace

// Registers the enums with Qt's meta-type system, so QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(Load)
Q_DECLARE_METATYPE(Typed)

class TestEngine : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs each private slot as a test function; a slot named X_data supplies rows, and X
    // runs once for each row.
    void wheelAlphabetsKeepTheirProperties();
    void wheelAlphabetsAreFrozen();
    void standardSetIsTheWheelTable();
    void aSetHoldsOnlyPermutations();
    void setsHoldFiveTo36Wheels();
    void m94IsThePublishedDiscs();
    void readWheelSet_data();
    void readWheelSet();
    void readWheelSetFileChecksTheSizeFirst();
    void engineCarriesTheSetItIsGiven();
    void messagesGoThroughOnlyWithTheSameSet();
    void changingTheSetReappliesTheOrder();
    void aSetOfAnotherSizeStartsTheOrderAgain();
    void everySizeCarriesAMessage_data();
    void everySizeCarriesAMessage();
    void initializeFillsEveryWheelFromTheTable();
    void loadLettersArrayCopiesOnlyValidWheels_data();
    void loadLettersArrayCopiesOnlyValidWheels();

    void sortShowsTheNumericOrder();
    void scrambleAppliesAPermutation();
    void scrambleSpreadsTheWheelsEvenly();
    void draggingTheTopRowToTheBottom();
    void selectingWithoutMovingDrawsNewRotations();
    void incompleteOrFlaggedListIsNotApplied();
    void rotationDrawsCoverTheWholeRange();
    void matchFollowsTheRowIgnoringCase_data();
    void matchFollowsTheRowIgnoringCase();

    void controlsFollowTheMessage_data();
    void controlsFollowTheMessage();
    void solveSetsAShortMessageWithDistinctFill();
    void solveUpperCasesAFullMessage();
    void solveTurnsEachWheelForwardAtMost25Steps();
    void solveGivesNewFillEachTime();
    void fillLettersAreSpreadEvenly();
    void solveOnARowThatAlreadySpellsTheMessage_data();
    void solveOnARowThatAlreadySpellsTheMessage();
    void characterNoWheelCarriesLeavesTheWheelWhereItWas();
    void overlongMessageUsesTheFirst24AndNeverMatches();

    void rowStepWrapsAtTheEnds();
    void rowStepWaitsAfterEachWheel();
    void stepsAreReversibleAndCycleAfter26();
    void receiverRecoversTheSendersRow_data();
    void receiverRecoversTheSendersRow();
    void stepRowsLandsWhereThatManyPressesDo_data();
    void stepRowsLandsWhereThatManyPressesDo();
    void solveWithFillKeepsTheTypedLetters();
};

// Checks that every wheel is a 26-letter permutation, is not the plain alphabet, and is not a
// rotation of another wheel.
void TestEngine::wheelAlphabetsKeepTheirProperties() {
    const auto &wheels = wheelAlphabets();
    std::set<std::string> rotationClasses;
    for (std::string_view wheel : wheels) {
        QCOMPARE(wheel.size(), std::size_t{26});
        std::string sorted(wheel);
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QVERIFY(wheel != "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // The smallest rotation names the wheel up to turning: no two wheels may share it.
        std::string smallest(wheel);
        // Tries every cut point and keeps the lexicographically least rotation; for "BCA" the
        // candidates "CAB" and "ABC" leave "ABC".
        for (std::size_t i = 1; i < wheel.size(); ++i) {
            std::string rotated = std::string(wheel.substr(i)) + std::string(wheel.substr(0, i));
            smallest = std::min(smallest, rotated);
        }
        QVERIFY2(rotationClasses.insert(smallest).second, "a wheel is a rotation of another");
    }
    // 24 distinct classes also fixes the table at 24 wheels.
    QCOMPARE(rotationClasses.size(), std::size_t{24});
}

void TestEngine::wheelAlphabetsAreFrozen() {
    // Every copy of the program must read every other copy's messages: the
    // table may never change. Update this only for a deliberate break.
    std::uint64_t hash = 14695981039346656037ull;
    // The wheels are chained in table order, so a reordered table or a single changed letter gives
    // a different digest.
    for (std::string_view wheel : wheelAlphabets())
        hash = fnv1a(wheel, hash);
    QCOMPARE(hash, std::uint64_t{4586600357288972991ull});
}

void TestEngine::standardSetIsTheWheelTable() {
    const WheelSet &standard = WheelSet::standard();
    // A default-constructed WheelSet compares equal to the standard set.
    QVERIFY(WheelSet() == standard);
    QVERIFY(!(backwardsSet() == standard));
    std::string expectedText;
    for (int n = 1; n <= standard.count(); ++n) {
        const std::string_view table = wheelAlphabets()[static_cast<std::size_t>(n - 1)];
        QCOMPARE(standard.wheel(n), table);
        for (int letter = 0; letter < LettersPerWheel; ++letter)
            QCOMPARE(table[static_cast<std::size_t>(standard.indexOf(n, letter))], char('A' + letter));
        // Each canonical line is the wheel number, one space, the 26 letters and '\n'.
        expectedText += std::to_string(n) + " " + std::string(table) + "\n";
    }
    QCOMPARE(standard.canonicalText(), expectedText);
    // Wheels are numbered from 1, so 0 and count+1 both throw.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, standard.wheel(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, standard.wheel(25));
}

void TestEngine::aSetHoldsOnlyPermutations() {
    WheelSet::Alphabets alphabets(wheelAlphabets().begin(), wheelAlphabets().end());
    const std::string twiceA = "AACDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string short25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    for (const std::string *wrong : {&twiceA, &lower, &short25}) {
        // Wheel 24 is replaced in turn by a doubled letter, lower case, and 25 letters; each must
        // be rejected.
        alphabets[23] = *wrong;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, WheelSet{alphabets});
    }
}

void TestEngine::setsHoldFiveTo36Wheels() {
    for (int count : {5, 25, 36}) {
        const WheelSet set = setOf(count);
        QCOMPARE(set.count(), count);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, set.wheel(count + 1));
        // The text form is every wheel's line, and reads back as the same set.
        const std::string text = set.canonicalText();
        // One '\n' per wheel means the text has exactly one line per wheel.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), count);
        const WheelSetReading reading = torvane::readWheelSet(text);
        QCOMPARE(QString::fromStdString(reading.error), QString());
        // The set read back from its own canonical text compares equal to the set written.
        QVERIFY(reading.set && *reading.set == set);
    }
    for (int count : {0, 4, 37}) {
        // Sets with 0, 4 and 37 wheels are rejected whatever the wheels, and wheelCountError gives
        // the matching message.
        const std::vector<std::string_view> alphabets(static_cast<std::size_t>(count), wheelAlphabets()[0]);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, WheelSet{alphabets});
        QCOMPARE(QString::fromStdString(wheelCountError(count)),
                 QStringLiteral("%1 wheels: a set needs 5 to 36").arg(count));
    }
    // For a count of 1 the message uses the singular "wheel".
    QCOMPARE(wheelCountError(1), std::string("1 wheel: a set needs 5 to 36"));
    QVERIFY(wheelCountError(5).empty() && wheelCountError(36).empty());
}

void TestEngine::m94IsThePublishedDiscs() {
    const WheelSet &m94 = WheelSet::m94();
    // The M-94 set has 25 discs, one more than the standard table.
    QCOMPARE(m94.count(), 25);
    // Disc n is named by the letter after A on it: B for 1, Z for 25.
    for (int n = 1; n <= 25; ++n) {
        QCOMPARE(m94.wheel(n)[0], 'A');
        QCOMPARE(m94.wheel(n)[1], char('A' + n));
    }
    QCOMPARE(m94.wheel(17), std::string_view("ARMYOFTHEUSZJXDPCWGQIBKLNV"));

    // The discs in the order 1 to 25: the message, and the row one letter on.
    CypherEngine sender({5, 6}, m94);
    sender.Initialize();
    // Sort_Action puts the wheels in numeric order, which fixes the sequence shown below.
    sender.Sort_Action();
    QCOMPARE(sender.panel().CylinderSequence,
             std::string("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-"
                         "21-22-23-24-25"));
    sender.panel().MyNote = "MEETMEATTHEOLDMILLATNOONX";
    sender.MyNote_TextChange();
    sender.Solve_Action();
    // A 25-letter message fills every disc, so the row shows it with no fill letters.
    QCOMPARE(sender.panel().CylinderLetters, std::string("MEETMEATTHEOLDMILLATNOONX"));
    QVERIFY(sender.panel().MatchVisible);
    sender.StepRows(1);
    // One row up from the message; this fixed row pins the disc letters and the direction of a
    // step.
    QCOMPARE(sender.panel().CylinderLetters, std::string("HHPNZTHDZOJADWAMNGTRKTYZT"));
    // A receiver given the numeric order, Solving on this row and stepping one row down, reads the
    // message.
    QCOMPARE(received(m94, wheelNumberTexts(25), "HHPNZTHDZOJADWAMNGTRKTYZT", 1),
             std::string("MEETMEATTHEOLDMILLATNOONX"));
}

void TestEngine::readWheelSet_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    // The third column picks the set the text must read as, when it reads without error.
    QTest::addColumn<bool>("backwards"); // when read: the backwards set, else the standard one

    const QByteArray standard = QByteArray::fromStdString(WheelSet::standard().canonicalText());
    const QByteArray backwards = QByteArray::fromStdString(backwardsSet().canonicalText());
    QList<QByteArray> reversedLines = linesOf(backwards);
    std::reverse(reversedLines.begin(), reversedLines.end());

    QTest::newRow("canonical") << standard << QString() << false;
    QTest::newRow("another set") << backwards << QString() << true;
    QTest::newRow("wheels in any order") << joinedLines(reversedLines) << QString() << true;
    // Puts a comment and a blank line at the top, a whitespace-only line and "#1 ABC" before wheel
    // 5, and an extra blank line at the end. All of these lines are skipped; the '#' makes "#1
    // ABC" a comment even though it looks like a wheel.
    QTest::newRow("comments and blank lines")
        << "# our wheels\n\n" + standard.left(standard.indexOf("\n5 ") + 1) + "  \t\n#1 ABC\n" +
               standard.mid(standard.indexOf("\n5 ") + 1) + "\n"
        << QString() << false;
    QTest::newRow("lower case") << backwards.toLower() << QString() << true;
    QTest::newRow("CR LF") << joinedLines(linesOf(standard), "\r\n") << QString() << false;
    QTest::newRow("no line end at the end") << standard.chopped(1) << QString() << false;
    // "07 ..." is read as wheel 7.
    QTest::newRow("leading zero") << withLine(7, [](QByteArray l) { return "0" + l; }) << QString() << false;
    // size + 1 for '#' + (65536 − size − 2) x's + 1 for '\n' gives exactly 65536 bytes, which is
    // still accepted.
    QTest::newRow("64 KB exactly") << standard + "#" + QByteArray(65536 - standard.size() - 2, 'x') + "\n"
                                   << QString() << false;

    // Too few letters to count as a wheel line at all, so the whole line is quoted. The 12- and
    // 13-letter rows show where that ends and a wheel with the wrong letter count begins.
    QTest::newRow("short line") << withLine(9, [](QByteArray) { return QByteArray("7 ABC"); })
                                << "line 9: \"7 ABC\" is not a wheel line" << false;
    QTest::newRow("12 letters") << withLine(9, [](QByteArray) { return QByteArray("7 ABCDEFGHIJKL"); })
                                << "line 9: \"7 ABCDEFGHIJKL\" is not a wheel line" << false;
    // left(15) keeps "7 " plus 13 letters.
    QTest::newRow("13 letters") << withLine(7, [](QByteArray l) { return l.left(15); })
                                << "wheel 7: 13 letters, 26 needed" << false;
    QTest::newRow("25 letters") << withLine(7, [](QByteArray l) { return l.chopped(1); })
                                << "wheel 7: 25 letters, 26 needed" << false;
    QTest::newRow("27 letters") << withLine(7, [](QByteArray l) { return l + "A"; })
                                << "wheel 7: 27 letters, 26 needed" << false;
    // Wheel 7 is CGRSIQYEXZBUDWNMHTVOJLFPKA: Q is the first letter seen again.
    QTest::newRow("letter twice") << withLine(7, [](QByteArray l) { return l.chopped(1) + "q"; })
                                  << "wheel 7: Q appears twice" << false;
    QTest::newRow("letter 3 times") << withLine(7, [](QByteArray l) { return l.chopped(2) + "QQ"; })
                                    << "wheel 7: Q appears 3 times" << false;
    QTest::newRow("wheel missing") << standard.left(standard.indexOf("12 ")) +
                                          standard.mid(standard.indexOf("13 "))
                                   << "wheel 12 is missing" << false;
    QTest::newRow("wheel twice") << withLine(5, [](QByteArray l) { return "3" + l.mid(1); })
                                 << "wheel 3 is given twice" << false;
    QTest::newRow("wheel 37") << standard + "#\n#\n\n#\n#\n37 " + standard.mid(2, 26) + "\n"
                              << "line 30: 37 is not a wheel number (a set has at most 36 wheels)" << false;
    QTest::newRow("wheel 100") << withLine(3, [](QByteArray l) { return "100" + l.mid(1); })
                               << "line 3: 100 is not a wheel number (a set has at most 36 wheels)" << false;
    // Only the first four wheel lines; the count check reports them.
    QTest::newRow("4 wheels") << standard.left(standard.indexOf("\n5 ") + 1)
                              << "4 wheels: a set needs 5 to 36" << false;
    // Wheel 24 is replaced by a wheel numbered 25 carrying wheel 1's letters (mid(2, 26) of the
    // text). The gap is reported, not the number 25.
    QTest::newRow("a 25th wheel, the 24th left out")
        << standard.left(standard.indexOf("24 ")) + "25 " + standard.mid(2, 26) + "\n"
        << "wheel 24 is missing" << false;
    // Number 0 is rejected without the note about 36 wheels.
    QTest::newRow("wheel 0") << withLine(1, [](QByteArray l) { return "0" + l.mid(1); })
                             << "line 1: 0 is not a wheel number" << false;
    // A second space between number and letters makes the line not a wheel line.
    QTest::newRow("two blanks") << withLine(2, [](QByteArray l) { return l.insert(1, ' '); })
                                << "line 2: \"2  RJMKFGXIAWOHSDNBTQUYZPVELC\" is not a wheel line" << false;
    // A tab is not accepted as the separator.
    QTest::newRow("a tab") << withLine(2, [](QByteArray l) { return l.replace(' ', '\t'); })
                           << "line 2: \"2?RJMKFGXIAWOHSDNBTQUYZPVELC\" is not a wheel line" << false;
    QTest::newRow("blank before") << withLine(3, [](QByteArray l) { return " " + l; })
                                  << "line 3: \" 3 SIEZTARLQJVGFBDNOMYHPUKXWC\" is not a wheel line" << false;
    QTest::newRow("blank after") << withLine(3, [](QByteArray l) { return l + " "; })
                                 << "line 3: \"3 SIEZTARLQJVGFBDNOMYHPUKXWC \" is not a wheel line" << false;
    // Bytes outside A to Z inside the letters make the line not a wheel line.
    QTest::newRow("not a letter") << withLine(
                                         4,
                                         [](QByteArray l) { return l.replace('Q', QByteArray("\xc3\x84")); })
                                  << "line 4: \"4 PR??FXYBGZUJWCMOSKTDHIVLANE\" is not a wheel line" << false;
    // Lone CRs end no line: the whole text is one line, quoted shortened.
    QTest::newRow("CR line ends")
        << joinedLines(linesOf(standard), "\r")
        << "line 1: \"1 LGCXMAJZDQKHEYIWOSVRFNBUTP?2 RJMKFGXIA...\" is not a wheel line" << false;
    // Empty input and input holding only comments and blank lines give the same error.
    QTest::newRow("empty") << QByteArray() << "no wheel lines" << false;
    QTest::newRow("only comments") << QByteArray("# nothing\r\n\r\n") << "no wheel lines" << false;
    // One byte more than the limit: size + 1 + (65536 − size − 1) + 1 = 65537.
    QTest::newRow("over 64 KB") << standard + "#" + QByteArray(65536 - standard.size() - 1, 'x') + "\n"
                                << "65537 bytes is too large for a wheel set (at most 65536 bytes)" << false;
}

void TestEngine::readWheelSet() {
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QFETCH(bool, backwards);
    // Passing the pointer and the size keeps any byte, NUL included, in the text that is read.
    const WheelSetReading reading = torvane::readWheelSet(std::string_view(text.constData(), text.size()));
    QCOMPARE(QString::fromStdString(reading.error), error);
    // A set is returned exactly when there is no error.
    QCOMPARE(reading.set.has_value(), error.isEmpty());
    if (reading.set) {
        QVERIFY(*reading.set == (backwards ? backwardsSet() : WheelSet::standard()));
        // What is written reads back as the same set.
        QVERIFY(*torvane::readWheelSet(reading.set->canonicalText()).set == *reading.set);
    }
}

void TestEngine::readWheelSetFileChecksTheSizeFirst() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Converts a name inside the temporary directory to a std::filesystem path for
    // readWheelSetFile.
    const auto path = [&dir](const char *name) {
        return std::filesystem::path(dir.filePath(name).toStdString());
    };

    QFile good(dir.filePath("good.txt"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    // The file is written with CR LF line ends, so reading from a file must accept them too.
    good.write(joinedLines(linesOf(QByteArray::fromStdString(backwardsSet().canonicalText())), "\r\n"));
    good.close();
    const WheelSetReading read = readWheelSetFile(path("good.txt"));
    QCOMPARE(QString::fromStdString(read.error), QString());
    QVERIFY(read.set && *read.set == backwardsSet());

    // A gigabyte, reported by its whole size: only the size can tell it, as
    // no more than 64 KB of it is ever read.
    QFile huge(dir.filePath("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // 1 << 30 bytes is 1073741824, the number the expected message gives.
    QVERIFY(huge.resize(qint64(1) << 30));
    huge.close();
    QCOMPARE(QString::fromStdString(readWheelSetFile(path("huge.txt")).error),
             QStringLiteral("1073741824 bytes is too large for a wheel set (at most 65536 bytes)"));

    // The error for a file that is not there names the path and adds the system's reason.
    QCOMPARE(QString::fromStdString(readWheelSetFile(path("none.txt")).error),
             "cannot open " + dir.filePath("none.txt") + ": No such file or directory");
    // A directory gets its own message instead of an open error.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QCOMPARE(QString::fromStdString(readWheelSetFile(path("folder")).error),
             dir.filePath("folder") + " is a folder, not a wheel set file");
}

void TestEngine::engineCarriesTheSetItIsGiven() {
    // A default-constructed engine carries the standard set.
    QVERIFY(CypherEngine().wheelSet() == WheelSet::standard());
    CypherEngine engine({1, 2}, backwardsSet());
    engine.Initialize();
    for (int n = 1; n <= 24; ++n)
        for (std::size_t i = 0; i < 26; ++i)
            QCOMPARE(engine.module().C(n)[i], std::string(1, backwardsSet().wheel(n)[i]));
}

void TestEngine::messagesGoThroughOnlyWithTheSameSet() {
    const std::string message = "WHEELSOFOUROWNMAKEITSAFE";
    std::vector<std::string> order;
    // Seed 5 and 9 rows up, with the backwards wheels.
    const std::string cipher = sent(backwardsSet(), 5, message, 9, &order);
    QCOMPARE(received(backwardsSet(), order, cipher, 9), message);
    // The same order and cipher read on the standard wheels do not give the message back.
    QVERIFY(received(WheelSet::standard(), order, cipher, 9) != message);
    // The same machine with the standard wheels sends something else.
    std::vector<std::string> standardOrder;
    QVERIFY(sent(WheelSet::standard(), 5, message, 9, &standardOrder) != cipher);
    // The order comes from the seed alone, so both sets get the same order even though their
    // ciphers differ.
    QVERIFY(standardOrder == order);
}

void TestEngine::changingTheSetReappliesTheOrder() {
    Machine m(51);
    const std::string sequence = m.engine.panel().CylinderSequence;
    // Swapping the set on a machine that is already set up keeps the wheel sequence and reloads
    // each position from the new wheels.
    m.engine.setWheelSet(backwardsSet());
    QVERIFY(m.engine.wheelSet() == backwardsSet());
    QCOMPARE(m.engine.panel().CylinderSequence, sequence);
    for (int n = 1; n <= 24; ++n) {
        // SetC(n) holds the number of the wheel at position n, as text.
        const int wheel = std::stoi(m.engine.panel().SetC(n));
        QCOMPARE(m.engine.module().C(wheel)[0], std::string(1, backwardsSet().wheel(wheel)[0]));
        QVERIFY(m.engine.module().P(n) == m.engine.module().C(wheel));
        const auto pointer = static_cast<std::size_t>(m.engine.module().PPointer(n));
        // Each position keeps its rotation and now shows the new wheel's letter at that pointer.
        QCOMPARE(m.engine.panel().StaticText(n), std::string(1, backwardsSet().wheel(wheel)[pointer]));
    }
    // A machine not yet set up only takes the wheels.
    CypherEngine fresh;
    // On an engine that has not been initialised, only the wheels change; no row is built.
    fresh.setWheelSet(backwardsSet());
    QCOMPARE(fresh.module().C(1)[0], std::string(1, backwardsSet().wheel(1)[0]));
    QVERIFY(fresh.panel().CylinderLetters.empty());
}

void TestEngine::aSetOfAnotherSizeStartsTheOrderAgain() {
    Machine m(52);
    // A set of another size cannot keep the old order, so the order starts over at 1 to 25.
    m.engine.setWheelSet(WheelSet::m94());
    QCOMPARE(m.engine.count(), 25);
    QCOMPARE(m.engine.panel().Listbox1Rows, wheelNumberTexts(25));
    QCOMPARE(m.engine.panel().CylinderLetters.size(), std::size_t{25});
    for (int n = 1; n <= 25; ++n) {
        const auto pointer = static_cast<std::size_t>(m.engine.module().PPointer(n));
        QCOMPARE(m.engine.panel().StaticText(n), std::string(1, WheelSet::m94().wheel(n)[pointer]));
    }
    // And back to 24: nothing of the 25th wheel is left in the row.
    m.engine.setWheelSet(WheelSet::standard());
    QCOMPARE(m.engine.panel().Listbox1Rows, wheelNumberTexts(24));
    QCOMPARE(m.engine.panel().CylinderLetters.size(), std::size_t{24});
    // After returning to 24 wheels, wheel 25 is out of range.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.engine.module().C(25));
}

void TestEngine::everySizeCarriesAMessage_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("typed");
    QTest::newRow("5 wheels, short") << 5 << "sos";
    // 12 letters on 5 wheels: only "ATTAC" can travel.
    QTest::newRow("5 wheels, too long") << 5 << "ATTACKATDAWN";
    QTest::newRow("25 wheels") << 25 << "MEETMEATTHEOLDMILLATNOONX";
    QTest::newRow("36 wheels, short") << 36 << "THETHIRTYSIXWHEELS";
    QTest::newRow("36 wheels, full") << 36 << "THEMACHINEWITHTHIRTYSIXWHEELSISLARGE";
}

void TestEngine::everySizeCarriesAMessage() {
    QFETCH(int, count);
    QFETCH(QString, typed);
    const WheelSet wheels = setOf(count);
    std::vector<std::string> order;
    // The seed depends on the count, so each row uses its own order.
    const std::string cipher =
        sent(wheels, 60 + static_cast<std::uint64_t>(count), typed.toStdString(), 9, &order);
    QCOMPARE(order.size(), std::size_t(count));
    QCOMPARE(cipher.size(), std::size_t(count));
    const std::string clear = received(wheels, order, cipher, 9);
    // The row holds the typed letters first (as many as there are wheels),
    // and the rest is fill.
    const std::string head = typed.toUpper().left(count).toStdString();
    QCOMPARE(clear.substr(0, head.size()), head);
    QCOMPARE(clear.size(), std::size_t(count));
}

void TestEngine::initializeFillsEveryWheelFromTheTable() {
    CypherEngine engine({1, 2});
    // Before Initialize the wheels hold empty strings.
    QCOMPARE(engine.module().C(1)[0], std::string());
    engine.Initialize();
    for (int n = 1; n <= 24; ++n)
        for (int i = 0; i < 26; ++i)
            QCOMPARE(engine.module().C(n)[static_cast<std::size_t>(i)],
                     std::string(
                         1, wheelAlphabets()[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(i)]));
}

void TestEngine::loadLettersArrayCopiesOnlyValidWheels_data() {
    QTest::addColumn<int>("z");
    QTest::addColumn<Load>("load");
    QTest::newRow("wheel 7") << 7 << Load::ThatWheel;
    QTest::newRow("wheel 24") << 24 << Load::ThatWheel;
    QTest::newRow("zero") << 0 << Load::Nothing;
    QTest::newRow("25") << 25 << Load::Nothing;
    QTest::newRow("-1") << -1 << Load::Nothing;
}

void TestEngine::loadLettersArrayCopiesOnlyValidWheels() {
    QFETCH(int, z);
    QFETCH(Load, load);
    CypherEngine engine({1, 2});
    engine.Initialize();
    engine.module().Z = 3;
    // Loads wheel 3 first, so a rejected Z leaves a known wheel in Letters to compare with.
    engine.LoadLettersArray();
    engine.module().Z = z;
    engine.LoadLettersArray();
    // For 0, 25 and −1 Letters must still hold wheel 3.
    const int wheel = load == Load::ThatWheel ? z : 3; // else the wheel loaded before
    QVERIFY(engine.module().Letters == engine.module().C(wheel));
    // A copy, not a reference: changing the buffer leaves the wheel alone.
    engine.module().Letters[0].assign(1, '?');
    QCOMPARE(engine.module().C(wheel)[0],
             std::string(1, wheelAlphabets()[static_cast<std::size_t>(wheel - 1)][0]));
}

void TestEngine::sortShowsTheNumericOrder() {
    Machine m(11);
    // Sort_Action puts every position on its own number and loads each wheel there.
    m.engine.Sort_Action();
    const auto &panel = m.engine.panel();
    for (int n = 1; n <= 24; ++n) {
        QCOMPARE(panel.Listbox1Rows[static_cast<std::size_t>(n - 1)], std::to_string(n));
        QCOMPARE(panel.SetC(n), std::to_string(n));
        QVERIFY(m.engine.module().P(n) == m.engine.module().C(n));
    }
    QCOMPARE(panel.CylinderSequence,
             std::string("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24"));
}

void TestEngine::scrambleAppliesAPermutation() {
    Machine m(12);
    const auto first = orderOf(m.engine.panel());
    m.engine.Scramble_Action();
    const auto &panel = m.engine.panel();
    // Fixed seeds: a scramble that leaves the order as it was fails here.
    QVERIFY(panel.Listbox1Rows != first);
    std::set<std::string> seen(panel.Listbox1Rows.begin(), panel.Listbox1Rows.end());
    // 24 distinct rows means the order is a permutation of the wheels.
    QCOMPARE(seen.size(), std::size_t{24});
    std::string sequence;
    for (int n = 1; n <= 24; ++n) {
        const std::string &row = panel.Listbox1Rows[static_cast<std::size_t>(n - 1)];
        const int wheel = std::stoi(row);
        QVERIFY(wheel >= 1 && wheel <= 24);
        QCOMPARE(panel.SetC(n), row);
        QVERIFY(m.engine.module().P(n) == m.engine.module().C(wheel));
        const int pointer = m.engine.module().PPointer(n);
        // The letter shown at each position is the wheel's letter at its pointer.
        QCOMPARE(panel.StaticText(n), m.engine.module().P(n)[static_cast<std::size_t>(pointer)]);
        sequence += (n > 1 ? "-" : "") + row;
    }
    QCOMPARE(panel.CylinderSequence, sequence);
    // After a scramble the flag is clear again.
    QVERIFY(!m.engine.module().ScrambleFlag);
    // Z ends on the wheel number of the bottom row.
    QCOMPARE(m.engine.module().Z, std::stoi(panel.Listbox1Rows.back()));
}

void TestEngine::scrambleSpreadsTheWheelsEvenly() {
    Machine m(31);
    Spread spread(24, 24);
    // 3000 scrambles of 24 wheels over 24 places; row texts 1 to 24 become symbols 0 to 23.
    for (int draw = 0; draw < 3000; ++draw) {
        m.engine.Scramble_Action();
        std::vector<int> wheels;
        for (const std::string &row : m.engine.panel().Listbox1Rows)
            wheels.push_back(std::stoi(row) - 1);
        spread.add(wheels);
    }
    spread.verifyEven();
}

void TestEngine::draggingTheTopRowToTheBottom() {
    Machine m(13);
    // Wheel 5 on top, then 1 to 4, then 6 to 24.
    std::vector<std::string> order{"5", "1", "2", "3", "4"};
    for (int n = 6; n <= 24; ++n)
        order.push_back(std::to_string(n));
    m.setOrder(order);
    // The rotation moves "5" to the bottom: 1, 2, 3, 4, 6, …, 24, 5.
    std::rotate(order.begin(), order.begin() + 1, order.end()); // the drag
    // Reset so that only the focus request of the drag itself is counted.
    m.view.focusRequests = 0;
    m.setOrder(order);
    const auto &panel = m.engine.panel();
    for (int n = 1; n <= 23; ++n)
        QCOMPARE(panel.SetC(n), std::to_string(n <= 4 ? n : n + 1));
    QCOMPARE(panel.SetC(24), std::string("5"));
    QVERIFY(m.engine.module().P(24) == m.engine.module().C(5));
    QCOMPARE(m.view.focusRequests, 1);
}

void TestEngine::selectingWithoutMovingDrawsNewRotations() {
    Machine m(14);
    const auto order = orderOf(m.engine.panel());
    const auto sequence = m.engine.panel().CylinderSequence;
    const auto row = m.row();
    m.setOrder(order); // a selection reports a change with the same rows
    QVERIFY(orderOf(m.engine.panel()) == order);
    QCOMPARE(m.engine.panel().CylinderSequence, sequence);
    QVERIFY(m.row() != row); // 24 fresh draws: equal only by a 26^-24 chance
}

void TestEngine::incompleteOrFlaggedListIsNotApplied() {
    Machine m(15);
    // Removing a row leaves 23 rows, and an incomplete list must not change the row.
    const auto row = m.row();
    m.engine.panel().Listbox1Rows.pop_back();
    m.engine.Listbox1_Change();
    QCOMPARE(m.row(), row);
    m.engine.Sort_Action();
    const auto sortedRow = m.row();
    // While ScrambleFlag is set, a list change is ignored.
    m.engine.module().ScrambleFlag = true;
    m.engine.Listbox1_Change();
    QCOMPARE(m.row(), sortedRow);
    QCOMPARE(m.view.focusRequests, 0);
}

void TestEngine::rotationDrawsCoverTheWholeRange() {
    Machine m(16);
    std::set<int> drawn;
    // 40 draws of 24 pointers give 960 values, enough to expect all 26 of 0 to 25.
    for (int i = 0; i < 40; ++i) {
        m.engine.UseOrder_Action();
        for (int n = 1; n <= 24; ++n) {
            const int pointer = m.engine.module().PPointer(n);
            QVERIFY(pointer >= 0 && pointer <= 25);
            drawn.insert(pointer);
        }
    }
    QCOMPARE(drawn.size(), std::size_t{26});
}

void TestEngine::matchFollowsTheRowIgnoringCase_data() {
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<bool>("match");
    QTest::newRow("same") << Typed::Same << true;
    QTest::newRow("lower case") << Typed::LowerCase << true;
    QTest::newRow("one letter off") << Typed::OneLetterOff << false;
    QTest::newRow("shorter") << Typed::OneLetterShort << false;
    QTest::newRow("empty") << Typed::Empty << false;
}

void TestEngine::matchFollowsTheRowIgnoringCase() {
    QFETCH(Typed, typed);
    QFETCH(bool, match);
    Machine m(17);
    m.type(typedAs(m.row(), typed));
    // Recomputes the match from the typed note and the displayed row.
    m.engine.DisplayCylinderLetters();
    QCOMPARE(m.engine.panel().MatchVisible, match);
}

void TestEngine::controlsFollowTheMessage_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one letter") << "a" << true;
    QTest::newRow("24 letters") << "ABCDEFGHIJKLMNOPQRSTUVWX" << true;
    QTest::newRow("empty") << "" << false;
}

void TestEngine::controlsFollowTheMessage() {
    QFETCH(QString, note);
    QFETCH(bool, enabled);
    Machine m(18);
    const auto &panel = m.engine.panel();
    // Before anything is typed, Solve, Scramble and the list are all disabled.
    QVERIFY(!panel.SolveEnabled && !panel.ScrambleEnabled && !panel.Listbox1Enabled);
    // A letter is typed first, so the empty case is an edit from non-empty to empty.
    m.type("x");
    m.type(note.toStdString());
    QCOMPARE(panel.SolveEnabled, enabled);
    QCOMPARE(panel.ScrambleEnabled, enabled);
    QCOMPARE(panel.Listbox1Enabled, enabled);
    if (enabled) {
        // Solve locks them; the next edit unlocks them.
        m.engine.Solve_Action();
        QVERIFY(!panel.SolveEnabled && !panel.ScrambleEnabled && !panel.Listbox1Enabled);
        // Any edit of the note, even a shortening, counts as the next edit.
        m.type(panel.MyNote.substr(0, 23));
        QVERIFY(panel.SolveEnabled && panel.ScrambleEnabled && panel.Listbox1Enabled);
    }
}

void TestEngine::solveSetsAShortMessageWithDistinctFill() {
    Machine m(19);
    m.type("hello");
    m.engine.Solve_Action();
    const auto &panel = m.engine.panel();
    // 5 letters of message plus 19 fill letters make the 24 positions.
    QCOMPARE(panel.MyNote.size(), std::size_t{24});
    QCOMPARE(panel.MyNote.substr(0, 5), std::string("HELLO"));
    const std::string fill = panel.MyNote.substr(5);
    // 19 distinct fill letters: no fill letter is used twice.
    QCOMPARE(std::set<char>(fill.begin(), fill.end()).size(), std::size_t{19});
    QVERIFY(std::all_of(fill.begin(), fill.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    QCOMPARE(m.row(), panel.MyNote);
    QVERIFY(panel.MatchVisible);
}

void TestEngine::solveUpperCasesAFullMessage() {
    Machine m(20);
    m.type("meetmeatthebridgeatnoonx");
    m.engine.Solve_Action();
    QCOMPARE(m.engine.panel().MyNote, std::string("MEETMEATTHEBRIDGEATNOONX"));
    QCOMPARE(m.row(), std::string("MEETMEATTHEBRIDGEATNOONX"));
    QVERIFY(m.engine.panel().MatchVisible);
}

void TestEngine::solveTurnsEachWheelForwardAtMost25Steps() {
    Machine m(21);
    const std::string message = "ATTACKATDAWNFROMTHEWESTX";
    // Make position 1 already show its letter: it must not turn.
    m.type(message);
    // Sized 25 so that positions can be indexed 1 to 24 directly.
    std::vector<int> before(25), expected(25);
    int expectedTotal = 0;
    for (int n = 1; n <= 24; ++n) {
        before[static_cast<std::size_t>(n)] = m.engine.module().PPointer(n);
        const int target =
            indexIn(m.engine.module().P(n), std::string(1, message[static_cast<std::size_t>(n - 1)]));
        // Forward distance modulo 26: a pointer at 20 with its letter at 3 turns (3 − 20 + 26) %
        // 26 = 9 steps. A position already showing its letter turns 0.
        expected[static_cast<std::size_t>(n)] = (target - before[static_cast<std::size_t>(n)] + 26) % 26;
        expectedTotal += expected[static_cast<std::size_t>(n)];
    }
    m.view.shows = 0;
    m.engine.Solve_Action();
    // One showNow for each single step of each wheel.
    QCOMPARE(m.view.shows, expectedTotal); // every single turn reached the view
    for (int n = 1; n <= 24; ++n) {
        const int turned = (m.engine.module().PPointer(n) - before[static_cast<std::size_t>(n)] + 26) % 26;
        QCOMPARE(turned, expected[static_cast<std::size_t>(n)]);
    }
    QVERIFY(m.engine.panel().MatchVisible);
    // Solving again on the solved row turns nothing.
    m.type(message);
    m.view.shows = 0;
    m.engine.Solve_Action();
    QCOMPARE(m.view.shows, 0);
}

void TestEngine::solveGivesNewFillEachTime() {
    Machine m(22);
    m.type("HELLO");
    m.engine.Solve_Action();
    const std::string first = m.engine.panel().MyNote;
    m.type("HELLO");
    m.engine.Solve_Action();
    const std::string second = m.engine.panel().MyNote;
    QCOMPARE(second.substr(0, 5), std::string("HELLO"));
    QVERIFY(first != second); // 19 of 26 letters shuffled twice
}

void TestEngine::fillLettersAreSpreadEvenly() {
    // One letter of message: 23 places of fill, drawn from 26 letters.
    Machine m(32);
    Spread spread(26, 23);
    for (int draw = 0; draw < 3000; ++draw) {
        // Lower-case "q" each time; Solve upper-cases it, and the 23 letters after it are the
        // fill.
        m.type("q");
        m.engine.Solve_Action();
        const std::string fill = m.engine.panel().MyNote.substr(1);
        std::vector<int> letters;
        for (char c : fill)
            letters.push_back(c - 'A');
        spread.add(letters);
    }
    spread.verifyEven();
}

void TestEngine::solveOnARowThatAlreadySpellsTheMessage_data() {
    QTest::addColumn<Typed>("typed");
    QTest::newRow("the red row pasted as shown") << Typed::Same;
    QTest::newRow("the red row typed in lower case") << Typed::LowerCase;
}

void TestEngine::solveOnARowThatAlreadySpellsTheMessage() {
    QFETCH(Typed, typed);
    Machine m(33);
    const std::string row = m.row();
    m.type(typedAs(row, typed));
    // Typing alone does not set the match, even when the row already spells the note.
    QVERIFY(!m.engine.panel().MatchVisible);
    m.engine.Solve_Action();
    // shows is never reset on this machine, so the setup made no showNow calls either.
    QCOMPARE(m.view.shows, 0); // no wheel needed to turn ...
    QCOMPARE(m.row(), row);
    QCOMPARE(m.engine.panel().MyNote, row);
    QVERIFY(m.engine.panel().MatchVisible); // ... and still the row is shown as the message
}

void TestEngine::characterNoWheelCarriesLeavesTheWheelWhereItWas() {
    Machine m(23);
    // '1' at position 3 is on no wheel.
    m.type("AB1DEFGHIJKLMNOPQRSTUVWX");
    const int pointer3 = m.engine.module().PPointer(3);
    const std::string letter3 = m.engine.panel().StaticText(3);
    m.engine.Solve_Action(); // must end
    QCOMPARE(m.engine.module().PPointer(3), pointer3);
    QCOMPARE(m.engine.panel().StaticText(3), letter3);
    // Positions after the one that could not be reached are still solved.
    QCOMPARE(m.engine.panel().StaticText(4), std::string("D"));
    QVERIFY(!m.engine.panel().MatchVisible);
}

void TestEngine::overlongMessageUsesTheFirst24AndNeverMatches() {
    Machine m(24);
    m.type("abcdefghijklmnopqrstuvwxyz");
    m.engine.Solve_Action();
    // The note keeps all 26 letters, upper-cased, but the row shows only the first 24, so the two
    // never match.
    QCOMPARE(m.engine.panel().MyNote, std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    QCOMPARE(m.row(), std::string("ABCDEFGHIJKLMNOPQRSTUVWX"));
    QVERIFY(!m.engine.panel().MatchVisible);
}

void TestEngine::rowStepWrapsAtTheEnds() {
    Machine m(25);
    auto &module = m.engine.module();
    // Pointers are set directly to the ends: Up from 25 wraps to 0, Down from 0 wraps to 25.
    module.PPointer(1) = 25;
    module.PPointer(2) = 0;
    m.engine.UpDownArrows25_Up();
    QCOMPARE(module.PPointer(1), 0);
    QCOMPARE(m.engine.panel().StaticText(1), module.P(1)[0]);
    module.PPointer(2) = 0;
    m.engine.UpDownArrows25_Down();
    QCOMPARE(module.PPointer(2), 25);
    QCOMPARE(m.engine.panel().StaticText(2), module.P(2)[25]);
}

void TestEngine::rowStepWaitsAfterEachWheel() {
    Machine m(26);
    m.engine.UpDownArrows25_Down();
    // One 0.01-second pause after each of the 24 wheels.
    QCOMPARE(m.view.waits, std::vector<double>(24, 0.01));
}

void TestEngine::stepsAreReversibleAndCycleAfter26() {
    Machine m(27);
    m.type("WHEELS");
    m.engine.Solve_Action();
    const std::string message = m.engine.panel().MyNote;
    // One row up. Each wheel is a permutation, so its next letter always differs from the current
    // one.
    m.engine.UpDownArrows25_Up();
    QVERIFY(!m.engine.panel().MatchVisible);
    for (int n = 1; n <= 24; ++n) // every wheel shows another letter
        QVERIFY(m.row()[static_cast<std::size_t>(n - 1)] != message[static_cast<std::size_t>(n - 1)]);
    m.engine.UpDownArrows25_Down();
    QCOMPARE(m.row(), message);
    QVERIFY(m.engine.panel().MatchVisible);
    // 26 rows bring every wheel round once, so only the 26th press matches again.
    for (int press = 1; press <= 26; ++press) {
        m.engine.UpDownArrows25_Down();
        QCOMPARE(m.engine.panel().MatchVisible, press == 26);
    }
    QCOMPARE(m.row(), message);
}

void TestEngine::receiverRecoversTheSendersRow_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("upward");
    for (int k : {1, 5, 13, 25}) {
        QTest::addRow("k=%d down", k) << k << false;
        QTest::addRow("k=%d up", k) << k << true;
    }
}

void TestEngine::receiverRecoversTheSendersRow() {
    QFETCH(int, k);
    QFETCH(bool, upward);
    Machine sender(100 + static_cast<std::uint64_t>(k));
    sender.type("meetatnoon");
    sender.engine.Solve_Action();
    // The note after Solve includes the fill, so that whole 24-letter row is what must come back.
    const std::string clear = sender.engine.panel().MyNote; // fill letters included
    for (int i = 0; i < k; ++i)
        sender.engine.UpDownArrows25_Up();
    const std::string encrypted = sender.row();
    QVERIFY(encrypted != clear);

    Machine receiver(900 + static_cast<std::uint64_t>(k)); // its own random order and rotations
    // The receiver types before it takes the sender's order, as a user would.
    receiver.type("x");
    receiver.setOrder(sender.engine.panel().Listbox1Rows);
    QCOMPARE(receiver.engine.panel().CylinderSequence, sender.engine.panel().CylinderSequence);
    receiver.type(encrypted);
    receiver.engine.Solve_Action();
    // Going up 26 − k rows lands where going down k rows does: k = 5 means 21 presses up.
    for (int i = 0; i < (upward ? 26 - k : k); ++i)
        upward ? receiver.engine.UpDownArrows25_Up() : receiver.engine.UpDownArrows25_Down();
    QCOMPARE(receiver.row(), clear);
}

void TestEngine::stepRowsLandsWhereThatManyPressesDo_data() {
    QTest::addColumn<int>("presses"); // negative: down presses
    for (int presses : {0, 1, 7, 25, 26, 27, 60, -1, -13, -27})
        QTest::addRow("%d", presses) << presses;
}

void TestEngine::stepRowsLandsWhereThatManyPressesDo() {
    QFETCH(int, presses);
    // Two machines with the same seed start identical, so one can press and the other step.
    Machine pressed(31), stepped(31);
    for (Machine *m : {&pressed, &stepped}) {
        m->type("lanterns");
        m->engine.Solve_Action();
        // Cleared so that only the pauses of the stepping itself are compared.
        m->view.waits.clear();
    }
    for (int i = 0; i < std::abs(presses); ++i)
        presses > 0 ? pressed.engine.UpDownArrows25_Up() : pressed.engine.UpDownArrows25_Down();
    stepped.engine.StepRows(presses);

    for (int n = 1; n <= 24; ++n) {
        QCOMPARE(stepped.engine.module().PPointer(n), pressed.engine.module().PPointer(n));
        QCOMPARE(stepped.engine.panel().StaticText(n), pressed.engine.panel().StaticText(n));
    }
    QCOMPARE(stepped.row(), pressed.row());
    QCOMPARE(stepped.engine.panel().MatchVisible, pressed.engine.panel().MatchVisible);
    // In C++ the remainder keeps the sign, so −13 % 26 is −13 and −27 % 26 is −1; only 0 and 26
    // give a match.
    QCOMPARE(stepped.engine.panel().MatchVisible, presses % 26 == 0);
    // One step of many rows, not many paced presses.
    QVERIFY(stepped.view.waits.empty());
}

void TestEngine::solveWithFillKeepsTheTypedLetters() {
    Machine m(41);
    m.type("Lamps");
    m.engine.Solve_Action();
    // typedMessage keeps the text as typed, case included, not the filled and upper-cased note.
    QCOMPARE(m.engine.typedMessage(), std::string("Lamps"));
    const std::string refilled = "LAMPSQWERTYUIOPASDFGHJKL";
    // A full 24-letter row, including the typed letters, is shown and solved as it stands.
    m.engine.SolveWithFill(refilled);
    QCOMPARE(m.engine.panel().MyNote, refilled);
    QCOMPARE(m.row(), refilled);
    QVERIFY(m.engine.panel().MatchVisible);
    // A refill locks the controls just as Solve does.
    QVERIFY(!m.engine.panel().SolveEnabled);
    QVERIFY(!m.engine.panel().Listbox1Enabled);
    // A second refill keeps the letters typed, not the first refill.
    QCOMPARE(m.engine.typedMessage(), std::string("Lamps"));
    // A Solve of the user's own starts over from what is typed then.
    m.type("Rope");
    m.engine.Solve_Action();
    QCOMPARE(m.engine.typedMessage(), std::string("Rope"));
}

// Builds a main that runs TestEngine without creating an application object. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(TestEngine)
#include "test_engine.moc"
