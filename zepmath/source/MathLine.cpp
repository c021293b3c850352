/*
 * Computes straight-line geometry on east and north coordinates: points at a given length,
 * perpendicular feet, and crossings of lines and segments. Segment crossings are found in two
 * stages: CrossLines treats both inputs as infinite lines, then IsPointOnLineSegment tests the
 * result by projecting it with Lot and measuring how far it lies from its foot. Which body of
 * CrossLines is compiled depends on ZEP_CALC_BUILD, and both write the output point only for a
 * single crossing. Nothing is kept between calls, so results depend on the arguments alone.
 */
#include "MathLine.h"

ZEPLIB_NAMESPACE_BEGIN

namespace {

// How far a point may lie off a segment and still count as on it.
constexpr double kOnSegmentTolerance = 0x1p-23;

// Lets a caller pass null when only the kind of intersection matters.
void Write(CZCoordinate* out, const CZCoordinate& value) {
    if (out != nullptr) {
        *out = value;
    }
}

// The vector turned into the frame of a straight of azimuth az: east along it, north to its left.
CZCoordinate ToFrame(CZCoordinate v, const CZAzimuth& az) {
    // This angle and the one in FromFrame add up to a full turn plus nothing else, so the two
    // rotations undo each other; change them only together.
    return v.Rotate(CZAngle(CZPi) + CZAngle(CZPidiv2) + az);
}

// A frame vector of a straight of azimuth az turned back into the world.
CZCoordinate FromFrame(CZCoordinate v, const CZAzimuth& az) {
    return v.Rotate(CZAngle(CZPidiv2) - az);
}

#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD

// The calculation library's crossing of two lines: the determinant formula. Slopes are compared
// only to recognise one and the same line.
TIntersectionResult::Type CrossLines(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& c,
                                     const CZCoordinate& d, CZCoordinate* out) {
    const double ae = a.East().Double(), an = a.North().Double();
    const double be = b.East().Double(), bn = b.North().Double();
    const double ce = c.East().Double(), cn = c.North().Double();
    const double de = d.East().Double(), dn = d.North().Double();
    // Two north-south lines have no slope to compare, so their east values alone decide between
    // one line and two parallels.
    if (be - ae == 0.0 && de - ce == 0.0) {
        return ae == ce ? TIntersectionResult::Collinear : TIntersectionResult::NoIntersection;
    }
    // With one line north-south its slope could never equal the other's, so only two sloped
    // lines are compared.
    if (be - ae != 0.0 && de - ce != 0.0) {
        const double m1 = (bn - an) / (be - ae);
        const double m2 = (dn - cn) / (de - ce);
        if (m1 == m2 && an - m1 * ae == cn - m2 * ce) {
            return TIntersectionResult::Collinear;
        }
    }
    // Zero for parallel lines, and also when the two points of one line coincide, since both its
    // differences are then 0. The test has to come before the reciprocal below.
    const double det = (ae - be) * (cn - dn) - (ce - de) * (an - bn);
    if (det == 0.0) {
        return TIntersectionResult::NoIntersection;
    }
    const double p = ae * bn - an * be;
    const double q = ce * dn - cn * de;
    const double f = 1.0 / det;
    // For (0,0)-(2,2) and (0,2)-(2,0), det is -8, p is 0 and q is -4, which gives east = north =
    // -8 / -8 = 1.
    Write(out, CZCoordinate(((ce - de) * p - (ae - be) * q) * f, ((cn - dn) * p - (an - bn) * q) * f));
    return TIntersectionResult::OneIntersection;
}

#else

// The crossing of two lines in slope form, north = m * east + q. Only exact tests guard the
// divisions, so nearly north-south lines get very large slopes.
TIntersectionResult::Type CrossLines(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& c,
                                     const CZCoordinate& d, CZCoordinate* out) {
    const CZCoordinate d1 = b - a;
    const CZCoordinate d2 = d - c;
    const double d1e = d1.East().Double();
    const double d2e = d2.East().Double();
    if (d1e == 0.0 && d2e == 0.0) {
        return a.East() == c.East() ? TIntersectionResult::Collinear : TIntersectionResult::NoIntersection;
    }
    // Exactly one line is north-south here, as the case of both has already returned. Its east is
    // the crossing's east, and the other line supplies the north: at east 3, a line with m = 2 and
    // q = 1 gives 7.
    if (d1e == 0.0 || d2e == 0.0) {
        const CZCoordinate& northSouthPoint = d1e == 0.0 ? a : c;
        const CZCoordinate& otherPoint = d1e == 0.0 ? c : a;
        const CZCoordinate& otherDirection = d1e == 0.0 ? d2 : d1;
        const double m = otherDirection.North().Double() / otherDirection.East().Double();
        const double q = otherPoint.North().Double() - m * otherPoint.East().Double();
        const double east = northSouthPoint.East().Double();
        Write(out, CZCoordinate(east, m * east + q));
        return TIntersectionResult::OneIntersection;
    }
    const double m1 = d1.North().Double() / d1e;
    const double m2 = d2.North().Double() / d2e;
    const double q1 = a.North().Double() - m1 * a.East().Double();
    const double q2 = c.North().Double() - m2 * c.East().Double();
    if (m1 == m2) {
        return q1 == q2 ? TIntersectionResult::Collinear : TIntersectionResult::NoIntersection;
    }
    // Follows from m1 * east + q1 = m2 * east + q2. With slopes 1 and -1 and intercepts 0 and 2,
    // east is 2 / 2 = 1.
    const double east = (q2 - q1) / (m1 - m2);
    Write(out, CZCoordinate(east, m1 * east + q1));
    return TIntersectionResult::OneIntersection;
}

#endif

} // namespace

