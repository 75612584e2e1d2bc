// Wavefront OBJ: the corners the visible faces use, numbered in the order
// they are written, then the faces by those numbers.
#include "objwriter.h"

#include "chunkwriter.h"
#include "faces.h"

#include <vector>

namespace {

// The numbers of the grid's corners, 0 for a corner no face uses.
class TCornerNumbers
{
public:
    explicit TCornerNumbers(const TSolidFaces& solid)
        : side(solid.across() + 1), numbers(static_cast<std::size_t>(side) * side * (solid.layers() + 1), 0)
    {
    }
    std::int32_t& at(std::int32_t column, std::int32_t row, std::int32_t layer)
    {
        return numbers[(static_cast<std::size_t>(layer) * side + row) * side + column];
    }
    std::int32_t side;
    std::vector<std::int32_t> numbers;
};

template <class Visit>
void eachface(const TSolidFaces& solid, Visit visit)
{
    for (std::int32_t l = 0; l < solid.layers(); ++l) {
        for (std::int32_t r = 0; r < solid.across(); ++r) {
            for (std::int32_t c = 0; c < solid.across(); ++c) {
                for (TSide side : allsides) {
                    if (solid.shows(c, r, l, side))
                        visit(c, r, l, side);
                }
            }
        }
    }
}

void markcorners(const TSolidFaces& solid, TCornerNumbers& corners)
{
    eachface(solid, [&](std::int32_t c, std::int32_t r, std::int32_t l, TSide side) {
        for (const TCorner& k : sidecorners(side))
            corners.at(c + k.column, r + k.row, l + k.layer) = 1;
    });
}

void writevertices(TCornerNumbers& corners, std::int32_t layers, TChunkWriter& out)
{
    std::int32_t next = 1;
    for (std::int32_t l = 0; l <= layers && !out.failed(); ++l) {
        for (std::int32_t r = 0; r < corners.side; ++r) {
            for (std::int32_t c = 0; c < corners.side; ++c) {
                std::int32_t& number = corners.at(c, r, l);
                if (number == 0)
                    continue;
                number = next++;
                out.text("v ");
                out.number(c);
                out.character(' ');
                out.number(l);
                out.character(' ');
                out.number(r);
                out.character('\n');
            }
        }
    }
}

void writefaces(const TSolidFaces& solid, TCornerNumbers& corners, TChunkWriter& out)
{
    eachface(solid, [&](std::int32_t c, std::int32_t r, std::int32_t l, TSide side) {
        if (out.failed())
            return;
        out.character('f');
        for (const TCorner& k : sidecorners(side)) {
            out.character(' ');
            out.number(corners.at(c + k.column, r + k.row, l + k.layer));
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
    TCornerNumbers corners(solid);
    markcorners(solid, corners);
    writevertices(corners, solid.layers(), out);
    writefaces(solid, corners, out);
    return out.finish();
}
