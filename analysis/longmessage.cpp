#include "analysis/longmessage.h"

#include "analysis/languagescorer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

// How often progress is reported: often enough for a smooth bar, rarely
// enough to cost nothing.
constexpr std::size_t kProgressEvery = 512;

bool cancelled(const std::atomic<bool> *cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// The receiver's reading of one cipher block: the row it rates best.
BlockReading readBlock(const WheelOrder &order, std::string_view cipherBlock, const WheelSet &wheels,
                       LanguageChoice languages) {
    const auto cylinder = Cylinder::withDisplayRow(order, cipherBlock, wheels);
    BlockReading reading;
    reading.ranking = rankRows(*cylinder, languages);
    reading.presses = reading.ranking.best().row;
    reading.text = cylinder->row(reading.presses);
    return reading;
}

// The letters of the last block the receiver takes for the message: where
// decipherMessage starts the fill, counted from the block's start.
std::size_t messageLettersRead(std::string_view before, const BlockReading &last, Language language) {
    return last.ranking.sure ? messageLettersInLastBlock(before, last.text, language) : last.text.size();
}

// A letter drawn with the given weights (not all zero).
char drawLetter(const std::array<double, 26> &weights, RandomGenerator &random) {
    double total = 0;
    for (double weight : weights)
        total += weight;
    // 2^20 steps are plenty to follow the weights.
    double at = total * random.InRange(0, (1 << 20) - 1) / double(1 << 20);
    for (std::size_t d = 0; d < 25; ++d) {
        if (at < weights[d])
            return static_cast<char>('A' + d);
        at -= weights[d];
    }
    return 'Z';
}

// The first letters of a block of fill alone: three that break off from the
// block before by more than FillBlockBits a letter, the first two by more
// than BreakBits each so that no later cut breaks as sharply, drawn alike
// from all such; the sharpest three when there are none.
std::string drawFillBlockOpening(std::string_view before, const LanguageScorer &scorer,
                                 RandomGenerator &random) {
    const std::string context(before.substr(before.size() - std::min<std::size_t>(3, before.size())));
    std::vector<std::string> openings;
    std::string sharpest;
    double sharpestLoss = 0;
    const std::array<double, 26> first = scorer.nextLetterGains(context);
    for (std::size_t a = 0; a < 26; ++a) {
        const std::string one = context + char('A' + a);
        const std::array<double, 26> second = scorer.nextLetterGains(one);
        for (std::size_t b = 0; b < 26; ++b) {
            const std::string two = one + char('A' + b);
            const std::array<double, 26> third = scorer.nextLetterGains(two);
            for (std::size_t c = 0; c < 26; ++c) {
                const double loss = (first[a] + second[b] + third[c]) / 3;
                const std::string opening{char('A' + a), char('A' + b), char('A' + c)};
                if (sharpest.empty() || loss < sharpestLoss) {
                    sharpest = opening;
                    sharpestLoss = loss;
                }
                if (loss < -FillBlockBits && first[a] < -BreakBits && second[b] < -BreakBits)
                    openings.push_back(opening);
            }
        }
    }
    if (openings.empty())
        return sharpest;
    return openings[std::size_t(random.InRange(0, int(openings.size()) - 1))];
}

// One candidate fill after `row` (the typed letters of the last block): first
// letters that the language would hardly follow the message with, then letters
// drawn as the language would follow the ones before them, so that the row
// finder rates the row highly while the break stays the sharpest in the block.
// A block of fill alone (no typed letters) opens with letters that clear the
// higher bar the receiver sets a break at the start of a block. `block`: the
// letters of a whole row.
void drawFill(std::string_view before, std::string &row, std::size_t block, RandomGenerator &random,
              Language language) {
    const LanguageScorer &scorer = LanguageScorer::of(language);
    const std::size_t typed = row.size();
    if (typed == 0)
        row = drawFillBlockOpening(before, scorer, random);
    std::string context(before.substr(before.size() - std::min<std::size_t>(3, before.size())));
    context += row;
    while (row.size() < block) {
        const std::array<double, 26> gains = scorer.nextLetterGains(context);
        std::array<double, 26> weights{};
        const bool breaking = row.size() < typed + BreakLetters;
        for (std::size_t d = 0; d < 26; ++d)
            weights[d] = breaking ? (gains[d] < -BreakBits ? 1.0 : 0.0)
                                  : (gains[d] > -BreakBits / 2 ? std::exp2(gains[d]) : 0.0);
        if (std::all_of(weights.begin(), weights.end(), [](double w) { return w == 0; }))
            weights[std::size_t(std::min_element(gains.begin(), gains.end()) - gains.begin())] = 1.0;
        const char letter = drawLetter(weights, random);
        row += letter;
        context += letter;
        if (context.size() > 3)
            context.erase(0, 1);
    }
}

struct LastBlock {
    std::string row; // typed letters and fill
    bool sure = false;
    bool exact = false;
};

// Draws fills for the last block until the receiver's reading of its cipher
// block, `presses` up from it, is sure of the row (readable in its language,
// for the only block, which has no blocks before it to vouch for the order)
// and ends the message where it ends; failing that keeps the fill the
// receiver was surest of. `before`: the receiver's reading of the block
// before; `language`: the message's, which the fill is drawn in; `reading`:
// the languages the receiver reads the block in.
LastBlock fillLastBlock(const WheelOrder &order, std::string_view before, std::string_view typed, int presses,
                        RandomGenerator &random, int tries, const WheelSet &wheels, Language language,
                        LanguageChoice reading) {
    const bool onlyBlock = before.empty();
    LastBlock kept;
    double keptMargin = 0;
    for (int t = 0; t < std::max(tries, 1); ++t) {
        std::string row(typed);
        drawFill(before, row, order.size(), random, language);
        const std::string cipher = Cylinder::withDisplayRow(order, row, wheels)->row(presses);
        const BlockReading read = readBlock(order, cipher, wheels, reading);
        const bool picked = read.text == row;
        const bool sure = picked && read.ranking.sure && (!onlyBlock || read.ranking.readable);
        const bool exact = sure && messageLettersRead(before, read, read.ranking.language()) == typed.size();
        const double margin = picked ? read.ranking.margin : -read.ranking.margin;
        if (kept.row.empty() || (sure && !kept.sure) || (sure == kept.sure && margin > keptMargin)) {
            kept = {row, sure, exact};
            keptMargin = margin;
        }
        if (exact) {
            kept = {row, true, true};
            break;
        }
    }
    return kept;
}

// A message of whole blocks whose last letters the receiver would take for
// fill: one more block, of fill alone, ends it where it ends. Kept only when
// the receiver reads it so; otherwise the message stays as it was and the
// sender is warned.
void addFillBlock(const WheelOrder &order, RandomGenerator &random, const EncipherOptions &options,
                  const WheelSet &wheels, Encipherment &result) {
    // The message's blocks are now all blocks before the last: the receiver
    // finds the language in them.
    const Language language = messageLanguage(order, result.cipher, wheels, options.languages);
    const std::string before =
        readBlock(order, std::string_view(result.cipher).substr(result.cipher.size() - order.size()), wheels,
                  language)
            .text;
    const int presses = options.presses ? *options.presses : random.InRange(1, RowCount - 1);
    const LastBlock filled =
        fillLastBlock(order, before, {}, presses, random, options.fillTries, wheels, language, language);
    if (!filled.exact)
        return;
    result.cipher += Cylinder::withDisplayRow(order, filled.row, wheels)->row(presses);
    result.presses.push_back(presses);
    result.language = language;
    result.splitExact = true;
    if (options.progress)
        options.progress(result.presses.size(), result.presses.size());
}

} // namespace

