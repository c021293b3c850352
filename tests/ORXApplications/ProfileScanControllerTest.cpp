// The profile-scanning application from the main menu: its menu, the project manager behind entry 4, a
// vertical profile measured through the real controllers, the positioning of each set-up mode before
// measuring (the platform's application 10070, this program's station setup, none), the next position
// number against the job's highest, and measuring without a project. Evidence: the journal, the job as
// committed, the shot log, the station the framework was handed, the message boxes.

#include "ProfileScanAppTestSupport.h"

#include "ORX_ProfileCache.h"
#include "ORX_QuilletMeasControllerProfBase.h"
#include "ORX_SetupController.h"
#include "ORX_SetupModel.h"

#include "GuiTableDialog.h"
#include "HalAssert.h"
#include "TpiMeasConfig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CQuilletModel;
using ORXApplications::CSetupController;

constexpr int kConfiguration = 0;
constexpr int kWithPositioning = 1;
constexpr int kWithoutPositioning = 2;
constexpr int kProjectManager = 3;

constexpr double kTenthMm = 1e-4;

const char* const kMeasAdded =
    "ControllerOwnerC::AddSubController(CQuilletController, 0, CQuilletMeasControllerProfBase)";
const char* const kMenuAdded = "ControllerC::AddPage(CQuilletController, 0, CQuilletMenu, 0)";

class ProfileScanControllerTest : public ProfileScanAppTest {
protected:
    static std::size_t count(const std::vector<std::string>& steps, const std::string& step) {
        return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
    }
    // The steps of the filter and the starts of the start timer (10, 10) since the mark; the measuring
    // controller's own timer starts with other values.
    static std::vector<std::string> startSteps(std::uint64_t mark, const std::string& filter) {
        std::vector<std::string> kept;
        for (const std::string& step : steps(mark, filter + "|TimerC::Start")) {
            if (step.rfind("TimerC::Start", 0) != 0 || step == "TimerC::Start(10, 10)") {
                kept.push_back(step);
            }
        }
        return kept;
    }
    // How often a measuring controller was made since the mark.
    static std::size_t measuringStartsSince(std::uint64_t mark) {
        return count(steps(mark, "GUI::ControllerOwnerC::AddSubController"), kMeasAdded);
    }
    // Picks a row of the shown list page and confirms it.
    void pick(const std::string& row) {
        auto* page = dynamic_cast<GUI::TableDialogC*>(driver().shownDialog());
        ASSERT_NE(page, nullptr) << "a list page is shown";
        const int index = rowOf(*page->GetList(), row);
        ASSERT_GE(index, 0) << row;
        inHandler([&] { page->GetList()->SelectRow(index); });
        driver().press(GUI::KEY_F1);
    }
    // The stored points all lie 0.10 m outside the design circle in the cross-section of the station,
    // one position, one measurement and 61 points with their records, as a vertical profile leaves them.
    void expectOneVerticalProfile(int position, const std::string& positioning) {
        const std::vector<StoredPoint> points = storedPoints();
        ASSERT_EQ(points.size(), static_cast<std::size_t>(kProfilePoints));
        const std::vector<SIM::Shot> all = shots();
        ASSERT_GE(all.size(), points.size());
        const std::size_t first = all.size() - points.size();
        for (int k = 0; k < kProfilePoints; ++k) {
            const StoredPoint& p = points[k];
            EXPECT_EQ(p.name, "ZEP_" + std::to_string(position) + "_1_" + std::to_string(k + 1));
            EXPECT_NEAR(p.east, all[first + k].east, kMm) << p.name;
            EXPECT_NEAR(p.height, all[first + k].height, kMm) << p.name;
            EXPECT_NEAR(p.north, kTunnelNorth + kScanStationing, kMm) << p.name;
            EXPECT_NEAR(circleDistance(p.east, p.height), kOverbreak, kMm) << p.name;
        }
        const std::vector<JobResult> positions = results("QUIlletPosInfo");
        ASSERT_EQ(positions.size(), 1u);
        EXPECT_EQ(positions[0].point, points.front().name);
        EXPECT_EQ(positions[0].fields,
                  (std::map<std::string, std::string>{{"PosNumber", std::to_string(position)},
                                                      {"PosMethod", positioning},
                                                      {"Comment", ""},
                                                      {"MeasMethod", "Vertical_Profile"},
                                                      {"Surveyor", "-----"},
                                                      {"IsPattern", "0"}}));
        const std::vector<JobResult> measurements = results("QUIlletMeasInfo");
        ASSERT_EQ(measurements.size(), 1u);
        EXPECT_EQ(measurements[0].fields.at("MeasNumber"), "1");
        const std::vector<JobResult> pointRecords = results("QUIlletPoint_B");
        ASSERT_EQ(pointRecords.size(), static_cast<std::size_t>(kProfilePoints));
        for (int k = 0; k < kProfilePoints; ++k) {
            EXPECT_EQ(pointRecords[k].point, points[k].name);
            EXPECT_EQ(pointRecords[k].fields.at("PointNo"), std::to_string(k + 1));
            EXPECT_EQ(pointRecords[k].fields.at("CorrType"), "2");
        }
        EXPECT_EQ(keptPositionNumber(), position);
    }
};

