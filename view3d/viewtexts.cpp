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

// Of cells or of a description, which count alike: a sphere's cells count
// their layers at hand, its description walks each layer's cells.
template <typename Solid>
std::string lineof(const Solid& solid, const TShape& shape, std::int32_t layer)
{
    if (shape.nothing())
        return "Nothing drawn yet";
    const std::int32_t n = solid.layers();
    const std::int32_t top = std::clamp(layer, -1, n - 1);
    const std::int64_t built = solid.blocks(0, top);
    const std::int64_t above = solid.blocks(top + 1, n - 1);
    return shape.name() + ": " + layers(top, n) + ", " + blocks(built) + " up to this layer, " +
           countwords(above) + " above it";
}

template <typename Solid>
std::string wholelineof(const Solid& solid, const TShape& shape, std::int32_t layer)
{
    if (shape.nothing())
        return "Nothing drawn yet";
    const std::int32_t n = solid.layers();
    const std::string highlight =
        layer >= 0 && layer < n ? ", layer " + std::to_string(layer) + " highlighted" : std::string();
    return shape.name() + ": all " + counted(n, "layer", "layers") + highlight + ", " + blocks(solid.blocks(0, n - 1));
}

} // namespace

std::string line(const TSolidCells& cells, std::int32_t layer)
{
    return lineof(cells, cells.shape(), layer);
}

std::string wholeline(const TSolidCells& cells, std::int32_t layer)
{
    return wholelineof(cells, cells.shape(), layer);
}

std::string filename(const TSolidCells& cells, std::int32_t layer, bool whole)
{
    return filename(cells.shape(), layer, whole);
}

std::string line(const TShape& shape, std::int32_t layer)
{
    return lineof(shape, shape, layer);
}

std::string wholeline(const TShape& shape, std::int32_t layer)
{
    return wholelineof(shape, shape, layer);
}

std::string filename(const TShape& shape, std::int32_t layer, bool whole)
{
    if (shape.nothing())
        return "quarrymate-3d.png";
    return shape.filestem() + (whole ? "-whole-layer-" : "-up-to-layer-") + std::to_string(layer) + ".png";
}

} // namespace viewtexts
