#pragma once

#include "bytesink.h"

#include <memory>

struct z_stream_s;

// A sink that gzips what it is given (RFC 1952, through zlib) into another
// sink, 64 KiB of compressed bytes at a time. Nothing reaches the other sink
// after one of its writes has failed, or when zlib could not start for want
// of memory.
class TGzipSink : public TByteSink
{
public:
    explicit TGzipSink(TByteSink& out);
    ~TGzipSink() override;
    TGzipSink(const TGzipSink&) = delete;
    TGzipSink& operator=(const TGzipSink&) = delete;

    bool write(const char* data, std::size_t size) override;
    // Ends the stream with its trailer; false when anything failed.
    bool finish();

private:
    bool pump(int flush);

    TByteSink& out;
    std::unique_ptr<z_stream_s> stream;
    std::unique_ptr<char[]> buffer;
    bool started = false;
    bool broken = false;
};
