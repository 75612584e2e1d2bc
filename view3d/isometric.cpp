#include "isometric.h"

#include "solid/shaperows.h"
#include "solid/solidcells.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace {

constexpr double halfRoot3 = 0.86602540378443864676;

using TRuns = std::vector<TShape::TRun>;

// Kept from picture to picture on each thread, so that the next picture of
// about the same size takes no fresh pages, which at 384 a side cost about
// as much as the picture's own work; let go of past a bound (see release).
template <typename T>
std::vector<T>& kept()
{
    thread_local std::vector<T> buffer;
    return buffer;
}

template <typename T>
void release(std::vector<T>& buffer)
{
    constexpr std::size_t bound = std::size_t{16} << 20;
    buffer.clear();
    if (buffer.capacity() * sizeof(T) > bound)
        buffer.shrink_to_fit();
}

// Where the turns bring the cube's cells: cube column x is
// x0 + u * xu + v * xv of the cell at (u, v), its row y0 + u * yu + v * yv.
// Turning the solid a quarter to the left brings the cell in column x, row y
// of the cube to column y, row n - 1 - x.
struct TTurn {
    std::int32_t x0, xu, xv, y0, yu, yv;
};

TTurn turnof(std::int32_t turns, std::int32_t n)
{
    const std::int32_t last = n - 1;
    switch (((turns % 4) + 4) % 4) {
    case 0:
        return {0, 1, 0, 0, 0, 1};
    case 1:
        return {last, 0, -1, 0, 1, 0};
    case 2:
        return {last, -1, 0, last, 0, -1};
    default:
        return {0, 0, 1, last, -1, 0};
    }
}

// A line of cells read in the turned solid: (u, v, z) is the cell that the
// turns bring to column u and row v of the cube of side() cells. A layer
// narrower than the cube (a shape's of the Shapes page) stands in its middle,
// its first column and row (side() - columns) / 2 and (side() - rows) / 2 in,
// so that the turns keep it in the middle of the picture.
class TTurnedCells
{
public:
    // The layers above the solid's own hold no cells, so no line of sight
    // starts above its top layer.
    TTurnedCells(const TSolidCells& cells, const TIsoSetting& setting)
        : data(cells.cells().data())
        , n(cells.side())
        , columns(cells.columns())
        , rows(cells.rows())
        , top(std::min(setting.whole ? n - 1 : setting.layer, cells.layers() - 1))
        , highlighted(setting.layer >= 0 && setting.layer < n ? setting.layer : -1)
        , built(setting.built)
    {
        const std::ptrdiff_t west = (n - columns) / 2;
        const std::ptrdiff_t north = (n - rows) / 2;
        dz = static_cast<std::ptrdiff_t>(columns) * rows;
        const TTurn turn = turnof(setting.turns, n);
        x0 = turn.x0 - west, xu = turn.xu, xv = turn.xv;
        y0 = turn.y0 - north, yu = turn.yu, yv = turn.yv;
    }

    bool at(std::int32_t u, std::int32_t v, std::int32_t z) const
    {
        const std::ptrdiff_t x = x0 + u * xu + v * xv;
        const std::ptrdiff_t y = y0 + u * yu + v * yv;
        if (static_cast<std::size_t>(x) >= static_cast<std::size_t>(columns) ||
            static_cast<std::size_t>(y) >= static_cast<std::size_t>(rows))
            return false;
        return data[y * columns + x + z * dz] != 0;
    }

