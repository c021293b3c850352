#pragma once

// The search behind the point determination (internal). Given fix points and measured points (the
// measurements as points of the instrument's local frame, named by measurement id), it finds every
// assignment of measured points to fix points that a rigid transformation realises within the
// tolerances, and ranks the accepted ones by score.
//
// The first measured point is the anchor. For each fix point the anchor may have hit, the
// distances from the anchor to the other measured points, which a rigid motion keeps, select the
// candidate fix points of every other measured point; the candidate lists are combined depth-first
// (the list of the smallest measurement id varies slowest), and a partial assignment is dropped as
// soon as two of its measured points lie farther apart, or closer together, than their fix points
// by more than twice the largest deviation a point may keep. Every complete assignment is tested
// by the transformation estimate.

#include "CalculationTypes.h"

#include <Eigen/Dense>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ORX {
namespace Calculations {

// A distance between two named points, measured or fixed.
struct PointDistance {
    std::wstring fromId;
    std::wstring toId;
    double distance;
};

// The working record of one candidate assignment; one point per row, in the order of the pairs.
struct TransformationEstimate {
    Eigen::Matrix3d rotation = Eigen::Matrix3d::Identity();
    Eigen::Vector3d translation = Eigen::Vector3d::Zero();
    Eigen::MatrixX3d transformedPoints;
    Eigen::MatrixX3d measuredPoints;
    Eigen::MatrixX3d fixPoints;
};

class PointDeterminationSolver {
public:
    // One accepted assignment: each measured point after the accepted transformation (named by its
    // measurement id) mapped to its fix point, ordered by measurement id; the score (smaller is
    // better) and two zeros.
    struct DeterminationSolution {
        std::map<NamedPoint3D, NamedPoint3D> assignment;
        std::array<double, 3> score{{0.0, 0.0, 0.0}};
    };

    // Result codes of the estimate and of its steps.
    enum EstimateCode {
        Accepted = 0,
        // A transformed point misses its fix point.
        PointMissed = 1,
        // Every point fits, but the rotation tilts the vertical axis more than the tilt tolerance.
        TiltExceeded = 2,
    };

    PointDeterminationSolver();
    PointDeterminationSolver(const PointDeterminationSolver&) = delete;
    PointDeterminationSolver& operator=(const PointDeterminationSolver&) = delete;
    virtual ~PointDeterminationSolver();

    // Empties the lists and restores the defaults: 0.05 m, 0.02 m, 80 degrees, minimum 3.
    void reset();

    // The values are stored as given (the point determination checks them first).
    void setToleranceDistanceDifference(double tolerance) { m_dToleranceDistance = tolerance; }
    void setToleranceHeightDifference(double tolerance) { m_dToleranceHeight = tolerance; }
    // Degrees; the cosine of the angle is kept beside it.
    void setToleranceTilt(double degrees);
    void setMinNumberOfFixPointMeasurementsRequired(int count) { m_nMinFixPointMeasurements = count; }
    double getToleranceDistanceDifference() const { return m_dToleranceDistance; }
    double getToleranceHeightDifference() const { return m_dToleranceHeight; }
    double getToleranceTilt() const { return m_dToleranceTilt; }
    double getCosToleranceTilt() const { return m_dCosToleranceTilt; }
    int getMinNumberOfFixPointMeasurementsRequired() const { return m_nMinFixPointMeasurements; }

    // Ids are expected to be unique within each list, as the point determination keeps them.
    void setFixPoints(const std::vector<NamedPoint3D>& points) { m_FixPoints = points; }
    void setMeasuredPoints(const std::vector<NamedPoint3D>& points) { m_MeasuredPoints = points; }

    // True when at least one assignment was accepted; the solutions are then replaced, ascending by
    // score, equal scores in the order in which the assignments were found. Otherwise false, the
    // solutions unchanged. False at once when the minimum count exceeds either list.
    bool solve();
    std::vector<DeterminationSolution> solutions() const { return m_Solutions; }

    // Figures of the last solve: the assignments handed to the estimate, and how many a plain
    // enumeration of every combination of the candidate lists would have handed (as a double: it
    // may exceed any integer type).
    std::uint64_t assignmentsTested() const { return m_nAssignmentsTested; }
    double assignmentsWithoutCutOff() const { return m_dAssignmentsWithoutCutOff; }

    // The largest amount by which the distance between two measured points may differ from that of
    // their fix points in an accepted assignment: each point may deviate by just under
    // sqrt(2 tolD^2 + tolH^2), and a rigid motion keeps the measured distance.
    static double distanceCutOff(double toleranceDistance, double toleranceHeight);

    // The score of an assignment: the sum over its entries of dx^2 + dy^2 + 2 dz^2, d the
    // transformed measured point minus its fix point (heights count twice).
    static double score(const std::map<NamedPoint3D, NamedPoint3D>& assignment);

    // --- The transformation estimate of one assignment ------------------------------------------

    // The measured points and their fix points, pair by pair. On acceptance, each measured point
    // after the transformation under its own id; otherwise an empty list. First a free rigid fit;
    // if it tilts too far, a fit that keeps the vertical axis; if that misses a point, the levelled
    // fit corrected by the rotation that turns the farthest measured point's direction onto its fix
    // point's.
    std::vector<NamedPoint3D> estimateTransformation(const std::vector<NamedPoint3D>& measuredPoints,
                                                     const std::vector<NamedPoint3D>& fixPoints) const;
    int fitRigid(TransformationEstimate& estimate) const;
    int fitLevelled(TransformationEstimate& estimate) const;
    // Starts from the levelled rotation in the record.
    int fitLevelledTiltCorrected(TransformationEstimate& estimate) const;
    // Applies the record's rotation and translation and tests every point: |dx| and |dy| below the
    // distance tolerance, |dz| below the height tolerance (strictly); then the tilt: the rotation's
    // entry in row 3, column 3 at least the cosine of the tilt tolerance.
    int checkTransformation(TransformationEstimate& estimate) const;

    // The rotation that turns the direction of from onto that of to, about their common normal;
    // false when the two are parallel, opposite or zero, or the cosine of their angle does not lie
    // in [-1, 1], since no axis is defined then.
    static bool alignmentRotation(const Eigen::Vector3d& from, const Eigen::Vector3d& to,
                                  Eigen::Matrix3d& rotation);

private:
    class Search;

    std::vector<NamedPoint3D> m_FixPoints;
    std::vector<NamedPoint3D> m_MeasuredPoints;
    std::vector<DeterminationSolution> m_Solutions;
    double m_dToleranceDistance;
    double m_dToleranceHeight;
    double m_dToleranceTilt;
    double m_dCosToleranceTilt;
    int m_nMinFixPointMeasurements;
    std::uint64_t m_nAssignmentsTested;
    double m_dAssignmentsWithoutCutOff;
};

} // namespace Calculations
} // namespace ORX
