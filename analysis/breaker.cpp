#include "analysis/breaker.h"

#include "analysis/breakmodel.h"
#include "analysis/cylinder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <thread>

namespace torvane {

namespace {

// A block's clear row is 1..25 up presses from its cipher row; the cipher row
// itself is never sent.
constexpr int kRows = RowCount - 1;
constexpr std::size_t kRowStride = 32;
using Cost = std::int32_t;
// The cost of a row a probable word rules out: beyond any real one, with room
// for the costs still added to it.
constexpr Cost kDead = Cost{1} << 29;
// The most memory one generation of partial orders may take.
constexpr std::size_t kMaxBeamBytes = std::size_t{96} << 20;
// Whole orders from the end of each search that are polished by swapping
// wheels, and that are kept as rivals of the best.
constexpr std::size_t kClimbed = 4;
constexpr std::size_t kRivalsKept = 24;
constexpr std::size_t kRunnersUpReported = 5;
// With every language tried, their first rounds share the time as they do in
// a search of this long (the default), or of the time allowed if longer.
constexpr double kFirstRoundsSpan = 60;

using Clock = std::chrono::steady_clock;
// The wheel (0..N-1) at each of the N positions, -1 while empty; room for the
// largest set, the positions past the N-th always empty.
using Spindle = std::array<std::int8_t, MostWheels>;
// Bit w set: wheel w + 1 is on the spindle.
using WheelMask = std::uint64_t;
static_assert(MostWheels <= 64, "a wheel per bit");

// Runs one job on a fixed number of threads, the calling thread among them,
// and returns when every thread is done; the threads live as long as the
// pool so that the many short steps of a search cost no thread starts.
class Workers {
  public:
    explicit Workers(int count) : count_(count) {
        for (int t = 1; t < count; ++t)
            threads_.emplace_back([this, t] { loop(t); });
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        wake_.notify_all();
        for (std::thread &thread : threads_)
            thread.join();
    }
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    int count() const { return count_; }

    void run(const std::function<void(int)> &job) {
        if (count_ == 1) {
            job(0);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            busy_ = count_ - 1;
            ++generation_;
        }
        wake_.notify_all();
        job(0);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;
    }

  private:
    void loop(int index) {
        std::uint64_t seen = 0;
        for (;;) {
            const std::function<void(int)> *job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return quitting_ || generation_ != seen; });
                if (quitting_)
                    return;
                seen = generation_;
                job = job_;
            }
            (*job)(index);
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    int count_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)> *job_ = nullptr;
    int busy_ = 0;
    std::uint64_t generation_ = 0;
    bool quitting_ = false;
};

// One letter's part of the score: the letter at position `last` after the
// letters from `first` on (at most three) as its context.
struct Term {
    int first = 0;
    int last = 0;
};

// A letter a probable word puts at this position of a block.
struct Check {
    int block = 0;
    std::uint8_t letter = 0;
};

// One position filled, with the terms whose letters are all known once it is
// and the probable-word letters it must show.
struct Step {
    int position = 0;
    std::vector<Term> terms;
    std::vector<Check> checks;
    WheelMask allowed = ~WheelMask{0}; // the wheels that may go at the position
};
using Plan = std::vector<Step>;

// Letters fixed by probable words: required[block * N + position], -1 where free.
using Required = std::vector<int>;

Term termEnding(int last) {
    return {std::max(0, last - 3), last};
}

// The order positions are filled in: each of 0..N-1 once.
using FillOrder = std::vector<int>;

Plan makePlan(const FillOrder &fillOrder, const Required &required, int blocks) {
    const int positions = static_cast<int>(fillOrder.size());
    Plan plan;
    std::vector<bool> filled(fillOrder.size());
    for (int position : fillOrder) {
        filled[static_cast<std::size_t>(position)] = true;
        Step step;
        step.position = position;
        for (int last = position; last < std::min(positions, position + 4); ++last) {
            const Term term = termEnding(last);
            if (term.first > position)
                continue;
            bool complete = true;
            for (int p = term.first; p <= term.last; ++p)
                complete = complete && filled[static_cast<std::size_t>(p)];
            if (complete)
                step.terms.push_back(term);
        }
        for (int b = 0; b < blocks; ++b) {
            const int letter = required[static_cast<std::size_t>(b * positions + position)];
            if (letter >= 0)
                step.checks.push_back({b, static_cast<std::uint8_t>(letter)});
        }
        plan.push_back(std::move(step));
    }
    return plan;
}

FillOrder leftToRight(int positions) {
    FillOrder order(static_cast<std::size_t>(positions));
    for (int p = 0; p < positions; ++p)
        order[static_cast<std::size_t>(p)] = p;
    return order;
}

// Outwards from the positions given first: each next position is the free
// one nearest to a filled one, the right-hand one first on a tie, so that
// the filled stretches grow and their letters can be scored as soon as
// possible.
FillOrder outwardsFrom(const std::vector<int> &seeds, int positions) {
    FillOrder order(static_cast<std::size_t>(positions));
    std::vector<bool> filled(order.size());
    std::size_t n = 0;
    for (int p : seeds) {
        if (!filled[static_cast<std::size_t>(p)]) {
            filled[static_cast<std::size_t>(p)] = true;
            order[n++] = p;
        }
    }
    while (n < order.size()) {
        int pick = -1, pickDistance = positions + 1;
        for (int p = 0; p < positions; ++p) {
            if (filled[static_cast<std::size_t>(p)])
                continue;
            int distance = positions + 1;
            for (int q = 0; q < positions; ++q)
                if (filled[static_cast<std::size_t>(q)])
                    distance = std::min(distance, std::abs(p - q));
            // A right-hand neighbour of a filled stretch completes a term at once.
            const bool right = p > 0 && filled[static_cast<std::size_t>(p - 1)];
            const int rank = 2 * distance - (right ? 1 : 0);
            if (rank < pickDistance) {
                pickDistance = rank;
                pick = p;
            }
        }
        filled[static_cast<std::size_t>(pick)] = true;
        order[n++] = pick;
    }
    return order;
}

// What the search works on: for every block, position, wheel and row, the
// clear letter, so that scoring a step is a look-up.
struct Problem {
    int positions = 0; // the set's wheels: positions on the spindle, letters of a block
    int blocks = 0;
    int groups = 0; // blocks, or 1 when every block shares one row
    std::vector<std::uint8_t> letters;
    Required required; // from probable words of known place
    // The wheel (0..N-1) known to stand at each position, -1 where free, and
    // those wheels' bits, so that they go nowhere else.
    std::vector<int> fixedAt;
    WheelMask fixedWheels = 0;
    const BreakModel *model = nullptr;

