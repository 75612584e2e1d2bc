#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The cells of a whole solid, one byte a cell, made from its description
// once for every reader that looks at all of them at once: the 3D view's
// and the plan's pictures look at every cell along many lines of sight, and
// the model files at every cell's six neighbours, far more often than the
// description could answer quickly. Readers share one set (TCellStore).
// Cell (x, y, z) is column x, row y and layer z, as the drawing counts them.
class TSolidCells
{
public:
    TSolidCells() = default;
    // Any solid given cell by cell, across cells wide (up to 1024) and
    // layers high (up to across and 256), of no solid the window names; the
    // tests' lopsided solid is one.
    TSolidCells(std::string name, std::int32_t across, std::int32_t layers,
                const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& filled);
    // Every cell of the solid described; none for nothing, or for a solid
    // too large to be worth its memory. A shape of the Shapes page (up to
    // 384 a side, about 57 MB) is filled from its rows' runs.
    static TSolidCells of(const TShape& shape);

    // The solid the cells are of; nothing for cells given one by one.
    const TShape& shape() const { return described; }
    // The solid's name, as the files and pages name it.
    const std::string& name() const { return solidname; }
    // Whether the cells are of no solid described.
    bool nothing() const { return described.nothing(); }
    // Cells along each side of a layer. A picture looks through a cube of
    // side() layers, those above the solid's own (a dome's upper half) empty.
    // For a shape of the Shapes page the cube holds its whole box, side()
    // its largest size, and its readers go by columns() and rows().
    std::int32_t side() const { return n; }
    // Cells of a layer east-west and north-south; side() but for a shape of
    // the Shapes page.
    std::int32_t columns() const { return columncount; }
    std::int32_t rows() const { return rowcount; }
    // The solid's own layers, 0 up.
    std::int32_t layers() const { return static_cast<std::int32_t>(counts.size()); }
    bool filled(std::int32_t x, std::int32_t y, std::int32_t z) const
    {
        if (x < 0 || y < 0 || z < 0 || x >= columncount || y >= rowcount || z >= layers())
            return false;
        return grid[(static_cast<std::size_t>(z) * rowcount + y) * columncount + x] != 0;
    }
    // The blocks of one layer, and of layers from..to, both included.
    std::int64_t blocks(std::int32_t layer) const;
    std::int64_t blocks(std::int32_t from, std::int32_t to) const;
    std::int64_t total() const { return blocks(0, layers() - 1); }
    // Layer by layer, row by row, column by column, the solid's own layers.
    const std::vector<std::uint8_t>& cells() const { return grid; }

private:
    void fill(std::int32_t layers, const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& filled);
    void fillruns(const TShape& shape);

    TShape described;
    std::string solidname;
    std::int32_t n = 0;
    std::int32_t columncount = 0;
    std::int32_t rowcount = 0;
    std::vector<std::uint8_t> grid;
    std::vector<std::int64_t> counts;
};
