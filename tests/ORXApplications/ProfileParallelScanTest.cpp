// Parallel scans after the first profile, on the simulated instrument in the straight tunnel (its surface
// 0.10 m outside the design circle, the instrument on the axis at stationing 50): relative and absolute by
// an interval from 1 to 3 m with a tolerance of 0.05 m, each series in an activation of its own, a second
// series in the same activation, the what-next dialog with the evaluation and the end.
//
// Two places of the scene make the aims miss. The direction at 100 gon of the first profile measures its
// distances 0.5 m too long (a distance offset at that place), so every aim computed from it falls short
// and one re-aim from the distance measured there reaches the profile. And a small board across the tunnel
// 1.5 m before the station (towards the start of the axis), near the crown on the right, stands in the way
// of the direction at 5 gon for the profiles at 2 and 3 m: every aim meets it 1.5 m along, so five aims
// fail and the direction is given up, and, with the target angles kept, left out at 3 m.
//
// Evidence: the job as committed (records and coordinates of the stored points), the status messages and
// the message boxes in the journal, the progress line of the panel.

#include "ProfileMeasuringTestSupport.h"

#include "ORX_ProfileCache.h"
#include "ORX_QuilletDirevalController.h"

#include "GuiComboLine.h"
#include "GuiKeys.h"
#include "GuiMessageDialog.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using ORXApplications::CQuilletMeasController;
using testing::ElementsAre;

namespace app_test {
namespace {

constexpr double kTolerance = 0.05;
constexpr int kOffsetDirection = 10;   // 100 gon
constexpr int kObstacleDirection = 29; // 5 gon
constexpr double kObstacleAlong = 1.5;

struct WhatNext {
    int type, number, buttons;
    std::string text;
    std::vector<std::string> keys;
};

class ParallelScanTest : public ProfileMeasuringTest {
protected:
    void SetUp() override {
        ProfileMeasuringTest::SetUp();
        // The board: 0.02 to 0.21 m right of the axis, 0.2 to 2.5 m above it.
        const double north = kTunnelNorth + kScanStationing - kObstacleAlong;
        scene().mesh.append(SIM::Mesh::quad({kTunnelEast + 0.02, north, kTunnelHeight + 0.2},
                                            {kTunnelEast + 0.21, north, kTunnelHeight + 0.2},
                                            {kTunnelEast + 0.21, north, kTunnelHeight + 2.5},
                                            {kTunnelEast + 0.02, north, kTunnelHeight + 2.5}));
        SIM::Fault offset;
        offset.kind = SIM::FaultKind::DistanceOffset;
        offset.count = 0;
        offset.value = 0.5;
        offset.windowed = true;
        offset.place = {gon(100.0), gon(100.0), gon(1.0)};
        scene().faults.push_back(offset);
    }

    // The parallel set-up of the vertical profile: 1 to 3 m by 1 m, the target angles kept.
    static void parallelSetup(int mode) {
        configure([mode](ORXApplications::CQuilletModel& q) {
            q.setParallelMode(0, mode);
            q.setParallelStart(0, 1.0);
            q.setParallelEnd(0, 3.0);
            q.setParallelInterval(0, 1.0);
            q.setParallelTolerance(0, kTolerance);
            q.setKeepTargetAngles(0, true);
            q.setUseStartOffset(0, false);
        });
    }
    // Confirms the parallel set-up page shown (the stand-in page ends with 1 on F1).
    void confirmParallelSetup() {
        ASSERT_EQ(controller()->GetCurrentPageIndex(), CQuilletMeasController::PageParallelSetup);
        driver().press(GUI::KEY_F1);
        ASSERT_EQ(controller()->GetCurrentPageIndex(), CQuilletMeasController::PageMeasPanel);
        ASSERT_TRUE(quillet().getParallelActive());
    }
    // Records each what-next dialog as it opens.
    void watchMessageBoxes() {
        driver().setModalListener([this](const GUI::MessageDialogC& box) {
            WhatNext seen{box.GetType(), box.GetNumber(), box.GetButtons(), utf8(box.GetText()), {}};
            for (int key = 0; key < 12; ++key) {
                const GUI::FunctionKeyC k = box.GetFunctionKey(key);
                seen.keys.push_back(k.active ? utf8(k.label) : "");
            }
            m_boxes.push_back(seen);
        });
    }
    // Runs until `count` message boxes were seen.
    bool runUntilBoxes(std::size_t count) {
        return advanceUntil([&] { return m_boxes.size() >= count; }, 900000);
    }
    // The progress line of the panel's shown page, after a refresh.
    int shownProgress() {
        inHandler([&] { panel()->RefreshValues(); });
        GUI::BaseDialogC* page = panel()->GetCurrentPageDialog();
        for (int i = 0; page && i < page->GetLineCount(); ++i) {
            if (auto* line = dynamic_cast<GUI::ComboLineCtrlC*>(page->GetLine(i));
                line && line->GetKind() == GUI::COMBO_PROGRESS) {
                return line->GetProgressCtrl()->GetProgress();
            }
        }
        return -1;
    }

