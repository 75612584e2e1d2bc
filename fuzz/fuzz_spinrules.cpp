// Fuzzes the spin field's text rules (spinrules/spinrules.h) against a second,
// plain writing of the same rules. The whole input is the text; its first
// sixteen bytes also give, as little-endian 32-bit numbers, the lower bound,
// the upper bound, a step and a value (missing bytes count as 0). Any
// disagreement aborts with the rule and the input.

#include "spinrules/spinrules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using Int = std::int32_t;
constexpr std::int64_t lowest = std::numeric_limits<Int>::min();
constexpr std::int64_t highest = std::numeric_limits<Int>::max();

void printText(std::string_view text)
{
    std::fputc('"', stderr);
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
            std::fprintf(stderr, "\\x%02X", c);
        else
            std::fputc(c, stderr);
    }
    std::fputc('"', stderr);
}

[[noreturn]] void disagree(const char* rule, std::string_view text, long long got, long long want)
{
    std::fprintf(stderr, "%s disagrees on ", rule);
    printText(text);
    std::fprintf(stderr, ": got %lld, want %lld\n", got, want);
    std::abort();
}

void expect(const char* rule, std::string_view text, long long got, long long want)
{
    if (got != want)
        disagree(rule, text, got, want);
}

bool blank(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole number a trimmed text writes, when it writes one in the 32-bit
// range: an optional sign and nothing but ASCII digits.
std::optional<Int> wholeNumber(std::string_view t)
{
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || !std::all_of(t.begin(), t.end(), digit))
        return std::nullopt;
    while (t.size() > 1 && t.front() == '0')
        t.remove_prefix(1);
    if (t.size() > 10)
        return std::nullopt;
    std::int64_t magnitude = 0;
    std::from_chars(t.data(), t.data() + t.size(), magnitude);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < lowest || value > highest)
        return std::nullopt;
    return static_cast<Int>(value);
}

Int read(std::string_view text, Int minValue)
{
    const std::string_view t = trim(text);
    if (t.empty())
        return 0;
    return wholeNumber(t).value_or(minValue);
}

bool isNumber(std::string_view text)
{
    std::string_view t = trim(text);
    if (!t.empty() && (t.front() == '+' || t.front() == '-'))
        t.remove_prefix(1);
    const auto digits = std::count_if(t.begin(), t.end(), digit);
    const auto points = std::count(t.begin(), t.end(), '.');
    return digits >= 1 && points <= 1 && digits + points == static_cast<std::ptrdiff_t>(t.size());
}

Int bound(Int value, Int minValue, Int maxValue)
{
    if (minValue == 0 && maxValue == 0)
        return value;
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

Int step(Int value, Int by)
{
    return static_cast<Int>(std::clamp(std::int64_t{value} + by, lowest, highest));
}

Int wordAt(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t byte = at + i < size ? data[at + i] : 0;
        word |= byte << (8 * i);
    }
    return static_cast<Int>(word);
}

void checkTrimmed(std::string_view text)
{
    const std::string_view got = spinrules::trimmed(text);
    const std::string_view want = trim(text);
    if (got != want)
        disagree("trimmed", text, static_cast<long long>(got.size()), static_cast<long long>(want.size()));
}

// The decimal text of a number, with or without blanks around it, reads back
// as that number.
void checkDecimal(Int value, Int minValue)
{
    char buffer[16] = {' ', '\t'};
    const auto end = std::to_chars(buffer + 2, buffer + sizeof buffer - 1, value).ptr;
    *end = '\n';
    const std::string_view bare(buffer + 2, static_cast<std::size_t>(end - buffer - 2));
    const std::string_view padded(buffer, static_cast<std::size_t>(end + 1 - buffer));
    expect("read of a decimal", bare, spinrules::read(bare, minValue), value);
    expect("read of a padded decimal", padded, spinrules::read(padded, minValue), value);
    expect("isNumber of a decimal", bare, spinrules::isNumber(bare), true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Int minValue = wordAt(data, size, 0);
    const Int maxValue = wordAt(data, size, 4);
    const Int by = wordAt(data, size, 8);
    const Int value = wordAt(data, size, 12);

    checkTrimmed(text);
    const Int shown = read(text, minValue);
    expect("read", text, spinrules::read(text, minValue), shown);
    expect("read with lower bound 0", text, spinrules::read(text, 0), read(text, 0));
    expect("isNumber", text, spinrules::isNumber(text), isNumber(text));

    for (Int number : {value, shown}) {
        expect("bound", text, spinrules::bound(number, minValue, maxValue), bound(number, minValue, maxValue));
        expect("step", text, spinrules::step(number, by), step(number, by));
    }
    expect("bound of a step", text, spinrules::bound(spinrules::step(shown, by), minValue, maxValue),
           bound(step(shown, by), minValue, maxValue));
    checkDecimal(value, minValue);
    return 0;
}
