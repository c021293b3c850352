// The string measuring controller as the profile-scan menu starts it for scan kind 2, in the straight
// tunnel (its surface 0.10 m outside the design circle, the instrument on the axis at stationing 50): the
// telescope aimed by hand, points measured and stored with their keys, the corrections, the keys while a
// distance is measured, new positions, the evaluation, the instrument's configuration. Evidence: the job
// as committed, the shot log (the true points hit), the journal, the key bar, the caches, the instrument.

#include "ProfileScanAppTestSupport.h"

#include "ORX_PointCache.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletDlgMeasurementBase.h"
#include "ORX_QuilletMeasControllerString.h"

#include "HalAssert.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CQuilletMeasController;
using ORXApplications::CQuilletMeasControllerString;
using ORXApplications::CQuilletModel;

// Two directions across the tunnel, to the right, at the wall.
constexpr double kHz = 100.0;
constexpr double kV1 = 80.0;
constexpr double kV2 = 60.0;

class StringMeasuringTest : public ProfileScanAppTest {
protected:
    // The string controller from the profile-scan menu (no positioning), reflectorless unless said else,
    // with the correction and what `prepare` sets.
    CQuilletMeasControllerString* openString(const Prepare& prepare = {}) {
        openProfileScanning([&](CQuilletModel& q) {
            q.setSetupMode(1);
            q.setScanKind(2);
            q.setStringMeasMode(1);
            q.setCorrectionType(2);
            q.setCorrectionValue(0.0);
            if (prepare) {
                prepare(q);
            }
        });
        choose(2);
        auto* controller = stringController();
        EXPECT_NE(controller, nullptr);
        EXPECT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
        return controller;
    }
    static CQuilletMeasControllerString* stringController() {
        return quilletController()
                   ? dynamic_cast<CQuilletMeasControllerString*>(quilletController()->getMeasController())
                   : nullptr;
    }
    // Aims by hand at Hz kHz, the V given (gon), then presses the key; runs until the distance has ended.
    void measureWith(int key, double v) {
        driver().aim(gon(kHz), gon(v));
        driver().press(key);
        ASSERT_TRUE(advanceUntil([] { return !stringController()->isBusy(); }, 20000));
    }
    // The distance requests started since the mark.
    static std::size_t requestsSince(std::uint64_t mark) {
        return PLT::Journal::sequence("MeasurementC::StartMeasurement", mark).size();
    }
    std::vector<std::string> keys() { return driver().keyLabels(); }
    // The steps of the filter the string controller took since the mark.
    static std::vector<std::string> ownSteps(std::uint64_t mark, const std::string& filter) {
        std::vector<std::string> own;
        for (const std::string& step : steps(mark, filter)) {
            if (step.find("(CQuilletMeasControllerString") != std::string::npos) {
                own.push_back(step);
            }
        }
        return own;
    }
    static std::vector<std::string> stringKeys(bool stored) {
        std::map<int, int> texts{{0, 5453}, {1, 5454}, {2, 5455}, {3, 363}, {7, 193}};
        if (stored) {
            texts[10] = 118;
            texts[11] = 131;
        }
        return keyTexts(texts);
    }
    // The axis tab of the panel, so that the profile results of each point are computed and shown.
    void showAxisTab() {
        ORXApplications::CQuilletDlgMeasPanelBase* panel = stringController()->getMeasPanel();
        for (int i = 0;
             i < 6 && panel->GetCurrentPage() != ORXApplications::CQuilletDlgMeasPanelBase::c_nAxisTabIndex;
             ++i) {
            driver().press(GUI::KEY_NEXT_TAB);
        }
        ASSERT_EQ(panel->GetCurrentPage(), ORXApplications::CQuilletDlgMeasPanelBase::c_nAxisTabIndex);
    }
    static TPI::MeasConfigC instrument() {
        TPI::MeasConfigC config;
        EXPECT_TRUE(config.Get());
        return config;
    }
};

TEST_F(StringMeasuringTest, F1StoresAPointF2ShowsOnlyAndF3ThenStoresThatMeasurementOnceWithoutMeasuring) {
    ASSERT_NE(openString(), nullptr);
    const int position = quillet().getPositionNumber();
    EXPECT_EQ(keys(), stringKeys(false));

    measureWith(GUI::KEY_F1, kV1);
    ASSERT_EQ(storedPoints().size(), 1u);
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(keys(), stringKeys(true)) << "a new position and the evaluation after the first point";

    measureWith(GUI::KEY_F2, kV2);
    ASSERT_EQ(shots().size(), 2u);
    EXPECT_EQ(storedPoints().size(), 1u) << "shown only";
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F3);
    EXPECT_EQ(requestsSince(mark), 0u) << "no measuring again";
    EXPECT_EQ(shots().size(), 2u);

    // Each stored point where the instrument really hit, 0.10 m outside the design circle.
    const std::vector<StoredPoint> points = storedPoints();
    ASSERT_EQ(points.size(), 2u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points[k].name, "ZEP_" + std::to_string(position) + "_1_" + std::to_string(k + 1));
        EXPECT_NEAR(points[k].east, shots()[k].east, kMm);
        EXPECT_NEAR(points[k].height, shots()[k].height, kMm);
        EXPECT_NEAR(circleDistance(points[k].east, points[k].height), kOverbreak, kMm);
    }
    const std::vector<JobResult> positions = results("QUIlletPosInfo");
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].fields.at("MeasMethod"), "String_Profile");
    EXPECT_EQ(positions[0].fields.at("PosMethod"), "No_Positioning");
    EXPECT_EQ(results("QUIlletMeasInfo").size(), 1u);
    EXPECT_EQ(results("QUIlletPoint_B").size(), 2u);
    EXPECT_EQ(quillet().getPointCache().getCount(), 2);
    EXPECT_EQ(quillet().getMeasCache().getCount(), 2);
}

