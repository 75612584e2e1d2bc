#pragma once

#include "pointer/drawnlayer.h"

#include <cstdint>
#include <string>

// Where a solid stands in the game world: the world coordinates of its paste
// point, the block the schematics are pasted at, column across / 2 and row
// across / 2 (rounded down) of its layer 0. Columns grow to the east (x),
// rows to the south (z) and layers up (y). A small value, unset until a
// place is given, so that a build file can keep it.
struct TWorldPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool set = false;

    // The game world's bounds: x and z within ±30,000,000, y from -64 to 319.
    static constexpr std::int64_t horizontalBound = 30'000'000;
    static constexpr std::int64_t lowestY = -64;
    static constexpr std::int64_t highestY = 319;

    // Why (x, y, z) cannot be a place, in words that name the bounds;
    // empty when it can.
    static std::string refusal(std::int64_t x, std::int64_t y, std::int64_t z);
    // The place, set, or an unset one with refusal's words given.
    static TWorldPlace at(std::int64_t x, std::int64_t y, std::int64_t z, std::string& refused);

    bool operator==(const TWorldPlace&) const = default;
};

// A cell's place from the paste point, in blocks.
struct TOffset {
    std::int32_t east = 0;
    std::int32_t south = 0;
    std::int32_t up = 0;
    bool operator==(const TOffset&) const = default;
};

// The paste point's column and row on a grid of across cells.
std::int32_t pastecell(std::int32_t across);
// Cell (column, row) of layer `layer`, counted as the solid counts its
// layers, on a grid of across cells.
TOffset offsetfrompaste(std::int32_t across, TCellPlace cell, std::int32_t layer);

// "3 east and 2 north of the centre, 5 up", "at the centre, 0 up", "4 west
// of the centre, 1 up": the words of the first line under the pointer.
std::string offsetwords(TOffset offset);
// "at x 103, y 69, z −195": the block's world coordinates, the minus sign
// a true one.
std::string worldwords(const TWorldPlace& place, TOffset offset);
