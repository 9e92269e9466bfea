#include "analysis/breaksearch.h"

#include "analysis/candidatelist.h"

#include <algorithm>
#include <array>

namespace torvane::breaking {

namespace {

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

// Adds to the rows of a block the least a term can cost whatever wheel goes
// at `open`, one of its positions; the others are read from `wheelAt`. When
// `open` is the term's last position, writes to `bases` (if given) each
// row's table index with that letter left out, as prepareParent would:
// 26 times the index of the other letters.
template <typename WheelAt>
void addLeastTerm(const Problem &problem, int block, const Term &term, int open, WheelAt wheelAt, Cost *rows,
                  std::uint32_t *bases = nullptr) {
    const int context = term.last - term.first;
    const std::uint8_t *table = problem.model->leastCosts(context, open - term.first);
    std::array<const std::uint8_t *, 3> l{};
    int n = 0;
    for (int p = term.first; p <= term.last; ++p)
        if (p != open)
            l[static_cast<std::size_t>(n++)] = problem.row(block, p, wheelAt(p));
    std::uint32_t index[kRowStride];
    switch (n) {
    case 0:
        for (int k = 0; k < kRows; ++k)
            index[k] = 0;
        break;
    case 1:
        for (int k = 0; k < kRows; ++k)
            index[k] = l[0][k];
        break;
    case 2:
        for (int k = 0; k < kRows; ++k)
            index[k] = l[0][k] * 26u + l[1][k];
        break;
    default:
        for (int k = 0; k < kRows; ++k)
            index[k] = (l[0][k] * 26u + l[1][k]) * 26u + l[2][k];
        break;
    }
    for (int k = 0; k < kRows; ++k)
        rows[k] += table[index[k]];
    if (bases)
        for (int k = 0; k < kRows; ++k)
            bases[k] = 26u * index[k];
}

// The least cost, group by group, that any child of parent `i` can have:
// each group's rows with the step's terms at their cheapest letter.
// When every term of the step ends at its position, also writes the table
// indexes of prepareParent to `bases`, if given.
Cost leastChildCosts(const Problem &problem, const Beam &parents, std::size_t i, const Step &step,
                     Cost *least, std::uint32_t *bases = nullptr) {
    const Spindle &spindle = parents.spindles[i];
    auto wheelAt = [&](int p) { return static_cast<int>(spindle[static_cast<std::size_t>(p)]); };
    const std::size_t groups = static_cast<std::size_t>(parents.groups);
    Cost total = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        alignas(32) Cost rows[kRowStride];
        const Cost *in = &parents.rows[(i * groups + g) * kRows];
        std::copy(in, in + kRows, rows);
        for (int b = problem.firstBlock(static_cast<int>(g)); b < problem.endBlock(static_cast<int>(g)); ++b)
            for (std::size_t t = 0; t < step.terms.size(); ++t)
                addLeastTerm(problem, b, step.terms[t], step.position, wheelAt, rows,
                             bases
                                 ? bases + (static_cast<std::size_t>(b) * step.terms.size() + t) * kRowStride
                                 : nullptr);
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

} // namespace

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
    CandidateList list;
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
        list.restart(cap);
        workers.run([&](int t) {
            std::vector<Candidate> batch;
            // A batch a busy list has refused this long is handed over
            // anyway, so that it does not hold on to candidates the list's
            // cost to beat would drop.
            const std::size_t longBatch = threads == 1 ? 0 : 4 * static_cast<std::size_t>(problem.positions);
            std::size_t visited = 0;
            std::vector<Cost> least(groups);
            // A step whose terms all end at its position (every step of a
            // search from left to right) has its table indexes worked out
            // with the least costs.
            const bool lastOnly = std::all_of(step.terms.begin(), step.terms.end(),
                                              [&](const Term &term) { return term.last == step.position; });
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
                Cost bound = list.ceiling();
                if (parents.totals[i] > bound)
                    break;
                const Cost leastTotal = leastChildCosts(problem, parents, i, step, least.data(),
                                                        lastOnly ? bases.data() : nullptr);
                if (leastTotal > bound)
                    continue;
                if (!lastOnly)
                    prepareParent(problem, parents, i, step, bases.data());
                for (int w = 0; w < problem.positions; ++w) {
                    if ((parents.used[i] & (WheelMask{1} << w)) || !(step.allowed & (WheelMask{1} << w)))
                        continue;
                    bound = list.ceiling();
                    const Cost total = scoreChild(problem, parents, i, w, step, bases.data(), least.data(),
                                                  leastTotal, bound, nullptr, nullptr);
                    if (total >= kDead)
                        continue;
                    batch.push_back({total, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(w)});
                }
                if (!batch.empty())
                    list.handOver(batch, batch.size() >= longBatch);
            }
            list.handOver(batch, true);
        });
        if (control.shouldStop()) {
            spare.push_back(std::move(children));
            return {std::move(parents), false};
        }
        list.finish(workers);
        const std::vector<Candidate> &kept = list.kept();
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
    const bool nothingFits = parents.size == 0 && !list.cut();
    return {std::move(parents), true, nothingFits};
}

} // namespace torvane::breaking
