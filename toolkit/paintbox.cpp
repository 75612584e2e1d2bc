#include "paintbox.h"

#include "toolkit/handlers.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

TPaintBox::TPaintBox(QWidget* parent)
    : QWidget(parent)
    , canvas(*this)
{
}

void TPaintBox::Refresh()
{
    canvas.clear();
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
    });
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    canvas.resize(event->size().width(), event->size().height(), scale());
    QWidget::resizeEvent(event);
}
