#pragma once

#include "core/canvas.h"
#include "solid/shape.h"

#include <cstdint>
#include <vector>

// The squares of the layer below, drawn under the layer's black ones.
inline constexpr TColor previousLayerGray = 0x878787;

// A hollow ball of unit blocks: a cubic grid of diameter^3 cells in which the
// shell is marked, the cells whose centre lies strictly between r - 0.5 and
// r + 0.5 from the grid's centre, r = (diameter - 1) / 2. grid[i][j][k] is the
// cell in column i, row j and layer k.
//
// The wall and the dome, set before calculate(), make it build another solid
// of the same diameter, as TShape::sphere describes it: a thicker wall adds
// the cells inside the shell that the description's wall holds, and a dome
// keeps only the description's layers, held as layers 0 up, so its grid holds
// diameter^2 * ceil(diameter / 2) cells. As they start, a wall of 1 and no
// dome, calculate() builds the designed shell.
class TSphere
{
public:
    // Draws layer - 1 in gray (when layer > 0), then layer in black over it,
    // each cell as a square of size pixels from the canvas's top-left corner.
    // A layer the grid does not hold has no cells.
    void draw(TCanvas& canvas, std::int32_t layer, std::int32_t size) const;
    // Rebuilds the grid for diameter d, with the wall and the dome as set. A
    // negative d is stored and then refused with std::invalid_argument,
    // leaving the grid as it was; so is a d whose grid finds no memory
    // (std::bad_alloc). A wall under 1 is built as 1.
    void calculate(std::int32_t d);
    // The number of shell cells in the layer; 0 for a layer the grid does not hold.
    std::int32_t countlayer(std::int32_t layer) const;
    // The distance from the centre of cell (x, y, z) to the grid's centre.
    double getdis(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // The number of cells along each axis of the grid held now, which every
    // reader goes by: a rebuild that found no memory stores the new diameter
    // over the old grid, and a negative diameter holds no cells at all.
    std::int32_t heldside() const;
    // The layers of the grid held now: heldside(), or its upper half's for a dome.
    std::int32_t heldlayers() const;
    // The solid the grid held now was built as, which every reader of the
    // grid describes.
    TShape heldshape() const;

    std::int32_t diameter = 0;
    // The wall's thickness in blocks and whether only the upper half is
    // built, for the next calculate().
    std::int32_t wall = 1;
    bool dome = false;
    // One byte a cell; each level is a resizable array of its own.
    std::vector<std::vector<std::vector<std::uint8_t>>> grid;

private:
    // The solid the grid held now was built as.
    TShape built;
};
