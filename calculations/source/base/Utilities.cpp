/*
 * Computes rotations, unit conversions, angle ranges, polar and station transforms, the
 * axis-direction frame and guidance vectors without keeping state between calls. Horizontal
 * directions are measured as atan2(x, y), so 0 lies along +y and angles grow clockwise. The
 * axis-frame functions are chained from the three elementary rotations, and an inverse undoes its
 * forward partner in reverse order, so the two must be changed together. The last group delegates
 * to an AxisCalculator and turns a false result into an exception, while the numeric functions
 * signal trouble by NaN or 0.
 */
#include "Utilities.h"

#include "AxisCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace ORX {
namespace Calculations {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

// Tolerance of the angle tests of the view-angle solvers.
constexpr double kAngleTolerance = 1e-10;

// A full turn is 400 gon, so one gon is pi/200 rad and 100 gon is a right angle.
constexpr double kGonToRad = 0.015707963267948967;
constexpr double kRadToGon = 63.66197723675814;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// The normalisers step by whole turns up to this magnitude (at most some 160000 steps), so their
// results there are those of plain stepping; beyond it they take the remainder first.
constexpr double kSteppingLimit = 1e6;

// Whether an angle is to be normalised at all: a non-finite angle becomes NaN (stepping would
// never end), a huge one is first reduced to its remainder.
bool PrepareForStepping(double& angle) {
    if (!std::isfinite(angle)) {
        angle = std::numeric_limits<double>::quiet_NaN();
        return false;
    }
    if (std::fabs(angle) > kSteppingLimit) {
        // fmod keeps the sign of the angle and leaves a value between -2 pi and 2 pi, so the
        // stepping loops that follow need at most one step.
        angle = std::fmod(angle, kTwoPi);
    }
    return true;
}

// A square that should not be negative: a negative one within the rounding error of the
// solvers is taken by its magnitude, a clearly negative one is kept (its root is NaN).
double ClampSquare(double square) {
    // The tolerance is absolute and does not scale with the vector length. A square of -5e-11
    // becomes 5e-11 with a root of about 7e-6, while -1e-6 stays negative and yields NaN.
    if (square < 0.0 && std::fabs(square) < kAngleTolerance) {
        return std::fabs(square);
    }
    return square;
}

// Squaring loses the direction of a component, so the solvers pass the sign in separately, read
// from a view angle. A NaN root stays NaN with either sign.
double SignedRoot(double square, bool negative) {
    const double root = std::sqrt(ClampSquare(square));
    return negative ? -root : root;
}

double Square(double value) {
    return value * value;
}

} // namespace

// --- Rotations -------------------------------------------------------------------------------

Point3D Utilities::rotateAroundEastXaxis(const Point3D& p, double a) {
    // A positive angle turns +y towards +z: (0, 1, 0) rotated by pi/2 becomes (0, 0, 1).
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Point3D(p.x, p.y * c - p.z * s, p.y * s + p.z * c);
}

// A positive angle turns +z towards +x, and so +x towards -z. That is why a positive slope angle
// lowers a rising axis direction onto the horizontal.
Point3D Utilities::rotateAroundNorthYaxis(const Point3D& p, double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Point3D(p.x * c + p.z * s, p.y, p.z * c - p.x * s);
}

// A positive angle turns +x towards +y, anticlockwise seen from above. This is opposite to the
// clockwise azimuths, which explains the signs where an azimuth is passed in.
Point3D Utilities::rotateAroundHeightZaxis(const Point3D& p, double a) {
    const double c = std::cos(a);
    const double s = std::sin(a);
    return Point3D(p.x * c - p.y * s, p.y * c + p.x * s, p.z);
}

// --- Slopes and angle units ------------------------------------------------------------------

double Utilities::angleRadToPercent(double a) {
    // Percent is 100 times the tangent, so pi/4 gives 100, and the value grows without limit
    // towards pi/2.
    return std::tan(a) * 100.0;
}

double Utilities::anglePercentToRad(double p) {
    return std::atan(p * 0.01);
}

