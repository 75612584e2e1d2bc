#pragma once

#include "toolkit/handlers.h"
#include "toolkit/qtcanvas.h"
#include "toolkit/wheelnotches.h"

#include <QWidget>

class QPainter;

#include <functional>
#include <optional>

// A drawing area with no background of its own: its parent shows through
// wherever nothing has been drawn. What is drawn on its canvas is kept in a
// picture, so the drawing stays until the next Refresh(), through any resize.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget* parent = nullptr);

    TCanvas& Canvas() { return canvas; }
    // Clears the area: every square drawn before disappears, and the area
    // drawn on from now is the present one. Without memory for that it fails
    // with std::bad_alloc, and the drawing and its area stay as they were.
    void Refresh();
    // What the area shows on top of its parent at its present size, for tests
    // and screenshots: a copy, taken when asked.
    QImage picture() const { return canvas.shown(); }

    // Where the pointer rests over the area, or none while it is elsewhere.
    std::optional<QPoint> pointer() const { return pointerAt; }
    // The area as it was at the last Refresh(), which the drawing since was
    // made on: what was drawn there stays through any resize, and nothing
    // beyond it was drawn.
    QRect keptArea() const { return kept; }

    TNotifyEvent OnMouseMove;      // the pointer moved over the area
    TNotifyEvent OnMouseLeave;     // the pointer left the area
    TNotifyEvent OnMouseWheelUp;   // one notch of the wheel away from the person
    TNotifyEvent OnMouseWheelDown; // one notch towards the person
    TNotifyEvent OnResize;         // the area has a new size, its picture is cut or grown to it
    // Paints over the picture shown, magnified or not: outlines that are
    // no part of the drawing.
    std::function<void(QPainter&)> OnPaintOver;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int scale() const;
    void pointTo(QPoint at);

    TQtCanvas canvas;
    std::optional<QPoint> pointerAt;
    QRect kept;
    TWheelNotches wheel;
};
