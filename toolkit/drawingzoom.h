#pragma once

#include "toolkit/handlers.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

class QScrollBar;
class TCanvas;
class TPaintBox;

// The drawing area magnified. Ctrl with the wheel zooms about the point under
// the pointer, a touchpad's pinch likewise, and ZoomIn(), ZoomOut() and
// Reset() about the area's centre or back to the whole picture. Zoomed past
// the area, scroll bars lie over its right and bottom edges, far enough to
// bring every square out from under them, and Shift with the wheel moves
// across. The paint box's own picture stays as drawn at its
// size, for copies of it; only what the screen shows is magnified, painted
// anew on whole device pixels so the squares stay sharp at any density.
class TDrawingZoom : public QObject
{
    Q_OBJECT

public:
    // Device pixels per pixel of the paint box's picture, and where the
    // shown part starts in the magnified picture, in device pixels.
    struct TFrame {
        double scale = 1;
        int left = 0;
        int top = 0;
    };
    // Paints the drawing through the frame, on a canvas in device pixels.
    using TPainter = std::function<void(TCanvas& canvas, TFrame frame)>;

    explicit TDrawingZoom(TPaintBox& box);

    TPainter OnPaint;
    // The zoom or the part shown has changed.
    TNotifyEvent OnChange;

    // 1 shows the whole picture; never above the largest set.
    double zoom() const { return factor; }
    bool zoomed() const { return factor > 1; }
    // The top-left of the part shown, in pixels of the magnified picture.
    QPoint scroll() const;
    TFrame frame() const;
    // The part of the area that the bars leave uncovered, in layout pixels.
    QRect visiblePart() const;
    // The zoom at which the squares reach their largest; at least 1. A
    // zoom beyond it comes down to it.
    void SetLargest(double zoom);
    void ZoomAt(double by, QPointF about);
    void ZoomIn();
    void ZoomOut();
    void Reset();
    void ScrollBy(int dx, int dy);
    // What the drawing shows has changed: painted again when next shown.
    void Redraw();
    // Whether the last magnified picture could not be made for want of
    // memory; the one before it is shown meanwhile, and the area says so.
    bool outOfMemory() const { return memoryShort; }
    // While one lives, the paint box shows its own picture, unmagnified,
    // and the bars are hidden: for a copy of what is drawn.
    class TPlain
    {
    public:
        explicit TPlain(TDrawingZoom& zoom);
        ~TPlain();
        TPlain(const TPlain&) = delete;
        TPlain& operator=(const TPlain&) = delete;

    private:
        TDrawingZoom& zoom;
    };

    // Whether a TPlain lives: what is painted now is a copy of the drawing.
    bool plainNow() const { return plain; }

    static constexpr double step = 1.25;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoom(double to, QPointF about);
    void placeBars();
    void changed();
    void paint();

    TPaintBox& box;
    QScrollBar* across;
    QScrollBar* down;
    double factor = 1;
    double largest = 1;
    QImage image;
    bool stale = true;
    bool memoryShort = false;
    bool plain = false;
};
