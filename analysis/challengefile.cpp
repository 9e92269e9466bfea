/*
 * Converts Challenge records to and from a header-then-cipher text format. writeChallenge
 * validates with faultIn, then writes the headers in a fixed order, a blank line and the cipher
 * text in groups. readChallenge parses line by line: header lines up to the first blank line go
 * through readHeader, with the seen names tracked to refuse repeats; the later lines are folded
 * into cipher letters. It then checks the required headers and runs the same faultIn, so both
 * directions keep the same field rules. readChallengeFile bounds the read size and passes the text
 * to readChallenge.
 */
#include "analysis/challengefile.h"

#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "analysis/probableword.h"
#include "engine/wheels.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace torvane {

namespace {

// The headers every challenge has, in the order they are written; Rows comes
// after Hints when the rows are given.
constexpr std::array<std::string_view, 6> kRequired = {"Wheels", "Fingerprint", "Blocks",
                                                       "Hints",  "Check",       "Certified"};
constexpr std::string_view kRows = "Rows";
constexpr std::string_view kNoHints = "none";
// Compared against the start of the Certified value; the reason that follows it is trimmed.
constexpr std::string_view kNotCertified = "no: ";
// More blocks than any challenge worth solving; keeps the count far from overflow.
constexpr int kMostBlocks = 1000;

ChallengeReading refused(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

std::string sizeError(std::uintmax_t bytes) {
    return std::to_string(bytes) + " bytes is too large for a challenge (at most " +
           std::to_string(ChallengeMaxBytes) + " bytes)";
}

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The check code is 64 lowercase hex digits; whether it matches an answer is
// for the one who checks it.
bool isCode(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), isLowerHex);
}

// "1a2b 3c4d 5e6f 7a8b", as wheelSetFingerprint writes it.
bool isFingerprint(std::string_view text) {
    // Four groups of four digits, with a blank at every fifth place: positions 4, 9 and 14.
    if (text.size() != 19)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i % 5 == 4 ? text[i] != ' ' : !isLowerHex(text[i]))
            return false;
    return true;
}

