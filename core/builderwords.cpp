#include "builderwords.h"

namespace {

constexpr std::int64_t blocksPerStack = 64;

} // namespace

std::string countwords(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    const std::size_t sign = n < 0 ? 1 : 0;
    std::string out = digits.substr(0, sign);
    for (std::size_t i = sign; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string counted(std::int64_t n, const std::string& one, const std::string& many)
{
    return countwords(n) + " " + (n == 1 ? one : many);
}

std::string stackstext(std::int64_t blocks)
{
    return counted(blocks / blocksPerStack, "stack", "stacks") + " + " + countwords(blocks % blocksPerStack);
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
