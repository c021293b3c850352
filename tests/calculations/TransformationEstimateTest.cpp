// The transformation estimate of one candidate assignment: the free rigid fit, the fit that keeps
// the vertical axis, the tilt correction of that fit, and the common test of the points and the
// tilt, each with the bounds where a point or a tilt just fails or just passes.

#include "CalculationsTestSupport.h"

#include "station/PointDeterminationSolver.h"

#include <cmath>
#include <vector>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

constexpr double kDegree = kPi / 180.0;

Eigen::Matrix3d AboutVertical(double angle) {
    return Eigen::AngleAxisd(angle, Eigen::Vector3d::UnitZ()).toRotationMatrix();
}

Eigen::Matrix3d AboutX(double angle) {
    return Eigen::AngleAxisd(angle, Eigen::Vector3d::UnitX()).toRotationMatrix();
}

// A record whose fix points are the measured points under the motion (rotation, shift).
TransformationEstimate Record(const Eigen::MatrixX3d& measured, const Eigen::Matrix3d& rotation,
                              const Eigen::Vector3d& shift) {
    TransformationEstimate record;
    record.measuredPoints = measured;
    record.fixPoints = (measured * rotation.transpose()).rowwise() + shift.transpose();
    return record;
}

std::vector<NamedPoint3D> Named(const Eigen::MatrixX3d& points, const wchar_t* prefix) {
    std::vector<NamedPoint3D> named;
    for (Eigen::Index i = 0; i < points.rows(); ++i) {
        named.emplace_back(prefix + std::to_wstring(i), Point3D(points(i, 0), points(i, 1), points(i, 2)));
    }
    return named;
}

Eigen::MatrixX3d GeneralPoints() {
    Eigen::MatrixX3d points(5, 3);
    points << 12.0, 31.0, 2.5, -20.0, 14.0, -1.0, 5.0, -26.0, 4.0, 33.0, -8.0, 0.5, -9.0, -3.0, -3.5;
    return points;
}

// Symmetric about the local y axis, centroid at the origin, the farthest point on the y axis: a
// tilt about the x axis is undone exactly by the tilt correction of the levelled fit.
Eigen::MatrixX3d SymmetricPoints() {
    Eigen::MatrixX3d points(4, 3);
    points << 0.0, 40.0, 0.0, 8.0, -10.0, 0.0, -8.0, -10.0, 0.0, 0.0, -20.0, 0.0;
    return points;
}

class TransformationEstimateTest : public ::testing::Test {
protected:
    TransformationEstimateTest() {
        solver.setToleranceDistanceDifference(0.1);
        solver.setToleranceHeightDifference(0.05);
    }
    PointDeterminationSolver solver;
    const Eigen::Vector3d shift{2500.0, 1200.0, 410.0};
};

TEST_F(TransformationEstimateTest, ExactLevelledDataIsAcceptedByTheRigidFitAlone) {
    solver.setToleranceTilt(1.0);
    TransformationEstimate record = Record(GeneralPoints(), AboutVertical(0.7), shift);
    EXPECT_EQ(solver.fitRigid(record), PointDeterminationSolver::Accepted);
    EXPECT_LT((record.rotation - AboutVertical(0.7)).cwiseAbs().maxCoeff(), kClose);
    EXPECT_LT((record.transformedPoints - record.fixPoints).cwiseAbs().maxCoeff(), 1e-9);

    const std::vector<NamedPoint3D> transformed =
        solver.estimateTransformation(Named(record.measuredPoints, L"m"), Named(record.fixPoints, L"f"));
    ASSERT_EQ(transformed.size(), 5u);
    for (std::size_t i = 0; i < transformed.size(); ++i) {
        EXPECT_EQ(transformed[i].Name(), L"m" + std::to_wstring(i));
        EXPECT_TRUE(NearPoint(Point3D(transformed[i].X(), transformed[i].Y(), transformed[i].Z()),
                              record.fixPoints(i, 0), record.fixPoints(i, 1), record.fixPoints(i, 2), 1e-9));
    }
}

