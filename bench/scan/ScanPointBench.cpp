// One point of a profile scan, from the distance callback to the stored point, its records and the
// caches: the profile measuring controller of the application on the simulated instrument in the straight
// tunnel of the application tests, with the axis tab shown (so each point's axis and profile results are
// computed and the scan map redraws every cached point after each store). The instrument answers 1 ms of
// virtual time after each request, so one iteration is one point: the simulator's shot, the state machine,
// the profile-scan calculator twice (the measured point and its cache entry), the platform's store of the
// point, its point record committed through the job-database access, the map, the refresh of the panel
// and the request of the next direction. The cache is kept between N and N + 8 points (N = 100, 1,000,
// 5,000). Its counters split the point, in microseconds: the distance callback (callback_us), the
// controller's store in it (store_us: the platform's store, the point id, the record), the rest of the
// callback (outside_store_us) and the refresh of the panel among the rest (refresh_us).
//
// Beside it, in the same run, the parts alone: the instrument with a measuring controller that only
// measures again (shot, event loop, the base's callback), the job store alone (the platform's store of the
// point and the same point record through the job-database access, the plug-in's build of JobDbAccess),
// the calculator on one point, and the map's update over N cached points. Every benchmark checks what it
// made before timing.

#include "ORX_DbAccess.h"
#include "ORX_MainApplication.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MapDrawWrapper.h"
#include "ORX_MeasControllerBase.h"
#include "ORX_PointCache.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletMeasControllerProfBase.h"
#include "ORX_QuilletModel.h"

#include "AblApplication.h"
#include "AblGraphicsLayer.h"
#include "GuiApplication.h"
#include "GuiController.h"
#include "GuiDialog.h"
#include "GuiKeys.h"
#include "OdmDatabase.h"
#include "OdmJobDatabase.h"
#include "PltDriver.h"
#include "PltEventQueue.h"
#include "SimInstrument.h"
#include "TblMeasurement.h"
#include "TblSurveyModel.h"

#include "ProjectHelper.h"
#include "ProjectPersistencyHelper.h"
#include "QuilletCalculatorHelper.h"

#include "BenchDataDirectory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace {

using ORXApplications::CMainModel;
using ORXApplications::CPointCache;
using ORXApplications::CQuilletMeasControllerProfBase;

constexpr double kPi = 3.141592653589793;
constexpr int kBand = 8;
constexpr int kFacets = 4096;

double gon(double value) {
    return value * kPi / 200.0;
}

// The straight tunnel: a circle of radius 3 around an axis running north from (1000, 2000) at height 400;
// the instrument on the axis at stationing 50, the surface 0.10 m outside the circle.
SIM::Scene tunnelScene() {
    SIM::Scene scene;
    scene.station = {1000.0, 2050.0, 398.5, 1.5, gon(30.0)};
    scene.knownTrue = true;
    scene.mesh = SIM::Mesh::cylinder({1000.0, 1990.0, 400.0}, {1000.0, 2110.0, 400.0}, 3.1, kFacets);
    // Turned by a quarter of a facet, so that no line of sight in steps of 5 gon runs along an edge of the
    // facets, where the ray caster may let it through.
    const double turn = kPi / kFacets / 2;
    for (SIM::Vec3& v : scene.mesh.vertices) {
        const double x = v.x - 1000.0;
        const double z = v.z - 400.0;
        v.x = 1000.0 + x * std::cos(turn) - z * std::sin(turn);
        v.z = 400.0 + x * std::sin(turn) + z * std::cos(turn);
    }
    scene.timing.turnRate = 0.0;
    scene.timing.settleMs = 1;
    scene.timing.reflectorlessMs = 0;
    scene.timing.reflectorlessFastMs = 0;
    scene.timing.prismMs = 0;
    scene.timing.prismFastMs = 0;
    return scene;
}

// A data directory of its own with the straight tunnel, the platform started in it without journal and
// trace, the instrument in the tunnel; removed at the end.
class Data : public bench_support::BenchDataDirectory {
public:
    Data() : BenchDataDirectory(ORX_BENCH_TUNNEL, "Straight.qv7mm", ORX_BENCH_TEXTS) {
        PLT::JobDatabases::setMeasurementJob("DEFAULT");
        SIM::Instrument::setScene(tunnelScene());
    }
};

class Page : public GUI::StandardDialogC {};

// A plain controller with a page, below the main controller: the owner of the measuring controller.
class Owner : public GUI::ControllerC {
public:
    Owner() { AddPage(0, new Page()); }
};

// A measuring controller that measures the same direction again at the end of each distance (unless told
// not to).
class RepeatingController : public ORXApplications::CMeasControllerBase {
public:
    using CMeasControllerBase::CMeasControllerBase;
    int distances = 0;
    bool repeat = true;
    // Reflectorless, as the profile scan measures.
    void start() override { setMeasConfig(3, 3, 0, false, 1); }
    void onDistanceDone(int) override {
        ++distances;
        if (repeat) {
            positionAndMeasDistance(gon(100.0), gon(60.0));
        }
    }
    void onPositioningDone(int) override {}
    bool usePositioningOption() override { return true; }
    bool useDistanceOption() override { return false; }
    void OnMeasurementUpdate() override {}
};

