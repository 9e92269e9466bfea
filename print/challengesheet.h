#pragma once

class QPrinter;

namespace torvane {

struct Challenge;
class WheelSet;

// A challenge on paper, for a solver who may never run the program: a title,
// what is asked, the wheel set's name, size and fingerprint, the cipher text a
// block to a line in groups of five with the block's number (and its row when
// the rows are given), the probable words, whether it is certified, and the
// check code with how to check an answer by it. For a set other than the
// standard one and the M-94, which every copy of the program carries, the
// set's strips follow on pages of their own (appendWheelStrips), so that the
// sheet alone is enough to solve it by hand. A long cipher text runs on to
// further pages.
//
// `wheels` is the set the challenge was made with. False, with nothing drawn,
// when it is not that set (another fingerprint or another count of wheels),
// for a challenge that is not one (no blocks, a cipher text of another length)
// or when the printer cannot start.
bool drawChallengeSheet(QPrinter &printer, const Challenge &challenge, const WheelSet &wheels);

} // namespace torvane
