#pragma once

#include <array>
#include <cstdint>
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

private:
    std::shared_ptr<const TSolidCells> solid;
};
