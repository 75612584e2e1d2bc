// The build file from the window: opening the build of a four-level sponge
// with 40 layers marked (the sponge built anew each time), saving it, and a
// toggle of "Layer Built" with the 3D view closed and open, each with the
// drawing area and the view painted on the spot. Runs in the benchmark
// program beside the handlers' benchmarks, on its window.

#include "benchwindow.h"
#include "main/buildkeeper.h"
#include "main/form1.h"
#include "main/view3dpicture.h"
#include "main/view3dwindow.h"
#include "toolkit/paintbox.h"
#include "toolkit/spinedit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The build file of a four-level sponge at layer 40, every second layer
// from 0 marked: 40 marks.
QString levelfour(const QTemporaryDir& dir)
{
    QByteArray marks;
    for (int layer = 0; layer < 80; layer += 2)
        marks += (marks.isEmpty() ? "" : ", ") + QByteArray::number(layer);
    const QString path = dir.filePath(QStringLiteral("menger-sponge-level-4.quarrymate"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(R"({"format": "Quarrymate build", "version": 1, "solid": "sponge", "level": 4, "layer": 40, "built": [)" +
               marks + "]}\n");
    return path;
}

void buildfile_open_level4(benchmark::State& state)
{
    TForm1& form = window();
    QTemporaryDir dir;
    const QString path = levelfour(dir);
    for (auto _ : state) {
        state.PauseTiming();
        form.AdvGlowButton2Click(nullptr);
        state.ResumeTiming();
        if (!form.buildkeeper->openfile(path))
            state.SkipWithError("the build did not open");
        form.PaintBox1->repaint();
    }
}
BENCHMARK(buildfile_open_level4)->Name("buildfile/open/level4_40_marks")->Unit(benchmark::kMillisecond);

// The window with that build opened, its file in dir.
TForm1& opened(benchmark::State& state, const QTemporaryDir& dir)
{
    TForm1& form = window();
    if (!form.buildkeeper->openfile(levelfour(dir)))
        state.SkipWithError("the build did not open");
    return form;
}

void buildfile_save_level4(benchmark::State& state)
{
    QTemporaryDir dir;
    TForm1& form = opened(state, dir);
    for (auto _ : state)
        form.buildkeeper->savebuild();
}
BENCHMARK(buildfile_save_level4)->Name("buildfile/save/level4_40_marks")->Unit(benchmark::kMillisecond);

// With range 1, the 3D view is open and painted too.
void buildfile_toggle_level4(benchmark::State& state)
{
    QTemporaryDir dir;
    TForm1& form = opened(state, dir);
    TView3DWindow* view = form.view3d.get();
    const bool open = state.range(0) != 0;
    if (open)
        openview(form);
    for (auto _ : state) {
        form.buildkeeper->togglebuilt();
        form.PaintBox1->repaint();
        if (open)
            view->Picture->repaint();
    }
    if (open)
        view->close();
}
BENCHMARK(buildfile_toggle_level4)->Name("buildfile/toggle/level4/view_open")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
