// The window's first start, as the program opens it: at its designed size
// where that fits the screen's available area with room for a frame, and
// otherwise as large as fits, wholly on the screen. ctest runs it on the
// offscreen screen (800 x 600), on a 1280 x 1024 X screen, where the designed
// size fits, and on a 1600 x 1200 X screen at a scale of 2 (800 x 600).

#include "testmain.h"
#include "windowtest.h"

#include <QScreen>
#include <QStyle>

using namespace windowtest;

class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void wholeWindowOnTheScreen();
};

void TestFirstStart::wholeWindowOnTheScreen()
{
    const QSize designed(782, 703);
    auto form = std::make_unique<TForm1>();
    QCOMPARE(windowSize(*form), designed);
    const QRect area = form->screen()->availableGeometry();
    // A frame of the title bar's height above and the frame's width around.
    const int title = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form.get());
    const int border = form->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, form.get());
    const bool fits = designed.width() + 2 * border <= area.width()
        && designed.height() + title + 2 * border <= area.height();
    const QPoint placed = form->pos();

    form->FitScreen();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    const QSize size = windowSize(*form);
    if (fits) {
        QCOMPARE(size, designed);
        // A Wayland client has no place of its own: the compositor places it.
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            QCOMPARE(form->pos(), placed);
        return;
    }
    qInfo() << "available" << area << "scale" << form->devicePixelRatio() << "window" << form->frameGeometry();
    QVERIFY2(area.contains(form->frameGeometry()), "the whole window, frame included, on the screen");
    QVERIFY2(area.contains(form->geometry()), "the inside of the window on the screen");
    // As large as fits: only the side that did not fit is shortened.
    QCOMPARE(size.width(), std::min(designed.width(), area.width() - 2 * border));
    QCOMPARE(size.height(), std::min(designed.height(), area.height() - title - 2 * border));
    // Every control whole inside the window.
    for (QWidget* control : {static_cast<QWidget*>(form->AdvGlowButton1), static_cast<QWidget*>(form->AdvSpinEdit1),
                             static_cast<QWidget*>(form->AdvOfficePager1->tabBar()), static_cast<QWidget*>(form->Label6)}) {
        const QRect place(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        QVERIFY2(form->rect().contains(place), control->metaObject()->className());
    }
}

QUARRYMATE_TEST_MAIN(TestFirstStart)
#include "test_firststart.moc"
