#pragma once

#include "bytesink.h"

struct TSchematicBox;

// The box as a Sponge schematic (.schem) of version 2 or 3, gzipped NBT: its
// palette of block states, then a varint a cell (7 bits a byte, lowest
// first, the top bit on every byte but the last) with x changing fastest,
// then z, then y. Version 2 is the root compound "Schematic" and keeps the
// paste point as WorldEdit's own writer does, in Metadata's WEOffsetX, Y and
// Z; version 3 is a root without a name holding "Schematic", the blocks in
// its "Blocks" and the paste point in its Offset. A box longer than 65,535
// cells along a side, which the file cannot hold, is refused unwritten.
TModelWriteResult writesponge(const TSchematicBox& box, int version, TByteSink& sink);
