/*
 * Answers questions about the vertical curve that rounds the break at P1 between the grades P0-P1
 * and P1-P2. Points carry the stationing as East and the height as North. The radius for a given
 * parabola length is worked out here from the two grades; the other calls each set up a solver of
 * their own with Init and then query it, so no state passes from one call to the next. Circle and
 * parabola share that path and differ in the kind given to Init.
 */
#include "MathLongProfCurve.h"

#include "GeometryLimits.h"
#include "LongProfCurveSolver.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

namespace {

// Reduces the library types to plain doubles in the order the solver takes them: kind, stationing
// and height of the three points, radius. The functions below query the solver only after this has
// returned true.
bool Init(CLongProfCurveSolver& solver, int kind, const CZCoordinate& P0, const CZCoordinate& P1,
          const CZCoordinate& P2, const CZLength& R) {
    return solver.init(kind, P0.East().Double(), P0.North().Double(), P1.East().Double(), P1.North().Double(),
                       P2.East().Double(), P2.North().Double(), R.Double());
}

// The tangent points and the length of a curve of the kind.
bool TangentPointsAndLength(const CLongProfCurveSolver& solver, CZCoordinate& startTangentPoint,
                            CZCoordinate& endTangentPoint, CZLength& length) {
    double t1s = 0.0, t1h = 0.0, t2s = 0.0, t2h = 0.0, l = 0.0;
    // Both queries must succeed before the first output is written, so a false return leaves all
    // three arguments as they were.
    if (!solver.tangentPoints(t1s, t1h, t2s, t2h) || !solver.curveLength(l)) {
        return false;
    }
    startTangentPoint = CZCoordinate(t1s, t1h);
    endTangentPoint = CZCoordinate(t2s, t2h);
    length = l;
    return true;
}

} // namespace

bool CMathLongProfCurve::calcPIPointsAndLengthOfCircle(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                                       CZLength R, CZCoordinate& startTangentPoint,
                                                       CZCoordinate& endTangentPoint, CZLength& length,
                                                       CZCoordinate& centre) {
    CLongProfCurveSolver solver;
    double ms = 0.0, mh = 0.0;
    // The order matters: Init comes first, the centre goes into locals, and
    // TangentPointsAndLength, which writes only on success, comes last. A failure at any step
    // therefore leaves all four outputs unchanged.
    if (!Init(solver, CLongProfCurveSolver::Circle, P0, P1, P2, R) || !solver.centre(ms, mh) ||
        !TangentPointsAndLength(solver, startTangentPoint, endTangentPoint, length)) {
        return false;
    }
    centre = CZCoordinate(ms, mh);
    return true;
}

bool CMathLongProfCurve::calcPIPointsAndLengthOfParabol(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                                        CZLength R, CZCoordinate& startTangentPoint,
                                                        CZCoordinate& endTangentPoint, CZLength& length) {
    CLongProfCurveSolver solver;
    return Init(solver, CLongProfCurveSolver::Parabola, P0, P1, P2, R) &&
           TangentPointsAndLength(solver, startTangentPoint, endTangentPoint, length);
}

bool CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                                      CZLength R, CZLength stationing, CZLength& height,
                                                      CZSlope& slope) {
    return calcLengthAndSlopeAt(CLongProfCurveSolver::Circle, P0, P1, P2, R, stationing, height, slope);
}

bool CMathLongProfCurve::calcLengthAndSlopeOfParabolAt(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                                       CZLength R, CZLength stationing, CZLength& height,
                                                       CZSlope& slope) {
    return calcLengthAndSlopeAt(CLongProfCurveSolver::Parabola, P0, P1, P2, R, stationing, height, slope);
}

bool CMathLongProfCurve::calcCircleLengthBetween(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                                 CZLength R, CZLength a, CZLength b, CZLength& length) {
    return calcLengthBetween(CLongProfCurveSolver::Circle, P0, P1, P2, R, a, b, length);
}

bool CMathLongProfCurve::calcParabolLengthBetween(CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                                  CZLength R, CZLength a, CZLength b, CZLength& length) {
    return calcLengthBetween(CLongProfCurveSolver::Parabola, P0, P1, P2, R, a, b, length);
}

bool CMathLongProfCurve::calcRadiusFromLengthOfParabol(const CZCoordinate& P0, const CZCoordinate& P1,
                                                       const CZCoordinate& P2, const CZLength& length,
                                                       CZLength& R) {
    const double p0s = P0.East().Double(), p1s = P1.East().Double(), p2s = P2.East().Double();
    const double p0h = P0.North().Double(), p1h = P1.North().Double(), p2h = P2.North().Double();
    const double l = length.Double();
    if (!AllFinite({p0s, p1s, p2s, p0h, p1h, p2h, l})) {
        return false;
    }
    const double ds1 = p1s - p0s;
    const double ds2 = p2s - p1s;
    // Both differences are divisors in the grades below, so neighbouring points at almost the same
    // stationing are refused.
    if (IsTinyMagnitude(ds1) || IsTinyMagnitude(ds2)) {
        return false;
    }
    // Grades in percent; the extent of the parabola is R times their change.
    const double change = std::fabs(100.0 * (p2h - p1h) / ds2 - 100.0 * (p1h - p0h) / ds1);
    // Equal grades leave nothing to round, so radius 0 is a valid answer here and the division by
    // change is avoided.
    if (IsTinyMagnitude(change)) {
        R = 0.0;
        return true;
    }
    // This equals 100 * l / change. With P0 (0, 0), P1 (100, 2) and P2 (200, 0) the grades are 2
    // and -2 percent, change is 4, and a length of 80 gives 40 * 200 / 4 = 2000. As change is an
    // absolute value, crests and sags give the same radius.
    const double radius = l / 2.0 * 200.0 / change;
    if (!std::isfinite(radius)) {
        return false;
    }
    R = radius;
    return true;
}

bool CMathLongProfCurve::calcLengthAndSlopeAt(int kind, CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                              CZLength R, CZLength stationing, CZLength& height,
                                              CZSlope& slope) {
    CLongProfCurveSolver solver;
    double h = 0.0;
    if (!Init(solver, kind, P0, P1, P2, R) || !solver.heightAt(stationing.Double(), h)) {
        return false;
    }
    // The height is handed out before the slope is asked for, so it is already set if slopeAt then
    // fails; slope itself changes only on success.
    height = h;
    double ratio = 0.0;
    if (!solver.slopeAt(stationing.Double(), ratio)) {
        return false;
    }
    // dh/ds in percent: the slope angle arctan(dh/ds).
    slope = CZSlopeUser(100.0 * ratio, ANG_PERCENT);
    return true;
}

bool CMathLongProfCurve::calcLengthBetween(int kind, CZCoordinate P0, CZCoordinate P1, CZCoordinate P2,
                                           CZLength R, CZLength a, CZLength b, CZLength& length) {
    CLongProfCurveSolver solver;
    double l = 0.0;
    // The result goes through the local l, so length keeps its value when the solver refuses the
    // curve or the limits.
    if (!Init(solver, kind, P0, P1, P2, R) || !solver.lengthBetween(a.Double(), b.Double(), l)) {
        return false;
    }
    length = l;
    return true;
}

CMathLongProfCurve& CMathLongProfCurve::operator=(const CMathLongProfCurve&) = default;

ZEPLIB_NAMESPACE_END
