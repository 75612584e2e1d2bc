// The save dialogs as a person sees them on an X screen: the pixels the
// server shows where a dialog stands, read from the root window, are the
// dialog's own drawing and not a black hole. Each dialog stands wholly over
// the main window, where a screenshot taken with xwd shows any window of
// the program black (xwd reads such a window through the one under it); the
// root's own pixels, read here, are what the screen holds. ctest runs it on
// an X server of its own, with no window manager.

#include "savedialogs.h"
#include "testmain.h"
#include "windowtest.h"

#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QScreen>

using namespace windowtest;

class TestDialogsOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveDialogIsOnTheScreen_data();
    void saveDialogIsOnTheScreen();

private:
    std::unique_ptr<TForm1> form;
};

namespace {

// How far two pictures of the same size agree, pixel for pixel, and how
// much of a picture is black, as shares of its pixels.
double sameshare(const QImage& one, const QImage& other)
{
    qint64 same = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            same += one.pixel(x, y) == other.pixel(x, y) ? 1 : 0;
    }
    return double(same) / (qint64(one.width()) * one.height());
}

double blackshare(const QImage& picture)
{
    qint64 black = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            black += qGray(picture.pixel(x, y)) < 16 ? 1 : 0;
    }
    return double(black) / (qint64(picture.width()) * picture.height());
}

// The screen where the window stands, as the X server holds it.
QImage onscreen(const QWidget& window)
{
    const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
    return window.screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage drawing(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestDialogsOnScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QFAIL("The screen is read from an X server: ctest runs this test under scripts/with-xvfb.sh");
}

void TestDialogsOnScreen::init()
{
    form = open();
    click(form->AdvGlowButton1);
}

void TestDialogsOnScreen::cleanup()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QFileDialog*>(widget))
            widget->close();
    }
    form.reset();
}

void TestDialogsOnScreen::saveDialogIsOnTheScreen_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addRow("Save Model") << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::addRow("Save Plan") << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::addRow("Save Picture") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

void TestDialogsOnScreen::saveDialogIsOnTheScreen()
{
    QFETCH(QKeySequence, keys);
    QTest::keySequence(form.get(), keys);
    auto* dialog = savedialogs::shown<QFileDialog>(QStringLiteral("saveDialog"));
    QVERIFY2(dialog, "no save dialog appeared");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY2(form->frameGeometry().contains(dialog->frameGeometry()), "the dialog stands over the window");
    // Qt's Fusion dialog is light grey and white with dark text.
    QVERIFY(blackshare(drawing(*dialog)) < 0.1);
    // The text cursor blinks, and the screen may show it in the other phase.
    QTRY_VERIFY2_WITH_TIMEOUT(sameshare(onscreen(*dialog), drawing(*dialog)) > 0.99,
                              "the screen where the dialog stands does not show its drawing", 10000);
    QVERIFY(blackshare(onscreen(*dialog)) < 0.1);
}

QUARRYMATE_TEST_MAIN(TestDialogsOnScreen)
#include "test_dialogsonscreen.moc"
