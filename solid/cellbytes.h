#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// The allocator of a solid's byte-a-cell set. A set of 2 MiB or more (a
// shape of the Shapes page holds up to 57 MB) is aligned to 2 MiB and
// advised for transparent huge pages, so that the kernel backs it with a
// few large pages instead of thousands of 4 KiB ones, each a page fault on
// first touch. QUARRYMATE_HUGEPAGES=0 refuses them, as the sponge's cubes do.
// Throws std::bad_alloc when there is no memory.
void* allocatecells(std::size_t bytes);
void freecells(void* memory, std::size_t bytes) noexcept;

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
        return static_cast<T*>(allocatecells(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept { freecells(memory, n * sizeof(T)); }

    template <class U>
    bool operator==(const TCellAllocator<U>&) const noexcept
    {
        return true;
    }
};

using TCellBytes = std::vector<std::uint8_t, TCellAllocator<std::uint8_t>>;
