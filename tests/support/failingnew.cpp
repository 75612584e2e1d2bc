#include "failingnew.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

// Where a return address lies: in this program, in a library of Qt whose
// allocations are never failed (see siteOf), or elsewhere.
enum class Owner : std::uint8_t { unknown, program, qtbelow, other };

struct Frame {
    const void* address;
    Owner owner;
};

// Plain data per thread, read inside operator new before and after anything
// else in the thread exists; per thread, so that Qt's own threads neither
// trip the failure nor blur the counts.
struct State {
    long countdown = 0;
    std::size_t smallest = 0;
    bool tripped = false;
    long count = 0;
    std::size_t bytes = 0;
    // The sites noted while recording, in memory of malloc's, so that noting
    // one allocates nothing through operator new.
    bool recording = false;
    const void** sites = nullptr;
    std::size_t noted = 0;
    std::size_t room = 0;
    // What each return address on the stacks walked so far belongs to (see
    // kindOf), in memory of calloc's, made when first needed.
    Frame* frames = nullptr;
};

thread_local State state;

// Qt Core's strings and arrays come through a failed allocation whole; the
// rest of Qt does not promise that. QObject's timers, for one, are left
// half-registered.
bool containerOfQtCore(const Dl_info& where)
{
    if (!std::strstr(where.dli_fname, "libQt6Core") || !where.dli_sname)
        return false;
    for (const char* name : {"10QArrayData", "7QString", "10QByteArray", "11QStringList"}) {
        if (std::strstr(where.dli_sname, name))
            return true;
    }
    return false;
}

// The allocation's site: the frames of this program on the stack above the
// allocator's own, as one value that is never null; or null when the
// allocation is asked for by Qt below the nearest of them, so that its failure would
// unwind through Qt first: by Qt's widget or GUI library, which are built
// without exception support, or by Qt Core anywhere but in its strings and
// arrays.
Owner ownerOf(const void* address)
{
    static const void* program = [] {
        Dl_info self{};
        dladdr(reinterpret_cast<void*>(&ownerOf), &self);
        return self.dli_fbase;
    }();
    Dl_info where{};
    if (!dladdr(address, &where) || !where.dli_fname)
        return Owner::other;
    if (where.dli_fbase == program)
        return Owner::program;
    if (std::strstr(where.dli_fname, "libQt6") && !containerOfQtCore(where))
        return Owner::qtbelow;
    return Owner::other;
}

// ownerOf, remembered: dladdr looks for the nearest symbol through a whole
// library's table each time, and a failure that Qt's own allocations move on
// asks it for every frame of thousands of stacks. A full table asks dladdr.
Owner kindOf(const void* address)
{
    constexpr std::size_t size = std::size_t(1) << 16;
    if (!state.frames)
        state.frames = static_cast<Frame*>(std::calloc(size, sizeof(Frame)));
    if (!state.frames)
        return ownerOf(address);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(address) * 11400714819323198485u) >> 48;
    for (std::size_t probe = 0; probe < 64; ++probe, slot = (slot + 1) % size) {
        Frame& frame = state.frames[slot];
        if (frame.owner == Owner::unknown)
            frame = {address, ownerOf(address)};
        if (frame.address == address)
            return frame.owner;
    }
    return ownerOf(address);
}

const void* siteOf(const void* caller)
{
    void* frames[64];
    const int depth = backtrace(frames, 64);
    bool above = false;
    int first = depth;
    for (int i = 0; i < depth && first == depth; ++i) {
        // The frames below the one that asked for memory are this allocator's.
        above = above || frames[i] == caller;
        if (!above)
            continue;
        const Owner owner = kindOf(frames[i]);
        if (owner == Owner::program)
            first = i;
        else if (owner == Owner::qtbelow)
            return nullptr;
    }
    std::uintptr_t site = reinterpret_cast<std::uintptr_t>(caller);
    for (int i = first; i < depth; ++i) {
        if (kindOf(frames[i]) == Owner::program)
            site = site * 1099511628211u ^ reinterpret_cast<std::uintptr_t>(frames[i]);
    }
    return reinterpret_cast<const void*>(site | 1);
}

void note(const void* caller)
{
    if (!state.recording)
        return;
    state.recording = false;
    if (state.noted == state.room) {
        const std::size_t room = state.room ? 2 * state.room : 4096;
        void* grown = std::realloc(static_cast<void*>(state.sites), room * sizeof(const void*));
        if (!grown)
            std::abort();
        state.sites = static_cast<const void**>(grown);
        state.room = room;
    }
    state.sites[state.noted++] = siteOf(caller);
    state.recording = true;
}

bool shouldfail(std::size_t size, const void* caller)
{
    note(caller);
    if (state.countdown <= 0 || size < state.smallest)
        return false;
    if (--state.countdown > 0)
        return false;
    if (!siteOf(caller)) {
        state.countdown = 1;
        return false;
    }
    state.tripped = true;
    return true;
}

void* take(std::size_t size, std::size_t alignment, const void* caller)
{
    if (shouldfail(size, caller))
        return nullptr;
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(size ? size : 1);
    } else if (posix_memalign(&memory, alignment, size ? size : 1) != 0) {
        memory = nullptr;
    }
    if (memory) {
        ++state.count;
        state.bytes += malloc_usable_size(memory);
    }
    return memory;
}

void* takeorthrow(std::size_t size, std::size_t alignment, const void* caller)
{
    void* memory = take(size, alignment, caller);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

// Both malloc's and posix_memalign's memory go back through free, so every
// delete, aligned or not, sized or not, ends here.
void give(void* memory) noexcept
{
    if (!memory)
        return;
    --state.count;
    state.bytes -= malloc_usable_size(memory);
    std::free(memory);
}

} // namespace

namespace failingnew {

void arm(long k, std::size_t minbytes)
{
    state.countdown = k;
    state.smallest = minbytes;
    state.tripped = false;
}

void disarm()
{
    state.countdown = 0;
}

bool failed()
{
    return state.tripped;
}

void record()
{
    state.noted = 0;
    state.recording = true;
}

std::vector<const void*> recorded()
{
    state.recording = false;
    return std::vector<const void*>(state.sites, state.sites + state.noted);
}

long heldcount()
{
    return state.count;
}

std::size_t heldbytes()
{
    return state.bytes;
}

} // namespace failingnew

#define CALLER __builtin_return_address(0)

void* operator new(std::size_t size) { return takeorthrow(size, 0, CALLER); }
void* operator new[](std::size_t size) { return takeorthrow(size, 0, CALLER); }
void* operator new(std::size_t size, std::align_val_t a) { return takeorthrow(size, std::size_t(a), CALLER); }
void* operator new[](std::size_t size, std::align_val_t a) { return takeorthrow(size, std::size_t(a), CALLER); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return take(size, 0, CALLER); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return take(size, 0, CALLER); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return take(size, std::size_t(a), CALLER);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return take(size, std::size_t(a), CALLER);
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
