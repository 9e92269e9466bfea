/*
 * Runs the break command: it turns the command line into BreakOptions and a wheel set, gathers the
 * cipher messages from --file files, the arguments or standard input, and hands them to
 * breakMessages. It then prints the wheel order and clear text and picks the exit status. Probable
 * words and known places are read only after every option, because their places are checked
 * against the chosen set's number of wheels. The options keep a pointer to the wheel set inside
 * the parsed arguments, so those arguments must outlive the search, which runs with Ctrl+C setting
 * its cancel flag.
 */
#include "breakcommand.h"

#include "analysis/breaker.h"
#include "analysis/cylinder.h"
#include "analysis/daybreak.h"
#include "engine/wheels.h"
#include "interruption.h"
#include "optionreader.h"
#include "textinput.h"
#include "usageerror.h"
#include "wheelcommands.h"

#include <cstdio>
#include <optional>
#include <thread>

#include <unistd.h>

namespace torvane {

using cli::secondsIn;
using cli::usage;
using cli::wholeNumber;

namespace {

// Exit statuses this command returns itself: 0 when the search is sure of the order, 3 for every
// doubtful outcome; input errors leave through usage instead.
constexpr int kSure = 0;
constexpr int kDoubt = 3;
// Bounds for --seconds: 60 when not given, and at most 7 * 24 * 3600 = 604800 seconds, a week.
constexpr double kDefaultSeconds = 60;
constexpr double kMostSeconds = 7 * 24 * 3600;
// Caps both the default thread count and what --threads accepts.
constexpr int kMostThreads = 256;

// A probable word, its place read against the blocks of `wheels`.
ProbableWord readWord(const std::string &text, const WheelSet &wheels) {
    std::string error;
    // The set's wheel count is passed so that a place after @ can be checked against the blocks;
    // on failure the error text is put after the option in the usage message.
    std::optional<ProbableWord> word = readProbableWord(text, wheels.count(), error);
    if (!word)
        usage("--word " + text + ": " + error);
    return std::move(*word);
}

// Everything the command line gives: options bound for the search, the chosen set, the positional
// texts and the --file paths.
struct BreakArguments {
    BreakOptions options;
    WheelSet wheels;
    std::vector<std::string> words;
    std::vector<std::string> files; // --file: a message (or several) each
};

// Parses the break options in one pass, then does the checks that need the wheel set; defaults are
// set before the pass so an option left out keeps them.
BreakArguments readBreakArguments(const std::vector<std::string> &args) {
    BreakArguments parsed;
    parsed.options.seconds = kDefaultSeconds;
    // hardware_concurrency may report 0 when it cannot tell; the clamp makes that 1, and a machine
    // reporting 512 gets 256.
    parsed.options.threads = static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(kMostThreads)));
    std::optional<std::string> setName, setFile;
    // Read once the set is known: a word's place runs to its number of wheels.
    std::vector<std::string> wordTexts, fixTexts;
    // readOptions collects the arguments that are not options into parsed.words and calls back
    // once per option; value() yields that option's value.
    cli::readOptions(args, parsed.words, [&](const cli::GivenOption &option) {
        const std::string &name = option.name;
        const auto &value = option.value;
        if (name == "--set") {
            setName = value();
        } else if (name == "--wheels") {
            setFile = value();
        } else if (name == "--word") {
            wordTexts.push_back(value());
        } else if (name == "--fix") {
            fixTexts.push_back(value());
        } else if (name == "--file") {
            parsed.files.push_back(value());
        } else if (name == "--seconds") {
            const std::string text = value();
            const std::optional<double> seconds = secondsIn(text);
            // The negated comparison also refuses NaN, for which every comparison is false; 0,
            // negatives and more than a week are refused too.
            if (!seconds || !(*seconds > 0) || *seconds > kMostSeconds)
                usage("--seconds must be a number of seconds above 0, not \"" + text + "\"");
            parsed.options.seconds = *seconds;
        } else if (name == "--threads") {
            const std::string text = value();
            const auto threads = wholeNumber(text, 1, kMostThreads);
            if (!threads)
                usage("--threads must be a number from 1 to 256, not \"" + text + "\"");
            parsed.options.threads = static_cast<int>(*threads);
        } else if (name == "--seed") {
            const std::string text = value();
            // Seeds run from 0 to 999999999999999999, which fits a signed 64-bit number before the
            // cast to unsigned.
            const auto seed = wholeNumber(text, 0, 999999999999999999LL);
            if (!seed)
                usage("--seed must be a whole number, not \"" + text + "\"");
            parsed.options.seed = static_cast<std::uint64_t>(*seed);
        } else if (name == "--language") {
            const std::string text = value();
            if (!readLanguageChoice(text, parsed.options.languages))
                usage("--language must be de, en, es, fr, it or auto, not \"" + text + "\"");
        } else if (name == "--rows") {
            const std::string text = value();
            // Cleared first so that a repeated --rows replaces the list rather than adding to it.
            parsed.options.rows.clear();
            std::size_t start = 0;
            // Splits at commas: for "3,14" the first piece ends at the comma (end 1), giving "3";
            // the next search finds none, so end becomes the size 4, giving "14", and start 5
            // passes the size to end the loop. A trailing comma leaves an empty last piece, which
            // goes to wholeNumber like any other.
            do {
                const std::size_t end = std::min(text.find(',', start), text.size());
                // Each row must lie between 1 and RowCount - 1.
                const auto row = wholeNumber(text.substr(start, end - start), 1, RowCount - 1);
                if (!row)
                    usage("--rows must be each block's row, 1 to 25, separated by commas, not \"" + text + "\"");
                parsed.options.rows.push_back(static_cast<int>(*row));
                start = end + 1;
            } while (start <= text.size());
        } else if (name == "--one-row" && !option.inlineValue) {
            parsed.options.oneRow = true;
        } else {
            usage("unknown option " + name);
        }
    });
    // The set is chosen only now, after both --set and --wheels have been seen; chosenWheelSet
    // decides between them.
    parsed.wheels = cli::chosenWheelSet(setName, setFile);
    for (const std::string &text : wordTexts)
        parsed.options.words.push_back(readWord(text, parsed.wheels));
    // Each --fix is read alone, so that a refusal names the pair given; a
    // place or wheel given twice over several is refused as within one.
    std::string error;
    for (const std::string &text : fixTexts) {
        const auto places = readKnownPlaces(text, parsed.wheels.count(), error);
        if (!places)
            usage("--fix: " + error);
        // The pairs of all --fix options are joined into one list in the order given.
        parsed.options.fixed.insert(parsed.options.fixed.end(), places->begin(), places->end());
    }
    error = knownPlacesError(parsed.options.fixed, parsed.wheels.count());
    if (!error.empty())
        usage("--fix: " + error);
    // Cipher text comes either from files or from the positional arguments, never both.
    if (!parsed.files.empty() && !parsed.words.empty())
        usage("give --file FILE or TEXT, not both");
    return parsed;
}

