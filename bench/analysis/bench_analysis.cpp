// Measures the row finder on text its tables were not built from (the English
// table comes from the King James Bible and WordNet's definitions): fortune
// cookies as ordinary modern English, the licence texts in
// /usr/share/common-licenses as a harder set full of names and addresses, and
// German, French, Spanish and Italian (see heldout.h), each language found by
// the row finder itself among the five.
//   bench_analysis [trials] [wheels]
// trials: messages per case and set (default 20000); wheels: the set the
// messages are made with (benchwheels.h): "standard" (the default), "m94",
// "random:SEED", 24 wheels shuffled by a seeded source, for the row finder's
// figures, which should not depend on the set, or "seeded:N:SEED", N wheels,
// for rows of another length.
#include "analysis/longmessage.h"
#include "analysis/orderrecovery.h"
#include "analysis/rowranking.h"
#include "analysis/sendercheck.h"
#include "bench/analysis/benchwheels.h"
#include "bench/analysis/heldout.h"
#include "bench/benchreport.h"
#include "bench/startup/benchstats.h"
#include "engine/wheels.h"
#include "engine/wheelset.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace torvane;
using namespace torvane::bench;

namespace {

WheelOrder randomOrder(std::mt19937_64 &random, const WheelSet &wheels) {
    WheelOrder order = sortedWheelOrder(wheels.count());
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

struct Case {
    explicit Case(int letters) : messageLetters(letters) {}
    int messageLetters;
    int correct = 0, sure = 0, sureCorrect = 0, notEnglish = 0;
    std::vector<double> messageScores, margins;
};

double percent(int part, int whole) {
    return whole ? 100.0 * part / whole : 0.0;
}

// How often the finder picks the message row, how sure it is, and how the
// alarm for a wrong wheel order fares, on messages from one held-out set.
// `wheelsName` names the set in the figures when its rows are not of the
// standard set's length.
void measureAccuracy(const HeldOutSet &set, const Corpus &corpus, int trials, std::mt19937_64 &random,
                     const WheelSet &wheels, const std::string &wheelsName) {
    std::printf("\n## %s: %zu letters, %zu words; %d messages per case\n", set.name, corpus.letters.size(),
                corpus.wordStarts.size(), trials);

    // A whole row, two thirds of one and half of one: 24, 16 and 12 letters
    // with the standard set.
    const int row = wheels.count();
    const auto rowLetters = static_cast<std::size_t>(row);
    std::vector<Case> cases = {Case(row), Case(row * 2 / 3), Case(row / 2)};
    std::uniform_int_distribution<int> letter(0, 25), presses(1, 25);
    std::vector<double> wrongBest;
    // The best score under a wrong order, by the language it read best in.
    std::vector<double> wrongBestIn[AllLanguages.size()];
    int wrongFlagged = 0, named = 0;
    // The language the message row of a whole row was named as, when found.
    int namedAs[AllLanguages.size()] = {};
    for (int t = 0; t < trials; ++t) {
        std::size_t start;
        do
            start = corpus.wordStarts[random() % corpus.wordStarts.size()];
        while (start + rowLetters > corpus.letters.size());
        const WheelOrder order = randomOrder(random, wheels);
        const int k = presses(random);
        for (Case &c : cases) {
            std::string message = corpus.letters.substr(start, static_cast<std::size_t>(c.messageLetters));
            while (message.size() < rowLetters)
                message += static_cast<char>('A' + letter(random));
            const SendCheck check = checkSend(order, message, k, wheels);
            c.correct += check.picked;
            c.sure += check.ranking.sure;
            c.sureCorrect += check.sure;
            c.notEnglish += !check.ranking.readable;
            c.messageScores.push_back(check.ranking.rows[0].score);
            c.margins.push_back(check.picked ? check.ranking.margin : -check.ranking.margin);
            if (c.messageLetters == row) {
                named += check.picked && check.ranking.language() == set.language;
                if (check.picked)
                    ++namedAs[static_cast<std::size_t>(check.ranking.language())];
                // The receiver sets the cipher row under some other order.
                const std::string cipher = Cylinder::withDisplayRow(order, message, wheels)->row(k);
                WheelOrder wrong;
                do
                    wrong = randomOrder(random, wheels);
                while (wrong == order);
                const RowRanking ranking = rankRows(*Cylinder::withDisplayRow(wrong, cipher, wheels));
                wrongFlagged += !ranking.readable;
                wrongBest.push_back(ranking.best().score);
                wrongBestIn[static_cast<std::size_t>(ranking.language())].push_back(ranking.best().score);
            }
        }
    }

    std::printf("\n| message | best row right | sure | right when sure | right order flagged |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (const Case &c : cases)
        std::printf("| %d letters + %d fill | %.2f %% | %.2f %% | %.3f %% | %.3f %% |\n", c.messageLetters,
                    row - c.messageLetters, percent(c.correct, trials), percent(c.sure, trials),
                    percent(c.sureCorrect, c.sure), percent(c.notEnglish, trials));
    std::printf("\nthe message row of %d letters named as", row);
    for (Language language : AllLanguages)
        std::printf(" %s %.2f %%", std::string(languageName(language)).c_str(),
                    percent(namedAs[static_cast<std::size_t>(language)], trials));
    std::printf("\nwrong order flagged (%d letters): %.3f %%\n", row, percent(wrongFlagged, trials));
    // The row finder's targets, per held-out set: with the standard set's 24
    // wheels English's own and those every other language must meet; with
    // rows of another length those of sets of any size, in every language.
    const bool standardRow = row == WheelSet::standard().count();
    const bool english = standardRow && set.language == Language::English;
    const std::string in =
        std::string(" (") + set.name + (standardRow ? std::string() : ", " + wheelsName) + ")";
    const double wholeRowFloor = standardRow ? (english ? 99.9 : 99.5) : (row >= 25 ? 99.5 : 97.0);
    const double rightFloor[] = {wholeRowFloor, english ? 99.5 : -1,
                                 standardRow ? (english ? 97.0 : 95.0) : -1};
    const std::string letters = " letters";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        ::bench::reportAtLeast("best row is the message row, " + std::to_string(c.messageLetters) + " + " +
                                   std::to_string(row - c.messageLetters) + in,
                               percent(c.correct, trials), rightFloor[i]);
    }
    const std::string whole = ", " + std::to_string(row) + letters + in;
    const std::string half = ", " + std::to_string(cases[2].messageLetters) + " + " +
                             std::to_string(row - cases[2].messageLetters) + in;
    ::bench::reportAtLeast("language named right" + whole, percent(named, trials), standardRow ? 98.0 : -1);
    ::bench::reportAtLeast("right when sure" + half, percent(cases[2].sureCorrect, cases[2].sure), 99.5);
    ::bench::reportAtLeast("wrong order flagged" + whole, percent(wrongFlagged, trials),
                           english ? 99.9 : 99.5);
    const double rightFlagged = percent(cases[0].notEnglish, trials);
    const double flaggedCeiling = english ? 0.2 : 1.0;
    ::bench::reportFigure("right order flagged" + whole, ::bench::number(rightFlagged, 2) + " %", "", "",
                          "<= " + ::bench::number(flaggedCeiling, 2) + " %",
                          rightFlagged <= flaggedCeiling ? "yes" : "no");

    auto quantiles = [](const char *what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        auto at = [&](double q) { return v[static_cast<std::size_t>(q * (v.size() - 1))]; };
        std::printf("%-34s min %.1f  0.1%% %.1f  1%% %.1f  50%% %.1f  99%% %.1f  99.9%% %.1f  max %.1f\n",
                    what, v.front(), at(0.001), at(0.01), at(0.5), at(0.99), at(0.999), v.back());
    };
    std::printf("\nscore and margin distributions (bits):\n");
    quantiles("best score, right order, whole row", cases[0].messageScores);
    quantiles("best score, wrong order, whole row", wrongBest);
    for (Language language : AllLanguages) {
        const auto &scores = wrongBestIn[static_cast<std::size_t>(language)];
        if (scores.empty())
            continue;
        char name[64];
        std::snprintf(name, sizeof name, "  read as %s (%zu)", std::string(languageName(language)).c_str(),
                      scores.size());
        quantiles(name, scores);
    }
    for (const Case &c : cases) {
        char name[64];
        std::snprintf(name, sizeof name, "signed margin, %d + %d", c.messageLetters, row - c.messageLetters);
        quantiles(name, c.margins);
    }
}

} // namespace

int main(int argc, char **argv) {
    const int trials = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    const std::string wheelsName = argc > 2 ? argv[2] : "standard";
    const WheelSet wheels = wheelsNamed(wheelsName);
    const auto row = static_cast<std::size_t>(wheels.count());
    std::printf("wheels: %s\n", wheelsName.c_str());
    std::mt19937_64 random(20240611);
    std::vector<HeldOutSet> sets = {fortuneSet(), licenceSet()};
    for (HeldOutSet &set : otherLanguageSets())
        sets.push_back(std::move(set));
    std::vector<Corpus> corpora;
    for (const HeldOutSet &set : sets) {
        corpora.push_back(loadCorpus(set));
        measureAccuracy(set, corpora.back(), trials, random, wheels, wheelsName);
    }
    const Corpus &corpus = corpora.front();
    std::uniform_int_distribution<int> presses(1, 25);

    // Speed: ranking one cylinder, and a long message of 1 MB each way.
    using Clock = std::chrono::steady_clock;
    std::vector<Cylinder> cylinders;
    for (int i = 0; i < 1000; ++i)
        cylinders.push_back(*Cylinder::withDisplayRow(
            randomOrder(random, wheels),
            corpus.letters.substr(corpus.wordStarts[static_cast<std::size_t>(i) * 7], row), wheels));
    std::vector<double> rankMicros;
    double sink = 0;
    for (int round = 0; round < 11; ++round) {
        const auto begin = Clock::now();
        for (const Cylinder &cylinder : cylinders)
            sink += rankRows(cylinder).margin;
        rankMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count() /
                             static_cast<double>(cylinders.size()));
    }

