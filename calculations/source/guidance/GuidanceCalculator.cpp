/*
 * Converts between absolute points and offsets measured from a guidance vector, in both
 * directions. The public class forwards to an implementation that builds an axis calculator for
 * each call and then branches on the kind of vector. An axis-parallel vector is handled in axis
 * coordinates by comparing stationings and lateral offsets. A straight vector is turned into a
 * unit vector in east, north and height at its origin, and the work is done along that line.
 * Failures travel as false through the implementation and become a default-constructed result at
 * the public methods.
 */
#include "GuidanceCalculator.h"

#include "AxisCalculator.h"
#include "Utilities.h"
#include "guidance/GuidanceFrames.h"

#include <cmath>

namespace ORX {
namespace Calculations {

// The implementation behind a guidance calculator handle: the shared vector and axis definitions
// and the 3-D mode (always on for a shaft axis). Each operation builds an axis calculator on the
// axis and reports whether it succeeded.
class GuidanceCalculatorImpl {
public:
    // A null axis is accepted here; the 3-D mode is then just the flag passed in.
    GuidanceCalculatorImpl(const boost::shared_ptr<const GuidanceVectorDefinition>& vector,
                           const boost::shared_ptr<const AxisDefinition>& axis, bool is3d)
        : m_vector(vector), m_axis(axis), m_bIs3d(is3d || (axis && axis->isShaftAxis())) {}
    GuidanceCalculatorImpl(const GuidanceCalculatorImpl&) = delete;
    GuidanceCalculatorImpl& operator=(const GuidanceCalculatorImpl&) = delete;
    virtual ~GuidanceCalculatorImpl() = default;

    bool offsets(const Point3D& point, GuidanceOffsets& result) const;
    bool pointAt(double forward, Point3D& result) const;

private:
    // The axis-direction frame at a stationing: azimuth, longitudinal slope (radians), transverse
    // slope (percent clockwise).
    struct Frame {
        double azimuth = 0.0;
        double longSlope = 0.0;
        double transSlopePercent = 0.0;
    };

    // Whether an axis-parallel vector counts forward in 3-D stationings that differ from the 2-D
    // ones: in 3-D mode on a tube axis. On a shaft the two stationings are the same.
    bool alongSpatialAxis() const { return m_bIs3d && !(m_axis && m_axis->isShaftAxis()); }
    bool frameAt(AxisCalculator& calculator, double stationing, Frame& frame) const;
    bool toAbsolute(AxisCalculator& calculator, double stationing, double x, double y, Point3D& point) const;
    // The unit east/north/height vector of a stored straight direction (turned back from the
    // vertical-profile frame in 2-D mode); false for a direction without length.
    bool worldDirection(const GuidanceOffsets& stored, const Frame& frame, Point3D& w) const;

    bool axisParallelOffsets(AxisCalculator& calculator, const AxisPoint& origin, const Point3D& point,
                             GuidanceOffsets& result) const;
    bool straightOffsets(AxisCalculator& calculator, const AxisPoint& origin, const Point3D& point,
                         GuidanceOffsets& result) const;
    bool axisParallelPointAt(AxisCalculator& calculator, const AxisPoint& origin, double forward,
                             Point3D& result) const;
    bool straightPointAt(AxisCalculator& calculator, const AxisPoint& origin, double forward,
                         Point3D& result) const;

