#pragma once

// One machine-readable line per figure, beside each benchmark's own report,
// for scripts/bench to gather into one table:
//   FIGURE <tab> figure <tab> value <tab> baseline <tab> ratio <tab> target <tab> met
// An empty field is written as "-".

#include <cstdio>
#include <string>

namespace bench {

inline std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

inline void reportFigure(const std::string &figure, const std::string &value, const std::string &baseline,
                         const std::string &ratio, const std::string &target, const std::string &met) {
    auto field = [](const std::string &text) { return text.empty() ? std::string("-") : text; };
    std::printf("FIGURE\t%s\t%s\t%s\t%s\t%s\t%s\n", figure.c_str(), field(value).c_str(),
                field(baseline).c_str(), field(ratio).c_str(), field(target).c_str(), field(met).c_str());
    std::fflush(stdout);
}

// A figure against a baseline of the same run, with a ceiling on the ratio.
inline void reportRatio(const std::string &figure, double value, double baseline, const std::string &unit,
                        double ceiling, int ratioDecimals = 2) {
    const double ratio = value / baseline;
    reportFigure(figure, number(value, 1) + " " + unit, number(baseline, 1) + " " + unit,
                 number(ratio, ratioDecimals), "<= " + number(ceiling, ratioDecimals),
                 ratio <= ceiling ? "yes" : "no");
}

// A figure with an absolute ceiling (or none when `ceiling` is negative).
inline void reportAtMost(const std::string &figure, double value, const std::string &unit, double ceiling,
                         int decimals = 1) {
    const bool hasTarget = ceiling >= 0;
    reportFigure(figure, number(value, decimals) + " " + unit, "", "",
                 hasTarget ? "<= " + number(ceiling, decimals) + " " + unit : "",
                 hasTarget ? (value <= ceiling ? "yes" : "no") : "");
}

// A share in per cent with a floor (or none when `floor` is negative).
inline void reportAtLeast(const std::string &figure, double percent, double floor, int decimals = 2) {
    const bool hasTarget = floor >= 0;
    reportFigure(figure, number(percent, decimals) + " %", "", "",
                 hasTarget ? ">= " + number(floor, decimals) + " %" : "",
                 hasTarget ? (percent >= floor ? "yes" : "no") : "");
}

} // namespace bench
