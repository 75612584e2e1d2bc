// The table of model formats and the writer of each.
#include "modelformat.h"

#include "csvwriter.h"
#include "datapackfiles.h"
#include "datapackzip.h"
#include "faces.h"
#include "litematicwriter.h"
#include "objwriter.h"
#include "schematicbox.h"
#include "spongewriter.h"
#include "stlwriter.h"
#include "structurewriter.h"
#include "voxwriter.h"

#include "solid/cellstore.h"
#include "solid/shape.h"
#include "solid/worldplace.h"

#include <algorithm>
#include <utility>

const std::array<TModelFormatName, 9>& modelformats()
{
    static constexpr std::array<TModelFormatName, 9> formats = {{
        {TModelFormat::obj, "obj", "Wavefront OBJ (*.obj)"},
        {TModelFormat::stl, "stl", "STL (*.stl)"},
        {TModelFormat::vox, "vox", "MagicaVoxel (*.vox)"},
        {TModelFormat::csv, "csv", "Block list (*.csv)"},
        {TModelFormat::schem, "schem", "Sponge schematic (*.schem)"},
        {TModelFormat::schem3, "schem", "Sponge schematic, version 3 (*.schem)"},
        {TModelFormat::litematic, "litematic", "Litematica schematic (*.litematic)"},
        {TModelFormat::datapack, "zip", "Data pack (*.zip)"},
        {TModelFormat::structure, "nbt", "Structure file (*.nbt)"},
    }};
    return formats;
}

const TModelFormatName& modelformat(TModelFormat format)
{
    return modelformats()[static_cast<std::size_t>(format)];
}

bool isschematic(TModelFormat format)
{
    return format == TModelFormat::schem || format == TModelFormat::schem3 || format == TModelFormat::litematic ||
           format == TModelFormat::datapack || format == TModelFormat::structure;
}

std::string modelrefusal(TModelFormat format, const TShape& shape)
{
    if (format == TModelFormat::structure)
        return structurerefusal(shape.columns(), shape.layers(), shape.rows());
    return format == TModelFormat::vox ? voxrefusal(std::max(shape.columns(), shape.rows()), shape.layers()) : std::string();
}

std::string modelnote(TModelFormat format, const TShape& shape)
{
    const std::int32_t widest = std::max(shape.columns(), shape.rows());
    if (format != TModelFormat::structure || (widest <= structureside && shape.layers() <= structureside))
        return std::string();
    return "This solid is " + std::to_string(widest) + " blocks across and " + std::to_string(shape.layers()) +
           " layers high, and a structure block loads at most " + std::to_string(structureside) +
           " blocks along each side: for a structure block, save the solid as a data pack, whose function place "
           "puts its tiles of at most " + std::to_string(structureside) + " blocks a side in place.";
}

TModelWriteResult writemodel(TModelFormat format, std::shared_ptr<const TSolidCells> cells, TByteSink& sink,
                             const std::string& block)
{
    return writemodel(format, std::move(cells), sink, block, TWorldPlace{});
}

TModelWriteResult writemodel(TModelFormat format, std::shared_ptr<const TSolidCells> cells, TByteSink& sink,
                             const std::string& block, const TWorldPlace& place)
{
    const std::string folder = cells ? datapackfolder(*cells) : std::string("solid");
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
    case TModelFormat::structure:
        return writestructure(schematicbox(solid, block), sink);
    case TModelFormat::datapack: {
        std::optional<std::vector<TPackFile>> files = datapackfiles(schematicbox(solid, block), folder, place);
        return files ? writezip(std::move(*files), sink) : TModelWriteResult::failed;
    }
    case TModelFormat::csv:
        break;
    }
    return writecsv(solid, sink);
}

TModelWriteResult writemodel(TModelFormat format, TCellStore& store, const TShape& shape, TByteSink& sink,
                             const std::string& block, const TWorldPlace& place)
{
    if (!modelrefusal(format, shape).empty())
        return TModelWriteResult::refused;
    return writemodel(format, store.of(shape), sink, block, place);
}
