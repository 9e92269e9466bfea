#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// A challenge file is a few hundred bytes; anything over this is not one and
// is refused before it is read.
inline constexpr std::uintmax_t ChallengeMaxBytes = 64 * 1024;

// A challenge as the solver gets it: the cipher text and what is known about
// it, never its clear text. Its file is plain text, header lines first:
//
//   Wheels: Standard                the wheel set's name
//   Fingerprint: 1a2b 3c4d 5e6f 7a8b  the set's fingerprint
//   Blocks: 3 of 24 letters         blocks, and letters to a block
//   Hints: ATTACK DAWN@2:5          probable words, WORD or WORD@BLOCK:PLACE,
//                                   blanks between them; "none" for none
//   Rows: 4 17 9                    only when the rows are given: each
//                                   block's row, 1..25, one for every block
//   Check: <64 hex digits>          the check code of the message
//   Certified: yes                  or "no", or "no: " and the reason
//
// then a blank line and the cipher text in groups of five, ten groups to a
// line. The headers may come in any order; a header of another name is
// skipped, so that a later version may add one. Lines end in LF or CR LF.
struct Challenge {
    std::string wheels;             // the set's name
    std::string fingerprint;        // four groups of four lowercase hex digits
    int blocks = 0;                 // at least 1
    int blockLetters = 0;           // the set's number of wheels
    std::vector<std::string> hints; // as written; none when empty
    std::vector<int> rows;          // empty, or one (1..25) for every block
    std::string check;              // the check code
    bool certified = false;
    std::string notCertifiedBecause; // the reason, when not certified; may be empty
    std::string cipher;              // capitals A-Z, blocks * blockLetters of them
};

// A challenge read from text, or the one-line reason it could not be read.
struct ChallengeReading {
    std::optional<Challenge> challenge;
    std::string error; // empty when challenge is set
};

// The file's text. Throws std::invalid_argument for a challenge that
// readChallenge would refuse, so that no file is written that cannot be read
// back.
std::string writeChallenge(const Challenge &challenge);

// Reads the text writeChallenge writes. Anything else is refused, the first
// fault with a one-line reason: a header line that is not "Name: value", a
// header given twice or missing, a value that does not read, a cipher text
// with anything but letters and blanks or of another length than the blocks
// hold, more than ChallengeMaxBytes.
ChallengeReading readChallenge(std::string_view text);

// Reads a challenge file: one over ChallengeMaxBytes is refused from its size
// before any of it is read, and never more than that (and one byte) is read.
ChallengeReading readChallengeFile(const std::filesystem::path &path);

} // namespace torvane
