// The 3D view worked through the real window: opened and closed from the
// drawing area's menu, following every handler that draws as the form's
// record does, keeping its picture through "Reset" and a page switch, its
// line of text against the digit rule and the shell rule and its picture
// drawn from those rules' cells, turning, the wheel, fitting at any size,
// and its picture copied and saved.

#include "digitrule.h"
#include "main/drawingmenu.h"
#include "main/planwriter.h"
#include "main/view3dpicture.h"
#include "main/view3dwindow.h"
#include "plan/plansolid.h"
#include "shellrule.h"
#include "viewline.h"
#include "testmain.h"
#include "toolkit/application.h"
#include "toolkit/paintercanvas.h"
#include "view3d/isometric.h"
#include "solid/solidcells.h"
#include "windowtest.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QScreen>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <cstdlib>
#include <functional>

using namespace windowtest;

namespace {

QString spongeLine(int level, int layer)
{
    return QString::fromStdString(viewline::expected("Menger sponge, level " + std::to_string(level),
                                                     digitrule::layers(level), layer,
                                                     [level](std::int64_t l) { return digitrule::blocks(l, level); }));
}

QString sphereLine(int d, int layer)
{
    return QString::fromStdString(viewline::expected("Sphere, diameter " + std::to_string(d), d, layer,
                                                     [d](std::int64_t l) { return shellrule::cells(d, l); }));
}

// The cells of the solid the test drew, by the digit rule or the shell rule,
// not by the program's models.
TSolidCells spongeRule(int level)
{
    const auto n = static_cast<std::int32_t>(digitrule::layers(level));
    return TSolidCells("sponge by the digit rule", n, n,
                       [level](std::int32_t x, std::int32_t y, std::int32_t z) { return digitrule::solid(x, y, z, level); });
}

TSolidCells sphereRule(int d)
{
    return TSolidCells("sphere by the shell rule", d, d,
                       [d](std::int32_t x, std::int32_t y, std::int32_t z) { return shellrule::inShell(d, x, y, z); });
}

// The picture the view must show: the rule's cells at the layer the test set,
// drawn by the program's isometric drawing. This checks the window's wiring
// (its cells, layer, whole solid and size); the drawing itself is checked
// against a ray walked through the cells in test_view3d.
QImage expectedPicture(const TSolidCells& cells, TIsoSetting setting, QSize pixels)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    TPainterCanvas canvas(painter);
    drawisometric(canvas, cells, setting, TIsoArea{0, 0, pixels.width(), pixels.height()});
    canvas.flush();
    return image;
}

bool samePixels(QImage a, QImage b)
{
    a.setDevicePixelRatio(1);
    b.setDevicePixelRatio(1);
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

void turnWheel(QWidget* widget, int angle)
{
    const QPoint at = widget->rect().center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The smallest rectangle holding every pixel that is not the background.
QRect solidBounds(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRgb background = qRgb(isoPalette.background & 0xFF, (isoPalette.background >> 8) & 0xFF,
                                 (isoPalette.background >> 16) & 0xFF);
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000) != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

class TestView3DWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryOpensAndClosesTheView();
    void opensBesideTheWindow_data();
    void opensBesideTheWindow();
    void opensAgainstTheWindowsScreen();
    void closingByTheTitleBarUnchecksTheEntry();
    void followsEveryHandlerThatDraws();
    void keepsItsCopyThroughResetAndPageSwitch();
    void layerOutsideTheSolid();
    void wholeSolidShowsEveryLayer();
    void turnsAQuarterEachWay();
    void wheelStepsTheLayerAsOverTheDrawing();
    void fitsAnySize_data();
    void fitsAnySize();
    void copiedPictureIsTheShownOne();
    void savedPictureIsTheShownOne();
    void saveFailureNamesTheProblem();
    void keyboardAloneOpensUsesAndClosesTheView();
    void screenReaderMeetsAWindow();
    void plainRepaintMakesNoPicture();
    void pictureWithoutMemoryIsToldOnce();
    void closedViewMakesNoCells();
    void viewAndPlanShareTheCells();

private:
    TDrawingMenu* planmenu() const { return form->drawingmenu; }
    TView3DWindow* view() const { return form->view3d.get(); }
    void openView();
    void iterate(int times);
    void diameter(int d);
    void checkPicture(const TSolidCells& cells, int layer, bool whole = false);
    QFileDialog* savedialog();

    std::unique_ptr<TForm1> form;
};

void TestView3DWindow::init()
{
    form = open();
}

void TestView3DWindow::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != form.get() && widget->isVisible() && qobject_cast<QDialog*>(widget))
            widget->close();
    }
    form.reset();
}

