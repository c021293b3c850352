// The measurement panel of a profile scan on a measuring controller of the test: its tabs by project,
// heading and scan kind, the commands it sends, the common block of its pages (position, progress, step,
// correction, remark), the value lines by the validity of the instrument's record, the axis tab and the
// remembered tab. Evidence: the pages' lines as the platform holds them, the commands at an observer of
// the panel's notifier, and the simulated instrument's readings.

#include "ProfileMeasuringTestSupport.h"

#include "ORX_LabelProvider.h"
#include "ORX_MapDlgBase.h"
#include "ORX_QuilletDlgMeas4Base.h"
#include "ORX_QuilletDlgMeas4VertShaft.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletDlgMeasurementBase.h"

#include "GuiComboLine.h"
#include "GuiEditString.h"
#include "GuiKeys.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using ORXApplications::CQuilletDlgMeasPanelBase;
using testing::ElementsAre;

namespace app_test {
namespace {

// Page number of the panel in the controller. The title test adds the scan kind to it, which gives
// pages 1 to 3.
constexpr int kPanelPage = 1;

// Records the commands of the panel.
class CommandLog : public OBS::CommandC {
public:
    void onCommand(int command, int value) { commands.emplace_back(command, value); }
    // Bound to the address of this log, so the log must stay where it is for as long as the
    // observer is attached to a panel.
    OBS::ObserverC<CommandLog> observer{this, &CommandLog::onCommand};
    std::vector<std::pair<int, int>> commands;
};

// The tests share one pattern: show the panel, change the quillet model or the instrument, rebuild
// or refresh, then read the lines back. Settings that decide which tabs or lines exist need a
// rebuild, while changed values of existing lines need only RefreshValues.
class MeasurementPanelTest : public ProfileScanTest {
protected:
    // A measuring controller of the test with the panel as its page, shown.
    void showPanel(bool withProject) {
        m_scan = startScanController(withProject);
        m_panel = new CQuilletDlgMeasPanelBase(mainModel(), m_scan->GetSurveyModel());
        // Attached before the pages are built, so commands sent while the panel is built and shown
        // land in the log too. A test that counts commands clears the log first.
        m_panel->getSubject()->Attach(&m_log.observer);
        inHandler([&] {
            m_scan->AddPage(kPanelPage, m_panel);
            m_panel->rebuildPages();
            m_scan->ShowPage(kPanelPage);
        });
    }
    // Builds the pages anew from the current model and shows the panel again. Page pointers taken
    // earlier should not be used after it; the tests fetch them again through page().
    void rebuild() {
        inHandler([&] {
            m_panel->rebuildPages();
            m_scan->ShowPage(kPanelPage);
        });
    }
    static ORXApplications::CQuilletModel& quillet() { return *mainModel()->getQuilletModel(); }
    GUI::BaseDialogC* page(int tab) const { return m_panel->GetPage(tab); }
    std::vector<std::string> tabs() const {
        std::vector<std::string> titles;
        for (int i = 0; i < m_panel->GetPageCount(); ++i) {
            titles.push_back(utf8(m_panel->GetPageTitle(i)));
        }
        return titles;
    }
    static std::vector<int> kinds(GUI::BaseDialogC* dialog) {
        std::vector<int> found;
        for (int i = 0; i < dialog->GetLineCount(); ++i) {
            auto* combo = dynamic_cast<GUI::ComboLineCtrlC*>(dialog->GetLine(i));
            found.push_back(combo ? combo->GetKind() : 0);
        }
        return found;
    }
    bool measure(double hz, double v) { return measureAt(m_scan, hz, v); }