// Besides the unit, the sense of rotation changes, hence the minus sign: 2 percent clockwise
// becomes about -0.02 rad. transSlopeRadAntiClockwiseToPercentClockwise reverses both.
double Utilities::transSlopePercentClockwiseToRadAntiClockwise(double p) {
    return -std::atan(p * 0.01);
}

double Utilities::transSlopeRadAntiClockwiseToPercentClockwise(double a) {
    return std::tan(a) * -100.0;
}

double Utilities::gon2rad(double g) {
    return g * kGonToRad;
}
double Utilities::rad2gon(double r) {
    return r * kRadToGon;
}
double Utilities::deg2rad(double d) {
    return d * kDegToRad;
}
double Utilities::rad2deg(double r) {
    return r * kRadToDeg;
}

// The longitudinal-slope names are the angle conversions themselves: the second name is a symbol
// at the same address, not a function of its own.
#define ORX_CALCULATIONS_SAME_FUNCTION(alias, target) asm(".globl " alias "\n\t.set " alias ", " target)
// The strings are mangled names of members taking one double. The compiler does not check them, so
// a renamed function or namespace or a changed parameter type must be followed here by hand. The
// target has to be defined in this same translation unit for the assembler to resolve it.
ORX_CALCULATIONS_SAME_FUNCTION("_ZN3ORX12Calculations9Utilities21longSlopeRadToPercentEd",
                               "_ZN3ORX12Calculations9Utilities17angleRadToPercentEd");
ORX_CALCULATIONS_SAME_FUNCTION("_ZN3ORX12Calculations9Utilities21longSlopePercentToRadEd",
                               "_ZN3ORX12Calculations9Utilities17anglePercentToRadEd");
#undef ORX_CALCULATIONS_SAME_FUNCTION

// --- Angle ranges ----------------------------------------------------------------------------

void Utilities::angleAsZeroToTwoPi(double& angle) {
    if (!PrepareForStepping(angle)) {
        return;
    }
    while (angle < 0.0) {
        angle += kTwoPi;
    }
    // This loop also matters after the first one: a tiny negative angle such as -1e-20 plus 2 pi
    // rounds to exactly 2 pi, and is brought to 0 here so that the upper bound stays excluded.
    while (angle >= kTwoPi) {
        angle -= kTwoPi;
    }
}

// The range is [-pi, pi), so pi itself becomes -pi. An angle of 3 pi/2 takes one step down to
// -pi/2.
void Utilities::angleAsMinusPiToPi(double& angle) {
    if (!PrepareForStepping(angle)) {
        return;
    }
    while (angle < -kPi) {
        angle += kTwoPi;
    }
    while (angle >= kPi) {
        angle -= kTwoPi;
    }
}

double Utilities::getAngleAsZeroToTwoPi(double angle) {
    angleAsZeroToTwoPi(angle);
    return angle;
}

double Utilities::getangleAsMinusPiToPi(double angle) {
    angleAsMinusPiToPi(angle);
    return angle;
}

// --- Polar measurements, distances, angles ---------------------------------------------------

Point3D Utilities::convertToLocalCoordinates(const MeasurementPolar& m) {
    // The vertical angle is counted from straight up: v = 0 gives (0, 0, d) and v = pi/2 a
    // horizontal ray. With h = pi/2, v = pi/2 and d = 10 the point is (10, 0, 0) up to rounding.
    const double h = m.horAngle;
    const double v = m.verAngle;
    const double d = m.slopeDist;
    return Point3D((d * std::sin(h)) * std::sin(v), (d * std::cos(h)) * std::sin(v), d * std::cos(v));
}

// The root is not negative, so the vertical angle comes out in [0, pi]. A measurement with a
// vertical angle above pi therefore does not return unchanged: h = 0, v = 3 pi/2 leads to the same
// point as h = pi, v = pi/2, and the latter is returned. A zero vector gives three zeros.
MeasurementPolar Utilities::convertToPolarMeasurement(const Point3D& p) {
    return MeasurementPolar(getAngleAsZeroToTwoPi(std::atan2(p.x, p.y)),
                            getAngleAsZeroToTwoPi(std::atan2(std::sqrt(p.y * p.y + p.x * p.x), p.z)),
                            std::sqrt((p.y * p.y + p.z * p.z) + p.x * p.x));
}

