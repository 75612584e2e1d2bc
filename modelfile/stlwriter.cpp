// Binary STL: an 80-byte header, the number of triangles, then 50 bytes a
// triangle, its normal and its three corners in float32 and a zero word.
#include "stlwriter.h"

#include "chunkwriter.h"
#include "faces.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void writeheader(const TSolidFaces& solid, TChunkWriter& out)
{
    // Readers take a header opening with "solid" for a text file.
    const std::string text = "Quarrymate: " + solid.name() + ", 1 mm a block, Z up";
    char header[80] = {};
    std::memcpy(header, text.data(), std::min(text.size(), sizeof header));
    out.bytes(header, sizeof header);
    out.u32(static_cast<std::uint32_t>(2 * solid.faces()));
}

struct TPoint {
    float x;
    float y;
    float z;
};

void writepoint(const TPoint& p, TChunkWriter& out)
{
    out.f32(p.x);
    out.f32(p.y);
    out.f32(p.z);
}

void writetriangle(const TPoint& normal, const TPoint& a, const TPoint& b, const TPoint& c, TChunkWriter& out)
{
    writepoint(normal, out);
    writepoint(a, out);
    writepoint(b, out);
    writepoint(c, out);
    out.u16(0);
}

void writeface(const TSolidFaces& solid, std::int32_t c, std::int32_t r, std::int32_t l, TSide side,
               TChunkWriter& out)
{
    const TCorner step = sidestep(side);
    const TPoint normal{static_cast<float>(step.column), static_cast<float>(-step.row),
                        static_cast<float>(step.layer)};
    TPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const TCorner& k = sidecorners(side)[static_cast<std::size_t>(i)];
        p[i] = {static_cast<float>(c + k.column), static_cast<float>(solid.across() - r - k.row),
                static_cast<float>(l + k.layer)};
    }
    writetriangle(normal, p[0], p[1], p[2], out);
    writetriangle(normal, p[0], p[2], p[3], out);
}

} // namespace

TModelWriteResult writestl(const TSolidFaces& solid, TByteSink& sink)
{
    TChunkWriter out(sink);
    writeheader(solid, out);
    for (std::int32_t l = 0; l < solid.layers() && !out.failed(); ++l) {
        for (std::int32_t r = 0; r < solid.across(); ++r) {
            for (std::int32_t c = 0; c < solid.across(); ++c) {
                for (TSide side : allsides) {
                    if (solid.shows(c, r, l, side))
                        writeface(solid, c, r, l, side, out);
                }
            }
        }
    }
    return out.finish();
}
