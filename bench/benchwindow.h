#pragma once

#include "main/form1.h"
#include "main/view3dwindow.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

// What the window's benchmarks share: the one window the benchmark program
// made and shows, and its 3D view opened beside it at one size, so that the
// figures with the view open are of the same view in every file.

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
