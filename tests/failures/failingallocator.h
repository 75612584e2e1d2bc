#pragma once

#include <cstdint>

// Replaces the global allocation functions of the test program (every
// operator new and delete, plain, array, nothrow and aligned) with ones that
// can be told to fail, the way a program meets memory running out. Only the
// thread that arms them is affected; the others allocate as usual.
namespace failingallocator {

// From now on, the k-th allocation fails (k from 1), and only that one.
void failAt(std::uint64_t k);
// From now on, every allocation from the k-th on fails, until disarm().
void failFrom(std::uint64_t k);
// Allocations succeed again.
void disarm();
// Whether an allocation failed since the last arming.
bool failed();
// The allocations counted since the last arming.
std::uint64_t counted();

} // namespace failingallocator