    bool isFixed(int position) const { return fixedAt[static_cast<std::size_t>(position)] >= 0; }
    WheelMask allowedAt(int position) const {
        return isFixed(position) ? WheelMask{1} << fixedAt[static_cast<std::size_t>(position)] : ~fixedWheels;
    }

    const std::uint8_t *row(int block, int position, int wheel) const {
        const auto n = static_cast<std::size_t>(positions);
        return &letters[((static_cast<std::size_t>(block) * n + static_cast<std::size_t>(position)) * n +
                         static_cast<std::size_t>(wheel)) *
                        kRowStride];
    }
    int firstBlock(int group) const { return groups == blocks ? group : 0; }
    int endBlock(int group) const { return groups == blocks ? group + 1 : blocks; }
};

Problem makeProblem(std::string_view letters, const WheelSet &wheels, bool oneRow, Language language) {
    Problem problem;
    const int n = wheels.count();
    problem.positions = n;
    problem.blocks = static_cast<int>(letters.size() / static_cast<std::size_t>(n));
    problem.groups = oneRow ? 1 : problem.blocks;
    problem.letters.assign(static_cast<std::size_t>(problem.blocks * n * n) * kRowStride, 0);
    problem.required.assign(static_cast<std::size_t>(problem.blocks * n), -1);
    problem.fixedAt.assign(static_cast<std::size_t>(n), -1);
    problem.model = &BreakModel::of(language);
    for (int b = 0; b < problem.blocks; ++b)
        for (int p = 0; p < n; ++p) {
            const int cipher = letters[static_cast<std::size_t>(b * n + p)] - 'A';
            for (int w = 0; w < n; ++w) {
                const std::string_view wheel = wheels.wheel(w + 1);
                const int at = wheels.indexOf(w + 1, cipher);
                auto *row = const_cast<std::uint8_t *>(problem.row(b, p, w));
                for (int k = 0; k < kRows; ++k)
                    row[k] = static_cast<std::uint8_t>(
                        wheel[static_cast<std::size_t>((at + k + 1) % RowCount)] - 'A');
            }
        }
    return problem;
}

// A plan for the problem's known places too: each step may only put a wheel
// that belongs there.
Plan planFor(const Problem &problem, const FillOrder &fillOrder, const Required &required) {
    Plan plan = makePlan(fillOrder, required, problem.blocks);
    for (Step &step : plan)
        step.allowed = problem.allowedAt(step.position);
    return plan;
}

// Adds one term's cost to the rows of a block, the wheels read from `wheelAt`.
template <typename WheelAt>
void addTerm(const Problem &problem, int block, const Term &term, WheelAt wheelAt, Cost *rows) {
    const int context = term.last - term.first;
    const std::uint8_t *table = problem.model->costs(context);
    std::array<const std::uint8_t *, 4> l{};
    for (int i = 0; i <= context; ++i)
        l[static_cast<std::size_t>(i)] = problem.row(block, term.first + i, wheelAt(term.first + i));
    switch (context) {
    case 0:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[l[0][k]];
        break;
    case 1:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[l[0][k] * 26u + l[1][k]];
        break;
    case 2:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[(l[0][k] * 26u + l[1][k]) * 26u + l[2][k]];
        break;
    default:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[((l[0][k] * 26u + l[1][k]) * 26u + l[2][k]) * 26u + l[3][k]];
        break;
    }
}

// Adds to the rows of a block the least a term can cost whatever wheel goes
// at `open`, one of its positions; the others are read from `wheelAt`.
template <typename WheelAt>
void addLeastTerm(const Problem &problem, int block, const Term &term, int open, WheelAt wheelAt,
                  Cost *rows) {
    const int context = term.last - term.first;
    const std::uint8_t *table = problem.model->leastCosts(context, open - term.first);
    std::array<const std::uint8_t *, 3> l{};
    int n = 0;
    for (int p = term.first; p <= term.last; ++p)
        if (p != open)
            l[static_cast<std::size_t>(n++)] = problem.row(block, p, wheelAt(p));
    switch (n) {
    case 0:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[0];
        break;
    case 1:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[l[0][k]];
        break;
    case 2:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[l[0][k] * 26u + l[1][k]];
        break;
    default:
        for (int k = 0; k < kRows; ++k)
            rows[k] += table[(l[0][k] * 26u + l[1][k]) * 26u + l[2][k]];
        break;
    }
}

void applyCheck(const Problem &problem, const Check &check, int position, int wheel, Cost *rows) {
    const std::uint8_t *l = problem.row(check.block, position, wheel);
    for (int k = 0; k < kRows; ++k)
        if (l[k] != check.letter)
            rows[k] = kDead;
}

Cost bestOf(const Cost *rows) {
    Cost best = kDead;
    for (int k = 0; k < kRows; ++k)
        best = std::min(best, rows[k]);
    return best;
}

// A generation of partial orders, best first. For each, per group, the cost
// of each row so far, the lowest of them, and their sum over the groups: the
// order's cost.
struct Beam {
    // Room for a beam's values that is left as it is found: every value is
    // written before it is read, and clearing megabytes of fresh memory on
    // one thread at every position cost more than some steps of the search.
    template <typename T> class Storage {
      public:
        void reserve(std::size_t n) {
            if (n <= capacity_)
                return;
            capacity_ = std::max(n, 2 * capacity_);
            data_ = std::make_unique_for_overwrite<T[]>(capacity_);
        }
        T &operator[](std::size_t i) { return data_[i]; }
        const T &operator[](std::size_t i) const { return data_[i]; }

      private:
        std::unique_ptr<T[]> data_;
        std::size_t capacity_ = 0;
    };

    int groups = 0;
    std::size_t size = 0;
    Storage<Cost> rows, bests, totals;
    Storage<Spindle> spindles;
    Storage<WheelMask> used;

    // Makes room for `n` partial orders; what the beam held is lost when it
    // has to grow. A search reuses the beams of the one before.
    void resize(std::size_t n) {
        size = n;
        const std::size_t g = static_cast<std::size_t>(groups);
        rows.reserve(n * g * kRows);
        bests.reserve(n * g);
        totals.reserve(n);
        spindles.reserve(n);
        used.reserve(n);
    }
};

