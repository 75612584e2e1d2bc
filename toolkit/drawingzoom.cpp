#include "drawingzoom.h"

#include "core/canvas.h"
#include "core/round.h"
#include "toolkit/paintbox.h"

#include <QEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Pixels of the magnified picture that one notch of Shift with the wheel
// moves, and one step of a bar's arrows.
constexpr int wheelStep = 40;
constexpr int barStep = 20;

// Squares on a picture in device pixels, outlined outline pixels wide, as
// the paint box's canvas outlines them one layout pixel wide.
class TDeviceCanvas : public TCanvas
{
public:
    TDeviceCanvas(QImage& image, int outline)
        : image(image)
        , outline(outline)
    {
    }

    void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) override
    {
        if (X2 <= X1 || Y2 <= Y1)
            return;
        const QRect outer(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
        fill(outer, Pen.Color);
        fill(outer.adjusted(outline, outline, -outline, -outline), Brush.Color);
    }

private:
    void fill(QRect area, TColor color)
    {
        area = area.intersected(image.rect());
        if (area.isEmpty())
            return;
        const QRgb rgb = qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                              static_cast<int>((color >> 16) & 0xFF));
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line + area.left(), line + area.right() + 1, rgb);
        }
    }

    QImage& image;
    int outline;
};

} // namespace

TDrawingZoom::TDrawingZoom(TPaintBox& box)
    : QObject(&box)
    , box(box)
    , across(new QScrollBar(Qt::Horizontal, &box))
    , down(new QScrollBar(Qt::Vertical, &box))
{
    for (QScrollBar* bar : {across, down}) {
        bar->hide();
        bar->setSingleStep(barStep);
        connect(bar, &QScrollBar::valueChanged, this, [this] { changed(); });
    }
    across->setAccessibleName(QStringLiteral("Across the drawing"));
    down->setAccessibleName(QStringLiteral("Down the drawing"));
    box.installEventFilter(this);
}

QPoint TDrawingZoom::scroll() const
{
    return {across->value(), down->value()};
}

TDrawingZoom::TFrame TDrawingZoom::frame() const
{
    const double ratio = box.devicePixelRatioF();
    return {factor * ratio, Round(across->value() * ratio), Round(down->value() * ratio)};
}

QRect TDrawingZoom::visiblePart() const
{
    QRect part = box.rect();
    if (!across->isHidden())
        part.setBottom(across->geometry().top() - 1);
    if (!down->isHidden())
        part.setRight(down->geometry().left() - 1);
    return part;
}

void TDrawingZoom::SetLargest(double zoom)
{
    largest = std::max(1.0, zoom);
    if (factor > largest)
        setZoom(largest, QRectF(box.rect()).center());
}

void TDrawingZoom::ZoomAt(double by, QPointF about)
{
    setZoom(factor * by, about);
}

void TDrawingZoom::ZoomIn()
{
    setZoom(factor * step, QRectF(box.rect()).center());
}

void TDrawingZoom::ZoomOut()
{
    setZoom(factor / step, QRectF(box.rect()).center());
}

void TDrawingZoom::Reset()
{
    setZoom(1, QPointF());
}

void TDrawingZoom::ScrollBy(int dx, int dy)
{
    across->setValue(across->value() + dx);
    down->setValue(down->value() + dy);
}

void TDrawingZoom::Redraw()
{
    stale = true;
    if (zoomed())
        box.update();
}

// The point of the picture under about stays under it.
void TDrawingZoom::setZoom(double to, QPointF about)
{
    to = std::clamp(to, 1.0, largest);
    if (to == factor)
        return;
    const QPointF at = (about + QPointF(scroll())) / factor;
    factor = to;
    {
        const QSignalBlocker quietAcross(across);
        const QSignalBlocker quietDown(down);
        placeBars();
        across->setValue(static_cast<int>(std::lround(at.x() * factor - about.x())));
        down->setValue(static_cast<int>(std::lround(at.y() * factor - about.y())));
    }
    changed();
}