    // The colour seen down the line of triangle (i, j): the right triangle of
    // its rhombus when right, else the left one; 0 for the background, else
    // 1 + face, plus 3 in the highlighted layer and 6 in a built one. The line is walked from the
    // viewer: per layer m the cell entered through its top, then the one
    // entered through a side, then the one entered through the other side.
    // That is their order from front to back. Seen along the body diagonal,
    // a line of sight goes back in u and in v as fast as it goes down in z:
    // in layer m it first meets, from above, the cell it enters through the
    // top face, then crosses one side into the next cell (which side is the
    // triangle's half of the rhombus), and last the cell at (i + m, j + m),
    // before it drops to layer m - 1. The first filled cell met hides the rest.
    int colour(std::int32_t i, std::int32_t j, bool right) const
    {
        const std::int32_t from = std::min(top, n - 1 - std::max(i, j));
        const std::int32_t to = std::max({0, -i - 1, -j - 1});
        for (std::int32_t m = from; m >= to; --m) {
            if (at(i + m + 1, j + m + 1, m))
                return shade(TIsoFace::top, m);
            if (right) {
                if (at(i + m + 1, j + m, m))
                    return shade(TIsoFace::left, m);
                if (at(i + m, j + m, m))
                    return shade(TIsoFace::right, m);
            } else {
                if (at(i + m, j + m + 1, m))
                    return shade(TIsoFace::right, m);
                if (at(i + m, j + m, m))
                    return shade(TIsoFace::left, m);
            }
        }
        return 0;
    }

    std::int32_t side() const { return n; }

private:
    int shade(TIsoFace face, std::int32_t layer) const
    {
        const bool marked = layer >= 0 && static_cast<std::size_t>(layer) < built.size() &&
                            built[static_cast<std::size_t>(layer)];
        return 1 + static_cast<int>(face) + (layer == highlighted ? 3 : marked ? 6 : 0);
    }

    const std::uint8_t* data;
    std::int32_t n;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t top;
    std::int32_t highlighted;
    const std::vector<bool>& built;
    std::ptrdiff_t x0 = 0;
    std::ptrdiff_t xu = 1;
    std::ptrdiff_t xv = 0;
    std::ptrdiff_t y0 = 0;
    std::ptrdiff_t yu = 0;
    std::ptrdiff_t yv = 1;
    std::ptrdiff_t dz = 1;
};

// What the picture reads of a shape: the side of the cube it looks through,
// the size of its layers, which stand in the cube's middle, their number,
// and each row of a layer as runs of cells, west to east.
struct TRunSource {
    std::int32_t side = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::int32_t layers = 0;
    std::function<void(std::int32_t row, std::int32_t layer, TRuns& runs)> runs;
};

// The colour seen down every line of the lattice: the right and the left
// triangle of rhombus (i, j), each 0 for the background, else 1 + face, plus
// 3 in the highlighted layer and 6 in a built one.
//
// The turns bring the cell in column x, row y of the cube to (u, v): turning
// the solid a quarter to the left brings column x, row y to column y, row
// n - 1 - x. Seen along the body diagonal, the line of triangle (i, j) goes
// back in u and in v as fast as it goes down in z: in layer m it first meets,
// from above, the cell (i + m + 1, j + m + 1) through its top, then crosses
// one side into the next cell, (i + m + 1, j + m) for the right triangle and
// (i + m, j + m + 1) for the left one, and last the cell (i + m, j + m),
// before it drops to layer m - 1. The first filled cell met hides the rest.
//
// Rather than walk each line from the viewer, which crosses empty space at
// length, the layers are swept from the top down, each in the lines' order:
// first every cell entered through its top, then through the first side,
// then the last; a line takes the first face that reaches it. A cell is
// entered through a face only where the cell beyond that face is empty (else
// the line met that one first), so only the faces towards the viewer on the
// solid's surface are looked at, found from the rows' runs.
class TSeenFaces
{
public:
    TSeenFaces(const TRunSource& solid, const TIsoSetting& setting)
        : n(solid.side)
        , top(std::min(setting.whole ? n - 1 : setting.layer, solid.layers - 1))
        , highlighted(setting.layer >= 0 && setting.layer < n ? setting.layer : -1)
        , built(setting.built)
        , west((n - solid.columns) / 2)
        , north((n - solid.rows) / 2)
        , seen(kept<std::uint8_t>())
    {
        seen.assign(static_cast<std::size_t>(8) * n * n, 0);
        const TTurn turn = turnof(setting.turns, n);
        x0 = turn.x0, xu = turn.xu, xv = turn.xv;
        y0 = turn.y0, yu = turn.yu, yv = turn.yv;
        sweep(solid);
    }