// Beams a search may reuse, handed back once its end has been read.
using SpareBeams = std::vector<Beam>;

Beam spareBeam(SpareBeams &spare, int groups) {
    if (spare.empty()) {
        Beam beam;
        beam.groups = groups;
        return beam;
    }
    Beam beam = std::move(spare.back());
    spare.pop_back();
    return beam;
}

struct Candidate {
    Cost total;
    std::uint32_t parent;
    std::uint32_t wheel;
};

// The order candidates are kept in: by cost, ties by parent and wheel, so
// that the kept set never depends on how the work was split.
bool better(const Candidate &a, const Candidate &b) {
    if (a.total != b.total)
        return a.total < b.total;
    if (a.parent != b.parent)
        return a.parent < b.parent;
    return a.wheel < b.wheel;
}

// Sorts candidates best first, a share on each thread, then merges the shares.
void sortBestFirst(std::vector<Candidate> &list, Workers &workers) {
    const std::size_t parts = static_cast<std::size_t>(workers.count());
    if (parts == 1 || list.size() < 4096) {
        std::sort(list.begin(), list.end(), better);
        return;
    }
    auto part = [&](std::size_t k) {
        return list.begin() + static_cast<std::ptrdiff_t>(k * list.size() / parts);
    };
    workers.run([&](int t) {
        std::sort(part(static_cast<std::size_t>(t)), part(static_cast<std::size_t>(t) + 1), better);
    });
    for (std::size_t k = 1; k < parts; ++k)
        std::inplace_merge(list.begin(), part(k), part(k + 1), better);
}

// The least cost, group by group, that any child of parent `i` can have:
// each group's rows with the step's terms at their cheapest letter.
Cost leastChildCosts(const Problem &problem, const Beam &parents, std::size_t i, const Step &step,
                     Cost *least) {
    const Spindle &spindle = parents.spindles[i];
    auto wheelAt = [&](int p) { return static_cast<int>(spindle[static_cast<std::size_t>(p)]); };
    const std::size_t groups = static_cast<std::size_t>(parents.groups);
    Cost total = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        alignas(32) Cost rows[kRowStride];
        const Cost *in = &parents.rows[(i * groups + g) * kRows];
        std::copy(in, in + kRows, rows);
        for (int b = problem.firstBlock(static_cast<int>(g)); b < problem.endBlock(static_cast<int>(g)); ++b)
            for (const Term &term : step.terms)
                addLeastTerm(problem, b, term, step.position, wheelAt, rows);
        least[g] = bestOf(rows);
        total += least[g];
    }
    return total;
}

std::uint32_t power26(int n) {
    std::uint32_t value = 1;
    for (int i = 0; i < n; ++i)
        value *= 26;
    return value;
}

// What every child of parent `i` shares: for each block and each of the
// step's terms, the table index of each row with the new position's letter
// left out, so that a child adds its letter and looks the cost up.
void prepareParent(const Problem &problem, const Beam &parents, std::size_t i, const Step &step,
                   std::uint32_t *bases) {
    const Spindle &spindle = parents.spindles[i];
    const std::size_t terms = step.terms.size();
    for (int b = 0; b < problem.blocks; ++b)
        for (std::size_t t = 0; t < terms; ++t) {
            const Term &term = step.terms[t];
            std::uint32_t *out = bases + (static_cast<std::size_t>(b) * terms + t) * kRowStride;
            std::fill(out, out + kRows, 0u);
            for (int p = term.first; p <= term.last; ++p) {
                if (p == step.position)
                    continue;
                const std::uint32_t weight = power26(term.last - p);
                const std::uint8_t *l = problem.row(b, p, spindle[static_cast<std::size_t>(p)]);
                for (int k = 0; k < kRows; ++k)
                    out[k] += weight * l[k];
            }
        }
}

// The cost of parent `i` with `wheel` at the step's position, or kDead when
// a probable word leaves some group no row, or when the child cannot get
// below `ceiling`: `least` bounds each group's cost from below (see
// leastChildCosts), so the groups still to add bound the child's cost.
// Writes the child's rows and bests when given somewhere to.
Cost scoreChild(const Problem &problem, const Beam &parents, std::size_t i, int wheel, const Step &step,
                const std::uint32_t *bases, const Cost *least, Cost leastTotal, Cost ceiling, Cost *outRows,
                Cost *outBests) {
    const std::size_t groups = static_cast<std::size_t>(parents.groups);
    const std::size_t terms = step.terms.size();
    Cost total = 0, rest = leastTotal;
    for (std::size_t g = 0; g < groups; ++g) {
        alignas(32) Cost rows[kRowStride];
        const Cost *in = &parents.rows[(i * groups + g) * kRows];
        std::copy(in, in + kRows, rows);
        for (int b = problem.firstBlock(static_cast<int>(g)); b < problem.endBlock(static_cast<int>(g));
             ++b) {
            const std::uint8_t *l = problem.row(b, step.position, wheel);
            for (std::size_t t = 0; t < terms; ++t) {
                const Term &term = step.terms[t];
                const std::uint8_t *table = problem.model->costs(term.last - term.first);
                const std::uint32_t weight = power26(term.last - step.position);
                const std::uint32_t *base = bases + (static_cast<std::size_t>(b) * terms + t) * kRowStride;
                for (int k = 0; k < kRows; ++k)
                    rows[k] += table[base[k] + weight * l[k]];
            }
            for (const Check &check : step.checks)
                if (check.block == b)
                    applyCheck(problem, check, step.position, wheel, rows);
        }
        const Cost best = bestOf(rows);
        if (best >= kDead)
            return kDead;
        total += best;
        rest -= least[g];
        if (total + rest > ceiling)
            return kDead;
        if (outRows) {
            std::copy(rows, rows + kRows, outRows + g * kRows);
            outBests[g] = best;
        }
    }
    return total;
}