    // The points of the stored point records of a measurement, by point number.
    static std::map<int, StoredPoint> pointsOf(int measurement) {
        std::map<std::string, StoredPoint> byName;
        for (const StoredPoint& p : storedPoints()) {
            byName[p.name] = p;
        }
        std::map<int, StoredPoint> found;
        for (const JobResult& r : results(measurement == 1 ? "QUIlletPoint_B" : "QUIlletPoint_C")) {
            if (std::stoi(r.fields.at("MeasNo")) == measurement) {
                found[std::stoi(r.fields.at("PointNo"))] = byName.at(r.point);
            }
        }
        return found;
    }
    // Every stored point of a parallel profile lies within the tolerance of its target stationing.
    static void expectOnTarget(int position, int measurement, double target, int expectedPoints) {
        const std::map<int, StoredPoint> points = pointsOf(measurement);
        EXPECT_EQ(points.size(), static_cast<std::size_t>(expectedPoints)) << "measurement " << measurement;
        int number = 0;
        for (const auto& [pointNumber, p] : points) {
            EXPECT_EQ(pointNumber, ++number);
            EXPECT_EQ(p.name, "ZEP_" + std::to_string(position) + "_" + std::to_string(measurement) + "_" +
                                  std::to_string(pointNumber));
            EXPECT_NEAR(p.north, kTunnelNorth + kScanStationing - target, kTolerance) << p.name;
            EXPECT_NEAR(circleDistance(p.east, p.height), kOverbreak, kMm) << p.name;
        }
    }
    // The aim messages (re-aim, given up, hit) after the first re-aim since the mark, up to `count`.
    static std::vector<std::string> afterFirstReAim(std::uint64_t mark, std::size_t count) {
        std::vector<std::string> found;
        bool reAimed = false;
        for (const std::string& m : messages(mark)) {
            const bool aim = m.rfind(appText(69), 0) == 0 || m == appText(70) || m == appText(71);
            reAimed = reAimed || m.rfind(appText(69), 0) == 0;
            if (reAimed && aim && found.size() < count) {
                found.push_back(m);
            }
        }
        return found;
    }
    // The status messages of re-aims and failures since the mark.
    static std::vector<std::string> aimMessages(std::uint64_t mark) {
        std::vector<std::string> found;
        for (const std::string& m : messages(mark)) {
            if (m.rfind(appText(69), 0) == 0 || m == appText(70)) {
                found.push_back(m);
            }
        }
        return found;
    }

