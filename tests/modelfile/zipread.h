#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The tests' own reader of a zip archive, from PKWARE's published
// description (APPNOTE.TXT): the end of central directory record at the
// file's end, the central directory's headers, and for each its local
// header, which must say the same of the entry (method, CRC-32, both sizes,
// name) with no data descriptor after it; the entries' data stored or raw
// deflate, each entry's CRC-32 counted here bit by bit. The entries must lie
// one after another from the file's first byte up to the central directory,
// which ends where the end record starts: nothing before, between or after.
namespace zipread {

struct Entry {
    std::string name;
    std::uint16_t method = 0;
    std::string bytes;
};

// CRC-32 as the description gives it: reflected, polynomial 0xEDB88320,
// starting from and finished with all ones.
inline std::uint32_t crc32of(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    return crc ^ 0xFFFFFFFFu;
}

class Reader
{
public:
    explicit Reader(const std::string& zip) : zip(zip) {}

    // Empty when the archive reads as described, else what is wrong.
    std::string read(std::vector<Entry>& entries)
    {
        if (zip.size() < 22 || u32(zip.size() - 22) != 0x06054b50)
            return "no end of central directory record in the last 22 bytes";
        const std::size_t end = zip.size() - 22;
        const std::uint16_t count = u16(end + 10);
        const std::uint32_t cdsize = u32(end + 12);
        const std::uint32_t cdstart = u32(end + 16);
        if (u16(end + 4) != 0 || u16(end + 6) != 0 || u16(end + 8) != count || u16(end + 20) != 0)
            return "the end record speaks of more than one disk or of a comment";
        if (std::uint64_t{cdstart} + cdsize != end)
            return "the central directory does not end where the end record starts";
        std::size_t at = cdstart;
        std::size_t next = 0;
        for (std::uint16_t i = 0; i < count; ++i) {
            Entry entry;
            std::size_t after = 0;
            if (std::string wrong = central(at, next, entry, after); !wrong.empty())
                return "entry " + std::to_string(i) + ": " + wrong;
            next = after;
            entries.push_back(std::move(entry));
        }
        if (at != end)
            return "the central directory holds more than its entries";
        if (next != cdstart)
            return "the last entry's data does not end where the central directory starts";
        return std::string();
    }

private:
    bool has(std::size_t at, std::size_t size) const { return at <= zip.size() && size <= zip.size() - at; }
    std::uint16_t u16(std::size_t at) const
    {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(zip[at]) |
                                          static_cast<unsigned char>(zip[at + 1]) << 8);
    }
    std::uint32_t u32(std::size_t at) const { return std::uint32_t{u16(at)} | std::uint32_t{u16(at + 2)} << 16; }

    // The central header at `at`, whose local header must start at `next`.
    std::string central(std::size_t& at, std::size_t next, Entry& entry, std::size_t& after)
    {
        if (!has(at, 46) || u32(at) != 0x02014b50)
            return "no central directory header";
        const std::uint16_t flags = u16(at + 8);
        entry.method = u16(at + 10);
        const std::uint32_t crc = u32(at + 16);
        const std::uint32_t packed = u32(at + 20);
        const std::uint32_t size = u32(at + 24);
        const std::uint16_t namelength = u16(at + 28);
        const std::size_t extras = std::size_t{u16(at + 30)} + u16(at + 32);
        const std::uint32_t local = u32(at + 42);
        if (!has(at + 46, namelength + extras))
            return "the central header runs past the file";
        entry.name = zip.substr(at + 46, namelength);
        at += 46 + namelength + extras;
        if ((flags & 0x0009) != 0)
            return entry.name + " is encrypted or has a data descriptor";
        if (local != next)
            return entry.name + "'s local header is at " + std::to_string(local) + ", not right after the entry before";
        if (!has(local, 30) || u32(local) != 0x04034b50)
            return entry.name + " has no local header";
        const std::size_t data = local + 30 + u16(local + 26) + u16(local + 28);
        if (u16(local + 6) != flags || u16(local + 8) != entry.method || u32(local + 14) != crc ||
            u32(local + 18) != packed || u32(local + 22) != size || u16(local + 26) != namelength ||
            zip.compare(local + 30, namelength, entry.name) != 0)
            return entry.name + "'s local header does not say what its central header says";
        if (!has(data, packed))
            return entry.name + "'s data runs past the file";
        after = data + packed;
        if (std::string wrong = unpack(zip.substr(data, packed), size, entry); !wrong.empty())
            return entry.name + ": " + wrong;
        if (crc32of(entry.bytes) != crc)
            return entry.name + "'s CRC-32 is not its bytes'";
        return std::string();
    }

    static std::string unpack(const std::string& packed, std::uint32_t size, Entry& entry)
    {
        if (entry.method == 0) {
            entry.bytes = packed;
            return packed.size() == size ? std::string() : "stored, but its sizes differ";
        }
        if (entry.method != 8)
            return "method " + std::to_string(entry.method) + ", neither stored nor deflated";
        entry.bytes.assign(size, '\0');
        z_stream z{};
        if (inflateInit2(&z, -15) != Z_OK)
            return "zlib did not start";
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        z.avail_in = static_cast<uInt>(packed.size());
        z.next_out = reinterpret_cast<Bytef*>(entry.bytes.data());
        z.avail_out = size;
        const int status = inflate(&z, Z_FINISH);
        const bool whole = status == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 0;
        inflateEnd(&z);
        return whole ? std::string() : "its deflated data is not its size of bytes";
    }

    const std::string& zip;
};

inline std::string read(const std::string& zip, std::vector<Entry>& entries)
{
    return Reader(zip).read(entries);
}

} // namespace zipread