// A whole order's cost (every group at its best row) and each group's row
// (0..24, the first on a tie); kDead or more when a probable word of known
// place fits no row of some block.
std::int64_t scoreOrder(const Problem &problem, const Spindle &spindle,
                        std::vector<int> *groupRows = nullptr) {
    auto wheelAt = [&](int p) { return static_cast<int>(spindle[static_cast<std::size_t>(p)]); };
    std::int64_t total = 0;
    if (groupRows)
        groupRows->assign(static_cast<std::size_t>(problem.groups), 0);
    for (int g = 0; g < problem.groups; ++g) {
        Cost rows[kRowStride] = {};
        for (int b = problem.firstBlock(g); b < problem.endBlock(g); ++b) {
            for (int last = 0; last < problem.positions; ++last)
                addTerm(problem, b, termEnding(last), wheelAt, rows);
            for (int p = 0; p < problem.positions; ++p) {
                const int letter = problem.required[static_cast<std::size_t>(b * problem.positions + p)];
                if (letter >= 0)
                    applyCheck(problem, {b, static_cast<std::uint8_t>(letter)}, p, wheelAt(p), rows);
            }
        }
        const Cost best = bestOf(rows);
        if (best >= kDead)
            return kDead;
        if (groupRows)
            (*groupRows)[static_cast<std::size_t>(g)] =
                static_cast<int>(std::find(rows, rows + kRows, best) - rows);
        total += best;
    }
    return total;
}

// The clear text under a whole order, every group at its best row.
std::string clearTextOf(const Problem &problem, const Spindle &spindle) {
    std::vector<int> rows;
    scoreOrder(problem, spindle, &rows);
    std::string text;
    for (int b = 0; b < problem.blocks; ++b) {
        const int row = rows[static_cast<std::size_t>(problem.groups == problem.blocks ? b : 0)];
        for (int p = 0; p < problem.positions; ++p)
            text += static_cast<char>('A' + problem.row(b, p, spindle[static_cast<std::size_t>(p)])[row]);
    }
    return text;
}

// The wheel order a whole spindle of `positions` wheels holds, wheels
// numbered from 1.
WheelOrder orderOf(const Spindle &spindle, int positions) {
    WheelOrder order(static_cast<std::size_t>(positions));
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = spindle[p] + 1;
    return order;
}

// When to stop, and whom to tell how far the search has got.
struct Control {
    Clock::time_point start, deadline;
    const std::atomic<bool> *cancel = nullptr;
    const std::function<void(const BreakProgress &)> *progress = nullptr;
    std::atomic<bool> stopped{false};
    bool cancelled = false, outOfTime = false;
    int attempt = 0;
    Language language = Language::English;
    std::optional<double> best; // bits
    std::optional<WheelOrder> bestOrder;
    std::string bestClearText;
    bool shouldStop() {
        if (stopped.load(std::memory_order_relaxed))
            return true;
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            stopped = true;
        } else if (Clock::now() >= deadline) {
            outOfTime = true;
            stopped = true;
        }
        return stopped;
    }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - start).count(); }
    void report(int filled, std::size_t width) const {
        if (progress && *progress)
            (*progress)({attempt, filled, width, seconds(), best, bestOrder, bestClearText, language});
    }
};

// One search: fills the spindle in the plan's order, keeping the `width`
// best partial orders after every position. The beam it ends with holds
// whole orders when the plan ran to its end; a search that was stopped
// returns the partial orders it had.
struct SearchEnd {
    Beam beam;
    bool complete = false;
    // No order at all fits the probable words: the beam ran empty before
    // any partial order was dropped for its cost.
    bool nothingFits = false;
};

