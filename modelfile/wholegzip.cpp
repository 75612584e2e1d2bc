#include "wholegzip.h"

#include <libdeflate.h>

#include <new>

namespace {

// On the tiles, level 5 packs within a thousandth of zlib's default level
// and of libdeflate's own default, 6, in about two thirds of 6's time;
// below 5 the pack grows by a third, and 7 is both slower and larger.
constexpr int level = 5;

} // namespace

TWholeGzip::TWholeGzip() : compressor(libdeflate_alloc_compressor(level)) {}

TWholeGzip::~TWholeGzip()
{
    libdeflate_free_compressor(compressor);
}

std::optional<std::string> TWholeGzip::gzip(std::string_view bytes)
{
    if (!compressor)
        return std::nullopt;
    const std::size_t bound = libdeflate_gzip_compress_bound(compressor, bytes.size());
    if (bound > roomsize) {
        room.reset(new (std::nothrow) char[bound]);
        roomsize = room ? bound : 0;
        if (!room)
            return std::nullopt;
    }
    const std::size_t made = libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(), room.get(), roomsize);
    if (made == 0)
        return std::nullopt;
    return std::string(room.get(), made);
}
