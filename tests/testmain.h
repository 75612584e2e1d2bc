#pragma once

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, but the widgets come up on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another one (the CI runs the window tests on xcb too).
#define QUARRYMATE_TEST_MAIN(TestClass)                                      \
    int main(int argc, char** argv)                                          \
    {                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                         \
        QApplication app(argc, argv);                                        \
        QApplication::setApplicationDisplayName(QStringLiteral("Quarrymate")); \
        app.setAttribute(Qt::AA_Use96Dpi, true);                             \
        TestClass test;                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                           \
        return QTest::qExec(&test, argc, argv);                              \
    }

// The window tests run a third time on Wayland, under a headless sway whose
// seat has a keyboard (scripts/with-sway.sh): windows get the focus there as
// on a desktop. What Wayland itself withholds from a client, such as placing
// its own windows or the pointer, a test that needs it skips there with this
// line, and the reason.
#define QUARRYMATE_SKIP_ON_WAYLAND(reason)                                   \
    do {                                                                     \
        if (QGuiApplication::platformName() == QLatin1String("wayland"))     \
            QSKIP(reason);                                                   \
    } while (false)

#define QUARRYMATE_PLACES_POINTER "places the pointer (QCursor::setPos), which Wayland lets no client do"

namespace quarrymatetest {

// Waits until the widget's window is the application's active one. Qt's own
// wait gives up on Wayland, where no client may activate itself, and waits
// for the window to be shown instead; but the compositor gives a window the
// focus when it appears or asks for it, a moment after it is shown. The
// shortcuts follow QApplication::activeWindow(), which Qt sets from that
// focus asynchronously (a menu or dialog closed just before may still hold
// it), and while a popup is open the shortcuts go to the popup; so the wait
// is for those, not only for the window's own flag.
[[nodiscard]] inline bool waitForActive(QWidget* widget, int timeout = 5000)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return QTest::qWaitForWindowActive(widget, timeout);
    QWidget* window = widget->window();
    return QTest::qWaitFor(
        [window] {
            return QApplication::activeWindow() == window && window->isActiveWindow() &&
                   (!QApplication::activePopupWidget() || QApplication::activePopupWidget() == window);
        },
        timeout);
}

// Moves the pointer to a point of the widget. Qt's test moves it by placing
// the cursor, which Wayland lets no client do; there the move comes through
// the window's queue of events, as the compositor sends one.
inline void movePointer(QWidget* widget, QPoint at)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        QTest::mouseMove(widget, at);
        return;
    }
    QTest::mouseMove(widget->window()->windowHandle(), widget->mapTo(widget->window(), at));
}

} // namespace quarrymatetest
