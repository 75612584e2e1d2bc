#include "datapackruns.h"

#include "schematicbox.h"

std::vector<TRun> rowruns(const TSchematicBox& box, std::int32_t y, std::int32_t z)
{
    std::vector<TRun> runs;
    if (box.palette.size() < 2)
        return runs;
    for (std::int32_t x = 0; x < box.width; ++x) {
        if (box.state(x, y, z) == 0)
            continue;
        if (!runs.empty() && runs.back().to == x - 1)
            runs.back().to = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}
