#pragma once

// What the tests of the profile scan's core share: the straight tunnel (fixtures/straight-tunnel.json in
// the project folder, and the same tunnel as a scene of the simulated instrument), and a measuring
// controller of the test on the real measuring-controller base, which turns and measures when asked and
// hands each end of a distance to the test; and the angles of the requests in the journal.
//
// The straight tunnel: a tube whose axis runs north from (1000, 2000) at height 400 for 100 m; a circle
// of radius 3 around the axis is its theoretical profile from stationing 10 to 90. Axis X is the offset
// to the right (east), axis Y the height above the axis.

#include "KitTestSupport.h"

#include "ORX_MeasControllerBase.h"

#include "ProjectModel.h"
#include "ProjectPersistencyHelper.h"

#include "PltJournal.h"
#include "SimMesh.h"
#include "TblMeasurement.h"
#include "TpiMeasData.h"
#include "TpiObservation.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

constexpr double kTunnelEast = 1000.0;
constexpr double kTunnelNorth = 2000.0;
constexpr double kTunnelHeight = 400.0;
constexpr double kTunnelRadius = 3.0;
constexpr double kMm = 1e-3;

// The Hz and V of each request started since the mark, as the journal has them; with `distancesOnly` only
// the requests that measure a distance.
inline std::vector<std::pair<double, double>> requestedAngles(std::uint64_t mark,
                                                              bool distancesOnly = false) {
    std::vector<std::pair<double, double>> angles;
    for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
        if (e.call != "MeasurementC::StartMeasurement") {
            continue;
        }
        // "<object>, request[<actions>], hz, v, arg"; action 3 measures a distance.
        const std::string& a = e.arguments;
        const std::size_t actionsEnd = a.find(']');
        if (distancesOnly && (actionsEnd == std::string::npos || a.compare(actionsEnd - 1, 1, "3") != 0)) {
            continue;
        }
        const std::size_t vEnd = a.rfind(", ");
        const std::size_t hzEnd = a.rfind(", ", vEnd - 1);
        const std::size_t hzStart = a.rfind(", ", hzEnd - 1);
        angles.emplace_back(std::strtod(a.c_str() + hzStart + 2, nullptr),
                            std::strtod(a.c_str() + hzEnd + 2, nullptr));
    }
    return angles;
}

inline std::string straightTunnelFixture() {
    std::ifstream in(std::string(ORX_APP_FIXTURES) + "/straight-tunnel.json", std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The tunnel's surface for the simulated instrument: the circle of the theoretical profile around the
// axis, a little longer than the axis, in facets that lie within a micrometre of the circle.
inline SIM::Mesh straightTunnelMesh() {
    return SIM::Mesh::cylinder({kTunnelEast, kTunnelNorth - 10.0, kTunnelHeight},
                               {kTunnelEast, kTunnelNorth + 110.0, kTunnelHeight}, kTunnelRadius, 4096);
}

// A controller of the test on the measuring-controller base: `measure` turns the telescope and measures
// in one request; each end of a distance goes to `onDistance` (which may ask for the next one) and is
// counted.
class ScanTestController : public ORXApplications::CMeasControllerBase {
public:
    explicit ScanTestController(ORXApplications::CMainModel* model) : CMeasControllerBase(model) {}

    std::function<void(int)> onDistance;
    int distancesDone = 0;

    void measure(double hz, double v) { positionAndMeasDistance(hz, v); }
    TPI::ObservationC observation() const { return GetSurveyModel()->GetCoordinateObservation(); }

    void start() override {}
    void onDistanceDone(int code) override {
        ++distancesDone;
        if (onDistance) {
            onDistance(code);
        }
    }
    void onPositioningDone(int) override {}
    bool usePositioningOption() override { return true; }
    bool useDistanceOption() override { return false; }
    void OnMeasurementUpdate() override {}
};

class ProfileScanTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        writeFile("orx/Straight.qv7mm", straightTunnelFixture());
    }

    static boost::shared_ptr<ORXApplicationsBusiness::Project> straightTunnel() {
        boost::shared_ptr<ORXApplicationsBusiness::Project> project =
            ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Straight.qv7mm");
        EXPECT_TRUE(project) << "the straight tunnel fixture cannot be read";
        return project;
    }

    // Starts the application with a test owner and a test measuring controller active below it, the
    // instrument standing in the scene; with `withProject` the straight tunnel is the current project
    // before the controller becomes active (so the station's tunnel point is computed).
    ScanTestController* startScanController(bool withProject) {
        useScene();
        startWithOwner();
        if (withProject) {
            mainModel()->setProject(straightTunnel());
        }
        auto* controller = new ScanTestController(mainModel());
        inHandler([&] {
            owner()->AddSubController(1, controller);
            controller->AddPage(0, new gui_test::Page());
            controller->ShowPage(0);
            owner()->ActivateSubController(1);
        });
        return controller;
    }

    // One request to (hz, v), run until its distance has ended; false when it did not end in time.
    bool measureAt(ScanTestController* controller, double hz, double v) {
        const int before = controller->distancesDone;
        inHandler([&] { controller->measure(hz, v); });
        return advanceUntil([&] { return controller->distancesDone > before; }, 30000);
    }
};

} // namespace app_test