CZLength CMathLine::Length(const CZCoordinate& a, const CZCoordinate& b) {
    return (b - a).Length();
}

// The length counts from a and is not clamped, so a negative value or one above the total extends
// the line past its ends. m_Length of the output is left for the caller to set.
void CMathLine::Kleinpunkt(const CZCoordinate& a, const CZCoordinate& b, const CZLength& length,
                           CAxisPointSpec* out) {
    if (out == nullptr) {
        return;
    }
    const CZCoordinate d = b - a;
    const CZLength total = d.Length();
    // Without a direction there is no azimuth and the ratio below would divide by zero, so only
    // the coordinate is written.
    if (total == 0.0) {
        out->m_Coordinate = a;
        return;
    }
    // At the exact ends the given points are copied, which keeps them free of rounding. In between
    // the vector is scaled: from (0,0) to (30,40), length 25 of 50 gives (15,20).
    if (length == 0.0) {
        out->m_Coordinate = a;
    } else if (length == total) {
        out->m_Coordinate = b;
    } else {
        out->m_Coordinate = a + d * (length / total);
    }
    out->m_Azimuth = d.Azimuth();
    out->m_Radius = 0.0;
}

// Projects p onto the segment and reports the foot, with m_Length counted from a. OnElement says
// only that the foot falls within the segment; p itself may lie far to the side.
TPointMathResult::Type CMathLine::Lot(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& p,
                                      CAxisPointSpec* out) {
    // Copies, as the point or an end may be a member of the output.
    const CZCoordinate start(a), end(b), point(p);
    CAxisPointSpec scratch;
    // With a null output the results go to the scratch object, so the code below needs no further
    // checks.
    CAxisPointSpec& foot = out != nullptr ? *out : scratch;
    const CZCoordinate d = end - start;
    const CZAzimuth az = d.Azimuth();
    const double along = ToFrame(point - start, az).East().Double();
    const CZLength total = d.Length();

    foot.m_Radius = 0.0;
    foot.m_Azimuth = az;
    if (along > total.Double()) {
        foot.m_Coordinate = end;
        foot.m_Length = total;
        // Rounding can push the projection of the end itself slightly past the total, so a point
        // equal to the end still counts as on the element. The start is handled alike.
        return point == end ? TPointMathResult::OnElement : TPointMathResult::BeyondEnd;
    }
    if (along < 0.0) {
        foot.m_Coordinate = start;
        foot.m_Length = 0.0;
        return point == start ? TPointMathResult::OnElement : TPointMathResult::BeforeStart;
    }
    foot.m_Length = along;
    // For a segment from (0,0) to (0,10) and the point (3,4), along is 4 and the foot is (0,4);
    // the sideways 3 is dropped.
    foot.m_Coordinate = start + FromFrame(CZCoordinate(along, 0.0), az);
    return TPointMathResult::OnElement;
}

