#pragma once

#include <cstddef>

// The allocator of the program's largest blocks: the sponge's cubes of one
// split and a solid's byte-a-cell set. A block of 2 MiB or more is aligned
// to 2 MiB, rounded up to whole 2 MiB and advised for transparent huge pages,
// so that the kernel can back it with a few large pages instead of thousands
// of 4 KiB ones, each a page fault on first touch; a smaller block is an
// ordinary allocation. QUARRYMATE_HUGEPAGES=0 refuses huge pages instead
// (MADV_NOHUGEPAGE), to see the cost on a system without them. It is advice
// only: where the system has no such pages nothing changes.

// A block of at least bytes. Throws std::bad_alloc when there is no memory,
// std::bad_array_new_length when bytes cannot be rounded up to whole pages.
void* allocatehuge(std::size_t bytes);
// Frees a block of allocatehuge(), given the bytes it was asked for.
void freehuge(void* memory, std::size_t bytes) noexcept;
