#pragma once

#include "analysis/challengefile.h"
#include "analysis/language.h"
#include "analysis/wheelorder.h"
#include "engine/wheelset.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The longest message a challenge takes, in blocks: a sheet's worth, and far
// more than the break needs. The shortest is two blocks (more letters than a
// block holds), the least the break works on.
inline constexpr int ChallengeMostBlocks = 20;

// The blocks from which the break finds a message from its cipher text alone
// nearly always (bench/README.md, "Breaking a message": 96.5 % of 4 blocks of
// held-out English, 83.5 % of 3): what a challenge's difficulty is told against.
inline constexpr int BreakHandlesBlocks = 4;

// The offered hint is looked for among the message's own words of at least
// this many letters, shortest first, trying at most ChallengeHintWords of them.
inline constexpr std::size_t ChallengeHintLetters = 4;
inline constexpr int ChallengeHintWords = 3;

// What the maker asks for.
struct ChallengeRequest {
    std::string text;                 // the clear text; its letters are the message
    const WheelSet *wheels = nullptr; // null: the standard set
    // The set's name and fingerprint as the file gives them (keys/fingerprint:
    // wheelSetFingerprint). An empty name is "Standard" or "M-94" for the
    // built-in sets; another set must be named. Both are required.
    std::string wheelsName;
    std::string fingerprint;
    std::vector<std::string> hints; // probable words as the solver gets them: WORD or WORD@BLOCK:PLACE
    bool giveRows = false;          // the solver is given every block's row
    double seconds = 60;            // time allowed to each certifying break
    int breaks = 3;                 // certifying breaks, each with a seed of its own (at least 3)
    int threads = 1;                // threads each break runs on
    std::uint64_t seed = 0;         // the order, the rows, the fill and the breaks' seeds follow from it
    bool offerHint = true;          // when not certified, look for a word of the message that certifies it
    LanguageChoice languages;       // the languages the breaks try (none: every one, as a solver would)
    // Makes the check code of the message's letters (keys/challengecode: makeChallengeCode).
    std::function<std::string(std::string_view letters)> checkCode;
    const std::atomic<bool> *cancel = nullptr;
    // From the working thread: a line saying what is being done, and the share
    // of that stage done, 0..1 (the hint search is a stage of its own).
    std::function<void(const std::string &stage, double done)> progress;
};

enum class ChallengeDifficulty { Easy, Medium, Hard };
std::string_view difficultyName(ChallengeDifficulty difficulty); // "Easy", "Medium", "Hard"

struct ChallengeVerdict {
    bool certified = false;
    bool solvable = false;  // every break found the true order, sure, and read the message
    bool oneAnswer = false; // no break met another order within the sure margin; all read the same text
    std::string reason;     // when not certified: which failed, in a sentence
    std::string help;       // what would help: more text, a hint, the rows
    std::optional<std::string> offeredHint; // a word of the message that certifies it, as WORD
    ChallengeDifficulty difficulty = ChallengeDifficulty::Hard;
    std::string difficultyText; // one or two sentences: blocks against the shortest the break handles,
                                // the breaks' time and searches
    double seconds = 0;         // the slowest break
    int searches = 0;           // searches run by the breaks, all together
};

struct MadeChallenge {
    std::string error; // one line for a request that cannot be made; nothing else set
    bool cancelled = false;
    Challenge challenge;   // what the file holds (certified and its reason filled in)
    WheelOrder order;      // the solution
    std::vector<int> rows; // each block's row: up presses from its clear row to its cipher row, 1..25
    std::string message;   // the message's letters
    std::string clearText; // every block's clear row, fill included
    ChallengeVerdict verdict;
};

// Enciphers the message under a fresh order drawn from the seed, a row per
// block and fill as for a long message, then certifies it by breaking it from
// exactly what the solver is given. Refused with `error`: a text without
// letters, one of a block or less, one of more than ChallengeMostBlocks
// blocks, a hint that does not read or is not in the message where it says,
// a set without its name or fingerprint, no check code maker. Cancelled, the
// challenge is not certified and `cancelled` is set.
MadeChallenge makeChallenge(const ChallengeRequest &request);

// The solution as a file holds it: the set, the order, each block's row, the
// message and the clear text. Written owner-only by the caller.
std::string solutionText(const MadeChallenge &made);

} // namespace torvane
