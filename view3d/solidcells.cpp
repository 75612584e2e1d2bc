#include "solidcells.h"

#include "sphere/sphere.h"

#include <algorithm>
#include <cstddef>

namespace {

// Far wider than the window's widest sphere; a cube of cells much wider
// would not be worth its memory.
constexpr std::int32_t widestSolid = 256;

} // namespace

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

TSolidCells TSolidCells::sphere(const TSphere& sphere)
{
    TSolidCells made;
    const std::int32_t d = sphere.diameter;
    if (d <= 0 || d > widestSolid || sphere.grid.size() < static_cast<std::size_t>(d))
        return made;
    const TShape held = sphere.heldshape();
    made.described = TShape::sphere(d, held.wall(), held.dome());
    made.n = d;
    made.grid.assign(static_cast<std::size_t>(d) * d * d, 0);
    for (std::int32_t x = 0; x < d; ++x) {
        const auto& plane = sphere.grid[static_cast<std::size_t>(x)];
        for (std::int32_t y = 0; y < d && y < static_cast<std::int32_t>(plane.size()); ++y) {
            const auto& line = plane[static_cast<std::size_t>(y)];
            const std::int32_t held = std::min(d, static_cast<std::int32_t>(line.size()));
            for (std::int32_t z = 0; z < held; ++z)
                made.grid[(static_cast<std::size_t>(z) * d + y) * d + x] = line[static_cast<std::size_t>(z)] ? 1 : 0;
        }
    }
    made.countlayers(made.described.layers());
    return made;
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