// The messages to break: each file's, else those of the words or standard
// input; an empty line parts one message from the next.
std::vector<std::string> messagesToBreak(const BreakArguments &parsed) {
    // Without files the arguments, or standard input when there are none, form one text split into
    // messages at empty lines.
    if (parsed.files.empty())
        return splitMessages(cli::textOrStandardInput(parsed.words));
    std::vector<std::string> messages;
    for (const std::string &file : parsed.files) {
        std::vector<std::string> inFile = splitMessages(cli::textOfFile(file));
        // A file without letters stays a message, to be refused by its number.
        if (inFile.empty())
            inFile.emplace_back();
        // Messages keep the order of the files and, within a file, the order they stand in.
        messages.insert(messages.end(), inFile.begin(), inFile.end());
    }
    return messages;
}

// One line on a terminal, rewritten in place as the search goes on; the
// rest of the line is cleared, as a new line may be shorter than the last.
void showProgress(const BreakProgress &progress, int positions) {
    // The carriage return moves back to the start of the line so each call overwrites the last;
    // %2d keeps the filled count two characters wide so the line does not shift.
    std::fprintf(stderr, "\rtorvane-cli: search %d (%s), %2d of %d positions, %.1f s", progress.attempt,
                 std::string(languageName(progress.language)).c_str(), progress.positionsFilled, positions,
                 progress.seconds);
    if (progress.best)
        std::fprintf(stderr, ", best %.0f bits", *progress.best);
    std::fputs("\033[K", stderr);
    std::fflush(stderr);
}

} // namespace

