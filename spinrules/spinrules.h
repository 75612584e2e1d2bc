#pragma once

#include <cstdint>
#include <string_view>

// The arithmetic of the integer spin field, kept apart from the widget and
// free of Qt so that it can be tested and fuzzed on its own. Texts are UTF-8.
namespace spinrules {

// Drops the leading and trailing blanks: every character up to the space
// (control characters included).
std::string_view trimmed(std::string_view text);

// The field's reading of its text: the whole number it shows once trimmed,
// 0 for an empty text, and minValue for anything that is not a whole number
// in the 32-bit signed range ("3.5", "1e3", "2147483648", "abc").
std::int32_t read(std::string_view text, std::int32_t minValue);

// True when the trimmed text is a number a paste may bring: an optional sign,
// ASCII digits, and at most one decimal point with a digit on some side of it
// ("-5", "+7", "3.5", ".5", "12."). Exponents, hex, separators, NaN and
// non-ASCII digits are not numbers.
bool isNumber(std::string_view text);

// Brings a number within [minValue, maxValue]. Both bounds 0 means no bounds;
// the lower bound is tested first, so with maxValue below minValue every
// number not below minValue becomes maxValue.
std::int32_t bound(std::int32_t value, std::int32_t minValue, std::int32_t maxValue);

// value + by, saturating at the 32-bit limits instead of overflowing.
std::int32_t step(std::int32_t value, std::int32_t by);

} // namespace spinrules
