#pragma once

#include "core/canvas.h"

#include <cstddef>
#include <cstdint>

// Rows of 32-bit pixels, Stride pixels from the start of one row to the next.
struct TPixelRows {
    std::uint32_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Fills run, given in pixels, with pixel: every pixel whose centre lies at
// or right of its left edge and left of its right edge, at or below its top
// and above its bottom. Runs that share an edge thus share no pixel and leave
// none out between them, as the 3D view's lattice needs. Pixels outside the
// rows are not written, and nothing is for edges that are not finite numbers.
void fillslanted(const TPixelRows& pixels, const TSlantedRun& run, std::uint32_t pixel);
