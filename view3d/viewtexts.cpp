#include "viewtexts.h"

#include "core/builderwords.h"
#include "solid/solidcells.h"

#include <algorithm>

namespace viewtexts {

namespace {

std::string layers(std::int32_t top, std::int32_t of)
{
    const std::string count = " of " + countwords(of);
    if (top < 0)
        return "no layer yet" + count;
    if (top == 0)
        return "layer 0" + count;
    return "layers 0\u2013" + std::to_string(top) + count;
}

std::string blocks(std::int64_t n)
{
    return counted(n, "block", "blocks");
}

} // namespace

std::string line(const TSolidCells& cells, std::int32_t layer)
{
    if (cells.nothing())
        return "Nothing drawn yet";
    const std::int32_t n = cells.layers();
    const std::int32_t top = std::clamp(layer, -1, n - 1);
    const std::int64_t built = cells.blocks(0, top);
    const std::int64_t above = cells.blocks(top + 1, n - 1);
    return cells.shape().name() + ": " + layers(top, n) + ", " + blocks(built) + " up to this layer, " +
           countwords(above) + " above it";
}

std::string wholeline(const TSolidCells& cells, std::int32_t layer)
{
    if (cells.nothing())
        return "Nothing drawn yet";
    const std::int32_t n = cells.layers();
    const std::string highlight =
        layer >= 0 && layer < n ? ", layer " + std::to_string(layer) + " highlighted" : std::string();
    return cells.shape().name() + ": all " + counted(n, "layer", "layers") + highlight +
           ", " + blocks(cells.blocks(0, n - 1));
}

std::string filename(const TSolidCells& cells, std::int32_t layer, bool whole)
{
    if (cells.nothing())
        return "quarrymate-3d.png";
    return cells.shape().filestem() + (whole ? "-whole-layer-" : "-up-to-layer-") + std::to_string(layer) + ".png";
}

} // namespace viewtexts
