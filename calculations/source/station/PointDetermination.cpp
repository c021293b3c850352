// The exported point determination: a handle that forwards to its implementation and lets no
// exception out (a failure to allocate, the only one possible, gives false or the empty answer).

#include "PointDetermination.h"

#include "station/PointDeterminationImpl.h"

namespace ORX {
namespace Calculations {

PointDetermination::PointDetermination() : m_pImpl(new PointDeterminationImpl()) {}

PointDetermination::~PointDetermination() = default;

PointDeterminationImpl* PointDetermination::impl() const {
    return m_pImpl.get();
}

void PointDetermination::reset() {
    // Besides the points, measurements and solutions, this drops the tolerances and the minimum
    // count set by the caller; they return to the solver's defaults and must be set again.
    impl()->reset();
}

unsigned int PointDetermination::getNumPoints() const {
    return impl()->getNumPoints();
}

unsigned int PointDetermination::getNumMeasurements() const {
    return impl()->getNumMeasurements();
}

bool PointDetermination::addPoint(const std::wstring& id, double x, double y, double z) {
    try {
        // False also comes back for an empty id or one already in the list; the point stored first
        // then stays unchanged.
        return impl()->addPoint(id, x, y, z);
    } catch (...) {
        return false;
    }
}

bool PointDetermination::addMeasurement(const std::wstring& id, double horAngle, double verAngle,
                                        double slopeDist) {
    try {
        // Measurement ids are checked among the measurements only, so a measurement may carry the
        // same id as a fix point.
        return impl()->addMeasurement(id, horAngle, verAngle, slopeDist);
    } catch (...) {
        return false;
    }
}

void PointDetermination::setToleranceDistanceDifference(double tolerance) {
    // A negative or non-finite tolerance is ignored without notice and the earlier value stays;
    // the getter shows which one is in force. The other two tolerances behave alike.
    impl()->setToleranceDistanceDifference(tolerance);
}

void PointDetermination::setToleranceHeightDifference(double tolerance) {
    impl()->setToleranceHeightDifference(tolerance);
}

void PointDetermination::setToleranceTilt(double degrees) {
    impl()->setToleranceTilt(degrees);
}

double PointDetermination::getToleranceDistanceDifference() const {
    return impl()->getToleranceDistanceDifference();
}

double PointDetermination::getToleranceHeightDifference() const {
    return impl()->getToleranceHeightDifference();
}

double PointDetermination::getToleranceTilt() const {
    return impl()->getToleranceTilt();
}

void PointDetermination::setMinNumberOfFixPointMeasurementsRequired(int count) {
    // Counts below 3 are raised to 3, so after setting 1 the getter answers 3.
    impl()->setMinNumberOfFixPointMeasurementsRequired(count);
}

int PointDetermination::getMinNumberOfFixPointMeasurementsRequired() const {
    return impl()->getMinNumberOfFixPointMeasurementsRequired();
}

bool PointDetermination::determineMeasuredPointsStrict() {
    try {
        // One attempt with all measurements: if they cannot be matched together, the answer is
        // false and no solution is kept.
        return impl()->determineMeasuredPointsStrict();
    } catch (...) {
        // The determination has cleared the solutions before it began.
        return false;
    }
}

bool PointDetermination::determineMeasuredPointsRobust() {
    try {
        // Tries all measurements first and then leaves out more and more of them. After a success
        // some measurements may therefore have no fix point.
        return impl()->determineMeasuredPointsRobust();
    } catch (...) {
        // The determination has cleared the solutions before it began.
        return false;
    }
}

std::wstring PointDetermination::getFixPointIdForMeasurementId(const std::wstring& measurementId) const {
    try {
        // The empty string has several causes: no solution, an unknown measurement id, a
        // measurement left out by the robust determination, or a failed allocation.
        return impl()->getFixPointIdForMeasurementId(measurementId);
    } catch (...) {
        return std::wstring();
    }
}

bool PointDetermination::isBestSolutionSignificantlyBetter() const {
    try {
        return impl()->isBestSolutionSignificantlyBetter();
    } catch (...) {
        return false;
    }
}

} // namespace Calculations
} // namespace ORX
