#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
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

// A person gives a window the focus by clicking it. On Wayland a client
// activates its window only with a token that its input from the compositor
// earns, and the tests' events, Qt's own, earn none: so where sway runs the
// tests (scripts/with-sway.sh names its socket), the test asks it to focus
// the window, the compositor's part of that click. Whether sway says it
// focused it: a window it does not know yet by its title it cannot.
inline bool focusThroughCompositor(QWidget* window)
{
    const QString socket = qEnvironmentVariable("SWAYSOCK");
    if (socket.isEmpty() || !window->windowHandle())
        return false;
    const QString criteria = QStringLiteral("[pid=%1 title=\"^%2$\"] focus")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QRegularExpression::escape(window->windowHandle()->title()));
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-s"), socket, QStringLiteral("-r"), criteria});
    if (!swaymsg.waitForFinished(5000)) {
        qWarning("sway did not answer the request for the focus");
        return false;
    }
    const QByteArray reply = swaymsg.readAllStandardOutput();
    static const QRegularExpression success(QStringLiteral("\"success\"\\s*:\\s*true"));
    if (swaymsg.exitCode() != 0 || !success.match(QString::fromUtf8(reply)).hasMatch()) {
        qWarning("sway did not focus the window: %s%s", reply.constData(), swaymsg.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Waits until the widget's window is the application's active one. Qt's own
// wait gives up on Wayland, where no client may activate itself, and waits
// for the window to be shown instead; but the compositor gives a window the
// focus when it appears, a moment after it is shown, and a window that asks
// for it is given it through the compositor (above). The
// shortcuts follow QApplication::activeWindow(), which Qt sets from that
// focus asynchronously (a menu or dialog closed just before may still hold
// it), and while a popup is open the shortcuts go to the popup; so the wait
// is for those, not only for the window's own flag. Under load sway now and
// then gives the focus late, or takes a request before it knows the window,
// or a box closing hands the focus back to another window: so the request
// is made again, up to four times, each followed by a wait of `timeout`,
// and the rerun of the Wayland pass is left to Qt's own abort alone.
//
// On X without a window manager the program moves the focus itself, and a
// change it asked for before, such as a menu's closing handing the focus
// back to the window under it, can reach it after the new window became
// active and take the activation away again (seen under load, as a dialog's
// mnemonic typed into its name field). So the program catches up with the
// server before the window counts as active, and asks again if it lost it.
[[nodiscard]] inline bool waitForActive(QWidget* widget, int timeout = 5000)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        QWidget* window = widget->window();
        QDeadlineTimer deadline(timeout);
        while (QTest::qWaitForWindowActive(widget, int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            QGuiApplication::sync();
            if (QApplication::activeWindow() == window)
                return true;
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
            window->activateWindow();
        }
        return false;
    }
    QWidget* window = widget->window();
    const auto active = [window] {
        return QApplication::activeWindow() == window && window->isActiveWindow() &&
               (!QApplication::activePopupWidget() || QApplication::activePopupWidget() == window);
    };
    // The compositor's own focus, as a window appears or a dialog closes,
    // comes within a moment; a window asking for it gets none.
    if (QTest::qWaitFor(active, 500))
        return true;
    for (int request = 1; request <= 4; ++request) {
        // A request sway refused, for a window it does not know yet, is made
        // again sooner; while a popup is open there is nothing to ask.
        const bool asked = QApplication::activePopupWidget() || focusThroughCompositor(window);
        if (QTest::qWaitFor(active, asked ? timeout : timeout / 5))
            return true;
        qWarning("the window was not active %d ms after request %d for the focus", timeout, request);
    }
    return false;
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