TEST_F(TransformationEstimateTest, TwoDegreesOfTiltWithOneDegreeToleranceRunTheFallbackChain) {
    solver.setToleranceTilt(1.0);
    const Eigen::Matrix3d tilted = AboutVertical(0.3) * AboutX(2.0 * kDegree);
    for (const Eigen::MatrixX3d& points : {GeneralPoints(), SymmetricPoints()}) {
        TransformationEstimate record = Record(points, tilted, shift);
        // Every point fits, but the vertical axis leans too far.
        EXPECT_EQ(solver.fitRigid(record), PointDeterminationSolver::TiltExceeded);
        // Held vertical, the fit misses the heights.
        EXPECT_EQ(solver.fitLevelled(record), PointDeterminationSolver::PointMissed);
        EXPECT_DOUBLE_EQ(record.rotation(2, 2), 1.0);
        EXPECT_NE(solver.fitLevelledTiltCorrected(record), PointDeterminationSolver::Accepted);
        EXPECT_TRUE(
            solver.estimateTransformation(Named(points, L"m"), Named(record.fixPoints, L"f")).empty());
    }
    // With three degrees allowed, the rigid fit takes the same data at once.
    solver.setToleranceTilt(3.0);
    TransformationEstimate record = Record(GeneralPoints(), tilted, shift);
    EXPECT_EQ(solver.fitRigid(record), PointDeterminationSolver::Accepted);
}

TEST_F(TransformationEstimateTest, TiltCorrectionTurnsTheFarthestPointOntoItsFixPoint) {
    const Eigen::Matrix3d tilted = AboutX(2.0 * kDegree);
    TransformationEstimate record = Record(SymmetricPoints(), tilted, shift);
    solver.setToleranceTilt(3.0);
    ASSERT_EQ(solver.fitLevelled(record), PointDeterminationSolver::PointMissed);
    EXPECT_EQ(solver.fitLevelledTiltCorrected(record), PointDeterminationSolver::Accepted);
    EXPECT_LT((record.rotation - tilted).cwiseAbs().maxCoeff(), kClose);
    // The same corrected fit, with one degree allowed, fits every point but leans too far.
    solver.setToleranceTilt(1.0);
    ASSERT_EQ(solver.fitLevelled(record), PointDeterminationSolver::PointMissed);
    EXPECT_EQ(solver.fitLevelledTiltCorrected(record), PointDeterminationSolver::TiltExceeded);
}

TEST_F(TransformationEstimateTest, AWrongAssignmentIsRejectedByTheRigidFitAtOnce) {
    solver.setToleranceTilt(80.0);
    TransformationEstimate record = Record(GeneralPoints(), AboutVertical(-1.1), shift);
    record.fixPoints.row(1).swap(record.fixPoints.row(3));
    EXPECT_EQ(solver.fitRigid(record), PointDeterminationSolver::PointMissed);
    EXPECT_TRUE(
        solver.estimateTransformation(Named(record.measuredPoints, L"m"), Named(record.fixPoints, L"f"))
            .empty());
}

TEST_F(TransformationEstimateTest, TiltCorrectionWithoutADefinedAxisRejects) {
    solver.setToleranceTilt(80.0);
    // Levelled exact data: the farthest point already points at its fix point, so there is no axis
    // to turn about.
    TransformationEstimate record = Record(SymmetricPoints(), Eigen::Matrix3d::Identity(), shift);
    ASSERT_EQ(solver.fitLevelled(record), PointDeterminationSolver::Accepted);
    ASSERT_EQ(record.rotation, Eigen::Matrix3d::Identity());
    EXPECT_EQ(solver.fitLevelledTiltCorrected(record), PointDeterminationSolver::PointMissed);
    // Turned half round, it points exactly away from it.
    record.rotation = Eigen::Vector3d(-1.0, -1.0, 1.0).asDiagonal();
    EXPECT_EQ(solver.fitLevelledTiltCorrected(record), PointDeterminationSolver::PointMissed);
}

