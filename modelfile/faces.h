#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TShape;

// The faces of a solid that show, worked out once for every writer of a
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
TCorner sidestep(TSide side);

class TSolidFaces
{
public:
    // The cells of the solid; nothing for nothing.
    explicit TSolidFaces(const TShape& shape);
    // Any solid given cell by cell; the tests' lopsided solid is one.
    TSolidFaces(std::string name, std::int32_t across, std::int32_t layers,
                const std::function<bool(std::int32_t, std::int32_t, std::int32_t)>& block);

    // "Menger sponge, level 3", as the files name the solid.
    const std::string& name() const { return solidname; }
    std::int32_t across() const { return side; }
    std::int32_t layers() const { return height; }
    bool block(std::int32_t column, std::int32_t row, std::int32_t layer) const;
    // Whether that side of the block shows; never for a cell that is no block.
    bool shows(std::int32_t column, std::int32_t row, std::int32_t layer, TSide side) const;
    std::int64_t blocks() const { return blockcount; }
    std::int64_t faces() const { return facecount; }

private:
    std::size_t at(std::int32_t column, std::int32_t row, std::int32_t layer) const;
    void findfaces();

    std::string solidname;
    std::int32_t side = 0;
    std::int32_t height = 0;
    // One byte a cell, layer by layer, row by row: the block bit and a bit
    // for each side that shows.
    std::vector<std::uint8_t> cells;
    std::int64_t blockcount = 0;
    std::int64_t facecount = 0;
};
