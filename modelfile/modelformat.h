#pragma once

#include "bytesink.h"

#include <array>
#include <string>
#include <string_view>

class TShape;

// The kinds of model file a solid can be saved as, for the window to list in
// its dialog, and the one call that writes any of them.
enum class TModelFormat { obj, stl, vox, csv };

struct TModelFormatName {
    TModelFormat format;
    // Without the dot: "obj".
    std::string_view suffix;
    // "Wavefront OBJ (*.obj)".
    std::string_view filter;
};

// In the order the dialog lists them.
const std::array<TModelFormatName, 4>& modelformats();
const TModelFormatName& modelformat(TModelFormat format);

// Writes the solid in that format into the sink, stopping at the first
// failed write; a solid the format cannot hold is refused unwritten.
TModelWriteResult writemodel(TModelFormat format, const TShape& shape, TByteSink& sink);
// Why that format cannot hold the solid, in plain words; empty when it can.
std::string modelrefusal(TModelFormat format, const TShape& shape);
