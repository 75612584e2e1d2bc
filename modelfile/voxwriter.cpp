// MagicaVoxel: "VOX " and the version, then a MAIN chunk whose children are
// the SIZE of the model, its voxels (XYZI) and the palette (RGBA). Each
// chunk is its four-letter name, the bytes of its content and of its
// children, then both.
#include "voxwriter.h"

#include "chunkwriter.h"
#include "faces.h"

#include <algorithm>

namespace {

constexpr std::int32_t widest = 256;
constexpr std::uint32_t chunkhead = 12;
constexpr std::uint32_t palettebytes = 256 * 4;
// Colour 1, the blocks' own: a light stone grey.
constexpr std::uint32_t stone = 0xff8c9aa0; // a, b, g, r from the top byte down

void writechunk(TChunkWriter& out, const char* name, std::uint32_t content, std::uint32_t children)
{
    out.bytes(name, 4);
    out.u32(content);
    out.u32(children);
}

void writevoxels(const TSolidFaces& solid, TChunkWriter& out)
{
    const std::int32_t rows = solid.rows();
    for (std::int32_t l = 0; l < solid.layers() && !out.failed(); ++l) {
        for (std::int32_t r = 0; r < rows; ++r) {
            for (std::int32_t c = 0; c < solid.columns(); ++c) {
                if (!solid.block(c, r, l))
                    continue;
                const char voxel[4] = {static_cast<char>(c), static_cast<char>(rows - 1 - r),
                                       static_cast<char>(l), 1};
                out.bytes(voxel, 4);
            }
        }
    }
}

} // namespace

std::string voxrefusal(std::int32_t across, std::int32_t layers)
{
    if (across <= widest && layers <= widest)
        return std::string();
    return "a MagicaVoxel model holds at most " + std::to_string(widest) + " blocks along each side, and this solid is "
           + std::to_string(std::max(across, layers)) + " blocks " + (across >= layers ? "across" : "high");
}

TModelWriteResult writevox(const TSolidFaces& solid, TByteSink& sink)
{
    if (!voxrefusal(std::max(solid.columns(), solid.rows()), solid.layers()).empty())
        return TModelWriteResult::refused;
    TChunkWriter out(sink);
    const auto voxels = static_cast<std::uint32_t>(solid.blocks());
    const std::uint32_t xyzi = 4 + 4 * voxels;
    out.text("VOX ");
    out.u32(150);
    writechunk(out, "MAIN", 0, chunkhead + 12 + chunkhead + xyzi + chunkhead + palettebytes);
    writechunk(out, "SIZE", 12, 0);
    out.u32(static_cast<std::uint32_t>(solid.columns()));
    out.u32(static_cast<std::uint32_t>(solid.rows()));
    out.u32(static_cast<std::uint32_t>(solid.layers()));
    writechunk(out, "XYZI", xyzi, 0);
    out.u32(voxels);
    writevoxels(solid, out);
    writechunk(out, "RGBA", palettebytes, 0);
    for (int i = 0; i < 256; ++i)
        out.u32(stone);
    return out.finish();
}
