#pragma once

#include <cstdint>
#include <string>

class TCanvas;
struct TPlanSolid;

// The pages of a printed plan: a first page with the solid's totals, then one
// page for each layer with its heading, its figures, and the layer drawn as
// large as the page allows, numbered every five cells along the top and the
// left. Everything is laid out in canvas units of a tenth of a millimetre.

// A sheet of paper, in tenths of a millimetre.
struct TPaper {
    std::int32_t width = 2100;
    std::int32_t height = 2970;
};

// The first page and one for each layer.
std::int32_t planpages(const TPlanSolid& solid);
// Draws page 0 (the totals) or page layer + 1 onto a blank white sheet.
void drawplanpage(TCanvas& canvas, const TPlanSolid& solid, std::int32_t page, TPaper paper);

// Blocks in the stacks a builder fetches: "2 stacks + 32", "1 stack + 0".
std::string stackstext(std::int64_t blocks);
// "Menger sponge, level 3: layer 5 of 27", layers counted from 0.
std::string layerheading(const TPlanSolid& solid, std::int32_t layer);
