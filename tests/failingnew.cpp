#include "failingnew.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that Qt's own threads neither trip the failure nor blur the counts.
thread_local long countdown = 0;
thread_local std::size_t smallest = 0;
thread_local bool tripped = false;
thread_local long count = 0;
thread_local std::size_t bytes = 0;

bool shouldfail(std::size_t size)
{
    if (countdown <= 0 || size < smallest)
        return false;
    if (--countdown > 0)
        return false;
    tripped = true;
    return true;
}

void* take(std::size_t size, std::size_t alignment)
{
    if (shouldfail(size))
        return nullptr;
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(size ? size : 1);
    } else if (posix_memalign(&memory, alignment, size ? size : 1) != 0) {
        memory = nullptr;
    }
    if (memory) {
        ++count;
        bytes += malloc_usable_size(memory);
    }
    return memory;
}

void* takeorthrow(std::size_t size, std::size_t alignment)
{
    void* memory = take(size, alignment);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void give(void* memory) noexcept
{
    if (!memory)
        return;
    --count;
    bytes -= malloc_usable_size(memory);
    std::free(memory);
}

} // namespace

namespace failingnew {

void arm(long k, std::size_t minbytes)
{
    countdown = k;
    smallest = minbytes;
    tripped = false;
}

void disarm()
{
    countdown = 0;
}

bool failed()
{
    return tripped;
}

long heldcount()
{
    return count;
}

std::size_t heldbytes()
{
    return bytes;
}

} // namespace failingnew

void* operator new(std::size_t size) { return takeorthrow(size, 0); }
void* operator new[](std::size_t size) { return takeorthrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return takeorthrow(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return takeorthrow(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size, 0); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return take(size, std::size_t(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return take(size, std::size_t(a));
}

void operator delete(void* memory) noexcept { give(memory); }
void operator delete[](void* memory) noexcept { give(memory); }
void operator delete(void* memory, std::size_t) noexcept { give(memory); }
void operator delete[](void* memory, std::size_t) noexcept { give(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { give(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { give(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { give(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { give(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { give(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { give(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { give(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { give(memory); }
