#include "gzipsink.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace {

constexpr std::size_t capacity = 64 * 1024;
// zlib's window of 2^15 bytes, and 16 more for a gzip header and trailer
// in place of zlib's own.
constexpr int gzipwindow = 15 + 16;

} // namespace

TGzipSink::TGzipSink(TByteSink& out)
    : out(out)
    , stream(new z_stream_s{})
    , buffer(new char[capacity])
{
    started = deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipwindow, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    broken = !started;
}

TGzipSink::~TGzipSink()
{
    if (started)
        deflateEnd(stream.get());
}

bool TGzipSink::pump(int flush)
{
    do {
        stream->next_out = reinterpret_cast<Bytef*>(buffer.get());
        stream->avail_out = static_cast<uInt>(capacity);
        const int status = deflate(stream.get(), flush);
        if (status == Z_STREAM_ERROR) {
            broken = true;
            return false;
        }
        const std::size_t made = capacity - stream->avail_out;
        if (made > 0 && !out.write(buffer.get(), made)) {
            broken = true;
            return false;
        }
        if (status == Z_STREAM_END)
            return true;
    } while (stream->avail_out == 0 || (flush == Z_FINISH));
    return true;
}

bool TGzipSink::write(const char* data, std::size_t size)
{
    while (!broken && size > 0) {
        const std::size_t step = std::min<std::size_t>(size, std::numeric_limits<uInt>::max());
        stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream->avail_in = static_cast<uInt>(step);
        if (!pump(Z_NO_FLUSH))
            break;
        data += step;
        size -= step;
    }
    stream->next_in = nullptr;
    stream->avail_in = 0;
    return !broken;
}

bool TGzipSink::finish()
{
    if (broken)
        return false;
    stream->next_in = nullptr;
    stream->avail_in = 0;
    return pump(Z_FINISH) && !broken;
}
