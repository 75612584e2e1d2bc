// The Qt canvas: which pixels a Rectangle fills and outlines, at the edges of
// the picture and beyond them.

#include "picture.h"
#include "testmain.h"
#include "tightmemory.h"
#include "toolkit/paintbox.h"
#include "toolkit/qtcanvas.h"

#include <QWidget>

#include <limits>

namespace {

constexpr TColor red = 0x0000FF;
constexpr QRgb redPixel = 0xFFFF0000;
constexpr QRgb none = 0;

// Renders the picture as one character a pixel: '.' for nothing, 'o' for the
// outline colour (white), '#' for the fill colour (red).
QStringList rows(const QImage& image)
{
    QStringList lines;
    for (int y = 0; y < image.height(); ++y) {
        QString line;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            line += pixel == none ? '.' : pixel == picture::white ? 'o' : pixel == redPixel ? '#' : '?';
        }
        lines << line;
    }
    return lines;
}

} // namespace

class TestQtCanvas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        canvas = std::make_unique<TQtCanvas>(surface);
        canvas->resize(6, 5, 1);
        canvas->Brush.Color = red;
        canvas->Pen.Color = clWhite;
    }

    void fillsInsideAndOutlinesTheEdge();
    void neighboursDoNotOverlap();
    void smallAndEmptyRectangles_data();
    void smallAndEmptyRectangles();
    void clipsToThePicture();
    void scaleTwoDoublesEveryPixel();
    void clearRemovesEverything();
    void resizeKeepsEverythingDrawn();
    void pictureNoLargerThanNeeded();
    void paintBoxFollowsItsSize();
    void shrunkAndRestoredShowsTheSamePicture();
    void clearingWithoutMemoryChangesNothing();

private:
    QWidget surface;
    std::unique_ptr<TQtCanvas> canvas;
};

void TestQtCanvas::fillsInsideAndOutlinesTheEdge()
{
    canvas->Rectangle(1, 1, 5, 5);
    QCOMPARE(rows(canvas->picture()), (QStringList{
        "......",
        ".oooo.",
        ".o##o.",
        ".o##o.",
        ".oooo.",
    }));
}

void TestQtCanvas::neighboursDoNotOverlap()
{
    canvas->Rectangle(0, 0, 3, 3);
    canvas->Brush.Color = clBlack;
    canvas->Rectangle(3, 0, 6, 3);
    const QImage& image = canvas->picture();
    QCOMPARE(image.pixel(1, 1), redPixel);
    QCOMPARE(image.pixel(4, 1), picture::black);
    QCOMPARE(image.pixel(2, 1), picture::white);
    QCOMPARE(image.pixel(3, 1), picture::white);
    QCOMPARE(image.pixel(1, 3), none);
}

void TestQtCanvas::smallAndEmptyRectangles_data()
{
    QTest::addColumn<QRect>("corners");
    QTest::addColumn<QStringList>("shown");
    const QString empty = "......";
    QTest::newRow("one pixel is all outline") << QRect(QPoint(2, 2), QPoint(3, 3))
        << QStringList{empty, empty, "..o...", empty, empty};
    QTest::newRow("two by two is all outline") << QRect(QPoint(2, 2), QPoint(4, 4))
        << QStringList{empty, empty, "..oo..", "..oo..", empty};
    QTest::newRow("no width") << QRect(QPoint(2, 2), QPoint(2, 4)) << QStringList{empty, empty, empty, empty, empty};
    QTest::newRow("all corners at 0") << QRect(QPoint(0, 0), QPoint(0, 0)) << QStringList{empty, empty, empty, empty, empty};
    QTest::newRow("corners swapped") << QRect(QPoint(4, 4), QPoint(1, 1)) << QStringList{empty, empty, empty, empty, empty};
}

// The QRect only carries the four corners as X1, Y1 (topLeft) and X2, Y2
// (bottomRight).
void TestQtCanvas::smallAndEmptyRectangles()
{
    QFETCH(QRect, corners);
    QFETCH(QStringList, shown);
    canvas->Rectangle(corners.left(), corners.top(), corners.right(), corners.bottom());
    QCOMPARE(rows(canvas->picture()), shown);
}

void TestQtCanvas::clipsToThePicture()
{
    canvas->Rectangle(-2, 3, 3, 9);
    canvas->Rectangle(4, -3, 100, 2);
    QCOMPARE(rows(canvas->picture()), (QStringList{
        "....o#",
        "....oo",
        "......",
        "ooo...",
        "##o...",
    }));
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    canvas->Rectangle(lowest, lowest, highest, highest);
    QCOMPARE(rows(canvas->picture()), QStringList(5, "######"));
}

void TestQtCanvas::scaleTwoDoublesEveryPixel()
{
    canvas->resize(3, 3, 2);
    canvas->Rectangle(0, 0, 3, 3);
    QCOMPARE(canvas->picture().size(), QSize(6, 6));
    QCOMPARE(canvas->picture().devicePixelRatio(), 2.0);
    QCOMPARE(rows(canvas->picture()), (QStringList{
        "oooooo",
        "oooooo",
        "oo##oo",
        "oo##oo",
        "oooooo",
        "oooooo",
    }));
}

