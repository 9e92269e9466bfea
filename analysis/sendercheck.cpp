/*
 * Simulates a sender and a receiver to test whether a message row would be recovered. checkSend
 * lays the message row on a cylinder, takes the row `presses` up from it as the cipher row, builds
 * the receiver's cylinder with that row displayed, and ranks the receiver's rows. findSureFill
 * pads the typed letters with random letters and repeats that check until the ranking picks the
 * message row with a sure margin.
 */
#include "analysis/sendercheck.h"

#include <stdexcept>

namespace torvane {

SendCheck checkSend(const WheelOrder &order, std::string_view messageRow, int presses, const WheelSet &wheels,
                    LanguageChoice languages) {
    if (presses < 1 || presses >= RowCount)
        throw std::invalid_argument("row distance outside 1..25");
    const auto sender = Cylinder::withDisplayRow(order, messageRow, wheels);
    if (!sender)
        throw std::invalid_argument("the message row must have a letter for each wheel of the order");
    const auto receiver = Cylinder::withDisplayRow(order, sender->row(presses), wheels);
    SendCheck check;
    check.ranking = rankRows(*receiver, languages);
    // The receiver has to go RowCount - presses further up the cylinder to reach the message
    // again; for example, 3 presses put the message at row 23.
    check.messageRow = RowCount - presses;
    check.picked = check.ranking.best().row == check.messageRow;
    check.sure = check.picked && check.ranking.sure;
    return check;
}

FillSearch findSureFill(const WheelOrder &order, std::string_view typed, RandomGenerator &random,
                        int maxTries, bool needReadable, const WheelSet &wheels, LanguageChoice languages) {
    const std::size_t rowLetters = order.size();
    std::string letters = lettersOf(typed);
    // Letters beyond one per wheel are dropped.
    if (letters.size() > rowLetters)
        letters.resize(rowLetters);
    FillSearch best;
    double bestMargin = 0;
    // The set of rows is the same whatever row the cipher is stepped to, so
    // one distance stands for all.
    constexpr int anyPresses = 1;
    do {
        std::string row = letters;
        while (row.size() < rowLetters)
            row += static_cast<char>('A' + random.InRange(0, 25));
        const SendCheck check = checkSend(order, row, anyPresses, wheels, languages);
        ++best.tries;
        // The margin is signed, positive when the message row wins and negative when another row
        // leads, so the closest miss is kept when no try is sure.
        const double margin = check.picked ? check.ranking.margin : -check.ranking.margin;
        if (best.row.empty() || margin > bestMargin) {
            best.row = row;
            bestMargin = margin;
        }
        if (check.sure && (check.ranking.readable || !needReadable)) {
            best.row = row;
            best.sure = true;
            break;
        }
    } while (letters.size() < rowLetters && best.tries < maxTries);
    return best;
}

} // namespace torvane
