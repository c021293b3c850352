#pragma once

// What the tests of the profile measuring controller share: the straight tunnel (ProfileScanTestSupport.h)
// whose surface in the scene is a cylinder 0.10 m outside the design circle, the instrument on the axis at
// stationing 50 with the circle reading azimuths; the controller as sub-controller 0 of a test owner in
// profile scanning with the tunnel loaded; and readers of the evidence: the generic results of the
// measurement job as committed, the stored points with their coordinates, the status messages and the
// state traces.
//
// In this scene the telescope at Hz 100 gon looks east, across the tunnel to the right; a point of the
// cross-section at zenith angle V lies 3.10 sin V to the east and 3.10 cos V above the axis, so its
// distance to the theoretical circle is 0.10 m.

#include "ProfileScanTestSupport.h"

#include "ORX_MainModel.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletMeasControllerProfBase.h"
#include "ORX_QuilletModel.h"

#include "GuiComboLine.h"
#include "PltJournal.h"
#include "PltTrace.h"
#include "SimInstrument.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace app_test {

constexpr double kOverbreak = 0.10;
constexpr double kScanStationing = 50.0;
// The scan of the default profile set-up: 150 gon through the zenith to 250 gon in steps of 5 gon.
constexpr int kProfilePoints = 61;

// The tube of the scan, 0.10 m outside the design circle. Its facets are turned by a quarter of a facet,
// so that no line of sight in steps of 5 gon from the axis runs along a facet's edge or diagonal, where the
// ray caster may let it through.
inline SIM::Mesh scanTunnelMesh() {
    constexpr int kFacets = 4096;
    SIM::Mesh mesh = SIM::Mesh::cylinder({kTunnelEast, kTunnelNorth - 10.0, kTunnelHeight},
                                         {kTunnelEast, kTunnelNorth + 110.0, kTunnelHeight},
                                         kTunnelRadius + kOverbreak, kFacets);
    const double turn = kPi / kFacets / 2;
    for (SIM::Vec3& v : mesh.vertices) {
        const double x = v.x - kTunnelEast;
        const double z = v.z - kTunnelHeight;
        v.x = kTunnelEast + x * std::cos(turn) - z * std::sin(turn);
        v.z = kTunnelHeight + x * std::sin(turn) + z * std::cos(turn);
    }
    return mesh;
}

// The combo line of a page with the label (a text of the table, or the label's own text); null for none.
inline GUI::ComboLineCtrlC* labelledLine(GUI::BaseDialogC* dialog, const std::string& label) {
    for (int i = 0; dialog && i < dialog->GetLineCount(); ++i) {
        auto* combo = dynamic_cast<GUI::ComboLineCtrlC*>(dialog->GetLine(i));
        if (combo && utf8(combo->GetLabel()) == label) {
            return combo;
        }
    }
    return nullptr;
}
inline GUI::ComboLineCtrlC* labelledLine(GUI::BaseDialogC* dialog, int labelText) {
    return labelledLine(dialog, appText(labelText));
}
// The value a distance or angle line shows; NaN for none (or no such line).
inline double shownValue(GUI::ComboLineCtrlC* combo) {
    if (!combo) {
        return NAN;
    }
    return combo->GetKind() == GUI::COMBO_DISTANCE ? combo->GetDistanceCtrl()->GetValue()
                                                   : combo->GetAngleCtrl()->GetValue();
}

// One generic result of the measurement job: its id, the point its technical point belongs to, the
// application it was written under, and its attributes as text.
struct JobResult {
    long long id = 0;
    std::string point;
    std::string application;
    std::map<std::string, std::string> fields;
};

// One stored point of the measurement job with the coordinate of its technical point.
struct StoredPoint {
    std::string name;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
};

// The measuring controller with stand-in set-up pages: a page that ends with 1 on F1, so a test confirms
// the set-up page as the user would, after writing the set-up into the model.
class MeasControllerWithSetupPages : public ORXApplications::CQuilletMeasControllerProfBase {
public:
    using CQuilletMeasControllerProfBase::CQuilletMeasControllerProfBase;

protected:
    GUI::BaseDialogC* newSetupPage(int) override { return new gui_test::Page(); }
};