// The profile measuring controller with clocks on its distance callback (the whole point from the
// instrument's answer to the request of the next direction), on its store (the platform's store of the
// point and its records) and on the refresh of the panel: the point's work split into the job store and
// the rest.
class TimedController : public CQuilletMeasControllerProfBase {
public:
    using CQuilletMeasControllerProfBase::CQuilletMeasControllerProfBase;
    double callbackSeconds = 0.0;
    double storeSeconds = 0.0;
    double refreshSeconds = 0.0;

    void resetClocks() { callbackSeconds = storeSeconds = refreshSeconds = 0.0; }
    void onDistanceDone(int code) override {
        const Clock::time_point start = Clock::now();
        CQuilletMeasControllerProfBase::onDistanceDone(code);
        callbackSeconds += seconds(start);
    }
    bool Store() override {
        const Clock::time_point start = Clock::now();
        const bool stored = CQuilletMeasControllerProfBase::Store();
        storeSeconds += seconds(start);
        return stored;
    }
    void OnMeasurementUpdate() override {
        const Clock::time_point start = Clock::now();
        CQuilletMeasControllerProfBase::OnMeasurementUpdate();
        refreshSeconds += seconds(start);
    }

private:
    using Clock = std::chrono::steady_clock;
    static double seconds(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// The application started with its main menu, the owner active below the main controller, profile
// scanning chosen and the straight tunnel current.
class App {
public:
    App() {
        ABL::StartApplication(new ORXApplications::CMainApplication(), new ABL::DefaultExecuteTesterC(),
                              15700, 0, 0);
        m_driver.runUntilIdle();
        GUI::ControllerC* main = m_driver.activeController();
        m_owner = new Owner();
        PLT::EventQueue::dispatch("bench", [&] {
            main->AddSubController(40, m_owner);
            main->ActivateSubController(40);
        });
        GUI::ApplicationC* app = ABL::FindRunningApplication(15700);
        m_model = static_cast<CMainModel*>(app->GetModelHandler()->GetModel());
        m_model->setCurrentApplication(1);
        m_model->setProject(
            ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Straight.qv7mm"));
    }
    // Makes and activates the controller as the owner's sub-controller 0.
    void activate(GUI::ControllerC* controller) {
        PLT::EventQueue::dispatch("bench", [&] {
            m_owner->AddSubController(0, controller);
            m_owner->ActivateSubController(0);
        });
    }
    CMainModel& model() const { return *m_model; }
    PLT::Driver& driver() { return m_driver; }

private:
    PLT::Driver m_driver;
    Owner* m_owner = nullptr;
    CMainModel* m_model = nullptr;
};

// ---- the whole point ----

void BM_ScanPoint(benchmark::State& state) {
    const int cached = static_cast<int>(state.range(0));
    Data data;
    App app;
    ORXApplications::CQuilletModel& quillet = *app.model().getQuilletModel();
    // A scan without an end: it goes round, over the dead zone, until stopped.
    quillet.setLimitRange(0, false);
    app.model().saveSettings();
    auto* controller = new TimedController(&app.model());
    app.activate(controller);
    PLT::EventQueue::dispatch("bench", [&] { controller->getMeasPanel()->SelectPage(3); });
    app.driver().advance(200);
    app.driver().press(GUI::KEY_F1);
    CPointCache& cache = quillet.getPointCache();
    for (int guard = 0; cache.getCount() < cached && guard < 4 * cached; ++guard) {
        app.driver().advance(1);
    }
    ORXApplications::CMapDlgBase* map = controller->getMapDelegate()->getMapDialog();
    if (cache.getCount() != cached || !controller->isCalcPointResults() || !map ||
        controller->getMapDelegate()->getWrapper().getMeasuredLayer()->GetObjectCount() != cached ||
        !cache.getTunnelPointAt(cached - 1)->isProfileValid() ||
        std::abs(cache.getTunnelPointAt(cached - 1)->getProfileDistance() - 0.1) > 1e-3) {
        state.SkipWithError("the scan did not store and draw the points with their results");
        return;
    }
    CPointCache saved;
    saved.assign(cache);
    const int storedBefore = quillet.getPointNumber();
    int points = 0;
    controller->resetClocks();
    for (auto _ : state) {
        app.driver().advance(1);
        ++points;
        if (cache.getCount() >= cached + kBand) {
            state.PauseTiming();
            cache.assign(saved);
            state.ResumeTiming();
        }
    }
    if (quillet.getPointNumber() - storedBefore != points) {
        state.SkipWithError("not one stored point an iteration");
    }
    // Microseconds a point: the callback, its job store, the rest of it, and the refresh among the rest.
    const double perPoint = 1e6 / std::max(points, 1);
    state.counters["callback_us"] = controller->callbackSeconds * perPoint;
    state.counters["store_us"] = controller->storeSeconds * perPoint;
    state.counters["outside_store_us"] = (controller->callbackSeconds - controller->storeSeconds) * perPoint;
    state.counters["refresh_us"] = controller->refreshSeconds * perPoint;
    state.SetItemsProcessed(state.iterations());
    app.driver().press(GUI::KEY_F1);
}
BENCHMARK(BM_ScanPoint)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// ---- the parts alone ----

void BM_InstrumentAlone(benchmark::State& state) {
    Data data;
    App app;
    auto* controller = new RepeatingController(&app.model());
    controller->AddPage(0, new Page());
    app.activate(controller);
    PLT::EventQueue::dispatch("bench", [&] {
        controller->ShowPage(0);
        controller->positionAndMeasDistance(gon(100.0), gon(60.0));
    });
    app.driver().advance(10);
    if (controller->distances < 5 || SIM::Instrument::shots().back().code != 0) {
        state.SkipWithError("the instrument does not measure");
        return;
    }
    for (auto _ : state) {
        app.driver().advance(1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstrumentAlone)->Unit(benchmark::kMicrosecond);

void BM_JobStoreAlone(benchmark::State& state) {
    Data data;
    App app;
    auto* controller = new RepeatingController(&app.model());
    controller->repeat = false;
    controller->AddPage(0, new Page());
    app.activate(controller);
    PLT::EventQueue::dispatch("bench", [&] { controller->positionAndMeasDistance(gon(100.0), gon(60.0)); });
    app.driver().advance(1);
    ORXApplications::CDbAccess& access = *app.model().getDbAccess();
    ODM::DbApplicationRefC reference("ORXApplications", 2, 15000, 0x60008);
    access.setApplicationInstance(reference);
    TBL::MeasResultsC* results = controller->GetMeasResults();
    results->SetApplication(130, reference);
    int point = 0;
    const auto store = [&] {
        ++point;
        controller->GetSurveyModel()->SetPointId(StringC::Format(L"ZEP_1_1_%d", point));
        const bool stored = results->Store() && access.storeQuilletMeasPointAttributes(
                                                    results->GetTechnicalPoint(), 1, point, StringC(), false,
                                                    ORXApplicationsData::TCorrection::None, 0.0);
        results->Finish();
        return stored;
    };
    if (!store() || !store()) {
        state.SkipWithError("the point or its record was not stored");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(store());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JobStoreAlone)->Unit(benchmark::kMicrosecond);

void BM_ProfileResultsOfOnePoint(benchmark::State& state) {
    Data data;
    CMainModel model;
    model.setProject(ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Straight.qv7mm"));
    const auto& calculator = model.getProjectHelper()->quilletCalculatorHelper();
    const zeplib::CZ3DCoordinate point(1000.0 + 3.1 * std::sin(0.4), 2050.0, 400.0 + 3.1 * std::cos(0.4));
    ORXApplications::CTunnelPoint tunnelPoint;
    ORXApplications::calculateMeasuredPointResults(calculator, point, tunnelPoint);
    if (!tunnelPoint.isProfileValid() || std::abs(tunnelPoint.getProfileDistance() - 0.1) > 1e-9) {
        state.SkipWithError("no profile distance of 0.1");
        return;
    }
    for (auto _ : state) {
        ORXApplications::calculateMeasuredPointResults(calculator, point, tunnelPoint);
        benchmark::DoNotOptimize(tunnelPoint.getProfileDistance());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileResultsOfOnePoint)->Unit(benchmark::kMicrosecond);

void BM_MapUpdateOverCache(benchmark::State& state) {
    const int cached = static_cast<int>(state.range(0));
    Data data;
    CMainModel model;
    model.setProject(ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Straight.qv7mm"));
    const auto& calculator = model.getProjectHelper()->quilletCalculatorHelper();
    CPointCache& cache = model.getQuilletModel()->getPointCache();
    for (int i = 0; i < cached; ++i) {
        const double angle = -0.75 * kPi + 1.5 * kPi * i / (cached - 1);
        cache.addPoint(
            zeplib::CZ3DCoordinate(1000.0 + 3.1 * std::sin(angle), 2050.0, 400.0 + 3.1 * std::cos(angle)),
            0.0);
        ORXApplications::CPointCacheElement* added = cache.getElementAt(i);
        ORXApplications::calculateMeasuredPointResults(calculator, added->m_Coordinate, added->m_TunnelPoint);
    }
    model.getQuilletModel()->getCurrentPoint() = *cache.getTunnelPointAt(cached - 1);
    auto map = std::make_unique<ORXApplications::CMapDlgBase>();
    ORXApplications::CQuilletMapDelegate delegate(&model);
    delegate.setMapDialog(map.get());
    delegate.initMap(true);
    delegate.updateMeasuredPoint();
    if (delegate.getWrapper().getMeasuredLayer()->GetObjectCount() != cached) {
        state.SkipWithError("the map does not hold the cached points");
        return;
    }
    for (auto _ : state) {
        delegate.updateMeasuredPoint();
    }
    state.SetItemsProcessed(state.iterations());
    delegate.releaseMapDialog();
}
BENCHMARK(BM_MapUpdateOverCache)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