void TestView3DWindow::openView()
{
    QAction* entry = planmenu()->viewaction;
    entry->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(view()));
    // The view asks to be the active window as it opens; on Wayland the
    // compositor's answer comes with the size it keeps for the window, which
    // would undo a resize made before it.
    QVERIFY(quarrymatetest::waitForActive(view()));
}

void TestView3DWindow::iterate(int times)
{
    showPage(*form, 0);
    for (int i = 0; i < times; ++i)
        click(form->AdvGlowButton1);
}

void TestView3DWindow::diameter(int d)
{
    showPage(*form, 1);
    type(form->AdvSpinEdit2, QString::number(d));
}

void TestView3DWindow::checkPicture(const TSolidCells& cells, int layer, bool whole)
{
    const QImage shown = view()->picture();
    const QSize pixels = shown.size();
    QVERIFY(samePixels(shown, expectedPicture(cells, TIsoSetting{layer, whole, 0}, pixels)));
}

QFileDialog* TestView3DWindow::savedialog()
{
    QFileDialog* found = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    });
    return shown ? found : nullptr;
}

void TestView3DWindow::entryOpensAndClosesTheView()
{
    QAction* entry = planmenu()->viewaction;
    QCOMPARE(entry->text(), QStringLiteral("3D View"));
    QVERIFY(entry->isCheckable());
    QCOMPARE(planmenu()->menu->actions().indexOf(entry), 4);
    QVERIFY(!entry->isChecked());
    QVERIFY(!view()->isVisible());
    entry->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(view()));
    QVERIFY(entry->isChecked());
    QVERIFY(view()->isWindow());
    QCOMPARE(view()->windowTitle(), QStringLiteral("3D View \u2013 Quarrymate"));
    // About 600 x 600 where that fits the screen, and within it always. A
    // side the screen has no room for takes as much as there is, short of
    // no more than the frame (the offscreen screen is 600 high).
    const QRect room = view()->screen()->availableGeometry();
    const QSize size = view()->geometry().size();
    const QString sized = QStringLiteral("%1 x %2 on %3 x %4").arg(size.width()).arg(size.height())
                              .arg(room.width()).arg(room.height());
    for (const auto& [side, roomside] : {std::pair{size.width(), room.width()}, std::pair{size.height(), room.height()}}) {
        if (roomside >= 700)
            QVERIFY2(side == 600, qPrintable(sized));
        else
            QVERIFY2(side <= 600 && side >= roomside - 100, qPrintable(sized));
    }
    // A Wayland compositor places windows itself and tells no client where.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        QVERIFY2(room.contains(view()->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
        .arg(view()->frameGeometry().width()).arg(view()->frameGeometry().height())
        .arg(view()->frameGeometry().x()).arg(view()->frameGeometry().y())));
    QCOMPARE(view()->Line->text(), QStringLiteral("Nothing drawn yet"));
    QCOMPARE(view()->Picture->accessibleName(), QStringLiteral("Nothing drawn yet"));
    entry->trigger();
    QTRY_VERIFY(!view()->isVisible());
    QVERIFY(!entry->isChecked());
    // Reopened, it shows what is drawn now.
    iterate(2);
    entry->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(view()));
    QCOMPARE(view()->Line->text(), spongeLine(2, 0));
}

void TestView3DWindow::opensBesideTheWindow_data()
{
    QTest::addColumn<QString>("room");
    QTest::newRow("room on the right") << "right";
    QTest::newRow("room on the left only") << "left";
    QTest::newRow("room on neither side") << "neither";
    QTest::newRow("room on neither side, more on the left") << "neither, more on the left";
}