    // Both pointers are null until showPanel has run. The title test starts the controller itself
    // and leaves m_panel null, so rebuild() and page() are not usable there.
    ScanTestController* m_scan = nullptr;
    CQuilletDlgMeasPanelBase* m_panel = nullptr;
    CommandLog m_log;
};

TEST_F(MeasurementPanelTest, TheTabsFollowTheProjectTheHeadingAndTheScanKindAtEachRebuild) {
    struct Case {
        const char* project; // "", "tube" or "shaft"
        int kind;
        bool axisAndMap;
    };
    // The axis and map tabs need a project and a scan kind that suits its heading: a tube has them
    // for kinds 0 and 2, a shaft for 1 and 2. One panel goes through all the cases, so tabs also
    // have to disappear again, as from tube 0 to tube 1, where five become three.
    const Case cases[] = {{"", 0, false},      {"tube", 0, true},  {"tube", 1, false}, {"tube", 2, true},
                          {"shaft", 0, false}, {"shaft", 1, true}, {"shaft", 2, true}, {"", 2, false}};
    showPanel(false);
    const std::vector<std::string> three{appText(174), appText(167), appText(163)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.project << " " << c.kind);
        const std::string project = c.project;
        if (project.empty()) {
            mainModel()->resetProject();
        } else {
            // Loaded afresh for each case, so the headings swapped for a shaft case do not carry
            // over into the next one.
            auto tunnel = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
            if (project == "shaft") {
                const auto headings = tunnel->sites()[0]->headings();
                // The panel's tabs go by the heading that comes first here; with the second one
                // moved to the front, the same project counts as a shaft.
                tunnel->sites()[0]->headings({headings[1], headings[0]});
            }
            mainModel()->setProject(tunnel);
        }
        quillet().setScanKind(c.kind);
        rebuild();
        // The three measurement tabs keep their places and the other two are appended, which is
        // why the axis tab is looked up at index 3 and the map at index 4 below.
        std::vector<std::string> expected = three;
        if (c.axisAndMap) {
            expected.push_back(appText(162));
            expected.push_back(appText(220));
        }
        EXPECT_EQ(tabs(), expected);
        EXPECT_EQ(m_panel->getMapPage() != nullptr, c.axisAndMap);
        if (c.axisAndMap) {
            // The tab title is the same for both headings, so the class of the page is what tells
            // a shaft's axis tab from a tube's.
            EXPECT_EQ(dynamic_cast<ORXApplications::CQuilletDlgMeas4VertShaft*>(page(3)) != nullptr,
                      project == "shaft");
            EXPECT_EQ(page(4), m_panel->getMapPage());
        }
    }
}

TEST_F(MeasurementPanelTest, ThePanelIsTitledByTheScanKind) {
    m_scan = startScanController(true);
    for (const auto& [kind, title] :
         {std::make_pair(0, 179), std::make_pair(1, 326), std::make_pair(2, 120)}) {
        quillet().setScanKind(kind);
        // Each kind gets a panel of its own, made after the kind is set and added under its own
        // page number, so no title is left over from the kind before.
        auto* panel = new CQuilletDlgMeasPanelBase(mainModel(), m_scan->GetSurveyModel());
        inHandler([&] {
            m_scan->AddPage(kPanelPage + kind, panel);
            panel->rebuildPages();
            m_scan->ShowPage(kPanelPage + kind);
        });
        EXPECT_EQ(utf8(panel->GetTitle()), appText(title)) << kind;
        inHandler([&] { panel->setAlternativeTitle(); });
        // The alternative title exists for two kinds only: 0 changes from text 179 to 122 and 1
        // from 326 to 121, while 2 keeps 120.
        EXPECT_EQ(utf8(panel->GetTitle()), appText(kind == 0 ? 122 : kind == 1 ? 121 : title)) << kind;
    }
}

TEST_F(MeasurementPanelTest, ThePanelSendsItsTabAndDigitCommands) {
    showPanel(true);
    // Drops whatever showing the panel has sent, so that the list below holds the five selections
    // alone.
    m_log.commands.clear();
    for (int tab = 0; tab < 5; ++tab) {
        inHandler([&] { m_panel->SelectPage(tab); });
    }
    // Command 5003 goes out once per selection, with 0 for the three measurement tabs and 1 for
    // the axis and map tabs.
    EXPECT_THAT(m_log.commands,
                ElementsAre(std::make_pair(5003, 0), std::make_pair(5003, 0), std::make_pair(5003, 0),
                            std::make_pair(5003, 1), std::make_pair(5003, 1)));
    // Goes back to the first tab before the log is cleared, because this selection sends a 5003 of
    // its own that would spoil the list of digit commands.
    inHandler([&] { m_panel->SelectPage(0); });
    m_log.commands.clear();
    // Each key is pressed and released: one command a digit, none for the codes beside them.
    for (const int code : {GUI::KEY_DIGIT_0 - 1, GUI::KEY_DIGIT_0, GUI::KEY_DIGIT_0 + 7, GUI::KEY_DIGIT_9,
                           GUI::KEY_DIGIT_9 + 1}) {
        driver().press(code);
    }
    // The value of 5004 is the key code less KEY_DIGIT_0, so KEY_DIGIT_0 + 7 sends 7. The codes
    // just below 0 and just above 9 mark the limits of the range.
    EXPECT_THAT(m_log.commands,
                ElementsAre(std::make_pair(5004, 0), std::make_pair(5004, 7), std::make_pair(5004, 9)));
    m_log.commands.clear();
    // The release still returns 1, the same key with the pressed flag false, although no command
    // follows from it.
    inHandler([&] { EXPECT_EQ(m_panel->OnKey(GUI::KEY_DIGIT_0 + 3, false), 1); });
    EXPECT_TRUE(m_log.commands.empty()) << "a released digit sends nothing";
}

TEST_F(MeasurementPanelTest, TheCommonBlockShowsPositionStepOrProgressAndParallelTarget) {
    showPanel(false);
    quillet().setPositionNumber(12);
    quillet().setMeasNumber(3);
    quillet().setPointNumber(7);
    // The position line exists whatever the numbers are, so a refresh is enough to bring 12, 3 and
    // 7 into its text.
    inHandler([&] { m_panel->RefreshValues(); });
    auto* position = dynamic_cast<GUI::EditStringCtrlC*>(page(0)->GetLine(0));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(utf8(position->GetText()), appText(172) + " 12 " + appText(171) + " 3 " + appText(170) + " 7");

    // The step width, negative for a decreasing scan: an angle, or a length in constant point spacing.
    struct Step {
        int mode, direction;
        double width, shown;
        int kind;
    };
    // Mode 1 shows the width as a distance and mode 0 as an angle; direction 1 turns the sign. The
    // model keeps the width positive: 0.1 with direction 1 is shown as -0.1.
    for (const Step& s :
         {Step{1, 1, 0.1, -0.1, GUI::COMBO_DISTANCE}, Step{1, 0, 0.1, 0.1, GUI::COMBO_DISTANCE},
          Step{0, 1, gon(5.0), -gon(5.0), GUI::COMBO_ANGLE}}) {
        quillet().setStepMode(0, s.mode);
        quillet().setDirection(0, s.direction);
        quillet().setCurrentStepAngle(s.width);
        // The kind of the step line is settled when the page is built, so a changed mode needs a
        // rebuild and not just a refresh.
        rebuild();
        GUI::ComboLineCtrlC* step = labelledLine(page(0), 173);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetKind(), s.kind);
        EXPECT_NEAR(shownValue(step), s.shown, 1e-12) << s.mode << " " << s.direction;
        EXPECT_EQ(labelledLine(page(0), 135), nullptr);
    }

