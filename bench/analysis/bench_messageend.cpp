// How often the receiver reads a long message back with its end exactly where
// the sender's message ended: messages of random lengths from held-out
// English (the fortunes set), each enciphered under a random wheel order and
// deciphered again.
//   bench_messageend [messages] [seed]      (default 1000 messages, seed 20261213)
#include "analysis/longmessage.h"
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

// Letters of the last block's message part, grouped as the results are told.
const char *tailGroup(std::size_t tail) {
    if (tail == 0)
        return "whole blocks";
    if (tail <= 3)
        return "1-3 letters";
    if (tail <= 20)
        return "4-20 letters";
    return "21-23 letters";
}

struct Tally {
    int messages = 0, split = 0, exact = 0, sure = 0, flagged = 0;
};

} // namespace

int main(int argc, char **argv) {
    const int messages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261213;
    const Corpus corpus = loadCorpus(fortuneSet());
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::size_t> length(1, 480);

    std::vector<std::pair<const char *, Tally>> groups = {
        {"whole blocks", {}}, {"1-3 letters", {}}, {"4-20 letters", {}}, {"21-23 letters", {}}};
    Tally all;
    int unwarned = 0;
    std::vector<double> encipherMs;
    std::vector<std::string> misses;
    for (int m = 0; m < messages; ++m) {
        // Whole words from a random word on, at least `length` letters.
        const std::size_t start = corpus.wordStarts[random() % corpus.wordStarts.size()];
        const auto end =
            std::lower_bound(corpus.wordStarts.begin(), corpus.wordStarts.end(), start + length(random));
        if (end == corpus.wordStarts.end()) {
            --m;
            continue;
        }
        const std::string message = corpus.letters.substr(start, *end - start);
        WheelOrder order = sortedWheelOrder();
        std::shuffle(order.begin(), order.end(), random);
        RandomGenerator fill(random());

        const auto begin = std::chrono::steady_clock::now();
        const Encipherment sent = encipherMessage(order, message, fill);
        encipherMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        const Decipherment read = decipherMessage(order, sent.cipher);
        // The split as sent, and the whole message read back with it.
        const bool split = read.fillStart == message.size();
        const bool exact = split && read.clearText().compare(0, message.size(), message) == 0;
        unwarned += sent.splitExact && !split;

        Tally &group = std::find_if(groups.begin(), groups.end(), [&](const auto &g) {
                           return std::string(g.first) == tailGroup(message.size() % 24);
                       })->second;
        for (Tally *tally : {&all, &group}) {
            ++tally->messages;
            tally->split += split;
            tally->exact += exact;
            tally->sure += sent.fillSure;
            tally->flagged += !sent.splitExact;
        }
        if (!exact && misses.size() < 20)
            misses.push_back(message.substr(message.size() - std::min<std::size_t>(message.size(), 30)));
    }

    std::printf("%d messages of 1-480 letters (whole words) from the fortunes set, seed %llu\n\n", messages,
                static_cast<unsigned long long>(seed));
    std::printf(
        "| last block's message letters | messages | fill set apart exactly | and every letter right | "
        "sure of the last block | sender warned |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    auto row = [](const char *name, const Tally &t) {
        auto share = [&](int part) { return t.messages ? 100.0 * part / t.messages : 0.0; };
        std::printf("| %s | %d | %.1f %% | %.1f %% | %.1f %% | %d |\n", name, t.messages, share(t.split),
                    share(t.exact), share(t.sure), t.flagged);
    };
    for (const auto &[name, tally] : groups)
        row(name, tally);
    row("all", all);
    std::printf("\nfill not set apart exactly, sender not warned: %d\n", unwarned);
    ::bench::reportAtLeast("long messages read back with the fill set apart exactly",
                           all.messages ? 100.0 * all.split / all.messages : 0.0, 99.5, 1);
    ::bench::reportFigure("long messages not set apart exactly without the sender told",
                          std::to_string(unwarned), "", "", "0", unwarned == 0 ? "yes" : "no");
    std::printf("encipher one message: median %.2f ms, slowest %.2f ms\n", median(encipherMs),
                *std::max_element(encipherMs.begin(), encipherMs.end()));
    std::printf("\nends of the messages not split exactly:\n");
    for (const std::string &miss : misses)
        std::printf("  ...%s\n", miss.c_str());
    return 0;
}
