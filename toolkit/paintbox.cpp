#include "paintbox.h"

#include <QPainter>
#include <QResizeEvent>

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

void TPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), canvas.picture());
}

void TPaintBox::resizeEvent(QResizeEvent* event)
{
    const int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatioF())));
    canvas.resize(event->size().width(), event->size().height(), scale);
    QWidget::resizeEvent(event);
}
