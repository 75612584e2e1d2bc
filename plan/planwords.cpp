#include "planwords.h"

#include "buildstanding.h"
#include "plansolid.h"

#include "core/builderwords.h"

namespace {

const char* const enDash = "\xE2\x80\x93";

} // namespace

std::string span(std::int32_t first, std::int32_t count)
{
    return std::to_string(first) + enDash + std::to_string(first + count - 1);
}

std::string blockstext(std::int64_t blocks)
{
    return counted(blocks, "block", "blocks") + " (" + stackstext(blocks) + ")";
}

std::string layerheading(const TPlanSolid& solid, std::int32_t layer)
{
    const std::string heading = solid.name() + ": layer " + std::to_string(layer) + " (" + ordinal(layer + 1) + " of " +
                                countwords(solid.layers()) + ")";
    return solid.place.set ? heading + ", " + solid.place.heightwords(layer) : heading;
}

std::string sheetheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t sheet, const TSheetSplit& split)
{
    const TSheetSplit::TPart part = split.part(sheet);
    const bool whole = part.columns == solid.across() && part.rows == solid.across();
    if (split.sheets() == 1 && whole)
        return layerheading(solid, layer);
    const std::string which =
        split.sheets() == 1 ? "" : ", sheet " + std::to_string(sheet + 1) + " of " + std::to_string(split.sheets());
    return layerheading(solid, layer) + which + ": columns " + span(part.firstcolumn, part.columns) + ", rows " +
           span(part.firstrow, part.rows);
}

std::string rowsheading(const TPlanSolid& solid, std::int32_t layer, std::int32_t firstrow, std::int32_t lastrow)
{
    const std::string rows =
        firstrow == lastrow ? "row " + std::to_string(firstrow) : "rows " + span(firstrow, lastrow - firstrow + 1);
    return layerheading(solid, layer) + ", blocks row by row: " + rows;
}

std::vector<std::string> layerfigures(const TPlanSolid& solid, std::int32_t layer)
{
    std::vector<std::string> lines{
        "This layer: " + blockstext(solid.blocks(layer)),
        "The rest, this layer and every later one: " + blockstext(solid.rest(layer))};
    // The bottom layer has none under it, so nothing on its page is gray.
    if (solid.showsbelow() && layer > 0)
        lines.push_back("Gray: the blocks of the layer below, for orientation.");
    return lines;
}

std::vector<std::string> totalslines(const TPlanSolid& solid, TPlanLayout layout)
{
    const std::int32_t fullest = solid.shape().fullestlayer();
    const std::int32_t last = solid.layers() - 1;
    const std::string follows =
        layout == TPlanLayout::compact
            ? "After the table of materials each page shows one layer, from layer 0 up."
            : "After the table of materials the layers follow from layer 0 up, each on its sheets, then its blocks "
              "row by row.";
    std::vector<std::string> lines{
        "Blocks: " + blockstext(solid.total()),
        "Layers: " + countwords(solid.layers()) + ", numbered 0 to " + std::to_string(last),
        "Layers are counted from 0, as in the window: layer 0 is the bottom one, the 1st.",
        "Fullest layer: layer " + std::to_string(fullest) + ", " +
            blockstext(solid.blocks(fullest)),
        "A stack holds 64 blocks. " + follows};
    if (!solid.built.empty())
        lines.insert(lines.begin() + 1, buildstanding(solid.shape(), solid.built));
    return lines;
}

TTableWords tablewords(const TPlanSolid& solid, TPlanLayout layout, std::int32_t first, std::int32_t lines,
                       const std::vector<std::int32_t>& sheetspage, const std::vector<std::int32_t>& rowspage)
{
    const bool compact = layout == TPlanLayout::compact;
    const std::string layers = lines == solid.layers() ? "" : ", layers " + span(first, lines);
    TTableWords words;
    words.heading = solid.name() + ": materials, layer by layer" + layers;
    words.explained = {compact ? "Page: the page the layer is drawn on."
                               : "Sheets, Rows: the pages its sheets and its rows begin on.",
                       "The rest: the blocks of that layer and every later one."};
    words.cells.push_back(compact ? std::vector<std::string>{"Layer", "Blocks", "In stacks", "The rest", "Page"}
                                  : std::vector<std::string>{"Layer", "Blocks", "In stacks", "The rest", "Sheets",
                                                             "Rows"});
    if (!solid.built.empty())
        words.cells.front().push_back("Built");
    auto number = [](std::int32_t page) { return page < 0 ? std::string(enDash) : std::to_string(page + 1); };
    for (std::int32_t layer = first; layer < first + lines; ++layer) {
        const auto here = static_cast<std::size_t>(layer);
        std::vector<std::string> line{std::to_string(layer) + " (" + ordinal(layer + 1) + " of " +
                                          countwords(solid.layers()) + ")",
                                      countwords(solid.blocks(here)), stackstext(solid.blocks(here)),
                                      countwords(solid.rest(layer)), number(sheetspage.at(here))};
        if (!compact)
            line.push_back(number(rowspage.at(here)));
        if (!solid.built.empty())
            line.push_back(solid.built.count(layer) ? "built" : "");
        words.cells.push_back(std::move(line));
    }
    return words;
}
