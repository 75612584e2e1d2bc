#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct libdeflate_compressor;

// Gzips (RFC 1952) bytes held whole in memory, at once, through libdeflate:
// several times zlib's speed at the same size for the data pack's tiles, a
// few megabytes of NBT each, whose gzipping is most of the pack's time. One
// gzipper a thread: its compressor is made once and its room kept for the
// next bytes.
class TWholeGzip
{
public:
    TWholeGzip();
    ~TWholeGzip();
    TWholeGzip(const TWholeGzip&) = delete;
    TWholeGzip& operator=(const TWholeGzip&) = delete;

    // The bytes gzipped, or nothing when memory ran short.
    std::optional<std::string> gzip(std::string_view bytes);

private:
    libdeflate_compressor* compressor;
    std::unique_ptr<char[]> room;
    std::size_t roomsize = 0;
};
