#include "solidcells.h"

#include "solid/shaperows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Far wider than the window's widest sphere; a cube of cells much wider
// would not be worth its memory.
constexpr std::int32_t widestSolid = 256;
// Bounds for cells given one by one, wide enough for a file's widest solid
// and a little more.
constexpr std::int32_t widestGiven = 1024;
constexpr std::int32_t highestGiven = 256;

} // namespace

TSolidCells::TSolidCells(std::string name, std::int32_t across, std::int32_t layers,
                         const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& filled)
    : solidname(std::move(name)), n(std::clamp(across, 0, widestGiven)), columncount(n), rowcount(n)
{
    fill(std::clamp(layers, 0, std::min(n, highestGiven)), filled);
}

TSolidCells TSolidCells::of(const TShape& shape)
{
    TSolidCells made;
    if (shape.boxed()) {
        made.described = shape;
        made.solidname = shape.name();
        made.columncount = shape.columns();
        made.rowcount = shape.rows();
        made.n = std::max({made.columncount, made.rowcount, shape.height()});
        made.fillruns(shape);
        return made;
    }
    if (shape.nothing() || shape.across() > widestSolid)
        return made;
    made.described = shape;
    made.solidname = shape.name();
    made.n = shape.across();
    made.columncount = made.n;
    made.rowcount = made.n;
    made.fill(shape.layers(), [&shape](std::int32_t x, std::int32_t y, std::int32_t z) { return shape.block(x, y, z); });
    return made;
}

void TSolidCells::fillruns(const TShape& shape)
{
    const std::int32_t layers = shape.layers();
    const auto rows = TShapeRows::of(shape);
    grid.assign(static_cast<std::size_t>(columncount) * rowcount * layers, 0);
    counts.assign(static_cast<std::size_t>(layers), 0);
    for (std::int32_t z = 0; z < layers; ++z) {
        for (std::int32_t y = 0; y < rowcount; ++y) {
            std::uint8_t* row = grid.data() + (static_cast<std::size_t>(z) * rowcount + y) * columncount;
            for (const TShape::TRun& run : rows->runs(y, z)) {
                std::memset(row + run.from, 1, static_cast<std::size_t>(run.to - run.from + 1));
                counts[static_cast<std::size_t>(z)] += run.to - run.from + 1;
            }
        }
    }
}

void TSolidCells::fill(std::int32_t layers, const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& filled)
{
    grid.assign(static_cast<std::size_t>(n) * n * layers, 0);
    counts.assign(static_cast<std::size_t>(layers), 0);
    std::size_t at = 0;
    for (std::int32_t z = 0; z < layers; ++z) {
        for (std::int32_t y = 0; y < n; ++y) {
            for (std::int32_t x = 0; x < n; ++x, ++at) {
                if (filled(x, y, z)) {
                    grid[at] = 1;
                    ++counts[static_cast<std::size_t>(z)];
                }
            }
        }
    }
}

std::int64_t TSolidCells::blocks(std::int32_t layer) const
{
    if (layer < 0 || layer >= layers())
        return 0;
    return counts[static_cast<std::size_t>(layer)];
}

std::int64_t TSolidCells::blocks(std::int32_t from, std::int32_t to) const
{
    std::int64_t sum = 0;
    for (std::int32_t layer = std::max(from, 0); layer <= std::min(to, layers() - 1); ++layer)
        sum += counts[static_cast<std::size_t>(layer)];
    return sum;
}
