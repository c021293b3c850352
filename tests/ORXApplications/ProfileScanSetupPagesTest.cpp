// The set-up pages as the measuring controllers show them, from the profile-scan menu: the profile set-up
// behind F3 of a halted profile scan, the parallel set-up behind F4 (a new series) and behind F3 while a
// series runs, the string set-up behind F4 of the string controller. Evidence: the shown lines and keys,
// the message boxes, the model after the page ended, the instrument's configuration, the journal, the job.

#include "ProfileScanAppTestSupport.h"

#include "GuiEditableLine.h"
#include "GuiMessageDialog.h"
#include "PltTrace.h"
#include "SimInstrument.h"
#include "TpiMeasConfig.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CQuilletMeasController;
using ORXApplications::CQuilletModel;

constexpr double kAngle = 1e-9;

class ProfileScanSetupPagesTest : public ProfileScanAppTest {
protected:
    // Profile scanning with the model as `prepare` leaves it, measuring without positioning, the telescope
    // turned to the start of the profile: the scan halted.
    void openMeasuring(const Prepare& prepare = {}) {
        openProfileScanning([&](CQuilletModel& q) {
            q.setSetupMode(1);
            if (prepare) {
                prepare(q);
            }
        });
        markTurn();
        choose(2);
        ASSERT_NE(profileController(), nullptr);
        ASSERT_TRUE(turnToStart());
    }
    // As openMeasuring, a whole profile measured, then the parallel set-up of a new series (F4).
    void openParallelSetup(const Prepare& prepare = {}) {
        openMeasuring(prepare);
        ASSERT_TRUE(runProfile());
        driver().press(GUI::KEY_F4);
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageParallelSetup);
    }
    bool runProfile() {
        driver().press(GUI::KEY_F1);
        return runUntilHalted();
    }
    // The angle of a line in gon.
    double angleOf(int id) { return shownLine(id)->GetAngleCtrl()->GetValue() * 200.0 / kPi; }
    double distanceOf(int id) { return shownLine(id)->GetDistanceCtrl()->GetValue(); }
    std::string keyF2() { return driver().keyLabels().at(1); }
    static TPI::MeasConfigC instrument() {
        TPI::MeasConfigC config;
        EXPECT_TRUE(config.Get());
        return config;
    }
    const std::string kZeroRefused = box(3, 6838, 2, "Value must not be 0.");
};

// ---- the profile set-up ----

TEST_F(ProfileScanSetupPagesTest, SwitchingTheStepModeSwapsTheStepLinesInPlaceAndKeepsTheHiddenValue) {
    openMeasuring();
    driver().press(GUI::KEY_F3);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageProfileSetup);
    EXPECT_EQ(driver().title(), appText(192));
    EXPECT_EQ(lineIds(), (std::vector<int>{1, 2, 4, 5, 6, 7}));
    enter(2, L"7");
    stepRight(1); // constant spacing
    EXPECT_EQ(lineIds(), (std::vector<int>{1, 3, 4, 5, 6, 7}));
    enter(3, L"0.25");
    stepRight(1); // back to the constant angle
    EXPECT_EQ(lineIds(), (std::vector<int>{1, 2, 4, 5, 6, 7}));
    EXPECT_NEAR(angleOf(2), 7.0, 1e-9);
    stepRight(1);
    EXPECT_NEAR(distanceOf(3), 0.25, 1e-12);
    // F1 writes both steps and the mode.
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    EXPECT_EQ(quillet().getStepMode(0), 1);
    EXPECT_NEAR(quillet().getAngleStep(0), gon(7.0), kAngle);
    EXPECT_NEAR(quillet().getPointSpacing(0), 0.25, 1e-12);
}

