// Makes challenges of held-out English (Debian's fortunes and licence texts,
// alternately, as the break's benchmark takes them) of 2, 3, 4 and 6 blocks
// and reports per size how many are certified from the cipher text alone and
// how many with the hint the maker offers; breaks every certified challenge
// again with three fresh seeds, from what the solver gets, to see whether
// any break ends on another answer; and reports the processor time a
// certification takes.
//   bench_challenge [trials] [blocks] [first] [seconds]
// trials: per size (default 20); blocks: run only that size; first: the
// number of the first trial (default 0); seconds: each break's time allowed
// (default 60, the program's).
#include "analysis/breaker.h"
#include "analysis/challengemaker.h"
#include "analysis/cylinder.h"
#include "bench/analysis/heldout.h"
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"
#include "keys/challengecode.h"
#include "keys/fingerprint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace torvane;
using namespace torvane::bench;

namespace {

constexpr int kSizes[] = {2, 3, 4, 6};
constexpr int kFreshBreaks = 3;
// The target: a certification of 6 blocks within 10 s of processor time.
constexpr double kSixBlockSeconds = 10;

// A message of `blocks` blocks as a maker would type it: words with blanks
// between them, starting at a word and ending at the last word end that
// leaves it more than blocks - 1 whole blocks (never a whole number of
// blocks, so that no block of fill alone is added).
std::string messageText(const Corpus &corpus, int blocks, std::size_t block, std::mt19937_64 &random) {
    const std::size_t fewest = static_cast<std::size_t>(blocks - 1) * block + 1;
    const std::size_t most = static_cast<std::size_t>(blocks) * block - 1;
    for (;;) {
        const std::size_t w = random() % corpus.wordStarts.size();
        const std::size_t start = corpus.wordStarts[w];
        std::size_t end = 0;
        std::vector<std::size_t> starts;
        for (std::size_t k = w; k < corpus.wordStarts.size() && corpus.wordStarts[k] - start <= most + 1; ++k) {
            starts.push_back(corpus.wordStarts[k]);
            if (corpus.wordStarts[k] - start >= fewest)
                end = corpus.wordStarts[k];
        }
        if (end == 0)
            continue;
        std::string text;
        for (std::size_t i = 0; i + 1 < starts.size() && starts[i] < end; ++i) {
            if (!text.empty())
                text += ' ';
            text += corpus.letters.substr(starts[i], std::min(starts[i + 1], end) - starts[i]);
        }
        return text;
    }
}

struct Tally {
    int trials = 0;
    int certified = 0;     // from the cipher text alone
    int withHint = 0;      // not so, but with the offered hint
    int notSolvable = 0;   // of those not certified alone
    int notOneAnswer = 0;
    int rebroken = 0;      // fresh breaks of certified challenges
    int rebrokenExact = 0; // of them: the true order, sure
    int anotherAnswer = 0; // of them: sure of another order
    int anotherReads = 0;  // of them: ended, not sure, on another order that reads as a language
    std::vector<double> certifyTimes;   // processor seconds, certified alone
    std::vector<double> allTimes;       // processor seconds, every make (hint search included)
    std::vector<double> certifyWall;    // wall-clock seconds of the slowest break, certified alone
    int easy = 0, medium = 0, hard = 0;
};

// Three more breaks of a certified challenge, with seeds the maker never
// used, from exactly what the solver gets.
void breakAgain(const MadeChallenge &made, const std::vector<std::string> &hints, const WheelSet &wheels,
                double seconds, std::uint64_t seed, Tally &tally) {
    for (int k = 0; k < kFreshBreaks; ++k) {
        BreakOptions options;
        options.wheels = &wheels;
        options.seconds = seconds;
        options.seed = seed * 1000003u + 77777u + static_cast<std::uint64_t>(k);
        std::string error;
        for (const std::string &hint : hints)
            options.words.push_back(*readProbableWord(hint, wheels.count(), error));
        options.rows = made.challenge.rows;
        const BreakResult r = breakMessage(made.challenge.cipher, options);
        ++tally.rebroken;
        const bool exact = r.found && r.order == made.order;
        tally.rebrokenExact += exact && r.sure;
        const bool reads = r.found && !exact && r.bitsPerLetter >= BreakVerdict::EnglishBitsPerLetter;
        tally.anotherAnswer += r.found && !exact && r.sure;
        tally.anotherReads += reads && !r.sure;
        if (r.found && !exact && (r.sure || reads))
            std::fprintf(stderr, "  ANOTHER ORDER (%s, %.2f bits/letter, margin %.1f): %s\n  message %s\n",
                         r.sure ? "SURE" : "not sure", r.bitsPerLetter, r.margin, r.clearText.c_str(),
                         made.message.c_str());
    }
}

Tally runSize(int blocks, const Corpus *corpora[2], int first, int trials, double seconds) {
    Tally tally;
    const WheelSet &wheels = WheelSet::standard();
    const std::string fingerprint = wheelSetFingerprint(wheels);
    for (int t = first; t < first + trials; ++t) {
        std::mt19937_64 random(0xc4a11e00u + static_cast<std::uint64_t>(t) * 7919u +
                               static_cast<std::uint64_t>(blocks) * 104729u);
        ChallengeRequest request;
        request.text = messageText(*corpora[t % 2], blocks, static_cast<std::size_t>(wheels.count()), random);
        request.fingerprint = fingerprint;
        request.seconds = seconds;
        request.seed = random();
        request.checkCode = [](std::string_view letters) { return makeChallengeCode(letters); };
        const double begin = processorSeconds();
        const MadeChallenge made = makeChallenge(request);
        const double spent = processorSeconds() - begin;
        ++tally.trials;
        tally.allTimes.push_back(spent);
        if (!made.error.empty()) {
            std::fprintf(stderr, "%d blocks %d: %s\n", blocks, t, made.error.c_str());
            continue;
        }
        const ChallengeVerdict &v = made.verdict;
        std::vector<std::string> hints;
        if (v.certified) {
            ++tally.certified;
            tally.certifyTimes.push_back(spent);
            tally.certifyWall.push_back(v.seconds);
            tally.easy += v.difficulty == ChallengeDifficulty::Easy;
            tally.medium += v.difficulty == ChallengeDifficulty::Medium;
            tally.hard += v.difficulty == ChallengeDifficulty::Hard;
        } else {
            tally.notSolvable += !v.solvable;
            tally.notOneAnswer += !v.oneAnswer;
            if (v.offeredHint) {
                ++tally.withHint;
                hints.push_back(*v.offeredHint);
            }
        }
        std::fprintf(stderr, "%d blocks %d: %s%s, %.1f s processor, %d searches; %s\n", blocks, t,
                     v.certified ? "certified" : "NOT certified",
                     v.offeredHint ? (" (hint " + *v.offeredHint + " certifies it)").c_str() : "", spent,
                     v.searches, v.certified ? v.difficultyText.c_str() : v.reason.c_str());
        if (v.certified || v.offeredHint)
            breakAgain(made, hints, wheels, seconds, request.seed, tally);
    }
    return tally;
}

void report(int blocks, const Tally &t, double seconds) {
    const double alone = 100.0 * t.certified / t.trials;
    const double hinted = 100.0 * (t.certified + t.withHint) / t.trials;
    std::printf("%d blocks, %.0f s a break, %d trials: certified %d (%.0f %%), with the offered hint %d more "
                "(%.0f %% in all); not certified alone: %d not solvable, %d not of one answer; "
                "bands of the certified: %d easy, %d medium, %d hard\n",
                blocks, seconds, t.trials, t.certified, alone, t.withHint, hinted,
                t.notSolvable, t.notOneAnswer, t.easy, t.medium, t.hard);
    std::printf("         broken again: %d breaks, %d exact and sure, %d sure of another answer, %d ended "
                "not sure on another order that reads as a language\n",
                t.rebroken, t.rebrokenExact, t.anotherAnswer, t.anotherReads);
    std::printf("         processor time of a certification (certified alone): median %.2f s, 90th "
                "percentile %.2f s, most %.2f s; every make, hint search included: median %.2f s, most %.2f s\n",
                median(t.certifyTimes), percentile(t.certifyTimes, 0.9),
                t.certifyTimes.empty() ? 0.0 : *std::max_element(t.certifyTimes.begin(), t.certifyTimes.end()),
                median(t.allTimes), t.allTimes.empty() ? 0.0 : *std::max_element(t.allTimes.begin(), t.allTimes.end()));
    const std::string prefix = "challenge " + std::to_string(blocks) + " blocks";
    ::bench::reportAtLeast(prefix + " certified alone", alone, -1, 0);
    ::bench::reportAtLeast(prefix + " certified with the offered hint", hinted, -1, 0);
    ::bench::reportFigure(prefix + " broken again, sure of another answer",
                          std::to_string(t.anotherAnswer) + " of " + std::to_string(t.rebroken), "", "", "0",
                          t.anotherAnswer == 0 ? "yes" : "no");
    ::bench::reportAtMost(prefix + " processor time of a certification, 90th percentile",
                          percentile(t.certifyTimes, 0.9), "s", blocks == 6 ? kSixBlockSeconds : -1, 2);
}

} // namespace

int main(int argc, char **argv) {
    const int trials = argc > 1 ? std::atoi(argv[1]) : 20;
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    const int first = argc > 3 ? std::atoi(argv[3]) : 0;
    const double seconds = argc > 4 ? std::atof(argv[4]) : 60;
    const Corpus fortunes = loadCorpus(fortuneSet());
    const Corpus licences = loadCorpus(licenceSet());
    const Corpus *corpora[2] = {&fortunes, &licences};
    for (int blocks : kSizes) {
        if (only != 0 && only != blocks)
            continue;
        report(blocks, runSize(blocks, corpora, first, trials, seconds), seconds);
    }
    return 0;
}
