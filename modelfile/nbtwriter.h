#pragma once

#include <cstdint>
#include <span>
#include <string_view>

class TChunkWriter;

// Named Binary Tag, the block game's own format: a tag is its type's byte,
// its name (a 16-bit length and the name in modified UTF-8), then its
// payload; every number big-endian. A compound holds named tags until an end
// tag; a list's elements are payloads alone, all of one type. The writer
// keeps no state: the caller opens and closes compounds in their order.
class TNbtWriter
{
public:
    enum class TTag : std::uint8_t {
        end = 0,
        byte = 1,
        shortint = 2,
        integer = 3,
        longint = 4,
        bytearray = 7,
        string = 8,
        list = 9,
        compound = 10,
        intarray = 11,
        longarray = 12,
    };

    explicit TNbtWriter(TChunkWriter& out) : out(out) {}

    // A named compound; its tags follow, then end().
    void compound(std::string_view name);
    void end();
    void shortint(std::string_view name, std::int16_t value);
    void integer(std::string_view name, std::int32_t value);
    void longint(std::string_view name, std::int64_t value);
    void string(std::string_view name, std::string_view value);
    void intarray(std::string_view name, std::span<const std::int32_t> values);
    // The heads of a list and of the arrays, whose payloads follow: a list's
    // elements, length bytes of a byte array, length words of a long array.
    void list(std::string_view name, TTag element, std::int32_t length);
    void bytearray(std::string_view name, std::int32_t length);
    void longarray(std::string_view name, std::int32_t length);
    void word(std::uint64_t value);

private:
    void head(TTag tag, std::string_view name);
    // A head and a 32-bit number: an Int's value, or an array's length.
    void headed(TTag tag, std::string_view name, std::uint32_t value);
    void text(std::string_view text);
    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);

    TChunkWriter& out;
};