TEST_F(ProfileScanSetupPagesTest, F2OnTheStartOrEndLineTakesTheTelescopesVOrHzAndIsOfferedNowhereElse) {
    struct Case {
        int kind;
        int title;
        bool hz; // the horizontal profile takes Hz
    };
    for (const Case c : {Case{0, 192, false}, Case{1, 191, true}}) {
        SCOPED_TRACE(c.kind);
        openMeasuring([&](CQuilletModel& q) { q.setScanKind(c.kind); });
        driver().aim(gon(123.0), gon(87.0));
        driver().press(GUI::KEY_F3);
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageProfileSetup);
        EXPECT_EQ(driver().title(), appText(c.title));
        const double expected = c.hz ? 123.0 : 87.0;
        for (const int id : {1, 2, 4, 5}) {
            driver().focus(id);
            EXPECT_EQ(keyF2(), "") << id;
        }
        const double before = angleOf(7);
        driver().focus(6);
        ASSERT_EQ(keyF2(), appText(278));
        driver().press(GUI::KEY_F2);
        EXPECT_NEAR(angleOf(6), expected, 1e-7);
        EXPECT_NEAR(angleOf(7), before, 1e-9) << "the end stays";
        driver().aim(gon(140.0), gon(95.0));
        driver().focus(7);
        driver().press(GUI::KEY_F2);
        EXPECT_NEAR(angleOf(7), c.hz ? 140.0 : 95.0, 1e-7);
        driver().press(GUI::KEY_F1);
        EXPECT_NEAR(quillet().getStartAngle(c.kind), gon(expected), 1e-9);
        EXPECT_NEAR(quillet().getEndAngle(c.kind), gon(c.hz ? 140.0 : 95.0), 1e-9);
        end();
    }
}

// An angle step or point spacing of zero (or no number) would never move the scan on: F1 refuses it with a
// message, the page stays and the model keeps its set-up. Negative steps keep their meaning.
TEST_F(ProfileScanSetupPagesTest, F1RefusesAStepThatWouldNeverAdvanceTheScanAndKeepsTheModel) {
    openMeasuring();
    const double step = quillet().getAngleStep(0);
    struct Case {
        const char* what;
        int stepMode;
        int line;
        const wchar_t* value;
        bool refused;
    };
    const Case cases[] = {
        {"angle step 0", 0, 2, L"0", true},
        {"point spacing 0", 1, 3, L"0", true},
        {"angle step -5 gon", 0, 2, L"-5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver().press(GUI::KEY_F3);
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageProfileSetup);
        if (c.stepMode == 1) {
            stepRight(1);
        }
        enter(c.line, c.value);
        const std::size_t before = driver().modals().size();
        driver().answer(GUI::MSGRES_OK);
        driver().press(GUI::KEY_F1);
        if (c.refused) {
            EXPECT_THAT(modalsSince(before), ElementsAre(kZeroRefused));
            EXPECT_EQ(measuringPage(), CQuilletMeasController::PageProfileSetup);
            EXPECT_EQ(quillet().getStepMode(0), 0);
            EXPECT_EQ(quillet().getAngleStep(0), step);
            driver().back();
        } else {
            driver().runUntilIdle();
            EXPECT_THAT(modalsSince(before), IsEmpty());
            EXPECT_NEAR(quillet().getAngleStep(0), gon(-5.0), kAngle);
        }
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    }
}

// ---- the parallel set-up ----

