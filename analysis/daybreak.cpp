/*
 * Splits pasted text into messages at blank lines, and breaks several messages under one wheel
 * order. breakMessages checks that each message is whole blocks, joins all their letters and hands
 * them to breakMessage once. When an order is found, it deciphers each message on its own under
 * that order, in the language the break chose. messageClearText then sets a message's last-block
 * fill apart for printing.
 */
#include "analysis/daybreak.h"

#include "analysis/cylinder.h"

namespace torvane {

namespace {

// An empty line counts as blank too, since find_first_not_of finds nothing in it.
bool blankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

} // namespace

std::vector<std::string> splitMessages(std::string_view text) {
    std::vector<std::string> messages;
    std::string current;
    // Only a part holding at least one letter becomes a message, so several blank lines in a row,
    // or a part of digits and signs only, add nothing.
    auto endMessage = [&] {
        if (!lettersOf(current).empty())
            messages.push_back(current);
        current.clear();
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // With no newline left, `end` is npos: the last line is the rest of the text, and emptying
        // `text` ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (blankLine(line)) {
            endMessage();
            continue;
        }
        // Every kept line gets a newline, the last included, so a message keeps its line breaks.
        current.append(line);
        current += '\n';
    }
    endMessage();
    return messages;
}

DayBreak breakMessages(const std::vector<std::string> &ciphers, const BreakOptions &options) {
    DayBreak day;
    const WheelSet &wheels = options.wheels ? *options.wheels : WheelSet::standard();
    // A block has one letter per wheel; with 25 wheels, for example, 50 letters pass and 49 fail.
    const auto blockLetters = static_cast<std::size_t>(wheels.count());
    std::vector<std::string> letters;
    std::string all;
    for (std::size_t m = 0; m < ciphers.size(); ++m) {
        letters.push_back(lettersOf(ciphers[m]));
        // One message is refused as a single cipher text always was.
        if (ciphers.size() > 1 && (letters.back().empty() || letters.back().size() % blockLetters != 0)) {
            day.result.error = "message " + std::to_string(m + 1) + ": " +
                               (letters.back().empty() ? std::string("no letters")
                                                       : notWholeBlocks(letters.back().size(), wheels.count()));
            return day;
        }
        all += letters.back();
    }
    // The blocks of all messages, one after another, go to a single search.
    day.result = breakMessage(all, options);
    // `messages` stays empty when no order was found or nothing fits.
    if (!day.result.found || day.result.nothingFits)
        return day;
    // The break's own language, so that every message reads in the same one.
    const LanguageChoice language = day.result.language;
    for (const std::string &message : letters)
        day.messages.push_back(decipherMessage(day.result.order, message, {}, nullptr, wheels, language));
    return day;
}

std::string messageClearText(const Decipherment &message) {
    std::string clear = message.clearText();
    // A fillStart at or past the end leaves the text as it is; "HELLOXQ" with fillStart 5 gives
    // "HELLO XQ".
    if (message.fillStart < clear.size())
        clear.insert(message.fillStart, 1, ' ');
    return clear;
}

} // namespace torvane
