// Times every handler of the window at the largest sizes, the models alone,
// the plain whole-tree walk of the sponge beside the model's own walks, and
// the model files written into memory.
// Memory: the bytes of a four-level sponge and the process's peak.
//
// The warm figures repeat a handler in one process, where the memory of the
// previous repetition is handed back already touched. The cold ones run each
// repetition in a fresh process, as a person's first click is, and report the
// page faults it took; "hugepages_refused" runs the same with
// QUARRYMATE_HUGEPAGES=0, as on a system without transparent huge pages.
//
//   build/bench/quarrymate_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "benchwindow.h"
#include "rerun.h"
#include "main/drawingmenu.h"
#include "main/form1.h"
#include "main/planwriter.h"
#include "main/view3dpicture.h"
#include "main/view3dwindow.h"
#include "modelfile/datapackfiles.h"
#include "modelfile/faces.h"
#include "modelfile/modelformat.h"
#include "modelfile/schematicbox.h"
#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "solid/cellstore.h"
#include "solid/shape.h"
#include "solid/solidcells.h"
#include "solid/worldplace.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "toolkit/application.h"
#include "toolkit/drawingzoom.h"
#include "toolkit/paintbox.h"
#include "toolkit/paintercanvas.h"
#include "toolkit/picturefile.h"
#include "toolkit/printout.h"
#include "toolkit/qtcanvas.h"
#include "toolkit/spinedit.h"
#include "view3d/isometric.h"
#include "wholetreewalk.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QPageSize>
#include <QWheelEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr std::int32_t level4Layers = 81;

TForm1* form = nullptr;

// Brings the window's sponge to the given level, from scratch.
void spongeAt(int level)
{
    form->meng.reset();
    form->iteration = 0;
    for (int i = 0; i < level; ++i)
        form->AdvGlowButton1Click(nullptr);
}

// A handler's work as a person sees it: the handler, then the drawing area
// painted on the spot.
template <class Handler>
void handle(Handler handler)
{
    handler();
    form->PaintBox1->repaint();
}

// The page faults of the whole process so far.
double pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

