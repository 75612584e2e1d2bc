#pragma once

#include "bytesink.h"

class TSolidFaces;

// The solid as a Wavefront OBJ text file: one unit a block, Y up as OBJ
// programs expect, block (column, row, layer) filling x column..column + 1,
// y layer..layer + 1 and z row..row + 1. Seen from above with X to the right,
// +Z points down the screen in a right-handed frame, so the rows run down as
// they do on the drawing and the model is not its mirror image. Only the
// faces that show, each a quad counter-clockwise seen from outside, their
// corners shared and each written once.
TModelWriteResult writeobj(const TSolidFaces& solid, TByteSink& sink);