    // A parallel scan: the progress of its aims and the current target instead of the step.
    struct Progress {
        int made, total, percent;
    };
    quillet().setParallelActive(true);
    quillet().setParallelValue(2.5);
    // The percentage is cut off, not rounded: 3 of 8 is 37.5 and shows 37. A scan without aims
    // counts as finished, 100, which also keeps the zero total from being divided by.
    for (const Progress& p : {Progress{3, 8, 37}, Progress{0, 0, 100}, Progress{183, 183, 100}}) {
        quillet().setParallelIndex(p.made);
        quillet().setParallelCount(p.total);
        rebuild();
        EXPECT_EQ(labelledLine(page(0), 173), nullptr);
        ASSERT_NE(labelledLine(page(0), 135), nullptr);
        EXPECT_EQ(labelledLine(page(0), 135)->GetProgressCtrl()->GetProgress(), p.percent)
            << p.made << "/" << p.total;
        EXPECT_NEAR(shownValue(labelledLine(page(0), 136)), 2.5, 1e-12);
    }
}

TEST_F(MeasurementPanelTest, AStringCorrectionOfTypeZeroIsTakenOffTheHeights) {
    // The instrument under a ceiling 10 m above it: straight up, the point lies at height 10.
    scene().station = {0.0, 0.0, 0.0, 0.0, 0.0};
    scene().mesh = SIM::Mesh::quad({-5, -5, 10}, {5, -5, 10}, {5, 5, 10}, {-5, 5, 10});
    struct Case {
        int type;
        double value;
        double shown;
        int label; // of the correction line; 0 for none
    };
    showPanel(false);
    useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    // One measurement serves all the cases below. They change only settings, so each rebuild works
    // the shown heights out again from the same reading.
    ASSERT_TRUE(measure(0.0, 0.0));
    // Type 0 takes the value off: 10 - 1.5 = 8.5, in the height and in the height difference
    // alike, since the station is at height 0. Types 1 and 2 leave 10. Type 1 still shows its
    // value, under another label, while type 2 has no correction line.
    for (const Case& c : {Case{0, 1.5, 8.5, 117}, Case{1, 1.5, 10.0, 119}, Case{2, 1.5, 10.0, 0}}) {
        SCOPED_TRACE(c.type);
        quillet().setScanKind(2);
        quillet().setCorrectionType(c.type);
        quillet().setCorrectionValue(c.value);
        rebuild();
        EXPECT_NEAR(shownValue(labelledLine(page(2), 164)), c.shown, 1e-9) << "height";
        EXPECT_NEAR(shownValue(labelledLine(page(1), 168)), c.shown, 1e-9) << "height difference";
        EXPECT_NEAR(shownValue(labelledLine(page(1), 169)), 0.0, 1e-9) << "the horizontal distance as it is";
        if (c.label) {
            EXPECT_NEAR(shownValue(labelledLine(page(0), c.label)), c.value, 1e-12);
        } else {
            EXPECT_EQ(labelledLine(page(0), 344), nullptr);
        }
        EXPECT_NE(labelledLine(page(0), 142), nullptr) << "a string has its remark line";
    }
    quillet().setScanKind(0);
    rebuild();
    EXPECT_NEAR(shownValue(labelledLine(page(2), 164)), 10.0, 1e-9) << "no correction outside a string";
}

