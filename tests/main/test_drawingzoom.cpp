// The drawing magnified on the screen: Ctrl with the wheel about the square
// under the pointer, the zoom keys about the area's centre, a pinch; the
// bounds of the zoom, the scroll bars and Shift with the wheel; what the
// screen shows checked square by square against the digit and shell rules,
// in device pixels, so that the same checks prove the squares sharp at a
// scale of 2; the pointer's reading, the copied picture and the layer
// stepped by the wheel as without the zoom.

#include "digitrule.h"
#include "offsetrule.h"
#include "picture.h"
#include "pointerrule.h"
#include "shellrule.h"
#include "testmain.h"
#include "tightmemory.h"
#include "toolkit/drawingzoom.h"
#include "windowtest.h"

#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <set>

using namespace windowtest;

namespace {

constexpr double step = 1.25;
const QSize designed(546, 616);

// The solid drawn: a sponge of `size` splits or a sphere of that diameter.
struct Layer {
    bool sponge = true;
    int size = 0;
    int layer = 0;

    qint64 across() const { return sponge ? digitrule::layers(size) : size; }
    // Where cell c starts in the picture drawn at the designed size.
    qint64 edge(qint64 c) const
    {
        return sponge ? pointerrule::spongeEdge(c, designed.width(), across())
                      : c * pointerrule::nearest(designed.width(), size + 1);
    }
    QRgb colour(qint64 column, qint64 row) const
    {
        if (sponge)
            return digitrule::solid(column, row, layer, size) ? picture::black : 0u;
        if (shellrule::inShell(size, column, row, layer))
            return picture::black;
        return layer > 0 && shellrule::inShell(size, column, row, layer - 1) ? picture::gray : 0u;
    }
};

} // namespace

class TestDrawingZoom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ctrlWheelZoomsAboutTheSquareUnderThePointer();
    void keysZoomAboutTheCentreAndBack();
    void pinchZooms();
    void zoomEndsAtSquaresOf64AndAtTheWholeLayer_data();
    void zoomEndsAtSquaresOf64AndAtTheWholeLayer();
    void barsAndShiftWheelScroll();
    void plainWheelStillStepsTheLayer();
    void zoomWithoutMemoryKeepsTheLastPictureAndSaysSo();

private:
    void drawSponge(int splits, int layer);
    void wheel(QPoint at, int angle, Qt::KeyboardModifiers modifiers);
    void pointAt(QPoint at);
    QScrollBar* bar(Qt::Orientation orientation) const;
    // How much of the area's width (a vertical bar) or height the bar covers.
    int under(Qt::Orientation orientation) const;
    QPoint scroll() const;
    // What the screen shows, square by square, at zoom z and the bars' scroll.
    void checkScreen(const Layer& layer, double z);

    std::unique_ptr<TForm1> form;
};

void TestDrawingZoom::init()
{
    form = open();
    QTRY_COMPARE(form->PaintBox1->size(), designed);
}

void TestDrawingZoom::cleanup()
{
    form.reset();
}

void TestDrawingZoom::drawSponge(int splits, int layer)
{
    for (int i = 0; i < splits; ++i)
        click(form->AdvGlowButton1);
    type(form->AdvSpinEdit1, QString::number(layer));
}

void TestDrawingZoom::wheel(QPoint at, int angle, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent event(at, form->PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->PaintBox1, &event);
}

// The move is sent as Qt delivers it, so the reading follows at once.
void TestDrawingZoom::pointAt(QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, form->PaintBox1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->PaintBox1, &move);
}

QScrollBar* TestDrawingZoom::bar(Qt::Orientation orientation) const
{
    for (QScrollBar* found : form->PaintBox1->findChildren<QScrollBar*>()) {
        if (found->orientation() == orientation)
            return found;
    }
    return nullptr;
}

int TestDrawingZoom::under(Qt::Orientation orientation) const
{
    const QScrollBar* b = bar(orientation);
    if (!b->isVisible())
        return 0;
    return orientation == Qt::Vertical ? designed.width() - b->x() : designed.height() - b->y();
}

