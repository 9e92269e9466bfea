/*
 * Reads PLACE:WHEEL pairs from text and checks them against the size of a wheel set.
 * readKnownPlaces first parses every piece with numberIn. Only when all pieces read does it pass
 * the list to knownPlacesError, so a malformed pair is reported before any range or duplicate.
 * Both functions stop at the first fault, and the message for it names the offending pairs.
 */
#include "analysis/knownplace.h"

#include <charconv>

namespace torvane {

namespace {

// A whole number of digits only, or nothing.
std::optional<int> numberIn(std::string_view text) {
    int value = 0;
    // Digits only, so "+3", "-1" and "" are refused; at most six digits, so the value (up to
    // 999999) always fits in an int.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The result of from_chars is not checked: the text is known to be all digits and short
    // enough.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string pairName(const KnownPlace &known) {
    return std::to_string(known.place) + ":" + std::to_string(known.wheel);
}

} // namespace

std::string knownPlacesError(const std::vector<KnownPlace> &places, int wheels) {
    const std::string range = "1 to " + std::to_string(wheels);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const KnownPlace &known = places[i];
        // Faults are checked in this order for each pair: place range, then wheel range, then a
        // clash with an earlier pair.
        if (known.place < 1 || known.place > wheels)
            return "known place " + pairName(known) + ": the place must be " + range;
        if (known.wheel < 1 || known.wheel > wheels)
            return "known place " + pairName(known) + ": the wheel must be " + range;
        // Each pair is compared only with the pairs before it, so a clash names the earlier pair
        // first.
        for (std::size_t j = 0; j < i; ++j) {
            if (places[j].place == known.place)
                return "known places " + pairName(places[j]) + " and " + pairName(known) + " give place " +
                       std::to_string(known.place) + " twice";
            if (places[j].wheel == known.wheel)
                return "known places " + pairName(places[j]) + " and " + pairName(known) + " put wheel " +
                       std::to_string(known.wheel) + " at two places";
        }
    }
    // An empty string means the places can be used; an empty list always can.
    return {};
}

std::optional<std::vector<KnownPlace>> readKnownPlaces(std::string_view text, int wheels,
                                                       std::string &error) {
    std::vector<KnownPlace> places;
    constexpr std::string_view separators = " \t\r\n,";
    std::size_t at = 0;
    // Runs of separators are skipped, so "3:17,, 9:2" gives two pairs.
    while ((at = text.find_first_not_of(separators, at)) != std::string_view::npos) {
        // At the end of the text find_first_of gives npos, which min clamps to the text's size.
        const std::size_t end = std::min(text.size(), text.find_first_of(separators, at));
        const std::string_view pair = text.substr(at, end - at);
        at = end;
        // The first colon splits the pair: "3:1:7" leaves "1:7" as the wheel and fails, and "3:"
        // leaves an empty wheel and fails.
        const std::size_t colon = pair.find(':');
        const std::optional<int> place =
            colon == std::string_view::npos ? std::nullopt : numberIn(pair.substr(0, colon));
        const std::optional<int> wheel =
            colon == std::string_view::npos ? std::nullopt : numberIn(pair.substr(colon + 1));
        if (!place || !wheel) {
            error = "known place \"" + std::string(pair) + "\" is not PLACE:WHEEL (for example 3:17)";
            return std::nullopt;
        }
        places.push_back({*place, *wheel});
    }
    // Also clears `error` on success; text with no pairs at all gives an empty list, not nothing.
    error = knownPlacesError(places, wheels);
    if (!error.empty())
        return std::nullopt;
    return places;
}

} // namespace torvane