// The window is put where one side or neither has room for the view, which
// then opens beside it, touching its frame, or within the screen at the side
// with more room (the right or the left), its edge on the screen's. On offscreen the place asked for
// is the place given; a window manager keeps it but for its own frames.
void TestView3DWindow::opensBesideTheWindow()
{
    QFETCH(QString, room);
    QUARRYMATE_SKIP_ON_WAYLAND("a Wayland compositor places windows itself and tells no client where");
    // A third of the screen's width each, whatever the screen and its scale.
    const QRect area = form->screen()->availableGeometry();
    const int third = area.width() / 3;
    const QSize viewsize(third, area.height() / 3);
    const bool neither = room.startsWith("neither");
    const bool atright = room == "left" || room == "neither, more on the left";
    const int width = neither ? area.width() - third / 2 : third;
    form->resize(width, area.height() / 2);
    QTRY_COMPARE(form->QWidget::size(), QSize(width, area.height() / 2));
    // The window's frame, as the window system gives it, decides where it goes.
    const QMargins frame(form->geometry().left() - form->frameGeometry().left(),
                         form->geometry().top() - form->frameGeometry().top(),
                         form->frameGeometry().right() - form->geometry().right(),
                         form->frameGeometry().bottom() - form->geometry().bottom());
    const int framewidth = width + frame.left() + frame.right();
    const QPoint at(atright ? area.right() + 1 - framewidth : area.left(), area.top() + 20);
    form->move(at);
    QTRY_COMPARE(form->frameGeometry().topLeft(), at);
    QVERIFY2(room != "right" || form->frameGeometry().right() + framewidth <= area.right(), "the frames are too wide");

    // At a fractional scale a side may come out a pixel off.
    auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    view()->resize(viewsize);
    openView();
    QTRY_VERIFY(near(view()->width(), viewsize.width()) && near(view()->height(), viewsize.height()));
    const QRect window = form->frameGeometry();
    QTRY_VERIFY(area.contains(view()->frameGeometry()));
    const QRect placed = view()->frameGeometry();
    const QString where = QStringLiteral("window %1, %2 to %3, %4; view %5, %6 to %7, %8")
                              .arg(window.left()).arg(window.top()).arg(window.right()).arg(window.bottom())
                              .arg(placed.left()).arg(placed.top()).arg(placed.right()).arg(placed.bottom());
    QVERIFY2(near(placed.top(), window.top()), qPrintable(where));
    if (room == "right")
        QVERIFY2(near(placed.left(), window.right() + 1) && !placed.intersects(window), qPrintable(where));
    else if (room == "left")
        QVERIFY2(near(placed.right(), window.left() - 1) && !placed.intersects(window), qPrintable(where));
    else if (atright)
        QVERIFY2(near(placed.left(), area.left()), qPrintable(where));
    else
        QVERIFY2(near(placed.right(), area.right()), qPrintable(where));
    // Once opened, it keeps the place it was given, moved within the screen.
    const QPoint moved = placed.topLeft() + QPoint(placed.left() - 10 >= area.left() ? -10 : 10, 10);
    view()->move(moved);
    QTRY_COMPARE(view()->frameGeometry().topLeft(), moved);
    planmenu()->viewaction->trigger();
    QTRY_VERIFY(!view()->isVisible());
    openView();
    QTRY_COMPARE(view()->frameGeometry().topLeft(), moved);
}

// On a desktop of two screens, with the main window on the small one, the
// view is sized and placed against the main window's screen, not against
// the one it would open on by itself: it opens inside that screen's
// available area, less than 600 high.
void TestView3DWindow::opensAgainstTheWindowsScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs two screens, which test_view3dwindow_twoscreens gives it on the offscreen platform");
    // The view before its first showing lies at the desktop's origin, on
    // the large screen; the main window goes onto the small one.
    QScreen* other = nullptr;
    for (QScreen* screen : screens) {
        if (!screen->geometry().contains(QPoint(0, 0)))
            other = screen;
    }
    QVERIFY(other);
    QVERIFY(other->availableGeometry().height() < 600);
    form->setScreen(other);
    form->move(other->availableGeometry().topLeft());
    QTRY_COMPARE(form->screen(), other);
    openView();
    QCOMPARE(view()->screen(), other);
    const QRect area = other->availableGeometry();
    const QRect frame = view()->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5,%6 %7x%8")
                                                  .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                                  .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));
}

