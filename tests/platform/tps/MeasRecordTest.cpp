// The measurement record and the coordinate observation: faces, validity bits, the station plus the polar
// vector less the reflector height.

#include "InstrumentFixture.h"
#include "TblSurveyModel.h"

using namespace tps_test;

namespace {

// Measures the inside of a closed box to check what the survey model derives from a sight: face,
// validity bits, distances and the coordinate point. With the true pose known, the displayed Hz is
// an azimuth, so expected points follow from plain trigonometry at the instrument's axis. A Probe
// starts each request and the clock is advanced before its data are read; reading earlier shows
// the state of a running request. The last test swaps the scene to compare a known with an unknown
// station.
class MeasRecordTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        SIM::Scene scene = baseScene();
        scene.knownTrue = true; // the record holds the true pose, the circle reads azimuths
        // A box of four walls around the station, 12 m to each side, floor and roof 6 m away.
        const SIM::Vec3 o = axisOf(scene);
        // Offsets are taken from the instrument's axis, not from the ground point, so the box lies
        // evenly around the line of sight and every direction meets a surface.
        auto corner = [&](double dx, double dy, double dz) {
            return SIM::Vec3{o.x + dx, o.y + dy, o.z + dz};
        };
        const double d = 12.0;
        scene.mesh.append(
            SIM::Mesh::quad(corner(-d, d, -6), corner(d, d, -6), corner(d, d, 6), corner(-d, d, 6)));
        scene.mesh.append(
            SIM::Mesh::quad(corner(d, -d, -6), corner(d, d, -6), corner(d, d, 6), corner(d, -d, 6)));
        scene.mesh.append(
            SIM::Mesh::quad(corner(-d, -d, -6), corner(d, -d, -6), corner(d, -d, 6), corner(-d, -d, 6)));
        scene.mesh.append(
            SIM::Mesh::quad(corner(-d, -d, -6), corner(-d, d, -6), corner(-d, d, 6), corner(-d, -d, 6)));
        scene.mesh.append(
            SIM::Mesh::quad(corner(-d, -d, -6), corner(d, -d, -6), corner(d, d, -6), corner(-d, d, -6)));
        scene.mesh.append(
            SIM::Mesh::quad(corner(-d, -d, 6), corner(d, -d, 6), corner(d, d, 6), corner(-d, d, 6)));
        // Kept so that tests can compute expected points from the same station, or change one
        // setting and load the scene again.
        m_scene = scene;
        setScene(scene);
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    }
    SIM::Scene m_scene;
};

TEST_F(MeasRecordTest, FaceTwoGivesTheFacePointOneDoes) {
    TPI::MeasConfigC config;
    config.Get();
    config.SetReflectorHeight(0.25f, 2);
    config.Activate();
    struct Case {
        double hz;
        double v;
    };
    const Case cases[] = {
        {gon(50.0), gon(95.0)}, {gon(0.0), gon(110.0)}, {gon(390.0), gon(80.0)}, {gon(210.0), gon(101.0)}};
    for (const Case& c : cases) {
        Probe probe;
        probe.positionAndMeasure(c.hz, c.v);
        settle();
        const TPI::MeasDataC one = probe.data();
        // Taken before the second sight, which replaces the current data of the same survey model.
        const TPI::ObservationC pointOne = probe.GetSurveyModel()->GetCoordinateObservation();
        // The same line of sight in face two: Hz plus 200 gon and 400 less V. From (210, 101) this
        // gives 410, wrapped to 10, and 299 gon.
        probe.positionAndMeasure(PLT::wrapAngle(c.hz + kPi), 2 * kPi - c.v);
        settle();
        const TPI::MeasDataC two = probe.data();
        const TPI::ObservationC pointTwo = probe.GetSurveyModel()->GetCoordinateObservation();
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(one.GetFace(), 1);
        EXPECT_EQ(two.GetFace(), 2);
        EXPECT_NEAR(one.GetSlopeDistance(), two.GetSlopeDistance(), kMm);
        EXPECT_NEAR(pointOne.GetEast(), pointTwo.GetEast(), kMm);
        EXPECT_NEAR(pointOne.GetNorth(), pointTwo.GetNorth(), kMm);
        EXPECT_NEAR(pointOne.GetHeight(), pointTwo.GetHeight(), kMm);
        // Station + polar vector − reflector height: the true hit point, 0.25 m lower.
        const double d = one.GetSlopeDistance();
        const SIM::Vec3 o = axisOf(m_scene);
        EXPECT_NEAR(pointOne.GetEast(), o.x + d * std::sin(c.hz) * std::sin(c.v), kMm);
        EXPECT_NEAR(pointOne.GetNorth(), o.y + d * std::cos(c.hz) * std::sin(c.v), kMm);
        // For Hz 0 and V 110 the wall is 12 m off, so the slope distance is about 12.15 m. The hit
        // lies 1.90 m below the axis, and the point 2.15 m below it once the reflector height is
        // taken off.
        EXPECT_NEAR(pointOne.GetHeight(), o.z + d * std::cos(c.v) - 0.25, kMm);
        EXPECT_NEAR(one.GetHorizontalDistance(), d * std::sin(c.v), kMm);
        EXPECT_NEAR(one.GetHeightDifference(), d * std::cos(c.v) - 0.25, kMm);
        EXPECT_EQ(pointOne.GetClass(), 2);
    }
}

