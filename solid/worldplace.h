#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <string>

// The paste point's column and row on a grid of across cells, the block
// the schematics are pasted at: across / 2, rounded down, so that an even
// grid's is the first cell of its second half.
std::int32_t pastecell(std::int32_t across);

// Where a solid stands in the game world: the world coordinates of its paste
// point, column and row pastecell(across) of its layer 0. Columns grow to
// the east (x), rows to the south (z) and layers up (y). A small value,
// unset until a place is given, so that a build file can keep it.
struct TWorldPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool set = false;

    // The game world's bounds (1.18 on), which every block of a solid keeps:
    // x and z within ±30,000,000, y from -64 to 319.
    static constexpr std::int64_t horizontalBound = 30'000'000;
    static constexpr std::int64_t lowestY = -64;
    static constexpr std::int64_t highestY = 319;

    // Why the solid cannot stand with its paste point at (x, y, z), "y 320
    // is outside the world for this solid: …", naming the bounds of the
    // world and the place's bounds for this solid; empty when it can.
    static std::string outside(const TShape& shape, std::int64_t x, std::int64_t y, std::int64_t z);
    // The same as a sentence of its own: "The place y 320 is outside …".
    static std::string refusal(const TShape& shape, std::int64_t x, std::int64_t y, std::int64_t z);
    // The place, set, or an unset one with refusal's words given.
    static TWorldPlace at(const TShape& shape, std::int64_t x, std::int64_t y, std::int64_t z, std::string& refused);

    // "y 69": the world height of the solid's layer `layer`, counted as the
    // solid counts its layers; the minus sign a true one.
    std::string heightwords(std::int32_t layer) const;

    bool operator==(const TWorldPlace&) const = default;
};

// A whole number as the place's words write it, the minus sign a true one
// (U+2212): "\u2212195".
std::string signedNumber(std::int64_t n);