TEST(AlignmentRotation, IsDefinedOnlyForDirectionsThatSpanAPlane) {
    struct Case {
        Eigen::Vector3d from;
        Eigen::Vector3d to;
        bool defined;
    };
    const Case cases[] = {
        {{10.0, 0.0, 0.0}, {0.0, 3.0, 0.0}, true},    {{1.0, 2.0, 3.0}, {-2.0, 0.5, 1.0}, true},
        {{10.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, false},   // parallel
        {{1.0, 2.0, 3.0}, {-2.0, -4.0, -6.0}, false}, // opposite
        {{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, false},    // no direction
        {{kNaN, 0.0, 0.0}, {1.0, 1.0, 0.0}, false},   // not a number
        {{kInf, 1.0, 0.0}, {1.0, 1.0, 0.0}, false},
    };
    for (const Case& c : cases) {
        Eigen::Matrix3d rotation = Eigen::Matrix3d::Zero();
        ASSERT_EQ(PointDeterminationSolver::alignmentRotation(c.from, c.to, rotation), c.defined)
            << c.from.transpose() << " onto " << c.to.transpose();
        if (c.defined) {
            EXPECT_LT((rotation * c.from.normalized() - c.to.normalized()).cwiseAbs().maxCoeff(), kClose);
            EXPECT_NEAR(rotation.determinant(), 1.0, kClose);
        }
    }
}

TEST(AlignmentRotation, RefusesACosineThatRoundingPutsBeyondOne) {
    // Nearly parallel directions whose normal is not zero, but whose cosine rounds to just above 1.
    int found = 0;
    for (int i = 1; i < 2000 && found < 3; ++i) {
        const Eigen::Vector3d from(0.1 * i, 0.3, 0.7);
        const Eigen::Vector3d to = from * 3.7 + Eigen::Vector3d(0.0, 0.0, 1e-15);
        const double cosine = to.dot(from) / (to.norm() * from.norm());
        if (from.cross(to).norm() > 0.0 && cosine > 1.0) {
            ++found;
            Eigen::Matrix3d rotation;
            EXPECT_FALSE(PointDeterminationSolver::alignmentRotation(from, to, rotation)) << from.transpose();
        }
    }
    EXPECT_GT(found, 0);
}

TEST(CheckTransformation, PointsOnTheToleranceFailAndATiltOnItPasses) {
    PointDeterminationSolver solver;
    solver.setToleranceDistanceDifference(0.25);
    solver.setToleranceHeightDifference(0.125);
    solver.setToleranceTilt(30.0);
    TransformationEstimate record;
    record.measuredPoints = Eigen::MatrixX3d::Zero(3, 3);
    record.fixPoints = Eigen::MatrixX3d::Zero(3, 3);

    struct Case {
        Eigen::Vector3d shift;
        int code;
    };
    const double below = std::nextafter(0.25, 0.0);
    const Case cases[] = {
        {{0.25, 0.0, 0.0}, PointDeterminationSolver::PointMissed},
        {{0.0, -0.25, 0.0}, PointDeterminationSolver::PointMissed},
        {{0.0, 0.0, 0.125}, PointDeterminationSolver::PointMissed},
        {{below, -below, std::nextafter(0.125, 0.0)}, PointDeterminationSolver::Accepted},
        {{kNaN, 0.0, 0.0}, PointDeterminationSolver::PointMissed},
    };
    for (const Case& c : cases) {
        record.rotation.setIdentity();
        record.translation = c.shift;
        EXPECT_EQ(solver.checkTransformation(record), c.code) << c.shift.transpose();
    }

    // A rotation about x whose entry (3, 3) is exactly the cosine of the tilt tolerance.
    const double cosine = solver.getCosToleranceTilt();
    EXPECT_EQ(cosine, std::cos(30.0 * (kPi / 180.0)));
    for (const double c : {cosine, std::nextafter(cosine, 0.0)}) {
        const double s = std::sqrt(1.0 - c * c);
        record.rotation << 1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c;
        record.translation.setZero();
        EXPECT_EQ(solver.checkTransformation(record),
                  c == cosine ? PointDeterminationSolver::Accepted : PointDeterminationSolver::TiltExceeded);
    }
}

} // namespace
