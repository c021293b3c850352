#include "alignment/FootBound.h"

#include "alignment/AxisElements.h"

#include "MathCircle.h"
#include "MathClothoid.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace ORX {
namespace Calculations {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kNever = std::numeric_limits<double>::infinity();

// How far past its ends a left-hand arc takes feet in the calculation library's build, along the
// tangent there (CMathCircle::Lot).
constexpr double kArcEndSlack = 0.0005;
// How much an arc is lengthened at either end, in radians, for the box of the feet of points at
// least a metre from its centre: such a foot lies at most asin(0.0005) past an end.
constexpr double kArcBoxOverrun = 0.001;
// Points this close to an arc's centre, in metres, may have feet further round its circle.
constexpr double kNearCentre = 1.0;
// A clothoid no longer than this (metres) has trial lengths outside its ends: its foot search
// keeps them 0.0001 m inside either end, which it cannot do.
constexpr double kShortestClothoid = 0.0002;

// The slack of a bound for rounding: a millimetre, and more for coordinates far from the origin.
double Slack(double scale) {
    return 1e-3 + 1e-9 * scale;
}

double Squared(double x, double y) {
    return x * x + y * y;
}

double DistanceSquaredToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : t > 1.0 ? 1.0 : t;
    return Squared(px - (ax + t * dx), py - (ay + t * dy));
}

bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return true;
}

// A bound less its slack, never below 0; 0 for NaN, so that the element is evaluated.
double LessSlack(double distance, double slack) {
    const double d = distance - slack;
    return d > 0.0 ? d : 0.0;
}

// The largest magnitudes of the second derivatives of the unit clothoid's series at |t| up to tm,
// term by term (each term grows with |t|): x'' = -t^3/2 + t^7/48 - t^11/3840 and
// y'' = t - t^5/8 + t^9/384 - t^13/46080.
double SeriesCurvatureBound(double tm) {
    const double t2 = tm * tm;
    const double t3 = t2 * tm, t5 = t3 * t2, t7 = t5 * t2, t9 = t7 * t2, t11 = t9 * t2, t13 = t11 * t2;
    const double x = t3 / 2.0 + t7 / 48.0 + t11 / 3840.0;
    const double y = tm + t5 / 8.0 + t9 / 384.0 + t13 / 46080.0;
    return std::sqrt(x * x + y * y);
}

// The clothoid length from the origin of the record's point at the length l (the record form's r).
double ClothoidLengthAt(const zeplib::CAxisComplexSpec& record, double l) {
    const double A = record.m_Parameter.Double();
    const double A2 = A * A;
    const double Ls = record.m_StartPoint.m_Length.Double(), Le = record.m_EndPoint.m_Length.Double();
    const double Rs = record.m_StartPoint.m_Radius.Double(), Re = record.m_EndPoint.m_Radius.Double();
    switch (record.m_ShapeType) {
        case 0:
            return l - Ls;
        case 1:
            return Le - l;
        case 2:
            return (Rs == 0.0 ? 0.0 : A2 / std::fabs(Rs)) + l - Ls;
        default:
            return (Re == 0.0 ? 0.0 : A2 / std::fabs(Re)) + Le - l;
    }
}

} // namespace