TEST_F(MeasurementPanelTest, ValuesWithoutTheirValidityBitsLeaveTheirLinesEmpty) {
    // The 1.5 taken off the height comes back as the fourth value, so the instrument sights from
    // the height of the tunnel axis. A ray square to the axis then meets the wall at the tunnel
    // radius, whatever its vertical angle.
    scene().station = {kTunnelEast, kTunnelNorth + kScanStationing, kTunnelHeight - 1.5, 1.5, 0.0};
    scene().mesh = straightTunnelMesh();
    knownStation(true);
    // Page and label of each value line, and which readings it needs: the angles (bits 1, 2) or a distance
    // (bits 4, 8, 16).
    struct Line {
        int tab, label;
        bool needsDistance;
    };
    const Line lines[] = {{0, 177, false}, {0, 176, false}, {0, 175, true}, {1, 176, false}, {1, 169, true},
                          {1, 168, true},  {2, 166, true},  {2, 165, true}, {2, 164, true}};
    showPanel(false);
    useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    // Rebuilds first, so the lines follow the instrument's present record. An empty line reads as
    // NaN, and each line has to be filled exactly when the readings it needs are valid.
    const auto check = [&](bool angles, bool distance, const std::string& what) {
        rebuild();
        for (const Line& l : lines) {
            const bool shown = l.needsDistance ? distance : angles;
            EXPECT_EQ(!std::isnan(shownValue(labelledLine(page(l.tab), l.label))), shown)
                << what << ": " << l.tab << " " << l.label;
        }
    };
    check(true, false, "angles only, before any distance");
    ASSERT_TRUE(measure(gon(100.0), gon(70.0)));
    check(true, true, "measured");
    EXPECT_NEAR(shownValue(labelledLine(page(0), 177)), gon(70.0), 1e-9);
    EXPECT_NEAR(shownValue(labelledLine(page(0), 175)), kTunnelRadius, 1e-5);
    // Turning the instrument makes the old distance stale: it belongs to another direction, so its
    // lines go empty while the angles follow the new aim.
    driver().aim(gon(120.0), gon(90.0));
    check(true, false, "turned by hand");
    ASSERT_TRUE(driver().fault("noReturn", 1));
    // The measurement reports success even though the distance fails; the missing distance shows
    // only in the validity of the record, and the angles of this aim stay valid.
    ASSERT_TRUE(measure(gon(100.0), gon(60.0)));
    check(true, false, "a failed distance");
}

TEST_F(MeasurementPanelTest, TheAxisTabShowsTheLastTunnelPointOrNothing) {
    showPanel(true);
    // A reference into the model: the point is filled in place without measuring, and the axis tab
    // takes it over at the next rebuild.
    ORXApplications::CTunnelPoint& point = quillet().getCurrentPoint();
    point.m_AxisPoint.m_AxisPointSpec.m_Length = 50.0;
    // For this tab the two coordinates are the offset and the height in the profile, not east and
    // north: 1.25 appears on the offset line and -0.5 on the height line.
    point.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(1.25, -0.5);
    point.m_AxisPoint.m_bAxisValid = true;
    point.m_ProfileDistance = 0.08;
    point.m_bProfileValid = true;
    rebuild();
    GUI::BaseDialogC* axis = page(3);
    ASSERT_NE(dynamic_cast<ORXApplications::CQuilletDlgMeas4Base*>(axis), nullptr);
    const ORXApplications::CLabelProvider& labels = *mainModel()->getLabelProvider();
    EXPECT_NEAR(shownValue(labelledLine(axis, utf8(labels.stationingLabel()))), 50.0, 1e-12);
    EXPECT_NEAR(shownValue(labelledLine(axis, utf8(labels.offsetLabel()))), 1.25, 1e-12);
    EXPECT_NEAR(shownValue(labelledLine(axis, utf8(labels.heightLabel()))), -0.5, 1e-12);
    EXPECT_NEAR(shownValue(labelledLine(axis, utf8(labels.profileDistanceLabel()))), 0.08, 1e-12);
    EXPECT_EQ(utf8(labelledLine(axis, 291)->GetTextCtrl()->GetText()), "Circle 3");

    // The two flags act apart. Without a valid profile only the distance to it goes empty, and the
    // stationing of 50 stays, as the axis point is still valid.
    point.m_bProfileValid = false;
    rebuild();
    axis = page(3);
    EXPECT_NEAR(shownValue(labelledLine(axis, utf8(labels.stationingLabel()))), 50.0, 1e-12);
    EXPECT_TRUE(std::isnan(shownValue(labelledLine(axis, utf8(labels.profileDistanceLabel())))));
    point.invalidate();
    rebuild();
    axis = page(3);
    for (const StringC& label : {labels.stationingLabel(), labels.offsetLabel(), labels.heightLabel(),
                                 labels.profileDistanceLabel()}) {
        EXPECT_TRUE(std::isnan(shownValue(labelledLine(axis, utf8(label))))) << utf8(label);
    }
}

