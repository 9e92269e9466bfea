#include "analysis/breaker.h"

#include "analysis/breakmodel.h"
#include "analysis/breakproblem.h"
#include "analysis/breakrounds.h"
#include "analysis/breakwords.h"
#include "analysis/cylinder.h"

#include <algorithm>
#include <chrono>

namespace torvane {

namespace {

using breaking::breakIn;
using breaking::counted;
using Clock = std::chrono::steady_clock;

// With every language tried, their first rounds share the time as they do in
// a search of this long (the default), or of the time allowed if longer.
constexpr double kFirstRoundsSpan = 60;

} // namespace

std::string notWholeBlocks(std::size_t letters, int blockLetters) {
    const auto block = static_cast<std::size_t>(blockLetters);
    const std::size_t blocks = letters / block, over = letters % block;
    const std::string missing = counted(block - over, "letter", "letters") + " missing for " +
                                counted(blocks + 1, "whole block", "whole blocks") + " of " +
                                std::to_string(block);
    const std::string count = counted(letters, "letter", "letters") + ": " + missing;
    if (blocks == 0)
        return count;
    return count + ", or " + std::to_string(over) + " extra over " + counted(blocks, "block", "blocks");
}

BreakResult breakMessage(std::string_view cipher, const BreakOptions &options) {
    if (options.languages || !(options.seconds > 0))
        return breakIn(cipher, options, options.languages.value_or(Language::English));
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    auto stoppedByUser = [&] { return options.cancel && options.cancel->load(); };
    // An answer that needs no other language: sure, or input no language can work on.
    auto settled = [](const BreakResult &result) {
        return !result.error.empty() || result.sure || result.nothingFits;
    };
    BreakOptions share = options;
    // Progress counts the time and the searches of every language so far.
    double before = 0;
    int attempts = 0;
    if (options.progress)
        share.progress = [&](const BreakProgress &progress) {
            BreakProgress whole = progress;
            whole.seconds += before;
            whole.attempt += attempts;
            options.progress(whole);
        };
    auto run = [&](Language language, int rounds) {
        before = spent();
        BreakResult result = breakIn(cipher, share, language, rounds);
        attempts += result.attempts;
        result.attempts = attempts;
        result.seconds = spent();
        return result;
    };
    // Each language's best result so far, in the order they were first tried.
    std::vector<BreakResult> tried;
    auto keep = [&](BreakResult &&result) {
        for (BreakResult &earlier : tried)
            if (earlier.language == result.language) {
                if (result.found && (!earlier.found || result.score >= earlier.score))
                    earlier = std::move(result);
                return;
            }
        tried.push_back(std::move(result));
    };
    auto reads = [](const BreakResult &result) { return result.found ? result.bitsPerLetter : -1e9; };
    // The order that reads best in any language tried, whichever language
    // was searching when the search stopped: a stop between two languages
    // keeps what the earlier ones found.
    auto best = [&](bool cancelled) {
        std::size_t pick = 0;
        for (std::size_t i = 1; i < tried.size(); ++i)
            if (reads(tried[i]) > reads(tried[pick]))
                pick = i;
        BreakResult result = std::move(tried[pick]);
        result.seconds = spent();
        result.attempts = attempts;
        result.cancelled = cancelled;
        result.outOfTime = !result.sure && !cancelled;
        return result;
    };
    // A language's turn, false once the search must end with what it has.
    auto take = [&](BreakResult &&result, BreakResult &answer) {
        if (settled(result)) {
            answer = std::move(result);
            return false;
        }
        const bool cancelled = result.cancelled || stoppedByUser();
        keep(std::move(result));
        if (cancelled)
            answer = best(true);
        return !cancelled;
    };
    // First every language's first round, each for as long as it may take
    // in a search of the default minute, or what is left of a shorter one:
    // so a shorter time only stops sooner, and never cuts a language's first
    // search where the longer one would have let it end. A message of six
    // blocks or more is sure in its own language's first round, and the
    // others' end in a second or two on it.
    const double firstRound =
        std::max(options.seconds, kFirstRoundsSpan) / static_cast<double>(AllLanguages.size());
    BreakResult answer;
    for (Language language : AllLanguages) {
        const double left = options.seconds - spent();
        if (!(left > 0))
            break;
        share.seconds = std::min(firstRound, left);
        if (!take(run(language, 1), answer))
            return answer;
    }
    // Then the rest of the time, the languages whose best order read best
    // first: the most promising half of it, the others an equal share of
    // what it leaves.
    std::vector<std::size_t> turns(tried.size());
    for (std::size_t i = 0; i < turns.size(); ++i)
        turns[i] = i;
    std::stable_sort(turns.begin(), turns.end(),
                     [&](std::size_t a, std::size_t b) { return reads(tried[a]) > reads(tried[b]); });
    for (std::size_t k = 0; k < turns.size(); ++k) {
        const double left = options.seconds - spent();
        if (!(left > 0))
            break;
        share.seconds = k == 0 ? left / 2 : left / static_cast<double>(turns.size() - k);
        if (!take(run(tried[turns[k]].language, 0), answer))
            return answer;
    }
    return best(false);
}

std::optional<double> scoreBrokenOrder(std::string_view cipher, const WheelOrder &order, bool oneRow,
                                       const WheelSet &wheels, Language language) {
    const std::string letters = lettersOf(cipher);
    if (!isOrderOf(order, wheels) || letters.empty() || letters.size() % order.size() != 0)
        return std::nullopt;
    const breaking::Problem problem = breaking::makeProblem(letters, wheels, oneRow, language);
    breaking::Spindle spindle;
    spindle.fill(-1);
    for (std::size_t p = 0; p < order.size(); ++p)
        spindle[p] = static_cast<std::int8_t>(order[p] - 1);
    return BreakModel::bitsOverRandom(breaking::scoreOrder(problem, spindle), letters.size());
}

} // namespace torvane
