#pragma once

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>

// The tests' own reading of the block game's Named Binary Tag, shared by
// their readers of its schematics and structure files, from the format's
// published description: the file gzip (RFC 1952) packed; every number
// big-endian, signed; a tag a one-byte type id, then, but for End (0), a name
// and a payload; a name or a String a two-byte unsigned length and that many
// bytes of modified UTF-8, which never holds a zero byte; the lengths of
// arrays and lists signed four-byte counts. What is found wrong is thrown.
namespace nbtread {

// The tag types by their ids.
enum Type : int {
    End = 0,
    Byte = 1,
    Short = 2,
    Int = 3,
    Long = 4,
    Float = 5,
    Double = 6,
    ByteArray = 7,
    String = 8,
    List = 9,
    Compound = 10,
    IntArray = 11,
    LongArray = 12,
};

// A list or a compound nested deeper than this is refused rather than
// followed, so that no file runs the reader out of stack.
constexpr int deepest = 64;

// The file unpacked into out; what is wrong with it, empty when nothing is.
inline std::string gunzip(const std::string& file, std::string& out)
{
    if (file.size() < 18 || static_cast<unsigned char>(file[0]) != 0x1f || static_cast<unsigned char>(file[1]) != 0x8b ||
        file[2] != 8)
        return "no gzip header";
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return "zlib did not start";
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data()));
    z.avail_in = static_cast<uInt>(file.size());
    char chunk[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole ? std::string() : "the gzip stream is broken or has bytes after its end";
}

// The unpacked bytes read from the front, one primitive a call.
class Cursor
{
public:
    explicit Cursor(const std::string& data) : data(data) {}

    // An unsigned number of so many bytes, the most significant first.
    std::uint64_t big(int bytes)
    {
        if (at + bytes > data.size())
            throw std::runtime_error("cut short");
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(data[at++]);
        return value;
    }
    int u8() { return static_cast<int>(big(1)); }
    std::int8_t s8() { return static_cast<std::int8_t>(big(1)); }
    std::int16_t s16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(big(2))); }
    std::int32_t s32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(big(4))); }
    std::int64_t s64() { return static_cast<std::int64_t>(big(8)); }

    // An array's or a list's count.
    std::int32_t length()
    {
        const std::int32_t n = s32();
        if (n < 0)
            throw std::runtime_error("a negative length");
        return n;
    }

    // So many bytes as they stand, what they are named where they are cut
    // short.
    std::string bytes(std::size_t n, const std::string& what = "an array")
    {
        if (at + n > data.size())
            throw std::runtime_error(what + " cut short");
        std::string made = data.substr(at, n);
        at += n;
        return made;
    }

    // A name or a String's payload.
    std::string text()
    {
        std::string made = bytes(static_cast<std::size_t>(big(2)), "a text");
        if (made.find('\0') != std::string::npos)
            throw std::runtime_error("a raw zero byte in modified UTF-8");
        return made;
    }

    // The root: a named compound's type and name, its name given; its
    // payload is the caller's to read.
    std::string rootname()
    {
        if (u8() != Compound)
            throw std::runtime_error("the root is no compound");
        return text();
    }

    // The root's payload read, nothing may follow it.
    void end() const
    {
        if (at != data.size())
            throw std::runtime_error("bytes after the root");
    }

    // A payload of the type passed over, its contents checked as far as
    // reading them needs.
    void skip(int type, int depth = 0)
    {
        if (depth > deepest)
            throw std::runtime_error("nested too deep");
        switch (type) {
        case Byte: big(1); break;
        case Short: big(2); break;
        case Int: case Float: big(4); break;
        case Long: case Double: big(8); break;
        case ByteArray: bytes(static_cast<std::size_t>(length())); break;
        case String: text(); break;
        case List: {
            const int inner = u8();
            for (std::int32_t n = length(); n > 0; --n)
                skip(inner, depth + 1);
            break;
        }
        case Compound:
            for (int inner = u8(); inner != End; inner = u8()) {
                text();
                skip(inner, depth + 1);
            }
            break;
        case IntArray: bytes(4 * static_cast<std::size_t>(length())); break;
        case LongArray: bytes(8 * static_cast<std::size_t>(length())); break;
        default: throw std::runtime_error("a tag of unknown type " + std::to_string(type));
        }
    }

private:
    const std::string& data;
    std::size_t at = 0;
};

} // namespace nbtread