    int colour(std::int32_t i, std::int32_t j, bool right) const
    {
        if (i < -n || j < -n || i >= n || j >= n)
            return 0;
        return seen[at(i, j, right)];
    }

    ~TSeenFaces() { release(seen); }
    TSeenFaces(const TSeenFaces&) = delete;
    TSeenFaces& operator=(const TSeenFaces&) = delete;

    std::int32_t side() const { return n; }

private:
    // A step of one cell along u or along v, in the solid's columns and rows.
    struct TStep {
        std::int32_t dx;
        std::int32_t dy;
    };

    std::size_t at(std::int32_t i, std::int32_t j, bool right) const
    {
        return (static_cast<std::size_t>(i + n) * (2 * static_cast<std::size_t>(n)) + static_cast<std::size_t>(j + n)) * 2 +
               (right ? 1 : 0);
    }

    void meet(std::int32_t i, std::int32_t j, bool right, int colour)
    {
        std::uint8_t& cell = seen[at(i, j, right)];
        if (cell == 0)
            cell = static_cast<std::uint8_t>(colour);
    }

    int shade(TIsoFace face, std::int32_t layer) const
    {
        const bool marked = layer >= 0 && static_cast<std::size_t>(layer) < built.size() &&
                            built[static_cast<std::size_t>(layer)];
        return 1 + static_cast<int>(face) + (layer == highlighted ? 3 : marked ? 6 : 0);
    }

    void sweep(const TRunSource& solid)
    {
        const auto rowcount = static_cast<std::size_t>(solid.rows);
        std::vector<TRuns> layer(rowcount);
        std::vector<TRuns> above(rowcount);
        TRuns open;
        const TStep alongu{static_cast<std::int32_t>(xu), static_cast<std::int32_t>(yu)};
        const TStep alongv{static_cast<std::int32_t>(xv), static_cast<std::int32_t>(yv)};
        for (std::int32_t m = top; m >= 0; --m) {
            std::swap(layer, above);
            for (std::size_t y = 0; y < rowcount; ++y) {
                layer[y].clear();
                solid.runs(static_cast<std::int32_t>(y), m, layer[y]);
            }
            const int topface = shade(TIsoFace::top, m);
            const int leftface = shade(TIsoFace::left, m);
            const int rightface = shade(TIsoFace::right, m);
            for (std::size_t y = 0; y < rowcount; ++y) {
                const TRuns* over = m < top ? &above[y] : nullptr;
                opened(layer[y], over, open);
                cells(open, static_cast<std::int32_t>(y), [&](std::int32_t u, std::int32_t v) {
                    meet(u - m - 1, v - m - 1, true, topface);
                    meet(u - m - 1, v - m - 1, false, topface);
                });
            }
            facing(layer, alongv, open, [&](std::int32_t u, std::int32_t v) { meet(u - m - 1, v - m, true, leftface); });
            facing(layer, alongu, open, [&](std::int32_t u, std::int32_t v) { meet(u - m, v - m - 1, false, rightface); });
            facing(layer, alongu, open, [&](std::int32_t u, std::int32_t v) { meet(u - m, v - m, true, rightface); });
            facing(layer, alongv, open, [&](std::int32_t u, std::int32_t v) { meet(u - m, v - m, false, leftface); });
        }
    }

    // The cells of runs not covered by beyond (none when null: all of them).
    static void opened(const TRuns& runs, const TRuns* beyond, TRuns& open)
    {
        open.clear();
        if (!beyond) {
            open = runs;
            return;
        }
        auto cover = beyond->begin();
        for (const TShape::TRun& run : runs) {
            std::int32_t from = run.from;
            while (cover != beyond->end() && cover->to < from)
                ++cover;
            for (auto c = cover; c != beyond->end() && c->from <= run.to; ++c) {
                if (c->from > from)
                    open.push_back({from, c->from - 1});
                from = std::max(from, c->to + 1);
            }
            if (from <= run.to)
                open.push_back({from, run.to});
        }
    }

