// How often the receiver reads a long message back with its end exactly where
// the sender's message ended, in each language: messages of random lengths
// from the language's held-out text, each enciphered under a random wheel
// order and deciphered again, both ends choosing the language themselves.
// Then how often a block of the held-out text itself, after the text before
// it, would be taken for a block of fill alone: what older messages of whole
// blocks would risk.
//   bench_messageend [messages per language] [seed] [wheels]
// (default 1000 messages, seed 20261213, the standard wheels; wheels as
// benchwheels.h names them: "m94", "seeded:10:1" and so on)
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

// Letters of the last block's message part, grouped as the results are told:
// whole blocks, the first three letters, the last three short of a whole
// block, and those between (4-20 with blocks of 24).
std::size_t tailGroup(std::size_t tail, std::size_t block) {
    if (tail == 0)
        return 0;
    if (tail <= 3)
        return 1;
    return tail + 3 < block ? 2 : 3;
}

std::vector<std::string> tailGroupNames(std::size_t block) {
    auto span = [](std::size_t from, std::size_t to) {
        return std::to_string(from) + "-" + std::to_string(to) + " letters";
    };
    return {"whole blocks", span(1, 3), span(4, block - 4), span(block - 3, block - 1)};
}

struct Tally {
    int messages = 0, split = 0, exact = 0, sure = 0, flagged = 0, fillBlocks = 0;
};

struct LanguageRun {
    explicit LanguageRun(std::size_t block) {
        for (const std::string &name : tailGroupNames(block))
            groups.emplace_back(name, Tally{});
    }
    std::vector<std::pair<std::string, Tally>> groups;
    Tally all;
    int unwarned = 0;
    std::vector<std::string> misses;
};

// Whole words from a random word on, at least 1 to 480 letters.
std::string messageFrom(const Corpus &corpus, std::mt19937_64 &random) {
    std::uniform_int_distribution<std::size_t> length(1, 480);
    for (;;) {
        const std::size_t start = corpus.wordStarts[random() % corpus.wordStarts.size()];
        const auto end =
            std::lower_bound(corpus.wordStarts.begin(), corpus.wordStarts.end(), start + length(random));
        if (end != corpus.wordStarts.end())
            return corpus.letters.substr(start, *end - start);
    }
}

void printRun(const LanguageRun &run) {
    std::printf(
        "| last block's message letters | messages | fill set apart exactly | and every letter right | "
        "sure of the last block | block of fill added | sender warned |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    auto row = [](const std::string &name, const Tally &t) {
        auto share = [&](int part) { return t.messages ? 100.0 * part / t.messages : 0.0; };
        std::printf("| %s | %d | %.1f %% | %.1f %% | %.1f %% | %d | %d |\n", name.c_str(), t.messages,
                    share(t.split), share(t.exact), share(t.sure), t.fillBlocks, t.flagged);
    };
    for (const auto &[name, tally] : run.groups)
        row(name, tally);
    row("all", run.all);
    std::printf("\nfill not set apart exactly, sender not warned: %d\n", run.unwarned);
}

} // namespace

int main(int argc, char **argv) {
    const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261213;
    const std::string wheelsName = argc > 3 ? argv[3] : "standard";
    const WheelSet wheels = wheelsNamed(wheelsName);
    // A block is a row of the wheel set the messages are made with.
    const auto block = static_cast<std::size_t>(wheels.count());
    // Figures of sets whose rows are not the standard set's length name the set.
    const std::string in = wheels.count() == WheelSet::standard().count() ? "" : " (" + wheelsName + ")";
    std::vector<HeldOutSet> sets = {fortuneSet()};
    for (HeldOutSet &set : otherLanguageSets())
        sets.push_back(std::move(set));
    std::sort(sets.begin(), sets.end(), [](const HeldOutSet &a, const HeldOutSet &b) {
        return static_cast<int>(a.language) < static_cast<int>(b.language);
    });

    std::printf("%d messages a language of 1-480 letters (whole words) from held-out text, seed %llu, "
                "wheels %s\n",
                messages, static_cast<unsigned long long>(seed), wheelsName.c_str());
    std::vector<double> encipherMs;
    std::vector<std::pair<std::string, double>> exactShares;
    for (const HeldOutSet &set : sets) {
        const Corpus corpus = loadCorpus(set);
        const std::string language(languageName(set.language));
        std::mt19937_64 random(seed);
        LanguageRun run(block);
        for (int m = 0; m < messages; ++m) {
            const std::string message = messageFrom(corpus, random);
            WheelOrder order = sortedWheelOrder(wheels.count());
            std::shuffle(order.begin(), order.end(), random);
            RandomGenerator fill(random());

            EncipherOptions options;
            options.wheels = &wheels;
            const auto begin = std::chrono::steady_clock::now();
            const Encipherment sent = encipherMessage(order, message, fill, options);
            encipherMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            const Decipherment read = decipherMessage(order, sent.cipher, {}, nullptr, wheels);
            // The split as sent, and the whole message read back with it.
            const bool split = read.fillStart == message.size();
            const bool exact = split && read.clearText().compare(0, message.size(), message) == 0;
            run.unwarned += sent.splitExact && !split;

            Tally &group = run.groups[tailGroup(message.size() % block, block)].second;
            for (Tally *tally : {&run.all, &group}) {
                ++tally->messages;
                tally->split += split;
                tally->exact += exact;
                tally->sure += sent.fillSure;
                tally->flagged += !sent.splitExact;
                tally->fillBlocks += sent.cipher.size() == message.size() + block;
            }
            if (!exact && run.misses.size() < 10)
                run.misses.push_back(
                    message.substr(message.size() - std::min<std::size_t>(message.size(), 30)));
        }

        std::printf("\n%s (%s):\n\n", language.c_str(), set.name);
        printRun(run);
        std::printf("ends of the messages not read exactly:\n");
        for (const std::string &miss : run.misses)
            std::printf("  ...%s\n", miss.c_str());

        // Every block of the held-out text after the one before it, as the
        // last block of a message of whole blocks: taken for fill alone?
        std::size_t blocks = 0, takenForFill = 0;
        for (std::size_t at = block; at + block <= corpus.letters.size(); at += block) {
            ++blocks;
            takenForFill += messageLettersInLastBlock(
                                std::string_view(corpus.letters).substr(at - block, block),
                                std::string_view(corpus.letters).substr(at, block), set.language) == 0;
        }
        std::printf("blocks of the held-out text taken for a block of fill alone: %zu of %zu\n", takenForFill,
                    blocks);
        exactShares.emplace_back(language, run.all.messages ? 100.0 * run.all.exact / run.all.messages : 0.0);
        ::bench::reportFigure(language + " messages not set apart exactly without the sender told" + in,
                              std::to_string(run.unwarned), "", "", "0", run.unwarned == 0 ? "yes" : "no");
    }
    std::printf("\n");
    for (const auto &[language, share] : exactShares)
        ::bench::reportAtLeast(language + " messages read back exactly, end and every letter" + in, share,
                               99.0, 1);
    std::printf("encipher one message: median %.2f ms, slowest %.2f ms\n", median(encipherMs),
                *std::max_element(encipherMs.begin(), encipherMs.end()));
    return 0;
}
