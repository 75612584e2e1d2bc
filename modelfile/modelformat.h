#pragma once

#include "bytesink.h"

#include "blockid.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class TShape;
class TSolidCells;

// The kinds of model file a solid can be saved as, for the window to list in
// its dialog, and the one call that writes any of them.
// The last three are schematics of the block game's building tools, whose
// blocks are all of one block the person chooses.
enum class TModelFormat { obj, stl, vox, csv, schem, schem3, litematic };

struct TModelFormatName {
    TModelFormat format;
    // Without the dot: "obj".
    std::string_view suffix;
    // "Wavefront OBJ (*.obj)".
    std::string_view filter;
};

// In the order the dialog lists them.
const std::array<TModelFormatName, 7>& modelformats();
const TModelFormatName& modelformat(TModelFormat format);
// Whether the format's blocks are of a block the person chooses.
bool isschematic(TModelFormat format);

// Writes the solid of those cells in that format into the sink, stopping at
// the first failed write; a schematic's blocks in the block given, a block id
// as blockid() makes it.
TModelWriteResult writemodel(TModelFormat format, std::shared_ptr<const TSolidCells> cells, TByteSink& sink,
                             const std::string& block = std::string(defaultblock));
// Why that format cannot hold the solid, in plain words; empty when it can.
std::string modelrefusal(TModelFormat format, const TShape& shape);
