#include "challengecommand.h"

#include "optionreader.h"
#include "textinput.h"
#include "usageerror.h"

#include "analysis/challengeanswer.h"
#include "analysis/challengefile.h"
#include "analysis/cylinder.h"
#include "keys/challengecode.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace torvane {

using cli::usage;

namespace {

constexpr int kRight = 0;
constexpr int kNotRight = 3;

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
    if (parsed.file) {
        ChallengeReading reading = readChallengeFile(*parsed.file);
        if (!reading.challenge)
            usage(*parsed.file + ": " + reading.error);
        code = reading.challenge->check;
        lengths = challengeMessageLengths(reading.challenge->blocks, reading.challenge->blockLetters);
    } else {
        // A code copied from a sheet may have come out in capitals.
        code = *parsed.code;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (!isChallengeCode(code))
            usage("--code must be the 64 hex digits of a check code");
    }
    const std::string answer = cli::textOrStandardInput(parsed.answer);
    if (lettersOf(answer).empty())
        usage("the answer has no letters");
    const bool right = isRightAnswer(
        answer, [&code](std::string_view letters) { return challengeCodeMatches(code, letters); }, lengths);
    std::printf("%s\n", right ? "right" : "not right");
    return right ? kRight : kNotRight;
}

} // namespace

int challengeCommand(const std::vector<std::string> &args) {
    if (args.empty() || args[0] != "check")
        usage("challenge needs what to do: check; see challenge --help");
    return check(std::vector<std::string>(args.begin() + 1, args.end()));
}

} // namespace torvane
