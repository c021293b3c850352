// The 3-D Helmert resection: one pass on exact levelled data, convergence on tilted data, the
// refusals (too few fix points, points on one line), the orientation range, and the diagnostic
// text, captured from a replaced stream (seven items a pass and one after the last).

#include "CalculationsTestSupport.h"
#include "StationScene.h"

#include "station/ResectionImpl.h"

#include <Eigen/Dense>

#include <array>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

constexpr double kExact = 1e-9;
using Outputs = ResectionOutputs<ResectionImpl>;

// Every item of the text ends with two line ends; none holds an empty line of its own.
int Items(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) {
        ++count;
    }
    return count;
}

// The rotation of the adjustment's model, R3(kappa) R2(phi) R1(omega), for column vectors.
Eigen::Matrix3d ModelRotation(double omega, double phi, double kappa) {
    Eigen::Matrix3d r1;
    r1 << 1, 0, 0, 0, std::cos(omega), std::sin(omega), 0, -std::sin(omega), std::cos(omega);
    Eigen::Matrix3d r2;
    r2 << std::cos(phi), 0, -std::sin(phi), 0, 1, 0, std::sin(phi), 0, std::cos(phi);
    Eigen::Matrix3d r3;
    r3 << std::cos(kappa), std::sin(kappa), 0, -std::sin(kappa), std::cos(kappa), 0, 0, 0, 1;
    return r3 * r2 * r1;
}

// Fix points measured exactly by an instrument at the station whose frame is turned by the model
// rotation: each measurement is the local point R^T (P - t) in polar form.
void FillTilted(ResectionImpl& r, const Eigen::Vector3d& station, double omega, double phi, double kappa,
                const std::vector<Eigen::Vector3d>& fixPoints) {
    const Eigen::Matrix3d rotation = ModelRotation(omega, phi, kappa);
    for (std::size_t i = 0; i < fixPoints.size(); ++i) {
        const Eigen::Vector3d local = rotation.transpose() * (fixPoints[i] - station);
        const MeasurementPolar m =
            Utilities::convertToPolarMeasurement(Point3D(local(0), local(1), local(2)));
        const std::wstring id = Id(L"P", static_cast<int>(i));
        r.addFixPoint(id, fixPoints[i](0), fixPoints[i](1), fixPoints[i](2));
        r.addMeasurement(id, m.horAngle, m.verAngle, m.slopeDist);
    }
}

const std::vector<Eigen::Vector3d> kThreePoints{
    {150.0, 260.0, 52.0}, {40.0, 230.0, 49.0}, {120.0, 120.0, 55.0}};
const std::vector<Eigen::Vector3d> kFivePoints{{150.0, 260.0, 52.0},
                                               {40.0, 230.0, 49.0},
                                               {120.0, 120.0, 55.0},
                                               {60.0, 150.0, 71.0},
                                               {175.0, 190.0, 40.0}};

class Helmert3d : public ::testing::Test {
protected:
    Helmert3d() { impl.setDiagnosticStream(&text); }
    ResectionImpl impl;
    std::ostringstream text;
};

TEST_F(Helmert3d, ExactLevelledDataStopsAfterOnePassWithTheTwoDimensionalResult) {
    FillTilted(impl, {100.0, 200.0, 50.0}, 0.0, 0.0, 0.3, kThreePoints);
    Outputs plan;
    ASSERT_TRUE(plan.calculate2d(impl));
    Outputs space;
    ASSERT_TRUE(space.calculate3d(impl));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(space.v[i], plan.v[i], kExact) << "output " << i + 1;
    }
    EXPECT_TRUE(Near3(space.v[0], space.v[1], space.v[2], 100.0, 200.0, 50.0, kExact));
    EXPECT_NEAR(space.v[3], 0.3, kExact);
    for (int i = 4; i < 8; ++i) {
        EXPECT_LT(space.v[i], kExact) << "output " << i + 1;
    }
    EXPECT_EQ(Items(text.str()), 7 + 1);
    // The first item is the design matrix: three rows for each of the three pairs.
    const std::string first = text.str().substr(0, text.str().find("\n\n"));
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 8);
}

TEST_F(Helmert3d, TiltedExactDataConvergesToItsStationAndOrientation) {
    const Eigen::Vector3d station(100.0, 200.0, 50.0);
    FillTilted(impl, station, 0.02, -0.015, 4.1, kFivePoints);
    Outputs out;
    ASSERT_TRUE(out.calculate3d(impl));
    EXPECT_TRUE(Near3(out.v[0], out.v[1], out.v[2], station(0), station(1), station(2), kExact));
    EXPECT_NEAR(out.v[3], 4.1, kExact);
    const int items = Items(text.str());
    EXPECT_EQ((items - 1) % 7, 0);
    const int passes = (items - 1) / 7;
    EXPECT_GT(passes, 1);
    EXPECT_LE(passes, 101);
}