TEST_F(ProfileScanSetupPagesTest, TheParallelChecksRefuseWithTheirMessagesAndWriteNothing) {
    openParallelSetup([](CQuilletModel& q) {
        q.setParallelMode(0, 0);
        q.setParallelStart(0, 1.0);
        q.setParallelEnd(0, 3.0);
        q.setParallelInterval(0, 1.0);
        q.setParallelTolerance(0, 0.05);
        q.setUseStartOffset(0, true);
        q.setStartOffset(0, 0.5);
    });
    EXPECT_EQ(driver().title(), appText(79));
    EXPECT_EQ(lineIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(driver().lines().at(0), line(318, "50.000 m"));
    EXPECT_EQ(choiceKeys(2), (std::vector<int>{0, 1, 2}));
    struct Case {
        const char* what;
        int mode;
        std::vector<std::pair<int, const wchar_t*>> typed;
        std::string message;
        const char* listFile = nullptr;
    };
    const Case cases[] = {
        {"relative start -51 m", 0, {{3, L"-51"}}, box(3, 6838, 2, appText(83))},
        {"relative end 50.5 m", 0, {{4, L"50.5"}}, box(3, 6838, 2, appText(83))},
        // Shown as stationings: the end at 110 lies beyond the axis (0 to 100), and 60 m away as well.
        {"absolute end beyond the axis", 1, {{4, L"110"}}, box(3, 6837, 2, appText(84))},
        {"absolute start before the axis", 1, {{3, L"-0.5"}}, box(3, 6837, 2, appText(84))},
        {"interval 0", 0, {{5, L"0"}}, kZeroRefused},
        {"start offset 0 while used", 0, {{9, L"0"}}, kZeroRefused},
        {"the list without a file", 2, {}, box(0, 6856, 2, appText(0))},
        // Lines without a number, and a stationing beyond the range (parallel distance 20 m).
        {"a list file without a usable stationing", 2, {}, box(0, 6856, 2, appText(0)), "none\r\n\n30\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.listFile) {
            writeFile("orx/stationing_list.txt", c.listFile);
        }
        stepRight(2, c.mode);
        for (const auto& [id, value] : c.typed) {
            enter(id, value);
        }
        const std::size_t before = driver().modals().size();
        driver().answer(GUI::MSGRES_OK);
        driver().press(GUI::KEY_F1);
        EXPECT_THAT(modalsSince(before), ElementsAre(c.message));
        EXPECT_EQ(measuringPage(), CQuilletMeasController::PageParallelSetup) << "the page stays";
        EXPECT_EQ(quillet().getParallelMode(0), 0);
        EXPECT_EQ(quillet().getParallelStart(0), 1.0);
        EXPECT_EQ(quillet().getParallelEnd(0), 3.0);
        EXPECT_EQ(quillet().getParallelInterval(0), 1.0);
        EXPECT_EQ(quillet().getStartOffset(0), 0.5);
        EXPECT_FALSE(quillet().getParallelActive());
        // The same page again from the model.
        driver().back();
        driver().press(GUI::KEY_F4);
        ASSERT_EQ(measuringPage(), CQuilletMeasController::PageParallelSetup);
    }
}

TEST_F(ProfileScanSetupPagesTest, TheParallelLinesFollowTheModeAndTheOffsetSwitch) {
    openParallelSetup([](CQuilletModel& q) {
        q.setParallelMode(0, 0);
        q.setParallelStart(0, 1.0);
        q.setParallelEnd(0, -2.5);
        q.setUseStartOffset(0, false);
    });
    // Relative: signed distances; absolute: the stationings they reach; the list leaves no interval to edit.
    EXPECT_EQ(driver().lines().at(2), line(299, "1.000 m"));
    EXPECT_EQ(driver().lines().at(3), line(300, "-2.500 m"));
    stepRight(2);
    EXPECT_EQ(driver().lines().at(2), line(299, "49.000 m"));
    EXPECT_EQ(driver().lines().at(3), line(300, "52.500 m"));
    EXPECT_EQ(shownLine(5)->GetLineMode(), GUI::LINE_EDITABLE);
    stepRight(2);
    EXPECT_EQ(shownLine(5)->GetLineMode(), GUI::LINE_INACTIVE);
    EXPECT_EQ(shownLine(9)->GetLineMode(), GUI::LINE_INACTIVE);
    stepRight(8);
    EXPECT_EQ(shownLine(9)->GetLineMode(), GUI::LINE_EDITABLE);
    // A start of −50 m passes; the confirmed set-up starts a series.
    stepRight(2); // round to relative
    stepRight(8); // the offset off again
    enter(3, L"-50");
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    EXPECT_EQ(quillet().getParallelStart(0), -50.0);
    EXPECT_EQ(quillet().getParallelEnd(0), -2.5);
    EXPECT_TRUE(quillet().getParallelActive());
    EXPECT_FALSE(state()->isHalted());
}

// F3 while a series runs shows the range only, and confirming it changes the running series: with the end
// brought to the profile being measured, skipping on (F4) finishes the series.
TEST_F(ProfileScanSetupPagesTest, ConfirmedDuringASeriesTheSetUpChangesItsRangeWithoutANewSeries) {
    openParallelSetup([](CQuilletModel& q) {
        q.setParallelMode(0, 0);
        q.setParallelStart(0, 1.0);
        q.setParallelEnd(0, 3.0);
        q.setParallelInterval(0, 1.0);
        q.setParallelTolerance(0, 0.05);
        q.setKeepTargetAngles(0, false);
        q.setUseStartOffset(0, false);
    });
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(quillet().getParallelActive());
    ASSERT_TRUE(advanceUntil([] { return quillet().getMeasNumber() == 2 && quillet().getPointNumber() >= 3; },
                             120000, 50));
    driver().press(GUI::KEY_F1); // stop
    ASSERT_TRUE(runUntilHalted());

    driver().press(GUI::KEY_F3);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageParallelSetup);
    EXPECT_EQ(lineIds(), (std::vector<int>{4, 5, 6})) << "one side: no start line, no set-up lines";
    enter(4, L"1");
    PLT::Trace::clear();
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    EXPECT_EQ(quillet().getParallelEnd(0), 1.0);
    EXPECT_EQ(quillet().getMeasNumber(), 2) << "the same series";
    EXPECT_TRUE(tracedStates().empty()) << "no state entered";

    std::vector<int> numbers;
    driver().setModalListener(
        [&](const GUI::MessageDialogC& shown) { numbers.push_back(shown.GetNumber()); });
    driver().answer(GUI::MSGRES_F1);
    driver().press(GUI::KEY_F4);
    ASSERT_TRUE(advanceUntil([&] { return !numbers.empty(); }, 60000));
    EXPECT_THAT(numbers, ElementsAre(6806)) << "the what-next dialog";
    driver().runUntilIdle();
    std::vector<std::string> measured;
    for (const JobResult& r : results("QUIlletMeasInfo")) {
        measured.push_back(r.fields.at("MeasNumber"));
    }
    EXPECT_THAT(measured, ElementsAre("1", "2"));
}

