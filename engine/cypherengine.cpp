/*
 * Runs the cypher over one Module1 state and one Panel. Initialize copies each wheel's letters
 * into C, and UseOrder_Action reads the wheel order from Listbox1Rows, copies each chosen wheel
 * into P, gives each position a random row from R and shows that row's letters. Solve_Action, the
 * arrows and StepRows then turn wheels by moving PPointer and rewriting StaticText, and
 * DisplayCylinderLetters joins the shown letters and compares them with the message. R must exist
 * before any order is applied, and C holds letters only after Initialize, which none of the
 * constructors here call.
 */
#include "engine/cypherengine.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace torvane {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), upperAscii);
    return text;
}

bool equalIgnoringCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// The decimal value of a row text: an optional sign and the leading digits;
// anything else reads as 0. Values beyond 32 bits saturate.
std::int32_t decimalValue(const std::string &text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    // "-12x" reads as -12, "x12" as 0 and "+7" as 7.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Checking after every digit stops the sum long before long long could overflow:
        // "99999999999" saturates at its tenth digit.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

CypherEngine::CypherEngine() = default;

CypherEngine::CypherEngine(WheelSet wheels) {
    module_.Wheels = std::move(wheels);
}

CypherEngine::CypherEngine(Seeds seeds, WheelSet wheels) : shuffleSource_(seeds.shuffles) {
    module_.Wheels = std::move(wheels);
    module_.R = std::make_unique<RandomGenerator>(seeds.rotations);
}

std::vector<std::string> CypherEngine::shuffled(std::vector<std::string> items) {
    // Fisher-Yates over the engine's own shuffle source, never R.
    for (std::size_t i = items.size(); i > 1; --i) {
        // j comes from 0..i-1, so an item may stay in place; a list of 0 or 1 items comes back
        // unchanged.
        auto j = static_cast<std::size_t>(shuffleSource_.InRange(0, static_cast<std::int32_t>(i - 1)));
        std::swap(items[i - 1], items[j]);
    }
    return items;
}

void CypherEngine::setWheelSet(WheelSet wheels) {
    module_.Wheels = std::move(wheels);
    // C is reloaded from the new wheels first, so an order applied below copies their letters and
    // not the old ones.
    Initialize();
    // A set of another size cannot keep the order: the list starts again
    // from 1..N, as Sort leaves it.
    if (!panel_.Listbox1Rows.empty() && panel_.Listbox1Rows.size() != static_cast<std::size_t>(count()))
        panel_.Listbox1Rows = wheelNumberTexts(count());
    // With no list or no R, the wheels keep their old letters on show until an order is applied.
    if (module_.R && panel_.Listbox1Rows.size() == static_cast<std::size_t>(count()))
        UseOrder_Action();
}

void CypherEngine::Initialize() {
    for (int n = 1; n <= count(); ++n) {
        const std::string_view wheel = module_.Wheels.wheel(n);
        LetterArray letters;
        for (std::size_t i = 0; i < LettersPerWheel; ++i)
            letters[i] = std::string(1, wheel[i]);
        module_.C(n) = std::move(letters);
    }
}

void CypherEngine::LoadCylinderLetters(int n) {
    const LetterArray &wheel = module_.C(n);
    for (std::size_t i = 0; i < LettersPerWheel; ++i)
        module_.Letters[i] = wheel[i];
}

void CypherEngine::LoadLettersArray() {
    if (module_.Z >= 1 && module_.Z <= count())
        LoadCylinderLetters(module_.Z);
}

void CypherEngine::ScrambleCylinders() {
    // While the flag is up Listbox1_Change ignores any change report, so the order is applied just
    // once, below.
    module_.ScrambleFlag = true;
    auto order = shuffled(wheelNumberTexts(count()));
    // The list is refilled in one assignment: no notification ever sees a
    // half-filled list.
    panel_.Listbox1Rows = std::move(order);
    module_.ScrambleFlag = false;
    UseOrder_Action();
}

void CypherEngine::Scramble_Action() {
    ScrambleCylinders();
}

void CypherEngine::Sort_Action() {
    panel_.Listbox1Rows = wheelNumberTexts(count());
    UseOrder_Action();
}

void CypherEngine::Listbox1_Change() {
    if (module_.ScrambleFlag)
        return;
    // An order is only ever applied to a complete list.
    if (panel_.Listbox1Rows.size() != static_cast<std::size_t>(count()))
        return;
    UseOrder_Action();
    if (view_)
        view_->focusMyNote();
}

void CypherEngine::UseOrder_Action() {
    for (int i = 0; i < count(); ++i) {
        const int n = i + 1;
        const auto row = static_cast<std::size_t>(i);
        // Row i names the wheel for position i+1, so rows "3","1",... put wheel 3 at position 1; a
        // short list gives 0 for the positions it lacks.
        module_.Z = row < panel_.Listbox1Rows.size() ? decimalValue(panel_.Listbox1Rows[row]) : 0;
        LoadLettersArray();
        for (std::size_t j = 0; j < LettersPerWheel; ++j)
            module_.P(n)[j] = module_.Letters[j];
        panel_.SetC(n) = std::to_string(module_.Z);
    }
    for (int n = 1; n <= count(); ++n)
        module_.PPointer(n) = module_.R->InRange(0, LettersPerWheel - 1);
    for (int n = 1; n <= count(); ++n)
        panel_.StaticText(n) = module_.P(n)[static_cast<std::size_t>(module_.PPointer(n))];
    std::string sequence;
    // The wheel numbers are joined with '-', as in "3-1-5-2-4".
    for (int n = 1; n <= count(); ++n) {
        if (n > 1)
            sequence += '-';
        sequence += panel_.SetC(n);
    }
    panel_.CylinderSequence = std::move(sequence);
    DisplayCylinderLetters();
}

void CypherEngine::DisplayCylinderLetters() {
    std::string row;
    for (int n = 1; n <= count(); ++n)
        row += panel_.StaticText(n);
    panel_.CylinderLetters = std::move(row);
    // The match shows only when the message has exactly count() letters and equals the row,
    // ignoring case.
    panel_.MatchVisible = equalIgnoringCase(panel_.CylinderLetters, panel_.MyNote);
}

void CypherEngine::MyNote_TextChange() {
    // Solve, Scramble and the list are enabled exactly while the message has text.
    const bool hasText = !panel_.MyNote.empty();
    panel_.SolveEnabled = hasText;
    panel_.ScrambleEnabled = hasText;
    panel_.Listbox1Enabled = hasText;
}

void CypherEngine::setMyNote(std::string text) {
    panel_.MyNote = std::move(text);
    MyNote_TextChange();
}

void CypherEngine::Solve_Action() {
    typed_ = panel_.MyNote;
    std::vector<std::string> fill;
    for (char c = 'A'; c <= 'Z'; ++c)
        fill.emplace_back(1, c);
    fill = shuffled(std::move(fill));

    const std::size_t length = panel_.MyNote.size();
    if (length < static_cast<std::size_t>(count())) {
        // The fill adds count() minus the typed length letters from the shuffled alphabet, so no
        // fill letter repeats. For example, 3 typed letters on 5 wheels get fill[0] and fill[1].
        for (std::size_t i = 0; i + length < static_cast<std::size_t>(count()); ++i)
            setMyNote(upperCased(panel_.MyNote) + fill[i]);
    } else {
        // Letters past count() are kept but turn no wheel.
        setMyNote(upperCased(panel_.MyNote));
    }

    panel_.ScrambleEnabled = false;
    panel_.SolveEnabled = false;
    panel_.Listbox1Enabled = false;

    for (int n = 1; n <= count(); ++n) {
        const std::string wanted = panel_.MyNote.substr(static_cast<std::size_t>(n - 1), 1);
        // One full turn shows every letter of the wheel once; a character no
        // wheel carries leaves the wheel where it started after 26 steps.
        for (int turn = 0; turn < LettersPerWheel; ++turn) {
            if (equalIgnoringCase(panel_.StaticText(n), wanted))
                break;
            // Each step turns one row up and shows it at once, so the window displays the search.
            turnWheel(n, +1);
            DisplayCylinderLetters();
            if (view_)
                view_->showNow();
        }
    }
    DisplayCylinderLetters();
}

void CypherEngine::SolveWithFill(const std::string &row) {
    // Solve_Action sets typed_ to row, so the earlier typed letters are saved here and put back
    // after.
    std::string typed = typed_;
    setMyNote(row);
    Solve_Action();
    typed_ = std::move(typed);
}

void CypherEngine::turnWheel(int n, int rows) {
    std::int32_t &pointer = module_.PPointer(n);
    // The outer modulo brings a negative remainder back into 0..25. Pointer 0 turned -1 gives (-1
    // + 26) % 26 = 25, and pointer 24 turned +3 gives 1.
    pointer = ((pointer + rows) % LettersPerWheel + LettersPerWheel) % LettersPerWheel;
    panel_.StaticText(n) = module_.P(n)[static_cast<std::size_t>(pointer)];
}

void CypherEngine::stepAll(int direction) {
    for (int n = 1; n <= count(); ++n) {
        turnWheel(n, direction);
        // Waiting after each wheel lets the window show the wheels turning one after another.
        if (view_)
            view_->wait(StepWait);
    }
    DisplayCylinderLetters();
}

void CypherEngine::UpDownArrows25_Up() {
    stepAll(+1);
}

void CypherEngine::UpDownArrows25_Down() {
    stepAll(-1);
}

void CypherEngine::StepRows(int presses) {
    // turnWheel reduces the count modulo 26, so 30 presses move each wheel 4 rows.
    for (int n = 1; n <= count(); ++n)
        turnWheel(n, presses);
    DisplayCylinderLetters();
}

} // namespace torvane
