#include "shaperows.h"

#include "solid/shaperule.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The last cell from known (where holds() is true) up to last of the run on
// which holds() stays true, hint a guess at it: the guess is tried, then
// steps of 1, 2, 4 ... away from it until the run's end is passed, then a
// halving. A guess one cell off costs two questions.
template <class Holds>
std::int32_t runend(const Holds& holds, std::int32_t known, std::int32_t last, std::int32_t hint)
{
    std::int32_t lo = known;
    std::int32_t hi = last + 1;
    bool up = true;
    if (hint > lo && hint <= last) {
        if (holds(hint)) {
            lo = hint;
        } else {
            hi = hint;
            up = false;
        }
    }
    for (std::int32_t step = 1; lo + 1 < hi; step *= 2) {
        const std::int32_t probe = up ? lo + step : hi - step;
        if (probe <= lo || probe >= hi)
            break;
        const bool here = holds(probe);
        (here ? lo : hi) = probe;
        if (here != up)
            break;
    }
    while (lo + 1 < hi) {
        const std::int32_t middle = lo + (hi - lo) / 2;
        (holds(middle) ? lo : hi) = middle;
    }
    return lo;
}

// The first cell of the run, from first up to known, that ends at known.
template <class Holds>
std::int32_t runstart(const Holds& holds, std::int32_t known, std::int32_t first, std::int32_t hint)
{
    const auto mirrored = [&holds](std::int32_t k) { return holds(-k); };
    return -runend(mirrored, -known, -first, -hint);
}

bool empty(std::int32_t from, std::int32_t to)
{
    return from > to;
}

// Runs job(layer) for every layer below count: this thread and up to three
// helpers (more gained nothing on a machine shared with builds) each take
// the next layer left, and this one returns once every
// layer is done. A helper that starts late (on a busy machine, long after
// the rest is done) finds none left, is not waited for and touches nothing
// but the share; a thread the system refuses leaves its layers to the
// others. A layer's job writes only that layer's rows, so the rows come out
// the same whatever the order.
template <class Job>
void acrosslayers(std::int32_t count, const Job& job)
{
    struct TShare {
        std::atomic<std::int32_t> next{0};
        std::atomic<std::int32_t> done{0};
    };
    const auto share = std::make_shared<TShare>();
    const auto take = [share, count, &job] {
        for (std::int32_t layer = share->next++; layer < count; layer = share->next++) {
            job(layer);
            if (++share->done == count)
                share->done.notify_all();
        }
    };
    const std::int32_t threads = std::clamp<std::int32_t>(std::thread::hardware_concurrency(), 1, 4);
    try {
        for (std::int32_t i = 1; i < threads; ++i)
            std::thread(take).detach();
    } catch (const std::system_error&) {
    }
    take();
    for (std::int32_t done = share->done; done < count; done = share->done)
        share->done.wait(done);
}

} // namespace

std::shared_ptr<const TShapeRows> TShapeRows::of(const TShape& shape)
{
    if (!shape.boxed())
        return nullptr;
    // A few solids: the one on the page and those a reader still describes.
    constexpr std::size_t kept = 4;
    static std::mutex guard;
    static std::vector<std::shared_ptr<const TShapeRows>> recent;
    const std::lock_guard<std::mutex> lock(guard);
    auto found = std::find_if(recent.begin(), recent.end(), [&shape](const auto& rows) { return rows->shape() == shape; });
    if (found == recent.end()) {
        auto made = std::make_shared<const TShapeRows>(shape);
        if (recent.size() >= kept)
            recent.pop_back();
        recent.insert(recent.begin(), std::move(made));
        return recent.front();
    }
    std::rotate(recent.begin(), found, found + 1);
    return recent.front();
}

TShapeRows::TShapeRows(const TShape& shape)
    : solid(shape), columns(shape.columns()), halfrow((shape.columns() + 1) / 2), foldedrows((shape.rows() + 1) / 2),
      base(shape.base())
{
    foldedlayers = TShapeRule(shape).upright() ? (shape.height() + 1) / 2 : shape.height();
    halves.resize(static_cast<std::size_t>(foldedlayers) * foldedrows);
    solve();
}

std::int32_t TShapeRows::foldrow(std::int32_t row) const
{
    return std::min(row, solid.rows() - 1 - row);
}

std::int32_t TShapeRows::foldlayer(std::int32_t layer) const
{
    return foldedlayers == solid.height() ? layer : std::min(layer, solid.height() - 1 - layer);
}

const TShapeRows::THalfRow& TShapeRows::half(std::int32_t row, std::int32_t layer) const
{
    return halves[static_cast<std::size_t>(foldlayer(layer)) * foldedrows + foldrow(row)];
}

