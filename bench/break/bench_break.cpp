// Breaks messages made from English the quadgram table was not built from
// (Debian's fortunes and licence texts, alternately), and from German, French,
// Spanish and Italian held-out text (see heldout.h), each under a random
// wheel order with a random row per block, on the standard wheels and, in the
// cases that say so, on the M-94's or a set of 36 (benchwheels.h); and
// reports per case how often the
// exact order comes out within the case's time, how long it takes, how often
// a sure answer is wrong, what the misses come from, and how often the answer
// names the message's language.
//   bench_break [trials] [case] [threads] [first] [seconds]
// trials: per case (default 200); case: run only the case of that name
// (the cases of a minute a trial run only so);
// threads: given to the breaker (default 1); first: the number of the first
// trial (default 0), so that runs side by side take different messages;
// seconds: the time allowed instead of the case's own.
#include "analysis/breaker.h"
#include "analysis/cylinder.h"
#include "analysis/daybreak.h"
#include "analysis/longmessage.h"
#include "bench/analysis/benchwheels.h"
#include "bench/analysis/heldout.h"
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace torvane;
using namespace torvane::bench;

namespace {

// Day: a day's messages under one order, `blocks` of them, each of 30 to
// 60 letters enciphered as the program sends it (its own fill, a row per
// block), broken together.
enum class Kind { OwnRows, OneRow, Word, RandomLetters, Day };

struct Case {
    const char *name;
    Kind kind;
    int blocks;
    double seconds;     // the time allowed, which is also the time target
    double exactTarget; // per cent of exact orders within the time, or < 0 for none
    double p90Target;   // seconds, or < 0 for none
    // The language of the messages; the English cases are broken with the
    // language known, the others with every language tried (found by itself).
    Language language = Language::English;
    // Every language tried, as the program does unless told one: the other
    // languages' cases, and random letters as the program meets them.
    bool everyLanguage = language != Language::English;
    // The wheels the messages are made with and broken under.
    const char *wheels = "standard";
    double sureTarget = -1;      // per cent of trials sure, or < 0 for none
    std::size_t wordLetters = 6; // the probable word's length, for Kind::Word
    // Run only when named: a minute a trial would make a run of every case
    // hours longer.
    bool byName = false;
};

const Case kCases[] = {
    {"blocks8", Kind::OwnRows, 8, 3, 99.5, 3},
    {"blocks6", Kind::OwnRows, 6, 5, 99, 5},
    // As the program breaks by default, every language tried, with little
    // time: a short time allowed must not cut English's first search short.
    {"blocks6any", Kind::OwnRows, 6, 5, 95, -1, Language::English, true},
    {"blocks4", Kind::OwnRows, 4, 20, 90, -1},
    {"blocks3", Kind::OwnRows, 3, 30, 60, -1},
    // Short messages: the messages of blocks3 with the program's own minute,
    // two blocks with it, and two blocks with a 5-letter word of the message
    // whose place is not given.
    {"blocks3long", Kind::OwnRows, 3, 60, 95, -1, Language::English, false, "standard", 80, 6, true},
    {"blocks2", Kind::OwnRows, 2, 60, 50, -1, Language::English, false, "standard", -1, 6, true},
    {"word2", Kind::Word, 2, 30, 90, -1, Language::English, false, "standard", -1, 5},
    {"word4", Kind::Word, 4, 10, 95, -1},
    {"onerow8", Kind::OneRow, 8, 2, 99.5, -1},
    {"random4", Kind::RandomLetters, 4, 3, -1, -1},
    {"random4any", Kind::RandomLetters, 4, 15, -1, -1, Language::English, true},
    // Random letters as short as the shortest messages, every language
    // tried, the program's own minute.
    {"random3any", Kind::RandomLetters, 3, 60, -1, -1, Language::English, true, "standard", -1, 6, true},
    {"random2any", Kind::RandomLetters, 2, 60, -1, -1, Language::English, true, "standard", -1, 6, true},
    {"blocks8de", Kind::OwnRows, 8, 15, 95, -1, Language::German},
    {"blocks8fr", Kind::OwnRows, 8, 15, 95, -1, Language::French},
    {"blocks8es", Kind::OwnRows, 8, 15, 95, -1, Language::Spanish},
    {"blocks8it", Kind::OwnRows, 8, 15, 95, -1, Language::Italian},
    // Rows of other lengths: the M-94's 25 discs, within 5 s; and 36 wheels
    // of a set made from a fixed seed, with the program's own minute.
    {"m94blocks8", Kind::OwnRows, 8, 5, 99, 5, Language::English, false, "m94"},
    {"blocks6of36", Kind::OwnRows, 6, 60, 95, -1, Language::English, false, "seeded:36:20261214"},
    // Three messages of 30 to 60 letters under one order.
    {"day3", Kind::Day, 3, 30, 95, -1},
};

struct Message {
    std::string clear, cipher, word;
    WheelOrder order;
    std::vector<std::string> messages; // Kind::Day: each message's cipher text
};

// A day's messages: `count` stretches of 30 to 60 letters from word starts,
// each enciphered under the one order with its own fill and rows.
void makeDay(Message &m, int count, const Corpus &corpus, const WheelSet &wheels, std::mt19937_64 &random) {
    m.clear.clear(); // what a single message would have been drawn
    RandomGenerator sender(random());
    EncipherOptions options;
    options.wheels = &wheels;
    options.languages = Language::English;
    for (int i = 0; i < count; ++i) {
        const std::size_t letters = 30 + random() % 31;
        std::size_t start;
        do
            start = corpus.wordStarts[random() % corpus.wordStarts.size()];
        while (start + letters > corpus.letters.size());
        const std::string clear = corpus.letters.substr(start, letters);
        m.clear += (m.clear.empty() ? "" : " / ") + clear;
        m.messages.push_back(encipherMessage(m.order, clear, sender, options).cipher);
        m.cipher += m.messages.back();
    }
}

Message makeMessage(const Case &c, const Corpus &corpus, const WheelSet &wheels, std::mt19937_64 &random) {
    Message m;
    const auto block = static_cast<std::size_t>(wheels.count());
    const std::size_t letters = static_cast<std::size_t>(c.blocks) * block;
    if (c.kind == Kind::RandomLetters) {
        for (std::size_t i = 0; i < letters; ++i)
            m.clear += static_cast<char>('A' + random() % 26);
    } else {
        std::size_t start;
        do
            start = corpus.wordStarts[random() % corpus.wordStarts.size()];
        while (start + letters > corpus.letters.size());
        m.clear = corpus.letters.substr(start, letters);
        if (c.kind == Kind::Word) {
            // A word of the message: the case's letters from a word start inside it.
            std::vector<std::size_t> starts;
            for (std::size_t s : corpus.wordStarts)
                if (s >= start && s + c.wordLetters <= start + letters)
                    starts.push_back(s - start);
            const std::size_t at = starts.empty() ? 0 : starts[random() % starts.size()];
            m.word = m.clear.substr(at, c.wordLetters);
        }
    }
    m.order = sortedWheelOrder(wheels.count());
    std::shuffle(m.order.begin(), m.order.end(), random);
    if (c.kind == Kind::Day) {
        makeDay(m, c.blocks, corpus, wheels, random);
        return m;
    }
    const int sharedPresses = 1 + static_cast<int>(random() % 25);
    for (int b = 0; b < c.blocks; ++b) {
        const int presses = c.kind == Kind::OneRow ? sharedPresses : 1 + static_cast<int>(random() % 25);
        const auto cylinder = Cylinder::withDisplayRow(
            m.order, m.clear.substr(static_cast<std::size_t>(b) * block, block), wheels);
        m.cipher += cylinder->row(presses);
    }
    return m;
}

struct Tally {
    int trials = 0, exact = 0, sure = 0, sureWrong = 0;
    int exactSure = 0;    // the exact order, and sure of it
    int named = 0;        // the answer's language is the message's
    int modelMisses = 0;  // the true order scores below the answer: the model's fault
    int searchMisses = 0; // the true order scores higher but was not found
    std::vector<double> times, processor, sureBits, sureMargins;
    double worstWrongMargin = -1e9, worstWrongBits = -1e9;
};

Tally runCase(const Case &c, const Corpus *corpora[2], int first, int trials, int threads) {
    Tally tally;
    const WheelSet wheels = wheelsNamed(c.wheels);
    // Other sets draw other messages than the standard set's case of as many blocks.
    const std::uint64_t ofSet =
        wheels == WheelSet::standard() ? 0 : static_cast<std::uint64_t>(wheels.count()) * 15485863u;
    for (int t = first; t < first + trials; ++t) {
        std::mt19937_64 random(0x5eed0000u + static_cast<std::uint64_t>(t) * 7919u +
                               static_cast<std::uint64_t>(c.blocks) * 104729u +
                               static_cast<std::uint64_t>(c.kind) + ofSet);
        const Message m = makeMessage(c, *corpora[t % 2], wheels, random);
        BreakOptions options;
        options.wheels = &wheels;
        options.seconds = c.seconds;
        options.threads = threads;
        options.seed = static_cast<std::uint64_t>(t) + 1;
        options.oneRow = c.kind == Kind::OneRow;
        if (!c.everyLanguage)
            options.languages = c.language;
        if (c.kind == Kind::Word)
            options.words.push_back({m.word, std::nullopt});
        const double processorBegin = processorSeconds();
        const auto begin = std::chrono::steady_clock::now();
        const BreakResult r =
            c.kind == Kind::Day ? breakMessages(m.messages, options).result : breakMessage(m.cipher, options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const bool exact = c.kind != Kind::RandomLetters && r.found && r.order == m.order;
        tally.named += r.found && r.language == c.language;
        ++tally.trials;
        tally.times.push_back(seconds);
        tally.processor.push_back(processorSeconds() - processorBegin);
        tally.exact += exact;
        tally.sure += r.sure;
        tally.exactSure += exact && r.sure;
        if (r.sure) {
            tally.sureBits.push_back(r.bitsPerLetter);
            tally.sureMargins.push_back(r.margin);
        }
        if (!exact) {
            tally.sureWrong += r.sure;
            tally.worstWrongMargin = std::max(tally.worstWrongMargin, r.margin);
            tally.worstWrongBits = std::max(tally.worstWrongBits, r.bitsPerLetter);
            if (c.kind != Kind::RandomLetters) {
                const double truth = *scoreBrokenOrder(m.cipher, m.order, options.oneRow, wheels, r.language);
                std::fprintf(stderr, "  clear %s\n  found %s\n  true order %.1f bits, found %.1f bits\n",
                             m.clear.c_str(), r.clearText.c_str(), truth, r.score);
                if (truth < r.score)
                    ++tally.modelMisses;
                else
                    ++tally.searchMisses;
            }
        }
        std::fprintf(stderr, "%s %d: %s %s %.2f s, %.2f bits/letter as %s, margin %.1f, %d searches\n",
                     c.name, t, exact ? "exact" : "MISS", r.sure ? "sure" : "not sure", seconds,
                     r.bitsPerLetter, std::string(languageName(r.language)).c_str(), r.margin, r.attempts);
        // The answer itself, every digit, so that two builds of the breaker
        // can be compared trial by trial (grep "answer").
        auto listed = [](const std::vector<int> &numbers) {
            std::string text;
            for (int n : numbers) {
                if (!text.empty())
                    text += ',';
                text += std::to_string(n);
            }
            return text;
        };
        const std::string order = listed(r.order), presses = listed(r.presses);
        std::fprintf(stderr, "  answer %d: order %s presses %s score %.17g margin %.17g\n", t, order.c_str(),
                     presses.c_str(), r.score, r.margin);
    }
    return tally;
}

void report(const Case &c, const Tally &t, int threads) {
    const double exactShare = 100.0 * t.exact / t.trials;
    std::printf(
        "%-8s %2d blocks, %2.0f s allowed, %d thread(s), %d trials: exact %.1f %%, sure %d, sure and "
        "wrong %d; time median %.2f s, 90th percentile %.2f s (processor %.2f s, %.2f s); misses: %d model, "
        "%d search\n",
        c.name, c.blocks, c.seconds, threads, t.trials, exactShare, t.sure, t.sureWrong, median(t.times),
        percentile(t.times, 0.9), median(t.processor), percentile(t.processor, 0.9), t.modelMisses,
        t.searchMisses);
    if (c.kind != Kind::RandomLetters)
        std::printf("         language named: %d of %d\n", t.named, t.trials);
    if (!t.sureBits.empty())
        std::printf("         sure answers: lowest %.2f bits/letter, lowest margin %.1f bits\n",
                    *std::min_element(t.sureBits.begin(), t.sureBits.end()),
                    *std::min_element(t.sureMargins.begin(), t.sureMargins.end()));
    if (t.exact < t.trials)
        std::printf("         wrong answers: highest %.2f bits/letter, highest margin %.1f bits\n",
                    t.worstWrongBits, t.worstWrongMargin);
    const std::string prefix = std::string("break ") + c.name + " (" + std::to_string(threads) + " thread)";
    if (c.kind == Kind::RandomLetters) {
        ::bench::reportFigure(prefix + " sure on random letters",
                              std::to_string(t.sure) + " of " + std::to_string(t.trials), "", "", "0",
                              t.sure == 0 ? "yes" : "no");
        return;
    }
    ::bench::reportAtLeast(prefix + " exact orders", exactShare, c.exactTarget, 1);
    if (c.everyLanguage)
        ::bench::reportAtLeast(prefix + " exact and sure", 100.0 * t.exactSure / t.trials, c.exactTarget, 1);
    if (c.sureTarget >= 0)
        ::bench::reportAtLeast(prefix + " sure", 100.0 * t.sure / t.trials, c.sureTarget, 1);
    ::bench::reportAtMost(prefix + " 90th percentile time", percentile(t.times, 0.9), "s", c.p90Target, 2);
    // Of the answers given as sure, how many were wrong.
    ::bench::reportAtMost(prefix + " sure and wrong", t.sure ? 100.0 * t.sureWrong / t.sure : 0.0, "%", 0.5,
                          2);
}

} // namespace

int main(int argc, char **argv) {
    const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
    const std::string only = argc > 2 ? argv[2] : "";
    const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
    const int first = argc > 4 ? std::atoi(argv[4]) : 0;
    const double seconds = argc > 5 ? std::atof(argv[5]) : 0;
    const Corpus fortunes = loadCorpus(fortuneSet());
    const Corpus licences = loadCorpus(licenceSet());
    const Corpus *corpora[2] = {&fortunes, &licences};
    for (const Case &c : kCases) {
        if (only.empty() ? c.byName : only != c.name)
            continue;
        Case run = c;
        if (seconds > 0)
            run.seconds = seconds;
        if (c.language == Language::English) {
            report(run, runCase(run, corpora, first, trials, threads), threads);
            continue;
        }
        for (const HeldOutSet &set : otherLanguageSets())
            if (set.language == c.language) {
                const Corpus text = loadCorpus(set);
                const Corpus *both[2] = {&text, &text};
                report(run, runCase(run, both, first, trials, threads), threads);
            }
    }
    return 0;
}