void AdvGlowButton1Click_level4(benchmark::State& state)
{
    form->AdvSpinEdit1->SetValue(0);
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        spongeAt(3);
        faults -= pageFaults();
        state.ResumeTiming();
        handle([] { form->AdvGlowButton1Click(nullptr); });
        state.PauseTiming();
        faults += pageFaults();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(AdvGlowButton1Click_level4)->Name("AdvGlowButton1Click/level4")->Unit(benchmark::kMillisecond);

void AdvSpinEdit1Change_level4(benchmark::State& state)
{
    spongeAt(4);
    form->changesize(*form->AdvSpinEdit1, level4Layers);
    form->AdvSpinEdit1->SetValue(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        handle([] { form->AdvSpinEdit1Change(nullptr); });
}
BENCHMARK(AdvSpinEdit1Change_level4)->Name("AdvSpinEdit1Change/level4/layer")->Arg(0)->Arg(40)->Arg(80)
    ->Unit(benchmark::kMillisecond);

void AdvGlowButton2Click_level4(benchmark::State& state)
{
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        spongeAt(4);
        faults -= pageFaults();
        state.ResumeTiming();
        form->AdvGlowButton2Click(nullptr);
        state.PauseTiming();
        faults += pageFaults();
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(AdvGlowButton2Click_level4)->Name("AdvGlowButton2Click/level4")->Unit(benchmark::kMillisecond);

void AdvSpinEdit2Change_diameter64(benchmark::State& state)
{
    form->AdvSpinEdit3->SetValue(0);
    form->AdvSpinEdit2->SetValue(64);
    for (auto _ : state)
        handle([] { form->AdvSpinEdit2Change(nullptr); });
}
BENCHMARK(AdvSpinEdit2Change_diameter64)->Name("AdvSpinEdit2Change/diameter64")->Unit(benchmark::kMillisecond);

void AdvSpinEdit3Change_diameter64(benchmark::State& state)
{
    form->AdvSpinEdit2->SetValue(64);
    form->AdvSpinEdit3->SetValue(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        handle([] { form->AdvSpinEdit3Change(nullptr); });
}
BENCHMARK(AdvSpinEdit3Change_diameter64)->Name("AdvSpinEdit3Change/diameter64/layer")->Arg(0)->Arg(32)->Arg(63)
    ->Unit(benchmark::kMillisecond);

// The pointer moved onto a cell of the drawing: the move as Qt delivers it,
// and the group "Under the pointer:" written for the cell.
void movepointer(QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, form->PaintBox1->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form->PaintBox1, &move);
}

QPoint cellCentre(std::int32_t column, std::int32_t row)
{
    const TSpan x = form->shown.columnSpan(column);
    const TSpan y = form->shown.rowSpan(row);
    return {(x.from + x.to) / 2, (y.from + y.to) / 2};
}

// Back and forth between two cells, so that every move writes new texts.
void pointBetween(benchmark::State& state, QPoint one, QPoint other)
{
    bool there = false;
    for (auto _ : state) {
        movepointer(there ? one : other);
        there = !there;
    }
}

// Layer 0 is the densest layer of the sponge; its rows and columns 0 and 80
// hold all 81 blocks.
void pointer_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(0);
    pointBetween(state, cellCentre(0, 0), cellCentre(80, 80));
}
BENCHMARK(pointer_level4)->Name("pointer/level4")->Unit(benchmark::kMillisecond);

// The densest layer of the 64 sphere, on the cell where its fullest row meets
// its fullest column, and on the mirror image of that cell.
void pointer_diameter64(benchmark::State& state)
{
    form->AdvSpinEdit2->SetValue(64);
    const TSphere& sphere = *form->sphere;
    std::int32_t layer = 0;
    for (std::int32_t k = 0; k < 64; ++k) {
        if (sphere.countlayer(k) > sphere.countlayer(layer))
            layer = k;
    }
    std::int32_t row = 0;
    std::int32_t most = -1;
    for (std::int32_t j = 0; j < 64; ++j) {
        std::int32_t blocks = 0;
        for (std::int32_t i = 0; i < 64; ++i)
            blocks += sphere.grid[i][j][layer];
        if (blocks > most) {
            most = blocks;
            row = j;
        }
    }
    form->AdvSpinEdit3->SetValue(layer);
    state.counters["layer"] = layer;
    state.counters["blocks_in_row"] = most;
    pointBetween(state, cellCentre(row, row), cellCentre(63 - row, 63 - row));
}
BENCHMARK(pointer_diameter64)->Name("pointer/diameter64")->Unit(benchmark::kMillisecond);

// One notch of the wheel over the drawing, up and down in turn between layers
// 40 and 41: the step, the "Show Layer:" handler, the group and the painting.
void wheel_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(40);
    const QPoint at = cellCentre(40, 40);
    movepointer(at);
    int angle = 120;
    for (auto _ : state) {
        handle([&] {
            QWheelEvent notch(at, form->PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(form->PaintBox1, &notch);
        });
        angle = -angle;
    }
}
BENCHMARK(wheel_level4)->Name("wheel/level4")->Unit(benchmark::kMillisecond);

std::unique_ptr<TMengerCube> level4Sponge()
{
    auto root = std::make_unique<TMengerCube>(0, 0, 0, 546, 0);
    for (int i = 0; i < 4; ++i)
        root->iterate();
    return root;
}

void count_level4(benchmark::State& state)
{
    const auto root = level4Sponge();
    for (auto _ : state) {
        for (std::int32_t layer = 0; layer < level4Layers; ++layer)
            benchmark::DoNotOptimize(root->count(layer));
    }
}
BENCHMARK(count_level4)->Name("count/level4/all_layers")->Unit(benchmark::kMillisecond);

void whole_tree_walk_count_level4(benchmark::State& state)
{
    const auto root = level4Sponge();
    for (auto _ : state) {
        for (std::int32_t layer = 0; layer < level4Layers; ++layer)
            benchmark::DoNotOptimize(wholetreewalk::count(*root, layer));
    }
}
BENCHMARK(whole_tree_walk_count_level4)->Name("whole_tree_walk/count/level4/all_layers")
    ->Unit(benchmark::kMillisecond);

// The rest of layer 0: the sum over all 81 layers.
void gettherest_level4(benchmark::State& state)
{
    spongeAt(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(form->gettherest(0, level4Layers));
}
BENCHMARK(gettherest_level4)->Name("gettherest/level4/all_layers")->Unit(benchmark::kMillisecond);

void whole_tree_walk_gettherest_level4(benchmark::State& state)
{
    const auto root = level4Sponge();
    for (auto _ : state)
        benchmark::DoNotOptimize(wholetreewalk::rest(*root, 0, level4Layers));
}
BENCHMARK(whole_tree_walk_gettherest_level4)->Name("whole_tree_walk/gettherest/level4/all_layers")
    ->Unit(benchmark::kMillisecond);

void calculate_diameter64(benchmark::State& state)
{
    TSphere sphere;
    for (auto _ : state)
        sphere.calculate(64);
}
BENCHMARK(calculate_diameter64)->Name("TSphere::calculate/diameter64")->Unit(benchmark::kMillisecond);

// Drawing onto a Qt canvas of the drawing area's designed size.
struct DrawingArea {
    QWidget surface;
    TQtCanvas canvas{surface};
    DrawingArea() { canvas.resize(546, 616, 1); }
};

void draw_sponge_level4(benchmark::State& state)
{
    const auto root = level4Sponge();
    DrawingArea area;
    for (auto _ : state)
        root->draw(area.canvas, static_cast<std::int32_t>(state.range(0)));
}
BENCHMARK(draw_sponge_level4)->Name("TMengerCube::draw/level4/layer")->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

void draw_sphere_diameter64(benchmark::State& state)
{
    TSphere sphere;
    sphere.calculate(64);
    DrawingArea area;
    for (auto _ : state)
        sphere.draw(area.canvas, static_cast<std::int32_t>(state.range(0)), 8);
}
BENCHMARK(draw_sphere_diameter64)->Name("TSphere::draw/diameter64/layer")->Arg(0)->Arg(32)->Unit(benchmark::kMillisecond);

// One measured step in a fresh process: the wall time, the thread's CPU time
// and the page faults of the step alone.
struct ColdRun {
    double seconds = 0;
    double cpuSeconds = 0;
    double faults = 0;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Step>
ColdRun measure(Step step)
{
    const double faults = pageFaults();
    const double cpu = threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), threadCpuSeconds() - cpu, pageFaults() - faults};
}

// The child's side: the window is up, the sponge is brought to the level
// before the step, and only the step is measured.
int runColdChild(const std::string& step)
{
    ColdRun run;
    form->AdvSpinEdit1->SetValue(0);
    if (step == "iterate4") {
        spongeAt(3);
        QApplication::processEvents();
        run = measure([] { handle([] { form->AdvGlowButton1Click(nullptr); }); });
    } else if (step == "reset4") {
        spongeAt(4);
        QApplication::processEvents();
        run = measure([] { form->AdvGlowButton2Click(nullptr); });
    } else {
        std::fprintf(stderr, "unknown cold step %s\n", step.c_str());
        return 1;
    }
    std::printf("%.9f %.9f %.0f\n", run.seconds, run.cpuSeconds, run.faults);
    return 0;
}

// The parent's side: starts this program again for one step and reads what
// the child measured.
bool runColdStep(const char* step, bool hugepages, ColdRun& run)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QUARRYMATE_HUGEPAGES=", 21) != 0)
            env.emplace_back(*e);
    }
    if (!hugepages)
        env.emplace_back("QUARRYMATE_HUGEPAGES=0");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string text;
    return rerun(std::string("--cold=") + step, envp.data(), text)
        && std::sscanf(text.c_str(), "%lf %lf %lf", &run.seconds, &run.cpuSeconds, &run.faults) == 3;
}

