#include "litematicwriter.h"

#include "chunkwriter.h"
#include "gzipsink.h"
#include "nbtwriter.h"
#include "schematicbox.h"

#include <limits>

namespace {

using TTag = TNbtWriter::TTag;
constexpr std::int32_t formatversion = 6;

void writesize(TNbtWriter& nbt, const char* name, std::int32_t x, std::int32_t y, std::int32_t z)
{
    nbt.compound(name);
    nbt.integer("x", x);
    nbt.integer("y", y);
    nbt.integer("z", z);
    nbt.end();
}

int bitsfor(std::size_t palette)
{
    int bits = 2;
    while ((std::size_t{1} << bits) < palette)
        ++bits;
    return bits;
}

} // namespace

TModelWriteResult writelitematic(const TSchematicBox& box, TByteSink& sink)
{
    const std::int64_t volume = std::int64_t{box.width} * box.height * box.length;
    const int bits = bitsfor(box.palette.size());
    const std::int64_t words = (volume * bits + 63) / 64;
    if (box.width < 0 || box.height < 0 || box.length < 0 || bits > 32 ||
        volume > std::numeric_limits<std::int32_t>::max() || words > std::numeric_limits<std::int32_t>::max())
        return TModelWriteResult::failed;
    std::int64_t blocks = 0;
    for (std::int32_t y = 0; y < box.height; ++y) {
        for (std::int32_t z = 0; z < box.length; ++z) {
            for (std::int32_t x = 0; x < box.width; ++x)
                blocks += box.state(x, y, z) != 0;
        }
    }

    TGzipSink gzip(sink);
    TChunkWriter out(gzip);
    TNbtWriter nbt(out);
    nbt.compound("");
    nbt.integer("Version", formatversion);
    nbt.integer("MinecraftDataVersion", schematicdataversion);
    nbt.compound("Metadata");
    nbt.string("Name", box.name);
    nbt.string("Author", schematicauthor);
    nbt.string("Description", "");
    nbt.integer("RegionCount", 1);
    nbt.integer("TotalVolume", static_cast<std::int32_t>(volume));
    nbt.integer("TotalBlocks", static_cast<std::int32_t>(blocks));
    nbt.longint("TimeCreated", box.time);
    nbt.longint("TimeModified", box.time);
    writesize(nbt, "EnclosingSize", box.width, box.height, box.length);
    nbt.end();

    nbt.compound("Regions");
    nbt.compound(box.name);
    // The region's lowest corner from the schematic's origin, which the loader
    // sets at the builder's feet: the box's paste point is that origin.
    writesize(nbt, "Position", box.offset[0], box.offset[1], box.offset[2]);
    writesize(nbt, "Size", box.width, box.height, box.length);
    nbt.list("BlockStatePalette", TTag::compound, static_cast<std::int32_t>(box.palette.size()));
    for (const std::string& state : box.palette) {
        nbt.string("Name", state);
        nbt.end();
    }
    nbt.longarray("BlockStates", static_cast<std::int32_t>(words));
    std::uint64_t word = 0;
    int filled = 0;
    for (std::int32_t y = 0; y < box.height && !out.failed(); ++y) {
        for (std::int32_t z = 0; z < box.length; ++z) {
            for (std::int32_t x = 0; x < box.width; ++x) {
                const std::uint64_t value = box.state(x, y, z);
                word |= value << filled;
                filled += bits;
                if (filled >= 64) {
                    nbt.word(word);
                    filled -= 64;
                    // The cell's bits that did not fit begin the next word.
                    word = filled > 0 ? value >> (bits - filled) : 0;
                }
            }
        }
    }
    if (filled > 0)
        nbt.word(word);
    for (const char* empty : {"TileEntities", "Entities", "PendingBlockTicks", "PendingFluidTicks"})
        nbt.list(empty, TTag::compound, 0);
    nbt.end();
    nbt.end();
    nbt.end();
    const bool wrote = out.finish() == TModelWriteResult::written;
    return wrote && gzip.finish() ? TModelWriteResult::written : TModelWriteResult::failed;
}
