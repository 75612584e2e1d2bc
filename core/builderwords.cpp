#include "builderwords.h"

namespace {

constexpr std::int64_t blocksPerStack = 64;

} // namespace

std::string stackstext(std::int64_t blocks)
{
    const std::int64_t stacks = blocks / blocksPerStack;
    return std::to_string(stacks) + (stacks == 1 ? " stack + " : " stacks + ") +
           std::to_string(blocks % blocksPerStack);
}

std::string ordinal(std::int64_t n)
{
    const std::int64_t tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}
