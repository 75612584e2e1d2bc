#pragma once

#include "bytesink.h"

class TSolidFaces;

// The solid as a binary STL file for printing: one millimetre a block, Z up,
// block (column, row, layer) filling x column..column + 1,
// y rows - row - 1..rows - row and z layer..layer + 1. Seen from above
// with X to the right, -Y points down the screen in a right-handed frame, so
// the rows run down as they do on the drawing and the print is not its mirror
// image. The faces that show, two triangles each, counter-clockwise seen from
// outside, their normals outward.
TModelWriteResult writestl(const TSolidFaces& solid, TByteSink& sink);