void TestView3DWindow::closingByTheTitleBarUnchecksTheEntry()
{
    openView();
    QVERIFY(planmenu()->viewaction->isChecked());
    // What the window system sends when the title bar's close button is pressed.
    QCloseEvent close;
    QApplication::sendEvent(view()->windowHandle(), &close);
    QTRY_VERIFY(!view()->isVisible());
    QVERIFY(!planmenu()->viewaction->isChecked());
    openView();
    QVERIFY(planmenu()->viewaction->isChecked());
}

void TestView3DWindow::followsEveryHandlerThatDraws()
{
    openView();
    iterate(3);
    QCOMPARE(view()->Line->text(), spongeLine(3, 0));
    checkPicture(spongeRule(3), 0);
    type(form->AdvSpinEdit1, QStringLiteral("5"));
    QCOMPARE(view()->Line->text(), spongeLine(3, 5));
    QCOMPARE(view()->Line->text(),
             QStringLiteral("Menger sponge, level 3: layers 0\u20135 of 27, 1,920 blocks up to this layer, 6,080 above it"));
    QCOMPARE(view()->Picture->accessibleName(), view()->Line->text());
    checkPicture(spongeRule(3), 5);
    click(form->AdvGlowButton1);
    QCOMPARE(view()->Line->text(), spongeLine(4, 5));
    checkPicture(spongeRule(4), 5);

    diameter(20);
    const int layer = form->AdvSpinEdit3->Value();
    QCOMPARE(view()->Line->text(), sphereLine(20, layer));
    checkPicture(sphereRule(20), layer);
    type(form->AdvSpinEdit3, QStringLiteral("7"));
    QCOMPARE(view()->Line->text(), sphereLine(20, 7));
    checkPicture(sphereRule(20), 7);
}

void TestView3DWindow::keepsItsCopyThroughResetAndPageSwitch()
{
    openView();
    iterate(4);
    type(form->AdvSpinEdit1, QStringLiteral("40"));
    const QString line = spongeLine(4, 40);
    QCOMPARE(view()->Line->text(), line);
    click(form->AdvGlowButton2);
    QVERIFY(!form->meng);
    QCOMPARE(view()->Line->text(), line);
    checkPicture(spongeRule(4), 40);
    showPage(*form, 1);
    QCOMPARE(view()->Line->text(), line);
    checkPicture(spongeRule(4), 40);
    // A diameter the sphere refuses leaves the sphere's picture as it was.
    diameter(10);
    type(form->AdvSpinEdit3, QStringLiteral("4"));
    form->AdvSpinEdit2->SetValue(-3);
    QCOMPARE(view()->Line->text(), sphereLine(10, 4));
    checkPicture(sphereRule(10), 4);
}

// Past the sponge's last layer the field of the sphere's page lets the layer
// go on: the sphere's layer one past its last still shows its gray layer.
void TestView3DWindow::layerOutsideTheSolid()
{
    openView();
    diameter(10);
    type(form->AdvSpinEdit3, QStringLiteral("10"));
    QCOMPARE(view()->Line->text(), sphereLine(10, 10));
    QCOMPARE(view()->Line->text(),
             QStringLiteral("Sphere, diameter 10: layers 0\u20139 of 10, %1 blocks up to this layer, 0 above it")
                 .arg(shellrule::rest(10, 0, 10)));
    checkPicture(sphereRule(10), 10);
}

void TestView3DWindow::wholeSolidShowsEveryLayer()
{
    openView();
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("3"));
    checkPicture(spongeRule(2), 3, false);
    QTest::mouseClick(view()->WholeSolid, Qt::LeftButton);
    QVERIFY(view()->WholeSolid->isChecked());
    checkPicture(spongeRule(2), 3, true);
    // The line says what the picture shows.
    const QString whole = QString::fromStdString(
        viewline::whole("Menger sponge, level 2", 9, 3, [](std::int64_t l) { return digitrule::blocks(l, 2); }));
    QCOMPARE(view()->Line->text(), whole);
    QCOMPARE(view()->Picture->accessibleName(), whole);
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    QCOMPARE(view()->Line->text(), QString::fromStdString(viewline::whole(
        "Menger sponge, level 2", 9, 4, [](std::int64_t l) { return digitrule::blocks(l, 2); })));
    QTest::mouseClick(view()->WholeSolid, Qt::LeftButton);
    checkPicture(spongeRule(2), 4, false);
    QCOMPARE(view()->Line->text(), spongeLine(2, 4));
}

