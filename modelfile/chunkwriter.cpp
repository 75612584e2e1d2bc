// The buffer between a model's writer and its sink.
#include "chunkwriter.h"

#include <bit>
#include <charconv>
#include <cstring>

TChunkWriter::TChunkWriter(TByteSink& sink) : sink(sink), buffer(new char[capacity]) {}

char* TChunkWriter::room(std::size_t size)
{
    if (used + size > capacity)
        flush();
    return buffer.get() + used;
}

void TChunkWriter::flush()
{
    if (!broken && used > 0 && !sink.write(buffer.get(), used))
        broken = true;
    used = 0;
}

void TChunkWriter::bytes(const char* data, std::size_t size)
{
    if (size > capacity) {
        flush();
        if (!broken && !sink.write(data, size))
            broken = true;
        return;
    }
    std::memcpy(room(size), data, size);
    used += size;
}

void TChunkWriter::text(std::string_view text)
{
    bytes(text.data(), text.size());
}

void TChunkWriter::character(char c)
{
    *room(1) = c;
    ++used;
}

void TChunkWriter::number(std::int64_t value)
{
    char* at = room(20);
    used = static_cast<std::size_t>(std::to_chars(at, at + 20, value).ptr - buffer.get());
}

void TChunkWriter::u16(std::uint16_t value)
{
    char* at = room(2);
    at[0] = static_cast<char>(value & 0xff);
    at[1] = static_cast<char>(value >> 8);
    used += 2;
}

void TChunkWriter::u32(std::uint32_t value)
{
    char* at = room(4);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    used += 4;
}

void TChunkWriter::f32(float value)
{
    u32(std::bit_cast<std::uint32_t>(value));
}

TModelWriteResult TChunkWriter::finish()
{
    flush();
    return broken ? TModelWriteResult::failed : TModelWriteResult::written;
}
