// The rigid fit of one point set onto another: a known motion is recovered, a mirror image still
// gives a proper rotation, sizes must agree, and the plan (2-D) form works alike. Random motions
// print their seed.

#include "CalculationsTestSupport.h"

#include "station/PointSetMatcher.h"

#include <stdexcept>
#include <string>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// Tests the fit by building the second point set from the first with a known rotation and shift,
// then comparing what the matcher returns with them. Points are the columns of a matrix, so the
// row count is the dimension, and the same class handles space and plan. RandomRotation turns
// about a normalized random axis, which gives determinant +1 and never a mirror image.
Eigen::Matrix3d RandomRotation(Random& random) {
    const Eigen::Vector3d axis =
        Eigen::Vector3d(random.Uniform(-1, 1), random.Uniform(-1, 1), random.Uniform(-1, 1));
    return Eigen::AngleAxisd(random.Uniform(-kPi, kPi), axis.normalized()).toRotationMatrix();
}

Eigen::MatrixXd RandomPoints(Random& random, Eigen::Index dimension, Eigen::Index count) {
    Eigen::MatrixXd points(dimension, count);
    for (Eigen::Index j = 0; j < count; ++j) {
        for (Eigen::Index i = 0; i < dimension; ++i) {
            points(i, j) = random.Uniform(-50.0, 50.0);
        }
    }
    return points;
}

TEST(PointSetMatcher, RecoversARandomProperRotationAndShift) {
    Random random;
    for (int sample = 0; sample < 200; ++sample) {
        // Runs through 3 to 8 points: sample 0 has 3, sample 5 has 8 and sample 6 has 3 again.
        // Three points span only a plane, yet they fix the rotation because a reflection is ruled
        // out.
        const Eigen::MatrixXd p = RandomPoints(random, 3, 3 + sample % 6);
        const Eigen::Matrix3d r = RandomRotation(random);
        const Eigen::Vector3d t(random.Uniform(-1e3, 1e3), random.Uniform(-1e3, 1e3),
                                random.Uniform(-1e2, 1e2));
        // The motion leads from p to q, so the matcher must return r and t themselves and not
        // their inverse.
        const Eigen::MatrixXd q = (r * p).colwise() + t;
        const PointSetMatcher matcher(p, q);
        EXPECT_LT((matcher.rotation() - r).cwiseAbs().maxCoeff(), kClose) << "sample " << sample;
        // Looser for large shifts: near 1000 neighbouring doubles lie about 1.1e-13 apart, and a
        // small error in the rotation is multiplied by coordinates of up to 50.
        EXPECT_LT((matcher.translation() - t).cwiseAbs().maxCoeff(), 1e-11) << "sample " << sample;
    }
}

TEST(PointSetMatcher, EqualSetsGiveIdentityAndZeroShift) {
    Random random;
    const Eigen::MatrixXd p = RandomPoints(random, 3, 5);
    const PointSetMatcher matcher(p, p);
    EXPECT_LT((matcher.rotation() - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff(), kClose);
    EXPECT_LT(matcher.translation().cwiseAbs().maxCoeff(), kClose);
}

TEST(PointSetMatcher, AMirrorImageGivesAProperRotation) {
    Random random;
    const Eigen::MatrixXd p = RandomPoints(random, 3, 6);
    Eigen::MatrixXd q = p;
    // Negating x is a reflection, which no proper rotation reproduces for points in general
    // position. Hence only the form of the result is checked, not how well it fits.
    q.row(0) *= -1.0;
    const PointSetMatcher matcher(p, q);
    EXPECT_NEAR(matcher.rotation().determinant(), 1.0, kClose);
    // The determinant alone would not do: a scaling by 2, 0.5 and 1 along the axes also has
    // determinant 1 but is no rotation.
    EXPECT_LT((matcher.rotation().transpose() * matcher.rotation() - Eigen::Matrix3d::Identity())
                  .cwiseAbs()
                  .maxCoeff(),
              kClose);
}

TEST(PointSetMatcher, SetsOfDifferentSizeAreRefused) {
    const Eigen::MatrixXd p = Eigen::MatrixXd::Random(3, 4);
    // The first differs in the number of points, the second in the dimension.
    const Eigen::MatrixXd others[] = {Eigen::MatrixXd::Random(3, 5), Eigen::MatrixXd::Random(2, 4)};
    for (const Eigen::MatrixXd& q : others) {
        try {
            const PointSetMatcher matcher(p, q);
            ADD_FAILURE() << "no exception for " << q.rows() << " x " << q.cols();
        } catch (const std::runtime_error& e) {
            // The full text is compared, so rewording the message in the matcher breaks this test.
            EXPECT_EQ(std::string(e.what()),
                      "matrixPointsToMatch and matrixPointsCandidates have different size");
        }
    }
}

TEST(PointSetMatcher, PlanPointsGiveAPlanRotation) {
    Random random;
    const Eigen::MatrixXd p = RandomPoints(random, 2, 4);
    const double angle = random.Uniform(-kPi, kPi);
    const Eigen::Matrix2d r = Eigen::Rotation2Dd(angle).toRotationMatrix();
    const Eigen::Vector2d t(12.5, -7.25);
    const PointSetMatcher matcher(p, (r * p).colwise() + t);
    // The sizes are asserted first because Eigen requires equal dimensions for the differences
    // below.
    ASSERT_EQ(matcher.rotation().rows(), 2);
    ASSERT_EQ(matcher.rotation().cols(), 2);
    ASSERT_EQ(matcher.translation().size(), 2);
    EXPECT_LT((matcher.rotation() - r).cwiseAbs().maxCoeff(), kClose);
    EXPECT_LT((matcher.translation() - t).cwiseAbs().maxCoeff(), kClose);
}

TEST(PointSetMatcher, ValuesThatAreNotFiniteGiveNaN) {
    Eigen::MatrixXd p = Eigen::MatrixXd::Random(3, 4);
    const Eigen::MatrixXd q = p;
    // One bad coordinate, the y of the third point, must spread to every entry of the result
    // rather than raise an exception.
    p(1, 2) = kNaN;
    const PointSetMatcher matcher(p, q);
    EXPECT_TRUE(matcher.rotation().array().isNaN().all());
    EXPECT_TRUE(matcher.translation().array().isNaN().all());
    // Two sets without points agree in size, so they pass the size check and end in NaN as well.
    const PointSetMatcher empty{Eigen::MatrixXd(3, 0), Eigen::MatrixXd(3, 0)};
    EXPECT_TRUE(empty.rotation().array().isNaN().all());
}

} // namespace