// The difference runs from station to target, and the horizontal angle refers to +y with no
// station orientation applied.
MeasurementPolar Utilities::convertToPolarMeasurement(const Point3D& station, const Point3D& target) {
    return convertToPolarMeasurement(target - station);
}

double Utilities::distance3dBetween(const Point3D& first, const Point3D& second) {
    const Point3D d = second - first;
    return std::sqrt(std::pow(d.z, 2) + std::pow(d.y, 2) + std::pow(d.x, 2));
}

double Utilities::heightDiffBetween(const Point3D& first, const Point3D& second) {
    return second.z - first.z;
}

namespace {

// acos of the cosine, clamped into [-1, 1] so that rounding beyond it still gives 0 or pi; 0 when
// a ray has no length. A NaN cosine stays NaN.
double AngleFromCosine(double dot, double lengths) {
    if (lengths == 0.0) {
        return 0.0;
    }
    const double cosine = dot / lengths;
    return std::acos(std::isnan(cosine) ? cosine : std::clamp(cosine, -1.0, 1.0));
}

} // namespace

// The angle at the vertex between the two rays, in [0, pi] and without a sense of rotation, so
// swapping first and second does not change it. It is 0 if either point coincides with the vertex.
double Utilities::angle3dBetween(const Point3D& vertex, const Point3D& first, const Point3D& second) {
    const Point3D u = first - vertex;
    const Point3D w = second - vertex;
    const double dot = u.x * w.x + u.y * w.y + u.z * w.z;
    return AngleFromCosine(dot, distance3dBetween(vertex, first) * distance3dBetween(vertex, second));
}

// Here the arguments are vectors, not points; their lengths are found as distances from the
// origin.
double Utilities::angle3dBetween(const Point3D& u, const Point3D& v) {
    const Point3D origin;
    const double dot = u.z * v.z + u.y * v.y + u.x * v.x;
    return AngleFromCosine(dot, distance3dBetween(origin, v) * distance3dBetween(origin, u));
}

// The direction from the first point to the second, ignoring heights. Swapping the points turns it
// by pi; points with equal x and y give 0.
double Utilities::horAngleBetween(const Point3D& from, const Point3D& to) {
    return getAngleAsZeroToTwoPi(std::atan2(to.x - from.x, to.y - from.y));
}

