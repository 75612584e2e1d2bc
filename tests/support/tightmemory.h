#pragma once

#include <cstddef>
#include <cstdio>
#include <unistd.h>

#include <sys/resource.h>

// Leaves the process only a little more address space than it holds now, for
// as long as it lives, so that any large allocation fails for real: those of
// operator new and those that Qt makes with malloc alike, such as the pixels
// of a picture. Small allocations still find room. AddressSanitizer reserves
// terabytes of shadow memory and stops the program when an allocation fails,
// so under it there is no such limit to set: works() says whether it holds.
class TightMemory
{
public:
    explicit TightMemory(std::size_t room)
    {
#if defined(__SANITIZE_ADDRESS__)
        (void)room;
#else
        if (getrlimit(RLIMIT_AS, &before) != 0)
            return;
        rlimit tight = before;
        tight.rlim_cur = held() + room;
        holds = setrlimit(RLIMIT_AS, &tight) == 0;
#endif
    }
    ~TightMemory()
    {
        if (holds)
            setrlimit(RLIMIT_AS, &before);
    }
    TightMemory(const TightMemory&) = delete;
    TightMemory& operator=(const TightMemory&) = delete;

    bool works() const { return holds; }

    // The reason a test gives when it cannot hold the limit.
    static constexpr const char* unavailable =
        "an address-space limit cannot be set here (AddressSanitizer reserves its shadow memory up front)";

private:
    // The address space the process holds now, in bytes.
    static std::size_t held()
    {
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (statm) {
            if (std::fscanf(statm, "%lu", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        return static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    }

    rlimit before{};
    bool holds = false;
};
