#pragma once

#include "bytesink.h"

#include <array>
#include <cstdint>

struct TSchematicBox;

// The block game's own structure file (.nbt), which a structure block and
// /place template load: gzipped NBT, a root compound without a name holding
// DataVersion, size (x, y, z), one palette of block states, and every cell
// of the box in blocks, each its palette entry and its pos from the box's
// lowest corner; air cells are listed as air so that placing the file
// clears them, as a schematic's paste does. No entities.

// A structure block saves and loads at most this many blocks along a side.
inline constexpr std::int32_t structureside = 48;

// The whole box as one structure.
TModelWriteResult writestructure(const TSchematicBox& box, TByteSink& sink);
// The part of the box from its cell `from` (x, y, z), `size` cells along each
// axis, as a structure of its own, positions counted from `from`. A part
// reaching outside the box, or with more cells than a list holds, is not
// written and fails.
TModelWriteResult writestructure(const TSchematicBox& box, std::array<std::int32_t, 3> from,
                                 std::array<std::int32_t, 3> size, TByteSink& sink);
