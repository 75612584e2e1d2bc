#pragma once

#include <array>
#include <cstdint>

// Sorts items by a whole-number key below `bound`, keeping the order of
// items with equal keys, eleven bits of the key a pass: a mesh's millions
// of edges and corners in a few passes over them, where a comparison sort
// takes several times as long.
template <class Items, class Key>
void stableradixsort(Items& items, std::uint64_t bound, Key key)
{
    constexpr int bits = 11;
    constexpr std::size_t buckets = std::size_t{1} << bits;
    Items sorted(items.size());
    for (int shift = 0; shift < 64 && (bound - 1) >> shift != 0; shift += bits) {
        std::array<std::size_t, buckets> starts{};
        for (const auto& item : items)
            ++starts[(key(item) >> shift) & (buckets - 1)];
        std::size_t at = 0;
        for (std::size_t& start : starts) {
            const std::size_t count = start;
            start = at;
            at += count;
        }
        for (const auto& item : items)
            sorted[starts[(key(item) >> shift) & (buckets - 1)]++] = item;
        items.swap(sorted);
    }
}
