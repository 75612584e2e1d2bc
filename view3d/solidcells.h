#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <functional>
#include <vector>

// The cells of a whole solid, one byte a cell, made from its description
// when the 3D view or a plan's pictures need them all at once: a picture
// looks at every cell along many lines of sight, far more often than the
// description could answer quickly. Cell (x, y, z) is column x, row y and
// layer z, as the drawing counts them.
class TSolidCells
{
public:
    using TSolid = TShape::TKind;

    TSolidCells() = default;
    // Any cube of cells given cell by cell, of no solid the window names;
    // the tests' lopsided solid is one.
    TSolidCells(std::int32_t side, const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& filled);
    // Every cell of the solid described; none for nothing, or for a solid
    // too large to be worth its memory.
    static TSolidCells of(const TShape& shape);
    // The sponge split level times.
    static TSolidCells sponge(std::int32_t level);

    // The solid the cells are of.
    const TShape& shape() const { return described; }
    TSolid solid() const { return described.kind(); }
    bool nothing() const { return described.nothing(); }
    // Cells along each edge of the cube the cells fill, layers above the
    // solid's own left empty (a dome's upper half), as a picture looks
    // through a cube of cells.
    std::int32_t side() const { return n; }
    // The solid's own layers, 0 up.
    std::int32_t layers() const { return static_cast<std::int32_t>(counts.size()); }
    bool filled(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // The blocks of one layer, and of layers from..to, both included.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t blocks(std::int32_t from, std::int32_t to) const;
    // Layer by layer, row by row, column by column, side() layers of them.
    const std::vector<std::uint8_t>& cells() const { return grid; }

private:
    void countlayers(std::int32_t layers);

    TShape described;
    std::int32_t n = 0;
    std::vector<std::uint8_t> grid;
    std::vector<std::int64_t> counts;
};