void cold(benchmark::State& state, const char* step, bool hugepages)
{
    double faults = 0;
    double cpu = 0;
    for (auto _ : state) {
        ColdRun run;
        if (!runColdStep(step, hugepages, run)) {
            state.SkipWithError("the child process did not report its step");
            return;
        }
        state.SetIterationTime(run.seconds);
        faults += run.faults;
        cpu += run.cpuSeconds;
    }
    state.counters["page_faults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(cold, iterate4, "iterate4", true)->Name("AdvGlowButton1Click/level4/cold")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cold, iterate4_nohuge, "iterate4", false)->Name("AdvGlowButton1Click/level4/cold/hugepages_refused")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cold, reset4, "reset4", true)->Name("AdvGlowButton2Click/level4/cold")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cold, reset4_nohuge, "reset4", false)->Name("AdvGlowButton2Click/level4/cold/hugepages_refused")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up: from starting a program to its window's first frame, Quarrymate
// (bench/startup_window.cpp, the program's own start) beside a bare Qt
// window of the same size in a program of its own (bench/startup_bare.cpp).
// A warm run follows another start, with the program's files in the page
// cache; a cold run first drops from the cache every file the program maps
// that this process does not map itself (fonts, plugins, icons, the program).
struct Started {
    double seconds = 0;
    std::vector<std::string> files;
};

bool startOnce(const char* program, Started& started)
{
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    std::string text;
    bool shown = false;
    const auto start = std::chrono::steady_clock::now();
    const bool ended = runprogram(program, argv, environ, text, [&](const std::string& sofar) {
        if (!shown && sofar.find('\n') != std::string::npos) {
            started.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            shown = true;
        }
    });
    started.files.clear();
    for (size_t at = text.find('\n') + 1, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        started.files.push_back(text.substr(at, end - at));
    }
    return shown && text.rfind("shown\n", 0) == 0 && ended;
}

void dropFromCache(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        const int fd = open(file.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

void startprogram(benchmark::State& state, const char* program, bool cold)
{
    Started started;
    if (!startOnce(program, started)) {
        state.SkipWithError("the start-up program did not report its window");
        return;
    }
    for (auto _ : state) {
        if (cold)
            dropFromCache(started.files);
        if (!startOnce(program, started)) {
            state.SkipWithError("the start-up program did not report its window");
            return;
        }
        state.SetIterationTime(started.seconds);
    }
}
BENCHMARK_CAPTURE(startprogram, window_warm, QUARRYMATE_STARTUP_WINDOW, false)->Name("startup/quarrymate/warm")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startprogram, bare_warm, QUARRYMATE_STARTUP_BARE, false)->Name("startup/bare_qwidget/warm")
    ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startprogram, window_cold, QUARRYMATE_STARTUP_WINDOW, true)->Name("startup/quarrymate/cold")
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startprogram, bare_cold, QUARRYMATE_STARTUP_BARE, true)->Name("startup/bare_qwidget/cold")
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The bytes the allocator hands out, its own mappings included: a large
// block is a mapping of its own, with its alignment's slack.
size_t heldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void memory_level4_tree(benchmark::State& state)
{
    constexpr double cubes = 1 + 20 + 400 + 8000 + 160000;
    double bytes = 0;
    for (auto _ : state) {
        const size_t before = heldBytes();
        auto root = level4Sponge();
        bytes = static_cast<double>(heldBytes() - before);
        benchmark::DoNotOptimize(root.get());
    }
    state.counters["cubes"] = cubes;
    state.counters["bytes_total"] = bytes;
    state.counters["bytes_per_cube"] = bytes / cubes;
    state.counters["sizeof_cube"] = sizeof(TMengerCube);
}
BENCHMARK(memory_level4_tree)->Name("memory/level4_tree")->Iterations(1)->Unit(benchmark::kMillisecond);

void memory_peak(benchmark::State& state)
{
    for (auto _ : state) {
        spongeAt(4);
        form->AdvSpinEdit2->SetValue(64);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_bytes"] = static_cast<double>(usage.ru_maxrss) * 1024;
}
BENCHMARK(memory_peak)->Name("memory/peak_with_level4_sponge_and_64_sphere")->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A whole plan written as a PDF into memory, as "Save Plan…" writes it into
// its file: the solid taken from the model, then every page.
template <class Solid>
void printplan(benchmark::State& state, Solid solid)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const TPlanSolid plan = solid();
        const TPlanPages book(plan, TPaper{2100, 2970}, TPlanLayout::sheets);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        printpdf(buffer, QPageSize(QPageSize::A4), QString::fromStdString(plan.name()), book.count(),
                 [&](TCanvas& canvas, int page, int, int) { book.draw(canvas, page); }, {});
        state.counters["pages"] = book.count();
        bytes = buffer.size();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void saveplan_level4(benchmark::State& state)
{
    const auto root = level4Sponge();
    printplan(state, [&] { return plansponge(*root); });
}
BENCHMARK(saveplan_level4)->Name("saveplan/level4")->Unit(benchmark::kMillisecond);

void saveplan_diameter64(benchmark::State& state)
{
    TSphere sphere;
    sphere.calculate(64);
    printplan(state, [&] { return plansphere(sphere); });
}
BENCHMARK(saveplan_diameter64)->Name("saveplan/diameter64")->Unit(benchmark::kMillisecond);

// Ten of the middle layers of the Shapes page's largest ellipsoid, its
// cells made once as the store keeps them for the window.
void saveplan_ellipsoid384(benchmark::State& state)
{
    const auto cells = std::make_shared<const TSolidCells>(TSolidCells::of(TShape::ellipsoid(384, 384, 384, 1)));
    printplan(state, [&] {
        TPlanSolid plan = plansolid(cells);
        plan.first = 187;
        plan.last = 196;
        return plan;
    });
}
BENCHMARK(saveplan_ellipsoid384)->Name("saveplan/ellipsoid384/10layers")->Unit(benchmark::kMillisecond);

// The 3D picture painted into 800 x 800 device pixels, as the view paints it.
void paint3d(benchmark::State& state, const TSolidCells& cells, TIsoSetting setting)
{
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        drawisometric(canvas, cells, setting, TIsoArea{0, 0, 800, 800});
        canvas.flush();
        setting.turns += state.range(1);
    }
    benchmark::DoNotOptimize(image.constBits());
}

void view3d_level4(benchmark::State& state)
{
    paint3d(state, TSolidCells::of(TShape::sponge(4)), TIsoSetting{static_cast<std::int32_t>(state.range(0)), false, 0});
}
BENCHMARK(view3d_level4)->Name("view3d/level4/layer")->Args({0, 0})->Args({40, 0})->Args({80, 0})
    ->Unit(benchmark::kMillisecond);

void view3d_diameter64(benchmark::State& state)
{
    TSphere sphere;
    sphere.calculate(64);
    paint3d(state, TSolidCells::of(sphere.heldshape()), TIsoSetting{static_cast<std::int32_t>(state.range(0)), false, 0});
}
BENCHMARK(view3d_diameter64)->Name("view3d/diameter64/layer")->Args({31, 0})->Args({63, 0})
    ->Unit(benchmark::kMillisecond);

// A quarter turn each time, at layer 80.
void view3d_turn_level4(benchmark::State& state)
{
    paint3d(state, TSolidCells::of(TShape::sponge(4)), TIsoSetting{80, false, 0});
}
BENCHMARK(view3d_turn_level4)->Name("view3d/turn/level4")->Args({80, 1})->Unit(benchmark::kMillisecond);

// With the 3D view open beside the window: the handler, then the drawing
// area and the view painted on the spot.
template <class Handler>
void handleWithView(TView3DWindow* view, Handler handler)
{
    handle(handler);
    view->Picture->repaint();
}

void view3d_open_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(40);
    TView3DWindow* view = form->view3d.get();
    for (auto _ : state) {
        view->openbeside();
        QApplication::processEvents();
        view->Picture->repaint();
        state.PauseTiming();
        view->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(view3d_open_level4)->Name("view3d/open/level4")->Unit(benchmark::kMillisecond);

// A repaint of the open view with nothing changed: the picture kept is shown,
// none is made. Run with QT_SCALE_FACTOR=1.5 for a fractional scale.
void view3d_repaint_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(40);
    form->AdvSpinEdit1Change(nullptr);
    TView3DWindow* view = &openview(*form);
    view->Picture->repaint();
    const int before = view->Picture->picturesmade();
    for (auto _ : state)
        view->Picture->repaint();
    state.counters["pictures_made"] = view->Picture->picturesmade() - before;
    state.counters["scale"] = view->Picture->devicePixelRatioF();
    view->close();
}
BENCHMARK(view3d_repaint_level4)->Name("view3d/repaint/level4")->Unit(benchmark::kMillisecond);

void AdvSpinEdit1Change_level4_view(benchmark::State& state)
{
    spongeAt(4);
    form->changesize(*form->AdvSpinEdit1, level4Layers);
    form->AdvSpinEdit1->SetValue(static_cast<std::int32_t>(state.range(0)));
    TView3DWindow* view = &openview(*form);
    for (auto _ : state)
        handleWithView(view, [] { form->AdvSpinEdit1Change(nullptr); });
    view->close();
}
BENCHMARK(AdvSpinEdit1Change_level4_view)->Name("view3d_open/AdvSpinEdit1Change/level4/layer")->Arg(40)->Arg(80)
    ->Unit(benchmark::kMillisecond);

void AdvGlowButton1Click_level4_view(benchmark::State& state)
{
    form->AdvSpinEdit1->SetValue(40);
    TView3DWindow* view = &openview(*form);
    for (auto _ : state) {
        state.PauseTiming();
        spongeAt(3);
        state.ResumeTiming();
        handleWithView(view, [] { form->AdvGlowButton1Click(nullptr); });
    }
    view->close();
}
BENCHMARK(AdvGlowButton1Click_level4_view)->Name("view3d_open/AdvGlowButton1Click/level4")
    ->Unit(benchmark::kMillisecond);

void AdvSpinEdit2Change_diameter64_view(benchmark::State& state)
{
    form->AdvSpinEdit3->SetValue(31);
    form->AdvSpinEdit2->SetValue(64);
    TView3DWindow* view = &openview(*form);
    for (auto _ : state)
        handleWithView(view, [] { form->AdvSpinEdit2Change(nullptr); });
    view->close();
}
BENCHMARK(AdvSpinEdit2Change_diameter64_view)->Name("view3d_open/AdvSpinEdit2Change/diameter64")
    ->Unit(benchmark::kMillisecond);

void AdvSpinEdit3Change_diameter64_view(benchmark::State& state)
{
    form->AdvSpinEdit2->SetValue(64);
    form->AdvSpinEdit3->SetValue(static_cast<std::int32_t>(state.range(0)));
    TView3DWindow* view = &openview(*form);
    for (auto _ : state)
        handleWithView(view, [] { form->AdvSpinEdit3Change(nullptr); });
    view->close();
}
BENCHMARK(AdvSpinEdit3Change_diameter64_view)->Name("view3d_open/AdvSpinEdit3Change/diameter64/layer")->Arg(31)
    ->Arg(63)->Unit(benchmark::kMillisecond);

// One notch of the wheel over the view, up and down in turn between layers
// 40 and 41: the step, the handler, the drawing and the view painted.
void wheel_level4_view(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(40);
    TView3DWindow* view = &openview(*form);
    const QPoint at = view->Picture->rect().center();
    int angle = 120;
    for (auto _ : state) {
        handleWithView(view, [&] {
            QWheelEvent notch(at, view->Picture->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->Picture, &notch);
        });
        angle = -angle;
    }
    view->close();
}
BENCHMARK(wheel_level4_view)->Name("view3d_open/wheel/level4")->Unit(benchmark::kMillisecond);

// Opening the view shows the window and paints its picture afresh.
// What the view holds beyond the window at level 4, layer 40: its copy of the
// cells, taken whenever the layer is drawn (counted apart, from its size),
// and what opening it adds: its picture and its widgets' own.
void memory_view3d_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(40);
    double bytes = 0;
    for (auto _ : state) {
        TView3DWindow* view = form->view3d.get();
        view->close();
        const size_t before = heldBytes();
        form->AdvSpinEdit1Change(nullptr);
        openview(*form);
        view->Picture->repaint();
        bytes = static_cast<double>(heldBytes()) - static_cast<double>(before);
        view->close();
    }
    const double cells = static_cast<double>(TSolidCells::of(TShape::sponge(4)).cells().size());
    state.counters["bytes_opening"] = bytes;
    state.counters["bytes_cells"] = cells;
    state.counters["bytes_total"] = bytes + cells;
}
BENCHMARK(memory_view3d_level4)->Name("memory/view3d_open_level4")->Iterations(1)->Unit(benchmark::kMillisecond);

