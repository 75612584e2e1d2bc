#pragma once

#include "core/canvas.h"

#include <array>
#include <cstdint>
#include <vector>

class TShapeRows;
class TSolidCells;

// What the 3D picture shows of a solid: the layers from 0 up to layer (or all
// of them when whole), the blocks of that layer highlighted, seen from the
// corner reached by turns quarter turns of the solid to the left.
struct TIsoSetting {
    std::int32_t layer = 0;
    bool whole = false;
    std::int32_t turns = 0;
    // The layers marked built, built[layer] for each, however high the
    // solid: drawn in a shade of their own, the highlight over it. Layers
    // past its end are not marked.
    std::vector<bool> built{};
};

// The rectangle of the canvas the picture fills, in canvas units.
struct TIsoArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The faces a picture can show, and the palette they are painted in.
enum class TIsoFace : std::uint8_t { top, left, right };

struct TIsoPalette {
    TColor background;
    // By face: top, left side, right side.
    std::array<TColor, 3> highlight;
    std::array<TColor, 3> neutral;
    std::array<TColor, 3> built;
};

// Fixed, the same on light and dark desktops: every face of the highlight is
// at least 3 : 1 from every face of the neutral colour and from the
// background, the top lighter than both sides, which differ. Each face of
// the built layers' green stands 3 : 1 from each face of the highlight and
// from the background, its top lighter than its sides; from the neutral
// colour it differs in hue only, as light as it is. On paper the built
// layers look as the others do.
inline constexpr TIsoPalette isoPalette{
    0x100D0B,
    {0xEFFCFF, 0xABE8FF, 0x73D5FF},
    {0x8F7C71, 0x826B5E, 0x796155},
    {0x4D7942, 0x48723E, 0x436A39},
};

// For paper: on its white, in gray levels that stay apart when printed in
// black and white, so that the toner goes on the blocks. Within each colour
// the top stands at least 3 : 1 from both sides, and each face of the
// highlight at least 3 : 1 from the same face of the neutral colour.
inline constexpr TIsoPalette printPalette{
    0xFFFFFF,
    {0x727272, 0x262626, 0x222222},
    {0xD8D8D8, 0x787878, 0x747474},
    {0xD8D8D8, 0x787878, 0x747474},
};

// Paints the solid in an isometric view along a body diagonal of its cube,
// from above: the whole cube fits the area, centred, as large as it allows,
// over the background colour. Only faces that can be seen are painted, each
// once: the picture is cut into the small triangles of the view's lattice,
// every one of which looks down a single line of cells, and the first filled
// cell on that line gives its face. Triangles of one colour that touch down a
// column of the lattice are handed to the canvas as one slanted run.
// key, when not 0, names the picture for the canvas (see TCanvas::BeginPicture).
void drawisometric(TCanvas& canvas, const TSolidCells& cells, TIsoSetting setting, TIsoArea area,
                   std::uint64_t key = 0, const TIsoPalette& palette = isoPalette);
// The same picture of a shape of the Shapes page read from its solved rows'
// runs, its box in the middle of a cube as wide as its largest size, as
// TSolidCells::of(rows.shape()) would hold it, without a byte a cell.
void drawisometric(TCanvas& canvas, const TShapeRows& rows, TIsoSetting setting, TIsoArea area,
                   std::uint64_t key = 0, const TIsoPalette& palette = isoPalette);
