#include "view3dpicture.h"

#include "toolkit/colors.h"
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
    const QSize pixels = this->pixels();
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(background);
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

// A picture is made when it went stale or the size in device pixels changed;
// a plain repaint shows the one kept. When there is no memory for it, the
// area shows the background and the failure is told once: no box opens from
// a paint, and the same picture is not tried again at every expose. Telling
// the failure may change the window's layout, and with it this widget's
// size, so after a failure only a new picture, a new size of the window or a
// new pixel density tries again.
void TView3DPicture::paintEvent(QPaintEvent*)
{
    shielded([this] {
        const qreal ratio = devicePixelRatioF();
        const QSize wanted = pixels();
        const QSize windowsize = window()->size();
        const bool changed = kept.size() != wanted || kept.devicePixelRatio() != ratio;
        const bool retold = unmade && windowsize == triedwindow && ratio == triedratio;
        if (stale || (changed && !retold)) {
            stale = false;
            triedwindow = windowsize;
            triedratio = ratio;
            kept = QImage();
            try {
                kept = picture();
                ++made;
            } catch (const std::bad_alloc&) {
                kept = QImage();
            }
            tell(kept.isNull());
        }
        QPainter painter(this);
        if (kept.isNull())
            painter.fillRect(rect(), background);
        else
            painter.drawImage(QPoint(0, 0), kept);
    });
}

void TView3DPicture::tell(bool failed)
{
    if (failed == unmade)
        return;
    unmade = failed;
    if (OnMade)
        OnMade(!failed);
}

QSize TView3DPicture::pixels() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize size(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    return size.expandedTo(QSize(1, 1));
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