// The sponge looks alike from every corner, so the pictures alone cannot
// tell a turn from none: the view's turn is read as well, and the pictures of
// every turn are checked against a lopsided solid where the view's pictures
// are made (test_view3d).
void TestView3DWindow::turnsAQuarterEachWay()
{
    openView();
    iterate(2);
    type(form->AdvSpinEdit1, QStringLiteral("4"));
    QCOMPARE(view()->turned(), 0);
    QTest::mouseClick(view()->TurnLeft, Qt::LeftButton);
    QCOMPARE(view()->turned(), 1);
    checkPicture(spongeRule(2), 4);
    QTest::mouseClick(view()->TurnRight, Qt::LeftButton);
    QTest::mouseClick(view()->TurnRight, Qt::LeftButton);
    QCOMPARE(view()->turned(), 3);
    checkPicture(spongeRule(2), 4);
    view()->activateWindow();
    QVERIFY(quarrymatetest::waitForActive(view()));
    view()->Picture->setFocus();
    QTest::keyClick(view()->Picture, Qt::Key_Left);
    QCOMPARE(view()->turned(), 0);
    QTest::keyClick(view()->Picture, Qt::Key_Right);
    QCOMPARE(view()->turned(), 3);
    checkPicture(spongeRule(2), 4);
    // The keys go to the view, not to the window behind it.
    QCOMPARE(form->AdvSpinEdit1->Value(), 4);
}

void TestView3DWindow::wheelStepsTheLayerAsOverTheDrawing()
{
    openView();
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("5"));
    turnWheel(view()->Picture, 120);
    QCOMPARE(form->AdvSpinEdit1->Value(), 6);
    QCOMPARE(view()->Line->text(), spongeLine(3, 6));
    checkPicture(spongeRule(3), 6);
    turnWheel(view()->Picture, -240);
    QCOMPARE(form->AdvSpinEdit1->Value(), 4);
    QCOMPARE(view()->Line->text(), spongeLine(3, 4));
    // Half a notch, twice, is one.
    turnWheel(view()->Picture, 60);
    QCOMPARE(form->AdvSpinEdit1->Value(), 4);
    turnWheel(view()->Picture, 60);
    QCOMPARE(form->AdvSpinEdit1->Value(), 5);
    // On the sphere's page the wheel steps its layer.
    diameter(12);
    type(form->AdvSpinEdit3, QStringLiteral("3"));
    turnWheel(view()->Picture, 120);
    QCOMPARE(form->AdvSpinEdit3->Value(), 4);
    QCOMPARE(view()->Line->text(), sphereLine(12, 4));
}

void TestView3DWindow::fitsAnySize_data()
{
    QTest::addColumn<QSize>("size");
    // Small enough that the line wraps into many rows. Narrower, the
    // wrapped line and the buttons leave the picture no row of pixels.
    QTest::newRow("tiny") << QSize(120, 200);
    QTest::newRow("wide") << QSize(900, 300);
    QTest::newRow("tall") << QSize(250, 800);
    QTest::newRow("large") << QSize(1200, 1000);
}

// The whole solid, centred, as large as the picture allows: its hexagon
// touches two opposite edges and leaves the same room at the other two.
void TestView3DWindow::fitsAnySize()
{
    QFETCH(QSize, size);
    openView();
    iterate(1);
    QTest::mouseClick(view()->WholeSolid, Qt::LeftButton);
    view()->resize(size);
    QTRY_COMPARE(view()->geometry().size(), size);
    QVERIFY(view()->Picture->height() > 0);
    const QImage shown = view()->picture();
    QVERIFY(!shown.isNull());
    // One pixel of the picture for each pixel of the screen.
    const qreal ratio = view()->Picture->devicePixelRatioF();
    QCOMPARE(shown.size(), (QSizeF(view()->Picture->size()) * ratio).toSize().expandedTo(QSize(1, 1)));
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const QRect bounds = solidBounds(shown);
    QVERIFY(!bounds.isEmpty());
    const int w = shown.width();
    const int h = shown.height();
    const bool fillsWidth = bounds.width() >= w - 2;
    const bool fillsHeight = bounds.height() >= h - 2;
    QVERIFY2(fillsWidth || fillsHeight, qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(bounds.width()).arg(bounds.height()).arg(w).arg(h)));
    QVERIFY(std::abs(bounds.left() - (w - 1 - bounds.right())) <= 2);
    QVERIFY(std::abs(bounds.top() - (h - 1 - bounds.bottom())) <= 2);
    // The hexagon of a cube is sqrt(3) / 2 as wide as it is high, where the
    // picture has room enough to tell.
    if (std::min(w, h) < 20)
        return;
    const double shape = double(bounds.width()) / bounds.height();
    QVERIFY2(std::abs(shape - std::sqrt(3.0) / 2) < 0.05 + 4.0 / std::min(w, h), qPrintable(QString::number(shape)));
    checkPicture(spongeRule(1), 0, true);
}

