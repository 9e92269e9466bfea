/*
 * Splits a command's arguments into options and plain words, and checks the digit-only text that
 * options carry. readOptions hands each option to the caller's take callback as a GivenOption
 * whose value is fetched only when take asks for it. An option that needs no value therefore never
 * consumes the next argument. wholeNumber and secondsIn then check the text that value returns.
 */
#include "optionreader.h"

#include "usageerror.h"

namespace torvane::cli {

void readOptions(const std::vector<std::string> &args, std::vector<std::string> &words,
                 const std::function<void(const GivenOption &)> &take) {
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A lone "-", "-x" or any other argument not starting with "--" is a word, as is every
        // argument after a bare "--".
        if (optionsDone || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsDone = true;
            continue;
        }
        // Only the first "=" splits: "--file=a=b" gives the name "--file" and the value "a=b".
        const std::size_t equals = arg.find('=');
        GivenOption option;
        option.name = arg.substr(0, equals);
        option.inlineValue = equals != std::string::npos;
        // The lambda captures the loop's locals and i by reference, so it may be called only while
        // take runs. A call that reads the next argument also moves the loop past it.
        option.value = [&]() -> std::string {
            if (equals != std::string::npos)
                return arg.substr(equals + 1);
            if (i + 1 >= args.size())
                usage(option.name + " needs a value");
            return args[++i];
        };
        take(option);
    }
}

std::optional<long long> wholeNumber(const std::string &text, long long lo, long long hi) {
    // Eighteen digits stay below the largest long long, so stoll cannot throw. A sign is refused,
    // so a negative lo is never reached from text.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const long long value = std::stoll(text);
    if (value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::optional<double> secondsIn(const std::string &text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string &part) {
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    // "1." and ".5" are refused, since a point needs digits on both sides. "1.5.2" fails too,
    // because its fraction holds a point.
    if (whole.empty() || whole.size() > 9 || !digits(whole) || !digits(fraction) ||
        (point != std::string::npos && fraction.empty()))
        return std::nullopt;
    return std::stod(text);
}

} // namespace torvane::cli