TEST_F(ProfileScanControllerTest, FromTheMainMenuAProjectIsOpenedAProfileMeasuredAndTheEndRebuildsTheMenu) {
    openProfileScanning({}, false);
    EXPECT_THAT(menu(), ElementsAre(appText(331), appText(206), appText(335), appText(195), appText(108)));

    // Entry 4: the project manager; a project chosen there, the menu is built anew and names its heading.
    choose(kProjectManager);
    ASSERT_NO_FATAL_FAILURE(pick("Straight.qv7mm"));
    auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(steps(mark, "ControllerC::AddPage").back(), kMenuAdded);
    ASSERT_EQ(quilletPage(), 0);
    EXPECT_THAT(menu(), ElementsAre(appText(331), appText(206), appText(335), appText(195),
                                    appText(205) + " (Tube)"));
    EXPECT_EQ(activeMenuEntry(), kProjectManager);

    // Entry 3: a vertical profile across the tunnel through the profile measuring controller.
    mark = PLT::Journal::mark();
    choose(kWithoutPositioning);
    EXPECT_EQ(measuringStartsSince(mark), 1u);
    ASSERT_NE(profileController(), nullptr);
    const int position = quillet().getPositionNumber();
    ASSERT_TRUE(scanProfile());
    ASSERT_NO_FATAL_FAILURE(expectOneVerticalProfile(position, "Rerez_Positioning"));

    // The end: settings saved, the profiles of the run forgotten, a menu built anew that keeps the entry.
    inHandler([] { quillet().getProfileCache().addProfile(quillet().getPointCache()); });
    ASSERT_EQ(quillet().getProfileCache().getCount(), 1);
    mark = PLT::Journal::mark();
    driver().back();
    std::vector<std::string> ending = steps(mark, "Callback::OnSubControllerClosed|ConfigSetArchiveC::Commit|"
                                                  "ControllerOwnerC::RemoveSubController|"
                                                  "ControllerC::RemoveAllPages|ControllerC::AddPage");
    ending.resize(std::min<std::size_t>(ending.size(), 5));
    EXPECT_THAT(ending, ElementsAre("Callback::OnSubControllerClosed(CQuilletController, 0, 2)",
                                    "ConfigSetArchiveC::Commit()",
                                    "ControllerOwnerC::RemoveSubController(CQuilletController, 0)",
                                    "ControllerC::RemoveAllPages(CQuilletController)", kMenuAdded));
    EXPECT_EQ(quillet().getProfileCache().getCount(), 0);
    ASSERT_EQ(quilletPage(), 0);
    EXPECT_EQ(activeMenuEntry(), kWithoutPositioning);
    EXPECT_EQ(quilletController()->getMeasController(), nullptr);
    // The next position follows the one measured.
    driver().back();
    mainModel()->loadSettings();
    EXPECT_EQ(quillet().getNextPosNumber(), position + 1);
}

// ---- positioning before measuring ----

