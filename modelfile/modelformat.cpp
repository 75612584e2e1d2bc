// The table of model formats and the writer of each.
#include "modelformat.h"

#include "csvwriter.h"
#include "faces.h"
#include "litematicwriter.h"
#include "objwriter.h"
#include "schematicbox.h"
#include "spongewriter.h"
#include "stlwriter.h"
#include "voxwriter.h"

#include "solid/shape.h"

const std::array<TModelFormatName, 7>& modelformats()
{
    static constexpr std::array<TModelFormatName, 7> formats = {{
        {TModelFormat::obj, "obj", "Wavefront OBJ (*.obj)"},
        {TModelFormat::stl, "stl", "STL (*.stl)"},
        {TModelFormat::vox, "vox", "MagicaVoxel (*.vox)"},
        {TModelFormat::csv, "csv", "Block list (*.csv)"},
        {TModelFormat::schem, "schem", "Sponge schematic (*.schem)"},
        {TModelFormat::schem3, "schem", "Sponge schematic, version 3 (*.schem)"},
        {TModelFormat::litematic, "litematic", "Litematica schematic (*.litematic)"},
    }};
    return formats;
}

const TModelFormatName& modelformat(TModelFormat format)
{
    return modelformats()[static_cast<std::size_t>(format)];
}

bool isschematic(TModelFormat format)
{
    return format == TModelFormat::schem || format == TModelFormat::schem3 || format == TModelFormat::litematic;
}

std::string modelrefusal(TModelFormat format, const TShape& shape)
{
    return format == TModelFormat::vox ? voxrefusal(shape.across(), shape.layers()) : std::string();
}

TModelWriteResult writemodel(TModelFormat format, std::shared_ptr<const TSolidCells> cells, TByteSink& sink,
                             const std::string& block)
{
    const TSolidFaces solid(std::move(cells));
    switch (format) {
    case TModelFormat::obj:
        return writeobj(solid, sink);
    case TModelFormat::stl:
        return writestl(solid, sink);
    case TModelFormat::vox:
        return writevox(solid, sink);
    case TModelFormat::schem:
        return writesponge(schematicbox(solid, block), 2, sink);
    case TModelFormat::schem3:
        return writesponge(schematicbox(solid, block), 3, sink);
    case TModelFormat::litematic:
        return writelitematic(schematicbox(solid, block), sink);
    case TModelFormat::csv:
        break;
    }
    return writecsv(solid, sink);
}