TShapeRows::THalfRow& TShapeRows::solved(std::int32_t row, std::int32_t layer)
{
    return halves[static_cast<std::size_t>(layer) * foldedrows + row];
}

void TShapeRows::solve()
{
    // The hollow runs are cut to the inside runs of the layers beside, so
    // every inside run comes first.
    acrosslayers(foldedlayers, [this](std::int32_t layer) { solveinside(layer); });
    std::vector<char> needed(static_cast<std::size_t>(foldedlayers), 0);
    for (std::int32_t layer = base; layer < solid.height(); ++layer)
        needed[static_cast<std::size_t>(foldlayer(layer))] = 1;
    acrosslayers(foldedlayers, [this, &needed](std::int32_t layer) {
        if (needed[static_cast<std::size_t>(layer)] != 0)
            solvehollow(layer);
    });
    // A folded row stands for its mirror too, but the middle row of an odd depth.
    std::vector<std::int64_t> folded(static_cast<std::size_t>(foldedlayers), 0);
    for (std::int32_t layer = 0; layer < foldedlayers; ++layer) {
        if (!needed[static_cast<std::size_t>(layer)])
            continue;
        for (std::int32_t row = 0; row < foldedrows; ++row) {
            const bool middle = solid.rows() % 2 == 1 && row == foldedrows - 1;
            folded[static_cast<std::size_t>(layer)] += (middle ? 1 : 2) * rowblocks(solved(row, layer));
        }
    }
    below.assign(static_cast<std::size_t>(solid.layers()) + 1, 0);
    for (std::int32_t layer = 0; layer < solid.layers(); ++layer)
        below[static_cast<std::size_t>(layer) + 1] =
            below[static_cast<std::size_t>(layer)] + folded[static_cast<std::size_t>(foldlayer(layer + base))];
}

// Each row from the north edge to the middle, its ends guessed from the row
// before. A convex solid's rows nearer the middle hold the row before's
// cells (it is the same under the box's mirror turns, so with a cell it holds
// every cell nearer the middle), so only cells past its end are asked.
void TShapeRows::solveinside(std::int32_t layer)
{
    const TShapeRule rule(solid);
    THalfRow previous;
    for (std::int32_t row = 0; row < foldedrows; ++row) {
        THalfRow& here = solved(row, layer);
        const auto inside = [&rule, row, layer](std::int32_t k) { return rule.inside(k, row, layer); };
        if (rule.convex() && !empty(previous.outerfrom, previous.outerto)) {
            here.outerfrom = 0;
            here.outerto = static_cast<std::int16_t>(runend(inside, previous.outerto, halfrow - 1, previous.outerto + 1));
            previous = here;
            continue;
        }
        std::int32_t seeds[2];
        const std::int32_t n = rule.deepest(row, layer, seeds);
        for (std::int32_t i = 0; i < n; ++i) {
            if (!inside(seeds[i]))
                continue;
            const bool guessed = !empty(previous.outerfrom, previous.outerto);
            here.outerto = static_cast<std::int16_t>(
                runend(inside, seeds[i], halfrow - 1, guessed ? previous.outerto : seeds[i]));
            here.outerfrom = static_cast<std::int16_t>(
                rule.convex() ? 0 : runstart(inside, seeds[i], 0, guessed ? previous.outerfrom : seeds[i]));
            break;
        }
        previous = here;
    }
}

