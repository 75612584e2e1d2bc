#include "slantedfill.h"

#include <cmath>

namespace {

// The first whole number at or above value - 0.5, the index of the first
// pixel whose centre is at or past value, kept within 0..limit.
std::int32_t firstcentre(double value, std::int32_t limit)
{
    const double index = std::ceil(value - 0.5);
    if (!(index > 0))
        return 0;
    if (index > limit)
        return limit;
    return static_cast<std::int32_t>(index);
}

} // namespace

void fillslanted(const TPixelRows& pixels, const TSlantedRun& run, std::uint32_t pixel)
{
    const double width = run.Right - run.Left;
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(run.TopLeft) || !std::isfinite(run.TopRight) ||
        !std::isfinite(run.BottomLeft) || !std::isfinite(run.BottomRight))
        return;
    const std::int32_t from = firstcentre(run.Left, pixels.Width);
    const std::int32_t to = firstcentre(run.Right, pixels.Width);
    const double topRise = run.TopRight - run.TopLeft;
    const double bottomRise = run.BottomRight - run.BottomLeft;
    for (std::int32_t x = from; x < to; ++x) {
        // Runs that share an edge work out its height at a centre alike.
        const double along = (x + 0.5 - run.Left) / width;
        const std::int32_t top = firstcentre(run.TopLeft + topRise * along, pixels.Height);
        const std::int32_t bottom = firstcentre(run.BottomLeft + bottomRise * along, pixels.Height);
        for (std::int32_t y = top; y < bottom; ++y)
            pixels.Bits[y * pixels.Stride + x] = pixel;
    }
}