    // Calls seen with (u, v) for each cell of layer whose neighbour a step
    // away is empty.
    template <typename Seen>
    void facing(const std::vector<TRuns>& layer, TStep step, TRuns& open, Seen seen) const
    {
        const auto rowcount = static_cast<std::int32_t>(layer.size());
        for (std::int32_t y = 0; y < rowcount; ++y) {
            const TRuns& runs = layer[static_cast<std::size_t>(y)];
            if (step.dx != 0) {
                open.clear();
                for (const TShape::TRun& run : runs) {
                    const std::int32_t end = step.dx > 0 ? run.to : run.from;
                    open.push_back({end, end});
                }
            } else {
                const std::int32_t next = y + step.dy;
                static const TRuns none;
                opened(runs, next >= 0 && next < rowcount ? &layer[static_cast<std::size_t>(next)] : &none, open);
            }
            cells(open, y, seen);
        }
    }

    // Calls seen with (u, v) for each cell of the runs of row y.
    template <typename Seen>
    void cells(const TRuns& runs, std::int32_t y, Seen seen) const
    {
        // Back from the solid's column and row to the cube's, then turned:
        // the turn is a rotation, so its inverse is its transpose.
        const std::int32_t dy = y + north - y0;
        for (const TShape::TRun& run : runs) {
            for (std::int32_t x = run.from; x <= run.to; ++x) {
                const std::int32_t dx = x + west - x0;
                seen(xu * dx + yu * dy, xv * dx + yv * dy);
            }
        }
    }

    std::int32_t n;
    std::int32_t top;
    std::int32_t highlighted;
    const std::vector<bool>& built;
    std::int32_t west;
    std::int32_t north;
    std::vector<std::uint8_t>& seen;
    std::int32_t x0 = 0;
    std::int32_t xu = 1;
    std::int32_t xv = 0;
    std::int32_t y0 = 0;
    std::int32_t yu = 0;
    std::int32_t yv = 1;
};

TColor colourof(int colour, const TIsoPalette& palette)
{
    if (colour == 0)
        return palette.background;
    const auto face = static_cast<std::size_t>((colour - 1) % 3);
    return colour > 6 ? palette.built[face] : colour > 3 ? palette.highlight[face] : palette.neutral[face];
}

// Where the lattice lies on the canvas: a point of the view at (a, b), with
// a = u - z and b = v - z, is at x = (a - b) * halfRoot3 and y = (a + b) / 2
// times the scale from the centre.
struct TPlacement {
    double centreX;
    double centreY;
    double scale;
};

// A run of triangles of one colour down column c of the lattice, elements
// from..to - 1.
struct TRun {
    std::int32_t c;
    std::int32_t from;
    std::int32_t to;
    int colour;
};

// The column c of the lattice, between x = c and c + 1 in steps of
// halfRoot3, holds the right triangles of the rhombi with i - j = c and the
// left ones of those with i - j = c + 1, one under the other. Element t of
// the column is the right triangle of j = t / 2 for an even t, else the left
// one.
template <typename Seen>
void runsofcolumn(std::vector<TRun>& runs, const Seen& cells, std::int32_t c)
{
    const std::int32_t n = cells.side();
    const std::int32_t first = 2 * (-n - 1);
    const std::int32_t last = 2 * (n + 1);
    std::int32_t runStart = first;
    int runColour = 0;
    for (std::int32_t t = first; t <= last + 1; ++t) {
        int colour = 0;
        if (t <= last) {
            const std::int32_t j = t >> 1;
            const bool rightTriangle = (t & 1) == 0;
            const std::int32_t i = j + c + (rightTriangle ? 0 : 1);
            colour = cells.colour(i, j, rightTriangle);
        }
        if (colour == runColour)
            continue;
        if (runColour != 0)
            runs.push_back(TRun{c, runStart, t, runColour});
        runStart = t;
        runColour = colour;
    }
}

