#include "failingallocator.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <cstring>

#include <dlfcn.h>
#include <execinfo.h>

namespace {

// Plain data only: these are read inside operator new, before and after
// anything else in the thread exists.
struct State {
    bool armed = false;
    bool persistent = false;
    bool failed = false;
    std::uint64_t count = 0;
    std::uint64_t at = 0;
};

thread_local State state;

// True when the allocation is made by Qt's widget or GUI library, below the
// nearest frame of this program. Those libraries are built without exception
// support: a failure unwinding through them skips their cleanups and leaves
// them broken whoever catches it, so no program can survive it there. The
// table fails only allocations whose failure reaches the program's own code
// first; one that would land in Qt moves on to the next allocation.
bool insideQtWidgets(const void* caller)
{
    static const void* program = [] {
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&insideQtWidgets), &self);
        return self.dli_fbase;
    }();
    void* frames[64];
    const int depth = backtrace(frames, 64);
    bool above = false;
    for (int i = 0; i < depth; ++i) {
        // The frames below the one that asked for memory are this allocator's.
        above = above || frames[i] == caller;
        Dl_info where{};
        if (!above || !dladdr(frames[i], &where) || !where.dli_fname)
            continue;
        if (where.dli_fbase == program)
            return false;
        if (std::strstr(where.dli_fname, "libQt6Widgets") || std::strstr(where.dli_fname, "libQt6Gui"))
            return true;
    }
    return false;
}

bool shouldFail(const void* caller)
{
    if (!state.armed)
        return false;
    ++state.count;
    if (state.count < state.at)
        return false;
    if (!state.persistent && state.count > state.at)
        return false;
    if (insideQtWidgets(caller)) {
        ++state.at;
        return false;
    }
    state.failed = true;
    if (!state.persistent)
        state.armed = false;
    return true;
}

void* allocate(std::size_t size, const void* caller)
{
    if (shouldFail(caller))
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment, const void* caller)
{
    if (shouldFail(caller))
        return nullptr;
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    void* memory = nullptr;
    if (posix_memalign(&memory, align, size == 0 ? 1 : size) != 0)
        return nullptr;
    return memory;
}

void* allocateOrThrow(std::size_t size, const void* caller)
{
    void* memory = allocate(size, caller);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment, const void* caller)
{
    void* memory = allocateAligned(size, alignment, caller);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

} // namespace

namespace failingallocator {

void failAt(std::uint64_t k)
{
    state = State{true, false, false, 0, k};
}

void failFrom(std::uint64_t k)
{
    state = State{true, true, false, 0, k};
}

void disarm()
{
    state.armed = false;
}

bool failed()
{
    return state.failed;
}

std::uint64_t counted()
{
    return state.count;
}

} // namespace failingallocator

void* operator new(std::size_t size) { return allocateOrThrow(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow(size, a, __builtin_return_address(0)); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow(size, a, __builtin_return_address(0)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, a, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, a, __builtin_return_address(0));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
