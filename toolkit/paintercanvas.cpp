/*
 * Draws canvas operations through a QPainter, either straight on the page or, between
 * BeginPicture() and EndPicture(), into an off-screen image that is then placed on the page.
 * Rectangles of one colour gather in pending until flush() paints them together; other drawing
 * operations flush first, so that later shapes cover earlier ones. Rectangles still pending when
 * the canvas is destroyed are not painted. polygonBrush records that the current painter already
 * carries the polygons' pen and brush, and is cleared whenever either may have changed.
 */
#include "paintercanvas.h"

#include "core/slantedfill.h"
#include "toolkit/colors.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <new>

namespace {

// Text wider than any page; the alignment places it inside.
constexpr int textRoom = 1 << 20;

} // namespace

TPainterCanvas::TPainterCanvas(QPainter& painter, double pixelsPerUnit, TKeptPicture* kept)
    : page(painter)
    , painter(&painter)
    , pixelsPerUnit(pixelsPerUnit)
    , kept(kept)
{
}

// Nothing is painted from here: painting could fail, and a destructor must
// not. A picture begun and not ended goes with its painter.
TPainterCanvas::~TPainterCanvas() = default;

// The pixels a picture of that area takes.
QSize TPainterCanvas::picturesize(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const
{
    // Rounded up, so a fraction of a pixel gets a whole one: 101 units at 1.5 pixels each need
    // 151.5 and get 152.
    return QSize(static_cast<int>(std::ceil((X2 - X1) * pixelsPerUnit)),
                 static_cast<int>(std::ceil((Y2 - Y1) * pixelsPerUnit)));
}

bool TPainterCanvas::ShowPictureAgain(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                      std::uint64_t Key)
{
    // Key 0 stands for a picture that is not kept. The size check turns down one made at another
    // resolution; the position is not compared, so the same picture may reappear elsewhere.
    if (!kept || Key == 0 || kept->key != Key || pixelsPerUnit <= 0 || picturePainter || X2 <= X1 || Y2 <= Y1 ||
        kept->pixels.size() != picturesize(X1, Y1, X2, Y2))
        return false;
    flush();
    painter->drawImage(QRectF(X1, Y1, X2 - X1, Y2 - Y1), kept->pixels);
    return true;
}

void TPainterCanvas::BeginPicture(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                  std::uint64_t Key)
{
    if (pixelsPerUnit <= 0 || picturePainter || X2 <= X1 || Y2 <= Y1)
        return;
    flush();
    const QSize size = picturesize(X1, Y1, X2, Y2);
    pixels = QImage(size, QImage::Format_RGB32);
    // QImage reports a failed allocation as a null image. Throwing before painter is switched
    // leaves the canvas drawing on the page.
    if (pixels.isNull())
        throw std::bad_alloc();
    pixels.fill(Qt::white);
    pictureArea = QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
    pictureKey = Key;
    picturePainter = std::make_unique<QPainter>(&pixels);
    // The scale comes from the rounded size, not from pixelsPerUnit, so that the area fills the
    // image exactly: 152 / 101 rather than 1.5.
    picturePainter->scale(double(size.width()) / (X2 - X1), double(size.height()) / (Y2 - Y1));
    picturePainter->translate(-X1, -Y1);
    painter = picturePainter.get();
    polygonBrush = false;
}

void TPainterCanvas::EndPicture()
{
    if (!picturePainter)
        return;
    // These rectangles still belong in the picture; after the switch they would land on the page.
    flush();
    // The painter must end before its image is drawn and shared with kept.
    picturePainter.reset();
    painter = &page;
    polygonBrush = false;
    painter->drawImage(QRectF(pictureArea.x(), pictureArea.y(), pictureArea.width(), pictureArea.height()), pixels);
    if (kept && pictureKey != 0)
        *kept = TKeptPicture{pictureKey, pixels};
    pixels = QImage();
}

void TPainterCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    if (X2 <= X1 || Y2 <= Y1)
        return;
    const QRect outer(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
    if (Pen.Color == Brush.Color) {
        fill(outer, Brush.Color);
        return;
    }
    // The inner fill leaves the frame uncovered: for 0, 0, 10, 10 the pen fills pixels 0 to 9 and
    // the brush 1 to 8. At two pixels or less either way, the pen colour covers everything.
    fill(outer, Pen.Color);
    if (outer.width() > 2 && outer.height() > 2)
        fill(outer.adjusted(1, 1, -1, -1), Brush.Color);
}

void TPainterCanvas::fill(const QRect& area, TColor color)
{
    if (!pending.empty() && color != pendingColor)
        flush();
    pendingColor = color;
    pending.push_back(area);
}

void TPainterCanvas::flush()
{
    if (pending.empty())
        return;
    polygonBrush = false;
    painter->setPen(Qt::NoPen);
    painter->setBrush(tocolor(pendingColor));
    painter->drawRects(pending.data(), static_cast<int>(pending.size()));
    pending.clear();
}

void TPainterCanvas::TextOut(std::int32_t X, std::int32_t Y, const std::string& Text)
{
    flush();
    polygonBrush = false;
    QFont font(QStringLiteral("DejaVu Sans"));
    // A height of 20 gives letters of 15 pixels; the lower limit is there because Qt refuses a
    // size of 0.
    font.setPixelSize(std::max(1, Font.Height * 3 / 4));
    font.setBold(Font.Bold);
    painter->setFont(font);
    painter->setPen(tocolor(Font.Color));
    QRect box(X, Y, textRoom, Font.Height);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (Font.Alignment == TAlignment::taCenter) {
        box.moveLeft(X - textRoom / 2);
        alignment = Qt::AlignHCenter;
    } else if (Font.Alignment == TAlignment::taRightJustify) {
        box.moveLeft(X - textRoom);
        alignment = Qt::AlignRight;
    }
    painter->drawText(box, alignment | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(Text));
}

void TPainterCanvas::Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2)
{
    flush();
    polygonBrush = false;
    QPen pen(tocolor(Pen.Color), 1);
    pen.setCapStyle(Qt::SquareCap);
    painter->setPen(pen);
    // Half a unit moves the ends to pixel centres and the square caps add half a unit more, so at
    // one pixel per unit a line from 0 to 3 covers pixels 0 to 3.
    painter->drawLine(QPointF(X1 + 0.5, Y1 + 0.5), QPointF(X2 + 0.5, Y2 + 0.5));
}