Language messageLanguage(const WheelOrder &order, std::string_view sample, const WheelSet &wheels,
                         LanguageChoice languages) {
    if (languages)
        return *languages;
    if (!isOrderOf(order, wheels))
        throw std::invalid_argument("not a wheel order of the set");
    const std::size_t block = order.size();
    std::string read;
    for (std::size_t b = 0; b + block <= sample.size() && b < LanguageSampleBlocks * block; b += block)
        read += readBlock(order, sample.substr(b, block), wheels, {}).text;
    return bestLanguage(read);
}

std::size_t messageLettersInLastBlock(std::string_view before, std::string_view lastRow, Language language) {
    const std::vector<double> gains = LanguageScorer::of(language).letterGains(before, lastRow);
    // The letters lost a letter on average from `cut` on.
    auto lossAt = [&](std::size_t cut) {
        const std::size_t stop = std::min(gains.size(), cut + BreakLetters);
        double loss = 0;
        for (std::size_t i = cut; i < stop; ++i)
            loss += gains[i];
        return loss / static_cast<double>(stop - cut);
    };
    std::size_t end = lastRow.size();
    double sharpest = -BreakBits;
    for (std::size_t cut = 1; cut < gains.size(); ++cut) {
        const double loss = lossAt(cut);
        if (loss < sharpest) {
            sharpest = loss;
            end = cut;
        }
    }
    // A block that is fill from its first letter on follows a block before it
    // and breaks off from that block far more sharply than a message's own
    // text ever does at a block's start.
    if (!before.empty() && !gains.empty() && lossAt(0) < std::min(sharpest, -FillBlockBits))
        end = 0;
    return end;
}