// A station setup in the tunnel: the instrument on the axis at stationing 50 with an unknown station and a
// circle far from oriented, four level prisms inside the tube along the axis, their fix points in the
// control job, the automatic search.
class ProfileScanSetupTest : public ProfileScanControllerTest {
protected:
    void SetUp() override {
        ProfileScanControllerTest::SetUp();
        knownStation(false);
        scene().station.orientation = gon(137.25);
        const double axis = kTunnelHeight;
        const double station = kTunnelNorth + kScanStationing;
        scene().prisms = {{"T1", kTunnelEast + 2.5, station + 20.0, axis},
                          {"T2", kTunnelEast - 2.4, station + 32.0, axis},
                          {"T3", kTunnelEast + 2.2, station - 26.0, axis},
                          {"T4", kTunnelEast - 2.6, station - 15.0, axis}};
        for (const SIM::Prism& prism : scene().prisms) {
            addFixPoint(prism);
        }
    }
    // Profile scanning with set-up mode 2 and the automatic search, the instrument left reflectorless with
    // the mini prism by whoever used it before.
    void openWithSetup(const std::function<void(ORXApplications::CSetupModel&)>& setup = {}) {
        openProfileScanning([&](CQuilletModel& q) {
            q.setSetupMode(2);
            mainModel()->getSetupModel()->setAutomaticMode(true);
            if (setup) {
                setup(*mainModel()->getSetupModel());
            }
        });
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        ASSERT_TRUE(config.SetEdmType(TPI::EDM_TYPE_REFLECTORLESS));
        ASSERT_TRUE(config.SetReflector(StringC(L"Rerez Mini Prism")));
        ASSERT_TRUE(config.Activate());
    }
    // The shown page of the station setup, else −1.
    int setupPage() {
        GUI::BaseDialogC* dialog = driver().shownDialog();
        return dialog && dynamic_cast<CSetupController*>(dialog->GetController()) ? dialog->GetPageIndex()
                                                                                  : -1;
    }
    bool leaveSetupPage(int page) {
        return advanceUntil([&] { return setupPage() != page && !SIM::Instrument::isMeasuring(); }, 120000);
    }
    // Entry 2 starts the setup as sub-controller 2 in start mode 1: the search page.
    CSetupController* startSetup() {
        const auto mark = PLT::Journal::mark();
        choose(kWithPositioning);
        EXPECT_THAT(
            steps(mark, "GUI::ControllerOwnerC::AddSubController"),
            ElementsAre("ControllerOwnerC::AddSubController(CQuilletController, 2, CSetupController)"));
        auto* setup = dynamic_cast<CSetupController*>(driver().activeController());
        EXPECT_NE(setup, nullptr);
        if (setup) {
            EXPECT_EQ(setup->getStartMode(), 1);
        }
        EXPECT_EQ(setupPage(), 3);
        return setup;
    }
    // The search over the four prisms and the checks up to page 9.
    void searchUpToPageNine() {
        driver().press(GUI::KEY_F1);
        ASSERT_TRUE(leaveSetupPage(6));
        ASSERT_EQ(setupPage(), 4);
        driver().press(GUI::KEY_F1);
        if (setupPage() == 7) {
            driver().press(GUI::KEY_F1);
            ASSERT_TRUE(advanceUntil([] { return !SIM::Instrument::isMeasuring(); }, 60000));
            driver().press(GUI::KEY_F1);
        }
        ASSERT_EQ(setupPage(), 9);
    }
    // The switch, the 5014, the start timer, the ends and the owner's steps after them since the mark.
    static std::vector<std::string> handOver(std::uint64_t mark) {
        std::vector<std::string> kept;
        for (const std::string& step :
             steps(mark, "SwitchController|SubjectC::Notify|TimerC::Start|Callback::OnClose|"
                         "Callback::OnSubControllerClosed|ConfigSetArchiveC::Commit|"
                         "ControllerOwnerC::RemoveSubController|ControllerC::AddPage")) {
            const bool notify = step.rfind("SubjectC::Notify", 0) == 0;
            const bool page = step.rfind("ControllerC::AddPage", 0) == 0;
            if ((!notify || step == "SubjectC::Notify(5014, 1)") &&
                (!page || step.find("(CQuilletController") != std::string::npos)) {
                kept.push_back(step);
            }
        }
        return kept;
    }
    static void expectInstrumentAsLeft() {
        TPI::MeasConfigC config;
        ASSERT_TRUE(config.Get());
        EXPECT_EQ(config.GetEdmType(), TPI::EDM_TYPE_REFLECTORLESS);
        EXPECT_EQ(utf8(config.GetReflector()), "Rerez Mini Prism");
    }
};

