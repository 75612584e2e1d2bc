#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A JSON value (RFC 8259) read from UTF-8 text, with the limits a small
// document needs: nesting at most maxDepth deep and at most maxValues values
// in all, so that no text, however made, costs more than a bounded amount of
// memory and stack. Numbers keep their text; a reader asks for the whole
// number it writes.
class TJsonValue
{
public:
    enum class TType : std::uint8_t { null, boolean, number, string, array, object };
    using TMember = std::pair<std::string, TJsonValue>;

    static constexpr int maxDepth = 32;
    static constexpr std::size_t maxValues = 100'000;

    // Why a text is not one JSON value: it ends before the value does, or
    // holds something JSON does not allow at offset (a byte count).
    struct TFault {
        bool cutshort = false;
        std::size_t offset = 0;
        std::string what;
    };
    struct TParsed;
    // The one value the whole text holds, blanks around it allowed.
    static TParsed parse(std::string_view text);

    TType type() const { return valueType; }
    bool boolean() const { return flag; }
    // The number when it is a whole one within 64 bits: digits only, with no
    // fraction or exponent.
    std::optional<std::int64_t> whole() const;
    // The number's or the string's text, the string's escapes undone.
    const std::string& text() const { return chars; }
    const std::vector<TJsonValue>& items() const { return elements; }
    const std::vector<TMember>& members() const { return fields; }
    // The object's member of that name; no object's names repeat.
    const TJsonValue* member(std::string_view name) const;

private:
    friend class TJsonParser;
    TType valueType = TType::null;
    bool flag = false;
    std::string chars;
    std::vector<TJsonValue> elements;
    std::vector<TMember> fields;
};

struct TJsonValue::TParsed {
    std::optional<TJsonValue> value;
    TFault fault;
};