// "Copy Picture" with layer 0 of a four-level sponge drawn.
void copypicture_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(0);
    form->AdvSpinEdit1Change(nullptr);
    for (auto _ : state)
        copypictureorsay(form->picture());
}
BENCHMARK(copypicture_level4)->Name("copypicture/level4")->Unit(benchmark::kMillisecond);

// "Save Model…" from choosing it to its dialog, and the dialog cancelled:
// it takes the solid's description only, so the figure is the dialog's own.
void savemodeldialog_level4(benchmark::State& state)
{
    spongeAt(4);
    for (auto _ : state) {
        form->savemodel();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(savemodeldialog_level4)->Name("savemodel/dialog/level4")->Unit(benchmark::kMillisecond);

// A model file written whole into memory, as saving it writes a file: the
// visible faces worked out, then every byte handed to a buffer reserved
// beforehand, so the figure is the writer's and not the buffer's growth.
class TMemorySink : public TByteSink
{
public:
    TMemorySink() { bytes.reserve(std::size_t{48} << 20); }
    bool write(const char* data, std::size_t size) override
    {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<char> bytes;
};

void writemodelfile(benchmark::State& state, TModelFormat format, TShape shape)
{
    TMemorySink sink;
    for (auto _ : state) {
        sink.bytes.clear();
        if (writemodel(format, TCellStore().of(shape), sink) != TModelWriteResult::written)
            state.SkipWithError("the model was not written");
        benchmark::DoNotOptimize(sink.bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(sink.bytes.size());
}
BENCHMARK_CAPTURE(writemodelfile, obj_level4, TModelFormat::obj, TShape::sponge(4))->Name("savemodel/obj/level4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, stl_level4, TModelFormat::stl, TShape::sponge(4))->Name("savemodel/stl/level4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, vox_level4, TModelFormat::vox, TShape::sponge(4))->Name("savemodel/vox/level4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, csv_level4, TModelFormat::csv, TShape::sponge(4))->Name("savemodel/csv/level4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, obj_diameter64, TModelFormat::obj, TShape::sphere(64))
    ->Name("savemodel/obj/diameter64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, stl_diameter64, TModelFormat::stl, TShape::sphere(64))
    ->Name("savemodel/stl/diameter64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, vox_diameter64, TModelFormat::vox, TShape::sphere(64))
    ->Name("savemodel/vox/diameter64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, csv_diameter64, TModelFormat::csv, TShape::sphere(64))
    ->Name("savemodel/csv/diameter64")->Unit(benchmark::kMillisecond);
// The schematics, in the default block; the gzip stream's size is the file's.
BENCHMARK_CAPTURE(writemodelfile, schem_level4, TModelFormat::schem, TShape::sponge(4))->Name("savemodel/schem/level4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, schem3_level4, TModelFormat::schem3, TShape::sponge(4))->Name("savemodel/schem3/level4")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, litematic_level4, TModelFormat::litematic, TShape::sponge(4))
    ->Name("savemodel/litematic/level4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, schem_diameter64, TModelFormat::schem, TShape::sphere(64))
    ->Name("savemodel/schem/diameter64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, schem3_diameter64, TModelFormat::schem3, TShape::sphere(64))
    ->Name("savemodel/schem3/diameter64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writemodelfile, litematic_diameter64, TModelFormat::litematic, TShape::sphere(64))
    ->Name("savemodel/litematic/diameter64")->Unit(benchmark::kMillisecond);
// The game's own files, in the default block: the data pack's zip, its
// functions and tiles in both folders, with the commands of one copy of its
// functions; the structure file, every cell listed.
std::int64_t packcommands(const TShape& shape)
{
    const auto cells = TCellStore().of(shape);
    const TSolidFaces faces(cells);
    const auto files = datapackfiles(schematicbox(faces, "minecraft:stone"), datapackfolder(*cells), TWorldPlace{});
    std::int64_t commands = 0;
    for (const TPackFile& file : files ? *files : std::vector<TPackFile>{}) {
        if (file.path.find("/function/") == std::string::npos)
            continue;
        const std::string_view text = file.content();
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            commands += end > at && text[at] != '#';
            at = end + 1;
        }
    }
    return commands;
}

void writegamefile(benchmark::State& state, TModelFormat format, TShape shape)
{
    writemodelfile(state, format, shape);
    if (format == TModelFormat::datapack)
        state.counters["commands"] = static_cast<double>(packcommands(shape));
}
BENCHMARK_CAPTURE(writegamefile, datapack_level4, TModelFormat::datapack, TShape::sponge(4))
    ->Name("savemodel/datapack/level4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writegamefile, structure_level4, TModelFormat::structure, TShape::sponge(4))
    ->Name("savemodel/structure/level4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writegamefile, datapack_diameter64, TModelFormat::datapack, TShape::sphere(64))
    ->Name("savemodel/datapack/diameter64")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(writegamefile, structure_diameter64, TModelFormat::structure, TShape::sphere(64))
    ->Name("savemodel/structure/diameter64")->Unit(benchmark::kMillisecond);

// A change of "Wall:" and of "Dome" at diameter 64, layer 0: each runs the
// steps of a new diameter. The page is set back to the designed sphere after.
void AdvSpinEdit4Change_diameter64(benchmark::State& state)
{
    form->AdvSpinEdit3->SetValue(0);
    form->AdvSpinEdit2->SetValue(64);
    form->AdvSpinEdit4->SetValue(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        handle([] { form->AdvSpinEdit4Change(nullptr); });
    form->AdvSpinEdit4->SetValue(1);
}
BENCHMARK(AdvSpinEdit4Change_diameter64)->Name("AdvSpinEdit4Change/diameter64/wall")->Arg(1)->Arg(2)->Arg(8)
    ->Arg(32)->Unit(benchmark::kMillisecond);

void CheckBox1Click_diameter64(benchmark::State& state)
{
    form->AdvSpinEdit3->SetValue(0);
    form->AdvSpinEdit2->SetValue(64);
    form->CheckBox1->setChecked(state.range(0) != 0);
    for (auto _ : state)
        handle([] { form->CheckBox1Click(nullptr); });
    form->CheckBox1->setChecked(false);
}
BENCHMARK(CheckBox1Click_diameter64)->Name("CheckBox1Click/diameter64/dome")->Arg(1)->Arg(0)
    ->Unit(benchmark::kMillisecond);

// The solid ball of 64, 137,376 blocks: its plan and its 3D view.
TSphere solidball64()
{
    TSphere sphere;
    sphere.wall = 32;
    sphere.calculate(64);
    return sphere;
}

void saveplan_solid64(benchmark::State& state)
{
    const TSphere sphere = solidball64();
    printplan(state, [&] { return plansphere(sphere); });
}
BENCHMARK(saveplan_solid64)->Name("saveplan/diameter64/solid")->Unit(benchmark::kMillisecond);

void view3d_solid64(benchmark::State& state)
{
    paint3d(state, TSolidCells::of(solidball64().heldshape()),
            TIsoSetting{static_cast<std::int32_t>(state.range(0)), false, 0});
}
BENCHMARK(view3d_solid64)->Name("view3d/diameter64/solid/layer")->Args({31, 0})->Args({63, 0})
    ->Unit(benchmark::kMillisecond);

// A row on layer 40 of the four-level sponge: the layer drawn, and the 3D
// view opened beside the window when the row's argument asks for it; as the
// row ends, the drawing's zoom undone and the view closed.
class TLayer40Row
{
public:
    explicit TLayer40Row(const benchmark::State& state)
    {
        spongeAt(4);
        form->AdvSpinEdit1->SetValue(40);
        form->AdvSpinEdit1Change(nullptr);
        view = state.range(0) != 0 ? &openview(*form) : nullptr;
    }
    ~TLayer40Row()
    {
        form->zoom->Reset();
        if (view)
            view->close();
    }
    TLayer40Row(const TLayer40Row&) = delete;
    TLayer40Row& operator=(const TLayer40Row&) = delete;

    // The drawing area painted on the spot, and the view beside it if open.
    void paint() const
    {
        form->PaintBox1->repaint();
        if (view)
            view->Picture->repaint();
    }

    TView3DWindow* view = nullptr;
};

// A resize of the main window with the four-level sponge's layer 40 shown,
// between the designed size and a larger one in turn: the window's layout,
// the drawing area's new picture, the layer drawn again at the new size and
// painted; with the 3D view open beside it, its picture painted too.
void resize_level4(benchmark::State& state)
{
    const TLayer40Row row(state);
    const QSize designed = form->size();
    const QSize areaAtDesigned = form->PaintBox1->size();
    const QSize larger(200, 150);
    bool grow = true;
    for (auto _ : state) {
        form->resize(grow ? designed + larger : designed);
        const QSize area = grow ? areaAtDesigned + larger : areaAtDesigned;
        for (int i = 0; i < 1000 && form->PaintBox1->size() != area; ++i)
            QApplication::processEvents();
        row.paint();
        grow = !grow;
    }
    form->resize(designed);
}
BENCHMARK(resize_level4)->Name("resize/level4/layer40/view3d_open")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);

// A notch of Ctrl with the wheel over layer 40 of the four-level sponge, in
// and out in turn: the zoom, the magnified picture made and painted, the
// group read again under the pointer.
void zoom_level4(benchmark::State& state)
{
    const TLayer40Row row(state);
    const QPoint at(200, 300);
    movepointer(at);
    // From a zoom of 2, so that each notch both ways changes the picture.
    form->zoom->ZoomAt(2, at);
    int angle = 120;
    for (auto _ : state) {
        QWheelEvent notch(at, form->PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->PaintBox1, &notch);
        row.paint();
        angle = -angle;
    }
}
BENCHMARK(zoom_level4)->Name("zoom/level4/layer40/view3d_open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A step of the bar across, right and left in turn, zoomed in as far as the
// zoom goes on layer 40 of the four-level sponge.
void scroll_level4(benchmark::State& state)
{
    const TLayer40Row row(state);
    form->zoom->ZoomAt(100, QPointF(273, 308));
    int by = 20;
    for (auto _ : state) {
        form->zoom->ScrollBy(by, 0);
        row.paint();
        by = -by;
    }
}
BENCHMARK(scroll_level4)->Name("scroll/level4/layer40/view3d_open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A step of the cell cursor, right and left in turn, on layer 40 of the
// four-level sponge: the key, the group read for the cursor's square, a
// screen reader told, and the two squares' outlines painted, not the area.
// The window is active again, as a person's key finds it, so that the ring
// is painted; the 3D view beside it has nothing new to show.
void cursor_level4(benchmark::State& state)
{
    const TLayer40Row row(state);
    form->activateWindow();
    for (int i = 0; i < 1000 && QApplication::activeWindow() != form; ++i)
        QApplication::processEvents();
    form->PaintBox1->setFocus(Qt::TabFocusReason);
    const int pictures = row.view ? row.view->Picture->picturesmade() : 0;
    const auto press = [](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form->PaintBox1, &down);
    };
    press(Qt::Key_Right);
    QApplication::processEvents();
    Qt::Key key = Qt::Key_Right;
    for (auto _ : state) {
        press(key);
        QApplication::processEvents();
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
    }
    state.counters["view_pictures_made"] = row.view ? row.view->Picture->picturesmade() - pictures : 0;
    state.counters["window_active"] = QApplication::activeWindow() == form;
}
BENCHMARK(cursor_level4)->Name("cursor/level4/layer40/view3d_open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runwithwindow(argc, argv, form, {"--cold=", runColdChild});
}
