// Scripted faults: each gives its error code to the handler before result 1; distance offsets lengthen
// exactly the distances chosen.

#include "InstrumentFixture.h"
#include "PltTrace.h"

#include <cmath>

using namespace tps_test;

namespace {

// Runs scripted faults against a simulated instrument that faces two walls, 20 m off at displayed
// Hz 0 and 30 m off at displayed 100 gon. A test arms a fault through the driver, starts a request
// with a Probe and advances the clock; the shared journal then shows the order in which handler
// and probe were called. Faults are armed either for the next few requests or for a window around
// a fixed direction, which is given in true azimuth and so lies 30 gon above the displayed Hz.
class InstrumentFaultTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        SIM::Scene scene = wallScene();
        // This offset belongs to the scene, not to a driver call: 0.25 m within 1 gon of true
        // azimuth 130, the middle of the 30 m wall. The 20 m wall lies outside it and stays usable
        // for plain distances.
        scene.faults.push_back(
            {SIM::FaultKind::DistanceOffset, 0, 0, 0.25, true, {gon(130.0), gon(100.0), gon(1.0)}});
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
        // Time from the start of the request to its failure. The test stops 1 ms short of it,
        // finds no result, and then steps the last millisecond.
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
        // The mark keeps the entries of earlier cases out of the sequence compared below.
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
    // An unknown kind is refused, and so is a count of 0, which has a meaning only for faults at a
    // fixed place.
    EXPECT_FALSE(driver().fault("gremlin", 1));
    EXPECT_FALSE(driver().fault("noReturn", 0));
}

TEST_F(InstrumentFaultTest, DistanceOffsetLengthensExactlyTheChosenDistances) {
    Probe probe;
    // Each call takes exactly one distance and waits for it, so the calls below also count down
    // the armed fault.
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
    // Both sights are level and in the same direction, so the whole 0.5 m shows up in the
    // horizontal shift between the two points.
    EXPECT_NEAR(std::hypot(lengthened.GetEast() - plain.GetEast(), lengthened.GetNorth() - plain.GetNorth()),
                0.5, kMm)
        << "the observation carries the lengthened distance";

    // The scene's window around (100, 100) gon: every line of sight inside it, and only those.
    EXPECT_NEAR(distanceAt(gon(100.0)), 30.25, kMm);
    // The wall is flat, so an oblique sight is longer: 30 / cos(0.9 gon) is about 30.003 m, plus
    // 0.25 inside the window. At 98.5 the sight is 1.5 gon off, outside the window, and gives
    // about 30.008 m with no offset.
    EXPECT_NEAR(distanceAt(gon(100.9)), 30.0 / std::cos(gon(0.9)) + 0.25, kMm);
    EXPECT_NEAR(distanceAt(gon(98.5)), 30.0 / std::cos(gon(1.5)), kMm);
}

TEST_F(InstrumentFaultTest, FailuresAtAFixedPlaceActOnlyThereAndForTheirCount) {
    // The wall of the set-up is 20 m off along true azimuth 30 gon (displayed Hz 0), the other one 30 m off
    // along 130 gon (displayed 100).
    struct Case {
        const char* kind;
        int count; // 0: every request at the place
        int code;
        bool positioning;
        std::int64_t endsAfterMs; // the failing request, from its start
    };
    const Case cases[] = {
        {"noReturn", 2, 15, false, 1500},
        {"tooShort", 0, 30, false, 1500},
        {"timeout", 1, 21, false, 10000},
        {"positioningFailed", 1, 40, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        setScene(SIM::Instrument::scene()); // faults and telescope afresh: Hz 0, V 100 gon
        ASSERT_TRUE(driver().fault(c.kind, SIM::Place{gon(30.0), gon(100.0), gon(0.5)}, 0.0, c.count));
        Probe probe;
        // Positions first and measures after, so the direction counts as much as the distance: a
        // positioning fault would fail this request too.
        const auto resultAt = [&](double hzGon) {
            probe.positionAndMeasure(gon(hzGon), gon(100.0));
            settle();
            return probe.finished.back();
        };
        const std::uint64_t mark = PLT::Journal::mark();
        // Where the telescope points, inside the window.
        c.positioning ? probe.position(0.0, gon(100.0)) : probe.measure();
        driver().advance(c.endsAfterMs - 1);
        EXPECT_TRUE(probe.finished.empty()) << "the failure takes as long as it says";
        driver().advance(1);
        EXPECT_EQ(
            PLT::Journal::sequence("TEST", mark),
            (std::vector<std::string>{"Handler.error(" + std::to_string(c.code) + ")", "Probe.finished(1)"}));
        // A positioning failure takes no distance, so only the other kinds are looked up in the
        // last shot.
        if (!c.positioning) {
            EXPECT_EQ(SIM::Instrument::shots().back().fault, c.kind);
        }
        EXPECT_EQ(resultAt(100.0), 0) << "the other wall";
        EXPECT_EQ(resultAt(0.6), 0) << "just outside the window";
        // The request above used up the first failure, and the two sights elsewhere used none.
        // With count 2 this one fails and the next succeeds; with count 1 both succeed; with count
        // 0 both fail.
        EXPECT_EQ(resultAt(0.0), c.count == 1 ? 0 : 1) << "a second request at the place";
        EXPECT_EQ(resultAt(0.0), c.count == 0 ? 1 : 0) << "a third";
    }
}

TEST_F(InstrumentFaultTest, AFixedPlaceWithAnEmptyWindowOrNonFiniteAngleIsRefusedNamingTheField) {
    struct Case {
        SIM::Place place;
        int count;
        const char* field;
    };
    const Case cases[] = {
        {{gon(30.0), gon(100.0), 0.0}, 0, "window: expected a window above 0"},
        {{gon(30.0), gon(100.0), -gon(1.0)}, 0, "window: expected a window above 0"},
        {{gon(30.0), gon(100.0), NAN}, 0, "window: expected a window above 0"},
        {{INFINITY, gon(100.0), gon(1.0)}, 0, "azimuth: expected a finite angle"},
        {{gon(30.0), NAN, gon(1.0)}, 0, "zenith: expected an angle of 0 to 200 gon"},
        {{gon(30.0), gon(201.0), gon(1.0)}, 0, "zenith: expected an angle of 0 to 200 gon"},
        {{gon(30.0), gon(100.0), gon(1.0)}, -1, "count: expected a count of at least 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Several cases share one message, so the trace is compared with its count just before the
        // call.
        const std::size_t traced = PLT::Trace::count(c.field);
        EXPECT_FALSE(driver().fault("distanceOffset", c.place, 0.5, c.count));
        EXPECT_EQ(PLT::Trace::count(c.field), traced + 1);
    }
    EXPECT_FALSE(driver().fault("gremlin", SIM::Place{gon(30.0), gon(100.0), gon(1.0)}));
    EXPECT_FALSE(driver().fault("distanceOffset", SIM::Place{gon(30.0), gon(100.0), gon(1.0)}, NAN));
    Probe probe;
    // Several refused places were centred on this very direction; had one been taken, the distance
    // would read 20.5 m.
    probe.positionAndMeasure(0.0, gon(100.0));
    settle();
    EXPECT_NEAR(probe.data().GetSlopeDistance(), 20.0, kMm) << "none of them was taken";
}

} // namespace
