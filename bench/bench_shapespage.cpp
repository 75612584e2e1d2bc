// The "Shapes" page at its largest, 384 x 384 x 384: a change of "Width:"
// as the person makes it (the field's text set, its handler run), the shape
// solved, counted and drawn at its fullest layer, the drawing area painted,
// and with the 3D view open the view painted too. The width steps through
// five values, more solids than the solved rows kept of the last few, so
// every step solves a solid anew; the "layer" rows step "Layer:" instead,
// through five layers about the middle. Runs in the benchmark program beside the
// handlers' benchmarks, on its window.

#include "main/form1.h"
#include "main/shapespage.h"
#include "main/view3dpicture.h"
#include "main/view3dwindow.h"
#include "toolkit/paintbox.h"
#include "toolkit/panels.h"
#include "toolkit/spinedit.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

namespace {

TForm1& window()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TForm1*>(widget))
            return *form;
    }
    std::abort();
}

// The place in "Shape:" and the wall typed: 1, or past the solid; the field
// changed, "Width:" (a new solid) or "Layer:" (the same solid, its rows
// solved already: the page's own share of the time).
// A side of the box other than 384 (the torus's tube, the 3D view's widest
// cells) where given.
void shapes384(benchmark::State& state, int shape, std::int32_t wall, bool layer = false, std::int32_t height = 384,
               std::int32_t across = 384)
{
    TForm1& form = window();
    TShapesPage& page = *form.shapespage;
    form.AdvOfficePager1->setCurrentWidget(page.page);
    page.ShapeBox->setCurrentIndex(shape);
    // Outside the five steps, so that the first step changes the text and
    // so runs its handler.
    page.WidthField->SetValue(across - 5);
    page.DepthField->SetValue(across);
    page.HeightField->SetValue(height);
    page.WallField->SetValue(wall);
    page.LayerField->SetValue(height / 2 - 5);
    TView3DWindow* view = form.view3d.get();
    if (state.range(0) != 0) {
        view->openbeside();
        view->resize(600, 600);
        QApplication::processEvents();
    }
    // Kept from run to run, so that a run does not start on a solid the
    // last one left solved.
    static std::int32_t step = 0;
    for (auto _ : state) {
        (layer ? page.LayerField : page.WidthField)->SetValue((layer ? height / 2 : across) - step);
        form.PaintBox1->repaint();
        if (state.range(0) != 0)
            view->Picture->repaint();
        step = (step + 1) % 5;
    }
    state.counters["blocks"] = static_cast<double>(page.shape().total());
    if (state.range(0) != 0)
        view->close();
    form.AdvOfficePager1->setCurrentWidget(form.AdvOfficePager11);
}

BENCHMARK_CAPTURE(shapes384, ellipsoid_wall1, 0, 1)->Name("shapes/ellipsoid/384/wall1/view3d_open")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shapes384, ellipsoid_solid, 0, 384)->Name("shapes/ellipsoid/384/solid/view3d_open")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shapes384, torus_wall1, 3, 1)->Name("shapes/torus/384/wall1/view3d_open")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);
// A tube of 384 in a ring of 384 leaves no hole: the ball of 384. A ring
// with a tube a quarter as thick.
BENCHMARK_CAPTURE(shapes384, torus_tube96, 3, 1, false, 96)->Name("shapes/torus/384/tube96/wall1/view3d_open")
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The cone: as the width steps below the depth, an elliptic one, whose
// distances are the costliest.
BENCHMARK_CAPTURE(shapes384, cone_wall1, 2, 1)->Name("shapes/cone/384/wall1/view3d_open")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond);
// The widest shape whose cells the 3D view holds.
BENCHMARK_CAPTURE(shapes384, ellipsoid_256, 0, 1, false, 256, 256)->Name("shapes/ellipsoid/256/wall1/view3d_open")
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(shapes384, ellipsoid_wall1_layer, 0, 1, true)->Name("shapes/ellipsoid/384/wall1/layer/view3d_open")
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shapes384, ellipsoid_solid_layer, 0, 384, true)->Name("shapes/ellipsoid/384/solid/layer/view3d_open")
    ->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shapes384, torus_wall1_layer, 3, 1, true)->Name("shapes/torus/384/wall1/layer/view3d_open")->Arg(0)
    ->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
