#pragma once

// Which fix points did a set of polar measurements hit? The instrument stands at an unknown place
// with an unknown orientation; its measurements, turned into points of its local frame, are matched
// against the fix points by a rigid transformation (rotation and translation, no scale) that must
// carry every measured point onto its fix point within the tolerances, the instrument's vertical
// axis tilted by no more than the tilt tolerance.
//
// Use: add the fix points and the measurements, each under its own id (the two lists are
// independent: a fix point and a measurement may share an id), set the tolerances, run one
// determination, then ask for the fix point of each measurement id.
//
// Units: coordinates and distances in metres (x east, y north, z height); horizontal angles in
// radians clockwise from the local zero, vertical angles in radians from the zenith; the distance
// and height tolerances in metres, the tilt tolerance in degrees.
//
// No method throws.

#include "CalculationsApi.h"

#include <memory>
#include <string>

namespace ORX {
namespace Calculations {

class PointDeterminationImpl;

class CALCULATIONS_API PointDetermination {
public:
    // No points, no measurements; tolerances 0.05 m, 0.02 m and 80 degrees; minimum count 3.
    PointDetermination();
    PointDetermination(const PointDetermination&) = delete;
    PointDetermination& operator=(const PointDetermination&) = delete;
    virtual ~PointDetermination();

    // Empties both lists and the solutions and restores the defaults.
    void reset();

    unsigned int getNumPoints() const;
    unsigned int getNumMeasurements() const;

    // Appends the fix point, or the measurement; false, and nothing added, for an empty id or an id
    // already in that list.
    bool addPoint(const std::wstring& id, double x, double y, double z);
    bool addMeasurement(const std::wstring& id, double horAngle, double verAngle, double slopeDist);

    // Negative values, NaN and infinity are ignored (the old value stays); 0 is stored.
    void setToleranceDistanceDifference(double tolerance);
    void setToleranceHeightDifference(double tolerance);
    void setToleranceTilt(double degrees);
    double getToleranceDistanceDifference() const;
    double getToleranceHeightDifference() const;
    double getToleranceTilt() const;

    // The fewest measurements a determination may use; values below 3 store 3.
    void setMinNumberOfFixPointMeasurementsRequired(int count);
    int getMinNumberOfFixPointMeasurementsRequired() const;

    // Strict: every measurement must be matched. Robust: leaves measurements out, one more at a
    // time, until the remaining ones (at least the minimum count) are matched. True when an
    // assignment was accepted; each determination replaces the solutions of the one before.
    bool determineMeasuredPointsStrict();
    bool determineMeasuredPointsRobust();

    // The fix point id that the best solution assigns to the measurement; "" when there is no
    // solution or the measurement has no fix point in it.
    std::wstring getFixPointIdForMeasurementId(const std::wstring& measurementId) const;

    // Whether the best solution stands out: it is the only one, its score is better than the
    // second's by more than 0.01, or every other solution assigns the same places (within 1 mm).
    bool isBestSolutionSignificantlyBetter() const;

private:
    PointDeterminationImpl* impl() const;

    std::unique_ptr<PointDeterminationImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
