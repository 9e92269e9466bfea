/*
 * Turns a fixed table of measured break rates into one sentence that tells a sender how breakable
 * a message is. breakabilitySentence uses nearestBelow to find the figure with the most blocks not
 * above the message's, for its row length. When that row length has no such figure, it uses the
 * figures for rows of 24 and adds a note saying so. The small text helpers below word the counts,
 * times and shares.
 */
#include "analysis/breakability.h"

#include <array>
#include <cmath>

namespace torvane {

namespace {

// Rows of 24, the standard set's, are where most was measured.
constexpr int kMeasuredRow = 24;

// Listed by row length, then by blocks, as breakabilityFigures promises. nearestBelow scans the
// whole table, so the order matters only to callers of breakabilityFigures.
constexpr std::array kFigures{
    BreakabilityFigure{kMeasuredRow, 2, 27.5, 60, 40, "bench_break 40 blocks2 1"},
    BreakabilityFigure{kMeasuredRow, 3, 93.6, 60, 140, "bench_break 140 blocks3long 1"},
    BreakabilityFigure{kMeasuredRow, 4, 96.5, 20, 200, "bench_break 200 blocks4 1"},
    BreakabilityFigure{kMeasuredRow, 6, 99.0, 5, 200, "bench_break 200 blocks6 1"},
    BreakabilityFigure{kMeasuredRow, 8, 98.0, 3, 200, "bench_break 200 blocks8 1"},
    BreakabilityFigure{25, 8, 99.0, 5, 200, "bench_break 200 m94blocks8 1"},
    BreakabilityFigure{36, 6, 96.0, 60, 200, "bench_break 200 blocks6of36 1"},
};

std::string timeText(double seconds) {
    // Exact comparisons: only 30 and 60 get words. Any other time is rounded to whole seconds, so
    // 20 gives "20 seconds" and 0.6 gives "1 second".
    if (seconds == 30)
        return "half a minute";
    if (seconds == 60)
        return "a minute";
    const long whole = std::lround(seconds);
    return std::to_string(whole) + (whole == 1 ? " second" : " seconds");
}

// "about 84 %": whole per cents, and never "about 100 %" for a figure below it.
std::string shareText(double percent) {
    // Example: 99.6 rounds to 100 but is below it, so it reads "about 99 %". 96.5 rounds away from
    // zero, to 97.
    long whole = std::lround(percent);
    if (whole == 100 && percent < 100)
        whole = 99;
    return "about " + std::to_string(whole) + " %";
}

std::string blocksText(std::size_t blocks) {
    return std::to_string(blocks) + (blocks == 1 ? " block" : " blocks");
}

// The figure of the most blocks not above `blocks` among rows of `rowLetters`.
const BreakabilityFigure *nearestBelow(std::size_t blocks, int rowLetters) {
    // The strict > keeps the first of two figures with equal blocks. Null when the row length has
    // no figure at or below `blocks`.
    const BreakabilityFigure *nearest = nullptr;
    for (const BreakabilityFigure &figure : kFigures)
        if (figure.rowLetters == rowLetters && static_cast<std::size_t>(figure.blocks) <= blocks &&
            (!nearest || figure.blocks > nearest->blocks))
            nearest = &figure;
    return nearest;
}

} // namespace

std::span<const BreakabilityFigure> breakabilityFigures() {
    return kFigures;
}

std::string breakabilitySentence(std::size_t blocks, int rowLetters) {
    if (blocks == 0)
        return {};
    const std::string where = " with one processor core of an ordinary computer";
    if (blocks == 1)
        return "A message of a single block is not broken from its cipher text alone by this program: its "
               "break needs two blocks or more.";
    const BreakabilityFigure *figure = nearestBelow(blocks, rowLetters);
    std::string measuredOn;
    // From two blocks on, this fallback always finds a figure, since rows of 24 have one for two
    // blocks.
    if (!figure) {
        figure = nearestBelow(blocks, kMeasuredRow);
        measuredOn = " (the figure is for rows of " + std::to_string(kMeasuredRow) +
                     " letters; this wheel set's rows have " + std::to_string(rowLetters) + ")";
    }
    std::string sentence = "A message of " + blocksText(blocks);
    // No percent marks a figure known only to be rare; every figure in the table has one.
    if (!figure->percent)
        return sentence + " is rarely broken without its key within " + timeText(figure->seconds) + measuredOn +
               '.';
    sentence += " is broken without its key ";
    // Example: 5 blocks on rows of 24 take the figure for 4 and read "... at least as often as one
    // of 4: about 97 % of the time within 20 seconds ...".
    if (static_cast<std::size_t>(figure->blocks) < blocks)
        sentence += "at least as often as one of " + std::to_string(figure->blocks) + ": ";
    return sentence + shareText(*figure->percent) + " of the time within " + timeText(figure->seconds) + where +
           measuredOn + '.';
}

} // namespace torvane