void TestView3DWindow::copiedPictureIsTheShownOne()
{
    openView();
    iterate(2);
    view()->copyviewpicture();
    QVERIFY(samePixels(QApplication::clipboard()->image(), view()->picture()));
    checkPicture(spongeRule(2), 0);
}

void TestView3DWindow::savedPictureIsTheShownOne()
{
    openView();
    iterate(3);
    type(form->AdvSpinEdit1, QStringLiteral("5"));
    QTemporaryDir scratch;
    // What the person sees as they choose the entry is what is saved, under
    // its name, even when the layer is stepped behind the dialog.
    const QImage chosen = view()->picture();
    view()->saveviewpicture();
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("menger-sponge-level-3-up-to-layer-5.png"));
    QWheelEvent notch(QPointF(5, 5), view()->Picture->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->Picture, &notch);
    QCOMPARE(form->AdvSpinEdit1->Value(), 6);
    QVERIFY(!samePixels(chosen, view()->picture()));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setText(scratch.filePath("menger-sponge-level-3-up-to-layer-5.png"));
    QMetaObject::invokeMethod(dialog, "accept");
    const QString png = scratch.filePath("menger-sponge-level-3-up-to-layer-5.png");
    QTRY_VERIFY(QFile::exists(png));
    QVERIFY(samePixels(QImage(png), chosen));
    QVERIFY(errorBoxes().empty());
}

void TestView3DWindow::saveFailureNamesTheProblem()
{
    openView();
    iterate(1);
    QTemporaryDir scratch;
    const QString path = scratch.filePath("missing/view.png");
    view()->saveviewpicture();
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    QMetaObject::invokeMethod(dialog, "accept");
    QTRY_COMPARE(errorBoxes().size(), std::size_t(1));
    QVERIFY2(errorBoxes().front()->text().contains(path), qPrintable(errorBoxes().front()->text()));
    QVERIFY(!QFile::exists(path));
    errorBoxes().front()->close();
}

// F3 from a field opens the view with the focus in it; inside the view its
// own keys copy its picture and open its menu, and F3 closes it, the focus
// back in the field. No press here hands the focus back by hand.
void TestView3DWindow::keyboardAloneOpensUsesAndClosesTheView()
{
    iterate(2);
    form->AdvSpinEdit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->AdvSpinEdit1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QTRY_VERIFY(view()->isActiveWindow());
    QVERIFY(planmenu()->viewaction->isChecked());
    QWidget* inview = QApplication::focusWidget();
    QVERIFY(inview && inview->window() == view());

    QCOMPARE(view()->copyaction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QCOMPARE(view()->saveaction->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QVERIFY(view()->copyaction->isShortcutVisibleInContextMenu());
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), view()->picture().size());
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(view()->menu->isVisible());
    QCOMPARE(view()->menu->activeAction(), view()->copyaction);
    QTest::keyClick(view()->menu, Qt::Key_Escape);
    QTRY_VERIFY(!view()->menu->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QFileDialog* dialog = savedialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(view()));
    dialog->reject();
    QTRY_VERIFY(view()->isActiveWindow());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QTRY_VERIFY(!view()->isVisible());
    QVERIFY(!planmenu()->viewaction->isChecked());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->AdvSpinEdit1));
}

void TestView3DWindow::screenReaderMeetsAWindow()
{
    openView();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(view());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("3D View \u2013 Quarrymate"));
}

