#pragma once

#include "countrule.h"

#include <cstdint>
#include <functional>
#include <string>

// The texts of the group "Under the pointer:" worked out from a rule for which
// cells hold a block, without the program's grid: where the squares lie, which
// cell a pixel falls in, and the lines for that cell.
namespace pointerrule {

// The nearest whole number to numerator / denominator (both >= 0), a half going
// to the even neighbour.
inline std::int64_t nearest(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t whole = numerator / denominator;
    const std::int64_t twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && whole % 2 == 1))
        return whole + 1;
    return whole;
}

// Where cell c's square starts along one axis: c / across of the side, rounded.
inline std::int64_t spongeEdge(std::int64_t c, std::int64_t side, std::int64_t across)
{
    return nearest(c * side, across);
}

// The cell whose pixels hold p, or -1 beyond the grid.
inline std::int64_t spongeCell(std::int64_t p, std::int64_t side, std::int64_t across)
{
    for (std::int64_t c = 0; c < across; ++c) {
        if (spongeEdge(c, side, across) <= p && p < spongeEdge(c + 1, side, across))
            return c;
    }
    return -1;
}

inline std::int64_t sphereCell(std::int64_t p, std::int64_t size, std::int64_t across)
{
    if (p < 0 || size <= 0 || p >= across * size)
        return -1;
    return p / size;
}

// "Row 3: 6 blocks at 0–2, 6–8": the indices of an axis of `across` cells that
// hold a block, written out.
inline std::string blocksLine(const std::string& what, std::int64_t index, std::int64_t across,
                              const std::function<bool(std::int64_t)>& holds)
{
    std::string at;
    std::int64_t blocks = 0;
    for (std::int64_t i = 0; i < across; ++i) {
        if (!holds(i))
            continue;
        std::int64_t end = i;
        while (end + 1 < across && holds(end + 1))
            ++end;
        at += (at.empty() ? "" : ", ") + std::to_string(i) + (end > i ? "\u2013" + std::to_string(end) : "");
        blocks += end - i + 1;
        i = end;
    }
    const std::string head = what + " " + std::to_string(index) + ": ";
    if (blocks == 0)
        return head + "no blocks";
    return head + countrule::grouped(blocks) + (blocks == 1 ? " block at " : " blocks at ") + at;
}

} // namespace pointerrule