class ProfileMeasuringTest : public ProfileScanTest {
protected:
    using Controller = ORXApplications::CQuilletMeasControllerProfBase;
    static constexpr int kMeasId = 0;

    void SetUp() override {
        ProfileScanTest::SetUp();
        knownStation(true); // the circle reads azimuths
        scene().station = {kTunnelEast, kTunnelNorth + kScanStationing, kTunnelHeight - 1.5, 1.5, gon(30.0)};
        scene().mesh = scanTunnelMesh();
    }

    // The application with a test owner, profile scanning chosen and the straight tunnel current (unless
    // without a project); the measuring controller not made yet.
    void prepare(bool withProject = true) {
        useScene();
        startWithOwner();
        mainModel()->setCurrentApplication(1);
        if (withProject) {
            mainModel()->setProject(straightTunnel());
        }
    }
    // Changes the profile-scan settings as the set-up pages would, stored so that activating keeps them.
    static void configure(const std::function<void(ORXApplications::CQuilletModel&)>& change) {
        change(*mainModel()->getQuilletModel());
        mainModel()->saveSettings();
    }
    // The measuring controller made and activated as the owner's sub-controller 0; with `setupPages` it has
    // the stand-in set-up pages.
    Controller* activate(bool setupPages = false) {
        markTurn();
        m_controller =
            setupPages ? new MeasControllerWithSetupPages(mainModel()) : new Controller(mainModel());
        inHandler([&] {
            owner()->AddSubController(kMeasId, m_controller);
            owner()->ActivateSubController(kMeasId);
        });
        return m_controller;
    }
    Controller* startMeasuring(bool withProject = true, bool setupPages = false) {
        prepare(withProject);
        return activate(setupPages);
    }
    // The controller activated again (a new position).
    void activateAgain() {
        markTurn();
        inHandler([&] { owner()->ActivateSubController(kMeasId); });
    }

    Controller* controller() const { return m_controller; }
    ORXApplications::CQuilletMeasState* state() const { return m_controller->getMeasState(); }
    static ORXApplications::CQuilletModel& quillet() { return *mainModel()->getQuilletModel(); }
    ORXApplications::CQuilletDlgMeasPanelBase* panel() const { return m_controller->getMeasPanel(); }

    // Before an action that turns the telescope to the start direction (activation, a set-up change, the
    // end of an evaluation).
    void markTurn() { m_turnMark = SIM::Instrument::positioningCount(); }
    // Runs until a turn started since the mark has ended (the first tick after activation turns the
    // telescope to the start direction).
    bool turnToStart() {
        const bool turned = advanceUntil(
            [&] {
                return SIM::Instrument::positioningCount() > m_turnMark && !SIM::Instrument::isMeasuring();
            },
            20000);
        markTurn();
        return turned;
    }
    // Runs until the scan has halted; false when it did not within the limit.
    bool runUntilHalted(std::int64_t limitMs = 600000) {
        return advanceUntil([&] { return state()->isHalted(); }, limitMs);
    }
    // Start, F1, the whole profile.
    bool scanProfile() {
        if (!turnToStart()) {
            return false;
        }
        driver().press(GUI::KEY_F1);
        return runUntilHalted();
    }
    // Shows a tab of the panel the user's way (the next-tab key).
    void showTab(int tab) {
        for (int i = 0; i < 6 && panel()->GetCurrentPage() != tab; ++i) {
            driver().press(GUI::KEY_NEXT_TAB);
        }
        ASSERT_EQ(panel()->GetCurrentPage(), tab);
    }

    // ---- evidence ----