// A repaint with nothing changed shows the picture kept, at any scale.
void TestView3DWindow::plainRepaintMakesNoPicture()
{
    openView();
    iterate(2);
    view()->Picture->repaint();
    const int made = view()->Picture->picturesmade();
    view()->Picture->repaint();
    view()->Picture->repaint();
    QCOMPARE(view()->Picture->picturesmade(), made);
    type(form->AdvSpinEdit1, QStringLiteral("3"));
    view()->Picture->repaint();
    QCOMPARE(view()->Picture->picturesmade(), made + 1);
}

// No box opens from a paint, and an expose does not try the same picture again.
void TestView3DWindow::pictureWithoutMemoryIsToldOnce()
{
    openView();
    iterate(1);
    // The line as wide as lies between the widths of the two texts, so that
    // the solid's line takes two rows and the failure text one: the failure
    // told gives the picture more room, which is not a reason to try again.
    const QString failure = QStringLiteral("The picture could not be made: there is not enough memory for it.");
    const QFontMetrics metrics(view()->Line->font());
    const int narrow = metrics.horizontalAdvance(failure);
    const int wide = metrics.horizontalAdvance(view()->Line->text());
    QVERIFY(wide > narrow + 20);
    view()->resize(view()->width() + (narrow + wide) / 2 - view()->Line->contentsRect().width(), view()->height());
    QTRY_COMPARE(view()->Line->height(), view()->Line->heightForWidth(view()->Line->width()));
    QVERIFY(view()->Line->heightForWidth(view()->Line->width()) > metrics.lineSpacing() * 3 / 2);
    QTest::qWait(100);
    view()->Picture->repaint();
    const int before = view()->Picture->height();
    int tries = 0;
    const auto kept = view()->Picture->draw;
    view()->Picture->draw = [&tries](TCanvas&, TIsoArea) {
        ++tries;
        throw std::bad_alloc();
    };
    view()->Picture->redraw();
    view()->Picture->repaint();
    view()->Picture->repaint();
    view()->Picture->update();
    QTest::qWait(50);
    QCOMPARE(view()->Line->text(), failure);
    QTRY_VERIFY(view()->Picture->height() > before);
    QTest::qWait(50);
    QCOMPARE(tries, 1);
    QVERIFY(errorBoxes().empty());
    view()->Picture->draw = kept;
    type(form->AdvSpinEdit1, QStringLiteral("1"));
    view()->Picture->repaint();
    QCOMPARE(view()->Line->text(), spongeLine(1, 1));
}

// A closed view costs the handlers nothing: its cells are taken as it opens.
void TestView3DWindow::closedViewMakesNoCells()
{
    iterate(2);
    QVERIFY(!view()->heldcells());
    openView();
    QVERIFY(view()->heldcells()->shape() == TShape::sponge(2));
    planmenu()->viewaction->trigger();
    QTRY_VERIFY(!view()->isVisible());
    iterate(1);
    QVERIFY(view()->heldcells()->shape() == TShape::sponge(2));
    openView();
    QVERIFY(view()->heldcells()->shape() == TShape::sponge(3));
    QCOMPARE(view()->Line->text(), spongeLine(3, 0));
}

// The view and the plan of one solid read one set of cells, on either page,
// and a plan taken while the view is closed makes the cells the view then
// opens on.
void TestView3DWindow::viewAndPlanShareTheCells()
{
    iterate(3);
    openView();
    const TSolidCells* sponge = view()->heldcells();
    QCOMPARE(form->planinfront().cells.get(), sponge);

    diameter(20);
    const TSolidCells* sphere = view()->heldcells();
    QVERIFY(sphere != sponge && sphere->shape() == TShape::sphere(20));
    QCOMPARE(form->planinfront().cells.get(), sphere);

    planmenu()->viewaction->trigger();
    QTRY_VERIFY(!view()->isVisible());
    diameter(24);
    const TPlanSolid plan = form->planinfront();
    QVERIFY(plan.shape() == TShape::sphere(24));
    openView();
    QCOMPARE(view()->heldcells(), plan.cells.get());
    showPage(*form, 0);
    QCOMPARE(form->planinfront().cells.get(), sponge);
}

QUARRYMATE_TEST_MAIN(TestView3DWindow)
#include "test_view3dwindow.moc"