CFootBound CFootBound::of(const CHoralElement& element) {
    CFootBound b;
    const CHoralElement* start = element.previousHoral();
    if (start == nullptr) {
        return b;
    }
    const double ax = start->pointX(), ay = start->pointY();
    const double bx = element.pointX(), by = element.pointY();
    if (!AllFinite({ax, ay, bx, by, start->stationing(), element.stationing(), element.endRadius(),
                    element.startRadius(), element.parameter()})) {
        return b;
    }
    const double scale = std::max({std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
    b.m_Slack = Slack(scale);
    b.m_P[0] = ax;
    b.m_P[1] = ay;
    b.m_P[2] = bx;
    b.m_P[3] = by;
    b.m_nPoints = 2;
    switch (element.kind()) {
        case ElementKind::Straight:
            // The foot lies on the segment.
            b.m_Shape = Segment;
            break;
        case ElementKind::Arc: {
            // The foot lies on the circle where the radius through the point meets it, and only for
            // points in the wedge of the arc (widened at the ends of a left-hand arc).
            const double R = element.endRadius();
            const zeplib::CZCoordinate centre =
                zeplib::CMathCircle::Center(start->point(), element.point(), zeplib::CZLength(R));
            const double cx = centre.East().Double(), cy = centre.North().Double();
            if (R == 0.0 || !AllFinite({cx, cy})) {
                return b;
            }
            b.m_Shape = Arc;
            b.m_CentreX = cx;
            b.m_CentreY = cy;
            b.m_Radius = std::fabs(R);
            b.m_bLeftHand = !(R > 0.0);
            b.m_Slack = Slack(std::max({scale, std::fabs(cx), std::fabs(cy)}));
            // The azimuths of the ends from the centre, as the arc's foot takes them.
            const zeplib::CZAzimuth a1 = (start->point() - centre).Azimuth();
            const zeplib::CZAzimuth a2 = (element.point() - centre).Azimuth();
            b.m_Cos1 = a1.Cos();
            b.m_Sin1 = a1.Sin();
            b.m_Cos2 = a2.Cos();
            b.m_Sin2 = a2.Sin();
            // The arc runs clockwise (by azimuth) from a1 to a2 when it turns right, from a2 to a1
            // when it turns left.
            double from = b.m_bLeftHand ? a2.Double() : a1.Double();
            double sweep = std::fmod((b.m_bLeftHand ? a1.Double() - a2.Double() : a2.Double() - a1.Double()) +
                                         2.0 * kTwoPi,
                                     kTwoPi);
            from -= kArcBoxOverrun;
            sweep += 2.0 * kArcBoxOverrun;
            double* box = b.m_Box;
            box[0] = std::min(ax, bx);
            box[1] = std::min(ay, by);
            box[2] = std::max(ax, bx);
            box[3] = std::max(ay, by);
            const auto take = [box, cx, cy, &b](double azimuth) {
                const double x = cx + b.m_Radius * std::sin(azimuth), y = cy + b.m_Radius * std::cos(azimuth);
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            };
            take(from);
            take(from + std::min(sweep, kTwoPi));
            for (int quarter = 0; quarter < 4; ++quarter) {
                const double azimuth = quarter * kPi / 2.0;
                if (sweep >= kTwoPi || std::fmod(azimuth - from + 2.0 * kTwoPi, kTwoPi) <= sweep) {
                    take(azimuth);
                }
            }
            break;
        }
        case ElementKind::Clothoid: {
            // The foot is a point of the record form at a length between the ends. Between two
            // samples the curve departs from their chord by at most an eighth of the squared
            // step times the largest second derivative there, which the terms of the series bound.
            zeplib::CAxisComplexSpec record;
            element.toComplexSpec(record);
            const double A = record.m_Parameter.Double();
            const double Ls = record.m_StartPoint.m_Length.Double(), Le = record.m_EndPoint.m_Length.Double();
            if (!(A > 0.0) || !(Le - Ls > kShortestClothoid)) {
                return b;
            }
            double departure = 0.0;
            double previousR = 0.0, previousL = Ls;
            for (int k = 0; k <= kChords; ++k) {
                const double l = k == kChords ? Le : Ls + (Le - Ls) * k / kChords;
                zeplib::CAxisPointSpec spec;
                zeplib::CMathClothoid::Kleinpunkt(record, zeplib::CZLength(l), &spec);
                b.m_P[2 * k] = spec.m_Coordinate.East().Double();
                b.m_P[2 * k + 1] = spec.m_Coordinate.North().Double();
                const double r = ClothoidLengthAt(record, l);
                if (!AllFinite({b.m_P[2 * k], b.m_P[2 * k + 1], r})) {
                    return CFootBound();
                }
                if (k > 0) {
                    const double step = l - previousL;
                    const double tm = std::max(std::fabs(r), std::fabs(previousR)) / A;
                    departure = std::max(departure, step * step / 8.0 * SeriesCurvatureBound(tm) / A);
                }
                previousR = r;
                previousL = l;
                b.m_Slack = std::max(b.m_Slack, Slack(std::fabs(b.m_P[2 * k]) + std::fabs(b.m_P[2 * k + 1])));
            }
            if (!std::isfinite(departure)) {
                return CFootBound();
            }
            b.m_nPoints = kChords + 1;
            b.m_Departure = departure;
            b.m_Shape = Polyline;
            break;
        }
        default:
            break;
    }
    return b;
}

double CFootBound::segmentDistance(double px, double py) const {
    return std::sqrt(DistanceSquaredToSegment(px, py, m_P[0], m_P[1], m_P[2], m_P[3]));
}

double CFootBound::polylineDistance(double px, double py) const {
    double least = kNever;
    for (int k = 1; k < m_nPoints; ++k) {
        least = std::min(least, DistanceSquaredToSegment(px, py, m_P[2 * k - 2], m_P[2 * k - 1], m_P[2 * k],
                                                         m_P[2 * k + 1]));
    }
    return std::sqrt(least);
}

// The arc's foot takes p's components along the tangents at its ends: on a right-hand arc p lies
// in its wedge when it is not behind the start's tangent and not ahead of the end's; a left-hand
// arc allows half a millimetre either way. Rounding is allowed for on top of that, so a point that
// is not in the wedge here gets no OnElement foot.
double CFootBound::arcOnElement(double px, double py, bool& mayBeOnElement) const {
    const double atStart = (px - m_P[0]) * m_Cos1 - (py - m_P[1]) * m_Sin1;
    const double atEnd = (px - m_P[2]) * m_Cos2 - (py - m_P[3]) * m_Sin2;
    const double rounding = 1e-9 + 1e-12 * (std::fabs(px - m_CentreX) + std::fabs(py - m_CentreY) + m_Radius);
    if (m_bLeftHand) {
        mayBeOnElement = !(atStart > kArcEndSlack + rounding) && !(atEnd < -kArcEndSlack - rounding);
    } else {
        mayBeOnElement = !(atStart < -rounding) && !(atEnd > rounding);
    }
    return std::fabs(std::sqrt(Squared(px - m_CentreX, py - m_CentreY)) - m_Radius);
}

double CFootBound::onElement(double px, double py) const {
    switch (m_Shape) {
        case Segment: {
            // Beyond either end, by more than rounding, the foot is clamped.
            const double dx = m_P[2] - m_P[0], dy = m_P[3] - m_P[1];
            const double length = std::sqrt(dx * dx + dy * dy);
            if (length > 0.0) {
                const double along = ((px - m_P[0]) * dx + (py - m_P[1]) * dy) / length;
                const double rounding = 1e-6 + 1e-9 * (std::fabs(along) + length);
                if (along < -rounding || along > length + rounding) {
                    return kNever;
                }
            }
            return LessSlack(segmentDistance(px, py), m_Slack);
        }
        case Arc: {
            bool mayBe = true;
            const double d = arcOnElement(px, py, mayBe);
            return mayBe ? LessSlack(d, m_Slack) : kNever;
        }
        case Polyline:
            return LessSlack(polylineDistance(px, py) - m_Departure, m_Slack);
        default:
            return 0.0;
    }
}

double CFootBound::anyFoot(double px, double py) const {
    switch (m_Shape) {
        case Segment:
            return LessSlack(segmentDistance(px, py), m_Slack);
        case Arc: {
            bool mayBe = true;
            const double d = arcOnElement(px, py, mayBe);
            if (mayBe) {
                return LessSlack(d, m_Slack);
            }
            const double toEnd =
                std::min(Squared(px - m_P[0], py - m_P[1]), Squared(px - m_P[2], py - m_P[3]));
            return LessSlack(std::sqrt(toEnd), m_Slack);
        }
        case Polyline:
            return LessSlack(polylineDistance(px, py) - m_Departure, m_Slack);
        default:
            return 0.0;
    }
}

bool CFootBound::box(double& minX, double& minY, double& maxX, double& maxY) const {
    if (m_Shape == Unbounded) {
        return false;
    }
    if (m_Shape == Arc) {
        minX = m_Box[0];
        minY = m_Box[1];
        maxX = m_Box[2];
        maxY = m_Box[3];
    } else {
        minX = maxX = m_P[0];
        minY = maxY = m_P[1];
        for (int k = 1; k < m_nPoints; ++k) {
            minX = std::min(minX, m_P[2 * k]);
            maxX = std::max(maxX, m_P[2 * k]);
            minY = std::min(minY, m_P[2 * k + 1]);
            maxY = std::max(maxY, m_P[2 * k + 1]);
        }
    }
    const double widen = m_Departure + m_Slack;
    minX -= widen;
    minY -= widen;
    maxX += widen;
    maxY += widen;
    return true;
}

bool CFootBound::centreBox(double& minX, double& minY, double& maxX, double& maxY) const {
    if (m_Shape != Arc) {
        return false;
    }
    const double reach = kNearCentre + m_Slack;
    minX = m_CentreX - reach;
    minY = m_CentreY - reach;
    maxX = m_CentreX + reach;
    maxY = m_CentreY + reach;
    return true;
}

} // namespace Calculations
} // namespace ORX