TEST_F(StringMeasuringTest, TheCorrectionLowersTheCachedPointOrAddsToTheShownProfileDistance) {
    struct Case {
        const char* what;
        int type;
        double lowered;      // of the cached point
        double cacheValue;   // the correction value of the cache element
        double addedToShown; // to the profile distance shown
        std::string corrType;
        std::string corrVal;
    };
    const Case cases[] = {
        {"height correction", 0, 0.20, 0.0, 0.0, "0", "0.2"},
        {"profile-distance correction", 1, 0.0, 0.20, 0.20, "1", "0.2"},
        {"no correction", 2, 0.0, 0.0, 0.0, "2", "0.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openString([&](CQuilletModel& q) {
                      q.setCorrectionType(c.type);
                      q.setCorrectionValue(0.20);
                  }),
                  nullptr);
        ASSERT_NO_FATAL_FAILURE(showAxisTab());
        measureWith(GUI::KEY_F1, kV1);
        const SIM::Shot shot = shots().back();
        // The job holds the point measured, with the correction in its record.
        const std::vector<StoredPoint> points = storedPoints();
        ASSERT_FALSE(points.empty());
        EXPECT_NEAR(points.back().height, shot.height, kMm);
        const std::vector<JobResult> records = results("QUIlletPoint_B");
        ASSERT_EQ(records.size(), points.size());
        EXPECT_EQ(records.back().fields.at("CorrType"), c.corrType);
        EXPECT_EQ(records.back().fields.at("CorrVal"), c.corrVal);
        // The cache and the results shown.
        const ORXApplications::CPointCache& cache = quillet().getPointCache();
        ASSERT_EQ(cache.getCount(), 1);
        EXPECT_NEAR(cache.getCoordinateAt(0)->Elevation().Double(), shot.height - c.lowered, kMm);
        EXPECT_NEAR(cache.getCoordinateAt(0)->East().Double(), shot.east, kMm);
        EXPECT_EQ(cache.getCorrectionValueAt(0), c.cacheValue);
        const ORXApplications::CTunnelPoint& shown = quillet().getCurrentPoint();
        ASSERT_TRUE(shown.isProfileValid());
        EXPECT_NEAR(shown.getProfileDistance(),
                    circleDistance(shot.east, shot.height - c.lowered) + c.addedToShown, kMm);
        end();
    }
}

TEST_F(StringMeasuringTest, WhileADistanceIsMeasuredOnlyANewPositionIsTakenAndThePointGoesThere) {
    ASSERT_NE(openString(), nullptr);
    measureWith(GUI::KEY_F1, kV1);
    const int first = quillet().getPositionNumber();
    driver().aim(gon(kHz), gon(kV2));
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(stringController()->isBusy());
    for (const int key : {GUI::KEY_F1, GUI::KEY_F2, GUI::KEY_F3, GUI::KEY_F4}) {
        driver().press(key);
    }
    driver().press(GUI::KEY_F2, true);
    driver().press(GUI::KEY_F6, true);
    EXPECT_EQ(requestsSince(mark), 1u);
    EXPECT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    EXPECT_EQ(stringController()->GetSubController(CQuilletMeasControllerString::c_nEvaluationId), nullptr);
    EXPECT_EQ(storedPoints().size(), 1u);

    driver().press(GUI::KEY_F5, true);
    EXPECT_EQ(quillet().getPositionNumber(), first + 1);
    ASSERT_TRUE(advanceUntil([] { return !stringController()->isBusy(); }, 20000));
    const std::vector<StoredPoint> points = storedPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, "ZEP_" + std::to_string(first + 1) + "_1_1");
    EXPECT_EQ(results("QUIlletPosInfo").size(), 2u);
}

TEST_F(StringMeasuringTest, ARemarkServesTheNextPointOnly) {
    ASSERT_NE(openString(), nullptr);
    driver().focus(ORXApplications::CQuilletDlgMeasurementBase::c_nRemarkLineId);
    driver().type(L"Rail edge");
    measureWith(GUI::KEY_F1, kV1);
    measureWith(GUI::KEY_F1, kV2);
    const std::vector<JobResult> records = results("QUIlletPoint_B");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fields.at("Comment"), "Rail edge");
    EXPECT_EQ(records[1].fields.at("Comment"), "");
}

