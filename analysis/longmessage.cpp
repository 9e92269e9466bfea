#include "analysis/longmessage.h"

#include "analysis/sendercheck.h"

#include <optional>
#include <stdexcept>

namespace torvane {

namespace {

constexpr std::size_t kBlock = WheelCount;
// How often progress is reported: often enough for a smooth bar, rarely
// enough to cost nothing.
constexpr std::size_t kProgressEvery = 512;

// Sure fills drawn for a last block until one also ends its English where
// the message ends; each draw is at most fillTries rankings.
constexpr int kFillDraws = 20;

bool cancelled(const std::atomic<bool> *cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Fills up the last block of `letters` in place; true when the receiver's
// finder is sure of it. Of the fills it is sure of, one is wanted whose
// English also ends where the message does, so that the receiver sees the
// fill set apart exactly; failing that, the first sure fill, failing that the
// best fill found.
bool fillLastBlock(const WheelOrder &order, std::string &letters, RandomGenerator &random, int fillTries) {
    const std::size_t tail = letters.size() % kBlock;
    if (tail == 0)
        return true;
    const std::size_t lastStart = letters.size() - tail;
    const bool onlyBlock = lastStart == 0;
    const std::string_view typed = std::string_view(letters).substr(lastStart);
    std::optional<FillSearch> kept;
    for (int draw = 0; draw < kFillDraws; ++draw) {
        FillSearch fill = findSureFill(order, typed, random, fillTries, onlyBlock);
        if (!fill.sure) {
            if (!kept)
                kept = std::move(fill);
            continue;
        }
        const RowRanking ranking = rankRows(*Cylinder::withDisplayRow(order, fill.row));
        const bool exact = ranking.best().englishLength == static_cast<int>(tail);
        if (!kept || !kept->sure || exact)
            kept = std::move(fill);
        if (exact)
            break;
    }
    letters.replace(lastStart, tail, kept->row);
    return kept->sure;
}

} // namespace

Encipherment encipherMessage(const WheelOrder &order, std::string_view text, RandomGenerator &random,
                             const EncipherOptions &options) {
    if (!isWheelOrder(order))
        throw std::invalid_argument("not a wheel order");
    if (options.presses && (*options.presses < 1 || *options.presses >= RowCount))
        throw std::invalid_argument("row distance outside 1..25");

    Encipherment result;
    std::string letters = lettersOf(text);
    result.messageLetters = letters.size();
    const std::size_t blocks = (letters.size() + kBlock - 1) / kBlock;
    result.fillSure = fillLastBlock(order, letters, random, options.fillTries);

    result.cipher.reserve(letters.size());
    result.presses.reserve(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        if (cancelled(options.cancel)) {
            result.cancelled = true;
            break;
        }
        const int presses = options.presses ? *options.presses : random.InRange(1, RowCount - 1);
        const auto cylinder =
            Cylinder::withDisplayRow(order, std::string_view(letters).substr(b * kBlock, kBlock));
        result.cipher += cylinder->row(presses);
        result.presses.push_back(presses);
        if (options.progress && ((b + 1) % kProgressEvery == 0 || b + 1 == blocks))
            options.progress(b + 1, blocks);
    }
    return result;
}

Decipherment decipherMessage(const WheelOrder &order, std::string_view cipher, const BlockProgress &progress,
                             const std::atomic<bool> *cancel) {
    if (!isWheelOrder(order))
        throw std::invalid_argument("not a wheel order");
    Decipherment result;
    const std::string letters = lettersOf(cipher);
    if (letters.empty()) {
        result.error = "no cipher letters";
        return result;
    }
    if (const std::size_t extra = letters.size() % kBlock) {
        const std::size_t missing = kBlock - extra;
        const std::string count = std::to_string(letters.size()) + " cipher letters";
        if (letters.size() < kBlock)
            result.error = count + ", " + std::to_string(missing) + " missing for a block of 24";
        else
            result.error = count + " are not whole blocks of 24: " + std::to_string(missing) +
                           (missing == 1 ? " letter" : " letters") + " missing or " + std::to_string(extra) +
                           " extra";
        return result;
    }

    const std::size_t blocks = letters.size() / kBlock;
    result.blocks.reserve(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        if (cancelled(cancel)) {
            result.cancelled = true;
            break;
        }
        const auto cylinder =
            Cylinder::withDisplayRow(order, std::string_view(letters).substr(b * kBlock, kBlock));
        BlockReading reading;
        reading.ranking = rankRows(*cylinder);
        reading.presses = reading.ranking.best().row;
        reading.text = cylinder->row(reading.presses);
        result.blocks.push_back(std::move(reading));
        if (progress && ((b + 1) % kProgressEvery == 0 || b + 1 == blocks))
            progress(b + 1, blocks);
    }

    result.fillStart = result.blocks.size() * kBlock;
    if (!result.blocks.empty() && !result.cancelled) {
        const BlockReading &last = result.blocks.back();
        if (last.ranking.sure)
            result.fillStart -= kBlock - static_cast<std::size_t>(last.ranking.best().englishLength);
    }
    return result;
}

std::string Decipherment::clearText() const {
    std::string text;
    text.reserve(blocks.size() * kBlock);
    for (const BlockReading &block : blocks)
        text += block.text;
    return text;
}

bool Decipherment::allSure() const {
    for (const BlockReading &block : blocks)
        if (!block.ranking.sure)
            return false;
    return true;
}

bool Decipherment::allEnglish() const {
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const RowRanking &ranking = blocks[b].ranking;
        // The last block may hold only a few message letters before its fill;
        // when the blocks before it read as English, a sure row is enough.
        const bool vouchedFor = b > 0 && b + 1 == blocks.size() && ranking.sure;
        if (!ranking.english && !vouchedFor)
            return false;
    }
    return true;
}

std::string groupsOfFive(std::string_view letters) {
    std::string text;
    text.reserve(letters.size() + letters.size() / 5 + 1);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % 50 == 0)
            text += '\n';
        else if (i > 0 && i % 5 == 0)
            text += ' ';
        text += letters[i];
    }
    return text;
}

} // namespace torvane
