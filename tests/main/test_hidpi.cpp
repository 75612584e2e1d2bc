// The window on a screen scaled by 2: the layout keeps its sizes in layout
// pixels, and every square of the drawing has whole edges and an outline two
// device pixels wide.

#include "main/drawingmenu.h"
#include "main/shapespage.h"
#include "main/planwriter.h"
#include "picture.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "windowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

using namespace windowtest;

class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void layoutKeepsItsSizes();
    void squaresStayCrisp();
    void copiedPictureHasTheScreensPixels();
};

void TestHighDensity::layoutKeepsItsSizes()
{
    auto form = open();
    QCOMPARE(form->devicePixelRatio(), 2);
    QCOMPARE(windowtest::windowSize(*form), QSize(782, 703));
    QCOMPARE(form->PaintBox1->size(), QSize(546, 616));
    QCOMPARE(form->getlength(), 546);
    QCOMPARE(form->PaintBox1->picture().size(), QSize(1092, 1232));
    // The wall's field as tall as the designed ones, its arrows too.
    showPage(*form, 1);
    QCOMPARE(form->AdvSpinEdit4->height(), 26);
    QCOMPARE(form->AdvSpinEdit2->height(), 26);
    QCOMPARE(form->AdvSpinEdit4->upButton()->height(), form->AdvSpinEdit2->upButton()->height());
    QCOMPARE(form->AdvSpinEdit4->downButton()->height(), form->AdvSpinEdit2->downButton()->height());
    // So is every field and box of the Shapes page, for each shape's choices.
    showPage(*form, 2);
    TShapesPage& shapes = *form->shapespage;
    for (int shape : {0, 1}) {
        shapes.ShapeBox->setCurrentIndex(shape);
        const QList<QWidget*> fields{shapes.ShapeBox,  shapes.WidthField, shapes.DepthField, shapes.HeightField,
                                     shapes.LayerField, shapes.WallField,  shapes.AxisBox};
        for (QWidget* field : fields) {
            QCOMPARE(field->height(), 26);
            if (auto* spin = qobject_cast<TAdvSpinEdit*>(field)) {
                QCOMPARE(spin->upButton()->height(), form->AdvSpinEdit2->upButton()->height());
                QCOMPARE(spin->downButton()->height(), form->AdvSpinEdit2->downButton()->height());
            }
        }
        QCOMPARE((shape == 0 ? static_cast<QWidget*>(shapes.DomeBox) : shapes.OpenEndsBox)->isVisible(), true);
    }
}

// After one split of a side of 546 each square spans 182 layout pixels, 364
// device pixels: two rows of outline, 360 of black, two of outline.
void TestHighDensity::squaresStayCrisp()
{
    auto form = open();
    click(form->AdvGlowButton1);
    const QImage& drawn = form->PaintBox1->picture();
    for (int square = 0; square < 3; ++square) {
        const int edge = square * 364;
        QCOMPARE(drawn.pixel(edge, 100), picture::white);
        QCOMPARE(drawn.pixel(edge + 1, 100), picture::white);
        QCOMPARE(drawn.pixel(edge + 2, 100), picture::black);
        QCOMPARE(drawn.pixel(edge + 361, 100), picture::black);
        QCOMPARE(drawn.pixel(edge + 362, 100), picture::white);
        QCOMPARE(drawn.pixel(edge + 363, 100), picture::white);
    }
    QCOMPARE(picture::countAreas(drawn, picture::black), 8);
    QCOMPARE(qAlpha(drawn.pixel(546, 546)), 0);
}

// "Copy Picture" gives the picture at the screen's density: every device
// pixel of the squares, on the panel's light blue.
void TestHighDensity::copiedPictureHasTheScreensPixels()
{
    auto form = open();
    click(form->AdvGlowButton1);
    const QPoint place = form->PaintBox1->mapTo(form.get(), QPoint(10, 10));
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, place);
    TDrawingMenu* entries = form->drawingmenu;
    QTRY_VERIFY(entries->menu->isVisible());
    QTest::mouseClick(entries->menu, Qt::LeftButton, {},
                      entries->menu->actionGeometry(entries->copyaction).center());
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = form->PaintBox1->picture().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copied.size(), QSize(1092, 1232));
    for (int y = 0; y < drawn.height(); y += 3) {
        for (int x = 0; x < drawn.width(); x += 3) {
            if (qAlpha(drawn.pixel(x, y)) == 255)
                QCOMPARE(copied.pixel(x, y) | 0xFF000000, drawn.pixel(x, y));
        }
    }
    QCOMPARE(picture::countAreas(copied, picture::black), 8);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    // Qt 6.4 rounds the margins of its own Wayland title bar at this scale,
    // which makes the window 783 x 704; the layout is tested without it.
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    QApplication app(argc, argv);
    TestHighDensity test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi.moc"