    std::vector<WhatNext> m_boxes;
};

TEST_F(ParallelScanTest, RelativeSeriesReachTheirProfilesReAimOrGiveUpAndOfferWhatNext) {
    std::vector<std::pair<int, int>> ended;
    startMeasuring(true, true);
    owner()->onSubControllerClosed = [&](int id, int result) { ended.emplace_back(id, result); };
    watchMessageBoxes();
    const int position = quillet().getPositionNumber();
    ASSERT_TRUE(scanProfile());
    ASSERT_EQ(pointsOf(1).size(), static_cast<std::size_t>(kProfilePoints));
    const StoredPoint offsetPoint = pointsOf(1).at(kOffsetDirection + 1);
    EXPECT_NEAR(circleDistance(offsetPoint.east, offsetPoint.height), kOverbreak + 0.5, kMm)
        << "the first profile measured the offset place too long";

    // F4 and the set-up page: the series starts after the first profile is closed into the profile cache.
    parallelSetup(0);
    driver().press(GUI::KEY_F4);
    auto mark = PLT::Journal::mark();
    ASSERT_NO_FATAL_FAILURE(confirmParallelSetup());
    EXPECT_EQ(utf8(panel()->GetTitle()), appText(122));
    driver().answer(GUI::MSGRES_F3);
    ASSERT_TRUE(advanceUntil([] { return quillet().getMeasNumber() == 3 && quillet().getPointNumber() >= 1; },
                             600000));
    EXPECT_EQ(quillet().getParallelCount(), 3 * kProfilePoints);
    EXPECT_EQ(quillet().getParallelIndex(), kProfilePoints + 2);
    EXPECT_EQ(shownProgress(), (kProfilePoints + 2) * 100 / (3 * kProfilePoints));

    // The what-next dialog after the series; F3 shows the set-up page for a further series.
    ASSERT_TRUE(runUntilBoxes(1));
    EXPECT_THAT(aimMessages(mark),
                ElementsAre(appText(69) + " (1)", appText(69) + " (1)", appText(69) + " (2)",
                            appText(69) + " (3)", appText(69) + " (4)", appText(70)));
    EXPECT_THAT(afterFirstReAim(mark, 2), ElementsAre(appText(69) + " (1)", appText(71)))
        << "the direction measured too long is reached by one re-aim";
    const std::vector<std::string> whatNextKeys = keyTexts({{0, 132}, {2, 161}, {4, 131}});
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].type, 3);
    EXPECT_EQ(m_boxes[0].number, 6806);
    EXPECT_EQ(m_boxes[0].buttons, 0);
    EXPECT_EQ(m_boxes[0].text, appText(87));
    EXPECT_EQ(m_boxes[0].keys, whatNextKeys);
    driver().runUntilIdle();
    mark = PLT::Journal::mark();
    ASSERT_NO_FATAL_FAILURE(confirmParallelSetup());
    driver().answer(GUI::MSGRES_F5);
    ASSERT_TRUE(runUntilBoxes(2));
    EXPECT_EQ(aimMessages(mark).size(), 6u);

    // F5: the evaluation as sub-controller 99; leaving it brings the dialog back; F1 ends with 2.
    driver().runUntilIdle();
    ASSERT_NE(controller()->GetSubController(99), nullptr);
    EXPECT_TRUE(controller()->GetSubController(99)->IsActive());
    driver().answer(GUI::MSGRES_F1);
    driver().back();
    ASSERT_TRUE(runUntilBoxes(3));
    EXPECT_EQ(m_boxes[2].number, 6806);
    EXPECT_EQ(m_boxes[2].keys, whatNextKeys);
    driver().runUntilIdle();
    EXPECT_THAT(ended, ElementsAre(std::make_pair(0, 2)));
    EXPECT_FALSE(controller()->IsActive());

    // The job: measurements 1 to 7 of one position; the direction behind the board is missing at 2 and
    // 3 m; every point of a parallel profile within the tolerance of its target.
    std::vector<std::string> measured;
    for (const JobResult& r : results("QUIlletMeasInfo")) {
        measured.push_back(r.fields.at("MeasNumber"));
    }
    EXPECT_THAT(measured, ElementsAre("1", "2", "3", "4", "5", "6", "7"));
    EXPECT_EQ(results("QUIlletPosInfo").size(), 1u);
    const double targets[] = {1.0, 2.0, 3.0, 1.0, 2.0, 3.0};
    for (int m = 2; m <= 7; ++m) {
        const double target = targets[m - 2];
        expectOnTarget(position, m, target, target == 1.0 ? kProfilePoints : kProfilePoints - 1);
    }
    // The profile cache: the first profile, then the parallel profiles named by their distance.
    const ORXApplications::CProfileCache& profiles = quillet().getProfileCache();
    std::vector<std::string> names;
    for (int i = 0; i < profiles.getCount(); ++i) {
        names.push_back(utf8(profiles.getProfileAt(i)->getName()));
    }
    EXPECT_THAT(names, ElementsAre(appText(80), "1.000", "2.000", "3.000", "1.000", "2.000", "3.000"));
}

