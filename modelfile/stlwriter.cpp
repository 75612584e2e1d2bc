// Binary STL: an 80-byte header, the number of triangles, then 50 bytes a
// triangle, its normal and its three corners in float32 and a zero word.
#include "stlwriter.h"

#include "chunkwriter.h"
#include "faces.h"
#include "meshcorners.h"

#include <algorithm>
#include <cmath>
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

// The triangle's own normal, of length 1: the side's, unless a corner kept
// apart tilts it a little.
TPoint normalof(const TPoint& a, const TPoint& b, const TPoint& c)
{
    const double u[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
    const double v[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length), static_cast<float>(n[2] / length)};
}

void writetriangle(const TPoint& a, const TPoint& b, const TPoint& c, TChunkWriter& out)
{
    writepoint(normalof(a, b, c), out);
    writepoint(a, out);
    writepoint(b, out);
    writepoint(c, out);
    out.u16(0);
}

void writeface(const TSolidFaces& solid, const TMeshCorners& corners, std::int64_t face, TChunkWriter& out)
{
    const auto apart = static_cast<float>(TMeshCorners::apart);
    TPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const TMeshCorners::TPlace& at = corners.place(corners.corner(face, i));
        p[i] = {static_cast<float>(at.grid.column) + apart * static_cast<float>(at.moved.column),
                static_cast<float>(solid.rows() - at.grid.row) - apart * static_cast<float>(at.moved.row),
                static_cast<float>(at.grid.layer) + apart * static_cast<float>(at.moved.layer)};
    }
    writetriangle(p[0], p[1], p[2], out);
    writetriangle(p[0], p[2], p[3], out);
}

} // namespace

TModelWriteResult writestl(const TSolidFaces& solid, TByteSink& sink)
{
    const TMeshCorners corners(solid);
    TChunkWriter out(sink);
    writeheader(solid, out);
    std::int64_t face = 0;
    for (std::int32_t l = 0; l < solid.layers() && !out.failed(); ++l) {
        for (std::int32_t r = 0; r < solid.rows(); ++r) {
            for (std::int32_t c = 0; c < solid.columns(); ++c) {
                for (TSide side : allsides) {
                    if (solid.shows(c, r, l, side))
                        writeface(solid, corners, face++, out);
                }
            }
        }
    }
    return out.finish();
}