// Each bar spans the edge it lies on, short of the other bar where both
// show, and scrolls far enough that the picture's far edge comes out from
// under the other bar, so the squares along it, and the cursor on them, are
// seen. A copy of the drawing hides the bars but keeps their ranges.
void TDrawingZoom::placeBars()
{
    const int width = box.width();
    const int height = box.height();
    const int extraX = static_cast<int>(std::ceil(width * factor)) - width;
    const int extraY = static_cast<int>(std::ceil(height * factor)) - height;
    const bool barAcross = zoomed() && extraX > 0;
    const bool barDown = zoomed() && extraY > 0;
    const bool showAcross = barAcross && !plain;
    const bool showDown = barDown && !plain;
    const int thick = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, across);
    const int seenX = width - (barDown ? thick : 0);
    const int seenY = height - (barAcross ? thick : 0);
    across->setRange(0, std::max(0, extraX + width - seenX));
    down->setRange(0, std::max(0, extraY + height - seenY));
    across->setPageStep(std::max(1, seenX));
    down->setPageStep(std::max(1, seenY));
    across->setGeometry(0, height - thick, width - (showDown ? thick : 0), thick);
    down->setGeometry(width - thick, 0, thick, height - (showAcross ? thick : 0));
    across->setVisible(showAcross);
    down->setVisible(showDown);
}

void TDrawingZoom::changed()
{
    stale = true;
    box.update();
    fire(OnChange, &box);
}

bool TDrawingZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &box)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        if (!zoomed() || plain)
            return false;
        shielded([this] { paint(); });
        return true;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            wheel->accept();
            const int angle = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
            if (angle != 0)
                setZoom(factor * std::pow(step, angle / 120.0), wheel->position());
            return true;
        }
        if ((wheel->modifiers() & Qt::ShiftModifier) && zoomed()) {
            wheel->accept();
            const int angle = wheel->angleDelta().x() != 0 ? wheel->angleDelta().x() : wheel->angleDelta().y();
            ScrollBy(-angle * wheelStep / 120, 0);
            return true;
        }
        return false;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() != Qt::ZoomNativeGesture)
            return false;
        gesture->accept();
        setZoom(factor * (1 + gesture->value()), gesture->position());
        return true;
    }
    case QEvent::Resize: {
        const QSignalBlocker quietAcross(across);
        const QSignalBlocker quietDown(down);
        stale = true;
        placeBars();
        return false;
    }
    default:
        return false;
    }
}

// The picture is made again only when the drawing, the zoom, the part shown
// or the area's size has changed; made at the same size, it reuses the last.
void TDrawingZoom::paint()
{
    const double ratio = box.devicePixelRatioF();
    const QSize device(static_cast<int>(std::ceil(box.width() * ratio)),
                       static_cast<int>(std::ceil(box.height() * ratio)));
    if (stale || image.size() != device || image.devicePixelRatio() != ratio) {
        QImage next = image.size() == device ? std::move(image) : QImage(device, QImage::Format_ARGB32_Premultiplied);
        if (next.isNull()) {
            memoryShort = true;
        } else {
            next.fill(Qt::transparent);
            TDeviceCanvas canvas(next, std::max(1, static_cast<int>(std::lround(ratio))));
            if (OnPaint)
                OnPaint(canvas, frame());
            next.setDevicePixelRatio(ratio);
            image = std::move(next);
            memoryShort = false;
            stale = false;
        }
    }
    QPainter painter(&box);
    painter.drawImage(QPoint(0, 0), image);
    if (box.OnPaintOver)
        box.OnPaintOver(painter);
    if (memoryShort) {
        painter.setPen(Qt::black);
        painter.fillRect(QRect(0, 0, box.width(), painter.fontMetrics().height() + 4), Qt::white);
        painter.drawText(QPoint(4, painter.fontMetrics().ascent() + 2),
                         QStringLiteral("Not enough memory to magnify the drawing; the last picture stays."));
    }
}

TDrawingZoom::TPlain::TPlain(TDrawingZoom& zoom)
    : zoom(zoom)
{
    zoom.plain = true;
    zoom.placeBars();
}

TDrawingZoom::TPlain::~TPlain()
{
    zoom.plain = false;
    zoom.placeBars();
    zoom.box.update();
}
