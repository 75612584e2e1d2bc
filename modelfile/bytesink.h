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

// How writing a model ended; the window gives the reason from its file.
enum class TModelWriteResult { written, failed };
