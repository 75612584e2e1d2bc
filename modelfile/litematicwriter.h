#pragma once

#include "bytesink.h"

struct TSchematicBox;

// The box as a Litematica schematic (.litematic) of format version 6,
// gzipped NBT: one region named after the box, placed so that the box's
// paste point is the schematic's origin (the region's position is its lowest
// corner from the origin, its size positive, counting on from there), its palette a
// list of block states with air first, and its cells packed into 64-bit
// words, max(2, ceil(log2 palette)) bits a cell from the lowest bit up, a
// cell running on into the next word where the word ends inside it; x
// changes fastest, then z, then y. The metadata counts the box's volume and
// the cells that are not air.
TModelWriteResult writelitematic(const TSchematicBox& box, TByteSink& sink);
