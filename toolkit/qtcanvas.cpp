#include "qtcanvas.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

QRgb toRgb(TColor color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

TQtCanvas::TQtCanvas(QWidget& surface)
    : surface(surface)
{
}

void TQtCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (X2 <= X1 || Y2 <= Y1)
        return;
    const std::int64_t x1 = std::int64_t{X1} * scale;
    const std::int64_t y1 = std::int64_t{Y1} * scale;
    const std::int64_t x2 = std::int64_t{X2} * scale;
    const std::int64_t y2 = std::int64_t{Y2} * scale;
    fill(x1, y1, x2, y2, Pen.Color);
    fill(x1 + scale, y1 + scale, x2 - scale, y2 - scale, Brush.Color);
    surface.update();
}

void TQtCanvas::fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TColor color)
{
    const std::int64_t left = std::max<std::int64_t>(x1, 0);
    const std::int64_t top = std::max<std::int64_t>(y1, 0);
    const std::int64_t right = std::min<std::int64_t>(x2, image.width());
    const std::int64_t bottom = std::min<std::int64_t>(y2, image.height());
    if (left >= right || top >= bottom)
        return;
    const QRgb pixel = toRgb(color);
    for (std::int64_t row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
        std::fill(line + left, line + right, pixel);
    }
}

void TQtCanvas::resize(int width, int height, int newScale)
{
    newScale = std::max(newScale, 1);
    QImage resized(std::max(width, 0) * newScale, std::max(height, 0) * newScale,
                   QImage::Format_ARGB32_Premultiplied);
    resized.setDevicePixelRatio(newScale);
    resized.fill(Qt::transparent);
    if (!image.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), image);
    }
    image = resized;
    scale = newScale;
}

void TQtCanvas::clear()
{
    image.fill(Qt::transparent);
    surface.update();
}