TEST_F(ProfileScanSetupTest, ThePositionSetHandsBackBySwitchAndTheTimerStartsMeasuringOnce) {
    openWithSetup();
    PLT::Assertions::clear();
    ASSERT_NE(startSetup(), nullptr);
    ASSERT_NO_FATAL_FAILURE(searchUpToPageNine());

    const auto set = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    // One 5014 starts the timer before the switch ends the setup with 0; the owner saves, drops the setup
    // and shows its menu anew.
    EXPECT_THAT(handOver(set),
                ElementsAre("SwitchController(0, false)", "SubjectC::Notify(5014, 1)",
                            "TimerC::Start(10, 10)", "Callback::OnClose(CSetupController, 0)",
                            "Callback::OnSubControllerClosed(CQuilletController, 2, 0)",
                            "ConfigSetArchiveC::Commit()",
                            "ControllerOwnerC::RemoveSubController(CQuilletController, 2)", kMenuAdded));
    EXPECT_EQ(quilletPage(), 0) << "the menu, until the timer ticks";
    EXPECT_EQ(quilletController()->getSetupController(), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectInstrumentAsLeft());
    // The station of the resection is the true one.
    ASSERT_TRUE(appliedStation());
    const SIM::Vec3 axis = axisOf(scene());
    EXPECT_NEAR(appliedStation()->east, axis.x, kTenthMm);
    EXPECT_NEAR(appliedStation()->north, axis.y, kTenthMm);
    EXPECT_NEAR(appliedStation()->height, axis.z, kTenthMm);

    // The tick starts the measuring controller once, as the one measuring controller.
    driver().advance(2000);
    EXPECT_EQ(measuringStartsSince(set), 1u);
    EXPECT_EQ(assertionsOf("!m_bOnce"), 0u);
    ASSERT_NE(profileController(), nullptr);
    ASSERT_TRUE(mainModel()->getStationTunnelPoint().isAxisValid());
    EXPECT_NEAR(mainModel()->getStationTunnelPoint().getStationing(), kScanStationing, kTenthMm);
    const int position = quillet().getPositionNumber();
    ASSERT_TRUE(scanProfile());
    // The job's word of set-up mode 2 is that of mode 0.
    ASSERT_NO_FATAL_FAILURE(expectOneVerticalProfile(position, "Rerez_Positioning"));
    driver().advance(5000);
    EXPECT_EQ(measuringStartsSince(set), 1u) << "no second start";
    EXPECT_EQ(PLT::Assertions::count(), 0u);
}