SearchEnd search(const Problem &problem, const Plan &plan, std::size_t width, Workers &workers,
                 Control &control, SpareBeams &spare) {
    const int threads = workers.count();
    const std::size_t groups = static_cast<std::size_t>(problem.groups);
    Beam parents = spareBeam(spare, problem.groups);
    parents.resize(1);
    std::fill(&parents.rows[0], &parents.rows[0] + groups * kRows, 0);
    std::fill(&parents.bests[0], &parents.bests[0] + groups, 0);
    parents.totals[0] = 0;
    parents.spindles[0].fill(-1);
    parents.used[0] = 0;
    Beam children = spareBeam(spare, problem.groups);
    // The candidates of a position, one list for all threads: each thread
    // scores the children of its parents into a batch of its own and hands
    // it over after every parent (without waiting while another thread holds
    // the list); whoever makes the list a quarter longer than `cap` trims it
    // to the `cap` best, and the worst of them becomes the cost to beat of
    // every thread at once. The cost to beat so tightens as fast as it does
    // on one thread after the same parents, and no candidate is trimmed twice.
    std::vector<Candidate> kept;
    std::mutex keptMutex;
    bool cut = false; // a candidate was dropped for its cost; guarded by keptMutex
    std::atomic<Cost> ceiling{kDead - 1};
    std::vector<std::uint32_t> firstChild, next, byParent;

    for (std::size_t s = 0; s < plan.size(); ++s) {
        const Step &step = plan[s];
        if (control.shouldStop()) {
            spare.push_back(std::move(children));
            return {std::move(parents), false};
        }
        // Until a step scores something, every child ties with its parent:
        // cutting them down then would pick at random, so all are kept.
        const bool scored = !step.terms.empty() || !step.checks.empty();
        const std::size_t cap =
            scored ? width : parents.size * static_cast<std::size_t>(problem.positions - static_cast<int>(s));
        kept.clear();
        ceiling = kDead - 1;
        workers.run([&](int t) {
            std::vector<Candidate> batch;
            auto handOver = [&](bool wait) {
                std::unique_lock lock(keptMutex, std::defer_lock);
                if (wait)
                    lock.lock();
                else if (!lock.try_lock())
                    return;
                const Cost bound = ceiling.load(std::memory_order_relaxed);
                for (const Candidate &c : batch)
                    if (c.total <= bound)
                        kept.push_back(c);
                batch.clear();
                if (kept.size() >= cap + cap / 4) {
                    std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(cap - 1),
                                     kept.end(), better);
                    kept.resize(cap);
                    ceiling.store(kept.back().total, std::memory_order_relaxed);
                    cut = true;
                }
            };
            // A batch a busy list has refused this long is handed over
            // anyway, so that it does not hold on to candidates the list's
            // cost to beat would drop.
            const std::size_t longBatch = threads == 1 ? 0 : 4 * static_cast<std::size_t>(problem.positions);
            std::size_t visited = 0;
            std::vector<Cost> least(groups);
            std::vector<std::uint32_t> bases(static_cast<std::size_t>(problem.blocks) * step.terms.size() *
                                             kRowStride);
            for (std::size_t i = static_cast<std::size_t>(t); i < parents.size;
                 i += static_cast<std::size_t>(threads)) {
                // The calling thread watches the clock and the cancel flag, so
                // that a wide step stops part way too.
                if (++visited % 64 == 0 &&
                    (t == 0 ? control.shouldStop() : control.stopped.load(std::memory_order_relaxed)))
                    return;
                // Parents come best first and no child beats its parent.
                Cost bound = ceiling.load(std::memory_order_relaxed);
                if (parents.totals[i] > bound)
                    break;
                const Cost leastTotal = leastChildCosts(problem, parents, i, step, least.data());
                if (leastTotal > bound)
                    continue;
                prepareParent(problem, parents, i, step, bases.data());
                for (int w = 0; w < problem.positions; ++w) {
                    if ((parents.used[i] & (WheelMask{1} << w)) || !(step.allowed & (WheelMask{1} << w)))
                        continue;
                    bound = ceiling.load(std::memory_order_relaxed);
                    const Cost total = scoreChild(problem, parents, i, w, step, bases.data(), least.data(),
                                                  leastTotal, bound, nullptr, nullptr);
                    if (total >= kDead)
                        continue;
                    batch.push_back({total, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(w)});
                }
                if (!batch.empty())
                    handOver(batch.size() >= longBatch);
            }
            handOver(true);
        });
        if (control.shouldStop()) {
            spare.push_back(std::move(children));
            return {std::move(parents), false};
        }
        if (kept.size() > cap) {
            std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(cap), kept.end(),
                             better);
            kept.resize(cap);
            cut = true;
        }
        sortBestFirst(kept, workers);
        children.resize(kept.size());
        // The children of one parent share its table indexes: they are built
        // parent by parent, each parent's on one thread, and go to their
        // places in the new beam.
        firstChild.assign(parents.size + 1, 0);
        for (const Candidate &c : kept)
            ++firstChild[c.parent + 1];
        for (std::size_t i = 0; i < parents.size; ++i)
            firstChild[i + 1] += firstChild[i];
        byParent.resize(kept.size());
        next.assign(firstChild.begin(), firstChild.end() - 1);
        for (std::size_t j = 0; j < kept.size(); ++j)
            byParent[next[kept[j].parent]++] = static_cast<std::uint32_t>(j);
        workers.run([&](int t) {
            const std::vector<Cost> none(groups, 0);
            std::vector<std::uint32_t> bases(static_cast<std::size_t>(problem.blocks) * step.terms.size() *
                                             kRowStride);
            std::size_t turn = 0;
            for (std::size_t i = 0; i < parents.size; ++i) {
                if (firstChild[i] == firstChild[i + 1] ||
                    turn++ % static_cast<std::size_t>(threads) != static_cast<std::size_t>(t))
                    continue;
                prepareParent(problem, parents, i, step, bases.data());
                for (std::uint32_t k = firstChild[i]; k < firstChild[i + 1]; ++k) {
                    const std::size_t j = byParent[k];
                    const int wheel = static_cast<int>(kept[j].wheel);
                    children.totals[j] =
                        scoreChild(problem, parents, i, wheel, step, bases.data(), none.data(), 0, kDead - 1,
                                   &children.rows[j * groups * kRows], &children.bests[j * groups]);
                    children.spindles[j] = parents.spindles[i];
                    children.spindles[j][static_cast<std::size_t>(step.position)] =
                        static_cast<std::int8_t>(wheel);
                    children.used[j] = parents.used[i] | (WheelMask{1} << wheel);
                }
            }
        });
        std::swap(parents, children);
        control.report(static_cast<int>(s + 1), parents.size);
        if (parents.size == 0)
            break; // the probable words fit no order
    }
    spare.push_back(std::move(children));
    const bool nothingFits = parents.size == 0 && !cut;
    return {std::move(parents), true, nothingFits};
}

// Every whole order met, with its score; the best is the answer, the rest
// its rivals.
class Rivals {
  public:
    // `keepFixed`: climbing never moves a wheel from its known place.
    Rivals(const Problem &problem, Workers &workers, bool keepFixed = true)
        : problem_(problem), workers_(workers), keepFixed_(keepFixed) {}

    std::int64_t add(const Spindle &spindle) {
        const auto found = scores_.find(spindle);
        if (found != scores_.end())
            return found->second;
        const std::int64_t cost = scoreOrder(problem_, spindle);
        scores_.emplace(spindle, cost);
        return cost;
    }

    // Swaps two wheels while that lowers the cost, the best swap first.
    void climb(Spindle spindle) {
        std::int64_t score = add(spindle);
        for (;;) {
            if (!climbed_.insert(spindle).second)
                return;
            // Every swap is scored first, those not met before shared
            // between the threads, then the best is taken.
            std::vector<Spindle> swaps;
            const int positions = problem_.positions;
            for (int i = 0; i < positions; ++i)
                for (int j = i + 1; j < positions; ++j) {
                    if (keepFixed_ && (problem_.isFixed(i) || problem_.isFixed(j)))
                        continue;
                    Spindle next = spindle;
                    std::swap(next[static_cast<std::size_t>(i)], next[static_cast<std::size_t>(j)]);
                    swaps.push_back(next);
                }
            std::vector<std::int64_t> costs(swaps.size(), -1);
            for (std::size_t k = 0; k < swaps.size(); ++k)
                if (const auto found = scores_.find(swaps[k]); found != scores_.end())
                    costs[k] = found->second;
            const std::size_t threads = static_cast<std::size_t>(workers_.count());
            workers_.run([&](int t) {
                for (std::size_t k = static_cast<std::size_t>(t); k < swaps.size(); k += threads)
                    if (costs[k] < 0)
                        costs[k] = scoreOrder(problem_, swaps[k]);
            });
            Spindle bestSwap = spindle;
            std::int64_t bestScore = score;
            for (std::size_t k = 0; k < swaps.size(); ++k) {
                scores_.emplace(swaps[k], costs[k]);
                if (costs[k] < bestScore) {
                    bestScore = costs[k];
                    bestSwap = swaps[k];
                }
            }
            if (bestScore >= score)
                return;
            spindle = bestSwap;
            score = bestScore;
        }
    }

    // The best orders, best first; ties by the order itself.
    std::vector<std::pair<Spindle, std::int64_t>> best(std::size_t count) const {
        std::vector<std::pair<Spindle, std::int64_t>> top(std::min(count, scores_.size()));
        auto first = [](const auto &a, const auto &b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        };
        std::partial_sort_copy(scores_.begin(), scores_.end(), top.begin(), top.end(), first);
        return top;
    }

    // Polishes the best order until it is one that no swap improves.
    void settle() {
        for (;;) {
            const auto top = best(1);
            if (top.empty() || climbed_.count(top[0].first))
                return;
            climb(top[0].first);
        }
    }

