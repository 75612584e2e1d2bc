#pragma once

#include "solid/shape.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMengerCube;
class TSphere;

// What one cell of a drawn layer shows: nothing, a black block of the layer,
// or (on the sphere) a gray block of the layer below.
enum class TCellShown : std::uint8_t { none, block, below };

// The pixels from..to-1 along one axis that a cell's square covers.
struct TSpan {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// A cell of the grid: columns count from 0 left to right, rows from 0 top to
// bottom.
struct TCellPlace {
    std::int32_t column = 0;
    std::int32_t row = 0;
    bool operator==(const TCellPlace&) const = default;
};

// The picture a handler left on the drawing area, described as the grid it was
// drawn on: which solid, its level or diameter, the layer, and where each
// column and row of cells lies in pixels. It is taken when the layer is drawn
// and kept apart from the models, so it goes on describing the picture after
// the model has changed without redrawing (a "Reset", a refused diameter).
// Its cells are the solid's description's, asked cell by cell: a layer is
// read a few cells at a time, as the pointer and the cursor move.
// A default one stands for an area with nothing drawn on it.
class TDrawnLayer
{
public:
    TDrawnLayer() = default;
    // The sponge's layer as its draw() paints it: a grid of 3^level cells
    // across the root's side, each square from Round(x) to Round(x + length)
    // of its leaf, holes included.
    static TDrawnLayer sponge(const TMengerCube& root, std::int32_t level, std::int32_t layer);
    // The sphere's layer as its draw() paints it: diameter cells of size
    // pixels from the top-left corner, black over the layer below in gray.
    static TDrawnLayer sphere(const TSphere& sphere, std::int32_t layer, std::int32_t size);
    // The layer of a solid as the window draws it on an area whose shorter
    // side is length pixels: the sponge from the area's corner across
    // length, the sphere in squares of Round(length / (diameter + 1)), a
    // shape of the Shapes page in squares of shapesquare().
    static TDrawnLayer fitted(const TShape& shape, std::int32_t layer, std::int32_t length);
    // A shape's layer of columns x rows cells in squares of size pixels from
    // the top-left corner, black over the layer below in gray, as the sphere's.
    static TDrawnLayer boxed(const TShape& shape, std::int32_t layer, std::int32_t size);
    // The side of a shape's squares on an area whose shorter side is length:
    // as the sphere's, Round(length / (n + 1)) for the longer side's n
    // cells, or where that many squares would pass length, length / (n + 1)
    // rounded down; so a shape as wide, deep and high as a sphere gets the
    // sphere's squares.
    static std::int32_t shapesquare(const TShape& shape, std::int32_t length);

    // The solid the layer belongs to.
    const TShape& shape() const { return shapeShown; }
    std::int32_t layer() const { return layerShown; }
    // Cells along each side of the grid; 0 when nothing is drawn. The
    // Shapes page's layers are not square: their readers go by columnCount()
    // and rowCount(), which for the sponge and the sphere are across().
    std::int32_t across() const { return static_cast<std::int32_t>(columns.size()); }
    std::int32_t columnCount() const { return static_cast<std::int32_t>(columns.size()); }
    std::int32_t rowCount() const { return static_cast<std::int32_t>(rows.size()); }
    // Whether the grid holds the cell.
    bool holds(TCellPlace cell) const
    {
        return cell.column >= 0 && cell.row >= 0 && cell.column < columnCount() && cell.row < rowCount();
    }
    bool nothing() const { return shapeShown.nothing(); }

    // The cell whose square covers pixel (x, y), if any.
    std::optional<TCellPlace> cellAt(std::int32_t x, std::int32_t y) const;
    TCellShown at(TCellPlace cell) const;
    // The columns of the blocks of this layer in a row, and the rows of those
    // in a column, from the smallest.
    std::vector<std::int32_t> blocksInRow(std::int32_t row) const;
    std::vector<std::int32_t> blocksInColumn(std::int32_t column) const;
    // The blocks of a row of the layer shown, and of the layer below where
    // it shows in gray, as the solid's runs; none for a row off the grid.
    std::vector<TShape::TRun> runsOf(std::int32_t row) const;
    std::vector<TShape::TRun> runsBelow(std::int32_t row) const;

    TSpan columnSpan(std::int32_t column) const { return columns.at(static_cast<std::size_t>(column)); }
    TSpan rowSpan(std::int32_t row) const { return rows.at(static_cast<std::size_t>(row)); }

private:
    static TDrawnLayer sphere(const TShape& shape, std::int32_t layer, std::int32_t size);
    // Ends as nothing drawn when no square of the grid shows a pixel.
    void keepIfAnythingShows();

    TShape shapeShown;
    std::int32_t layerShown = 0;
    std::vector<TSpan> columns;
    std::vector<TSpan> rows;
    // Whether the layer below shows in gray, as on the sphere.
    bool below = false;
};
