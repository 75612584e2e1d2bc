#include "paintbox.h"

#include "toolkit/handlers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent)
    , canvas(*this)
{
    setMouseTracking(true);
}

void TPaintBox::Refresh()
{
    canvas.clear();
    kept = rect();
}

// Whole device pixels per pixel of the layout: 2 on a screen scaled by 2.
int TPaintBox::scale() const
{
    return std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
}

// Neither a repaint nor a resize may let a failure unwind into Qt's painting.
void TPaintBox::paintEvent(QPaintEvent*)
{
    shielded([this] {
        // Moved to a screen of another density: the picture follows.
        if (canvas.pixelScale() != scale())
            canvas.resize(width(), height(), scale());
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), canvas.picture());
        if (OnPaintOver)
            OnPaintOver(painter);
    });
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    canvas.resize(event->size().width(), event->size().height(), scale());
    QWidget::resizeEvent(event);
    // Shrunk past a resting pointer, the area is no longer under it.
    if (pointerAt && !rect().contains(*pointerAt))
        pointTo(*pointerAt);
    fire(OnResize, this);
}

// A button held down keeps the moves coming from beyond the area's edges.
void TPaintBox::pointTo(QPoint at)
{
    if (rect().contains(at)) {
        pointerAt = at;
        fire(OnMouseMove, this);
        return;
    }
    if (!pointerAt)
        return;
    pointerAt.reset();
    fire(OnMouseLeave, this);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    pointTo(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TPaintBox::leaveEvent(QEvent* event)
{
    pointTo(QPoint(-1, -1));
    QWidget::leaveEvent(event);
}

void TPaintBox::wheelEvent(QWheelEvent* event)
{
    event->accept();
    pointTo(event->position().toPoint());
    wheel.turn(event->angleDelta().y(), OnMouseWheelUp, OnMouseWheelDown, this);
}