// A whole number of at most `digits` digits, or nothing.
std::optional<int> numberIn(std::string_view text, std::size_t digits = 4) {
    // The digit limit keeps the value within int: four digits reach at most 9999, and signs or
    // blanks are refused.
    if (text.empty() || text.size() > digits ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

std::vector<std::string_view> wordsIn(std::string_view text) {
    std::vector<std::string_view> words;
    // Splits on single blanks only; runs of blanks give no empty words, and a tab stays inside a
    // word.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string shownAs(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown(1, '"');
    // Shows at most 40 characters, marking a longer text with dots.
    shown.append(text.substr(0, kLongest));
    shown.append(text.size() > kLongest ? "...\"" : "\"");
    return shown;
}

std::string trimmed(std::string_view text) {
    // Only blanks are trimmed; an all-blank text gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The reason the challenge's fields do not hold together, or an empty text.
std::string faultIn(const Challenge &c) {
    // Checks run in a fixed order, and the first fault found is the one reported.
    if (c.wheels.empty() || c.wheels.find_first_of("\r\n") != std::string::npos)
        return "Wheels: the set's name must be one line of text";
    if (!isFingerprint(c.fingerprint))
        return "Fingerprint: " + shownAs(c.fingerprint) +
               " is not a fingerprint (such as 1a2b 3c4d 5e6f 7a8b)";
    if (c.blocks < 1 || c.blocks > kMostBlocks)
        return "Blocks: from 1 to " + std::to_string(kMostBlocks) + " blocks, not " +
               std::to_string(c.blocks);
    if (c.blockLetters < FewestWheels || c.blockLetters > MostWheels)
        return "Blocks: a block has " + std::to_string(FewestWheels) + " to " + std::to_string(MostWheels) +
               " letters, not " + std::to_string(c.blockLetters);
    for (const std::string &hint : c.hints) {
        std::string error;
        const std::optional<ProbableWord> word = readProbableWord(hint, c.blockLetters, error);
        if (!word)
            return "Hints: " + error;
        if (word->letters.empty() || !std::all_of(word->letters.begin(), word->letters.end(),
                                                  [](char l) { return l >= 'A' && l <= 'Z'; }))
            return "Hints: " + shownAs(hint) + " is not a word of capitals A-Z";
        // With 3 blocks of 24 letters a place of 72 gives 72 / 24 = 3, which is not below 3
        // blocks, so it is refused.
        if (word->at &&
            *word->at / static_cast<std::size_t>(c.blockLetters) >= static_cast<std::size_t>(c.blocks))
            return "Hints: " + shownAs(hint) + " is placed past the last block";
    }
    if (!c.rows.empty() && c.rows.size() != static_cast<std::size_t>(c.blocks))
        return "Rows: " + std::to_string(c.rows.size()) + " rows for " + std::to_string(c.blocks) + " blocks";
    for (int row : c.rows)
        if (row < 1 || row > RowCount - 1)
            return "Rows: a row is from 1 to " + std::to_string(RowCount - 1) + ", not " +
                   std::to_string(row);
    if (!isCode(c.check))
        return "Check: the check code is 64 lowercase hex digits";
    // A reason only goes with certified false, matching the three forms writeChallenge writes.
    if (c.certified && !c.notCertifiedBecause.empty())
        return "Certified: a certified challenge has no reason against it";
    if (c.notCertifiedBecause.find_first_of("\r\n") != std::string::npos)
        return "Certified: the reason must be one line";
    if (!std::all_of(c.cipher.begin(), c.cipher.end(), [](char l) { return l >= 'A' && l <= 'Z'; }))
        return "the cipher text must be capitals A-Z";
    // Example: 3 blocks of 24 letters need exactly 72 cipher letters.
    const std::size_t expected =
        static_cast<std::size_t>(c.blocks) * static_cast<std::size_t>(c.blockLetters);
    if (c.cipher.size() != expected)
        return "the cipher text has " + std::to_string(c.cipher.size()) + " letters; " +
               std::to_string(c.blocks) + " blocks of " + std::to_string(c.blockLetters) + " need " +
               std::to_string(expected);
    return {};
}

// Reads one header's value into the challenge; the reason when it does not read.
std::string readHeader(std::string_view name, const std::string &value, Challenge &c) {
    // Names match exactly, and a name not listed here falls through with no error, which lets
    // unknown headers be skipped.
    if (name == "Wheels") {
        c.wheels = value;
    } else if (name == "Fingerprint") {
        c.fingerprint = value;
    } else if (name == "Blocks") {
        const std::vector<std::string_view> words = wordsIn(value);
        // The value must be exactly four words, such as "3 of 24 letters"; the range checks on
        // both numbers are left to faultIn.
        const std::optional<int> count = words.size() == 4 ? numberIn(words[0]) : std::nullopt;
        const std::optional<int> letters = words.size() == 4 ? numberIn(words[2]) : std::nullopt;
        if (!count || !letters || words[1] != "of" || words[3] != "letters")
            return "Blocks: " + shownAs(value) + " is not \"N of L letters\"";
        c.blocks = *count;
        c.blockLetters = *letters;
    } else if (name == "Hints") {
        // "none" gives an empty hint list; an empty value gives none too, but is then refused.
        if (value != kNoHints)
            for (std::string_view word : wordsIn(value))
                c.hints.emplace_back(word);
        if (value.empty())
            return "Hints: give the hints, or \"none\"";
    } else if (name == kRows) {
        for (std::string_view word : wordsIn(value)) {
            // At most two digits here; 0 or a number above the last row still reads and is refused
            // later by faultIn's range check.
            const std::optional<int> row = numberIn(word, 2);
            if (!row)
                return "Rows: " + shownAs(word) + " is not a row number";
            c.rows.push_back(*row);
        }
        if (c.rows.empty())
            return "Rows: no rows given";
    } else if (name == "Check") {
        c.check = value;
    } else if (name == "Certified") {
        // A value of "no: " with no reason trims to "no:", which matches no form and is refused;
        // writeChallenge writes plain "no" for an empty reason.
        if (value == "yes")
            c.certified = true;
        else if (value == "no")
            c.certified = false;
        else if (value.compare(0, kNotCertified.size(), kNotCertified) == 0)
            c.notCertifiedBecause = trimmed(std::string_view(value).substr(kNotCertified.size()));
        else
            return "Certified: " + shownAs(value) + " is not yes, no, or \"no: \" and the reason";
    }
    return {};
}

bool isHeaderName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

} // namespace

std::string writeChallenge(const Challenge &c) {
    // Validating first means every written text passes the same faultIn that readChallenge
    // applies.
    if (std::string fault = faultIn(c); !fault.empty())
        throw std::invalid_argument(fault);
    std::string text;
    auto header = [&text](std::string_view name, std::string_view value) {
        text.append(name).append(": ").append(value).append("\n");
    };
    header("Wheels", c.wheels);
    header("Fingerprint", c.fingerprint);
    header("Blocks", std::to_string(c.blocks) + " of " + std::to_string(c.blockLetters) + " letters");
    std::string hints;
    for (const std::string &hint : c.hints)
        hints.append(hints.empty() ? "" : " ").append(hint);
    // Hints are joined with single blanks; no hints writes "none", which reads back as an empty
    // list.
    header("Hints", hints.empty() ? kNoHints : hints);
    if (!c.rows.empty()) {
        std::string rows;
        for (int row : c.rows)
            rows.append(rows.empty() ? "" : " ").append(std::to_string(row));
        header(kRows, rows);
    }
    header("Check", c.check);
    // Three forms: yes, plain no when there is no reason, or "no: " followed by the reason.
    header("Certified", c.certified                     ? std::string("yes")
                        : c.notCertifiedBecause.empty() ? std::string("no")
                                                        : std::string(kNotCertified) + c.notCertifiedBecause);
    text.append("\n").append(groupsOfFive(c.cipher)).append("\n");
    return text;
}

ChallengeReading readChallenge(std::string_view text) {
    // The size is checked before any line is parsed.
    if (text.size() > ChallengeMaxBytes)
        return refused(sizeError(text.size()));
    Challenge c;
    std::vector<std::string> seen;
    bool inHeaders = true;
    std::size_t lineNumber = 0;
    // Lines split on LF; a trailing CR is dropped so that CR LF files read alike, and lines are
    // numbered from 1 for the messages.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (inHeaders) {
            // The first empty line ends the headers; every later line is cipher text.
            if (line.empty()) {
                inHeaders = false;
                continue;
            }
            const std::size_t colon = line.find(':');
            // The name is everything before the first colon, so a value may hold colons itself;
            // the value is trimmed of blanks.
            const std::string_view name = line.substr(0, colon);
            if (colon == std::string_view::npos || !isHeaderName(name))
                return refused(where + shownAs(line) + " is not a header line \"Name: value\"");
            // Names are recorded even when readHeader skips them, so an unknown header given twice
            // is refused too.
            if (std::find(seen.begin(), seen.end(), name) != seen.end())
                return refused(where + std::string(name) + " is given twice");
            seen.emplace_back(name);
            if (std::string error = readHeader(name, trimmed(line.substr(colon + 1)), c); !error.empty())
                return refused(where + error);
            continue;
        }
        // Lowercase is folded to capitals, blanks and tabs are skipped, and empty lines inside the
        // cipher text are allowed.
        for (char letter : line) {
            if (letter >= 'a' && letter <= 'z')
                letter = static_cast<char>(letter - 'a' + 'A');
            if (letter >= 'A' && letter <= 'Z')
                c.cipher += letter;
            else if (letter != ' ' && letter != '\t')
                return refused(where + "the cipher text holds " + shownAs(std::string(1, letter)) +
                               "; letters and blanks only");
        }
    }
    // Missing headers are checked in kRequired's order, so only the first missing one is named;
    // Rows is optional.
    for (std::string_view name : kRequired)
        if (std::find(seen.begin(), seen.end(), name) == seen.end())
            return refused("no " + std::string(name) + " line");
    // inHeaders still true means no blank line was ever seen.
    if (inHeaders || c.cipher.empty())
        return refused("no cipher text after the header lines and a blank line");
    if (std::string fault = faultIn(c); !fault.empty())
        return refused(std::move(fault));
    return {std::move(c), {}};
}

ChallengeReading readChallengeFile(const std::filesystem::path &path) {
    std::error_code error;
    // The error_code overloads do not throw; a failed size query leaves the refusal to the open
    // below.
    if (std::filesystem::is_directory(path, error))
        return refused(path.string() + " is a folder, not a challenge file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > ChallengeMaxBytes)
        return refused(sizeError(size));
    // errno is cleared so that only a value set during this open is reported through strerror.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return refused("cannot open " + path.string() +
                       (errno ? std::string(": ") + std::strerror(errno) : ""));
    // Reading one byte past the limit catches a file that grew after the size check: readChallenge
    // then refuses it for its size.
    std::string text(static_cast<std::size_t>(ChallengeMaxBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file sets only eofbit and failbit, so only a bad stream is an error; gcount gives
    // the bytes actually read.
    if (in.bad())
        return refused("cannot read " + path.string());
    text.resize(static_cast<std::size_t>(in.gcount()));
    return readChallenge(text);
}

} // namespace torvane
