#include "qtcanvas.h"

#include "toolkit/colors.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A transparent picture of the given size in device pixels holding source at
// its top-left corner; null when there was no memory for it. At the same
// scale the rows are copied as they are, with nothing else to allocate.
QImage placed(const QImage& source, QSize size, int scale)
{
    QImage made(size, QImage::Format_ARGB32_Premultiplied);
    if (made.isNull())
        return made;
    made.setDevicePixelRatio(scale);
    made.fill(Qt::transparent);
    if (source.isNull())
        return made;
    if (source.devicePixelRatio() != scale) {
        QPainter painter(&made);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), source);
        return made;
    }
    const int rows = std::min(source.height(), made.height());
    const auto bytes = static_cast<std::size_t>(std::min(source.width(), made.width())) * sizeof(QRgb);
    for (int row = 0; row < rows; ++row)
        std::memcpy(made.scanLine(row), source.constScanLine(row), bytes);
    return made;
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
    if (!fit())
        throw std::bad_alloc();
    const std::int64_t x1 = std::int64_t{X1} * scale;
    const std::int64_t y1 = std::int64_t{Y1} * scale;
    const std::int64_t x2 = std::int64_t{X2} * scale;
    const std::int64_t y2 = std::int64_t{Y2} * scale;
    fill(x1, y1, x2, y2, Pen.Color);
    fill(x1 + scale, y1 + scale, x2 - scale, y2 - scale, Brush.Color);
    surface.update();
}

// Brings the picture to the area, or to what was drawn where that reaches
// further; false when there was no memory for that.
bool TQtCanvas::fit() noexcept
{
    const QSize wanted = (area * scale).expandedTo(drawn);
    if (image.size() == wanted || (wanted.isEmpty() && image.isNull()))
        return true;
    try {
        QImage fitted = placed(image, wanted, scale);
        if (fitted.isNull() && !wanted.isEmpty())
            return false;
        image = fitted;
        return true;
    } catch (...) {
        return false;
    }
}

// Fills device pixels, cut to the area as it is now.
void TQtCanvas::fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TColor color)
{
    const std::int64_t left = std::max<std::int64_t>(x1, 0);
    const std::int64_t top = std::max<std::int64_t>(y1, 0);
    const std::int64_t right = std::min<std::int64_t>(x2, std::int64_t{area.width()} * scale);
    const std::int64_t bottom = std::min<std::int64_t>(y2, std::int64_t{area.height()} * scale);
    if (left >= right || top >= bottom)
        return;
    const QRgb pixel = torgb(color);
    for (std::int64_t row = top; row < bottom; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(row)));
        std::fill(line + left, line + right, pixel);
    }
    drawn = drawn.expandedTo(QSize(static_cast<int>(right), static_cast<int>(bottom)));
}

void TQtCanvas::resize(int width, int height, int newScale) noexcept
{
    area = QSize(std::max(width, 0), std::max(height, 0));
    newScale = std::max(newScale, 1);
    const int oldScale = scale;
    const QSize oldDrawn = drawn;
    drawn = drawn / oldScale * newScale;
    scale = newScale;
    if (!fit() && newScale != oldScale) {
        // The drawing stays at its old scale, for Qt to stretch.
        scale = oldScale;
        drawn = oldDrawn;
    }
}

// The blank picture is made before anything is let go: without memory for it
// the drawing stays as it was, whole, and the caller learns why.
void TQtCanvas::clear()
{
    const QSize wanted = area * scale;
    // A picture of the same size held by nobody else is wiped where it
    // lies: nothing to allocate, so nothing can fail, and no fresh memory
    // to touch on the first click of a run.
    if (!image.isNull() && image.size() == wanted && image.devicePixelRatio() == scale && image.isDetached()) {
        image.fill(Qt::transparent);
        drawn = QSize();
        surface.update();
        return;
    }
    QImage blank = placed(QImage(), wanted, scale);
    if (blank.isNull() && !wanted.isEmpty())
        throw std::bad_alloc();
    image = std::move(blank);
    drawn = QSize();
    surface.update();
}

QImage TQtCanvas::shown() const
{
    return placed(image, area * scale, scale);
}