// Reads the arguments and messages before the search starts, so bad input ends the command before
// any time is spent.
int breakCommand(const std::vector<std::string> &args) {
    BreakArguments parsed = readBreakArguments(args);
    const std::vector<std::string> messages = messagesToBreak(parsed);
    BreakOptions &options = parsed.options;
    // A pointer into parsed, which lives to the end of this function, past the search.
    options.wheels = &parsed.wheels;
    // Progress is shown only when standard error is a terminal, so redirected output gets no
    // carriage-return lines.
    const bool terminal = isatty(STDERR_FILENO);
    const int positions = parsed.wheels.count();
    if (terminal)
        options.progress = [positions](const BreakProgress &progress) { showProgress(progress, positions); };
    DayBreak day;
    {
        // Ctrl+C stops the search; the best order so far is still printed.
        const cli::Interruption interruption;
        // The Interruption lives only for this block, so Ctrl+C is handled this way only during
        // breakMessages; its flag is handed to the search as cancel.
        options.cancel = interruption.flag();
        day = breakMessages(messages, options);
    }
    const BreakResult &result = day.result;
    // The progress line is wiped before anything else is printed, unless the search reported an
    // error.
    if (terminal && result.error.empty())
        std::fprintf(stderr, "\r\033[K");
    if (!result.error.empty())
        usage(result.error);
    // No order satisfies the probable words (and, with --fix, the known places); the wording
    // depends on whether any place was fixed.
    if (result.nothingFits) {
        std::fprintf(stderr, options.fixed.empty()
                                 ? "torvane-cli: no wheel order puts the probable words where they were said "
                                   "to stand\n"
                                 : "torvane-cli: no wheel order that reads well keeps the known places and "
                                   "puts the probable words where they were said to stand\n");
        return kDoubt;
    }
    // No complete order at all: nothing goes to standard output, and the status is 3.
    if (!result.found) {
        std::fprintf(stderr, "torvane-cli: stopped before any whole wheel order was found\n");
        return kDoubt;
    }
    // Standard output gets the order first, then the clear text.
    std::printf("%s\n", formatWheelOrder(result.order).c_str());
    // One message as it always was: its blocks' rows, one after the other.
    if (day.messages.size() < 2)
        std::printf("%s\n", result.clearText.c_str());
    else
        for (const Decipherment &message : day.messages)
            std::printf("%s\n", messageClearText(message).c_str());
    // Sure: exit 0, with a note on the language only when standard error is a terminal.
    if (result.sure) {
        if (terminal)
            std::fprintf(stderr, "torvane-cli: sure; the clear text reads as %s\n",
                         std::string(languageName(result.language)).c_str());
        return kSure;
    }
    // Cancelled outranks out of time; otherwise the search ended by itself without being sure.
    const char *why = result.cancelled ? "stopped" : result.outOfTime ? "out of time" : "search ended";
    std::fprintf(stderr,
                 "torvane-cli: not sure of this wheel order (%s after %.1f s; %.2f bits a letter as %s, %.1f "
                 "bits ahead of the next order found)\n",
                 why, result.seconds, result.bitsPerLetter,
                 std::string(languageName(result.language)).c_str(), result.margin);
    return kDoubt;
}

} // namespace torvane
