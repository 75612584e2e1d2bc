// Wavefront OBJ: the corners of the mesh, numbered in the order they are
// written, then the faces by those numbers.
#include "objwriter.h"

#include "chunkwriter.h"
#include "faces.h"
#include "meshcorners.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

template <class Visit>
void eachface(const TSolidFaces& solid, Visit visit)
{
    std::int64_t face = 0;
    for (std::int32_t l = 0; l < solid.layers(); ++l) {
        for (std::int32_t r = 0; r < solid.rows(); ++r) {
            for (std::int32_t c = 0; c < solid.columns(); ++c) {
                for (TSide side : allsides) {
                    if (solid.shows(c, r, l, side))
                        visit(face++, side);
                }
            }
        }
    }
}

// A coordinate in sixty-fourths of a block, never negative, in as few
// decimals as it needs: "3", "2.984375".
void sixtyfourths(std::int64_t value, TChunkWriter& out)
{
    out.number(value / 64);
    std::int64_t fraction = value % 64 * 15625;
    if (fraction == 0)
        return;
    out.character('.');
    for (std::int64_t digit = 100000; fraction != 0; digit /= 10) {
        out.character(static_cast<char>('0' + fraction / digit));
        fraction %= digit;
    }
}

// The mesh's corners numbered from 1, in the order of the grid's corners
// they lie at: by layer, row and column.
std::vector<std::int32_t> writevertices(const TMeshCorners& corners, TChunkWriter& out)
{
    std::vector<std::int32_t> order(static_cast<std::size_t>(corners.count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        const TCorner& p = corners.place(a).grid;
        const TCorner& q = corners.place(b).grid;
        return std::tie(p.layer, p.row, p.column) < std::tie(q.layer, q.row, q.column);
    });
    std::vector<std::int32_t> numbers(order.size());
    std::int32_t next = 1;
    for (std::int32_t corner : order) {
        if (out.failed())
            break;
        numbers[static_cast<std::size_t>(corner)] = next++;
        const TMeshCorners::TPlace& at = corners.place(corner);
        out.text("v ");
        sixtyfourths(64 * std::int64_t{at.grid.column} + at.moved.column, out);
        out.character(' ');
        sixtyfourths(64 * std::int64_t{at.grid.layer} + at.moved.layer, out);
        out.character(' ');
        sixtyfourths(64 * std::int64_t{at.grid.row} + at.moved.row, out);
        out.character('\n');
    }
    return numbers;
}

void writefaces(const TSolidFaces& solid, const TMeshCorners& corners, const std::vector<std::int32_t>& numbers,
                TChunkWriter& out)
{
    eachface(solid, [&](std::int64_t face, TSide) {
        if (out.failed())
            return;
        out.character('f');
        for (int i = 0; i < 4; ++i) {
            out.character(' ');
            out.number(numbers[static_cast<std::size_t>(corners.corner(face, i))]);
        }
        out.character('\n');
    });
}

} // namespace

TModelWriteResult writeobj(const TSolidFaces& solid, TByteSink& sink)
{
    TChunkWriter out(sink);
    out.text("# ");
    out.text(solid.name());
    out.text("\n# written by Quarrymate: one unit a block, Y up, only the faces that show\n");
    const TMeshCorners corners(solid);
    const std::vector<std::int32_t> numbers = writevertices(corners, out);
    writefaces(solid, corners, numbers, out);
    return out.finish();
}
