#pragma once

#include <cstddef>

// The test programs' own global allocation functions. They count what the
// calling thread holds through operator new, and once armed they fail one
// chosen allocation of that thread with std::bad_alloc, as a process whose
// memory has run out would.
namespace failingnew {

// Fails the k-th allocation (k from 1) of at least minbytes from now on, once.
void arm(long k, std::size_t minbytes = 0);
void disarm();
// Whether the armed failure has happened since the last arm().
bool failed();

// Allocations, and their usable bytes, that the thread holds through operator new.
long heldcount();
std::size_t heldbytes();

} // namespace failingnew
