#include "view3dpicture.h"

#include "toolkit/paintercanvas.h"

#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <new>

TView3DPicture::TView3DPicture(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QImage TView3DPicture::picture() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        if (draw)
            draw(canvas, TIsoArea{0, 0, pixels.width(), pixels.height()});
        canvas.flush();
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

void TView3DPicture::redraw()
{
    stale = true;
    update();
}

void TView3DPicture::paintEvent(QPaintEvent*)
{
    shielded([this] {
        const qreal ratio = devicePixelRatioF();
        if (stale || kept.devicePixelRatio() != ratio || kept.deviceIndependentSize() != QSizeF(size())) {
            kept = QImage();
            kept = picture();
            stale = false;
        }
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), kept);
    });
}

void TView3DPicture::wheelEvent(QWheelEvent* event)
{
    event->accept();
    wheel.turn(event->angleDelta().y(), OnMouseWheelUp, OnMouseWheelDown, this);
}

void TView3DPicture::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    kept = QImage();
    stale = true;
}
