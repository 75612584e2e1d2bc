#pragma once

#include "core/canvas.h"

#include <QImage>

class QWidget;

// The canvas of a paint box: it paints into a picture that the paint box keeps
// and shows, so a drawing survives any repaint of the window. Coordinates are
// logical pixels; on a high-density screen each one covers scale x scale
// device pixels, so edges stay whole and outlines keep an even width.
class TQtCanvas : public TCanvas
{
public:
    explicit TQtCanvas(QWidget& surface);

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;

    // Takes a new size, keeping what was drawn inside it.
    void resize(int width, int height, int scale);
    // Removes every square drawn so far.
    void clear();
    const QImage& picture() const { return image; }

private:
    void fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TColor color);

    QWidget& surface;
    QImage image;
    int scale = 1;
};
