#pragma once

#include "bytesink.h"

#include "blockid.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class TShape;
class TSolidCells;
struct TWorldPlace;

// The kinds of model file a solid can be saved as, for the window to list in
// its dialog, and the one call that writes any of them.
// The last five are for the block game, their blocks all of one block the
// person chooses: the schematics of its building tools, then its own data
// pack and structure file, which need no mods.
enum class TModelFormat { obj, stl, vox, csv, schem, schem3, litematic, datapack, structure };

struct TModelFormatName {
    TModelFormat format;
    // Without the dot: "obj".
    std::string_view suffix;
    // "Wavefront OBJ (*.obj)".
    std::string_view filter;
};

// In the order the dialog lists them.
const std::array<TModelFormatName, 9>& modelformats();
const TModelFormatName& modelformat(TModelFormat format);
// Whether the format's blocks are of a block the person chooses.
bool isschematic(TModelFormat format);

// Writes the solid of those cells in that format into the sink, stopping at
// the first failed write; a schematic's blocks in the block given, a block id
// as blockid() makes it. The data pack's functions stand at the place given
// when it is set, and else where whoever runs them stands.
TModelWriteResult writemodel(TModelFormat format, std::shared_ptr<const TSolidCells> cells, TByteSink& sink,
                             const std::string& block = std::string(defaultblock));
TModelWriteResult writemodel(TModelFormat format, std::shared_ptr<const TSolidCells> cells, TByteSink& sink,
                             const std::string& block, const TWorldPlace& place);
// Why that format cannot hold the solid, in plain words; empty when it can.
std::string modelrefusal(TModelFormat format, const TShape& shape);
// What the person should know of a file written in that format, in plain
// words; empty when nothing. A structure file larger than a structure block
// loads says so and names the data pack's tiles.
std::string modelnote(TModelFormat format, const TShape& shape);
