#include "nbtwriter.h"

#include "chunkwriter.h"

#include <string>

namespace {

// UTF-8 as Java's modified UTF-8: a zero as the two bytes C0 80, and a
// character beyond the 16-bit plane as its two surrogates, three bytes each.
// Every other character keeps its bytes.
std::string modifiedutf8(std::string_view text)
{
    std::string made;
    made.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead == 0) {
            made += "\xC0\x80";
        } else if (lead >= 0xF0 && i + 3 < text.size()) {
            const std::uint32_t point = (lead & 0x07u) << 18 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12 |
                                        (static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6 |
                                        (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
            const std::uint32_t rest = point - 0x10000;
            for (const std::uint32_t unit : {0xD800 + (rest >> 10), 0xDC00 + (rest & 0x3FF)}) {
                made += static_cast<char>(0xE0 | unit >> 12);
                made += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
                made += static_cast<char>(0x80 | (unit & 0x3F));
            }
            i += 3;
        } else {
            made += static_cast<char>(lead);
        }
    }
    return made;
}

} // namespace

void TNbtWriter::u8(std::uint8_t value)
{
    const char byte = static_cast<char>(value);
    out.bytes(&byte, 1);
}

void TNbtWriter::u16(std::uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value)};
    out.bytes(bytes, 2);
}

void TNbtWriter::u32(std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.bytes(bytes, 4);
}

void TNbtWriter::word(std::uint64_t value)
{
    u32(static_cast<std::uint32_t>(value >> 32));
    u32(static_cast<std::uint32_t>(value));
}

// Cut at 65,535 bytes, the most the length holds; no text here comes near it.
void TNbtWriter::text(std::string_view text)
{
    std::string made = modifiedutf8(text);
    if (made.size() > 0xFFFF)
        made.resize(0xFFFF);
    u16(static_cast<std::uint16_t>(made.size()));
    out.bytes(made.data(), made.size());
}

void TNbtWriter::head(TTag tag, std::string_view name)
{
    u8(static_cast<std::uint8_t>(tag));
    text(name);
}

void TNbtWriter::headed(TTag tag, std::string_view name, std::uint32_t value)
{
    head(tag, name);
    u32(value);
}

void TNbtWriter::compound(std::string_view name)
{
    head(TTag::compound, name);
}

void TNbtWriter::end()
{
    u8(static_cast<std::uint8_t>(TTag::end));
}

void TNbtWriter::shortint(std::string_view name, std::int16_t value)
{
    head(TTag::shortint, name);
    u16(static_cast<std::uint16_t>(value));
}

void TNbtWriter::integer(std::string_view name, std::int32_t value)
{
    headed(TTag::integer, name, static_cast<std::uint32_t>(value));
}

void TNbtWriter::longint(std::string_view name, std::int64_t value)
{
    head(TTag::longint, name);
    word(static_cast<std::uint64_t>(value));
}

void TNbtWriter::string(std::string_view name, std::string_view value)
{
    head(TTag::string, name);
    text(value);
}

void TNbtWriter::intarray(std::string_view name, std::span<const std::int32_t> values)
{
    headed(TTag::intarray, name, static_cast<std::uint32_t>(values.size()));
    for (const std::int32_t value : values)
        u32(static_cast<std::uint32_t>(value));
}

void TNbtWriter::list(std::string_view name, TTag element, std::int32_t length)
{
    head(TTag::list, name);
    u8(static_cast<std::uint8_t>(element));
    u32(static_cast<std::uint32_t>(length));
}

void TNbtWriter::bytearray(std::string_view name, std::int32_t length)
{
    headed(TTag::bytearray, name, static_cast<std::uint32_t>(length));
}

void TNbtWriter::longarray(std::string_view name, std::int32_t length)
{
    headed(TTag::longarray, name, static_cast<std::uint32_t>(length));
}
