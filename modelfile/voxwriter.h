#pragma once

#include "bytesink.h"

#include <cstdint>
#include <string>

class TSolidFaces;

// Why a solid across blocks at its widest and layers high cannot be a MagicaVoxel
// file, in words for the person saving it; empty when it can.
std::string voxrefusal(std::int32_t across, std::int32_t layers);

// The solid as a MagicaVoxel file (version 150): a voxel a block, Z up,
// block (column, row, layer) at x = column, y = rows - 1 - row,
// z = layer. Seen from above with X to the right, -Y points down the screen
// in MagicaVoxel's right-handed frame, so the rows run down as they do on the
// drawing and the model is not its mirror image. Every block takes colour 1
// of the file's own palette. MagicaVoxel holds at most 256 voxels along each
// axis: a larger solid is refused without a byte written.
TModelWriteResult writevox(const TSolidFaces& solid, TByteSink& sink);
