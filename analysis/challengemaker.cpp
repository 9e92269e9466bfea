/*
 * Builds a cipher challenge from a clear text and checks that it can be solved from exactly what
 * the solver will be given. makeChallenge checks the request and its hints, draws a wheel order
 * from the seed, enciphers the message, and fills a Setting that certify, clearRows and the rating
 * helpers all read. certify runs several breaks, each with its own derived seed, and tallies what
 * they found. makeChallenge turns those tallies into a verdict, a reason, a difficulty band and
 * help text. When certification fails and offerHint is set, it reruns certify with a few of the
 * message's own words added as a hint, and offers the first that certifies. solutionText writes
 * out the answer.
 */
#include "analysis/challengemaker.h"

#include "analysis/breaker.h"
#include "analysis/cylinder.h"
#include "analysis/longmessage.h"
#include "analysis/probableword.h"
#include "engine/randomgenerator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <set>

namespace torvane {

namespace {

// The shortest probable word the break takes.
constexpr std::size_t kShortestHint = 3;
// Searches within which a break counts as quick: the first round's (left to
// right, from the middle, and from the words' places when there are any).
constexpr int kQuickSearches = 3;
// Searches beyond which a break counts as laboured: a second round and more.
constexpr int kLabouredSearches = 6;

// A null flag never stops anything. A relaxed load is enough because the flag is only polled
// between steps.
bool stopped(const std::atomic<bool> *cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Seeds of their own for the breaks, all following from the request's.
std::uint64_t derivedSeed(std::uint64_t seed, std::uint64_t n) {
    // Adding (n + 1) times the odd constant means break 0 already differs from the raw request
    // seed. The xor-shift and multiply rounds then spread every input bit over the result, so
    // neighbouring indices give unrelated seeds. The same seed and index always give the same
    // result, which keeps a certification reproducible.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (n + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Shuffles the sorted order from the last position down, swapping each position i with one drawn
// by InRange(0, i). The same generator goes on to encipherMessage afterwards, so one seed fixes
// the order, the rows and the fill together.
WheelOrder drawOrder(int count, RandomGenerator &random) {
    WheelOrder order = sortedWheelOrder(count);
    for (int i = count - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.InRange(0, i))]);
    return order;
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// For example, counted(1, "block", "blocks") gives "1 block" and counted(3, ...) gives "3 blocks".
std::string counted(long long count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// One decimal place: 12.345 seconds is written "12.3 s".
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

// A hint as the solver gets it, in the form the file writes (capitals, the
// place as BLOCK:PLACE), checked against the message: a hint that is not
// where it says would make the challenge unsolvable.
struct ReadHint {
    // The folded letters, with "@BLOCK:PLACE" appended when the hint is placed.
    std::string written;
    // The folded letters with the zero-based letter offset into the message, or no offset when the
    // hint is not placed.
    ProbableWord word;
};

// Returns nothing and fills `error` on the first failed check. A hint whose folding changes its
// length is refused: a dropped non-letter or ß folded to SS makes the lengths differ. Lower case
// is accepted, because folding keeps the length.
std::optional<ReadHint> readHint(const std::string &hint, int blockLetters, std::string_view message,
                                 std::string &error) {
    std::string why;
    const std::optional<ProbableWord> word = readProbableWord(hint, blockLetters, why);
    if (!word) {
        error = "hint " + inQuotes(hint) + ": " + why;
        return std::nullopt;
    }
    const std::string letters = lettersOf(word->letters);
    if (letters.empty() || letters.size() != word->letters.size()) {
        error = "hint " + inQuotes(hint) + ": letters A-Z only";
        return std::nullopt;
    }
    if (letters.size() < kShortestHint) {
        error = "hint " + inQuotes(hint) + " is too short (" + std::to_string(kShortestHint) + " letters at least)";
        return std::nullopt;
    }
    // Both the written form and the word start from the folded letters, so the solver sees
    // capitals.
    ReadHint read{letters, {letters, word->at}};
    if (!word->at) {
        // An unplaced hint only has to occur somewhere in the message.
        if (message.find(letters) == std::string_view::npos) {
            error = "hint " + inQuotes(hint) + " is not in the message";
            return std::nullopt;
        }
        return read;
    }
    const auto block = static_cast<std::size_t>(blockLetters);
    const std::size_t at = *word->at;
    // With 25 letters to a block, offset 30 is written "@2:6": block 30/25 + 1, place 30%25 + 1.
    read.written += "@" + std::to_string(at / block + 1) + ":" + std::to_string(at % block + 1);
    // Testing at > size first keeps substr from throwing. A substring cut short by the end of the
    // message compares unequal, so a hint that runs past the end is refused.
    if (at > message.size() || message.substr(at, letters.size()) != letters) {
        error = "hint " + inQuotes(hint) + " is not in the message at block " + std::to_string(at / block + 1) +
                ", place " + std::to_string(at % block + 1);
        return std::nullopt;
    }
    return read;
}

// The message's own words, folded as the wheels carry them, each once,
// shortest first (in the order they come among words of a length).
std::vector<std::string> hintCandidates(std::string_view text, const std::vector<ReadHint> &given) {
    // Seeding with the given hints means an offered hint never repeats one the solver already has.
    std::set<std::string> seen;
    for (const ReadHint &hint : given)
        seen.insert(hint.word.letters);
    std::vector<std::string> words;
    std::string word;
    // Folds and clears the word gathered so far. The word is kept only if it has at least
    // ChallengeHintLetters letters and has not been seen before.
    auto take = [&] {
        std::string letters = lettersOf(word);
        word.clear();
        if (letters.size() >= ChallengeHintLetters && seen.insert(letters).second)
            words.push_back(std::move(letters));
    };
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of UTF-8 beyond ASCII belong to accented letters and stay in
        // their word; every other non-letter ends one.
        if (byte >= 0x80 || std::isalpha(byte))
            word += c;
        else
            take();
    }
    // Flushes the last word when the text ends without a separator.
    take();
    // The stable sort keeps first-appearance order among words of one length. "Meet at dawn, bring
    // maps" gives MEET, DAWN, MAPS, BRING; AT is too short.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string &a, const std::string &b) { return a.size() < b.size(); });
    return words;
}

// What the maker has settled before the breaks: the cipher text and the
// truth to hold them to.
struct Setting {
    // Borrowed from makeChallenge and valid only while it runs.
    const ChallengeRequest *request = nullptr;
    const WheelSet *wheels = nullptr;
    std::string cipher;
    WheelOrder order;
    // Up presses for each block, as encipherMessage gave them. Its size is the block count.
    std::vector<int> rows;
    std::string message;
    // makeChallenge sets this to at least 3.
    int breaks = 3;
};

// What a round of certifying breaks found.
struct Certification {
    // Non-empty when a break failed; the round then stops and its other tallies are partial.
    std::string error;
    bool cancelled = false;
    int solved = 0;          // breaks that found the true order, sure, and read the message
    int run = 0;             // breaks run
    bool anotherReads = false; // a break ended on another order that reads as a language
    bool anotherOrder = false; // a break met another order within the sure margin of the true one
    bool otherTexts = false;   // the breaks read different clear texts
    bool outOfTime = false;    // a break ran out of time before it was sure
    double slowest = 0;
    // The attempts of every break added up.
    int searches = 0;
    // The most attempts any one break needed. The difficulty band is read from this.
    int mostSearches = 0;

    // Requiring run > 0 means a round that ran no break is never solvable or certified.
    bool solvable() const { return run > 0 && solved == run; }
    bool oneAnswer() const { return run > 0 && !anotherReads && !anotherOrder && !otherTexts; }
    bool certified() const { return solvable() && oneAnswer(); }
};

// Breaks the cipher text `setting.breaks` times, each with a seed of its own,
// from the cipher text, `words` and (when given) the rows. `firstFault`: stop
// at the first break that does not certify it.
Certification certify(const Setting &setting, const std::vector<ProbableWord> &words, bool firstFault,
                      const std::string &stage) {
    const ChallengeRequest &request = *setting.request;
    Certification found;
    // The clear text of the last break that found an order, compared with each later one.
    std::optional<std::string> text;
    for (int k = 0; k < setting.breaks; ++k) {
        // Checked before each break, so a cancel between breaks returns with no further work.
        if (stopped(request.cancel)) {
            found.cancelled = true;
            return found;
        }
        const std::string line = stage + ": break " + std::to_string(k + 1) + " of " + std::to_string(setting.breaks);
        if (request.progress)
            request.progress(line, static_cast<double>(k) / setting.breaks);
        BreakOptions options;
        options.words = words;
        options.seconds = request.seconds;
        options.threads = request.threads;
        // Each break gets a seed derived from the request's seed and its index, so the breaks
        // search differently but repeat exactly.
        options.seed = derivedSeed(request.seed, static_cast<std::uint64_t>(k));
        options.cancel = request.cancel;
        options.wheels = setting.wheels;
        options.languages = request.languages;
        // The rows reach the break only when the solver is given them too.
        if (request.giveRows)
            options.rows = setting.rows;
        if (request.progress)
            options.progress = [&, k](const BreakProgress &progress) {
                const double share = std::min(1.0, progress.seconds / request.seconds);
                request.progress(line, (k + share) / setting.breaks);
            };
        const BreakResult result = breakMessage(setting.cipher, options);
        // A failing break ends the whole round, and makeChallenge refuses the request with this
        // error.
        if (!result.error.empty()) {
            found.error = result.error;
            return found;
        }
        if (result.cancelled || stopped(request.cancel)) {
            found.cancelled = true;
            return found;
        }
        ++found.run;
        found.searches += result.attempts;
        found.mostSearches = std::max(found.mostSearches, result.attempts);
        found.slowest = std::max(found.slowest, result.seconds);
        found.outOfTime = found.outOfTime || result.outOfTime;
        const bool trueOrder = result.found && result.order == setting.order;
        // The clear text carries fill after the message, so only its first message.size() letters
        // must match.
        const bool readsMessage = result.clearText.compare(0, setting.message.size(), setting.message) == 0;
        if (trueOrder && result.sure && readsMessage)
            ++found.solved;
        // Another answer: a wrong order that reads as a language, or one the
        // search met within the sure margin of the true order.
        if (result.found && !trueOrder &&
            (result.sure ||
             result.bitsPerLetter >= BreakVerdict::bitsPerLetterFor(static_cast<int>(setting.rows.size()))))
            found.anotherReads = true;
        // Runner-ups are checked only when the break found the true order, since the margin is
        // measured from its score.
        if (trueOrder)
            for (const ScoredOrder &rival : result.runnersUp)
                if (rival.order != setting.order && result.score - rival.score < BreakVerdict::SureMargin)
                    found.anotherOrder = true;
        if (result.found) {
            if (text && *text != result.clearText)
                found.otherTexts = true;
            text = result.clearText;
        }
        // With firstFault set, a round stops as soon as its tallies so far fail certified(). This
        // is used when trying hints, to save the remaining breaks.
        if (firstFault && !found.certified())
            return found;
    }
    // Reported only when every break ran.
    if (request.progress)
        request.progress(stage, 1.0);
    return found;
}

// With 3 breaks run and 1 solved, the reason reads "not solvable: 2 of the 3 breaks did not find
// the order, sure, within 60.0 s". With 0 solved it reads "none of the 3 breaks found…". Only the
// first one-answer failure is named, checked in the order anotherReads, anotherOrder, otherTexts.
// When both kinds of failure occur they are joined with "; ".
std::string reasonFor(const Certification &c, double seconds) {
    std::string solvable, one;
    if (!c.solvable()) {
        const std::string breaks = std::to_string(c.run) + " breaks";
        solvable = "not solvable: " +
                   (c.solved == 0 ? "none of the " + breaks
                                  : std::to_string(c.run - c.solved) + " of the " + breaks + " did not") +
                   (c.solved == 0 ? " found" : " find") + " the order, sure, within " + secondsText(seconds);
    }
    if (c.anotherReads)
        one = "more than one answer: a break ended on another order that reads as a language";
    else if (c.anotherOrder)
        one = "more than one answer: a break met another order within " +
              std::to_string(static_cast<int>(BreakVerdict::SureMargin)) + " bits of the true one";
    else if (c.otherTexts)
        one = "more than one answer: the breaks read different clear texts";
    if (!solvable.empty() && !one.empty())
        return solvable + "; " + one;
    return solvable.empty() ? one : solvable;
}

// Suggests more text only below ChallengeMostBlocks. Suggests giving the rows only when they were
// withheld, and more time only when a break ran out of it.
std::string helpFor(const Certification &c, const Setting &setting, const std::optional<std::string> &offered) {
    const ChallengeRequest &request = *setting.request;
    std::vector<std::string> ways;
    const int blocks = static_cast<int>(setting.rows.size());
    if (blocks < ChallengeMostBlocks)
        ways.push_back("more text (" + counted(blocks, "block", "blocks") + " now; the break handles " +
                       std::to_string(BreakHandlesBlocks) + " and more from the cipher text alone)");
    ways.push_back(offered ? "the hint " + *offered + " (a word of the message)"
                           : "a hint (a word of the message, the longer the stronger)");
    if (!request.giveRows)
        ways.push_back("giving the rows");
    if (c.outOfTime)
        ways.push_back("more time for each break");
    std::string help = "What would help: ";
    for (std::size_t i = 0; i < ways.size(); ++i)
        help += (i == 0 ? "" : i + 1 == ways.size() ? " or " : ", ") + ways[i];
    help += ".";
    if (offered)
        help += " The hint " + *offered + " certifies it.";
    return help;
}

// The bands follow from the blocks and the searches, which a seed fixes, and
// not from the time, which depends on the machine.
ChallengeDifficulty difficultyOf(const Certification &c, const Setting &setting) {
    // Without rows, fewer than BreakHandlesBlocks blocks is always Hard. Otherwise more than
    // kLabouredSearches searches in any break is Hard. Easy needs rows or at least
    // BreakHandlesBlocks + 2 blocks, and at most kQuickSearches searches. Five blocks without rows
    // and 2 searches is therefore Medium, and 7 blocks with 3 searches is Easy.
    const int blocks = static_cast<int>(setting.rows.size());
    const bool rows = setting.request->giveRows;
    if (!rows && blocks < BreakHandlesBlocks)
        return ChallengeDifficulty::Hard;
    if (c.mostSearches > kLabouredSearches)
        return ChallengeDifficulty::Hard;
    if ((rows || blocks >= BreakHandlesBlocks + 2) && c.mostSearches <= kQuickSearches)
        return ChallengeDifficulty::Easy;
    return ChallengeDifficulty::Medium;
}

std::string difficultyText(ChallengeDifficulty difficulty, const Certification &c, const Setting &setting) {
    const int blocks = static_cast<int>(setting.rows.size());
    std::string text = std::string(difficultyName(difficulty)) + ": " + counted(blocks, "block", "blocks") +
                       " (the break handles " + std::to_string(BreakHandlesBlocks) +
                       " and more from the cipher text alone";
    // When the rows are given the hints go unmentioned.
    if (setting.request->giveRows)
        text += "; the rows are given";
    else if (!setting.request->hints.empty())
        text += "; " + counted(static_cast<long long>(setting.request->hints.size()), "hint", "hints") + " given";
    text += "). The slowest of " + counted(c.run, "break", "breaks") + " took " + secondsText(c.slowest) +
            ", at most " + counted(c.mostSearches, "search", "searches") + " each, " + std::to_string(c.searches) +
            " in all.";
    return text;
}

// Every block's clear row under the true order.
std::string clearRows(const Setting &setting) {
    // Rebuilds each block's cylinder with its cipher letters as the display row. Because rows[b]
    // up presses lead from the clear row to the cipher row, the clear row is rows[b] presses down.
    // row(RowCount - rows[b]) is that row: with rows[b] = 3 it reads row 23, the same as row -3.
    // The cipher is read in slices of one block's letters.
    const std::size_t block = setting.order.size();
    std::string clear;
    for (std::size_t b = 0; b < setting.rows.size(); ++b) {
        const auto cylinder =
            Cylinder::withDisplayRow(setting.order, std::string_view(setting.cipher).substr(b * block, block),
                                     *setting.wheels);
        clear += cylinder->row(RowCount - setting.rows[b]);
    }
    return clear;
}

// Only the error is set; every other field keeps its default.
MadeChallenge refused(std::string error) {
    MadeChallenge made;
    made.error = std::move(error);
    return made;
}

} // namespace

std::string_view difficultyName(ChallengeDifficulty difficulty) {
    switch (difficulty) {
    case ChallengeDifficulty::Easy:
        return "Easy";
    case ChallengeDifficulty::Medium:
        return "Medium";
    case ChallengeDifficulty::Hard:
        // Falling out of the switch means any value other than Easy or Medium also reads "Hard".
        break;
    }
    return "Hard";
}

MadeChallenge makeChallenge(const ChallengeRequest &request) {
    const WheelSet &wheels = request.wheels ? *request.wheels : WheelSet::standard();
    const int count = wheels.count();
    std::string wheelsName = request.wheelsName;
    // Only the two built-in sets get a default name; any other set must be named in the request.
    if (wheelsName.empty() && wheels == WheelSet::standard())
        wheelsName = "Standard";
    else if (wheelsName.empty() && wheels == WheelSet::m94())
        wheelsName = "M-94";
    if (wheelsName.empty())
        return refused("the wheel set needs a name");
    if (request.fingerprint.empty())
        return refused("the wheel set's fingerprint is needed");
    if (!request.checkCode)
        return refused("no maker of check codes given");
    // Written as !(seconds > 0) so that NaN is refused as well as zero and negatives.
    if (!(request.seconds > 0))
        return refused("the time allowed must be more than 0 seconds");

    Setting setting;
    setting.request = &request;
    setting.wheels = &wheels;
    setting.breaks = std::max(request.breaks, 3);
    // The message is the folded letters, while encipherMessage below is given the raw text.
    setting.message = lettersOf(request.text);
    const std::size_t letters = setting.message.size();
    const auto block = static_cast<std::size_t>(count);
    if (letters == 0)
        return refused("the text has no letters");
    // A challenge needs more than one block: as many letters as there are wheels make exactly one
    // block and are refused.
    if (letters <= block)
        return refused(counted(static_cast<long long>(letters), "letter", "letters") +
                       " make one block: a challenge needs two, more than " + std::to_string(count) + " letters");
    // This bound is checked on the letters alone. The fill added in enciphering is checked again
    // below.
    if (letters > block * ChallengeMostBlocks)
        return refused(counted(static_cast<long long>(letters), "letter", "letters") +
                       " is too long for a challenge: at most " + std::to_string(ChallengeMostBlocks) +
                       " blocks of " + std::to_string(count));
    std::vector<ReadHint> hints;
    // Each hint is checked against the folded message; the first bad one refuses the whole
    // request.
    for (const std::string &hint : request.hints) {
        std::string error;
        const std::optional<ReadHint> read = readHint(hint, count, setting.message, error);
        if (!read)
            return refused(error);
        hints.push_back(*read);
    }

    MadeChallenge made;
    if (request.progress)
        request.progress("Enciphering", 0);
    // Seeded once: the order is drawn first, then the same generator supplies the rows and the
    // fill.
    RandomGenerator random(request.seed);
    setting.order = drawOrder(count, random);
    EncipherOptions encipher;
    encipher.wheels = &wheels;
    encipher.languages = request.languages;
    encipher.cancel = request.cancel;
    const Encipherment enciphered = encipherMessage(setting.order, request.text, random, encipher);
    if (enciphered.cancelled || stopped(request.cancel)) {
        made.cancelled = true;
        return made;
    }
    setting.cipher = enciphered.cipher;
    setting.rows = enciphered.presses;
    const int blocks = static_cast<int>(setting.rows.size());
    if (blocks > ChallengeMostBlocks)
        return refused(counted(static_cast<long long>(letters), "letter", "letters") + " take " +
                       std::to_string(blocks) + " blocks with their fill: a challenge has at most " +
                       std::to_string(ChallengeMostBlocks));

    Challenge &challenge = made.challenge;
    challenge.wheels = wheelsName;
    challenge.fingerprint = request.fingerprint;
    challenge.blocks = blocks;
    challenge.blockLetters = count;
    for (const ReadHint &hint : hints)
        challenge.hints.push_back(hint.written);
    // The file holds the rows only when the solver is meant to have them, while `made` always
    // keeps them.
    if (request.giveRows)
        challenge.rows = setting.rows;
    // A check-code maker that throws turns into a refusal instead of escaping makeChallenge.
    try {
        challenge.check = request.checkCode(setting.message);
    } catch (const std::exception &e) {
        return refused(std::string("the check code could not be made: ") + e.what());
    }
    challenge.cipher = setting.cipher;
    made.order = setting.order;
    made.rows = setting.rows;
    made.message = setting.message;
    made.clearText = clearRows(setting);

    std::vector<ProbableWord> words;
    for (const ReadHint &hint : hints)
        words.push_back(hint.word);
    // firstFault is false here, so every break runs and the tallies cover all of them.
    const Certification found = certify(setting, words, false, "Certifying");
    if (!found.error.empty())
        return refused(found.error);
    ChallengeVerdict &verdict = made.verdict;
    verdict.seconds = found.slowest;
    verdict.searches = found.searches;
    verdict.solvable = found.solvable();
    verdict.oneAnswer = found.oneAnswer();
    // A cancelled round reports neither solvable nor one answer, whatever the breaks so far found.
    if (found.cancelled) {
        made.cancelled = true;
        verdict.solvable = verdict.oneAnswer = false;
        verdict.reason = "cancelled before it was certified";
        challenge.notCertifiedBecause = verdict.reason;
        return made;
    }
    verdict.certified = found.certified();
    verdict.difficulty = difficultyOf(found, setting);
    verdict.difficultyText = difficultyText(verdict.difficulty, found, setting);
    challenge.certified = verdict.certified;
    // A certified challenge returns with no reason, help or offered hint.
    if (verdict.certified)
        return made;

    verdict.reason = reasonFor(found, request.seconds);
    challenge.notCertifiedBecause = verdict.reason;
    if (request.offerHint) {
        const std::vector<std::string> candidates = hintCandidates(request.text, hints);
        const int tries = std::min<int>(ChallengeHintWords, static_cast<int>(candidates.size()));
        for (int i = 0; i < tries && !stopped(request.cancel); ++i) {
            const std::string &word = candidates[static_cast<std::size_t>(i)];
            std::vector<ProbableWord> with = words;
            // The candidate goes in unplaced, alongside any hints already given.
            with.push_back({word, std::nullopt});
            const Certification tried = certify(setting, with, true,
                                                "Trying the hint " + word + " (" + std::to_string(i + 1) +
                                                    " of " + std::to_string(tries) + ")");
            if (tried.certified()) {
                verdict.offeredHint = word;
                // The first candidate that certifies wins. Candidates come shortest first, so this
                // is the shortest such word.
                break;
            }
        }
        // Stopped while looking for a hint: the verdict stands, without one.
    }
    // Help is built from the original round's tallies; the offered hint, if any, is named in it.
    verdict.help = helpFor(found, setting, verdict.offeredHint);
    return made;
}

std::string solutionText(const MadeChallenge &made) {
    std::string rows;
    // Each row is preceded by a space, which is why its label "Rows:" has none: rows {3, 17} give
    // "Rows: 3 17".
    for (int row : made.rows) {
        rows.push_back(' ');
        rows.append(std::to_string(row));
    }
    std::string clear = groupsOfFive(made.clearText);
    // Makes sure the file ends with a newline.
    if (!clear.empty() && clear.back() != '\n')
        clear += '\n';
    const std::vector<std::pair<std::string_view, std::string>> lines = {
        {"Wheels: ", made.challenge.wheels},
        {"Fingerprint: ", made.challenge.fingerprint},
        {"Order: ", formatWheelOrder(made.order)},
        {"Rows:", rows},
        {"Message: ", made.message},
    };
    std::string text;
    for (const auto &[name, value] : lines) {
        text.append(name);
        text.append(value);
        text.push_back('\n');
    }
    // A blank line separates the header lines from the grouped clear text.
    text.push_back('\n');
    text.append(clear);
    return text;
}

} // namespace torvane
