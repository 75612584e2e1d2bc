#pragma once

#include "core/canvas.h"

#include <QImage>
#include <QSize>

class QWidget;

// The canvas of a paint box: it paints into a picture that the paint box keeps
// and shows, so a drawing survives any repaint of the window. Coordinates are
// logical pixels; on a high-density screen each one covers scale x scale
// device pixels, so edges stay whole and outlines keep an even width.
//
// The picture keeps every pixel drawn within the area at the time, whatever
// the area's size since: a window shrunk and restored shows the same drawing.
// It is the area's size, or larger where a shrink hid part of what was drawn,
// so it is never larger than the largest area drawn on since the last
// clearing, or the area itself.
class TQtCanvas : public TCanvas
{
public:
    explicit TQtCanvas(QWidget& surface);

    // Fails with std::bad_alloc when the picture cannot grow to the area.
    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override;
    // Filled within the area as it is now, edges not smoothed.

    // Takes the area's new size; what was drawn stays. A new scale redraws the
    // picture at that scale. Short of memory the old picture stays as it is.
    void resize(int width, int height, int scale) noexcept;
    // Removes every square drawn so far, or, when there is no memory for the
    // blank picture, fails with std::bad_alloc and changes nothing.
    void clear();
    const QImage& picture() const { return image; }
    // What the area shows at its present size: the picture cut or padded to it.
    QImage shown() const;
    int pixelScale() const { return scale; }

private:
    bool fit() noexcept;
    void fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, TColor color);

    QWidget& surface;
    QImage image;
    // The area in logical pixels, and how far right and down the squares drawn
    // since the last clearing reach, in device pixels.
    QSize area;
    QSize drawn;
    int scale = 1;
};