TEST_F(Helmert3d, RandomTiltedStationsAreRecovered) {
    Random random;
    impl.setDiagnosticStream(nullptr);
    for (int sample = 0; sample < 40; ++sample) {
        const Eigen::Vector3d station(random.Uniform(-1e4, 1e4), random.Uniform(-1e4, 1e4),
                                      random.Uniform(0.0, 1e3));
        std::vector<Eigen::Vector3d> points;
        for (int i = 0; i < 3 + sample % 6; ++i) {
            points.push_back(station + Eigen::Vector3d(random.Uniform(-100.0, 100.0),
                                                       random.Uniform(-100.0, 100.0),
                                                       random.Uniform(-20.0, 20.0)));
        }
        const double kappa = random.Uniform(0.0, 2.0 * kPi);
        impl.reset();
        FillTilted(impl, station, random.Uniform(-0.05, 0.05), random.Uniform(-0.05, 0.05), kappa, points);
        Outputs out;
        ASSERT_TRUE(out.calculate3d(impl)) << "sample " << sample;
        EXPECT_TRUE(Near3(out.v[0], out.v[1], out.v[2], station(0), station(1), station(2), 1e-6))
            << "sample " << sample;
        EXPECT_NEAR(AngleDifference(out.v[3], kappa), 0.0, 1e-9) << "sample " << sample;
    }
}

TEST_F(Helmert3d, AnOrientationNearAFullTurnStaysBelowIt) {
    for (const double kappa : {2.0 * kPi - 1e-12, 2.0 * kPi - 1e-9, 1e-12}) {
        impl.reset();
        FillTilted(impl, {100.0, 200.0, 50.0}, 0.001, 0.0, kappa, kFivePoints);
        Outputs out;
        ASSERT_TRUE(out.calculate3d(impl));
        EXPECT_GE(out.v[3], 0.0);
        EXPECT_LT(out.v[3], 2.0 * kPi);
        EXPECT_NEAR(AngleDifference(out.v[3], kappa), 0.0, kExact);
    }
}

TEST_F(Helmert3d, ThreePairsOnTwoFixPointsAreRefused) {
    FillTilted(impl, {100.0, 200.0, 50.0}, 0.0, 0.0, 0.3, {kThreePoints[0], kThreePoints[1]});
    const MeasurementPolar again = Measure(Point3D(100.0, 200.0, 50.0), 0.3, Point3D(150.0, 260.0, 52.0));
    impl.addMeasurement(L"P0", again.horAngle, again.verAngle, again.slopeDist);
    Outputs out;
    EXPECT_FALSE(out.calculate3d(impl));
    EXPECT_TRUE(out.untouched());
    EXPECT_TRUE(text.str().empty());
    // The plan fit takes the same three pairs.
    EXPECT_TRUE(out.calculate2d(impl));
}

TEST_F(Helmert3d, TheAdjustmentRejectsPointsOnOneLine) {
    // Three fix points on one sloping line: the rotation about that line is not determined.
    const std::vector<Eigen::Vector3d> line{{150.0, 260.0, 52.0}, {160.0, 280.0, 53.0}, {180.0, 320.0, 55.0}};
    FillTilted(impl, {100.0, 200.0, 50.0}, 0.0, 0.0, 0.3, line);
    Outputs out;
    EXPECT_TRUE(out.calculate2d(impl));
    Outputs space;
    EXPECT_FALSE(space.calculate3d(impl));
    EXPECT_TRUE(space.untouched());
}

TEST_F(Helmert3d, ValuesThatAreNotNumbersAreRefused) {
    FillTilted(impl, {100.0, 200.0, 50.0}, 0.0, 0.0, 0.3, kFivePoints);
    impl.addMeasurement(L"P2", 0.5, kNaN, 40.0);
    Outputs out;
    EXPECT_FALSE(out.calculate3d(impl));
    EXPECT_TRUE(out.untouched());
}

TEST(Helmert3dText, GoesToStandardOutputUnlessReplaced) {
    ResectionImpl impl;
    EXPECT_EQ(impl.diagnosticStream(), &std::cout);
    impl.setDiagnosticStream(nullptr);
    FillTilted(impl, {100.0, 200.0, 50.0}, 0.0, 0.0, 0.3, kThreePoints);
    Outputs out;
    EXPECT_TRUE(out.calculate3d(impl));
}

} // namespace
