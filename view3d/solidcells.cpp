#include "solidcells.h"

#include <algorithm>
#include <cstddef>

namespace {

// Far wider than the window's widest sphere; a cube of cells much wider
// would not be worth its memory.
constexpr std::int32_t widestSolid = 256;

} // namespace

TSolidCells::TSolidCells(std::int32_t side, const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& filled)
    : n(std::clamp(side, 0, widestSolid))
{
    grid.resize(static_cast<std::size_t>(n) * n * n);
    std::size_t at = 0;
    for (std::int32_t z = 0; z < n; ++z) {
        for (std::int32_t y = 0; y < n; ++y) {
            for (std::int32_t x = 0; x < n; ++x)
                grid[at++] = filled(x, y, z) ? 1 : 0;
        }
    }
    countlayers(n);
}

TSolidCells TSolidCells::of(const TShape& shape)
{
    TSolidCells made;
    const std::int32_t n = shape.across();
    if (shape.nothing() || n > widestSolid)
        return made;
    made.described = shape;
    made.n = n;
    made.grid.resize(static_cast<std::size_t>(n) * n * n);
    std::size_t at = 0;
    for (std::int32_t z = 0; z < shape.layers(); ++z) {
        for (std::int32_t y = 0; y < n; ++y) {
            for (std::int32_t x = 0; x < n; ++x)
                made.grid[at++] = shape.block(x, y, z) ? 1 : 0;
        }
    }
    made.countlayers(shape.layers());
    return made;
}

TSolidCells TSolidCells::sponge(std::int32_t level)
{
    return of(TShape::sponge(level));
}

void TSolidCells::countlayers(std::int32_t layers)
{
    counts.assign(static_cast<std::size_t>(layers), 0);
    const std::size_t layer = static_cast<std::size_t>(n) * n;
    for (std::size_t at = 0; at < layer * layers; ++at)
        counts[at / layer] += grid[at];
}

bool TSolidCells::filled(std::int32_t x, std::int32_t y, std::int32_t z) const
{
    if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n)
        return false;
    return grid[(static_cast<std::size_t>(z) * n + y) * n + x] != 0;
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
