/*
 * Runs the challenge command, which forks into check and make. check takes a challenge file or a
 * bare check code, reads an answer, and asks isRightAnswer whether its letters match the code,
 * with message lengths only when a file gave them. make parses its options, opens the solution
 * file first, fills a ChallengeRequest, and lets makeChallenge encipher and certify the text under
 * a Ctrl+C handler and a terminal progress line. It then prints the challenge file, writes the
 * solution and reports the verdict. Both return 0 or 3; input errors go through usage.
 */
#include "challengecommand.h"

#include "interruption.h"
#include "optionreader.h"
#include "privatefile.h"
#include "textinput.h"
#include "usageerror.h"
#include "wheelcommands.h"

#include "analysis/challengeanswer.h"
#include "analysis/challengefile.h"
#include "analysis/challengemaker.h"
#include "analysis/cylinder.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include <unistd.h>

namespace torvane {

using cli::usage;

namespace {

// check's statuses: 0 for a right answer, 3 otherwise.
constexpr int kRight = 0;
constexpr int kNotRight = 3;
// make's statuses: 0 certified, 3 not certified or stopped before enciphering.
constexpr int kCertified = 0;
constexpr int kNotCertified = 3;
// Limits for --seconds, as in break: 60 by default, at most a week (604800 seconds).
constexpr double kDefaultSeconds = 60;
constexpr double kMostSeconds = 7 * 24 * 3600;

// file and code are the two sources of the check code; answer collects the positional arguments.
struct CheckArguments {
    std::optional<std::string> file, code;
    std::vector<std::string> answer;
};

CheckArguments readCheckArguments(const std::vector<std::string> &args) {
    CheckArguments parsed;
    cli::readOptions(args, parsed.answer, [&parsed](const cli::GivenOption &option) {
        if (option.name == "--file")
            parsed.file = option.value();
        else if (option.name == "--code")
            parsed.code = option.value();
        else
            usage("unknown option " + option.name);
    });
    // Exactly one of --file and --code must be given.
    if (parsed.file && parsed.code)
        usage("give --file FILE or --code CODE, not both");
    if (!parsed.file && !parsed.code)
        usage("--file FILE or --code CODE is required");
    return parsed;
}

int check(const std::vector<std::string> &args) {
    const CheckArguments parsed = readCheckArguments(args);
    std::string code;
    std::optional<MessageLengths> lengths;
    // A file gives both the check code and the message lengths, from its blocks and letters per
    // block; with --code the lengths stay empty and isRightAnswer gets none.
    if (parsed.file) {
        ChallengeReading reading = readChallengeFile(*parsed.file);
        if (!reading.challenge)
            usage(*parsed.file + ": " + reading.error);
        code = reading.challenge->check;
        lengths = challengeMessageLengths(reading.challenge->blocks, reading.challenge->blockLetters);
    } else {
        // A code copied from a sheet may have come out in capitals.
        code = *parsed.code;
        // Only A to F are lowered, the capitals a hex digit can have; any other character is left
        // for isChallengeCode to judge.
        std::transform(code.begin(), code.end(), code.begin(),
                       [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (!isChallengeCode(code))
            usage("--code must be the 64 hex digits of a check code");
    }
    const std::string answer = cli::textOrStandardInput(parsed.answer);
    // An answer with no letters is refused before any comparison.
    if (lettersOf(answer).empty())
        usage("the answer has no letters");
    // isRightAnswer is given the comparison as a callback: it calls it with a string of letters,
    // and the result is true when that string matches the code.
    const bool right = isRightAnswer(
        answer, [&code](std::string_view letters) { return challengeCodeMatches(code, letters); }, lengths);
    std::printf("%s\n", right ? "right" : "not right");
    return right ? kRight : kNotRight;
}

// seed is optional so that a 0 given on the command line stays apart from no seed at all; text
// collects the positional arguments.
struct MakeArguments {
    std::optional<std::string> setName, setFile, solution;
    std::vector<std::string> hints;
    bool giveRows = false;
    double seconds = kDefaultSeconds;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> text;
};

MakeArguments readMakeArguments(const std::vector<std::string> &args) {
    MakeArguments parsed;
    cli::readOptions(args, parsed.text, [&parsed](const cli::GivenOption &option) {
        const std::string &name = option.name;
        if (name == "--set") {
            parsed.setName = option.value();
        } else if (name == "--wheels") {
            parsed.setFile = option.value();
        } else if (name == "--hint") {
            parsed.hints.push_back(option.value());
        } else if (name == "--give-rows" && !option.inlineValue) {
            parsed.giveRows = true;
        } else if (name == "--seconds") {
            const std::string text = option.value();
            const std::optional<double> seconds = cli::secondsIn(text);
            if (!seconds || !(*seconds > 0) || *seconds > kMostSeconds)
                usage("--seconds must be a number of seconds above 0, not \"" + text + "\"");
            parsed.seconds = *seconds;
        } else if (name == "--seed") {
            const std::string text = option.value();
            // Same range as break's --seed.
            const auto seed = cli::wholeNumber(text, 0, 999999999999999999LL);
            if (!seed)
                usage("--seed must be a whole number, not \"" + text + "\"");
            parsed.seed = static_cast<std::uint64_t>(*seed);
        } else if (name == "--solution") {
            parsed.solution = option.value();
        } else {
            usage("unknown option " + name);
        }
    });
    return parsed;
}

// The name the challenge gives the set: the built-in sets go by their own
// names (the maker's), a set of one's own by its file's name.
std::string setName(const MakeArguments &parsed, const WheelSet &wheels) {
    // Empty both without --wheels and when the file holds exactly the standard or M-94 set.
    // Otherwise the path's last part: --wheels sets/mine.txt gives "mine.txt"; a path ending in a
    // slash gives an empty name, which, like one holding CR or LF, becomes "own set".
    if (!parsed.setFile || wheels == WheelSet::standard() || wheels == WheelSet::m94())
        return {};
    const std::string name = std::filesystem::path(*parsed.setFile).filename().string();
    if (name.empty() || name.find_first_of("\r\n") != std::string::npos)
        return "own set";
    return name;
}

// Two draws: the first shifted into the high 32 bits, the second XORed into the low ones.
std::uint64_t systemSeed() {
    std::random_device source;
    return (static_cast<std::uint64_t>(source()) << 32) ^ source();
}

// One line on a terminal, rewritten in place as the work goes on.
void showProgress(const std::string &stage, double done) {
    // done is a share from 0 to 1 shown as a whole percentage, so 0.5 prints " 50 %"; the escape
    // clears what a longer earlier line left.
    std::fprintf(stderr, "\rtorvane-cli: %s, %3.0f %%\033[K", stage.c_str(), 100 * done);
    std::fflush(stderr);
}

int make(const std::vector<std::string> &args) {
    const MakeArguments parsed = readMakeArguments(args);
    // The set is chosen before the solution file and the request, so a bad --set or --wheels is
    // refused first.
    const WheelSet wheels = cli::chosenWheelSet(parsed.setName, parsed.setFile);
    // Made before the breaks, so that a solution file that cannot be written
    // is refused before the time is spent.
    std::unique_ptr<cli::PrivateFile> solution;
    if (parsed.solution)
        solution = std::make_unique<cli::PrivateFile>(*parsed.solution);
    ChallengeRequest request;
    request.text = cli::textOrStandardInput(parsed.text);
    request.wheels = &wheels;
    // Empty for the built-in sets; see setName.
    request.wheelsName = setName(parsed, wheels);
    request.fingerprint = wheelSetFingerprint(wheels);
    request.hints = parsed.hints;
    request.giveRows = parsed.giveRows;
    request.seconds = parsed.seconds;
    // Every processor, between 1 and 256; make has no --threads option.
    request.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 256u));
    // Without --seed a fresh seed comes from the system's random source.
    request.seed = parsed.seed ? *parsed.seed : systemSeed();
    // The request is given the code maker as a callback, building the check code from the
    // message's letters.
    request.checkCode = [](std::string_view letters) { return makeChallengeCode(letters); };
    const bool terminal = isatty(STDERR_FILENO);
    // showProgress converts to the request's progress callback; only a terminal on standard error
    // gets it.
    if (terminal)
        request.progress = showProgress;
    MadeChallenge made;
    {
        // Ctrl+C stops the breaks; the challenge is still printed, not certified.
        const cli::Interruption interruption;
        request.cancel = interruption.flag();
        made = makeChallenge(request);
    }
    // The progress line is wiped whether or not an error follows.
    if (terminal)
        std::fprintf(stderr, "\r\033[K");
    if (!made.error.empty())
        usage(made.error);
    // No cipher text means the work stopped before enciphering; nothing goes to standard output
    // then.
    if (made.challenge.cipher.empty()) {
        std::fprintf(stderr, "torvane-cli: stopped before the message was enciphered\n");
        return kNotCertified;
    }
    // The challenge text is made first, the solution put next, and only then is the challenge
    // printed; a challenge that is not certified is still printed.
    const std::string file = writeChallenge(made.challenge);
    if (solution)
        solution->put(solutionText(made));
    std::fputs(file.c_str(), stdout);
    const ChallengeVerdict &verdict = made.verdict;
    if (verdict.certified) {
        std::fprintf(stderr, "torvane-cli: certified. %s\n", verdict.difficultyText.c_str());
        return kCertified;
    }
    std::fprintf(stderr, "torvane-cli: not certified: %s\n", verdict.reason.c_str());
    if (!verdict.help.empty())
        std::fprintf(stderr, "torvane-cli: %s\n", verdict.help.c_str());
    // The offered hint is printed as a ready --hint option for the next make.
    if (verdict.offeredHint)
        std::fprintf(stderr, "torvane-cli: offered hint: --hint %s\n", verdict.offeredHint->c_str());
    return kNotCertified;
}

} // namespace

// Dispatches on the first argument, which must be check or make, and passes the rest on without
// it.
int challengeCommand(const std::vector<std::string> &args) {
    if (args.empty() || (args[0] != "check" && args[0] != "make"))
        usage("challenge needs what to do: check or make; see challenge --help");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    return args[0] == "make" ? make(rest) : check(rest);
}

} // namespace torvane
