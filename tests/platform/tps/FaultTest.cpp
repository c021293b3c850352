// Scripted faults: each gives its error code to the handler before result 1; distance offsets lengthen
// exactly the distances chosen.

#include "InstrumentFixture.h"

using namespace tps_test;

namespace {

class InstrumentFaultTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        SIM::Scene scene = wallScene();
        scene.faults.push_back(
            {SIM::FaultKind::DistanceOffset, 1, 0, 0.25, true, {gon(130.0), gon(100.0), gon(1.0)}});
        scene.mesh.append(wallAt(scene, scene.station.orientation + gon(100.0), 30.0));
        setScene(scene);
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
        m_handler.Register(); // the platform reset of the set-up withdrew it
    }
    ErrorRecorder m_handler;
};

TEST_F(InstrumentFaultTest, EachFaultGivesItsCodeBeforeResultOne) {
    struct Case {
        const char* kind;
        int code;
        bool positioning;
        std::int64_t endsAfterMs;
    };
    const Case cases[] = {
        {"noReturn", 15, false, 1500},       {"strongSignal", 16, false, 1500},
        {"targetNotFound", 20, false, 1500}, {"timeout", 21, false, 10000},
        {"tooShort", 30, false, 1500},       {"positioningFailed", 40, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Probe probe;
        ASSERT_TRUE(driver().fault(c.kind, 1));
        if (c.positioning) {
            probe.position(0.0, gon(100.0));
        } else {
            probe.measure();
        }
        const std::uint64_t mark = PLT::Journal::mark();
        driver().advance(c.endsAfterMs - 1);
        EXPECT_TRUE(probe.finished.empty());
        driver().advance(1);
        EXPECT_EQ(
            PLT::Journal::sequence("TEST", mark),
            (std::vector<std::string>{"Handler.error(" + std::to_string(c.code) + ")", "Probe.finished(1)"}));
        // One request only: the next succeeds.
        c.positioning ? probe.position(0.0, gon(100.0)) : probe.measure();
        settle();
        EXPECT_EQ(probe.finished.back(), 0);
    }
    EXPECT_FALSE(driver().fault("gremlin", 1));
    EXPECT_FALSE(driver().fault("noReturn", 0));
}

TEST_F(InstrumentFaultTest, DistanceOffsetLengthensExactlyTheChosenDistances) {
    Probe probe;
    auto distanceAt = [&](double hz) {
        probe.positionAndMeasure(hz, gon(100.0));
        settle();
        return probe.data().GetSlopeDistance();
    };
    EXPECT_NEAR(distanceAt(0.0), 20.0, kMm);
    ASSERT_TRUE(driver().fault("distanceOffset", 2, 0.5));
    EXPECT_NEAR(distanceAt(0.0), 20.5, kMm);
    const TPI::ObservationC lengthened = probe.GetSurveyModel()->GetCoordinateObservation();
    EXPECT_NEAR(distanceAt(0.0), 20.5, kMm);
    EXPECT_NEAR(distanceAt(0.0), 20.0, kMm) << "two distances only";
    const TPI::ObservationC plain = probe.GetSurveyModel()->GetCoordinateObservation();
    EXPECT_NEAR(std::hypot(lengthened.GetEast() - plain.GetEast(), lengthened.GetNorth() - plain.GetNorth()),
                0.5, kMm)
        << "the observation carries the lengthened distance";

    // The scene's window around (100, 100) gon: every line of sight inside it, and only those.
    EXPECT_NEAR(distanceAt(gon(100.0)), 30.25, kMm);
    EXPECT_NEAR(distanceAt(gon(100.9)), 30.0 / std::cos(gon(0.9)) + 0.25, kMm);
    EXPECT_NEAR(distanceAt(gon(98.5)), 30.0 / std::cos(gon(1.5)), kMm);
}

} // namespace