void TestQtCanvas::clearRemovesEverything()
{
    canvas->Rectangle(0, 0, 6, 5);
    QVERIFY(!picture::isBlank(canvas->picture()));
    canvas->clear();
    QVERIFY(picture::isBlank(canvas->picture()));
}

// A shrink hides part of the drawing without losing it; only what lay
// outside the area when it was drawn is gone.
void TestQtCanvas::resizeKeepsEverythingDrawn()
{
    canvas->Rectangle(0, 0, 3, 3);
    canvas->resize(2, 2, 1);
    QCOMPARE(rows(canvas->shown()), (QStringList{"oo", "o#"}));
    canvas->Rectangle(1, 0, 4, 2);
    canvas->resize(4, 3, 1);
    QCOMPARE(rows(canvas->shown()), (QStringList{"ooo.", "ooo.", "ooo."}));
    canvas->resize(0, 3, 1);
    canvas->Rectangle(0, 0, 3, 3);
    QVERIFY(canvas->shown().isNull());
    canvas->resize(6, 5, 1);
    QCOMPARE(rows(canvas->shown()), (QStringList{"ooo...", "ooo...", "ooo...", "......", "......"}));
    canvas->clear();
    QVERIFY(picture::isBlank(canvas->shown()));
}

// The picture is the area's size, or larger only as far as a drawing made
// on a larger area reaches; a clearing gives the rest back.
void TestQtCanvas::pictureNoLargerThanNeeded()
{
    canvas->resize(40, 30, 1);
    QCOMPARE(canvas->picture().size(), QSize(40, 30));
    canvas->Rectangle(0, 0, 10, 8);
    canvas->resize(5, 4, 1);
    QCOMPARE(canvas->picture().size(), QSize(10, 8));
    canvas->resize(100, 2, 1);
    QCOMPARE(canvas->picture().size(), QSize(100, 8));
    canvas->resize(5, 4, 1);
    QCOMPARE(canvas->picture().size(), QSize(10, 8));
    canvas->clear();
    QCOMPARE(canvas->picture().size(), QSize(5, 4));
}

void TestQtCanvas::paintBoxFollowsItsSize()
{
    TPaintBox box;
    box.resize(40, 30);
    box.show();
    QTRY_COMPARE(box.picture().size(), QSize(40, 30) * box.picture().devicePixelRatio());
    box.Canvas().Brush.Color = red;
    box.Canvas().Pen.Color = clWhite;
    box.Canvas().Rectangle(10, 10, 20, 20);
    QCOMPARE(box.picture().pixel(15, 15), redPixel);
    box.Refresh();
    QVERIFY(picture::isBlank(box.picture()));
}

// Through real resizes of a shown window: shrunk and restored, the area
// shows the very picture it showed before.
void TestQtCanvas::shrunkAndRestoredShowsTheSamePicture()
{
    QWidget window;
    window.resize(200, 150);
    auto* box = new TPaintBox(&window);
    box->setGeometry(0, 0, 200, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage empty = box->grab().toImage();
    box->Canvas().Brush.Color = red;
    box->Canvas().Pen.Color = clWhite;
    for (int x = 0; x < 200; x += 40)
        box->Canvas().Rectangle(x, x / 2, x + 40, x / 2 + 40);
    QVERIFY(box->grab().toImage() != empty);
    const QImage before = box->grab().toImage();

    for (QSize smaller : {QSize(178, 150), QSize(40, 30), QSize(0, 0)}) {
        box->resize(smaller);
        QTRY_COMPARE(box->size(), smaller);
        box->resize(200, 150);
        QTRY_COMPARE(box->size(), QSize(200, 150));
        QCOMPARE(box->grab().toImage(), before);
    }
    box->Refresh();
    QCOMPARE(box->grab().toImage(), empty);
}

// A clearing that finds no memory for the blank picture fails and changes
// nothing: the squares stay on the screen, and so does the area they were
// drawn on, so that what is read from them still holds. The area grows past
// what memory allows, so that its picture cannot follow.
void TestQtCanvas::clearingWithoutMemoryChangesNothing()
{
    QWidget window;
    window.resize(3000, 3000);
    auto* box = new TPaintBox(&window);
    box->setGeometry(0, 0, 100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->Refresh();
    box->Canvas().Brush.Color = red;
    box->Canvas().Pen.Color = clWhite;
    box->Canvas().Rectangle(10, 10, 40, 40);
    const QImage before = box->picture();

    bool failed = false;
    {
        // A blank picture of the grown area needs some 36 MB; less is left.
        TightMemory tight(std::size_t{8} << 20);
        if (!tight.works())
            QSKIP(TightMemory::unavailable);
        box->setGeometry(0, 0, 3000, 3000);
        try {
            box->Refresh();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }
    QVERIFY2(failed, "the clearing found the memory after all");
    QCOMPARE(box->keptArea(), QRect(0, 0, 100, 100));
    QCOMPARE(box->picture().pixel(20, 20), redPixel);
    QCOMPARE(box->picture().copy(0, 0, 100, 100), before);
    box->Refresh();
    QVERIFY(picture::isBlank(box->picture()));
    QCOMPARE(box->keptArea(), QRect(0, 0, 3000, 3000));
}

QUARRYMATE_TEST_MAIN(TestQtCanvas)
#include "test_qtcanvas.moc"
