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

// The blanks, every character up to the space, control characters included.
constexpr std::string_view blanks("\0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
                                  "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F ",
                                  33);

// Where the text's first and last characters that are not blanks lie.
std::string_view trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return text.substr(text.size());
    return text.substr(first, text.find_last_not_of(blanks) + 1 - first);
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

// 1 when the condition holds, 0 otherwise, for use as a factor.
std::int64_t one(bool condition)
{
    return static_cast<std::int64_t>(condition);
}

// The bounds as a sum of choices weighted 0 or 1: no bounds when both are 0,
// else the lower bound for a number below it, else the smaller of the number
// and the upper bound.
Int bound(Int value, Int minValue, Int maxValue)
{
    const std::int64_t v = value;
    const std::int64_t lo = minValue;
    const std::int64_t hi = maxValue;
    const std::int64_t unbounded = one(lo == 0) * one(hi == 0);
    const std::int64_t below = one(v < lo);
    const std::int64_t over = v - hi;
    const std::int64_t capped = hi + over * one(over < 0);
    return static_cast<Int>(unbounded * v + (1 - unbounded) * (below * lo + (1 - below) * capped));
}

// The sum, held at whichever 32-bit limit it passes.
Int step(Int value, Int by)
{
    const std::int64_t sum = std::int64_t{value} + std::int64_t{by};
    const std::int64_t over = one(sum > highest);
    const std::int64_t under = one(sum < lowest);
    return static_cast<Int>((1 - over - under) * sum + over * highest + under * lowest);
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
    // The same characters, at the same place in the text.
    const std::string_view got = spinrules::trimmed(text);
    const std::string_view want = trim(text);
    if (got.size() != want.size())
        disagree("trimmed length", text, static_cast<long long>(got.size()), static_cast<long long>(want.size()));
    if (!got.empty() && got.data() != want.data())
        disagree("trimmed start", text, got.data() - text.data(), want.data() - text.data());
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
