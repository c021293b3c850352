/*
 * Computes the best-fitting rotation and translation between two paired point sets entirely in the
 * constructor, so a constructed object is only read through its accessors. The same code serves
 * spatial and plan fits, because the dimension is taken from the number of rows.
 */
#include "station/PointSetMatcher.h"

#include <limits>
#include <stdexcept>

namespace ORX {
namespace Calculations {

PointSetMatcher::PointSetMatcher(const Eigen::MatrixXd& matrixPointsToMatch,
                                 const Eigen::MatrixXd& matrixPointsCandidates) {
    if (matrixPointsToMatch.rows() != matrixPointsCandidates.rows() ||
        matrixPointsToMatch.cols() != matrixPointsCandidates.cols()) {
        throw std::runtime_error("matrixPointsToMatch and matrixPointsCandidates have different size");
    }
    const Eigen::Index d = matrixPointsToMatch.rows();
    // NaN is stored first so that the early returns below leave an unmistakably unusable result
    // rather than an identity.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_Rotation = Eigen::MatrixXd::Constant(d, d, nan);
    m_Translation = Eigen::VectorXd::Constant(d, nan);
    if (matrixPointsToMatch.cols() == 0 || d == 0) {
        return;
    }

    const Eigen::VectorXd centroidP = matrixPointsToMatch.rowwise().mean();
    const Eigen::VectorXd centroidQ = matrixPointsCandidates.rowwise().mean();
    const Eigen::MatrixXd reducedP = matrixPointsToMatch.colwise() - centroidP;
    const Eigen::MatrixXd reducedQ = matrixPointsCandidates.colwise() - centroidQ;
    // Always d x d, however many points there are, so the decomposition stays small.
    const Eigen::MatrixXd h = reducedP * reducedQ.transpose();

    Eigen::JacobiSVD<Eigen::MatrixXd> svd(h, Eigen::ComputeFullU | Eigen::ComputeFullV);
    if (svd.info() != Eigen::Success) {
        return;
    }
    // A copy, because its last column may be negated; u is only read.
    Eigen::MatrixXd v = svd.matrixV();
    const Eigen::MatrixXd& u = svd.matrixU();
    m_Rotation = v * u.transpose();
    if (m_Rotation.determinant() < 0.0) {
        // The reflection is turned into the nearest proper rotation by flipping the direction of the
        // smallest singular value (the last, in descending order).
        v.col(d - 1) *= -1.0;
        m_Rotation = v * u.transpose();
    }
    // Makes the centroid of the first set land exactly on that of the second, up to rounding.
    m_Translation = centroidQ - m_Rotation * centroidP;
}

PointSetMatcher::~PointSetMatcher() = default;

} // namespace Calculations
} // namespace ORX
