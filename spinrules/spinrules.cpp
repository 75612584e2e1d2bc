#include "spinrules.h"

#include <cstdint>
#include <limits>

namespace spinrules {

namespace {

constexpr bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::int32_t read(std::string_view text, std::int32_t minValue)
{
    const std::string_view t = trimmed(text);
    if (t.empty())
        return 0;

    std::size_t i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        ++i;
    }
    if (i == t.size())
        return minValue;

    // The magnitude may reach 2^31 for the negative end of the range; past it
    // the text is out of range however many digits follow, so stop there.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return minValue;
        magnitude = magnitude * 10 + (t[i] - '0');
        if (magnitude > limit)
            return minValue;
    }
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    if (magnitude == limit)
        return minValue;
    return static_cast<std::int32_t>(magnitude);
}

bool isNumber(std::string_view text)
{
    const std::string_view t = trimmed(text);
    std::size_t i = 0;
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            digit = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::int32_t bound(std::int32_t value, std::int32_t minValue, std::int32_t maxValue)
{
    if (minValue == 0 && maxValue == 0)
        return value;
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

std::int32_t step(std::int32_t value, std::int32_t by)
{
    const std::int64_t sum = std::int64_t{value} + by;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

} // namespace spinrules
