/*
 * Converts between polar measurements and coordinates, and relates points to the straight beam
 * through two reference points. calcLaserTarget goes from a stationing and two offsets to a
 * position: pointAlongLine gives the foot on the beam and calcLineFrame the two directions across
 * it. calcLaserDeviation goes the other way, from a measured point to the offsets, and then calls
 * calcLaserTarget with zero offsets to get the foot. Angles are in radians, and nothing is kept
 * between calls.
 */
#include "ORX_MeasGeometry.h"

#include "TpiObservation.h"

#include "CalculationTypes.h"
#include "Utilities.h"

#include <cmath>

namespace ORXApplications {

using ORX::Calculations::MeasurementPolar;
using ORX::Calculations::Point3D;
using ORX::Calculations::Utilities;
using zeplib::CZ3DCoordinate;

namespace {

bool isZero(double value) {
    return std::fabs(value) < c_dGeometryEpsilon;
}

// The station as the instrument's coordinate record holds it: the polar conversions work on the
// values read back from it.
Point3D stationThroughRecord(const CZ3DCoordinate& station) {
    TPI::ObservationC record;
    record.SetKind(3, 1, 2);
    record.SetFormat(15, 10);
    record.SetEast(station.East().Double());
    record.SetNorth(station.North().Double());
    record.SetHeight(station.Elevation().Double());
    return Point3D(record.GetEast(), record.GetNorth(), record.GetHeight());
}

Point3D toPoint(const CZ3DCoordinate& c) {
    return Point3D(c.East().Double(), c.North().Double(), c.Elevation().Double());
}

CZ3DCoordinate difference(const CZ3DCoordinate& to, const CZ3DCoordinate& from) {
    CZ3DCoordinate d(to);
    d -= from;
    return d;
}

CZ3DCoordinate position(const CAxisPoint& reference) {
    // The axis coordinate supplies only east and north here; the height is a separate member of
    // the axis point.
    return CZ3DCoordinate(reference.m_AxisPointSpec.m_Coordinate.East(),
                          reference.m_AxisPointSpec.m_Coordinate.North(), reference.m_Height);
}

// A beam whose horizontal part vanishes (or which has no length at all).
bool isVertical(const CZ3DCoordinate& beam) {
    return (isZero(beam.North().Double()) && isZero(beam.East().Double())) || isZero(beam.Length().Double());
}

} // namespace

bool calcPolarToPoint(const CZ3DCoordinate& station, const CZ3DCoordinate& target, double& hz, double& v,
                      double& slopeDistance) {
    // Only the station passes through the record; the target is used as given. There is no failure
    // path, so the return value is true for every input.
    const MeasurementPolar polar =
        Utilities::convertToPolarMeasurement(stationThroughRecord(station), toPoint(target));
    hz = polar.horAngle;
    v = polar.verAngle;
    slopeDistance = polar.slopeDist;
    return true;
}

bool calcPointFromPolar(CZ3DCoordinate& point, const CZ3DCoordinate& station, double hz, double v,
                        double slopeDistance) {
    // The conversion yields the offset from the instrument, to which the station is added. Hz has
    // to be a computed direction, not a raw instrument reading.
    const Point3D local = Utilities::convertToLocalCoordinates(MeasurementPolar(hz, v, slopeDistance));
    const Point3D sum = stationThroughRecord(station) + local;
    point = CZ3DCoordinate(sum.x, sum.y, sum.z);
    return true;
}

// Returns the azimuth of the line and puts the point at distance d from a, measured along the
// slope. d is not limited to the stretch between the points: from (0, 0, 0) towards (3, 4, 0), d =
// 10 gives (6, 8, 0), and a negative d lies before a.
double pointAlongLine(const CZ3DCoordinate& a, const CZ3DCoordinate& b, double d, CZ3DCoordinate& point) {
    const CZ3DCoordinate line = difference(b, a);
    const double east = line.East().Double();
    const double north = line.North().Double();
    const double height = line.Elevation().Double();
    // A vertical line has no azimuth, so 0 is returned, and d counts towards b: with a at height
    // 100 and b at 90, d = 3 gives 97. When both points coincide, the result is a itself.
    if (isZero(north) && isZero(east)) {
        point = a;
        if (!isZero(height)) {
            point.Elevation(a.Elevation().Double() + (height < 0.0 ? -d : d));
        }
        return 0.0;
    }
    const double length = std::sqrt(north * north + east * east + height * height);
    if (isZero(length) || isZero(d)) {
        point = a;
    } else {
        point = CZ3DCoordinate(a.East().Double() + east / length * d, a.North().Double() + north / length * d,
                               a.Elevation().Double() + height / length * d);
    }
    return line.Azimuth().Double();
}

// The azimuth must belong to the same direction, otherwise the two results are not perpendicular
// unit vectors. For a line due north with direction (0, 4, 3) and length 5, right is (1, 0, 0) and
// normal is (0, −0.6, 0.8).
void calcLineFrame(double azimuth, const CZ3DCoordinate& direction, double length, CZ3DCoordinate& right,
                   CZ3DCoordinate& normal) {
    // North turned by 3π/2 − az: the horizontal direction to the right of the line.
    const double ue = std::cos(azimuth);
    const double un = -std::sin(azimuth);
    double we = 0.0;
    double wn = 1.0;
    double wh = 0.0;
    // Without a usable length the division is skipped and the line counts as level and pointing
    // north.
    if (std::fabs(length) > c_dGeometryEpsilon) {
        we = direction.East().Double() / length;
        wn = direction.North().Double() / length;
        wh = direction.Elevation().Double() / length;
    }
    right = CZ3DCoordinate(ue, un, 0.0);
    // n = u × w, with u.height = 0.
    normal = CZ3DCoordinate(un * wh, -ue * wh, ue * wn - un * we);
}

CAxisPoint calcLaserTarget(const CAxisPoint& reference1, const CAxisPoint& reference2, double stationing,
                           double x, double y) {
    const CZ3DCoordinate p1 = position(reference1);
    const CZ3DCoordinate p2 = position(reference2);
    CZ3DCoordinate base;
    // Stationing runs along the inclined beam, not along its plan: with reference1 at 100, a
    // stationing of 130 lies 30 m up or down the slope from it.
    const double azimuth =
        pointAlongLine(p1, p2, stationing - reference1.m_AxisPointSpec.m_Length.Double(), base);

    double east = base.East().Double();
    double north = base.North().Double();
    double height = base.Elevation().Double();
    if (!isZero(x) || !isZero(y)) {
        const CZ3DCoordinate beam = difference(p2, p1);
        // Across a vertical beam there is no right or up, so x is taken as east and y as north;
        // calcLaserDeviation uses the same convention.
        if (isVertical(beam)) {
            east += x;
            north += y;
        } else {
            CZ3DCoordinate u;
            CZ3DCoordinate n;
            calcLineFrame(azimuth, beam, beam.Length().Double(), u, n);
            east += x * u.East().Double() + y * n.East().Double();
            north += x * u.North().Double() + y * n.North().Double();
            height += y * n.Elevation().Double();
        }
    }

    // Azimuth, position and stationing are those of the beam point, while radius and slopes are
    // copied from reference1 without being adapted to the new stationing.
    CAxisPoint target;
    target.m_AxisPointSpec.m_Azimuth = zeplib::CZAzimuth(azimuth);
    target.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(east, north);
    target.m_AxisPointSpec.m_Radius = reference1.m_AxisPointSpec.m_Radius;
    target.m_AxisPointSpec.m_Length = stationing;
    target.m_Height = height;
    target.m_LongSlope = reference1.m_LongSlope;
    target.m_TransSlope = reference1.m_TransSlope;
    target.m_bAxisValid = false;
    target.m_bPlanValid = false;
    return target;
}

CAxisPoint calcLaserDeviation(const CAxisPoint& reference1, const CAxisPoint& reference2,
                              const CZ3DCoordinate& measured, double& x, double& y) {
    const CZ3DCoordinate p1 = position(reference1);
    const CZ3DCoordinate beam = difference(position(reference2), p1);
    const CZ3DCoordinate relative = difference(measured, p1);
    const double me = relative.East().Double();
    const double mn = relative.North().Double();
    const double mh = relative.Elevation().Double();
    const double start = reference1.m_AxisPointSpec.m_Length.Double();

    if (isVertical(beam)) {
        // Stationing grows in the direction of the beam: on a downward beam starting at 100, a
        // point 5 m below reference1 gets 105.
        const double stationing = beam.Elevation().Double() < 0.0 ? start - mh : start + mh;
        const CAxisPoint target = calcLaserTarget(reference1, reference2, stationing, 0.0, 0.0);
        x = measured.East().Double() - target.m_AxisPointSpec.m_Coordinate.East().Double();
        y = measured.North().Double() - target.m_AxisPointSpec.m_Coordinate.North().Double();
        return target;
    }

    const double azimuth = beam.Azimuth().Double();
    // The horizontal part turned by 3π/2 + az: along the beam and across it to the right.
    const double along = me * std::sin(azimuth) + mn * std::cos(azimuth);
    x = me * std::cos(azimuth) - mn * std::sin(azimuth);
    // A remainder below the epsilon becomes exactly 0, which also removes a minus sign left by
    // rounding.
    if (isZero(x)) {
        x = 0.0;
    }
    // The beam's rise: β is the azimuth of (horizontal length, height), π/2 − elevation. The
    // horizontal length is taken from its own components, never as the root of L² − height², which
    // rounding can make negative.
    const double be = beam.East().Double();
    const double bn = beam.North().Double();
    const double horizontal = std::sqrt(be * be + bn * bn);
    const double beta = zeplib::CZCoordinate(horizontal, beam.Elevation().Double()).Azimuth().Double();
    // For a beam due north that rises 3 on 4, sin β is 0.8 and cos β 0.6. A point 8 m north of and
    // 7 m above reference1 gets y = 5.6 − 4.8 = 0.8, and 6.4 + 4.2 = 10.6 m along the beam.
    y = mh * std::sin(beta) - along * std::cos(beta);
    if (isZero(y)) {
        y = 0.0;
    }
    const double alongBeam = along * std::sin(beta) + mh * std::cos(beta);
    // The returned point is the foot on the beam, not the measured point; its stationing together
    // with x and y leads calcLaserTarget back to the measured point, apart from rounding and the
    // epsilon.
    return calcLaserTarget(reference1, reference2, start + alongBeam, 0.0, 0.0);
}

} // namespace ORXApplications