TEST_F(ProfileScanSetupTest, LeavingTheSetupWithoutAPositionEndsItAlikeAndMeasuresNothing) {
    struct Way {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"the back key on the search page", [this] { driver().back(); }},
        {"F1 on page 9 without a station",
         [this] {
             searchUpToPageNine();
             driver().press(GUI::KEY_F1);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // No station passes a negative tolerance: page 9 then only ends the setup.
        openWithSetup([](ORXApplications::CSetupModel& s) { s.setCoordTolerance(-1.0); });
        ASSERT_NE(startSetup(), nullptr);
        const auto mark = PLT::Journal::mark();
        way.leave();
        EXPECT_THAT(handOver(mark),
                    ElementsAre("SwitchController(0, false)", "Callback::OnClose(CSetupController, 0)",
                                "Callback::OnSubControllerClosed(CQuilletController, 2, 0)",
                                "ConfigSetArchiveC::Commit()",
                                "ControllerOwnerC::RemoveSubController(CQuilletController, 2)", kMenuAdded));
        EXPECT_EQ(quilletPage(), 0);
        ASSERT_NO_FATAL_FAILURE(expectInstrumentAsLeft());
        driver().advance(2000);
        EXPECT_EQ(measuringStartsSince(mark), 0u);
        EXPECT_TRUE(storedPoints().empty());
        EXPECT_FALSE(appliedStation());
        // The next entry 2 makes a new station setup.
        ASSERT_NE(startSetup(), nullptr);
        end();
    }
}

TEST_F(ProfileScanControllerTest, ThePlatformsPositioningStartsMeasuringFromTheTimerOnItsValueOne) {
    struct Case {
        const char* what;
        SIM::Hooks::Positioning behaviour;
        bool measuring;
    };
    const Case cases[] = {{"positioned", SIM::Hooks::Positioning::Normal, true},
                          {"failed", SIM::Hooks::Positioning::Fail, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIM::Hooks::setPositioning(c.behaviour);
        openProfileScanning([](CQuilletModel& q) { q.setSetupMode(0); });
        const auto mark = PLT::Journal::mark();
        choose(kWithPositioning);
        driver().advance(2000);
        const std::vector<std::string> flow = startSteps(
            mark, "CommandRegistryC::Execute|Callback::Notify|GUI::ControllerOwnerC::AddSubController");
        if (c.measuring) {
            EXPECT_THAT(flow, ElementsAre("CommandRegistryC::Execute(10070)", "Callback::Notify(10070, 1)",
                                          "TimerC::Start(10, 10)", kMeasAdded));
            EXPECT_NE(profileController(), nullptr);
        } else {
            EXPECT_THAT(flow, ElementsAre("CommandRegistryC::Execute(10070)", "Callback::Notify(10070, 0)"));
            EXPECT_EQ(quilletPage(), 0) << "the menu stays";
        }
        end();
    }
}

TEST_F(ProfileScanControllerTest, WithoutThePositioningApplicationAMessageAndNothingStarts) {
    SIM::Hooks::setPositioning(SIM::Hooks::Positioning::Absent);
    openProfileScanning([](CQuilletModel& q) { q.setSetupMode(0); });
    const std::size_t before = driver().modals().size();
    const auto mark = PLT::Journal::mark();
    driver().answer(GUI::MSGRES_OK);
    choose(kWithPositioning);
    driver().advance(2000);
    EXPECT_THAT(modalsSince(before), ElementsAre(box(3, 6835, 2, appText(90))));
    EXPECT_THAT(startSteps(mark, "GUI::ControllerOwnerC::AddSubController"), IsEmpty());
    EXPECT_EQ(quilletPage(), 0);
}

TEST_F(ProfileScanControllerTest,
       WithoutPositioningEntryTwoMeasuresAtOnceAndTheMenuThenPreselectsEntryThree) {
    openProfileScanning([](CQuilletModel& q) { q.setSetupMode(1); });
    const auto mark = PLT::Journal::mark();
    choose(kWithPositioning);
    EXPECT_THAT(startSteps(mark, "CommandRegistryC::Execute|GUI::ControllerOwnerC::AddSubController"),
                ElementsAre(kMeasAdded));
    ASSERT_EQ(measuringPage(), 0) << "the measurement panel";
    driver().back();
    ASSERT_EQ(quilletPage(), 0);
    EXPECT_EQ(activeMenuEntry(), kWithoutPositioning);
    EXPECT_EQ(quilletController()->getMenuEntry(), kWithoutPositioning);
    // F1 ("CONT") chooses the highlighted entry.
    driver().press(GUI::KEY_F1);
    EXPECT_EQ(measuringPage(), 0);
}

// ---- numbers and the project ----

TEST_F(ProfileScanControllerTest, TheNextPositionNumberIsRaisedAboveTheJobsHighestOnStartAndOnConfirming) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    struct Case {
        int configured;
        int highest;
        int afterStart;
        int afterConfirming; // 5 entered
    };
    for (const Case c : {Case{3, 7, 8, 8}, Case{12, 7, 12, 8}, Case{3, kLargest, kLargest, kLargest}}) {
        SCOPED_TRACE(std::to_string(c.configured) + " and " + std::to_string(c.highest));
        startWithSettings([&](CQuilletModel& q) { q.setNextPosNumber(c.configured); });
        keepHighestPosition(c.highest);
        choose(0);
        ASSERT_EQ(quilletPage(), 0);
        choose(kConfiguration);
        ASSERT_EQ(quilletPage(), 1);
        EXPECT_EQ(shownLine(3)->GetIntegerCtrl()->GetValue(), c.afterStart);
        // A number at or below the highest, confirmed, becomes the highest plus 1 and is saved so.
        enter(3, L"5");
        driver().press(GUI::KEY_F1);
        ASSERT_EQ(quilletPage(), 0);
        mainModel()->loadSettings();
        EXPECT_EQ(quillet().getNextPosNumber(), c.afterConfirming);
        end();
    }
}

TEST_F(ProfileScanControllerTest, WithoutAProjectMeasuringShowsAMessageAndMakesNoMeasuringController) {
    for (const int entry : {kWithoutPositioning, kWithPositioning}) {
        SCOPED_TRACE(entry);
        openProfileScanning([](CQuilletModel& q) { q.setSetupMode(1); }, false);
        const std::size_t before = driver().modals().size();
        const auto mark = PLT::Journal::mark();
        driver().answer(GUI::MSGRES_OK);
        choose(entry);
        EXPECT_THAT(modalsSince(before), ElementsAre(box(3, 6864, 2, appText(148))));
        EXPECT_THAT(steps(mark, "GUI::ControllerOwnerC::AddSubController"), IsEmpty());
        EXPECT_EQ(quilletPage(), 0);
        end();
    }
}

} // namespace
} // namespace app_test
