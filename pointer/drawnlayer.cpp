#include "drawnlayer.h"

#include "core/round.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"

#include <algorithm>

namespace {

// The squares of the sponge's cells along one axis. A leaf's corner is its
// parent's corner plus its sub-position times a third of the parent's side,
// summed from the root down: the same sums in the same order as the tree's,
// so every square ends on the very pixel the drawing gave it.
std::vector<TSpan> spongeSpans(double corner, double length, std::int32_t level, std::int32_t across)
{
    std::vector<TSpan> spans(static_cast<std::size_t>(across));
    for (std::int32_t cell = 0; cell < across; ++cell) {
        std::vector<int> digits(static_cast<std::size_t>(level));
        for (std::int32_t i = level - 1, rest = cell; i >= 0; --i, rest /= 3)
            digits[static_cast<std::size_t>(i)] = rest % 3;
        double x = corner;
        double side = length;
        for (int digit : digits) {
            side = side / 3;
            x = x + digit * side;
        }
        spans[static_cast<std::size_t>(cell)] = {Round(x), Round(x + side)};
    }
    return spans;
}

// The cell whose span covers a pixel along one axis.
std::optional<std::int32_t> spanAt(const std::vector<TSpan>& spans, std::int32_t pixel)
{
    const auto found = std::find_if(spans.begin(), spans.end(),
                                    [pixel](TSpan span) { return span.from <= pixel && pixel < span.to; });
    if (found == spans.end())
        return std::nullopt;
    return static_cast<std::int32_t>(found - spans.begin());
}

} // namespace

TDrawnLayer TDrawnLayer::sponge(const TMengerCube& root, std::int32_t level, std::int32_t layer)
{
    TDrawnLayer drawn;
    const TShape shape = TShape::sponge(level);
    const std::int32_t across = shape.across();
    if (shape.nothing() || layer < 0 || layer >= shape.layers())
        return drawn;
    drawn.shapeShown = shape;
    drawn.layerShown = layer;
    drawn.columns = spongeSpans(root.x, root.length, level, across);
    drawn.rows = spongeSpans(root.y, root.length, level, across);
    drawn.keepIfAnythingShows();
    return drawn;
}

TDrawnLayer TDrawnLayer::sphere(const TSphere& sphere, std::int32_t layer, std::int32_t size)
{
    return TDrawnLayer::sphere(sphere.heldshape(), layer, size);
}

TDrawnLayer TDrawnLayer::fitted(const TShape& shape, std::int32_t layer, std::int32_t length)
{
    if (shape.nothing())
        return TDrawnLayer();
    if (shape.kind() == TShape::TKind::sphere)
        return sphere(shape, layer, Round(length / (shape.diameter() + 1.0)));
    if (shape.boxed())
        return boxed(shape, layer, shapesquare(shape, length));
    const TMengerCube root(0, 0, 0, length, 0);
    return sponge(root, shape.level(), layer);
}

TDrawnLayer TDrawnLayer::sphere(const TShape& shape, std::int32_t layer, std::int32_t size)
{
    TDrawnLayer drawn;
    const std::int32_t d = shape.across();
    if (shape.nothing())
        return drawn;
    drawn.shapeShown = shape;
    drawn.layerShown = layer;
    drawn.columns.resize(static_cast<std::size_t>(d));
    for (std::int32_t i = 0; i < d; ++i)
        drawn.columns[static_cast<std::size_t>(i)] = {i * size, i * size + size};
    drawn.rows = drawn.columns;
    drawn.below = layer > 0;
    drawn.keepIfAnythingShows();
    return drawn;
}

std::int32_t TDrawnLayer::shapesquare(const TShape& shape, std::int32_t length)
{
    const std::int32_t n = std::max(shape.columns(), shape.rows());
    if (n <= 0 || length <= 0)
        return 0;
    const std::int32_t rounded = Round(length / (n + 1.0));
    if (static_cast<std::int64_t>(rounded) * n <= length)
        return rounded;
    return length / (n + 1);
}

TDrawnLayer TDrawnLayer::boxed(const TShape& shape, std::int32_t layer, std::int32_t size)
{
    TDrawnLayer drawn;
    if (!shape.boxed())
        return drawn;
    const auto spans = [size](std::int32_t n) {
        std::vector<TSpan> made(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i)
            made[static_cast<std::size_t>(i)] = {i * size, i * size + size};
        return made;
    };
    drawn.shapeShown = shape;
    drawn.layerShown = layer;
    drawn.columns = spans(shape.columns());
    drawn.rows = spans(shape.rows());
    drawn.below = layer > 0;
    drawn.keepIfAnythingShows();
    return drawn;
}

// A shape's layer is asked row by row, as runs: the question costs its rows.
void TDrawnLayer::keepIfAnythingShows()
{
    if (shapeShown.boxed()) {
        const bool squares = !columns.empty() && columns.front().to > columns.front().from;
        for (std::int32_t row = 0; squares && row < rowCount(); ++row) {
            if (!runsOf(row).empty() || !runsBelow(row).empty())
                return;
        }
        *this = TDrawnLayer();
        return;
    }
    const std::int32_t n = across();
    for (std::int32_t row = 0; row < n; ++row) {
        const TSpan rowSpan = rows[static_cast<std::size_t>(row)];
        if (rowSpan.to <= rowSpan.from)
            continue;
        for (std::int32_t column = 0; column < n; ++column) {
            const TSpan columnSpan = columns[static_cast<std::size_t>(column)];
            if (columnSpan.to > columnSpan.from && at({column, row}) != TCellShown::none)
                return;
        }
    }
    *this = TDrawnLayer();
}

std::optional<TCellPlace> TDrawnLayer::cellAt(std::int32_t x, std::int32_t y) const
{
    const std::optional<std::int32_t> column = spanAt(columns, x);
    const std::optional<std::int32_t> row = spanAt(rows, y);
    if (!column || !row)
        return std::nullopt;
    return TCellPlace{*column, *row};
}

TCellShown TDrawnLayer::at(TCellPlace cell) const
{
    if (!holds(cell))
        return TCellShown::none;
    if (shapeShown.block(cell.column, cell.row, layerShown))
        return TCellShown::block;
    if (below && shapeShown.block(cell.column, cell.row, layerShown - 1))
        return TCellShown::below;
    return TCellShown::none;
}

std::vector<std::int32_t> TDrawnLayer::blocksInRow(std::int32_t row) const
{
    std::vector<std::int32_t> found;
    if (shapeShown.boxed()) {
        for (const TShape::TRun run : runsOf(row)) {
            for (std::int32_t column = run.from; column <= run.to; ++column)
                found.push_back(column);
        }
        return found;
    }
    for (std::int32_t column = 0; column < across(); ++column) {
        if (at({column, row}) == TCellShown::block)
            found.push_back(column);
    }
    return found;
}

std::vector<std::int32_t> TDrawnLayer::blocksInColumn(std::int32_t column) const
{
    std::vector<std::int32_t> found;
    for (std::int32_t row = 0; row < rowCount(); ++row) {
        if (at({column, row}) == TCellShown::block)
            found.push_back(row);
    }
    return found;
}

std::vector<TShape::TRun> TDrawnLayer::runsOf(std::int32_t row) const
{
    if (nothing() || row < 0 || row >= rowCount())
        return {};
    return shapeShown.runs(row, layerShown);
}

std::vector<TShape::TRun> TDrawnLayer::runsBelow(std::int32_t row) const
{
    if (!below || nothing() || row < 0 || row >= rowCount())
        return {};
    return shapeShown.runs(row, layerShown - 1);
}
