#include "engine/wheelsetreader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace torvane {

namespace {

// A line with fewer letters than this is no attempt at a wheel, so it is
// quoted as a whole; from this many on it is a wheel with letters left out or
// added, and the message counts them.
constexpr std::size_t kFewestLetters = LettersPerWheel / 2;
// A quoted line or number is cut to this many characters, so that a message
// stays one readable line whatever the file holds.
constexpr std::size_t kQuoteLength = 40;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text as a message may show it: cut to kQuoteLength characters, and
// every byte that is not printable ASCII shown as '?', so that no control
// character or broken UTF-8 reaches the screen or a terminal.
std::string shown(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < kQuoteLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (text.size() > kQuoteLength)
        out += "...";
    return out;
}

std::string timesText(int count) {
    return count == 2 ? std::string("twice") : std::to_string(count) + " times";
}

// The value of a wheel number's digits: 0 for zero, MostWheels + 1 for any
// number past the largest set (however many digits it has).
int wheelNumber(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    if (digits.size() - first > 2)
        return MostWheels + 1;
    int value = 0;
    for (char c : digits.substr(first))
        value = value * 10 + (c - '0');
    return std::min(value, MostWheels + 1);
}

WheelSetReading refused(std::string error) {
    WheelSetReading reading;
    reading.error = std::move(error);
    return reading;
}

} // namespace

std::string wheelSetSizeError(std::uintmax_t bytes) {
    if (bytes <= WheelSetMaxBytes)
        return {};
    return std::to_string(bytes) + " bytes is too large for a wheel set (at most " +
           std::to_string(WheelSetMaxBytes) + " bytes)";
}

WheelSetReading readWheelSet(std::string_view text) {
    if (std::string error = wheelSetSizeError(text.size()); !error.empty())
        return refused(std::move(error));

    std::array<std::string, MostWheels> wheels;
    std::array<bool, MostWheels> given{};
    int wheelLines = 0;
    int highest = 0;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#')
            continue;

        std::size_t digits = 0;
        while (digits < line.size() && isDigit(line[digits]))
            ++digits;
        const std::string_view letters = digits < line.size() ? line.substr(digits + 1) : std::string_view();
        const bool shaped = digits > 0 && digits < line.size() && line[digits] == ' ' &&
                            letters.size() >= kFewestLetters &&
                            std::all_of(letters.begin(), letters.end(), isLetter);
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        if (!shaped)
            return refused(at + "\"" + shown(line) + "\" is not a wheel line");

        const int n = wheelNumber(line.substr(0, digits));
        if (n == 0)
            return refused(at + shown(line.substr(0, digits)) + " is not a wheel number");
        if (n > MostWheels)
            return refused(at + shown(line.substr(0, digits)) + " is not a wheel number (a set has at most " +
                           std::to_string(MostWheels) + " wheels)");
        const std::string wheel = "wheel " + std::to_string(n);
        const auto slot = static_cast<std::size_t>(n - 1);
        if (given[slot])
            return refused(wheel + " is given twice");
        if (letters.size() != static_cast<std::size_t>(LettersPerWheel))
            return refused(wheel + ": " + std::to_string(letters.size()) + " letters, 26 needed");

        std::array<int, LettersPerWheel> counts{};
        for (char c : letters)
            ++counts[static_cast<std::size_t>(upper(c) - 'A')];
        std::array<bool, LettersPerWheel> seen{};
        for (char c : letters) {
            const auto letter = static_cast<std::size_t>(upper(c) - 'A');
            if (seen[letter])
                return refused(wheel + ": " + std::string(1, upper(c)) + " appears " +
                               timesText(counts[letter]));
            seen[letter] = true;
        }

        given[slot] = true;
        ++wheelLines;
        highest = std::max(highest, n);
        wheels[slot].resize(letters.size());
        std::transform(letters.begin(), letters.end(), wheels[slot].begin(), upper);
    }

    if (wheelLines == 0)
        return refused("no wheel lines");
    // The highest number given says how many wheels the set has; a set too
    // small for the cypher is refused whole before any gap in it is named.
    if (std::string error = wheelCountError(highest); !error.empty())
        return refused(std::move(error));
    for (int n = 1; n <= highest; ++n)
        if (!given[static_cast<std::size_t>(n - 1)])
            return refused("wheel " + std::to_string(n) + " is missing");

    WheelSet::Alphabets alphabets(wheels.begin(), wheels.begin() + highest);
    WheelSetReading reading;
    reading.set = WheelSet(alphabets);
    return reading;
}

WheelSetReading readWheelSetFile(const std::filesystem::path &path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return refused(path.string() + " is a folder, not a wheel set file");
    // The size first, so that a large file is refused unread; a file whose
    // size cannot be told (a pipe) is still read no further than one byte
    // past the limit, which readWheelSet then refuses.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error)
        if (std::string tooLarge = wheelSetSizeError(size); !tooLarge.empty())
            return refused(std::move(tooLarge));

    // The system's reason goes with the refusal: a missing file and one the
    // user may not read are put right in different ways.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refused("cannot open " + path.string() +
                       (errno ? std::string(": ") + std::strerror(errno) : ""));
    std::string text(static_cast<std::size_t>(WheelSetMaxBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return refused("cannot read " + path.string());
    text.resize(static_cast<std::size_t>(in.gcount()));
    return readWheelSet(text);
}

} // namespace torvane
