#pragma once

#include "bytesink.h"

class TSolidFaces;

// The solid as a list of its blocks for a spreadsheet: the line
// "column,row,layer", then a line a block in the drawing's own numbering,
// layer by layer, row by row, column by column, each ended by "\n".
TModelWriteResult writecsv(const TSolidFaces& solid, TByteSink& sink);
