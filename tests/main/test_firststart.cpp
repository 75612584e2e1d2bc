// The window's first start, as the program opens it: at its designed size
// where that fits the screen's available area with room for a frame, and
// otherwise as large as fits, wholly on the screen. ctest runs it on the
// offscreen screen (800 x 600), on a 1280 x 1024 X screen, where the designed
// size fits, and on a 1600 x 1200 X screen at a scale of 2 (800 x 600).
// Before any window, the program answers its command line.

#include "testmain.h"
#include "windowtest.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

using namespace windowtest;

class TestFirstStart : public QObject
{
    Q_OBJECT

private slots:
    void wholeWindowOnTheScreen();
    void commandLineIsAnswered_data();
    void commandLineIsAnswered();
};

void TestFirstStart::commandLineIsAnswered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    const QString usage = QStringLiteral("Usage: quarrymate [options] [build]\n");
    const QString anything = QStringLiteral("(.|\n)*");
    QTest::addRow("--help") << QStringList{"--help"} << 0
                            << "^" + QRegularExpression::escape(usage) + anything + "--help" + anything + "--version" +
                                   anything + "build +A build file \\(\\.quarrymate\\) to open\\.\n$"
                            << "^$";
    QTest::addRow("-h") << QStringList{"-h"} << 0 << "^" + QRegularExpression::escape(usage) << "^$";
    QTest::addRow("--version") << QStringList{"--version"} << 0 << "^Quarrymate [0-9]+\\.[0-9]+\\.[0-9]+\n$"
                               << "^$";
    QTest::addRow("an unknown option") << QStringList{"--bogus", "dome.quarrymate"} << 1 << "^$"
                                       << "^quarrymate: Unknown option 'bogus'\\.\n" +
                                              QRegularExpression::escape(usage);
    QTest::addRow("two files") << QStringList{"a.quarrymate", "b.quarrymate"} << 1 << "^$"
                               << "^quarrymate: it opens one build file at a time, but 2 were named\\.\n" +
                                      QRegularExpression::escape(usage);
}

// The program itself, without a display: an answer ends it before any window
// is made, which without a display would abort.
void TestFirstStart::commandLineIsAnswered()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUARRYMATE_PROGRAM_FILE), arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);
    QVERIFY2(QRegularExpression(output).match(out).hasMatch(), qPrintable(out));
    QVERIFY2(QRegularExpression(errors).match(err).hasMatch(), qPrintable(err));
}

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
