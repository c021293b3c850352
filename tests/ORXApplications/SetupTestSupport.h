#pragma once

// What the station-setup tests share: a scene whose circle is far from oriented (ω = 137.25 gon, not
// known to the instrument), four prisms around the station, a control job with their four fix points
// and two decoys that no prism marks, and the station setup opened from the main menu.
//
//   SetupTest::SetUp has built the scene; a test may change it, then
//   CSetupController* setup = openSetup();          // the control job filled, scene used, menu entry 3
//   measureTargets(setup, {"P1", "P2", "P3", "P4"}); // aimed by hand, measured, stored as MEAS_0 …
//
// or, as the user does it, through the pages of the wizard:
//   choose(1);                                       // menu entry 2, start: page 2 (3 in automatic mode)
//   measureByHand("P1");                             // page 2: aimed by hand, F1, measured: page 2 or 4
//   searchTargets();                                 // page 3: F1, the search runs to its end
//   confirmStation();                                // pages 4, 7, 8 and 9 confirmed with F1
//
// Evidence besides the fixture's: the lines of orx/setup.log and the stamp its lines carry at a time.

#include "KitTestSupport.h"

#include "ORX_SetupController.h"
#include "ORX_SetupModel.h"

#include "GuiDialog.h"
#include "GuiKeys.h"

#include "PltClock.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"
#include "TpiMeasData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace app_test {

constexpr double kTenthMm = 1e-4;

// a − b brought into [−π, π).
inline double angleDifference(double a, double b) {
    double d = std::fmod(a - b, 2 * kPi);
    if (d < -kPi) {
        d += 2 * kPi;
    } else if (d >= kPi) {
        d -= 2 * kPi;
    }
    return d;
}

// The face-one reading of a direction read in either face.
inline void faceOne(double& hz, double& v) {
    if (v > kPi) {
        hz = std::fmod(hz + kPi, 2 * kPi);
        v = 2 * kPi - v;
    }
}

// The prisms the instrument measured, each once, in the order first measured.
inline std::vector<std::string> prismsMeasured(const std::vector<SIM::Shot>& shots) {
    std::vector<std::string> prisms;
    for (const SIM::Shot& shot : shots) {
        if (!shot.prism.empty() && std::find(prisms.begin(), prisms.end(), shot.prism) == prisms.end()) {
            prisms.push_back(shot.prism);
        }
    }
    return prisms;
}

// The true grid azimuth from the scene's instrument axis to a point, in [0, 2π).
inline double azimuthTo(const SIM::Scene& scene, double east, double north) {
    const SIM::Vec3 o = axisOf(scene);
    const double a = std::atan2(east - o.x, north - o.y);
    return a < 0 ? a + 2 * kPi : a;
}

class SetupTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        placeStation(scene().station.east, scene().station.north);
    }

    // The station at a place (height 400, instrument height 1.5, ω 137.25 gon) with the four prisms
    // around it.
    void placeStation(double east, double north) {
        SIM::Scene& s = scene();
        s.station = {east, north, 400.0, 1.5, gon(137.25)};
        s.prisms.clear();
        addPrism(s, "P1", gon(20.0), gon(98.0), 25.0);
        addPrism(s, "P2", gon(120.0), gon(101.5), 40.0);
        addPrism(s, "P3", gon(210.0), gon(97.0), 55.0);
        addPrism(s, "P4", gon(330.0), gon(102.0), 30.0);
    }

    double omega() { return scene().station.orientation; }

    // The fix points of the prisms and the decoys D1 and D2 into the control job.
    void fillControlJob() {
        for (const SIM::Prism& prism : scene().prisms) {
            addFixPoint(prism);
        }
        const SIM::Vec3 d1 = polarPoint(scene(), gon(60.0), gon(100.0), 35.0);
        const SIM::Vec3 d2 = polarPoint(scene(), gon(270.0), gon(99.0), 45.0);
        addFixPoint(L"D1", d1.x, d1.y, d1.z);
        addFixPoint(L"D2", d2.x, d2.y, d2.z);
    }

    // Fills the control job, uses the scene, starts the application and chooses the station setup.
    ORXApplications::CSetupController* openSetup(bool withControlJob = true) {
        if (withControlJob) {
            fillControlJob();
        }
        useScene();
        if (!start()) {
            ADD_FAILURE() << "the application does not run";
            return nullptr;
        }
        choose(2);
        auto* setup = dynamic_cast<ORXApplications::CSetupController*>(driver().activeController());
        if (!setup) {
            ADD_FAILURE() << "the station setup is not the active controller";
        }
        return setup;
    }
    static ORXApplications::CSetupModel& setupModel() { return *mainModel()->getSetupModel(); }

    // Aims at the prism by hand and measures its distance through the controller; the record it left.
    TPI::MeasDataC measure(ORXApplications::CSetupController* setup, const std::string& prism) {
        EXPECT_TRUE(driver().aimAtPrism(prism)) << prism;
        inHandler([setup] { setup->measDistance(); });
        EXPECT_TRUE(advanceUntil(
            [setup] { return !SIM::Instrument::isMeasuring() && !setup->isDistancePending(); }, 20000))
            << prism;
        const TPI::MeasDataC record = setup->getCurrentMeasData();
        EXPECT_TRUE(record.IsValid(TPI::VALID_ANGLES | TPI::VALID_SLOPE_DISTANCE)) << prism;
        return record;
    }
    // Each prism measured and stored as MEAS_0, MEAS_1, … in turn.
    void measureTargets(ORXApplications::CSetupController* setup, const std::vector<std::string>& prisms) {
        for (const std::string& prism : prisms) {
            const StringC id(L"MEAS_" + std::to_wstring(setupModel().getNumberOfMeasurements()));
            setupModel().setMeasurement(id, measure(setup, prism));
        }
    }

    // ---- the wizard as the user walks it ----

    // The index of the shown page when the station setup shows it, else −1.
    int shownPage() {
        GUI::BaseDialogC* dialog = driver().shownDialog();
        return dialog && dynamic_cast<ORXApplications::CSetupController*>(dialog->GetController())
                   ? dialog->GetPageIndex()
                   : -1;
    }
    // Runs virtual time until the instrument rests on a page other than `page`; false when it did not
    // within a minute.
    bool leavePage(int page) {
        return advanceUntil([this, page] { return shownPage() != page && !SIM::Instrument::isMeasuring(); },
                            60000);
    }
    // Runs virtual time until the instrument rests; false when it did not within a minute.
    bool settle() {
        return advanceUntil([] { return !SIM::Instrument::isMeasuring(); }, 60000);
    }
    // Page 2: aims at the prism by hand and measures it with F1; back on page 2, or page 4 when enough.
    void measureByHand(const std::string& prism) {
        EXPECT_EQ(shownPage(), 2) << prism;
        EXPECT_TRUE(driver().aimAtPrism(prism)) << prism;
        driver().press(GUI::KEY_F1);
        EXPECT_TRUE(leavePage(5)) << prism;
    }
    // Page 3: F1 starts the automatic search, which runs to its end.
    void searchTargets() {
        EXPECT_EQ(shownPage(), 3);
        driver().press(GUI::KEY_F1);
        EXPECT_TRUE(leavePage(6));
    }
    // Page 4 to page 9 with F1 each, for a station found valid; back on the menu afterwards.
    void confirmStation() {
        EXPECT_EQ(shownPage(), 4);
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(shownPage(), 7);
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(shownPage(), 8);
        EXPECT_TRUE(settle()); // the telescope turns to the last target
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(shownPage(), 9);
        driver().press(GUI::KEY_F1);
        EXPECT_EQ(shownPage(), 0);
    }

    // The four targets by hand and the station confirmed up to page 9 (page 9 at once when the check
    // pages are skipped for a station out of tolerance).
    void measureUpToPageNine() {
        for (const char* prism : {"P1", "P2", "P3", "P4"}) {
            measureByHand(prism);
        }
        ASSERT_EQ(shownPage(), 4);
        driver().press(GUI::KEY_F1);
        if (shownPage() == 7) {
            driver().press(GUI::KEY_F1);
            ASSERT_TRUE(settle());
            driver().press(GUI::KEY_F1);
        }
        ASSERT_EQ(shownPage(), 9);
    }
    // The instrument's measurement configuration set to an EDM type and a reflector, as a caller left it.
    static void configure(int edmType, const wchar_t* reflector) {
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        ASSERT_TRUE(config.SetEdmType(edmType));
        ASSERT_TRUE(config.SetReflector(StringC(reflector)));
        ASSERT_TRUE(config.Activate());
    }

    // The lines of the setup log, without their CR LF.
    std::vector<std::string> logLines() const { return logFileLines(readFile("orx/setup.log")); }
    // The lines of the setup log without their stamp and tag.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const std::string& line : logLines()) {
            const std::size_t tag = line.find("<UNKNOWN> ");
            texts.push_back(tag == std::string::npos ? line : line.substr(tag + 10));
        }
        return texts;
    }
    // The stamp and tag of a line written now: platform.json starts the clock at 2020-03-05 09:07:03.
    static std::string stampNow() { return logStamp(PLT::Clock::now(), "UNKNOWN"); }
    // The station id a station set now gets: the date and time run together without leading zeros.
    static std::string stationIdNow() {
        const long long seconds = 9 * 3600 + 7 * 60 + 3 + PLT::Clock::now() / 1000;
        return "202035" + std::to_string(seconds / 3600) + std::to_string(seconds / 60 % 60) +
               std::to_string(seconds % 60);
    }
};

} // namespace app_test
