#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSolidFaces;

// What every schematic writer writes: a box of cells, each an entry of the
// box's palette of block states, entry 0 air. The game's x runs along the
// drawing's columns, its z down the drawing's rows (north up, as the game's
// map shows it) and its y up the layers.
struct TSchematicBox {
    std::string name;
    std::int32_t width = 0;  // along x
    std::int32_t height = 0; // along y
    std::int32_t length = 0; // along z
    std::vector<std::string> palette;
    std::function<std::uint32_t(std::int32_t x, std::int32_t y, std::int32_t z)> state;
    // The box's lowest corner relative to the point it is pasted at.
    std::array<std::int32_t, 3> offset{};
    // Milliseconds since 1970, as the game's files count time.
    std::int64_t time = 0;
};

// The solid's box, every block of it in the given block and every other cell
// air, pasted at the centre of its bottom layer, so that it stands on the
// block the builder stands on: column columns / 2, row rows / 2, layer 0.
// Made now. The box reads its cells from the solid, which must outlive it.
TSchematicBox schematicbox(const TSolidFaces& solid, const std::string& block);

// The game's data version the files say their block ids are of: 1.20.1's.
// Every reader of today takes it and upgrades it to its own game's, and
// every id a full block has had since 1.13 is the same in it.
inline constexpr std::int32_t schematicdataversion = 3465;
// The files' author.
inline constexpr const char* schematicauthor = "Quarrymate";
