#include "hugeblocks.h"

#include <cstdlib>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t hugepage = std::size_t{2} << 20;

void advise(void* memory, std::size_t bytes)
{
#if defined(MADV_HUGEPAGE) && defined(MADV_NOHUGEPAGE)
    const char* allowed = std::getenv("QUARRYMATE_HUGEPAGES");
    const bool refused = allowed && std::strcmp(allowed, "0") == 0;
    madvise(memory, bytes, refused ? MADV_NOHUGEPAGE : MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

} // namespace

void* allocatehuge(std::size_t bytes)
{
    if (bytes < hugepage)
        return ::operator new(bytes);
    if (bytes > static_cast<std::size_t>(-1) - hugepage)
        throw std::bad_array_new_length();
    const std::size_t rounded = (bytes + hugepage - 1) / hugepage * hugepage;
    void* memory = ::operator new(rounded, std::align_val_t{hugepage});
    advise(memory, rounded);
    return memory;
}

void freehuge(void* memory, std::size_t bytes) noexcept
{
    if (bytes < hugepage)
        ::operator delete(memory);
    else
        ::operator delete(memory, std::align_val_t{hugepage});
}
