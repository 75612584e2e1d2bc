// "Save Model…" of the Shapes page's largest solid, an ellipsoid 384 a side
// with a wall of 1, in every format: the time of each, the cells made as
// the window makes them (its store, anew) and the file written into a sink
// that keeps only its size, as a file on disk costs the process nothing;
// and in a fresh process for each format, the window's peak resident size
// while saving above its idle size.
//
//   build-release/bench/quarrymate_bench_bigmodels --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "benchwindow.h"
#include "rerun.h"
#include "main/form1.h"
#include "main/shapespage.h"
#include "modelfile/modelformat.h"
#include "solid/cellstore.h"
#include "solid/shape.h"
#include "solid/shaperows.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr std::int32_t side = TShape::largestShape;

TForm1* form = nullptr;

TShape ellipsoid384()
{
    return TShape::ellipsoid(side, side, side, 1);
}

// Counts the bytes a model hands it and keeps none.
class TCountingSink : public TByteSink
{
public:
    bool write(const char*, std::size_t size) override
    {
        bytes += size;
        return true;
    }
    std::size_t bytes = 0;
};

struct TFormatRow {
    const char* name;
    TModelFormat format;
};

constexpr TFormatRow formats[] = {
    {"obj", TModelFormat::obj},           {"stl", TModelFormat::stl},
    {"vox", TModelFormat::vox},           {"csv", TModelFormat::csv},
    {"schem", TModelFormat::schem},       {"schem3", TModelFormat::schem3},
    {"litematic", TModelFormat::litematic}, {"datapack", TModelFormat::datapack},
    {"structure", TModelFormat::structure},
};

// The model as the window saves it, from a store that has no cells yet.
TModelWriteResult savemodel(TModelFormat format, const TShape& shape, TCellStore& store, TCountingSink& sink)
{
    return writemodel(format, store, shape, sink, std::string(defaultblock), TWorldPlace{});
}

const char* resultname(TModelWriteResult result)
{
    switch (result) {
    case TModelWriteResult::written:
        return "written";
    case TModelWriteResult::refused:
        return "refused";
    case TModelWriteResult::failed:
        break;
    }
    return "failed";
}

// The rows are solved already, as the page solved them to draw the solid.
void savemodel384(benchmark::State& state, TModelFormat format)
{
    const TShape shape = ellipsoid384();
    const auto rows = TShapeRows::of(shape);
    TModelWriteResult result = TModelWriteResult::failed;
    std::size_t bytes = 0;
    for (auto _ : state) {
        TCellStore store;
        TCountingSink sink;
        result = savemodel(format, shape, store, sink);
        bytes = sink.bytes;
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetLabel(resultname(result));
}

// The peak resident size so far, in bytes.
double peakresident()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024;
    }
    return 0;
}

// The child's side: the idle window's peak, then the page set to the solid
// as a person sets it and the model saved from the window's own store.
int runMemoryChild(const std::string& name)
{
    for (const TFormatRow& row : formats) {
        if (name != row.name)
            continue;
        QApplication::processEvents();
        const double idle = peakresident();
        TShapesPage& page = *form->shapespage;
        form->AdvOfficePager1->setCurrentWidget(page.page);
        page.ShapeBox->setCurrentIndex(0);
        page.WallField->SetValue(1);
        page.WidthField->SetValue(side);
        page.DepthField->SetValue(side);
        page.HeightField->SetValue(side);
        QApplication::processEvents();
        const double shown = peakresident();
        TCountingSink sink;
        const TModelWriteResult result = savemodel(row.format, page.shape(), form->cellstore, sink);
        std::printf("%.0f %.0f %.0f %zu %d\n", idle, shown, peakresident(), sink.bytes, static_cast<int>(result));
        return 0;
    }
    std::fprintf(stderr, "unknown format %s\n", name.c_str());
    return 1;
}

// The parent's side: this program again for one format, and what it read.
bool runMemoryStep(const char* name, std::vector<double>& figures)
{
    figures.assign(5, 0);
    std::string text;
    return rerun(std::string("--memory=") + name, environ, text)
        && std::sscanf(text.c_str(), "%lf %lf %lf %lf %lf", &figures[0], &figures[1], &figures[2], &figures[3],
                       &figures[4]) == 5;
}

void memory384(benchmark::State& state, const char* name)
{
    std::vector<double> figures;
    for (auto _ : state) {
        if (!runMemoryStep(name, figures)) {
            state.SkipWithError("the child process did not report its save");
            return;
        }
    }
    state.counters["idle_peak_bytes"] = figures[0];
    state.counters["shown_above_idle_bytes"] = figures[1] - figures[0];
    state.counters["peak_above_idle_bytes"] = figures[2] - figures[0];
    state.counters["file_bytes"] = figures[3];
    state.SetLabel(resultname(static_cast<TModelWriteResult>(static_cast<int>(figures[4]))));
}

const bool registered = [] {
    for (const TFormatRow& row : formats) {
        benchmark::RegisterBenchmark((std::string("savemodel/") + row.name + "/ellipsoid384").c_str(), savemodel384,
                                     row.format)
            ->Unit(benchmark::kMillisecond);
    }
    for (const TFormatRow& row : formats) {
        benchmark::RegisterBenchmark((std::string("memory/savemodel/") + row.name + "/ellipsoid384").c_str(),
                                     memory384, row.name)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return runwithwindow(argc, argv, form, {"--memory=", runMemoryChild});
}