QPoint TestDrawingZoom::scroll() const
{
    return {bar(Qt::Horizontal)->value(), bar(Qt::Vertical)->value()};
}

// Each square's edges are the designed ones times the zoom, in device
// pixels to the nearest one, less the scroll; its inside shows its colour,
// its corner the white outline; every pixel outside the bars is one of the
// drawing's colours or clear, with nothing blended at an edge.
void TestDrawingZoom::checkScreen(const Layer& layer, double z)
{
    // Away from the area, so no square is outlined under the pointer.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->PaintBox1, &leave);
    const QImage shown = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const double ratio = shown.devicePixelRatio();
    QRect clear(QPoint(0, 0), shown.size());
    for (QScrollBar* b : form->PaintBox1->findChildren<QScrollBar*>()) {
        if (!b->isVisible())
            continue;
        if (b->orientation() == Qt::Horizontal)
            clear.setBottom(std::min(clear.bottom(), int(b->y() * ratio) - 1));
        else
            clear.setRight(std::min(clear.right(), int(b->x() * ratio) - 1));
    }
    const QPoint by = scroll();
    const qint64 left = std::llround(std::nearbyint(by.x() * ratio));
    const qint64 top = std::llround(std::nearbyint(by.y() * ratio));
    const auto at = [&](qint64 c, qint64 offset) { return std::llround(std::nearbyint(layer.edge(c) * z * ratio)) - offset; };
    // Where nothing is drawn, a grab of the area shows its palette's window.
    const QRgb background = form->PaintBox1->palette().color(QPalette::Window).rgb();
    int checked = 0;
    for (qint64 column = 0; column < layer.across(); ++column) {
        const qint64 x0 = at(column, left);
        const qint64 x1 = at(column + 1, left);
        if (x1 - x0 < 3 * ratio || x0 < clear.left() || x1 - 1 > clear.right())
            continue;
        for (qint64 row = 0; row < layer.across(); ++row) {
            const qint64 y0 = at(row, top);
            const qint64 y1 = at(row + 1, top);
            if (y1 - y0 < 3 * ratio || y0 < clear.top() || y1 - 1 > clear.bottom())
                continue;
            const QRgb colour = layer.colour(column, row);
            const QPoint inside(int((x0 + x1) / 2), int((y0 + y1) / 2));
            const QString cell = QStringLiteral("cell %1, %2").arg(column).arg(row);
            ++checked;
            if (colour == 0u) {
                QVERIFY2(shown.pixel(inside) == background, qPrintable(cell + QString(" %1").arg(shown.pixel(inside), 8, 16)));
                continue;
            }
            QVERIFY2(shown.pixel(inside) == colour, qPrintable(cell));
            QVERIFY2(shown.pixel(int(x0), int(y0)) == picture::white, qPrintable(cell + " corner"));
            QVERIFY2(shown.pixel(int(x1 - 1), int(y1 - 1)) == picture::white, qPrintable(cell + " far corner"));
        }
    }
    QVERIFY(checked > 0);
    const std::set<QRgb> drawing{picture::black, picture::white, picture::gray};
    for (int y = clear.top(); y <= clear.bottom(); y += 3) {
        for (int x = clear.left(); x <= clear.right(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            if (pixel != background && !drawing.count(pixel))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 is %3").arg(x).arg(y).arg(pixel, 8, 16)));
        }
    }
}

// The square under the pointer stays under it, and the group goes on
// reading it; the copied picture is still the layer as drawn.
void TestDrawingZoom::ctrlWheelZoomsAboutTheSquareUnderThePointer()
{
    drawSponge(4, 40);
    const Layer layer{true, 4, 40};
    const QImage copied = form->picture();
    const QPoint at(200, 300);
    pointAt(at);
    const QStringList reading = pointerlines(*form);
    QVERIFY(reading.at(0).startsWith(QStringLiteral("Column ")));
    wheel(at, 360, Qt::ControlModifier);
    const double z = step * step * step;
    QCOMPARE(scroll(), QPoint(int(std::lround(at.x() * z - at.x())), int(std::lround(at.y() * z - at.y()))));
    QCOMPARE(pointerlines(*form), reading);
    checkScreen(layer, z);
    QCOMPARE(form->picture(), copied);
    QCOMPARE(form->AdvSpinEdit1->Value(), 40);
    // Elsewhere, the group reads the square that shows there.
    pointAt(QPoint(20, 30));
    const QPointF inPicture = (QPointF(20.5, 30.5) + QPointF(scroll())) / z;
    const qint64 column = pointerrule::spongeCell(qint64(inPicture.x()), designed.width(), 81);
    const qint64 row = pointerrule::spongeCell(qint64(inPicture.y()), designed.width(), 81);
    QCOMPARE(pointerlines(*form).at(0), QStringLiteral("Column %1, row %2: %3%4")
                                     .arg(column)
                                     .arg(row)
                                     .arg(digitrule::solid(column, row, 40, 4) ? "block" : "no block")
                                     .arg(QString::fromStdString(offsetrule::words(81, column, row, 40))));
}

void TestDrawingZoom::keysZoomAboutTheCentreAndBack()
{
    drawSponge(3, 4);
    const Layer layer{true, 3, 4};
    const QImage plain = form->PaintBox1->grab().toImage();
    const QPointF centre(designed.width() / 2.0, designed.height() / 2.0);
    QVERIFY(quarrymatetest::waitForActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    const double z = step * step;
    // The centre stays where it was, to the pixel each step rounds to.
    QVERIFY(std::abs(scroll().x() - (centre.x() * z - centre.x())) <= 1);
    QVERIFY(std::abs(scroll().y() - (centre.y() * z - centre.y())) <= 1);
    QVERIFY(bar(Qt::Horizontal)->isVisible());
    QVERIFY(bar(Qt::Vertical)->isVisible());
    checkScreen(layer, z);
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    checkScreen(layer, step);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!bar(Qt::Horizontal)->isVisible());
    QVERIFY(!bar(Qt::Vertical)->isVisible());
    QCOMPARE(form->PaintBox1->grab().toImage(), plain);
}

void TestDrawingZoom::pinchZooms()
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, "20");
    type(form->AdvSpinEdit3, "7");
    const QPointF at(100, 150);
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, at,
                              at, form->PaintBox1->mapToGlobal(at), 0.5, QPointF());
    QApplication::sendEvent(form->PaintBox1, &pinch);
    QCOMPARE(scroll(), QPoint(50, 75));
    checkScreen(Layer{false, 20, 7}, 1.5);
}

