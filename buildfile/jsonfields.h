#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The fields of a small JSON document (RFC 8259) read from UTF-8 text, with
// the bounds such a document needs: nesting at most maxDepth deep, at most
// maxValues values in all, and no name given twice in one object, so that no
// text, however made, costs more than a bounded amount of memory and stack.
// The text is parsed by nlohmann's SAX parser and only the top value, its
// members or items, and theirs are kept; anything deeper is checked and let
// go. Numbers are kept as whole numbers where they are written as ones.
class TJsonFields
{
public:
    static constexpr int maxDepth = 32;
    static constexpr std::size_t maxValues = 100'000;

    struct TValue;
    using TMember = std::pair<std::string, TValue>;
    struct TValue {
        // A number is whole when written with digits only, no fraction or
        // exponent, and within 64 bits.
        enum class TType : std::uint8_t { null, boolean, whole, number, string, array, object };
        TType type = TType::null;
        bool flag = false;
        std::int64_t whole = 0;
        std::string text;
        // Kept down to the top value's grandchildren only.
        std::vector<TValue> items;
        std::vector<TMember> members;

        // The object's member of that name, if it has one.
        const TValue* member(std::string_view name) const;
    };

    // Why a text is not one bounded JSON value: it ends before the value
    // does, or it breaks at offset (a byte count from the text's start).
    struct TFault {
        bool cutshort = false;
        std::size_t offset = 0;
        std::string what;
    };
    struct TParsed {
        std::optional<TValue> value;
        TFault fault;
    };

    // The one value the whole text holds, blanks around it and a byte-order
    // mark before it allowed.
    static TParsed parse(std::string_view text);
};
