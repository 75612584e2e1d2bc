#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "solid/solidcells.h"


// The faces of a solid that show, read from its cells for every writer of a
// model: a block's side shows when the cell beyond it is no block, the
// outside of the solid counting as empty. Cell (column, row, layer) is
// counted as the drawing counts it.

// A block's six sides: west and east towards columns -1 and +1, north and
// south towards rows -1 and +1 (up and down the drawing), down and up
// towards layers -1 and +1.
enum class TSide : std::uint8_t { west, east, north, south, down, up };
constexpr std::array<TSide, 6> allsides = {TSide::west, TSide::east, TSide::north,
                                           TSide::south, TSide::down, TSide::up};

// One corner of a block, as offsets 0 or 1 from the block's own column, row
// and layer.
struct TCorner {
    std::int32_t column;
    std::int32_t row;
    std::int32_t layer;
};

// The four corners of a side, counter-clockwise seen from outside the block
// once the drawing is set upright: columns east, rows south, layers up. Every
// model here is turned so, without a mirror, so the one order serves them all.
const std::array<TCorner, 4>& sidecorners(TSide side);
// The step from a block to its neighbour beyond that side.
constexpr TCorner sidestep(TSide side)
{
    constexpr std::array<TCorner, 6> steps = {{{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}}};
    return steps[static_cast<std::size_t>(side)];
}

class TSolidFaces
{
public:
    // The faces of those cells; none for no cells.
    explicit TSolidFaces(std::shared_ptr<const TSolidCells> cells);

    // "Menger sponge, level 3", as the files name the solid.
    const std::string& name() const;
    // Cells of a layer east-west and north-south: a shape's of the Shapes
    // page differ, the sponge's and the sphere's are both its side.
    std::int32_t columns() const;
    std::int32_t rows() const;
    std::int32_t layers() const;
    bool block(std::int32_t column, std::int32_t row, std::int32_t layer) const
    {
        return solid->filled(column, row, layer);
    }
    // Whether that side of the block shows; never for a cell that is no block.
    bool shows(std::int32_t column, std::int32_t row, std::int32_t layer, TSide side) const
    {
        const TCorner step = sidestep(side);
        return block(column, row, layer) && !block(column + step.column, row + step.row, layer + step.layer);
    }
    std::int64_t blocks() const;
    // Counted on asking, for the one writer that needs the count first.
    std::int64_t faces() const;
    // Calls visit(column, row, layer, side) for every side that shows, by
    // layer, row and column, then by side in the order of allsides: the
    // order every mesh writer walks them. The cells are read a row at a
    // time, their empty stretches passed eight at once, as a shape of the
    // Shapes page holds 57 million cells and a wall of 1 a few of them.
    template <class Visit>
    void eachface(Visit visit) const;

private:
    std::shared_ptr<const TSolidCells> solid;
};

template <class Visit>
void TSolidFaces::eachface(Visit visit) const
{
    const std::int32_t across = columns();
    const std::int32_t down = rows();
    const std::int32_t high = layers();
    const std::uint8_t* cells = solid->cells().data();
    // A row of the cells, or none beyond them.
    const auto rowat = [&](std::int32_t r, std::int32_t l) -> const std::uint8_t* {
        if (r < 0 || l < 0 || r >= down || l >= high)
            return nullptr;
        return cells + (static_cast<std::size_t>(l) * down + r) * across;
    };
    const auto empty8 = [](const std::uint8_t* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word == 0;
    };
    for (std::int32_t l = 0; l < high; ++l) {
        for (std::int32_t r = 0; r < down; ++r) {
            const std::uint8_t* row = rowat(r, l);
            const std::uint8_t* north = rowat(r - 1, l);
            const std::uint8_t* south = rowat(r + 1, l);
            const std::uint8_t* below = rowat(r, l - 1);
            const std::uint8_t* above = rowat(r, l + 1);
            for (std::int32_t c = 0; c < across; ++c) {
                while (c + 8 <= across && empty8(row + c))
                    c += 8;
                if (c >= across)
                    break;
                if (row[c] == 0)
                    continue;
                if (c == 0 || row[c - 1] == 0)
                    visit(c, r, l, TSide::west);
                if (c + 1 == across || row[c + 1] == 0)
                    visit(c, r, l, TSide::east);
                if (!north || north[c] == 0)
                    visit(c, r, l, TSide::north);
                if (!south || south[c] == 0)
                    visit(c, r, l, TSide::south);
                if (!below || below[c] == 0)
                    visit(c, r, l, TSide::down);
                if (!above || above[c] == 0)
                    visit(c, r, l, TSide::up);
            }
        }
    }
}