void TestDrawingZoom::zoomEndsAtSquaresOf64AndAtTheWholeLayer_data()
{
    QTest::addColumn<bool>("sponge");
    QTest::addColumn<int>("size");
    QTest::addRow("sponge level 4") << true << 4;
    QTest::addRow("sponge level 1") << true << 1;
    QTest::addRow("sphere 64") << false << 64;
}

// Magnified as far as it goes, a square is 64 pixels across, whatever more
// is asked; back out, the whole layer shows as drawn.
void TestDrawingZoom::zoomEndsAtSquaresOf64AndAtTheWholeLayer()
{
    QFETCH(bool, sponge);
    QFETCH(int, size);
    if (sponge) {
        drawSponge(size, 0);
    } else {
        showPage(*form, 1);
        type(form->AdvSpinEdit2, QString::number(size));
    }
    const Layer layer{sponge, size, 0};
    const QImage plain = form->PaintBox1->grab().toImage();
    for (int i = 0; i < 40; ++i)
        wheel(QPoint(10, 10), 120, Qt::ControlModifier);
    const double square = double(layer.edge(layer.across())) / double(layer.across());
    const double z = std::max(1.0, 64 / square);
    const int extra = int(std::ceil(designed.width() * z)) - designed.width();
    QCOMPARE(bar(Qt::Horizontal)->maximum(), extra + under(Qt::Vertical));
    QCOMPARE(bar(Qt::Horizontal)->isVisible(), extra > 0);
    if (extra > 0)
        checkScreen(layer, z);
    for (int i = 0; i < 40; ++i)
        wheel(QPoint(10, 10), -120, Qt::ControlModifier);
    QVERIFY(!bar(Qt::Horizontal)->isVisible());
    QCOMPARE(form->PaintBox1->grab().toImage(), plain);
}

