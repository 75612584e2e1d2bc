#include "wholegzip.h"

#include <libdeflate.h>

#include <new>

namespace {

// libdeflate's default: smaller than zlib's default level makes, and faster.
constexpr int level = 6;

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
