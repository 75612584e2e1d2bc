// The table of model formats and the writer of each.
#include "modelformat.h"

#include "csvwriter.h"
#include "faces.h"
#include "objwriter.h"
#include "stlwriter.h"
#include "voxwriter.h"

#include "solid/shape.h"

const std::array<TModelFormatName, 4>& modelformats()
{
    static constexpr std::array<TModelFormatName, 4> formats = {{
        {TModelFormat::obj, "obj", "Wavefront OBJ (*.obj)"},
        {TModelFormat::stl, "stl", "STL (*.stl)"},
        {TModelFormat::vox, "vox", "MagicaVoxel (*.vox)"},
        {TModelFormat::csv, "csv", "Block list (*.csv)"},
    }};
    return formats;
}

const TModelFormatName& modelformat(TModelFormat format)
{
    return modelformats()[static_cast<std::size_t>(format)];
}

std::string modelrefusal(TModelFormat format, const TShape& shape)
{
    return format == TModelFormat::vox ? voxrefusal(shape.across(), shape.layers()) : std::string();
}

TModelWriteResult writemodel(TModelFormat format, const TShape& shape, TByteSink& sink)
{
    const TSolidFaces solid(shape);
    switch (format) {
    case TModelFormat::obj:
        return writeobj(solid, sink);
    case TModelFormat::stl:
        return writestl(solid, sink);
    case TModelFormat::vox:
        return writevox(solid, sink);
    case TModelFormat::csv:
        break;
    }
    return writecsv(solid, sink);
}
