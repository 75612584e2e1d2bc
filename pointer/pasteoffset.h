#pragma once

#include "pointer/drawnlayer.h"
#include "solid/worldplace.h"

#include <cstdint>
#include <string>

// A cell's place from the paste point, in blocks, and the words the line
// under the pointer gives it: from the paste point, or in the world once the
// solid has a place there.
struct TPasteOffset {
    std::int32_t east = 0;
    std::int32_t south = 0;
    std::int32_t up = 0;
    bool operator==(const TPasteOffset&) const = default;
};

// Cell (column, row) of layer `layer`, counted as the solid counts its
// layers, on a grid of across cells.
TPasteOffset offsetfrompaste(std::int32_t across, TCellPlace cell, std::int32_t layer);
// The same on a grid of columns x rows cells, such as a shape's of the Shapes
// page: the paste point is column columns / 2 and row rows / 2.
TPasteOffset offsetfrompaste(std::int32_t columns, std::int32_t rows, TCellPlace cell, std::int32_t layer);

// "3 east and 2 north of the centre, 5 up", "at the centre, 0 up", "4 west
// of the centre, 1 up": the words of the first line under the pointer.
std::string offsetwords(TPasteOffset offset);
// "at x 103, y 69, z −195": the block's world coordinates, the minus sign
// a true one.
std::string worldwords(const TWorldPlace& place, TPasteOffset offset);