TEST_F(MeasRecordTest, DistanceBitsFollowStartFailureAndTurningByHand) {
    Probe probe;
    probe.positionAndMeasure(gon(20.0), gon(100.0));
    settle();
    EXPECT_EQ(probe.data().GetValidity(), 31u);

    probe.measure();
    // No time has passed since the start, so this is the running request: the old distance is
    // already invalid while the angles stay usable.
    EXPECT_EQ(probe.data().GetValidity(), TPI::VALID_ANGLES) << "cleared when a distance starts";
    settle();
    EXPECT_EQ(probe.data().GetValidity(), 31u);

    driver().fault("noReturn", 1);
    probe.measure();
    settle();
    EXPECT_EQ(probe.finished.back(), 1);
    EXPECT_EQ(probe.data().GetValidity(), TPI::VALID_ANGLES) << "cleared when a distance fails";

    // A good distance is needed first; after the failure above the distance bits are already
    // clear, and turning could not be seen to clear them.
    probe.measure();
    settle();
    const std::size_t callbacks = probe.finished.size();
    driver().aim(gon(123.0), gon(250.0));
    EXPECT_EQ(probe.finished.size(), callbacks) << "turning by hand calls nothing back";
    const TPI::MeasDataC turned = probe.data();
    EXPECT_EQ(turned.GetValidity(), TPI::VALID_ANGLES);
    EXPECT_NEAR(turned.GetHz(), gon(123.0), kAngle);
    EXPECT_NEAR(turned.GetV(), gon(250.0), kAngle);
    // V 250 gon is past 200, which makes it face two.
    EXPECT_EQ(turned.GetFace(), 2);
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), gon(123.0), kAngle);

    // A pending request is left alone by the hand.
    probe.measure();
    driver().aim(gon(10.0), gon(100.0));
    EXPECT_TRUE(SIM::Instrument::isMeasuring());
    settle();
    EXPECT_EQ(probe.finished.back(), 0);
}

TEST_F(MeasRecordTest, StationRecordStartsAsTheSceneSays) {
    Probe probe;
    const TBL::StationC known = probe.GetSurveyModel()->GetStationRecord();
    EXPECT_DOUBLE_EQ(known.GetEast(), 601000.0);
    EXPECT_FLOAT_EQ(known.GetInstrumentHeight(), 1.5f);
    EXPECT_DOUBLE_EQ(known.GetOrientation(), 0.0);
    EXPECT_NEAR(SIM::Instrument::circleCorrection(), gon(30.0), kAngle);

    SIM::Scene unknown = m_scene;
    unknown.knownTrue = false;
    setScene(unknown);
    // The same survey model is asked again and gives the new scene's station, so the record
    // follows the instrument and is not held from the first reading.
    const TBL::StationC none = probe.GetSurveyModel()->GetStationRecord();
    EXPECT_DOUBLE_EQ(none.GetEast(), 0.0);
    EXPECT_DOUBLE_EQ(none.GetHeight(), 0.0);
    // With no known pose the circle is left uncorrected; with the pose known it was turned by the
    // orientation of 30 gon.
    EXPECT_DOUBLE_EQ(SIM::Instrument::circleCorrection(), 0.0);
}

} // namespace
