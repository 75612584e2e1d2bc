#pragma once

#include "core/canvas.h"

#include <QRect>

#include <vector>

class QPainter;

// A canvas on a QPainter, for pages that leave the window: a PDF or an image.
// One canvas unit is one device unit of the painter. Plain fills of one colour
// that follow each other are painted as one, which keeps a page of thousands
// of squares small and quick; call flush() before the page ends. Polygons of
// one colour that follow each other share the painter's brush.
class TPainterCanvas : public TCanvas
{
public:
    explicit TPainterCanvas(QPainter& painter);
    ~TPainterCanvas() override;

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    void TextOut(std::int32_t X, std::int32_t Y, const std::string& Text) override;
    void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    // Painted at once, edges not smoothed.
    void Polygon(const TPointF* Points, std::int32_t Count) override;

    // Paints the fills still held back.
    void flush();

private:
    void fill(const QRect& area, TColor color);

    QPainter& painter;
    std::vector<QRect> pending;
    TColor pendingColor = clBlack;
    // Whether the painter holds no pen and the brush of polygonColor.
    bool polygonBrush = false;
    TColor polygonColor = clBlack;
};
