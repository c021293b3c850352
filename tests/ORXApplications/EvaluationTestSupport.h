#pragma once

// What the tests of the evaluation share: the straight tunnel (ProfileScanTestSupport.h) and a variant of
// it whose circle is defined from the invert, so that the deroled distance runs from the floor up the left
// wall over the crown; points of the cross-section at stationing 50; the evaluation controller started
// as sub-controller 99 of a test owner; the objects of a map layer.
//
// Cross-section points are given by their axis offsets (x to the right, y up): the straight tunnel puts
// them at east 1000 + x, north 2000 + stationing, height 400 + y, so the calculation gives them back
// unchanged, a distance to the theoretical circle of √(x² + y²) − 3 and a deroled distance of 3 times
// their angle from the profile's start point, clockwise.

#include "ProfileScanTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_QuilletDirevalController.h"
#include "ORX_QuilletModel.h"

#include "AblGraphicsLayer.h"
#include "AblMapDialog.h"
#include "GmpGeometry.h"

#include "ZCoordinate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace app_test {

constexpr double kStationing = 50.0;
constexpr int kEvaluationId = 99;

// The absolute position of a point of the straight tunnel's cross-section.
inline zeplib::CZ3DCoordinate tunnelPoint(double x, double y, double stationing = kStationing) {
    return zeplib::CZ3DCoordinate(kTunnelEast + x, kTunnelNorth + stationing, kTunnelHeight + y);
}

// The straight tunnel with the same circle listed from its lowest point: the profile starts at the invert.
inline std::string invertStartTunnelFixture() {
    nlohmann::json project = nlohmann::json::parse(straightTunnelFixture());
    nlohmann::json& elements = project["sites"][0]["headings"][0]["constructionstages"][0]
                                      ["theoreticalprofiles"][0]["theoreticalprofileelements"];
    std::rotate(elements.begin(), elements.begin() + 2, elements.end());
    return project.dump();
}

// The object numbers of a layer, in the order the objects were added.
inline std::vector<int> objectNumbers(const ABL::GraphicsLayerC* layer) {
    std::vector<int> numbers;
    if (layer) {
        for (const ABL::MapObjectC& object : layer->GetObjects()) {
            numbers.push_back(object.objectNumber);
        }
    }
    return numbers;
}

inline bool hasObject(const ABL::GraphicsLayerC* layer, int number) {
    const std::vector<int> numbers = objectNumbers(layer);
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

class EvaluationTest : public ProfileScanTest {
protected:
    void SetUp() override {
        ProfileScanTest::SetUp();
        writeFile("orx/Invert.qv7mm", invertStartTunnelFixture());
        knownStation(true); // the circle reads azimuths
    }

    static boost::shared_ptr<ORXApplicationsBusiness::Project> invertStartTunnel() {
        boost::shared_ptr<ORXApplicationsBusiness::Project> project =
            ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Invert.qv7mm");
        EXPECT_TRUE(project) << "the invert-start tunnel cannot be read";
        return project;
    }

    static ORXApplications::CQuilletModel& quillet() { return *mainModel()->getQuilletModel(); }
    static ORXApplications::CPointCache& pointCache() { return quillet().getPointCache(); }
    static ORXApplications::CProfileCache& profileCache() { return quillet().getProfileCache(); }

    // The instrument stands on the axis at stationing 50 (its axis at the axis height), the circle
    // reading azimuths; the main model knows the station as a measuring controller would set it.
    void standInTunnel() {
        scene().station = {kTunnelEast, kTunnelNorth + kStationing, kTunnelHeight - 1.5, 1.5, gon(30.0)};
        scene().mesh = straightTunnelMesh();
        useScene();
    }
    static void knowStation() {
        mainModel()->setStationPosition(
            zeplib::CZ3DCoordinate(kTunnelEast, kTunnelNorth + kStationing, kTunnelHeight));
    }

    // The application with a test owner, the straight tunnel current and the station known.
    void startWithTunnel() {
        standInTunnel();
        startWithOwner();
        mainModel()->setProject(straightTunnel());
        knowStation();
    }

    // A profile of points given by their angle from the crown (clockwise, radians) on a circle of the
    // radius around (0, lift), named as given, appended to the profile cache.
    static void addCircleProfile(const std::wstring& name, const std::vector<double>& angles, double radius,
                                 double lift = 0.0) {
        ORXApplications::CPointCache profile;
        profile.setName(StringC(name));
        for (const double a : angles) {
            profile.addPoint(tunnelPoint(radius * std::sin(a), lift + radius * std::cos(a)), 0.0);
        }
        profileCache().addProfile(profile);
        profileCache().setCurrentIndex(profileCache().getCount() - 1);
    }
    // n angles from `first` in steps of `step`.
    static std::vector<double> anglesFrom(double first, double step, int n) {
        std::vector<double> angles;
        for (int k = 0; k < n; ++k) {
            angles.push_back(first + k * step);
        }
        return angles;
    }

    // The evaluation as sub-controller 99 of the owner, activated.
    ORXApplications::CQuilletDirevalController* startEvaluation(bool selectionFirst) {
        auto* controller = new ORXApplications::CQuilletDirevalController(mainModel(), selectionFirst);
        inHandler([&] {
            owner()->AddSubController(kEvaluationId, controller);
            owner()->ActivateSubController(kEvaluationId);
        });
        return controller;
    }
    // Without selection first: the current profile copied into the point cache, computed, the panel shown.
    ORXApplications::CQuilletDirevalController* evaluateCurrentProfile() {
        pointCache().assign(*profileCache().getProfileAt(profileCache().getCurrentIndex()));
        ORXApplications::CQuilletDirevalController* controller = startEvaluation(false);
        driver().advance(200); // the computation runs in the first tick of its page
        return controller;
    }
};

} // namespace app_test
