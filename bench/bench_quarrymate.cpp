// Times every handler of the window at the largest sizes, the models alone,
// and the plain whole-tree walk of the sponge beside the model's own walks.
// Memory: the bytes of a four-level sponge and the process's peak.
//
//   build/bench/quarrymate_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "main/form1.h"
#include "main/planmenu.h"
#include "plan/planpages.h"
#include "plan/plansolid.h"
#include "sphere/sphere.h"
#include "sponge/mengercube.h"
#include "toolkit/paintbox.h"
#include "toolkit/printout.h"
#include "toolkit/qtcanvas.h"
#include "toolkit/spinedit.h"
#include "wholetreewalk.h"

#include <QApplication>
#include <QBuffer>
#include <QPageSize>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>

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

void AdvGlowButton1Click_level4(benchmark::State& state)
{
    form->AdvSpinEdit1->SetValue(0);
    for (auto _ : state) {
        state.PauseTiming();
        spongeAt(3);
        state.ResumeTiming();
        handle([] { form->AdvGlowButton1Click(nullptr); });
    }
}
BENCHMARK(AdvGlowButton1Click_level4)->Name("AdvGlowButton1Click/level4")->Unit(benchmark::kMillisecond);

void AdvSpinEdit1Change_level4(benchmark::State& state)
{
    spongeAt(4);
    form->changesize(level4Layers);
    form->AdvSpinEdit1->SetValue(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        handle([] { form->AdvSpinEdit1Change(nullptr); });
}
BENCHMARK(AdvSpinEdit1Change_level4)->Name("AdvSpinEdit1Change/level4/layer")->Arg(0)->Arg(40)->Arg(80)
    ->Unit(benchmark::kMillisecond);

void AdvGlowButton2Click_level4(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        spongeAt(4);
        state.ResumeTiming();
        form->AdvGlowButton2Click(nullptr);
    }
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

void memory_level4_tree(benchmark::State& state)
{
    constexpr double cubes = 1 + 20 + 400 + 8000 + 160000;
    double bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto root = level4Sponge();
        bytes = static_cast<double>(mallinfo2().uordblks - before);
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
void saveplan(benchmark::State& state, Solid solid)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        const TPlanSolid plan = solid();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        printpdf(buffer, QPageSize(QPageSize::A4), QString::fromStdString(plan.name), planpages(plan),
                 [&](TCanvas& canvas, int page, int width, int height) {
                     drawplanpage(canvas, plan, page, TPaper{width, height});
                 },
                 {});
        bytes = buffer.size();
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void saveplan_level4(benchmark::State& state)
{
    const auto root = level4Sponge();
    saveplan(state, [&] { return plansponge(*root); });
}
BENCHMARK(saveplan_level4)->Name("saveplan/level4")->Unit(benchmark::kMillisecond);

void saveplan_diameter64(benchmark::State& state)
{
    TSphere sphere;
    sphere.calculate(64);
    saveplan(state, [&] { return plansphere(sphere); });
}
BENCHMARK(saveplan_diameter64)->Name("saveplan/diameter64")->Unit(benchmark::kMillisecond);

// "Copy Picture" with layer 0 of a four-level sponge drawn.
void copypicture_level4(benchmark::State& state)
{
    spongeAt(4);
    form->AdvSpinEdit1->SetValue(0);
    form->AdvSpinEdit1Change(nullptr);
    auto* menu = form->findChild<TPlanMenu*>();
    for (auto _ : state)
        menu->copypicture();
}
BENCHMARK(copypicture_level4)->Name("copypicture/level4")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    TForm1 window;
    window.show();
    QApplication::processEvents();
    form = &window;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