    bool empty() const { return scores_.empty(); }

  private:
    const Problem &problem_;
    Workers &workers_;
    bool keepFixed_;
    std::map<Spindle, std::int64_t> scores_;
    std::set<Spindle> climbed_;
};

void takeSearchEnd(const SearchEnd &end, Rivals &rivals, std::size_t climbed) {
    if (!end.complete)
        return;
    for (std::size_t i = 0; i < std::min(end.beam.size, kRivalsKept); ++i)
        rivals.add(end.beam.spindles[i]);
    for (std::size_t i = 0; i < std::min(end.beam.size, climbed); ++i)
        rivals.climb(end.beam.spindles[i]);
    rivals.settle();
}

// A whole order from a search stopped part way: its best partial order with
// the known places filled and the wheels left over in numeric order. A
// guess, never sure.
Spindle completed(const Spindle &partial, const Problem &problem) {
    const int positions = problem.positions;
    Spindle spindle = partial;
    for (int p = 0; p < positions; ++p)
        if (problem.isFixed(p))
            spindle[static_cast<std::size_t>(p)] =
                static_cast<std::int8_t>(problem.fixedAt[static_cast<std::size_t>(p)]);
    const auto filled = spindle.begin() + positions;
    WheelMask used = 0;
    for (auto w = spindle.begin(); w != filled; ++w)
        if (*w >= 0)
            used |= WheelMask{1} << *w;
    int next = 0;
    for (auto w = spindle.begin(); w != filled; ++w) {
        if (*w >= 0)
            continue;
        while (used & (WheelMask{1} << next))
            ++next;
        *w = static_cast<std::int8_t>(next);
        used |= WheelMask{1} << next;
    }
    return spindle;
}

std::size_t defaultWidth(int groups, bool oneRow) {
    if (oneRow)
        return 3000;
    const std::size_t g = static_cast<std::size_t>(groups);
    return std::clamp<std::size_t>(600000 / (g * g), 300, 150000);
}

std::size_t maxWidth(int groups) {
    return std::max<std::size_t>(1000, kMaxBeamBytes / (static_cast<std::size_t>(groups) * kRows * 4 + 64));
}

double marginBits(std::int64_t best, std::int64_t next) {
    return std::min<double>(static_cast<double>(next - best) * BreakModel::CostStep, 1e9);
}

std::string counted(std::size_t count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool setError(BreakResult &result, std::string message) {
    result.error = std::move(message);
    return false;
}

// Reads the probable words into letters fixed at places (those of known
// place) and words to look for anywhere; false with result.error set when a
// word cannot be used. `block`: the letters of a block.
bool readWords(const std::vector<ProbableWord> &words, std::size_t letters, std::size_t block,
               Required &required, std::vector<std::string> &anywhere, BreakResult &result) {
    std::vector<std::string> owner(required.size());
    for (const ProbableWord &word : words) {
        const std::string upper = lettersOf(word.letters);
        if (upper.size() != word.letters.size() || upper.empty())
            return setError(result, "probable word \"" + word.letters + "\": letters A-Z only");
        if (upper.size() < 3)
            return setError(result,
                            "probable word \"" + word.letters + "\" is too short (3 letters at least)");
        if (upper.size() > letters)
            return setError(result, "probable word \"" + word.letters + "\" is longer than the message");
        if (!word.at) {
            anywhere.push_back(upper);
            continue;
        }
        // A place past the last block is told in blocks, as it was given.
        if (*word.at >= letters)
            return setError(result, "probable word \"" + word.letters + "\" cannot stand in block " +
                                        std::to_string(*word.at / block + 1) + ": the text has " +
                                        counted(letters / block, "block", "blocks"));
        if (*word.at > letters - upper.size())
            return setError(result, "probable word \"" + word.letters + "\" does not fit at letter " +
                                        std::to_string(*word.at + 1) + " of " + std::to_string(letters));
        for (std::size_t i = 0; i < upper.size(); ++i) {
            const std::size_t at = *word.at + i;
            const int letter = upper[i] - 'A';
            if (required[at] >= 0 && required[at] != letter)
                return setError(result, "probable words \"" + owner[at] + "\" and \"" + word.letters +
                                            "\" put different letters at letter " + std::to_string(at + 1));
            required[at] = letter;
            owner[at] = word.letters;
        }
    }
    return true;
}

} // namespace

namespace {

// The search in one language, for the time options allow and at most
// `rounds` rounds (0: as many as the time allows).
BreakResult breakIn(std::string_view cipher, const BreakOptions &options, Language language, int rounds = 0) {
    BreakResult result;
    result.language = language;
    const std::string letters = lettersOf(cipher);
    const WheelSet &wheels = options.wheels ? *options.wheels : WheelSet::standard();
    const int positions = wheels.count();
    const std::size_t blockLetters = static_cast<std::size_t>(positions);
    if (letters.empty()) {
        result.error = "no letters to break";
        return result;
    }
    if (letters.size() % blockLetters != 0) {
        result.error = notWholeBlocks(letters.size(), positions);
        return result;
    }
    if (letters.size() < 2 * blockLetters) {
        result.error =
            "one block of " + std::to_string(positions) + " letters cannot be broken: two or more are needed";
        return result;
    }
    if (options.threads < 1 || options.threads > 256) {
        result.error = "threads must be 1 to 256";
        return result;
    }
    if (!(options.seconds > 0) || options.seconds > 1e7) {
        result.error = "the time allowed must be more than 0 seconds";
        return result;
    }
    if (std::string error = knownPlacesError(options.fixed, positions); !error.empty()) {
        result.error = std::move(error);
        return result;
    }
    Problem problem = makeProblem(letters, wheels, options.oneRow, language);
    for (const KnownPlace &known : options.fixed) {
        problem.fixedAt[static_cast<std::size_t>(known.place - 1)] = known.wheel - 1;
        problem.fixedWheels |= WheelMask{1} << (known.wheel - 1);
    }
    std::vector<std::string> anywhere;
    if (!readWords(options.words, letters.size(), blockLetters, problem.required, anywhere, result))
        return result;

    Control control;
    control.start = Clock::now();
    control.deadline = control.start + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(options.seconds));
    control.cancel = options.cancel;
    control.progress = &options.progress;
    control.language = language;
    Workers workers(options.threads);
    Rivals rivals(problem, workers);
    std::mt19937_64 random(options.seed);
    std::optional<Spindle> guess;

