#pragma once

#include "pointer/drawnlayer.h"
#include "solid/worldplace.h"

#include <cstdint>
#include <string>
#include <vector>

// The texts of the group "Under the pointer:" in the side panel, in UTF-8.
namespace pointertexts {

inline constexpr const char* heading = "Under the pointer:";

// The three lines under the heading: the cell under the pointer, the blocks of
// its row and those of its column. All three are empty when the pointer is not
// over a cell of the drawn grid, or nothing is drawn.
struct TLines {
    std::string cell;
    std::string row;
    std::string column;
    bool operator==(const TLines&) const = default;
};

// The cell's line ends with its place from the paste point, "Column 24, row
// 38: block, 3 east and 2 north of the centre, 5 up", or, once the solid has a
// place in the world, with its world coordinates: "Column 24, row 38: block at
// x 103, y 69, z −195".
TLines at(const TDrawnLayer& drawn, std::int32_t x, std::int32_t y, const TWorldPlace& place = {});

// Neighbouring numbers joined into runs: "0–2, 6–8", a run of one as a single
// number. The numbers come sorted and without repeats.
std::string runs(const std::vector<std::int32_t>& numbers);

// "Row 1: 6 blocks at 0–2, 6–8", "Row 4: 1 block at 5", "Row 4: no blocks".
std::string blocksLine(const std::string& what, std::int32_t index, const std::vector<std::int32_t>& numbers);

// What the drawing, and so the read-out, belongs to: "Menger sponge, level 4:
// layer 80 of 81", "Dome, diameter 48, wall 3: layer 5 of 24", the layer as
// the page's layer field counts it, from 0; "Sphere, diameter 20: layer 20
// is past the last layer, 19"; "Nothing drawn yet".
std::string drawnline(const TDrawnLayer& drawn);

} // namespace pointertexts
