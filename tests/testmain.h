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

// The CI runs the window tests a third time on a headless Wayland compositor.
// It has no seat: nothing gets keyboard focus, no window becomes active (a
// Wayland client cannot activate its own window) and there is no clipboard.
// A test that needs one of these starts with this line, and is skipped there
// with the reason.
#define QUARRYMATE_SKIP_ON_WAYLAND(reason)                                   \
    do {                                                                     \
        if (QGuiApplication::platformName() == QLatin1String("wayland"))     \
            QSKIP(reason);                                                   \
    } while (false)

// The reasons, shared by the tests.
#define QUARRYMATE_NEEDS_FOCUS "needs keyboard focus, which a compositor without a seat gives no window"
#define QUARRYMATE_NEEDS_POINTER "needs the pointer over the window, which a compositor without a seat never moves"
#define QUARRYMATE_NEEDS_CLIPBOARD "needs the clipboard, which Wayland runs through a seat the compositor lacks"
