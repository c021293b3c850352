#pragma once

// The rigid motion (a proper rotation and a translation, no scale) that carries one point set onto
// another of the same size in the least-squares sense, the points paired by position (internal).
// Both sets are reduced to their centroids, the cross-covariance of the reduced sets is decomposed
// by a singular value decomposition, and the rotation is built from its two orthogonal factors,
// corrected so that it is never a reflection.

#include <Eigen/Dense>

namespace ORX {
namespace Calculations {

class PointSetMatcher {
public:
    // Both matrices hold one point per column (d rows, d = 2 or 3). A point p of the first set is
    // carried to rotation() p + translation(). Throws std::runtime_error when the sizes differ.
    // Degenerate sets are not detected; sets without points, or with values that are not finite,
    // give a rotation and a translation of NaN.
    PointSetMatcher(const Eigen::MatrixXd& matrixPointsToMatch,
                    const Eigen::MatrixXd& matrixPointsCandidates);
    virtual ~PointSetMatcher();

    const Eigen::MatrixXd& rotation() const { return m_Rotation; }
    const Eigen::VectorXd& translation() const { return m_Translation; }

private:
    Eigen::MatrixXd m_Rotation;
    Eigen::VectorXd m_Translation;
};

} // namespace Calculations
} // namespace ORX
