#include "schematicbox.h"

#include "blockid.h"
#include "faces.h"

#include "solid/worldplace.h"

#include <chrono>

TSchematicBox schematicbox(const TSolidFaces& solid, const std::string& block)
{
    TSchematicBox box;
    box.name = solid.name();
    box.width = solid.columns();
    box.length = solid.rows();
    box.height = solid.layers();
    box.palette = {std::string(airblock)};
    // Air as the block leaves a box of air, with air once in its palette.
    if (block != airblock) {
        box.palette.push_back(block);
        box.state = [&solid](std::int32_t x, std::int32_t y, std::int32_t z) -> std::uint32_t {
            return solid.block(x, z, y) ? 1 : 0;
        };
    } else {
        box.state = [](std::int32_t, std::int32_t, std::int32_t) -> std::uint32_t { return 0; };
    }
    box.offset = {-pastecell(solid.columns()), 0, -pastecell(solid.rows())};
    box.time = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return box;
}
