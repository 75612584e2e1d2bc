#pragma once

#include "pointer/drawnlayer.h"

#include <cstdint>
#include <optional>

class TCanvas;

// A record's grid seen magnified: a pixel p of the record lies at
// Round(p * scale) - left across and Round(p * scale) - top down. Scale 1 at
// no offset is the record as it was drawn.
struct TScaledView {
    double scale = 1;
    std::int32_t left = 0;
    std::int32_t top = 0;
};

// Paints the squares a record of a drawn layer describes, as the models
// paint them: the blocks black, the sphere's layer below gray, each square
// outlined in white. Drawing a record made for another size of the area
// this way shows the same layer at that size without the model; through a
// view, magnified, each square's edges on whole pixels of the canvas.
void paintdrawn(TCanvas& canvas, const TDrawnLayer& drawn, TScaledView view = {});

// The cell whose square, painted through the view, covers pixel (x, y).
std::optional<TCellPlace> cellunder(const TDrawnLayer& drawn, TScaledView view, std::int32_t x, std::int32_t y);
