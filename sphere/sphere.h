#pragma once

#include <cstdint>
#include <vector>

class TCanvas;

// A hollow ball of unit blocks: a cubic grid of diameter^3 cells in which the
// shell is marked, the cells whose centre lies strictly between r - 0.5 and
// r + 0.5 from the grid's centre, r = (diameter - 1) / 2. grid[i][j][k] is the
// cell in column i, row j and layer k.
class TSphere
{
public:
    // Draws layer - 1 in gray (when layer > 0), then layer in black over it,
    // each cell as a square of size pixels from the canvas's top-left corner.
    // A layer the grid does not hold has no cells.
    void draw(TCanvas& canvas, std::int32_t layer, std::int32_t size) const;
    // Rebuilds the grid for diameter d. A negative d is stored and then
    // refused with std::invalid_argument, leaving the grid as it was; so is
    // a d whose grid finds no memory (std::bad_alloc).
    void calculate(std::int32_t d);
    // The number of shell cells in the layer; 0 for a layer the grid does not hold.
    std::int32_t countlayer(std::int32_t layer) const;
    // The distance from the centre of cell (x, y, z) to the grid's centre.
    double getdis(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // The number of cells along each axis of the grid held now, which every
    // reader goes by: a rebuild that found no memory stores the new diameter
    // over the old grid, and a negative diameter holds no cells at all.
    std::int32_t heldside() const;

    std::int32_t diameter = 0;
    // One byte a cell; each level is a resizable array of its own.
    std::vector<std::vector<std::vector<std::uint8_t>>> grid;
};
