#include "analysis/orderrecovery.h"

#include "analysis/cylinder.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace torvane {

namespace {

// Bit w - 1 set: wheel w allowed; bit p set: position p + 1 still open. Wide
// enough for the largest set.
using WheelMask = std::uint64_t;
using PositionMask = std::uint64_t;
static_assert(MostWheels < 64, "a wheel or a position per bit");
// The allowed wheels of each position, one mask a position.
using PositionMasks = std::vector<WheelMask>;

// Every wheel, or every position, of a set of `count` wheels.
WheelMask firstBits(std::size_t count) {
    return (WheelMask{1} << count) - 1;
}

// Whether every position in `open` can still get a wheel of its own from
// `free` (a bipartite matching, augmenting paths over bit masks).
class Matcher {
  public:
    bool complete(const PositionMasks &allowed, PositionMask open, WheelMask free) {
        owner_.fill(-1);
        while (open) {
            const int p = std::countr_zero(open);
            open &= open - 1;
            WheelMask visited = 0;
            if (!augment(allowed, p, free, visited))
                return false;
        }
        return true;
    }

  private:
    bool augment(const PositionMasks &allowed, int p, WheelMask free, WheelMask &visited) {
        WheelMask candidates = allowed[static_cast<std::size_t>(p)] & free & ~visited;
        while (candidates) {
            const int w = std::countr_zero(candidates);
            candidates &= candidates - 1;
            visited |= WheelMask{1} << w;
            int &owner = owner_[static_cast<std::size_t>(w)];
            if (owner < 0 || augment(allowed, owner, free, visited)) {
                owner = p;
                return true;
            }
        }
        return false;
    }

    std::array<int, MostWheels> owner_{};
};

class Enumerator {
  public:
    Enumerator(const PositionMasks &allowed, std::size_t cap, OrderRecovery &out)
        : allowed_(allowed), cap_(cap), out_(out), order_(allowed.size()) {}

    void run() {
        const WheelMask all = firstBits(allowed_.size());
        if (matcher_.complete(allowed_, all, all))
            place(all, all);
    }

  private:
    // Every branch taken still has a complete matching, so the search never
    // wanders into dead ends and its work follows the number of orders found.
    void place(PositionMask open, WheelMask free) {
        if (stopped_)
            return;
        if (open == 0) {
            if (out_.orders.size() == cap_) {
                out_.capped = true;
                stopped_ = true;
                return;
            }
            out_.orders.push_back(order_);
            return;
        }
        // The position with the fewest wheels left first.
        int position = -1;
        int fewest = MostWheels + 1;
        for (PositionMask left = open; left; left &= left - 1) {
            const int p = std::countr_zero(left);
            const int count = std::popcount(allowed_[static_cast<std::size_t>(p)] & free);
            if (count < fewest) {
                fewest = count;
                position = p;
            }
        }
        WheelMask candidates = allowed_[static_cast<std::size_t>(position)] & free;
        const PositionMask rest = open & ~(PositionMask{1} << position);
        while (candidates && !stopped_) {
            const int w = std::countr_zero(candidates);
            candidates &= candidates - 1;
            const WheelMask left = free & ~(WheelMask{1} << w);
            if (!matcher_.complete(allowed_, rest, left))
                continue;
            order_[static_cast<std::size_t>(position)] = w + 1;
            place(rest, left);
        }
    }

    const PositionMasks &allowed_;
    std::size_t cap_;
    OrderRecovery &out_;
    Matcher matcher_;
    WheelOrder order_{};
    bool stopped_ = false;
};

// For one pair and one distance: at each position, the wheels on which the
// plain letter steps to the cipher letter in that many presses.
PositionMasks allowedWheels(const std::string &plain, const std::string &cipher, int distance,
                            const WheelSet &wheels) {
    PositionMasks masks(plain.size());
    for (std::size_t p = 0; p < masks.size(); ++p)
        for (int w = 1; w <= wheels.count(); ++w)
            if (wheelDistance(w, plain[p] - 'A', cipher[p] - 'A', wheels) == distance)
                masks[p] |= WheelMask{1} << (w - 1);
    return masks;
}

bool everyPositionOpen(const PositionMasks &masks) {
    for (WheelMask mask : masks)
        if (!mask)
            return false;
    return true;
}

} // namespace

OrderRecovery recoverOrders(std::span<const KnownPair> pairs, std::size_t maxOrders, const WheelSet &wheels) {
    OrderRecovery result;
    if (pairs.empty()) {
        result.error = "no known pair given";
        return result;
    }
    const auto count = static_cast<std::size_t>(wheels.count());
    // Per pair, the distances it allows at all, with their wheel masks.
    std::vector<std::vector<PositionMasks>> choices;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string plain = lettersOf(pairs[i].plain);
        const std::string cipher = lettersOf(pairs[i].cipher);
        for (const auto &[text, name] : {std::pair{&plain, "plain"}, std::pair{&cipher, "cipher"}}) {
            if (text->size() != count) {
                result.error = "pair " + std::to_string(i + 1) + ": the " + name + " text has " +
                               std::to_string(text->size()) + " letters, " + std::to_string(count) +
                               " needed";
                return result;
            }
        }
        std::vector<PositionMasks> allowed;
        for (int d = 1; d < RowCount; ++d) {
            PositionMasks masks = allowedWheels(plain, cipher, d, wheels);
            if (everyPositionOpen(masks))
                allowed.push_back(masks);
        }
        choices.push_back(std::move(allowed));
    }

    // One distance per pair; a position must suit all pairs at once. A given
    // order fixes each pair's distance, so no order is found twice.
    const WheelMask all = firstBits(count);
    Matcher matcher;
    auto search = [&](auto &&self, std::size_t pair, const PositionMasks &sofar) -> void {
        if (result.capped)
            return;
        if (pair == choices.size()) {
            Enumerator(sofar, maxOrders, result).run();
            return;
        }
        for (const PositionMasks &masks : choices[pair]) {
            PositionMasks both(count);
            for (std::size_t p = 0; p < both.size(); ++p)
                both[p] = sofar[p] & masks[p];
            if (everyPositionOpen(both) && matcher.complete(both, all, all))
                self(self, pair + 1, both);
        }
    };
    search(search, 0, PositionMasks(count, all));
    return result;
}

} // namespace torvane
