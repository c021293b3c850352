// Drawing the evaluation of a measured profile: one paint of the development diagram over a point cache
// of 5,000 computed points (axes, ticks, scale bar, markers, the polyline and a trace line a point), and
// one update of the scan map drawing 2,000 points, as the measuring controllers redraw every cached point
// after each stored one: the theoretical profile at the current stationing, every measured point, the
// text line, and the map view repainted from its layers. The straight tunnel of the application tests is
// the project. Each benchmark checks what was drawn before timing.

#include "ORX_DrawControl.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "AblGraphicsLayer.h"
#include "PltCanvas.h"

#include "ProjectPersistencyHelper.h"

#include "ZCoordinate.h"

#include "BenchDataDirectory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using ORXApplications::CMainModel;
using ORXApplications::CPointCache;
using ORXApplications::CTunnelPoint;

constexpr double kPi = 3.141592653589793;
constexpr double kStationing = 50.0;

// A data directory of its own with the straight tunnel in the project folder, removed at the end.
class Data : public bench_support::BenchDataDirectory {
public:
    Data() : BenchDataDirectory(ORX_BENCH_TUNNEL, "Straight.qv7mm") {}
};

// A point of the cross-section at stationing 50 with its results as the calculation gives them: axis
// values (x, y), the distance to the circle of radius 3 and the deroled distance from the crown.
void addComputedPoint(CPointCache& cache, double angle, double radius) {
    const double x = radius * std::sin(angle);
    const double y = radius * std::cos(angle);
    cache.addPoint(zeplib::CZ3DCoordinate(1000.0 + x, 2000.0 + kStationing, 400.0 + y), 0.0);
    CTunnelPoint& t = *cache.getTunnelPointAt(cache.getCount() - 1);
    t.m_AxisPoint.m_AxisPointSpec.m_Length = kStationing;
    t.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(x, y);
    t.m_AxisPoint.m_bAxisValid = true;
    t.m_bProfileValid = true;
    t.m_ProfileDistance = radius - 3.0;
    t.m_DeroledDistance = 3.0 * angle;
}

// Points over three quarters of the circle, 0.1 m outside it with a ripple of ±2 cm.
void fillCache(CMainModel& model, int points) {
    CPointCache& cache = model.getQuilletModel()->getPointCache();
    cache.clear();
    for (int i = 0; i < points; ++i) {
        const double angle = -0.75 * kPi + 1.5 * kPi * i / (points - 1);
        addComputedPoint(cache, angle < 0 ? angle + 2 * kPi : angle, 3.1 + 0.02 * std::sin(i * 0.37));
    }
}

void BM_DiagramPaint5000(benchmark::State& state) {
    Data data;
    CMainModel model;
    fillCache(model, 5000);
    ORXApplications::CDrawControl control;
    control.SetRect(0, 0, 320, 116);
    control.setMainModel(&model);
    control.setMarkerPosition(4.0);
    control.OnPaint();
    std::size_t polyline = 0;
    for (const PLT::CanvasItem& line : control.GetCanvas().lines()) {
        polyline += line.lineWidth == 2 ? 1 : 0;
    }
    if (polyline != 4999 || control.GetCanvas().textCount() != 1) {
        state.SkipWithError("the diagram does not hold the polyline through 5,000 points and its label");
        return;
    }
    for (auto _ : state) {
        control.OnPaint();
        benchmark::DoNotOptimize(control.GetCanvas().items().data());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_DiagramPaint5000)->Unit(benchmark::kMillisecond);

void BM_MapUpdateDrawing2000(benchmark::State& state) {
    Data data;
    CMainModel model;
    model.setProject(ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Straight.qv7mm"));
    fillCache(model, 2000);
    CTunnelPoint& current = model.getQuilletModel()->getCurrentPoint();
    current = *model.getQuilletModel()->getPointCache().getTunnelPointAt(1999);
    auto* map = new ORXApplications::CMapDlgBase();
    ORXApplications::CQuilletMapDelegate delegate(&model);
    delegate.setMapDialog(map);
    delegate.initMap(true);
    const auto update = [&] {
        delegate.updateMeasuredPoint();
        map->GetView()->Paint();
    };
    update();
    const ORXApplications::CMapDrawWrapper& wrapper = delegate.getWrapper();
    if (wrapper.getMeasuredLayer()->GetObjectCount() != 2000 ||
        wrapper.getTheoreticalLayer()->GetObjectCount() != 5 || map->GetCanvas().lineCount() < 2000) {
        state.SkipWithError("the map does not hold the 2,000 points and the theoretical circle");
        delete map;
        return;
    }
    for (auto _ : state) {
        update();
        benchmark::DoNotOptimize(map->GetCanvas().items().data());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    delegate.releaseMapDialog();
    delete map;
}
BENCHMARK(BM_MapUpdateDrawing2000)->Unit(benchmark::kMillisecond);

} // namespace