    // The generic results of a type, oldest first.
    static std::vector<JobResult> results(const std::string& type) {
        std::vector<JobResult> found;
        const auto rows = measurementRows(
            "SELECT r.id, coalesce(p.name, ''), coalesce(a.name || ' ' || a.kind || ' ' || a.number || ' ' "
            "|| "
            "a.version, '') FROM generic_results r LEFT JOIN technical_points t ON r.tp_id = t.id "
            "LEFT JOIN points p ON t.point_id = p.id LEFT JOIN applications a ON r.app_id = a.id "
            "WHERE r.type_name = '" +
            type + "' ORDER BY r.id");
        for (const auto& row : rows) {
            JobResult result;
            result.id = std::stoll(row.at(0));
            result.point = row.at(1);
            result.application = row.at(2);
            for (const auto& field : measurementRows(
                     "SELECT key, coalesce(ival, rval, tval, '') FROM attributes WHERE result_id = " +
                     row.at(0))) {
                result.fields[field.at(0)] = field.at(1);
            }
            found.push_back(result);
        }
        return found;
    }
    // The highest position number the job keeps; −1 when it keeps none.
    static int keptPositionNumber() {
        const auto rows =
            measurementRows("SELECT v.ival FROM attachments j JOIN generic_results r ON r.attachment_id = "
                            "j.id JOIN attributes "
                            "v ON v.result_id = r.id WHERE j.name = 'ORX_MPNI' AND v.key = 'MaxPosNumber'");
        return rows.empty() ? -1 : std::stoi(rows.front().at(0));
    }
    // The stored points named ZEP_…, oldest first.
    static std::vector<StoredPoint> storedPoints() {
        std::vector<StoredPoint> points;
        for (const auto& row : measurementRows(
                 "SELECT p.name, o.east, o.north, o.height FROM points p JOIN technical_points t ON "
                 "t.point_id = "
                 "p.id JOIN observations o ON o.tp_id = t.id WHERE p.name LIKE 'ZEP_%' ORDER BY p.id")) {
            points.push_back({row.at(0), std::strtod(row.at(1).c_str(), nullptr),
                              std::strtod(row.at(2).c_str(), nullptr),
                              std::strtod(row.at(3).c_str(), nullptr)});
        }
        return points;
    }
    // The status messages shown since the mark, in order.
    static std::vector<std::string> messages(std::uint64_t mark) {
        std::vector<std::string> shown;
        for (const PLT::JournalEntry& e : PLT::Journal::since(mark)) {
            if (e.call == "BaseDialogC::ShowMsg") {
                const std::size_t comma = e.arguments.find(", ");
                std::string text = comma == std::string::npos ? e.arguments : e.arguments.substr(comma + 2);
                if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                    text = text.substr(1, text.size() - 2);
                }
                shown.push_back(text);
            }
        }
        return shown;
    }
    static std::size_t countOf(const std::vector<std::string>& texts, const std::string& text) {
        std::size_t n = 0;
        for (const std::string& t : texts) {
            n += t == text ? 1 : 0;
        }
        return n;
    }
    // The states traced since the trace records were cleared, in order, each repetition once.
    static std::vector<std::string> tracedStates() {
        const std::string prefix = "MEAS_STATE --------------> ";
        std::vector<std::string> states;
        for (const std::string& text : PLT::Trace::texts()) {
            if (text.rfind(prefix, 0) == 0 && text.size() >= prefix.size() + 2 &&
                text.compare(text.size() - 2, 2, " \n") == 0) {
                const std::string name = text.substr(prefix.size(), text.size() - prefix.size() - 2);
                if (states.empty() || states.back() != name) {
                    states.push_back(name);
                }
            }
        }
        return states;
    }
    // The Hz and V of each request that measures a distance since the mark.
    static std::vector<std::pair<double, double>> distanceRequests(std::uint64_t mark) {
        return requestedAngles(mark, true);
    }
    // The active labels of the key bar by key (0 to 5 F1 to F6, 6 to 11 SHIFT), as texts of the table.
    std::vector<std::string> keys() { return driver().keyLabels(); }
    static std::vector<std::string> keyTexts(const std::map<int, int>& textsByKey) {
        std::vector<std::string> labels(12);
        for (const auto& [key, text] : textsByKey) {
            labels[static_cast<std::size_t>(key)] = text == 65535 ? "" : appText(text);
        }
        return labels;
    }

    // The distance of a point to the design circle of the straight tunnel, from its coordinates.
    static double circleDistance(double east, double height) {
        return std::hypot(east - kTunnelEast, height - kTunnelHeight) - kTunnelRadius;
    }

    Controller* m_controller = nullptr;
    int m_turnMark = 0;
};

} // namespace app_test
