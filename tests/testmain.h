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