// ---- the string set-up ----

TEST_F(ProfileScanSetupPagesTest, TheStringSetUpSetsTheInstrumentAtOnceAndTakesTheChosenReflector) {
    openProfileScanning([](CQuilletModel& q) {
        q.setSetupMode(1);
        q.setScanKind(2);
        q.setStringMeasMode(0);
        q.setReflector(StringC(L"Rerez Circ Prism"));
        q.setCorrectionType(2);
    });
    choose(2);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    driver().press(GUI::KEY_F4);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageStringSetup);
    EXPECT_EQ(driver().title(), appText(106));
    EXPECT_THAT(driver().lines(), ElementsAre(line(5433, appText(114)), line(5678, "Rerez Circ Prism"),
                                              line(113, appText(5474)), line(112, "---")));
    EXPECT_EQ(choiceKeys(2), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(driver().keyLabels().at(2), appText(103));

    // Without reflector: "---" and EDM type 3, mode 1 on the instrument before anything is confirmed.
    stepRight(0);
    EXPECT_EQ(driver().lines().at(1), line(5678, "---"));
    EXPECT_EQ(shownLine(1)->GetLineMode(), GUI::LINE_INACTIVE);
    EXPECT_EQ(instrument().GetEdmType(), 3);
    EXPECT_EQ(instrument().GetEdmMode(), 1);
    EXPECT_FALSE(instrument().GetSwitch());
    stepRight(0);
    EXPECT_EQ(instrument().GetEdmType(), 2);
    EXPECT_EQ(instrument().GetEdmMode(), 2);

    // F3: the platform's reflector selection; the reflector chosen there is the string's.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F3);
    EXPECT_THAT(steps(mark, "ABL::RunFunction"), ElementsAre("RunFunction(604)"));
    ASSERT_TRUE(driver().chooseReflector("Rerez 360 Prism"));
    EXPECT_EQ(utf8(quillet().getReflector()), "Rerez 360 Prism");
    EXPECT_EQ(driver().lines().at(1), line(5678, "Rerez 360 Prism"));

    // A correction makes its value editable; F1 keeps what the page wrote.
    stepRight(2, 2); // height correction, then profile correction
    EXPECT_EQ(shownLine(3)->GetLineMode(), GUI::LINE_EDITABLE);
    enter(3, L"0.2");
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(measuringPage(), CQuilletMeasController::PageMeasPanel);
    EXPECT_EQ(quillet().getCorrectionType(), 1);
    EXPECT_EQ(quillet().getCorrectionValue(), 0.2);
    EXPECT_EQ(quillet().getStringMeasMode(), 0);
}

} // namespace
} // namespace app_test