Encipherment encipherMessage(const WheelOrder &order, std::string_view text, RandomGenerator &random,
                             const EncipherOptions &options) {
    const WheelSet &wheels = options.wheels ? *options.wheels : WheelSet::standard();
    if (!isOrderOf(order, wheels))
        throw std::invalid_argument("not a wheel order of the set");
    if (options.presses && (*options.presses < 1 || *options.presses >= RowCount))
        throw std::invalid_argument("row distance outside 1..25");
    const std::size_t block = order.size();

    Encipherment result;
    std::string letters = lettersOf(text);
    result.messageLetters = letters.size();
    const std::size_t blocks = (letters.size() + block - 1) / block;
    const std::size_t tail = letters.size() % block;
    // The only block is read in every language the receiver allows, so the
    // fill follows the typed letters' language.
    LanguageChoice reading = options.languages;
    result.language = bestLanguage(std::string_view(letters).substr(0, block), options.languages);

    result.cipher.reserve(blocks * block);
    result.presses.reserve(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        if (cancelled(options.cancel)) {
            result.cancelled = true;
            break;
        }
        const int presses = options.presses ? *options.presses : random.InRange(1, RowCount - 1);
        const bool last = b + 1 == blocks;
        // A longer message is read in the language its blocks before the
        // last read best in, as the receiver will find it.
        if (last && b > 0) {
            result.language = messageLanguage(order, result.cipher, wheels, options.languages);
            reading = result.language;
        }
        // The clear text before the last block, as the receiver will read it.
        const std::string before =
            last && b > 0
                ? readBlock(order, result.cipher.substr((b - 1) * block, block), wheels, reading).text
                : std::string();
        if (last && tail != 0) {
            const LastBlock filled =
                fillLastBlock(order, before, std::string_view(letters).substr(b * block), presses, random,
                              options.fillTries, wheels, result.language, reading);
            letters.replace(b * block, tail, filled.row);
            result.fillSure = filled.sure;
            result.splitExact = filled.exact;
        }
        const auto cylinder =
            Cylinder::withDisplayRow(order, std::string_view(letters).substr(b * block, block), wheels);
        result.cipher += cylinder->row(presses);
        result.presses.push_back(presses);
        if (last && tail == 0) {
            const BlockReading read = readBlock(order, cylinder->row(presses), wheels, reading);
            result.splitExact = messageLettersRead(before, read, read.ranking.language()) == block;
        }
        if (options.progress && ((b + 1) % kProgressEvery == 0 || b + 1 == blocks))
            options.progress(b + 1, blocks);
    }
    if (tail == 0 && blocks > 0 && !result.splitExact && !result.cancelled)
        addFillBlock(order, random, options, wheels, result);
    return result;
}

Decipherment decipherMessage(const WheelOrder &order, std::string_view cipher, const BlockProgress &progress,
                             const std::atomic<bool> *cancel, const WheelSet &wheels,
                             LanguageChoice languages) {
    if (!isOrderOf(order, wheels))
        throw std::invalid_argument("not a wheel order of the set");
    const std::size_t block = order.size();
    Decipherment result;
    const std::string letters = lettersOf(cipher);
    if (letters.empty()) {
        result.error = "no cipher letters";
        return result;
    }
    if (const std::size_t extra = letters.size() % block) {
        const std::size_t missing = block - extra;
        const std::string count = std::to_string(letters.size()) + " cipher letters";
        if (letters.size() < block)
            result.error =
                count + ", " + std::to_string(missing) + " missing for a block of " + std::to_string(block);
        else
            result.error = count + " are not whole blocks of " + std::to_string(block) + ": " +
                           std::to_string(missing) + (missing == 1 ? " letter" : " letters") +
                           " missing or " + std::to_string(extra) + " extra";
        return result;
    }

    const std::size_t blocks = letters.size() / block;
    LanguageChoice reading = languages;
    if (blocks > 1) {
        result.language = messageLanguage(order, std::string_view(letters).substr(0, (blocks - 1) * block),
                                          wheels, languages);
        reading = result.language;
    }
    result.blocks.reserve(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        if (cancelled(cancel)) {
            result.cancelled = true;
            break;
        }
        result.blocks.push_back(
            readBlock(order, std::string_view(letters).substr(b * block, block), wheels, reading));
        if (blocks == 1)
            result.language = result.blocks.back().ranking.language();
        if (progress && ((b + 1) % kProgressEvery == 0 || b + 1 == blocks))
            progress(b + 1, blocks);
    }

    result.fillStart = result.blocks.size() * block;
    if (!result.blocks.empty() && !result.cancelled) {
        const std::string before = blocks > 1 ? result.blocks[blocks - 2].text : std::string();
        result.fillStart -= block - messageLettersRead(before, result.blocks.back(), result.language);
    }
    return result;
}

std::string Decipherment::clearText() const {
    std::string text;
    text.reserve(blocks.empty() ? 0 : blocks.size() * blocks.front().text.size());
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

bool Decipherment::readable(std::size_t block) const {
    const RowRanking &ranking = blocks.at(block).ranking;
    const bool vouchedFor = block > 0 && block + 1 == blocks.size() && ranking.sure;
    return ranking.readable || vouchedFor;
}

bool Decipherment::allReadable() const {
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (!readable(b))
            return false;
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