TEST_F(ParallelScanTest, AnAbsoluteSeriesInANewActivationReachesTheProfilesAtTheirStationings) {
    startMeasuring(true, true);
    watchMessageBoxes();
    ASSERT_TRUE(scanProfile());
    inHandler([&] { controller()->Close(Controller::c_nResultEnd); });
    driver().runUntilIdle();

    // A new activation: a new position, its own first profile and series.
    activateAgain();
    const int position = quillet().getPositionNumber();
    ASSERT_TRUE(scanProfile());
    parallelSetup(1);
    driver().press(GUI::KEY_F4);
    const auto mark = PLT::Journal::mark();
    ASSERT_NO_FATAL_FAILURE(confirmParallelSetup());
    driver().answer(GUI::MSGRES_F1);
    ASSERT_TRUE(runUntilBoxes(1));
    driver().runUntilIdle();
    EXPECT_FALSE(controller()->IsActive());

    EXPECT_THAT(aimMessages(mark),
                ElementsAre(appText(69) + " (1)", appText(69) + " (1)", appText(69) + " (2)",
                            appText(69) + " (3)", appText(69) + " (4)", appText(70)));
    EXPECT_THAT(afterFirstReAim(mark, 2), ElementsAre(appText(69) + " (1)", appText(71)));
    EXPECT_EQ(results("QUIlletPosInfo").size(), 2u);
    std::vector<std::string> measured;
    for (const JobResult& r : results("QUIlletMeasInfo")) {
        measured.push_back(r.fields.at("MeasNumber"));
    }
    EXPECT_THAT(measured, ElementsAre("1", "1", "2", "3", "4"));
    expectOnTarget(position, 2, 1.0, kProfilePoints);
    expectOnTarget(position, 3, 2.0, kProfilePoints - 1);
    expectOnTarget(position, 4, 3.0, kProfilePoints - 1);
    const ORXApplications::CProfileCache& profiles = quillet().getProfileCache();
    ASSERT_EQ(profiles.getCount(), 4);
    EXPECT_EQ(utf8(profiles.getProfileAt(1)->getName()), "49.000");
    EXPECT_EQ(utf8(profiles.getProfileAt(3)->getName()), "47.000");
}

TEST_F(ParallelScanTest, DuringASeriesF4SkipsToTheNextProfileAndIsOfferedUntilTheSeriesIsFinished) {
    startMeasuring(true, true);
    watchMessageBoxes();
    const int position = quillet().getPositionNumber();
    ASSERT_TRUE(scanProfile());
    parallelSetup(0);
    configure([](ORXApplications::CQuilletModel& q) { q.setParallelEnd(0, 2.0); });
    driver().press(GUI::KEY_F4);
    ASSERT_NO_FATAL_FAILURE(confirmParallelSetup());

    // Stopped in the profile at 1 m: F4 offers the skip.
    ASSERT_TRUE(advanceUntil([] { return quillet().getPointNumber() >= 5; }, 600000));
    driver().press(GUI::KEY_F1);
    ASSERT_TRUE(state()->isHalted());
    const int stored = quillet().getPointNumber();
    EXPECT_EQ(keys(), keyTexts({{0, 4668}, {1, 194}, {2, 363}, {3, 134}, {7, 193}, {11, 131}}));

    // F4: the rest of that profile is left out and the scan goes on with the profile at 2 m, the last.
    driver().press(GUI::KEY_F4);
    EXPECT_FALSE(state()->isHalted());
    EXPECT_EQ(quillet().getMeasNumber(), 3);
    EXPECT_EQ(quillet().getPointNumber(), 0);
    // Finished: the keys are arranged without F4 before the what-next dialog comes.
    driver().answer(GUI::MSGRES_F1);
    ASSERT_TRUE(
        advanceUntil([&] { return state()->isState(ORXApplications::TMeasState::Finished); }, 600000, 10));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(keys(), keyTexts({{0, 4668}, {1, 194}, {2, 363}, {7, 193}, {11, 131}}));
    ASSERT_TRUE(runUntilBoxes(1));
    driver().runUntilIdle();
    EXPECT_FALSE(controller()->IsActive());

    expectOnTarget(position, 2, 1.0, stored);
    expectOnTarget(position, 3, 2.0, kProfilePoints - 1);
    const ORXApplications::CProfileCache& profiles = quillet().getProfileCache();
    ASSERT_EQ(profiles.getCount(), 3);
    EXPECT_EQ(utf8(profiles.getProfileAt(1)->getName()), "1.000");
    EXPECT_EQ(profiles.getProfileAt(1)->getCount(), stored)
        << "the skipped profile as far as it was measured";
    EXPECT_EQ(utf8(profiles.getProfileAt(2)->getName()), "2.000");
}

} // namespace
} // namespace app_test