    std::string megabyte;
    while (megabyte.size() < 1000000)
        megabyte += corpus.letters;
    megabyte.resize(1000000);
    const WheelOrder order = randomOrder(random, wheels);
    RandomGenerator generator(7);
    EncipherOptions options;
    options.wheels = &wheels;
    std::vector<double> encipherMs, decipherMs;
    std::size_t blocksRight = 0, blocks = 0;
    for (int round = 0; round < 5; ++round) {
        auto begin = Clock::now();
        const Encipherment sent = encipherMessage(order, megabyte, generator, options);
        encipherMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        begin = Clock::now();
        const Decipherment read = decipherMessage(order, sent.cipher, {}, nullptr, wheels);
        decipherMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        const std::string clear = read.clearText();
        for (std::size_t b = 0; b + row <= megabyte.size(); b += row, ++blocks)
            blocksRight += clear.compare(b, row, megabyte, b, row) == 0;
    }
    std::printf("\nranking the 26 rows of one cylinder: %.2f us (median of 11 x 1000)\n", median(rankMicros));
    // The target is the standard set's; rows of other lengths cost in
    // proportion to their letters, and are reported beside it.
    const bool standardRow = wheels.count() == WheelSet::standard().count();
    ::bench::reportAtMost("ranking the 26 rows of one cylinder" +
                              (standardRow ? std::string() : " (" + std::to_string(row) + " letters)"),
                          median(rankMicros), "us", standardRow ? 20 : -1, 2);
    ::bench::reportAtMost("decipher 1 MB of letters (analysis alone)", median(decipherMs), "ms", 500, 0);
    std::printf(
        "encipher 1 MB of letters: %.0f ms; decipher it: %.0f ms (medians of 5); blocks read right %.2f %%\n",
        median(encipherMs), median(decipherMs), 100.0 * double(blocksRight) / double(blocks));

    // Order recovery from two known pairs at random distances.
    int unique = 0;
    const int recoveries = 1000;
    std::vector<double> recoverMs;
    for (int i = 0; i < recoveries; ++i) {
        const WheelOrder secret = randomOrder(random, wheels);
        std::vector<KnownPair> pairs;
        for (int p = 0; p < 2; ++p) {
            const std::string plain =
                corpus.letters.substr(corpus.wordStarts[random() % (corpus.wordStarts.size() - 10)], row);
            pairs.push_back({plain, Cylinder::withDisplayRow(secret, plain, wheels)->row(presses(random))});
        }
        const auto begin = Clock::now();
        const OrderRecovery found = recoverOrders(pairs, 10000, wheels);
        recoverMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        unique += found.orders.size() == 1 && found.orders[0] == secret;
    }
    std::printf("order recovery from two pairs: one order left in %.1f %% of %d; %.2f ms each (median)\n",
                percent(unique, recoveries), recoveries, median(recoverMs));
    ::bench::reportAtMost("order recovery from two known pairs", median(recoverMs), "ms", -1, 2);
    return sink == 12345.678 ? 2 : 0;
}