// Each row's hollow run from the deepest cell, its ends guessed from the row
// before, then cut to keep the wall watertight. As for the inside, a convex
// solid's row holds the cells at least the wall deep of the row before.
void TShapeRows::solvehollow(std::int32_t layer)
{
    const TShapeRule rule(solid);
    const double wall = solid.wall();
    std::int32_t guessfrom = 1;
    std::int32_t guessto = 0;
    for (std::int32_t row = 0; row < foldedrows; ++row) {
        THalfRow& here = solved(row, layer);
        const std::int32_t from = here.outerfrom;
        const std::int32_t to = here.outerto;
        std::int32_t corefrom = 1;
        std::int32_t coreto = 0;
        const auto deep = [&rule, row, layer, wall](std::int32_t k) { return rule.deep(k, row, layer, wall); };
        std::int32_t seeds[2];
        const bool held = rule.convex() && !empty(guessfrom, guessto);
        const std::int32_t n = empty(from, to) || held ? 0 : rule.deepest(row, layer, seeds);
        if (held) {
            corefrom = 0;
            coreto = runend(deep, guessto, to, guessto + 1);
        }
        for (std::int32_t i = 0; i < n; ++i) {
            if (seeds[i] < from || seeds[i] > to || !deep(seeds[i]))
                continue;
            const bool guessed = !empty(guessfrom, guessto);
            coreto = runend(deep, seeds[i], to, guessed ? guessto : seeds[i]);
            corefrom = rule.convex() ? 0 : runstart(deep, seeds[i], from, guessed ? guessfrom : seeds[i]);
            break;
        }
        guessfrom = corefrom;
        guessto = coreto;
        if (!empty(corefrom, coreto)) {
            // The row's own cells either side, then the rows beside and the
            // layers above and below, each inside the box.
            corefrom = std::max(corefrom, from > 0 ? from + 1 : 0);
            coreto = std::min(coreto, to < halfrow - 1 ? to - 1 : to);
            const auto cut = [&](const THalfRow& next) {
                corefrom = std::max<std::int32_t>(corefrom, next.outerfrom);
                coreto = std::min<std::int32_t>(coreto, next.outerto);
            };
            const std::int32_t whole = layer;
            if (row > 0)
                cut(solved(row - 1, layer));
            if (row + 1 < solid.rows())
                cut(solved(foldrow(row + 1), layer));
            if (whole > 0)
                cut(solved(row, foldlayer(whole - 1)));
            if (whole + 1 < solid.height())
                cut(solved(row, foldlayer(whole + 1)));
        }
        here.corefrom = static_cast<std::int16_t>(corefrom);
        here.coreto = static_cast<std::int16_t>(coreto);
    }
}

std::int64_t TShapeRows::rowblocks(const THalfRow& half) const
{
    if (empty(half.outerfrom, half.outerto))
        return 0;
    std::int64_t cells = half.outerto - half.outerfrom + 1;
    const bool hollow = !empty(half.corefrom, half.coreto);
    if (hollow)
        cells -= half.coreto - half.corefrom + 1;
    const bool middle = columns % 2 == 1 && half.outerfrom == 0 && !(hollow && half.corefrom == 0);
    return 2 * cells - (middle ? 1 : 0);
}

std::vector<TShape::TRun> TShapeRows::runs(std::int32_t row, std::int32_t layer) const
{
    std::vector<TShape::TRun> found;
    if (row < 0 || row >= solid.rows() || layer < 0 || layer >= solid.layers())
        return found;
    const THalfRow& h = half(row, layer + base);
    if (empty(h.outerfrom, h.outerto))
        return found;
    // The east half's runs from the middle out.
    std::vector<TShape::TRun> east;
    if (empty(h.corefrom, h.coreto)) {
        east.push_back({h.outerfrom, h.outerto});
    } else {
        if (h.corefrom > h.outerfrom)
            east.push_back({h.outerfrom, h.corefrom - 1});
        if (h.coreto < h.outerto)
            east.push_back({h.coreto + 1, h.outerto});
    }
    const std::int32_t middle = columns / 2;
    const auto eastcolumn = [middle](std::int32_t k) { return middle + k; };
    const auto westcolumn = [this, middle](std::int32_t k) { return columns - 1 - middle - k; };
    for (auto run = east.rbegin(); run != east.rend(); ++run) {
        if (run->from > 0)
            found.push_back({westcolumn(run->to), westcolumn(run->from)});
    }
    for (const TShape::TRun& run : east) {
        if (run.from == 0)
            found.push_back({westcolumn(run.to), eastcolumn(run.to)});
        else
            found.push_back({eastcolumn(run.from), eastcolumn(run.to)});
    }
    return found;
}

bool TShapeRows::block(std::int32_t column, std::int32_t row, std::int32_t layer) const
{
    if (column < 0 || column >= columns || row < 0 || row >= solid.rows() || layer < 0 || layer >= solid.layers())
        return false;
    const std::int32_t middle = columns / 2;
    const std::int32_t k = column >= middle ? column - middle : columns - 1 - column - middle;
    const THalfRow& h = half(row, layer + base);
    return k >= h.outerfrom && k <= h.outerto && !(k >= h.corefrom && k <= h.coreto);
}

std::int64_t TShapeRows::blocks(std::int32_t layer) const
{
    return blocks(layer, layer);
}

std::int64_t TShapeRows::blocks(std::int32_t from, std::int32_t to) const
{
    from = std::max(from, 0);
    to = std::min(to, solid.layers() - 1);
    if (from > to)
        return 0;
    return below[static_cast<std::size_t>(to) + 1] - below[static_cast<std::size_t>(from)];
}

std::int32_t TShapeRows::fullestlayer() const
{
    std::int32_t fullest = 0;
    for (std::int32_t layer = 1; layer < solid.layers(); ++layer) {
        if (blocks(layer) > blocks(fullest))
            fullest = layer;
    }
    return fullest;
}