    // The placed words' positions and the known places, where the search
    // starts: they narrow the orders most.
    std::vector<int> placed;
    for (int p = 0; p < positions; ++p)
        for (int b = 0; b < problem.blocks; ++b)
            if (problem.required[static_cast<std::size_t>(b * positions + p)] >= 0) {
                placed.push_back(p);
                break;
            }
    for (int p = 0; p < positions; ++p)
        if (problem.isFixed(p))
            placed.push_back(p);
    // The longest word of unknown place is tried at every place; any others
    // must show up in the clear text for the answer to be sure.
    std::sort(anywhere.begin(), anywhere.end(),
              [](const std::string &a, const std::string &b) { return a.size() > b.size(); });

    auto containsAnywhere = [&](const std::string &clear) {
        for (const std::string &word : anywhere)
            if (clear.find(word) == std::string::npos)
                return false;
        return true;
    };
    bool nothingFits = false;
    // Orders met with the known places let go: the best order kept at them
    // is climbed freely, and an order that reads as the language and clearly
    // better with a known wheel moved means the places are wrong.
    Rivals loose(problem, workers, false);
    auto againstLoose = [&](const Spindle &best, std::int64_t cost, double margin) {
        if (options.fixed.empty())
            return margin;
        loose.climb(best);
        const auto free = loose.best(1);
        if (free[0].second >= cost)
            return margin;
        const double gain = marginBits(free[0].second, cost);
        const double freeBits = BreakModel::bitsOverRandom(free[0].second, letters.size());
        if (gain >= BreakVerdict::SureMargin &&
            freeBits / static_cast<double>(letters.size()) >= BreakVerdict::EnglishBitsPerLetter)
            nothingFits = true;
        return -gain;
    };
    auto verdict = [&]() {
        rivals.settle();
        const auto top = rivals.best(1 + kRunnersUpReported);
        if (top.empty() || top[0].second >= kDead)
            return false;
        const double bits = BreakModel::bitsOverRandom(top[0].second, letters.size());
        const double margin = againstLoose(top[0].first, top[0].second,
                                           top.size() > 1 ? marginBits(top[0].second, top[1].second) : 0.0);
        std::string clear = clearTextOf(problem, top[0].first);
        const bool sure = bits / static_cast<double>(letters.size()) >= BreakVerdict::EnglishBitsPerLetter &&
                          margin >= BreakVerdict::SureMargin && containsAnywhere(clear);
        if (control.best != bits) {
            control.best = bits;
            control.bestOrder = orderOf(top[0].first, positions);
            control.bestClearText = std::move(clear);
            // A better order shows at once, while the search goes on.
            if (!control.stopped)
                control.report(positions, 0);
        }
        return sure;
    };
    // A search at one place of a word of unknown place polishes only its
    // best order: there are many such searches, most at the wrong place.
    SpareBeams spare;
    auto remember = [&](SearchEnd &&end, std::size_t climbed = kClimbed) {
        takeSearchEnd(end, rivals, climbed);
        const bool started = end.beam.size > 0 && end.beam.used[0] != 0;
        if (!end.complete && started && rivals.empty() &&
            scoreOrder(problem, completed(end.beam.spindles[0], problem)) < kDead)
            guess = completed(end.beam.spindles[0], problem);
        spare.push_back(std::move(end.beam));
        return end.nothingFits;
    };
    const std::size_t first =
        options.beamWidth ? options.beamWidth : defaultWidth(problem.groups, options.oneRow);
    const std::size_t widest = std::max(first, maxWidth(problem.groups));
    bool sure = false;
    for (int round = 0; !sure && !nothingFits && !control.stopped && (rounds == 0 || round < rounds);
         ++round) {
        // Each round twice as wide as the one before: a search costs about
        // as much as it keeps, and most messages the first two searches miss
        // are found at twice their width, well before four times would end.
        const std::size_t width = std::min(widest, first << std::min(round, 20));
        if (!anywhere.empty()) {
            // Each place the word could stand is a search of its own; a
            // narrow one suffices, as the word pins a row and most wheels.
            const std::string &word = anywhere.front();
            const std::size_t narrow = std::max<std::size_t>(64, width / 64);
            bool somewhere = false;
            for (std::size_t at = 0; at + word.size() <= letters.size() && !control.stopped; ++at) {
                Required required = problem.required;
                bool fits = true;
                std::vector<int> seeds = placed;
                for (std::size_t i = 0; i < word.size(); ++i) {
                    int &slot = required[at + i];
                    const int letter = word[i] - 'A';
                    fits = fits && (slot < 0 || slot == letter);
                    slot = letter;
                    seeds.push_back(static_cast<int>((at + i) % blockLetters));
                }
                if (!fits)
                    continue;
                ++control.attempt;
                const Plan plan = planFor(problem, outwardsFrom(seeds, positions), required);
                somewhere = !remember(search(problem, plan, narrow, workers, control, spare), 1) || somewhere;
                sure = verdict();
                if (sure || nothingFits)
                    break;
            }
            nothingFits = nothingFits || (!somewhere && !sure && !control.stopped);
            continue;
        }
        std::vector<FillOrder> fills;
        if (!placed.empty())
            fills.push_back(outwardsFrom(placed, positions));
        fills.push_back(leftToRight(positions));
        // From the middle outwards first; later rounds start at a place the
        // seed picks, so a message whose hard part is elsewhere gets its turn.
        // Never at the left-hand end: outwards from there is left to right,
        // the search just run.
        const int middle = round == 0
                               ? positions / 2
                               : 1 + static_cast<int>(random() % static_cast<std::uint64_t>(positions - 1));
        fills.push_back(outwardsFrom({middle}, positions));
        for (const auto &fill : fills) {
            if (control.stopped)
                break;
            ++control.attempt;
            nothingFits = remember(
                search(problem, planFor(problem, fill, problem.required), width, workers, control, spare));
            sure = verdict() && !nothingFits;
            if (sure || nothingFits)
                break;
        }
    }

