#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

// The start-up programs' common end: runs the event loop until the window's
// first paint has been delivered, then writes "shown", the files the process
// has mapped (for the cold runs, whose cache is emptied of them), and ends
// without tearing anything down.
namespace startupprobe {

class FirstPaint : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

inline int reportFirstFrame(QWidget& window)
{
    FirstPaint probe;
    window.installEventFilter(&probe);
    while (!probe.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const int slash = line.indexOf('/');
            if (slash >= 0)
                std::printf("%s\n", line.mid(slash).constData());
        }
    }
    std::fflush(stdout);
    _exit(0);
}

} // namespace startupprobe