Point3D Utilities::averageCordinates(const std::vector<Point3D>& points) {
    // Without this exit the reciprocal of the count would be infinite and the mean NaN. The origin
    // returned instead looks like a real mean, so a caller that must tell them apart checks for an
    // empty list first.
    if (points.empty()) {
        return Point3D();
    }
    Point3D sum;
    for (const Point3D& p : points) {
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    const double reciprocal = 1.0 / static_cast<double>(points.size());
    return Point3D(sum.x * reciprocal, sum.y * reciprocal, sum.z * reciprocal);
}

// --- Station transforms ----------------------------------------------------------------------

Point3D Utilities::transformLocalToGlobal(const Point3D& local, const Point3D& station, double o, double k) {
    // The angle o is the clockwise direction of the local +y axis, and k scales the height as well
    // as the plan. With o = pi/2, k = 1 and station (100, 200, 0), the local point (0, 10, 0)
    // lands at (110, 200, 0).
    const double c = std::cos(o);
    const double s = std::sin(o);
    return Point3D((local.x * c + local.y * s) * k + station.x, (local.y * c - local.x * s) * k + station.y,
                   local.z * k + station.z);
}

Point3D Utilities::transformLocalToGlobal(const MeasurementPolar& measurement, const Point3D& station,
                                          double o, double k) {
    return transformLocalToGlobal(convertToLocalCoordinates(measurement), station, o, k);
}

Point3D Utilities::transformGlobalToLocal(const Point3D& global, const Point3D& station, double o, double k) {
    // Undoes transformLocalToGlobal in reverse order: the station is removed first, then the
    // rotation with -o, then the scale. The factor k must not be 0, because its reciprocal is
    // used.
    const Point3D d = global - station;
    const double c = std::cos(-o);
    const double s = std::sin(-o);
    const double reciprocal = 1.0 / k;
    return Point3D((c * d.x + s * d.y) * reciprocal, (c * d.y - s * d.x) * reciprocal, reciprocal * d.z);
}

double Utilities::calculateOrientationFromBacksight(const MeasurementPolar& measurement, double firstAngle,
                                                    double secondAngle, bool flag) {
    double h = measurement.horAngle;
    // In this position the horizontal circle reads half a turn off, so h = 0.5 counts as about
    // 3.642. The sum may leave the range of one turn, which the normaliser at the end puts right.
    if (measurement.verAngle > kPi) {
        h += kPi; // second telescope face
    }
    if (flag) {
        secondAngle += kPi;
    }
    double orientation = (secondAngle - h) + firstAngle;
    if (flag) {
        orientation += kPi;
    }
    return getAngleAsZeroToTwoPi(orientation);
}

// --- Axis-direction frame --------------------------------------------------------------------

// The first rotation turns the axis direction (azimuth a) onto +x, the second tilts the rising axis
// onto the horizontal, the third tilts the cross-section by the transverse slope; the second
// component changes its sign so that it points to the right.

AxisPoint Utilities::rotateENHdiffToAxisDirectionComponents(const Point3D& difference, double a, double l,
                                                            double t) {
    // With a = 0 and l = 0, the difference (2, 5, 1) is turned by -pi/2 to (5, -2, 1), and the
    // sign change on return gives 5 along the axis, 2 to the right and 1 up.
    const Point3D r2 = rotateAroundNorthYaxis(rotateAroundHeightZaxis(difference, a - kHalfPi), l);
    // The transverse slope t is in percent, while a and l are radians. A positive t stands for a
    // section falling to the right: with t = 2, a level offset of 1 to the right gains about 0.02
    // in the upward component.
    const Point3D r3 = rotateAroundEastXaxis(r2, -std::atan(t * 0.01));
    return AxisPoint(r3.x, -r3.y, r3.z);
}

AxisPoint Utilities::rotateENHdiffToAxisDirectionComponentsWithoutTransSlope(const Point3D& difference,
                                                                             double a, double l) {
    const Point3D r2 = rotateAroundNorthYaxis(rotateAroundHeightZaxis(difference, a - kHalfPi), l);
    return AxisPoint(r2.x, -r2.y, r2.z);
}

Point3D Utilities::rotateAxisDirectionComponentsToENHdiff(const AxisPoint& components, double a, double l,
                                                          double t) {
    // The sign of the sideways component is restored first, since the forward transform changed it
    // last. The rotations then follow in reverse order with opposite angles; any other order would
    // not lead back to the original difference once slopes are present.
    const Point3D p(components.stationing, -components.x, components.y);
    const Point3D q1 = rotateAroundEastXaxis(p, std::atan(t * 0.01));
    return rotateAroundHeightZaxis(rotateAroundNorthYaxis(q1, -l), -(a - kHalfPi));
}

Point3D Utilities::rotateAxisDirectionComponentsToENHdiffWithoutTransSlope(const AxisPoint& components,
                                                                           double a, double l) {
    // The partner of the forward version without transverse slope; mixing the two kinds leaves the
    // section tilted.
    const Point3D p(components.stationing, -components.x, components.y);
    return rotateAroundHeightZaxis(rotateAroundNorthYaxis(p, -l), -(a - kHalfPi));
}

// --- Guidance view angles --------------------------------------------------------------------

double Utilities::getGuidanceAngleInFrontView(const AxisPoint& v) {
    // Measured clockwise from straight up: pi/2 is to the right, 3 pi/2 to the left.
    return getAngleAsZeroToTwoPi(std::atan2(v.x, v.y));
}

// Measured clockwise from the forward direction: pi/2 is to the right, pi straight back.
double Utilities::getGuidanceAngleInTopView(const AxisPoint& v) {
    return getAngleAsZeroToTwoPi(std::atan2(v.x, v.stationing));
}

// Positive upwards from the forward direction, in [-pi, pi) unlike the other two views. A vector
// pointing straight back therefore gives -pi.
double Utilities::getGuidanceAngleInSideView(const AxisPoint& v) {
    return getangleAsMinusPiToPi(std::atan2(v.y, v.stationing));
}

// With the direction (s, o, h) and its view angles front f = atan2(o, h), top t = atan2(o, s) and
// side d = atan2(h, s), each solver finds the three squares from its two angles and
// s^2 + o^2 + h^2 = L^2, then reads the signs from the angles: cos t < 0 or cos d < 0 means
// backwards along the axis, sin t < 0 or sin f < 0 to the left, cos f < 0 or sin d < 0 downwards.

AxisPoint Utilities::getGuidanceVectorFromFrontAndTopViewAngles(double front, double top, double L) {
    // Both angles at zero say only that there is no sideways part; they leave the ratio of forward
    // to upward open. The general formula would multiply an infinite A by 0 and give NaN, so the
    // direction along the axis is chosen here, and its reverse in the next case.
    if (angleIsZero(front) && angleIsZero(top)) {
        return AxisPoint(L, 0.0, 0.0);
    }
    if (angleIsZero(front) && angleIsPlusOrMinusPi(top)) {
        return AxisPoint(-L, 0.0, 0.0);
    }
    const double L2 = L * L;
    const double A = 1.0 / Square(std::tan(front));
    const double B = 1.0 / Square(std::tan(top));
    // From h = o / tan f and s = o / tan t follow h2 = A o2 and s2 = B o2, so o2 (1 + A + B) = L2.
    // With both angles pi/4 and L = 3, A and B are 1 and all three squares are 3.
    const double o2 = L2 / ((B + A) + 1.0);
    const double s2 = (L2 - o2) - A * o2;
    // Taken as the remainder so that the three squares add up to L2. Such subtractions can end
    // slightly below 0, which SignedRoot absorbs.
    const double h2 = (L2 - s2) - o2;
    return AxisPoint(SignedRoot(s2, angleInThirdOrFourthQuadrant(top)),
                     SignedRoot(o2, angleInSecondOrThirdQuadrant(top)),
                     SignedRoot(h2, angleInThirdOrFourthQuadrant(front)));
}

AxisPoint Utilities::getGuidanceVectorFromTopAndSideViewAngles(double top, double side, double L) {
    const double L2 = L * L;
    const double tanSide2 = Square(std::tan(side));
    // Here o = s tan t and h = s tan d, so s2 is the common factor. With top = 0, side = pi/4 and
    // L = 2, s2 = 4 / 2 = 2, h2 = 2 and o2 = 0, giving about (1.414, 0, 1.414).
    const double s2 = L2 / ((Square(std::tan(top)) + tanSide2) + 1.0);
    double h2 = s2 * tanSide2;
    const double o2 = (L2 - s2) - h2;
    h2 = (L2 - s2) - o2;
    return AxisPoint(SignedRoot(s2, angleInThirdOrFourthQuadrant(top)),
                     SignedRoot(o2, angleInSecondOrThirdQuadrant(top)),
                     SignedRoot(h2, angleInSecondOrThirdQuadrant(side)));
}

AxisPoint Utilities::getGuidanceVectorFromFrontAndSideViewAngles(double front, double side, double L) {
    if (angleIsZero(front) && angleIsZero(side)) {
        return AxisPoint(L, 0.0, 0.0);
    }
    // A level sideways front angle with side angle 0 again leaves the split between forward and
    // sideways open, and C would be infinite. The whole length goes sideways, to the left if the
    // front angle normalises to more than pi.
    if (angleIsPlusOrMinusHalfPi(front) && angleIsZero(side)) {
        return AxisPoint(0.0, angleInSecondOrThirdQuadrant(front) ? -L : L, 0.0);
    }
    const double L2 = L * L;
    const double C = 1.0 / Square(std::tan(side));
    // With o = h tan f and s = h / tan d, h2 is the common factor. For front = pi/4, side = pi/2
    // and L = 2, C is practically 0, so h2 and o2 are about 2 and s2 about 0.
    const double h2 = L2 / ((Square(std::tan(front)) + C) + 1.0);
    double s2 = C * h2;
    const double o2 = (L2 - h2) - s2;
    s2 = (L2 - h2) - o2;
    return AxisPoint(SignedRoot(s2, angleInThirdOrFourthQuadrant(side)),
                     SignedRoot(o2, angleInSecondOrThirdQuadrant(front)),
                     SignedRoot(h2, angleInThirdOrFourthQuadrant(front)));
}

// Compares the angle as given, without normalising: a full turn of 2 pi does not count as zero, so
// callers pass angles already brought into range.
bool Utilities::angleIsZero(double a) {
    return std::fabs(a) < kAngleTolerance;
}

bool Utilities::angleIsPlusOrMinusPi(double a) {
    angleAsMinusPiToPi(a);
    // The inner magnitude is needed because the normaliser maps pi to -pi, and values just either
    // side of it to opposite signs.
    return std::fabs(std::fabs(a) - kPi) < kAngleTolerance;
}

bool Utilities::angleIsPlusOrMinusHalfPi(double a) {
    angleAsMinusPiToPi(a);
    return std::fabs(std::fabs(a) - kHalfPi) < kAngleTolerance;
}

// True where the cosine is negative, whatever turn the angle is given in: 4.0 normalises to about
// -2.28, whose magnitude exceeds pi/2. Exactly pi/2 gives false, and so does NaN.
bool Utilities::angleInThirdOrFourthQuadrant(double a) {
    angleAsMinusPiToPi(a);
    return std::fabs(a) > kHalfPi;
}

// True where the sine is negative: -0.5 normalises to about 5.78, which is above pi. The borders 0
// and pi give false, so a component of zero size gets no minus sign there.
bool Utilities::angleInSecondOrThirdQuadrant(double a) {
    angleAsZeroToTwoPi(a);
    return a > kPi;
}

// --- Axis calculator wrappers --------------------------------------------------------------

AxisPoint Utilities::absPointToAxisPoint(AxisCalculator& calculator, const Point3D& point, bool use3d,
                                         bool withTransverseSlope) {
    double stationing = 0.0, x = 0.0, y = 0.0;
    // The calculator fills the three outputs by reference and reports failure by its return value.
    // Throwing here keeps the zero defaults from being taken for a computed point.
    if (!calculator.absCoordsToAxisCoords(point.x, point.y, point.z, stationing, x, y, use3d,
                                          withTransverseSlope)) {
        throw std::runtime_error("absCoordsToAxisCoords failed");
    }
    return AxisPoint(stationing, x, y);
}

Point3D Utilities::axisPointToAbsPoint(AxisCalculator& calculator, const AxisPoint& point, bool use3d,
                                       bool withTransverseSlope) {
    double east = 0.0, north = 0.0, height = 0.0;
    // The opposite direction of absPointToAxisPoint; pass the same two switches to both when
    // converting there and back.
    if (!calculator.axisCoordsToAbsCoords(point.stationing, point.x, point.y, east, north, height, use3d,
                                          withTransverseSlope)) {
        throw std::runtime_error("axisCoordsToAbsCoords failed");
    }
    return Point3D(east, north, height);
}

double Utilities::azimuthAtStationing2d(AxisCalculator& calculator, double stationing) {
    double azimuth = 0.0;
    if (!calculator.azimuthAtStng2dRad(stationing, azimuth)) {
        throw std::runtime_error("azimuthAtStng2dRad failed");
    }
    return azimuth;
}

double Utilities::longSlopeAtStationing2d(AxisCalculator& calculator, double stationing) {
    double slope = 0.0;
    if (!calculator.longSlopeAtStng2dRad(stationing, slope)) {
        throw std::runtime_error("longSlopeAtStng2dRad failed");
    }
    return slope;
}

double Utilities::transSlopeAtStationing2d(AxisCalculator& calculator, double stationing) {
    double slope = 0.0;
    // The angle is handed on in the calculator's own sense. The axis-frame functions take percent
    // instead, so convert with transSlopeRadAntiClockwiseToPercentClockwise, which also changes
    // the sign.
    if (!calculator.transSlopeAtStng2dRadAntiClockwise(stationing, slope)) {
        throw std::runtime_error("transSlopeAtStng2dRadAntiClockwise failed");
    }
    return slope;
}

} // namespace Calculations
} // namespace ORX
