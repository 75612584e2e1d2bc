#pragma once

#include "pointer/drawnlayer.h"

class TCanvas;

// Paints the squares a record of a drawn layer describes, as the models
// paint them: the blocks black, the sphere's layer below gray, each square
// outlined in white. Drawing a record made for another size of the area
// this way shows the same layer at that size without the model.
void paintdrawn(TCanvas& canvas, const TDrawnLayer& drawn);
