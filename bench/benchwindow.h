#pragma once

#include "main/form1.h"
#include "main/view3dwindow.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

// What the window's benchmarks share: the start-up of a benchmark program
// with the window, the one window it made and shows, and its 3D view opened
// beside it at one size, so that the figures with the view open are of the
// same view in every file.

// A step the program runs in a process of its own instead of the
// benchmarks, when its one argument starts with flag: run is given the rest
// of the argument and its return is the program's.
struct TBenchChild {
    const char* flag;
    int (*run)(const std::string&);
};

// The main of a benchmark program with the window: on the offscreen
// platform unless another is asked for, the window made and shown and form
// set to it; then the child's step, or the benchmarks the arguments choose.
inline int runwithwindow(int argc, char** argv, TForm1*& form, TBenchChild child)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    TForm1 window;
    window.show();
    QApplication::processEvents();
    form = &window;
    const std::size_t flaglength = std::strlen(child.flag);
    if (argc == 2 && std::strncmp(argv[1], child.flag, flaglength) == 0)
        return child.run(argv[1] + flaglength);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The program's window, found among the shown ones.
inline TForm1& window()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TForm1*>(widget))
            return *form;
    }
    std::abort();
}

// The window's 3D view opened beside it, 600 x 600, its events run.
inline TView3DWindow& openview(TForm1& form)
{
    TView3DWindow& view = *form.view3d;
    view.openbeside();
    view.resize(600, 600);
    QApplication::processEvents();
    return view;
}