CZCoordinate CMathLine::PointOnLine(const CZCoordinate& p, const CZAzimuth& az, const CZLength& length) {
    // Azimuths run clockwise from north, hence the sine for east and the cosine for north.
    return p + CZCoordinate(length.Double() * az.Sin(), length.Double() * az.Cos());
}

TIntersectionResult::Type CMathLine::IntLineLine(const CZCoordinate& a, const CZCoordinate& b,
                                                 const CZCoordinate& c, const CZCoordinate& d,
                                                 CZCoordinate* out) {
    return CrossLines(a, b, c, d, out);
}

TIntersectionResult::Type CMathLine::IntLineLine(const CZCoordinate& p1, const CZAzimuth& az1,
                                                 const CZCoordinate& p2, const CZAzimuth& az2,
                                                 CZCoordinate* out) {
    // Each line gets a second point 200 m along its azimuth.
    const CZLength reach(200.0);
    // The reach only fixes the direction. The lines stay infinite, so the crossing may lie farther
    // away or behind either point.
    return IntLineLine(p1, PointOnLine(p1, az1, reach), p2, PointOnLine(p2, az2, reach), out);
}

// Only c-d is bounded; a-b counts as an infinite line. When the crossing misses the segment, the
// result is NoIntersection although the output already holds the crossing of the two lines.
TIntersectionResult::Type CMathLine::IntLineLineSegment(const CZCoordinate& a, const CZCoordinate& b,
                                                        const CZCoordinate& c, const CZCoordinate& d,
                                                        CZCoordinate* out) {
    // Copied because the output may be c or d, which would be overwritten before the segment test
    // reads them.
    const CZCoordinate segmentStart(c), segmentEnd(d);
    CZCoordinate scratch;
    CZCoordinate& crossing = out != nullptr ? *out : scratch;
    const TIntersectionResult::Type lines = IntLineLine(a, b, segmentStart, segmentEnd, &crossing);
    if (lines != TIntersectionResult::OneIntersection) {
        return lines;
    }
    return IsPointOnLineSegment(segmentStart, segmentEnd, crossing) ? TIntersectionResult::OneIntersection
                                                                    : TIntersectionResult::NoIntersection;
}

TIntersectionResult::Type CMathLine::IntLineSegmentLineSegment(const CZCoordinate& a, const CZCoordinate& b,
                                                               const CZCoordinate& c, const CZCoordinate& d,
                                                               CZCoordinate* out) {
    // The first crossing call may overwrite an input that is also the output, and all four points
    // are needed again afterwards.
    const CZCoordinate pa(a), pb(b), pc(c), pd(d);
    const TIntersectionResult::Type onSecond = IntLineLineSegment(pa, pb, pc, pd, out);
    if (onSecond == TIntersectionResult::NoIntersection) {
        return onSecond;
    }
    if (onSecond == TIntersectionResult::Collinear) {
        // Two overlapping segments on one line have at least one end of one lying on the other, so
        // four end tests are enough. Touching ends count as overlap, and no point is written.
        const bool overlap = IsPointOnLineSegment(pa, pb, pc) || IsPointOnLineSegment(pa, pb, pd) ||
                             IsPointOnLineSegment(pc, pd, pa) || IsPointOnLineSegment(pc, pd, pb);
        return overlap ? TIntersectionResult::Collinear : TIntersectionResult::NoIntersection;
    }
    // The roles are swapped so the crossing, already found on c-d, is also tested against a-b. For
    // (0,0)-(1,1) and (0,4)-(4,0) the lines cross at (2,2), which is on the second segment but
    // past the first, giving NoIntersection.
    return IntLineLineSegment(pc, pd, pa, pb, out);
}

bool CMathLine::IsPointOnLineSegment(const CZCoordinate& a, const CZCoordinate& b, const CZCoordinate& p) {
    CAxisPointSpec foot;
    // Points past an end are rejected here, so the tolerance below acts only sideways.
    if (Lot(a, b, p, &foot) != TPointMathResult::OnElement) {
        return false;
    }
    return (p - foot.m_Coordinate).Length().Double() <= kOnSegmentTolerance;
}

CMathLine& CMathLine::operator=(const CMathLine&) = default;

ZEPLIB_NAMESPACE_END
