// The Shapes page's solids as the description answers them at the largest
// size, 384 a side: the figures of a solid new to it (its rows solved, then
// the layer's blocks and the rest, those of that layer and all above), one
// layer's runs once solved, as the drawing and the pointer read them, and
// the cells made for the readers of every cell. Runs in the benchmark
// program beside the handlers' benchmarks; needs no window.

#include "solid/shape.h"
#include "solid/shaperows.h"
#include "solid/solidcells.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t side = TShape::largestShape;

TShape shapeof(int which)
{
    switch (which) {
    case 0:
        return TShape::ellipsoid(side, side, side, 1);
    case 1:
        return TShape::ellipsoid(side, side, side, side);
    case 2:
        return TShape::torus(side, side, side, 1);
    case 3:
        return TShape::torus(side, side, 96, 2);
    case 4:
        return TShape::ellipsoid(side, 300, 200, 1);
    case 5:
        return TShape::torus(side, 300, 96, 2);
    case 6:
        return TShape::cylinder(side, side, side, TShape::TAxis::upright, false, 1);
    case 7:
        return TShape::cone(side, side, side, 1);
    default:
        return TShape::cone(side, 300, side, 1);
    }
}

// A field changed: a solid the description has not seen, its rows solved
// anew each time, and the figures for the middle layer.
void shapes_figures(benchmark::State& state, int which)
{
    const TShape shape = shapeof(which);
    const std::int32_t layer = shape.layers() / 2;
    for (auto _ : state) {
        const TShapeRows rows(shape);
        benchmark::DoNotOptimize(rows.blocks(layer));
        benchmark::DoNotOptimize(rows.blocks(layer, shape.layers() - 1));
    }
    state.SetLabel(shape.name());
}

// The middle layer's runs, row by row, the rows solved already.
void shapes_runs(benchmark::State& state, int which)
{
    const TShape shape = shapeof(which);
    const std::int32_t layer = shape.layers() / 2;
    const auto rows = TShapeRows::of(shape);
    for (auto _ : state) {
        std::size_t runs = 0;
        for (std::int32_t row = 0; row < shape.rows(); ++row)
            runs += rows->runs(row, layer).size();
        benchmark::DoNotOptimize(runs);
    }
    state.SetLabel(shape.name());
}

// Every cell, a byte each, from the solved rows.
void shapes_cells(benchmark::State& state, int which)
{
    const TShape shape = shapeof(which);
    TShapeRows::of(shape);
    for (auto _ : state)
        benchmark::DoNotOptimize(TSolidCells::of(shape).total());
    state.SetLabel(shape.name());
}

// Each row's name, without the argument the library would add to it.
const bool registered = [] {
    const struct {
        const char* name;
        void (*run)(benchmark::State&, int);
        int which;
    } rows[] = {
        {"shapes/ellipsoid/384/wall1/figures", shapes_figures, 0},
        {"shapes/ellipsoid/384/solid/figures", shapes_figures, 1},
        {"shapes/torus/384/wall1/figures", shapes_figures, 2},
        {"shapes/torus/384x384x96/wall2/figures", shapes_figures, 3},
        {"shapes/ellipsoid/384x300x200/wall1/figures", shapes_figures, 4},
        {"shapes/torus/384x300x96/wall2/figures", shapes_figures, 5},
        {"shapes/cylinder/384/wall1/figures", shapes_figures, 6},
        {"shapes/cone/384/wall1/figures", shapes_figures, 7},
        {"shapes/cone/384x300x384/wall1/figures", shapes_figures, 8},
        {"shapes/ellipsoid/384/wall1/runs", shapes_runs, 0},
        {"shapes/torus/384x300x96/wall2/runs", shapes_runs, 5},
        {"shapes/ellipsoid/384/wall1/cells", shapes_cells, 0},
    };
    for (const auto& row : rows)
        benchmark::RegisterBenchmark(row.name, row.run, row.which)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
