#include "spongewriter.h"

#include "chunkwriter.h"
#include "gzipsink.h"
#include "nbtwriter.h"
#include "schematicbox.h"

#include <array>
#include <limits>

namespace {

using TTag = TNbtWriter::TTag;

int varintbytes(std::uint32_t value)
{
    int bytes = 1;
    for (; value > 0x7F; value >>= 7)
        ++bytes;
    return bytes;
}

template <class Each>
void eachcell(const TSchematicBox& box, Each each)
{
    for (std::int32_t y = 0; y < box.height; ++y) {
        for (std::int32_t z = 0; z < box.length; ++z) {
            for (std::int32_t x = 0; x < box.width; ++x)
                each(box.state(x, y, z));
        }
    }
}

void writepalette(const TSchematicBox& box, TNbtWriter& nbt)
{
    nbt.compound("Palette");
    for (std::size_t i = 0; i < box.palette.size(); ++i)
        nbt.integer(box.palette[i], static_cast<std::int32_t>(i));
    nbt.end();
}

void writedata(const TSchematicBox& box, const char* name, std::int64_t bytes, TNbtWriter& nbt, TChunkWriter& out)
{
    nbt.bytearray(name, static_cast<std::int32_t>(bytes));
    eachcell(box, [&out](std::uint32_t value) {
        char varint[5];
        int used = 0;
        for (; value > 0x7F; value >>= 7)
            varint[used++] = static_cast<char>(0x80 | (value & 0x7F));
        varint[used++] = static_cast<char>(value);
        out.bytes(varint, static_cast<std::size_t>(used));
    });
}

} // namespace

TModelWriteResult writesponge(const TSchematicBox& box, int version, TByteSink& sink)
{
    constexpr std::int32_t longest = 0xFFFF;
    if (box.width > longest || box.height > longest || box.length > longest || box.width < 0 || box.height < 0 ||
        box.length < 0)
        return TModelWriteResult::failed;
    // A state below 128 is one byte, so a palette of at most 128 states
    // needs no walk through the cells to count them.
    std::int64_t bytes = 0;
    if (box.palette.size() <= 0x80)
        bytes = std::int64_t{box.width} * box.height * box.length;
    else
        eachcell(box, [&bytes](std::uint32_t value) { bytes += varintbytes(value); });
    if (bytes > std::numeric_limits<std::int32_t>::max())
        return TModelWriteResult::failed;

    TGzipSink gzip(sink);
    TChunkWriter out(gzip);
    TNbtWriter nbt(out);
    if (version >= 3)
        nbt.compound("");
    nbt.compound("Schematic");
    nbt.integer("Version", version >= 3 ? 3 : 2);
    nbt.integer("DataVersion", schematicdataversion);
    nbt.shortint("Width", static_cast<std::int16_t>(static_cast<std::uint16_t>(box.width)));
    nbt.shortint("Height", static_cast<std::int16_t>(static_cast<std::uint16_t>(box.height)));
    nbt.shortint("Length", static_cast<std::int16_t>(static_cast<std::uint16_t>(box.length)));
    nbt.compound("Metadata");
    nbt.string("Name", box.name);
    nbt.string("Author", schematicauthor);
    nbt.longint("Date", box.time);
    if (version < 3) {
        nbt.integer("WEOffsetX", box.offset[0]);
        nbt.integer("WEOffsetY", box.offset[1]);
        nbt.integer("WEOffsetZ", box.offset[2]);
    }
    nbt.end();
    if (version >= 3) {
        nbt.intarray("Offset", box.offset);
        nbt.compound("Blocks");
        writepalette(box, nbt);
        writedata(box, "Data", bytes, nbt, out);
        nbt.list("BlockEntities", TTag::compound, 0);
        nbt.end();
    } else {
        // WorldEdit takes the paste point as Offset less the WEOffset, so
        // Offset stays at the origin.
        const std::array<std::int32_t, 3> origin{};
        nbt.intarray("Offset", origin);
        nbt.integer("PaletteMax", static_cast<std::int32_t>(box.palette.size()));
        writepalette(box, nbt);
        writedata(box, "BlockData", bytes, nbt, out);
        nbt.list("BlockEntities", TTag::compound, 0);
    }
    nbt.end();
    if (version >= 3)
        nbt.end();
    const bool wrote = out.finish() == TModelWriteResult::written;
    return wrote && gzip.finish() ? TModelWriteResult::written : TModelWriteResult::failed;
}