TEST_F(MeasurementPanelTest, TheRememberedTabSurvivesARebuildAndTheStore) {
    showPanel(true);
    inHandler([&] { m_panel->SelectPage(2); });
    rebuild();
    EXPECT_EQ(m_panel->GetCurrentPage(), 2);
    EXPECT_EQ(quillet().getMeasPanelTab(), 2);
    // Stored with the settings: a model read from them knows it.
    inHandler([&] { m_panel->SelectPage(4); });
    rebuild();
    // Puts a different tab into the model only. The 4 that loadSettings brings back must therefore
    // come from the store, where selecting the tab had put it.
    quillet().setMeasPanelTab(0);
    mainModel()->loadSettings();
    EXPECT_EQ(quillet().getMeasPanelTab(), 4);
    // A panel without that tab shows its first.
    quillet().setScanKind(1);
    rebuild();
    // Kind 1 on a tube heading has no axis or map tab, so the remembered 4 lies outside the three
    // pages left.
    EXPECT_EQ(m_panel->GetPageCount(), 3);
    EXPECT_EQ(m_panel->GetCurrentPage(), 0);
}

TEST_F(MeasurementPanelTest, ARemarkTypedOnAStringPageShownAgainSurvivesRefreshesAndIsStored) {
    showPanel(false);
    quillet().setScanKind(2);
    rebuild();
    // Another tab and back: the page is hidden and shown again.
    for (int i = 0; i < 3; ++i) {
        // Without a project there are three tabs, so three steps lead round to the first one.
        driver().press(GUI::KEY_NEXT_TAB);
    }
    ASSERT_EQ(m_panel->GetCurrentPage(), 0);
    auto* page1 = dynamic_cast<ORXApplications::CQuilletDlgMeasurementBase*>(page(0));
    ASSERT_NE(page1, nullptr);
    GUI::ComboLineCtrlC* remark = page1->getRemarkLine();
    ASSERT_NE(remark, nullptr);
    ASSERT_EQ(remark, labelledLine(page(0), 142));
    EXPECT_EQ(remark->GetLineMode(), GUI::LINE_EDITABLE);
    // The focus is on the remark line once the page is shown again, so typing goes straight into
    // it without choosing the line first.
    EXPECT_EQ(page1->GetFocusLine(), ORXApplications::CQuilletDlgMeasurementBase::c_nRemarkLineId);
    for (const wchar_t c : std::wstring(L"drill")) {
        driver().press(static_cast<int>(c));
    }
    ASSERT_TRUE(page1->isEditing());
    // Changes the stored remark behind an open edit. The refresh must leave the typed text on
    // screen, and Enter then stores "drill" over this value.
    quillet().getComment() = StringC(L"from elsewhere");
    inHandler([&] { m_panel->RefreshValues(); });
    EXPECT_THAT(driver().lines(), testing::Contains(testing::HasSubstr("drill")));
    driver().press(GUI::KEY_ENTER);
    EXPECT_FALSE(page1->isEditing());
    EXPECT_EQ(utf8(quillet().getComment()), "drill");
    // Cancelled: the line's text stays the stored one.
    driver().press(static_cast<int>(L'x'));
    ASSERT_TRUE(page1->isEditing());
    // Leaving with back drops the "x" typed before it; the remark in the model is still the one
    // confirmed by Enter.
    driver().back();
    EXPECT_FALSE(page1->isEditing());
    EXPECT_EQ(utf8(quillet().getComment()), "drill");
}

} // namespace
} // namespace app_test
