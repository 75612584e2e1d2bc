#pragma once

#include <cstddef>

// Where a model file goes, byte by byte: a file, or memory in the tests and
// the benchmarks. The writers hand it a chunk at a time and never write again
// once a write has failed, so a full disk ends the saving at once.
class TByteSink
{
public:
    virtual ~TByteSink() = default;
    // False when the bytes could not be written.
    virtual bool write(const char* data, std::size_t size) = 0;
};

// How writing a model ended: written, a write of the sink failed (the window
// gives the reason from its file), or refused before a byte was written
// because the format cannot hold the solid (modelrefusal says why).
enum class TModelWriteResult { written, failed, refused };
