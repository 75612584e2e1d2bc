#pragma once

#include "bytesink.h"

#include <array>
#include <cstdint>
#include <string>

struct TSchematicBox;

// The block game's own structure file (.nbt), which a structure block and
// /place template load: gzipped NBT, a root compound without a name holding
// DataVersion, size (x, y, z), one palette of block states, and every cell
// of the box in blocks, each its palette entry and its pos from the box's
// lowest corner; air cells are listed as air so that placing the file
// clears them, as a schematic's paste does. No entities.

// A structure block saves and loads at most this many blocks along a side.
inline constexpr std::int32_t structureside = 48;

// The most cells one structure file holds: a box of 128 a side. The game
// reads a structure file whole, every cell listed a compound of tags in its
// memory, some hundreds of bytes each; the 56,623,104 cells of a box 384 a
// side would take tens of gigabytes, far past the 2 GB the game is given by
// default, where the data pack's tiles of at most 48 a side load one by one.
inline constexpr std::int64_t structurecells = std::int64_t{128} * 128 * 128;

// Why one structure file cannot hold a box of that many cells along x, y
// and z, in plain words naming the bound and the box (as the Shapes page
// gives it, width, depth, height); empty when it can.
std::string structurerefusal(std::int32_t width, std::int32_t height, std::int32_t length);

// The whole box as one structure; refused, with nothing written, for a box
// of more than structurecells.
TModelWriteResult writestructure(const TSchematicBox& box, TByteSink& sink);
// The part of the box from its cell `from` (x, y, z), `size` cells along each
// axis, as a structure of its own, positions counted from `from`. A part
// reaching outside the box, or with more cells than a list holds, is not
// written and fails.
TModelWriteResult writestructure(const TSchematicBox& box, std::array<std::int32_t, 3> from,
                                 std::array<std::int32_t, 3> size, TByteSink& sink);
// That part's NBT as it is before gzipping, for a writer that gzips it
// itself.
TModelWriteResult writestructurenbt(const TSchematicBox& box, std::array<std::int32_t, 3> from,
                                    std::array<std::int32_t, 3> size, TByteSink& sink);