    result.attempts = control.attempt;
    result.cancelled = control.cancelled;
    result.nothingFits = nothingFits;
    result.seconds = control.seconds();
    if (rivals.empty() && guess)
        rivals.add(*guess);
    if (!rivals.empty() && !nothingFits && rivals.best(1)[0].second < kDead)
        sure = verdict();
    result.nothingFits = nothingFits;
    if (rivals.empty() || nothingFits || rivals.best(1)[0].second >= kDead)
        return result; // stopped before any order was whole, or none fits the words or known places
    const auto top = rivals.best(1 + kRunnersUpReported);
    const Spindle &spindle = top[0].first;
    std::vector<int> rows;
    scoreOrder(problem, spindle, &rows);
    result.found = true;
    result.order = orderOf(spindle, positions);
    result.score = BreakModel::bitsOverRandom(top[0].second, letters.size());
    result.bitsPerLetter = result.score / static_cast<double>(letters.size());
    result.margin = top.size() > 1 ? marginBits(top[0].second, top[1].second) : 0.0;
    for (std::size_t i = 1; i < top.size(); ++i) {
        ScoredOrder rival;
        rival.order = orderOf(top[i].first, positions);
        rival.score = BreakModel::bitsOverRandom(top[i].second, letters.size());
        result.runnersUp.push_back(rival);
    }
    for (int b = 0; b < problem.blocks; ++b)
        result.presses.push_back(rows[static_cast<std::size_t>(problem.groups == problem.blocks ? b : 0)] +
                                 1);
    result.clearText = clearTextOf(problem, spindle);
    result.sure = sure;
    result.outOfTime = control.outOfTime && !result.sure;
    return result;
}

} // namespace

std::string notWholeBlocks(std::size_t letters, int blockLetters) {
    const auto block = static_cast<std::size_t>(blockLetters);
    const std::size_t blocks = letters / block, over = letters % block;
    const std::string missing = counted(block - over, "letter", "letters") + " missing for " +
                                counted(blocks + 1, "whole block", "whole blocks") + " of " +
                                std::to_string(block);
    const std::string count = counted(letters, "letter", "letters") + ": " + missing;
    if (blocks == 0)
        return count;
    return count + ", or " + std::to_string(over) + " extra over " + counted(blocks, "block", "blocks");
}

BreakResult breakMessage(std::string_view cipher, const BreakOptions &options) {
    if (options.languages || !(options.seconds > 0))
        return breakIn(cipher, options, options.languages.value_or(Language::English));
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    auto stoppedByUser = [&] { return options.cancel && options.cancel->load(); };
    // An answer that needs no other language: sure, or input no language can work on.
    auto settled = [](const BreakResult &result) {
        return !result.error.empty() || result.sure || result.nothingFits;
    };
    BreakOptions share = options;
    // Progress counts the time and the searches of every language so far.
    double before = 0;
    int attempts = 0;
    if (options.progress)
        share.progress = [&](const BreakProgress &progress) {
            BreakProgress whole = progress;
            whole.seconds += before;
            whole.attempt += attempts;
            options.progress(whole);
        };
    auto run = [&](Language language, int rounds) {
        before = spent();
        BreakResult result = breakIn(cipher, share, language, rounds);
        attempts += result.attempts;
        result.attempts = attempts;
        result.seconds = spent();
        return result;
    };
    // Each language's best result so far, in the order they were first tried.
    std::vector<BreakResult> tried;
    auto keep = [&](BreakResult &&result) {
        for (BreakResult &earlier : tried)
            if (earlier.language == result.language) {
                if (result.found && (!earlier.found || result.score >= earlier.score))
                    earlier = std::move(result);
                return;
            }
        tried.push_back(std::move(result));
    };
    auto reads = [](const BreakResult &result) { return result.found ? result.bitsPerLetter : -1e9; };
    // The order that reads best in any language tried, whichever language
    // was searching when the search stopped: a stop between two languages
    // keeps what the earlier ones found.
    auto best = [&](bool cancelled) {
        std::size_t pick = 0;
        for (std::size_t i = 1; i < tried.size(); ++i)
            if (reads(tried[i]) > reads(tried[pick]))
                pick = i;
        BreakResult result = std::move(tried[pick]);
        result.seconds = spent();
        result.attempts = attempts;
        result.cancelled = cancelled;
        result.outOfTime = !result.sure && !cancelled;
        return result;
    };
    // A language's turn, false once the search must end with what it has.
    auto take = [&](BreakResult &&result, BreakResult &answer) {
        if (settled(result)) {
            answer = std::move(result);
            return false;
        }
        const bool cancelled = result.cancelled || stoppedByUser();
        keep(std::move(result));
        if (cancelled)
            answer = best(true);
        return !cancelled;
    };
    // First every language's first round, each for as long as it may take
    // in a search of the default minute, or what is left of a shorter one:
    // so a shorter time only stops sooner, and never cuts a language's first
    // search where the longer one would have let it end. A message of six
    // blocks or more is sure in its own language's first round, and the
    // others' end in a second or two on it.
    const double firstRound =
        std::max(options.seconds, kFirstRoundsSpan) / static_cast<double>(AllLanguages.size());
    BreakResult answer;
    for (Language language : AllLanguages) {
        const double left = options.seconds - spent();
        if (!(left > 0))
            break;
        share.seconds = std::min(firstRound, left);
        if (!take(run(language, 1), answer))
            return answer;
    }
    // Then the rest of the time, the languages whose best order read best
    // first: the most promising half of it, the others an equal share of
    // what it leaves.
    std::vector<std::size_t> turns(tried.size());
    for (std::size_t i = 0; i < turns.size(); ++i)
        turns[i] = i;
    std::stable_sort(turns.begin(), turns.end(),
                     [&](std::size_t a, std::size_t b) { return reads(tried[a]) > reads(tried[b]); });
    for (std::size_t k = 0; k < turns.size(); ++k) {
        const double left = options.seconds - spent();
        if (!(left > 0))
            break;
        share.seconds = k == 0 ? left / 2 : left / static_cast<double>(turns.size() - k);
        if (!take(run(tried[turns[k]].language, 0), answer))
            return answer;
    }
    return best(false);
}

std::optional<double> scoreBrokenOrder(std::string_view cipher, const WheelOrder &order, bool oneRow,
                                       const WheelSet &wheels, Language language) {
    const std::string letters = lettersOf(cipher);
    if (!isOrderOf(order, wheels) || letters.empty() || letters.size() % order.size() != 0)
        return std::nullopt;
    const Problem problem = makeProblem(letters, wheels, oneRow, language);
    Spindle spindle;
    spindle.fill(-1);
    for (std::size_t p = 0; p < order.size(); ++p)
        spindle[p] = static_cast<std::int8_t>(order[p] - 1);
    return BreakModel::bitsOverRandom(scoreOrder(problem, spindle), letters.size());
}

} // namespace torvane
