#pragma once

#include "countrule.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

// The line under the 3D view's picture, in the tests' own words: the solid's
// name, the layers from 0 up to the shown one, and the blocks up to it and
// above it, summed from a rule's count of each layer.
namespace viewline {

inline std::string expected(const std::string& name, std::int64_t layers, std::int64_t layer,
                            const std::function<std::int64_t(std::int64_t)>& count)
{
    const std::int64_t top = std::clamp<std::int64_t>(layer, -1, layers - 1);
    std::int64_t built = 0;
    std::int64_t above = 0;
    for (std::int64_t l = 0; l < layers; ++l)
        (l <= top ? built : above) += count(l);
    const std::string range = top < 0    ? "no layer yet"
                              : top == 0 ? "layer 0"
                                         : "layers 0\u2013" + std::to_string(top);
    return name + ": " + range + " of " + countrule::grouped(layers) + ", " + countrule::grouped(built) +
           (built == 1 ? " block" : " blocks") + " up to this layer, " + countrule::grouped(above) + " above it";
}

// The line while the whole solid is shown: every layer, the shown one
// highlighted where the solid has it, and all the blocks.
inline std::string whole(const std::string& name, std::int64_t layers, std::int64_t layer,
                         const std::function<std::int64_t(std::int64_t)>& count)
{
    std::int64_t all = 0;
    for (std::int64_t l = 0; l < layers; ++l)
        all += count(l);
    const std::string highlight =
        layer >= 0 && layer < layers ? ", layer " + std::to_string(layer) + " highlighted" : "";
    return name + ": all " + countrule::grouped(layers) + (layers == 1 ? " layer" : " layers") + highlight + ", " +
           countrule::grouped(all) + (all == 1 ? " block" : " blocks");
}

} // namespace viewline
