// A bare Qt Widgets window of Quarrymate's size, the yardstick of the
// start-up benchmark: shown, and reported at its first frame like
// startup_window.cpp.

#include "startupprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(782, 703);
    window.show();
    return startupprobe::reportFirstFrame(window);
}