// The bars' ranges are the magnified picture less the part of the area the
// bars leave, so its far edges come out from under them; moving a bar or
// Shift with the wheel shows another part.
void TestDrawingZoom::barsAndShiftWheelScroll()
{
    drawSponge(3, 1);
    const Layer layer{true, 3, 1};
    wheel(QPoint(0, 0), 240, Qt::ControlModifier);
    const double z = step * step;
    QVERIFY(under(Qt::Vertical) > 0 && under(Qt::Horizontal) > 0);
    QCOMPARE(bar(Qt::Horizontal)->maximum(),
             int(std::ceil(designed.width() * z)) - (designed.width() - under(Qt::Vertical)));
    QCOMPARE(bar(Qt::Vertical)->maximum(),
             int(std::ceil(designed.height() * z)) - (designed.height() - under(Qt::Horizontal)));
    QCOMPARE(scroll(), QPoint(0, 0));
    bar(Qt::Horizontal)->setValue(101);
    bar(Qt::Vertical)->setValue(57);
    checkScreen(layer, z);
    wheel(QPoint(50, 50), -120, Qt::ShiftModifier);
    QCOMPARE(scroll(), QPoint(141, 57));
    checkScreen(layer, z);
    wheel(QPoint(50, 50), 240, Qt::ShiftModifier);
    QCOMPARE(scroll(), QPoint(61, 57));
    QCOMPARE(form->AdvSpinEdit1->Value(), 1);
}

// Zoomed in, the plain wheel steps the layer as ever, and the zoom stays.
void TestDrawingZoom::plainWheelStillStepsTheLayer()
{
    drawSponge(4, 40);
    wheel(QPoint(100, 100), 240, Qt::ControlModifier);
    const QPoint scrolled = scroll();
    wheel(QPoint(100, 100), 120, Qt::NoModifier);
    QCOMPARE(form->AdvSpinEdit1->Value(), 41);
    QCOMPARE(scroll(), scrolled);
    checkScreen(Layer{true, 4, 41}, step * step);
    wheel(QPoint(100, 100), -240, Qt::NoModifier);
    QCOMPARE(form->AdvSpinEdit1->Value(), 39);
    checkScreen(Layer{true, 4, 39}, step * step);
}

// With no memory for a magnified picture of a far larger area, the last one
// stays, the area says so, and no error box comes up; with memory again, the
// zoom paints as before.
void TestDrawingZoom::zoomWithoutMemoryKeepsTheLastPictureAndSaysSo()
{
    drawSponge(3, 1);
    const Layer layer{true, 3, 1};
    wheel(QPoint(10, 10), 120, Qt::ControlModifier);
    form->PaintBox1->repaint();
    QVERIFY(!form->zoom->outOfMemory());
    {
        TightMemory tight(std::size_t{16} << 20);
        if (!tight.works())
            QSKIP(TightMemory::unavailable);
        // Its magnified picture would need some 36 MB.
        form->PaintBox1->resize(3000, 3000);
        form->PaintBox1->repaint();
        QVERIFY(form->zoom->outOfMemory());
    }
    QVERIFY(errorBoxes().empty());
    form->PaintBox1->setGeometry(form->AdvSmoothPanel1->rect());
    form->PaintBox1->repaint();
    QVERIFY(!form->zoom->outOfMemory());
    checkScreen(layer, step);
}

QUARRYMATE_TEST_MAIN(TestDrawingZoom)
#include "test_drawingzoom.moc"