    // Shared with the caller and read afresh on each call, so a change made to the vector through
    // another handle takes effect at the next calculation.
    boost::shared_ptr<const GuidanceVectorDefinition> m_vector;
    boost::shared_ptr<const AxisDefinition> m_axis;
    bool m_bIs3d;
};

// The result may already be written when false is returned, because the finiteness check comes
// last. Callers must go by the return value, as calculateOffsets does.
bool GuidanceCalculatorImpl::offsets(const Point3D& point, GuidanceOffsets& result) const {
    if (!m_vector) {
        return false;
    }
    AxisCalculator calculator(m_axis);
    const AxisPoint origin = m_vector->getVectorOriginPoint();
    const bool ok = m_vector->isVectorDirectionAxisParallel()
                        ? axisParallelOffsets(calculator, origin, point, result)
                        : straightOffsets(calculator, origin, point, result);
    return ok && IsFinite(result);
}

bool GuidanceCalculatorImpl::pointAt(double forward, Point3D& result) const {
    if (!m_vector) {
        return false;
    }
    AxisCalculator calculator(m_axis);
    const AxisPoint origin = m_vector->getVectorOriginPoint();
    const bool ok = m_vector->isVectorDirectionAxisParallel()
                        ? axisParallelPointAt(calculator, origin, forward, result)
                        : straightPointAt(calculator, origin, forward, result);
    return ok && IsFinite(result);
}

// The queries stop at the first failure, so the frame may be only partly filled when this returns
// false.
bool GuidanceCalculatorImpl::frameAt(AxisCalculator& calculator, double stationing, Frame& frame) const {
    return calculator.azimuthAtStng2dRad(stationing, frame.azimuth) &&
           calculator.longSlopeAtStng2dRad(stationing, frame.longSlope) &&
           calculator.transSlopeAtStng2dPercentClockwise(stationing, frame.transSlopePercent);
}

// Expects a 2-D stationing even in 3-D mode. The final true switches the transverse slope on,
// matching the flags that axisParallelOffsets uses for the opposite conversion; the two must agree
// or a point would not map back to itself.
bool GuidanceCalculatorImpl::toAbsolute(AxisCalculator& calculator, double stationing, double x, double y,
                                        Point3D& point) const {
    return calculator.axisCoordsToAbsCoords(stationing, x, y, point.x, point.y, point.z, m_bIs3d, true);
}

bool GuidanceCalculatorImpl::worldDirection(const GuidanceOffsets& stored, const Frame& frame,
                                            Point3D& w) const {
    if (IsZero(stored) || !IsFinite(stored)) {
        return false;
    }
    // Undoes the turn that the factory applied when it stored a 2-D direction, so the mode here
    // must match the one used there. With a slope of 0.1 and no transverse slope, a stored (1, 0,
    // 0) becomes about (0.995, 0, -0.0998), which cancels the axis slope and points level.
    const GuidanceOffsets c = m_bIs3d ? stored : TiltTurn(stored, -frame.longSlope);
    w = Utilities::rotateAxisDirectionComponentsToENHdiff(AxisPoint(c.forward, c.right, c.up), frame.azimuth,
                                                          frame.longSlope, frame.transSlopePercent);
    // A unit vector, so that a short stored direction keeps its azimuth and elevation (those of a
    // vector shorter than 1 mm horizontally read as 0).
    const double length = w.length();
    // The comparison is negated so that a NaN length is rejected along with zero; the second test
    // catches a length that overflowed to infinity.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    w = Point3D(w.x / length, w.y / length, w.z / length);
    return true;
}

// Right and up are differences of axis coordinates, each taken at its own stationing, so they
// follow the axis through curves. With the origin at (100, 2, 1) and the point at (130, 2.5, 1.2),
// the result is (30, 0.5, 0.2).
bool GuidanceCalculatorImpl::axisParallelOffsets(AxisCalculator& calculator, const AxisPoint& origin,
                                                 const Point3D& point, GuidanceOffsets& result) const {
    double s = 0.0, x = 0.0, y = 0.0;
    if (!calculator.absCoordsToAxisCoords(point.x, point.y, point.z, s, x, y, m_bIs3d, true)) {
        return false;
    }
    double forward = s - origin.stationing;
    if (alongSpatialAxis()) {
        // Along the spatial axis; both stationings must convert.
        double s3d = 0.0, origin3d = 0.0;
        if (!calculator.stationing2dTo3d(s, s3d) ||
            !calculator.stationing2dTo3d(origin.stationing, origin3d)) {
            return false;
        }
        // Only the forward value changes. If stationings 100 and 130 convert to 101 and 131.5,
        // forward is 30.5 instead of 30.
        forward = s3d - origin3d;
    }
    result = GuidanceOffsets(forward, x - origin.x, y - origin.y);
    return true;
}

// Places the origin in absolute coordinates, finds the vector's direction there, and resolves the
// difference between point and origin in a frame aligned with that direction. The axis matters
// only at the origin's stationing; its course beyond that has no influence.
bool GuidanceCalculatorImpl::straightOffsets(AxisCalculator& calculator, const AxisPoint& origin,
                                             const Point3D& point, GuidanceOffsets& result) const {
    Point3D o, w;
    Frame frame;
    if (!toAbsolute(calculator, origin.stationing, origin.x, origin.y, o) ||
        !frameAt(calculator, origin.stationing, frame) ||
        !worldDirection(m_vector->getVectorDirection(), frame, w)) {
        return false;
    }
    // The transverse slope has already gone into w through the frame, so this rotation needs only
    // the azimuth and elevation of w.
    const AxisPoint r = Utilities::rotateENHdiffToAxisDirectionComponentsWithoutTransSlope(
        point - o, w.azimuth(), w.elevationAngle());
    result = GuidanceOffsets(r.stationing, r.x, r.y);
    return true;
}

// The reverse of axisParallelOffsets for a point with no sideways or upward offset: the origin's x
// and y are kept and only the stationing moves.
bool GuidanceCalculatorImpl::axisParallelPointAt(AxisCalculator& calculator, const AxisPoint& origin,
                                                 double forward, Point3D& result) const {
    double s = origin.stationing + forward;
    if (alongSpatialAxis()) {
        double origin3d = 0.0;
        // The forward distance is added in 3-D stationing and the sum converted back, since
        // toAbsolute takes a 2-D one. With the origin at 100 in 2-D and 101 in 3-D, a forward
        // value of 30 looks up 131. This overwrites the plain sum in s.
        if (!calculator.stationing2dTo3d(origin.stationing, origin3d) ||
            !calculator.stationing3dTo2d(origin3d + forward, s)) {
            return false;
        }
    }
    return toAbsolute(calculator, s, origin.x, origin.y, result);
}

bool GuidanceCalculatorImpl::straightPointAt(AxisCalculator& calculator, const AxisPoint& origin,
                                             double forward, Point3D& result) const {
    Frame frame;
    Point3D w, o;
    if (!frameAt(calculator, origin.stationing, frame) ||
        !worldDirection(m_vector->getVectorDirection(), frame, w) ||
        !toAbsolute(calculator, origin.stationing, origin.x, origin.y, o)) {
        return false;
    }
    // Because w has unit length, forward is a true distance along the line: with w = (0.6, 0,
    // 0.8), a value of 10 moves the origin by (6, 0, 8). Negative values go backwards.
    result = o + Point3D(w.x * forward, w.y * forward, w.z * forward);
    return true;
}

GuidanceCalculator::GuidanceCalculator(const boost::shared_ptr<const GuidanceVectorDefinition>& vector,
                                       const boost::shared_ptr<const AxisDefinition>& axis, bool is3d)
    : m_pImpl(new GuidanceCalculatorImpl(vector, axis, is3d)) {}

// The block is turned into an axis definition once, at construction, and the implementation then
// treats it like any other axis.
GuidanceCalculator::GuidanceCalculator(const boost::shared_ptr<const GuidanceVectorDefinition>& vector,
                                       const BlockAxisDefinition& block, bool is3d)
    : m_pImpl(new GuidanceCalculatorImpl(vector, block.asAxisDefinition(), is3d)) {}

GuidanceCalculator::~GuidanceCalculator() = default;

GuidanceCalculatorImpl* GuidanceCalculator::getImpl() const {
    return m_pImpl.get();
}

// A failure gives zero offsets, the same value as for a point lying exactly on the vector's
// origin.
GuidanceOffsets GuidanceCalculator::calculateOffsets(Point3D point) {
    GuidanceOffsets result;
    return getImpl()->offsets(point, result) ? result : GuidanceOffsets();
}

Point3D GuidanceCalculator::absolutePointAtForwardValue(double forward) {
    Point3D result;
    return getImpl()->pointAt(forward, result) ? result : Point3D();
}

} // namespace Calculations
} // namespace ORX
