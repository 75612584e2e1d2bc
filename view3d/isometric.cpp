#include "isometric.h"

#include "solid/solidcells.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr double halfRoot3 = 0.86602540378443864676;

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
    TTurnedCells(const TSolidCells& cells, TIsoSetting setting)
        : data(cells.cells().data())
        , n(cells.side())
        , columns(cells.columns())
        , rows(cells.rows())
        , top(std::min(setting.whole ? n - 1 : setting.layer, cells.layers() - 1))
        , highlighted(setting.layer >= 0 && setting.layer < n ? setting.layer : -1)
        , built(setting.built)
    {
        const std::ptrdiff_t last = n - 1;
        const std::ptrdiff_t west = (n - columns) / 2;
        const std::ptrdiff_t north = (n - rows) / 2;
        dz = static_cast<std::ptrdiff_t>(columns) * rows;
        // Turning the solid a quarter to the left brings the cell in column
        // x, row y of the cube to column y, row n - 1 - x: cube column x
        // is x0 + u * xu + v * xv, its row y0 + u * yu + v * yv.
        switch (((setting.turns % 4) + 4) % 4) {
        case 0:
            x0 = 0, xu = 1, xv = 0, y0 = 0, yu = 0, yv = 1;
            break;
        case 1:
            x0 = last, xu = 0, xv = -1, y0 = 0, yu = 1, yv = 0;
            break;
        case 2:
            x0 = last, xu = -1, xv = 0, y0 = last, yu = 0, yv = -1;
            break;
        default:
            x0 = 0, xu = 0, xv = 1, y0 = last, yu = -1, yv = 0;
            break;
        }
        x0 -= west;
        y0 -= north;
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
        const bool marked = layer >= 0 && layer < 128 && ((built[layer / 64] >> (layer % 64)) & 1u) != 0;
        return 1 + static_cast<int>(face) + (layer == highlighted ? 3 : marked ? 6 : 0);
    }

    const std::uint8_t* data;
    std::int32_t n;
    std::int32_t columns;
    std::int32_t rows;
    std::int32_t top;
    std::int32_t highlighted;
    std::array<std::uint64_t, 2> built;
    std::ptrdiff_t x0 = 0;
    std::ptrdiff_t xu = 1;
    std::ptrdiff_t xv = 0;
    std::ptrdiff_t y0 = 0;
    std::ptrdiff_t yu = 0;
    std::ptrdiff_t yv = 1;
    std::ptrdiff_t dz = 1;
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
void runsofcolumn(std::vector<TRun>& runs, const TTurnedCells& cells, std::int32_t c)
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

// The top edge of element t runs from height (t + c + odd) / 2 at the left
// to (t + c + even) / 2 at the right, in half steps.
void drawrun(TCanvas& canvas, const TRun& run, const TPlacement& place)
{
    const double left = place.centreX + run.c * halfRoot3 * place.scale;
    const double right = left + halfRoot3 * place.scale;
    auto edge = [&](std::int32_t t, bool atRight) {
        const bool odd = (t & 1) != 0;
        const std::int32_t half = t + run.c + ((odd != atRight) ? 1 : 0);
        return place.centreY + half * 0.5 * place.scale;
    };
    const TPointF corners[4] = {{left, edge(run.from, false)},
                                {right, edge(run.from, true)},
                                {right, edge(run.to, true)},
                                {left, edge(run.to, false)}};
    canvas.Polygon(corners, 4);
}

} // namespace

void drawisometric(TCanvas& canvas, const TSolidCells& cells, TIsoSetting setting, TIsoArea area,
                   std::uint64_t key, const TIsoPalette& palette)
{
    if (area.width <= 0 || area.height <= 0)
        return;
    canvas.BeginPicture(area.left, area.top, area.left + area.width, area.top + area.height, key);
    canvas.Brush.Color = palette.background;
    canvas.Pen.Color = palette.background;
    canvas.Rectangle(area.left, area.top, area.left + area.width, area.top + area.height);
    const std::int32_t n = cells.side();
    if (n <= 0 || (!setting.whole && setting.layer < 0)) {
        canvas.EndPicture();
        return;
    }
    // The cube is n * sqrt(3) wide and 2n high.
    const double scale = std::min(area.width / (2 * halfRoot3 * n), area.height / (2.0 * n));
    const TPlacement place{area.left + area.width / 2.0, area.top + area.height / 2.0, scale};
    const TTurnedCells seen(cells, setting);
    std::vector<TRun> runs;
    for (std::int32_t c = -n; c < n; ++c)
        runsofcolumn(runs, seen, c);
    // The runs never overlap, so they are painted colour by colour, which
    // lets a canvas fill each colour's runs at once.
    for (int colour = 1; colour <= 9; ++colour) {
        canvas.Brush.Color = colourof(colour, palette);
        for (const TRun& run : runs) {
            if (run.colour == colour)
                drawrun(canvas, run, place);
        }
    }
    canvas.EndPicture();
}
