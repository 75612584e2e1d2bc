#include "structurewriter.h"

#include "chunkwriter.h"
#include "gzipsink.h"
#include "nbtwriter.h"
#include "schematicbox.h"

#include <cstring>
#include <limits>

namespace {

using TTag = TNbtWriter::TTag;

// A list's element is its payload alone; an Int's payload is four bytes,
// big-endian.
void intpayload(TChunkWriter& out, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                           static_cast<char>(bits)};
    out.bytes(bytes, 4);
}

void intlist(TNbtWriter& nbt, TChunkWriter& out, const char* name, std::int32_t x, std::int32_t y, std::int32_t z)
{
    nbt.list(name, TTag::integer, 3);
    intpayload(out, x);
    intpayload(out, y);
    intpayload(out, z);
}

// One element of blocks, the compound {state: Int, pos: [Int, Int, Int]},
// its tags' heads the same for every cell: made once, its numbers filled in
// for each, as the NBT writer would write them tag by tag.
class TBlockEntry
{
public:
    TBlockEntry()
    {
        const char head[] = {3, 0, 5, 's', 't', 'a', 't', 'e'};
        const char list[] = {9, 0, 3, 'p', 'o', 's', 3, 0, 0, 0, 3};
        std::memcpy(bytes, head, sizeof head);
        std::memcpy(bytes + stateat + 4, list, sizeof list);
        bytes[sizeof bytes - 1] = 0;
    }

    void write(TChunkWriter& out, std::uint32_t state, std::int32_t x, std::int32_t y, std::int32_t z)
    {
        put(stateat, state);
        put(posat, static_cast<std::uint32_t>(x));
        put(posat + 4, static_cast<std::uint32_t>(y));
        put(posat + 8, static_cast<std::uint32_t>(z));
        out.bytes(bytes, sizeof bytes);
    }

private:
    static constexpr std::size_t stateat = 8;
    static constexpr std::size_t posat = stateat + 4 + 11;

    void put(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }

    char bytes[posat + 12 + 1];
};

bool within(const TSchematicBox& box, std::array<std::int32_t, 3> from, std::array<std::int32_t, 3> size)
{
    const std::array<std::int32_t, 3> whole = {box.width, box.height, box.length};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (from[axis] < 0 || size[axis] < 0 || std::int64_t{from[axis]} + size[axis] > whole[axis])
            return false;
    }
    return std::int64_t{size[0]} * size[1] * size[2] <= std::numeric_limits<std::int32_t>::max();
}

// 2097152 as 2,097,152.
std::string grouped(std::int64_t value)
{
    std::string digits = std::to_string(value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ',');
    return digits;
}

} // namespace

std::string structurerefusal(std::int32_t width, std::int32_t height, std::int32_t length)
{
    const std::int64_t cells = std::int64_t{width} * height * length;
    if (cells <= structurecells)
        return std::string();
    return "a structure file lists every cell of its box and the game reads it whole into its memory, so it holds at "
           "most " + grouped(structurecells) + " cells (a box of 128 a side), and this solid's box of " +
           std::to_string(width) + " \u00d7 " + std::to_string(length) + " \u00d7 " + std::to_string(height) +
           " holds " + grouped(cells) + "; the data pack places it in tiles of at most " + std::to_string(structureside) +
           " blocks a side, which the game loads one by one";
}

TModelWriteResult writestructure(const TSchematicBox& box, TByteSink& sink)
{
    if (!structurerefusal(box.width, box.height, box.length).empty())
        return TModelWriteResult::refused;
    return writestructure(box, {0, 0, 0}, {box.width, box.height, box.length}, sink);
}

TModelWriteResult writestructure(const TSchematicBox& box, std::array<std::int32_t, 3> from,
                                 std::array<std::int32_t, 3> size, TByteSink& sink)
{
    if (!within(box, from, size))
        return TModelWriteResult::failed;
    TGzipSink gzip(sink);
    const bool wrote = writestructurenbt(box, from, size, gzip) == TModelWriteResult::written;
    return wrote && gzip.finish() ? TModelWriteResult::written : TModelWriteResult::failed;
}

TModelWriteResult writestructurenbt(const TSchematicBox& box, std::array<std::int32_t, 3> from,
                                    std::array<std::int32_t, 3> size, TByteSink& sink)
{
    if (!within(box, from, size))
        return TModelWriteResult::failed;
    TChunkWriter out(sink);
    TNbtWriter nbt(out);
    nbt.compound("");
    nbt.integer("DataVersion", schematicdataversion);
    intlist(nbt, out, "size", size[0], size[1], size[2]);
    nbt.list("palette", TTag::compound, static_cast<std::int32_t>(box.palette.size()));
    for (const std::string& state : box.palette) {
        nbt.string("Name", state);
        nbt.end();
    }
    nbt.list("blocks", TTag::compound, size[0] * size[1] * size[2]);
    TBlockEntry entry;
    for (std::int32_t y = 0; y < size[1] && !out.failed(); ++y) {
        for (std::int32_t z = 0; z < size[2]; ++z) {
            for (std::int32_t x = 0; x < size[0]; ++x)
                entry.write(out, box.state(from[0] + x, from[1] + y, from[2] + z), x, y, z);
        }
    }
    nbt.list("entities", TTag::compound, 0);
    nbt.end();
    return out.finish();
}
