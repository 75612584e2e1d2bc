#pragma once

#include "core/hugeblocks.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// The allocator of a solid's byte-a-cell set: a set of 2 MiB or more (a
// shape of the Shapes page holds up to 57 MB) is a block for huge pages, as
// the sponge's cubes are (core/hugeblocks.h). Throws std::bad_alloc when
// there is no memory.
template <class T>
struct TCellAllocator {
    using value_type = T;

    TCellAllocator() = default;
    template <class U>
    TCellAllocator(const TCellAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocatehuge(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept { freehuge(memory, n * sizeof(T)); }

    template <class U>
    bool operator==(const TCellAllocator<U>&) const noexcept
    {
        return true;
    }
};

using TCellBytes = std::vector<std::uint8_t, TCellAllocator<std::uint8_t>>;
