#pragma once

#include <algorithm>
#include <cstdint>

// The rest of a solid from a layer on: the sum of the per-layer counts from
// that layer up to size - 1, and 0 when the layer lies beyond. No layer below
// 0 holds a block, so the sum starts at 0 at the earliest: a layer pasted as
// -2000000000 answers at once.
template <class CountLayer>
std::int32_t restrule(std::int32_t layer, std::int32_t size, CountLayer countlayer)
{
    std::int32_t rest = 0;
    for (std::int64_t l = std::max<std::int32_t>(layer, 0); l < size; ++l)
        rest += countlayer(static_cast<std::int32_t>(l));
    return rest;
}