TEST_F(StringMeasuringTest, TheInstrumentIsConfiguredForTheMeasuringModeOnStartAndAfterTheSetUp) {
    struct Case {
        int mode;
        int type, edmMode, third;
    };
    for (const Case c : {Case{0, 2, 2, 2}, Case{1, 3, 1, 0}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_NE(openString([&](CQuilletModel& q) {
                      q.setStringMeasMode(c.mode);
                      q.setMeasConfigFlag(true);
                  }),
                  nullptr);
        const TPI::MeasConfigC config = instrument();
        EXPECT_EQ(config.GetEdmType(), c.type);
        EXPECT_EQ(config.GetEdmMode(), c.edmMode);
        EXPECT_EQ(config.GetThirdValue(), c.third);
        EXPECT_TRUE(config.GetSwitch());
        EXPECT_EQ(config.GetFifthValue(), 1);
        end();
    }
    // The set-up confirmed with the other mode configures the instrument for it.
    ASSERT_NE(openString([](CQuilletModel& q) {
                  q.setStringMeasMode(0);
                  q.setMeasConfigFlag(true);
              }),
              nullptr);
    driver().press(GUI::KEY_F4);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageStringSetup);
    stepRight(0);
    EXPECT_FALSE(instrument().GetSwitch()) << "the set-up page's own change";
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    const TPI::MeasConfigC config = instrument();
    EXPECT_EQ(config.GetEdmType(), 3);
    EXPECT_EQ(config.GetEdmMode(), 1);
    EXPECT_EQ(config.GetThirdValue(), 0);
    EXPECT_TRUE(config.GetSwitch());
}

// F3 stores the measurement shown only when it has a distance: before any measurement and after a failed
// one it stores nothing. A measurement with a distance may be stored again, into a new position too.
TEST_F(StringMeasuringTest, F3StoresOnlyAMeasurementWithADistance) {
    ASSERT_NE(openString(), nullptr);
    auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F3);
    EXPECT_THAT(steps(mark, "TBL::MeasurementC::Store"), IsEmpty()) << "nothing measured yet: no store tried";
    ASSERT_TRUE(driver().fault("noReturn"));
    measureWith(GUI::KEY_F2, kV1);
    ASSERT_EQ(shots().size(), 1u);
    ASSERT_NE(shots()[0].code, 0);
    mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F3);
    EXPECT_THAT(steps(mark, "TBL::MeasurementC::Store"), IsEmpty())
        << "the failed measurement has no distance";
    EXPECT_TRUE(storedPoints().empty());

    measureWith(GUI::KEY_F2, kV1);
    driver().press(GUI::KEY_F3);
    ASSERT_EQ(storedPoints().size(), 1u);
    const int first = quillet().getPositionNumber();
    driver().press(GUI::KEY_F5, true);
    driver().press(GUI::KEY_F3);
    const std::vector<StoredPoint> points = storedPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].name, "ZEP_" + std::to_string(first + 1) + "_1_1");
    EXPECT_NEAR(points[1].height, points[0].height, kMm);
    EXPECT_EQ(shots().size(), 2u);
}

// SHIFT F6 makes the evaluation sub-controller 99 and activates it once. An activation the framework
// refuses (here: the string controller not active itself) gives the evaluation up instead of trying again.
TEST_F(StringMeasuringTest, TheEvaluationIsAddedAndActivatedOnceAndGivenUpWhenNotActivated) {
    ASSERT_NE(openString(), nullptr);
    measureWith(GUI::KEY_F1, kV1);
    auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F6, true);
    EXPECT_THAT(
        ownSteps(mark,
                 "GUI::ControllerOwnerC::AddSubController|GUI::ControllerOwnerC::ActivateSubController"),
        ElementsAre("ControllerOwnerC::AddSubController(CQuilletMeasControllerString, 99, "
                    "CQuilletDirevalController)",
                    "ControllerOwnerC::ActivateSubController(CQuilletMeasControllerString, 99)"));
    ASSERT_NE(stringController()->GetSubController(99), nullptr);
    EXPECT_TRUE(stringController()->GetSubController(99)->IsActive());
    mark = PLT::Journal::mark();
    driver().back();
    EXPECT_THAT(ownSteps(mark, "GUI::ControllerOwnerC::RemoveSubController"),
                ElementsAre("ControllerOwnerC::RemoveSubController(CQuilletMeasControllerString, 99)"));
    EXPECT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    EXPECT_EQ(keys(), stringKeys(true));
    end();

    startWithOwner();
    auto* idle = new CQuilletMeasControllerString(mainModel());
    inHandler([&] { owner()->AddSubController(5, idle); });
    PLT::Assertions::clear();
    mark = PLT::Journal::mark();
    inHandler([&] { idle->OnShiftF6Pressed(); });
    EXPECT_EQ(steps(mark, "GUI::ControllerOwnerC::ActivateSubController").size(), 1u);
    EXPECT_EQ(idle->GetSubController(99), nullptr);
    EXPECT_EQ(assertionsOf("false"), 1u);
}

} // namespace
} // namespace app_test