void TPainterCanvas::Polygon(const TPointF* Points, std::int32_t Count)
{
    if (Count < 3)
        return;
    flush();
    // Checked after flush(), which clears polygonBrush when it paints something.
    if (!polygonBrush || polygonColor != Brush.Color) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(tocolor(Brush.Color));
        polygonBrush = true;
        polygonColor = Brush.Color;
    }
    constexpr int held = 8;
    if (Count <= held) {
        QPointF corners[held];
        for (std::int32_t i = 0; i < Count; ++i)
            corners[i] = QPointF(Points[i].X, Points[i].Y);
        painter->drawConvexPolygon(corners, Count);
        return;
    }
    std::vector<QPointF> corners(static_cast<std::size_t>(Count));
    for (std::int32_t i = 0; i < Count; ++i)
        corners[static_cast<std::size_t>(i)] = QPointF(Points[i].X, Points[i].Y);
    painter->drawConvexPolygon(corners.data(), Count);
}

QImage* TPainterCanvas::plainimage() const
{
    QPaintDevice* device = painter->device();
    if (!painter->isActive() || !device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const bool opaque = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    const QTransform transform = painter->combinedTransform();
    // Direct writes bypass the painter, so clipping, opacity, rotation or mirroring rule them out.
    // A shared image is refused too, because bits() would detach it from the data it shares.
    if (!opaque || !image->isDetached() || image->devicePixelRatio() != 1 || painter->hasClipping() ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver || painter->opacity() != 1 ||
        transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0)
        return nullptr;
    return image;
}

void TPainterCanvas::SlantedRuns(const TSlantedRun* Runs, std::size_t Count)
{
    flush();
    QImage* image = plainimage();
    if (!image) {
        TCanvas::SlantedRuns(Runs, Count);
        return;
    }
    const QTransform t = painter->combinedTransform();
    const TPixelRows rows{reinterpret_cast<std::uint32_t*>(image->bits()), image->bytesPerLine() / 4, image->width(),
                          image->height()};
    TColor colour = clBlack;
    // rgb() gives full alpha, so the same value fits all three formats plainimage() accepts.
    std::uint32_t pixel = tocolor(colour).rgb();
    for (std::size_t i = 0; i < Count; ++i) {
        const TSlantedRun& run = Runs[i];
        if (run.Color != colour) {
            colour = run.Color;
            pixel = tocolor(colour).rgb();
        }
        // With rotation ruled out, scale and shift are enough: 10 at scale 2 and shift 5 becomes
        // 25.
        auto x = [&](double value) { return value * t.m11() + t.dx(); };
        auto y = [&](double value) { return value * t.m22() + t.dy(); };
        fillslanted(rows,
                    TSlantedRun{x(run.Left), x(run.Right), y(run.TopLeft), y(run.TopRight), y(run.BottomLeft),
                                y(run.BottomRight), run.Color},
                    pixel);
    }
}
