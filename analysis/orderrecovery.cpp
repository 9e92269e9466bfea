#include "analysis/orderrecovery.h"

#include "analysis/cylinder.h"

#include <array>
#include <bit>
#include <cstdint>

namespace torvane {

namespace {

using WheelMask = std::uint32_t; // bit w - 1 set: wheel w allowed
using PositionMasks = std::array<WheelMask, WheelCount>;
constexpr WheelMask kAllWheels = (WheelMask{1} << WheelCount) - 1;

// Whether every position in `open` can still get a wheel of its own from
// `free` (a bipartite matching, augmenting paths over bit masks).
class Matcher {
  public:
    bool complete(const PositionMasks &allowed, std::uint32_t open, WheelMask free) {
        owner_.fill(-1);
        for (int p = 0; p < WheelCount; ++p) {
            if (!(open >> p & 1))
                continue;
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

    std::array<int, WheelCount> owner_{};
};

class Enumerator {
  public:
    Enumerator(const PositionMasks &allowed, std::size_t cap, OrderRecovery &out)
        : allowed_(allowed), cap_(cap), out_(out), order_(allowed.size()) {}

    void run() {
        if (matcher_.complete(allowed_, (1u << WheelCount) - 1, kAllWheels))
            place((1u << WheelCount) - 1, kAllWheels);
    }

  private:
    // Every branch taken still has a complete matching, so the search never
    // wanders into dead ends and its work follows the number of orders found.
    void place(std::uint32_t open, WheelMask free) {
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
        int fewest = WheelCount + 1;
        for (int p = 0; p < WheelCount; ++p) {
            if (!(open >> p & 1))
                continue;
            const int count = std::popcount(allowed_[static_cast<std::size_t>(p)] & free);
            if (count < fewest) {
                fewest = count;
                position = p;
            }
        }
        WheelMask candidates = allowed_[static_cast<std::size_t>(position)] & free;
        const std::uint32_t rest = open & ~(1u << position);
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
    PositionMasks masks{};
    for (std::size_t p = 0; p < masks.size(); ++p)
        for (int w = 1; w <= WheelCount; ++w)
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
    // Per pair, the distances it allows at all, with their wheel masks.
    std::vector<std::vector<PositionMasks>> choices;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string plain = lettersOf(pairs[i].plain);
        const std::string cipher = lettersOf(pairs[i].cipher);
        for (const auto &[text, name] : {std::pair{&plain, "plain"}, std::pair{&cipher, "cipher"}}) {
            if (text->size() != static_cast<std::size_t>(WheelCount)) {
                result.error = "pair " + std::to_string(i + 1) + ": the " + name + " text has " +
                               std::to_string(text->size()) + " letters, 24 needed";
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
    Matcher matcher;
    auto search = [&](auto &&self, std::size_t pair, const PositionMasks &sofar) -> void {
        if (result.capped)
            return;
        if (pair == choices.size()) {
            Enumerator(sofar, maxOrders, result).run();
            return;
        }
        for (const PositionMasks &masks : choices[pair]) {
            PositionMasks both;
            for (std::size_t p = 0; p < both.size(); ++p)
                both[p] = sofar[p] & masks[p];
            if (everyPositionOpen(both) && matcher.complete(both, (1u << WheelCount) - 1, kAllWheels))
                self(self, pair + 1, both);
        }
    };
    PositionMasks all;
    all.fill(kAllWheels);
    search(search, 0, all);
    return result;
}

} // namespace torvane
