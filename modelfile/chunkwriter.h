#pragma once

#include "bytesink.h"

#include <cstdint>
#include <memory>
#include <string_view>

// Gathers a file's bytes into a buffer of 64 KiB and hands the buffer to the
// sink whenever it fills, so that no writer holds a whole file in memory.
// After the first failed write it drops everything, and the writers may ask
// failed() to stop early. Binary numbers go out little-endian whatever the
// machine, as every format here wants them.
class TChunkWriter
{
public:
    explicit TChunkWriter(TByteSink& sink);
    TChunkWriter(const TChunkWriter&) = delete;
    TChunkWriter& operator=(const TChunkWriter&) = delete;

    void bytes(const char* data, std::size_t size);
    void text(std::string_view text);
    void character(char c);
    // In decimal.
    void number(std::int64_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void f32(float value);

    bool failed() const { return broken; }
    // Writes what is left in the buffer; failed when any write failed.
    TModelWriteResult finish();

private:
    static constexpr std::size_t capacity = 64 * 1024;

    char* room(std::size_t size);
    void flush();

    TByteSink& sink;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    bool broken = false;
};
