// The block list, one line a block.
#include "csvwriter.h"

#include "chunkwriter.h"
#include "faces.h"

TModelWriteResult writecsv(const TSolidFaces& solid, TByteSink& sink)
{
    TChunkWriter out(sink);
    out.text("column,row,layer\n");
    for (std::int32_t l = 0; l < solid.layers() && !out.failed(); ++l) {
        for (std::int32_t r = 0; r < solid.rows(); ++r) {
            for (std::int32_t c = 0; c < solid.columns(); ++c) {
                if (!solid.block(c, r, l))
                    continue;
                out.number(c);
                out.character(',');
                out.number(r);
                out.character(',');
                out.number(l);
                out.character('\n');
            }
        }
    }
    return out.finish();
}
