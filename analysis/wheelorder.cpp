/*
 * Pulls a wheel order out of free text and checks it. longestNumberStretch finds the longest run
 * of digit groups joined only by separators, and wheelNumber turns each group into a wheel number.
 * parseWheelOrder then checks the run in a fixed order: a bad number, too many numbers, repeats,
 * one missing wheel, then any other wrong count. The first failing check returns at once, so only
 * the most basic fault is reported. formatWheelOrder writes an order back with hyphens,
 * isWheelOrder tests that an order is a permutation of 1..N within the set limits, and
 * sortedWheelOrder builds the order 1..count.
 */
#include "analysis/wheelorder.h"

#include <vector>

namespace torvane {

namespace {

// digits is a view into the text given to parseWheelOrder, so it is valid only while that text
// lives.
struct NumberText {
    std::string_view digits;
};

// Length of the separator at text[i], or 0 when text[i] starts none. Besides
// the ASCII ones, the en dash, em dash, minus sign and no-break space that
// word processors and mail programs put in place of a hyphen or a blank.
std::size_t separatorAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ';' || c == '-' || c == '\f' ||
        c == '\v')
        return 1;
    const std::string_view rest = text.substr(i);
    // These are matched byte for byte, so the returned length steps over the whole multi-byte
    // character.
    for (std::string_view wide : {"\u2013", "\u2014", "\u2212", "\u00a0"})
        if (rest.substr(0, wide.size()) == wide)
            return wide.size();
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The longest stretch of numbers joined only by separators; the first of
// equally long ones.
std::vector<NumberText> longestNumberStretch(std::string_view text) {
    std::vector<NumberText> best, current;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            const std::size_t start = i;
            while (i < text.size() && isDigit(text[i]))
                ++i;
            current.push_back({text.substr(start, i - start)});
            continue;
        }
        if (const std::size_t length = separatorAt(text, i)) {
            i += length;
            continue;
        }
        // Any other character ends the stretch, and the strict > keeps the earlier of two equal
        // ones: "1-2 x 3-4" gives 1 and 2.
        if (current.size() > best.size())
            best = current;
        current.clear();
        ++i;
    }
    // A stretch that runs to the end of the text has not been compared yet.
    if (current.size() > best.size())
        best = current;
    return best;
}

// The wheel number a digit text names among `count` wheels, or 0 when it
// names none (leading zeros are allowed: "05" is wheel 5).
int wheelNumber(std::string_view digits, int count) {
    std::size_t i = 0;
    // At least one digit is kept, so "0" stays "0" and names no wheel, while "007" becomes "7".
    while (i + 1 < digits.size() && digits[i] == '0')
        ++i;
    digits.remove_prefix(i);
    // Checking the length before summing keeps value small: "100" gives 0.
    if (digits.size() > 2)
        return 0;
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value >= 1 && value <= count ? value : 0;
}

std::string countError(int count, std::size_t given) {
    return std::to_string(count) + " wheels needed, " + std::to_string(given) + " given";
}

} // namespace

WheelOrderReading parseWheelOrder(std::string_view text, int count) {
    const auto wanted = static_cast<std::size_t>(count);
    const std::vector<NumberText> numbers = longestNumberStretch(text);
    std::vector<int> wheels;
    for (const NumberText &number : numbers) {
        const int wheel = wheelNumber(number.digits, count);
        if (wheel == 0)
            return {std::nullopt, std::string(number.digits) + " is not a wheel number"};
        wheels.push_back(wheel);
    }
    // This is checked before repeats, so 25 numbers for 24 wheels report the count even if some of
    // them repeat.
    if (wheels.size() > wanted)
        return {std::nullopt, countError(count, wheels.size())};

    // seen is indexed by wheel number, which is safe because every wheel here is already in
    // 1..count.
    std::vector<int> seen(wanted + 1);
    for (int wheel : wheels)
        ++seen[static_cast<std::size_t>(wheel)];
    // The walk follows the order of the text, so the first number that repeats is the one named.
    for (int wheel : wheels) {
        const int times = seen[static_cast<std::size_t>(wheel)];
        if (times == 2)
            return {std::nullopt, std::to_string(wheel) + " appears twice"};
        if (times > 2)
            return {std::nullopt, std::to_string(wheel) + " appears " + std::to_string(times) + " times"};
    }
    // With count - 1 numbers and no repeats, exactly one wheel is unseen, so it can be named. With
    // 24 wheels and 23 numbers, that is the one gap.
    if (wheels.size() + 1 == wanted) {
        for (int wheel = 1; wheel <= count; ++wheel)
            if (seen[static_cast<std::size_t>(wheel)] == 0)
                return {std::nullopt, std::to_string(wheel) + " is missing"};
    }
    if (wheels.size() != wanted)
        return {std::nullopt, countError(count, wheels.size())};
    return {std::move(wheels), {}};
}

std::string formatWheelOrder(const WheelOrder &order) {
    std::string text;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            text += '-';
        text += std::to_string(order[i]);
    }
    return text;
}

bool isWheelOrder(const WheelOrder &order) {
    const auto count = static_cast<int>(order.size());
    if (count < FewestWheels || count > MostWheels)
        return false;
    // MostWheels + 1 entries are enough because the count was bounded just above.
    std::array<bool, MostWheels + 1> seen{};
    for (int wheel : order) {
        if (wheel < 1 || wheel > count || seen[static_cast<std::size_t>(wheel)])
            return false;
        seen[static_cast<std::size_t>(wheel)] = true;
    }
    return true;
}

WheelOrder sortedWheelOrder(int count) {
    WheelOrder order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i + 1;
    return order;
}

} // namespace torvane
