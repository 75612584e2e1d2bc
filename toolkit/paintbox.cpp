#include "paintbox.h"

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

void TPaintBox::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another density: the picture follows.
    if (canvas.picture().devicePixelRatio() != scale())
        canvas.resize(width(), height(), scale());
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), canvas.picture());
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    canvas.resize(event->size().width(), event->size().height(), scale());
    QWidget::resizeEvent(event);
}