// The run as the canvas fills it. The top edge of element t runs from
// height (t + c + odd) / 2 at the left to (t + c + even) / 2 at the right, in
// half steps. Column c's right edge is worked out as column c + 1's left one,
// so that neighbours share it to the last bit.
TSlantedRun slanted(const TRun& run, const TPlacement& place, TColor colour)
{
    auto across = [&](std::int32_t c) { return place.centreX + c * halfRoot3 * place.scale; };
    auto edge = [&](std::int32_t t, bool atRight) {
        const bool odd = (t & 1) != 0;
        const std::int32_t half = t + run.c + ((odd != atRight) ? 1 : 0);
        return place.centreY + half * 0.5 * place.scale;
    };
    return TSlantedRun{across(run.c),           across(run.c + 1),       edge(run.from, false),
                       edge(run.from, true),    edge(run.to, false),     edge(run.to, true),
                       colour};
}

// Paints what seen (of a cube of side n) shows, made by make when there is
// anything to show.
template <typename Make>
void drawfaces(TCanvas& canvas, std::int32_t n, const TIsoSetting& setting, TIsoArea area, std::uint64_t key,
               const TIsoPalette& palette, Make make)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    canvas.BeginPicture(area.left, area.top, area.left + area.width, area.top + area.height, key);
    canvas.Brush.Color = palette.background;
    canvas.Pen.Color = palette.background;
    canvas.Rectangle(area.left, area.top, area.left + area.width, area.top + area.height);
    if (n <= 0 || (!setting.whole && setting.layer < 0)) {
        canvas.EndPicture();
        return;
    }
    // The cube is n * sqrt(3) wide and 2n high.
    const double scale = std::min(area.width / (2 * halfRoot3 * n), area.height / (2.0 * n));
    const TPlacement place{area.left + area.width / 2.0, area.top + area.height / 2.0, scale};
    const auto& seen = make();
    std::vector<TRun>& runs = kept<TRun>();
    runs.clear();
    for (std::int32_t c = -n; c < n; ++c)
        runsofcolumn(runs, seen, c);
    // The runs never overlap, so they are handed over colour by colour,
    // which lets a canvas that paints polygons keep its brush; a batch at a
    // time, which costs no more memory than one batch.
    constexpr std::size_t batch = 4096;
    std::vector<TSlantedRun>& faces = kept<TSlantedRun>();
    faces.clear();
    for (int colour = 1; colour <= 9; ++colour) {
        const TColor shade = colourof(colour, palette);
        for (const TRun& run : runs) {
            if (run.colour != colour)
                continue;
            faces.push_back(slanted(run, place, shade));
            if (faces.size() == batch) {
                canvas.SlantedRuns(faces.data(), faces.size());
                faces.clear();
            }
        }
    }
    canvas.SlantedRuns(faces.data(), faces.size());
    release(faces);
    release(runs);
    canvas.EndPicture();
}

} // namespace

// The cells at hand, a byte each, are read down each line of sight: what a
// line meets first is found within a few cells of the front.
void drawisometric(TCanvas& canvas, const TSolidCells& cells, TIsoSetting setting, TIsoArea area,
                   std::uint64_t key, const TIsoPalette& palette)
{
    drawfaces(canvas, cells.side(), setting, area, key, palette, [&] { return TTurnedCells(cells, setting); });
}

// A shape's rows answer runs, not cells: its faces are swept from them.
void drawisometric(TCanvas& canvas, const TShapeRows& rows, TIsoSetting setting, TIsoArea area,
                   std::uint64_t key, const TIsoPalette& palette)
{
    const TShape& shape = rows.shape();
    const TRunSource solid{std::max({shape.columns(), shape.rows(), shape.height()}), shape.columns(), shape.rows(),
                           shape.layers(), [&rows](std::int32_t y, std::int32_t z, TRuns& runs) { runs = rows.runs(y, z); }};
    drawfaces(canvas, solid.side, setting, area, key, palette, [&] { return TSeenFaces(solid, setting); });
}
