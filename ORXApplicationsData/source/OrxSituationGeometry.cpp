// The geometry of a horizontal alignment element given by two consecutive situation records, and
// the builders of situation records from start values.

#include "OrxDataHelper.h"

#include "MathCbcParabol.h"
#include "MathCircle.h"
#include "MathClothoid.h"
#include "MathLine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ORXApplicationsData {

using zeplib::CAxisComplexSpec;
using zeplib::CAxisPointSpec;
using zeplib::CZAzimuth;
using zeplib::CZCoordinate;
using zeplib::CZLength;

namespace {

// Radii up to this magnitude count as a straight in the clothoid parameter.
constexpr double kZeroRadius = 1.1920928955078125e-07; // 2^-23

// East comes first, then north. Both are plain doubles, so swapped arguments would compile
// unnoticed.
CZCoordinate pointOf(const OrxSituationElement& record) {
    return CZCoordinate(record.east, record.north);
}

// The radius is passed separately because the start of a transition may need another one than its
// record holds. The azimuth is not set here.
void setPointSpec(CAxisPointSpec& point, const OrxSituationElement& record, double radius) {
    point.m_Coordinate = pointOf(record);
    point.m_Length = record.stationing;
    point.m_Radius = radius;
}

// The record of an element that ends at the point, the given length after the stationing.
OrxSituationElement endRecord(TSituationType::Type type, double stationing, double length,
                              const CZCoordinate& end, double radius) {
    OrxSituationElement record;
    record.type = type;
    // The record describes the end point: a start at 100 and a length of 25 give 125. The
    // parameter is not set here; situationClothoidElement adds it afterwards.
    record.stationing = stationing + length;
    record.east = end.East().Double();
    record.north = end.North().Double();
    record.radius = radius;
    return record;
}

// The noreturn attribute matters to lengthAtSituationElement, whose default branch has no return
// value.
[[noreturn]] void throwInvalidType() {
    throw std::runtime_error("invalid situation element type");
}

} // namespace

// The previous record supplies the start point and the element itself the end point, so the two
// must be neighbours in this order.
CAxisComplexSpec OrxDataHelper::getComplexSpecification(const OrxSituationElement& previous,
                                                        OrxSituationElement element) {
    CAxisComplexSpec transition;
    // A transition that follows a transition starts from a straight, whatever the radius stored
    // with the previous record.
    const bool afterTransition = previous.type == TSituationType::Clothoid ||
                                 previous.type == TSituationType::CubicParabola || previous.type == 5;
    // With a stored radius of 500, a previous circle gives a start radius of 500 and a previous
    // clothoid gives 0.
    setPointSpec(transition.m_StartPoint, previous, afterTransition ? 0.0 : previous.radius);
    setPointSpec(transition.m_EndPoint, element, element.radius);
    // The sign of the stored parameter is dropped, so -200 and 200 describe the same transition.
    transition.m_Parameter = std::fabs(element.parameter);
    // Comes last because it works on the structure with both points and the parameter filled in.
    zeplib::CMathComplexShape::GetComplextype(&transition);
    return transition;
}

// Gives the azimuth at the start of the element. Line and circle are evaluated at distance 0.0,
// the transitions at previous.stationing, the length that setPointSpec gave their start point. A
// begin point has no element before it and throws.
double OrxDataHelper::azimuthAtSituationElement(const OrxSituationElement& previous,
                                                OrxSituationElement element) {
    CAxisPointSpec start;
    switch (element.type) {
        case TSituationType::Line:
        case TSituationType::Open:
            // Coincident points leave the azimuth at 0.
            zeplib::CMathLine::Kleinpunkt(pointOf(previous), pointOf(element), 0.0, &start);
            break;
        case TSituationType::Circle:
            zeplib::CMathCircle::Kleinpunkt(pointOf(previous), pointOf(element), element.radius, 0.0, &start);
            break;
        case TSituationType::Clothoid:
            zeplib::CMathClothoid::Kleinpunkt(getComplexSpecification(previous, element), previous.stationing,
                                              &start);
            break;
        case TSituationType::CubicParabola:
            zeplib::CMathCbcParabol::Kleinpunkt(getComplexSpecification(previous, element),
                                                previous.stationing, &start);
            break;
        default:
            throwInvalidType();
    }
    return start.m_Azimuth.Double();
}

// Derived from the two positions and the curve data; for lines and circles the stationings are not
// used at all. A begin point throws, as in azimuthAtSituationElement.
double OrxDataHelper::lengthAtSituationElement(const OrxSituationElement& previous,
                                               OrxSituationElement element) {
    switch (element.type) {
        case TSituationType::Line:
        case TSituationType::Open:
            return zeplib::CMathLine::Length(pointOf(previous), pointOf(element)).Double();
        case TSituationType::Circle:
            return zeplib::CMathCircle::Length(pointOf(previous), pointOf(element), element.radius).Double();
        case TSituationType::Clothoid:
            return zeplib::CMathClothoid::Length(getComplexSpecification(previous, element)).Double();
        case TSituationType::CubicParabola:
            return zeplib::CMathCbcParabol::Length(getComplexSpecification(previous, element)).Double();
        default:
            throwInvalidType();
    }
}

OrxSituationElement OrxDataHelper::situationBeginElement(double stationing, double east, double north) {
    OrxSituationElement record;
    record.type = TSituationType::BeginPoint;
    record.stationing = stationing;
    record.east = east;
    record.north = north;
    return record;
}

OrxSituationElement OrxDataHelper::situationLineElement(double stationing, double east, double north,
                                                        double azimuth, double length) {
    const CZCoordinate end = zeplib::CMathLine::PointOnLine(CZCoordinate(east, north), azimuth, length);
    // A straight is recorded with radius 0, which a following transition then takes as its start
    // radius.
    return endRecord(TSituationType::Line, stationing, length, end, 0.0);
}

OrxSituationElement OrxDataHelper::situationArcElement(double stationing, double east, double north,
                                                       double azimuth, double length, double radius) {
    CZCoordinate end;
    CZAzimuth endAzimuth;
    // A radius of 0 or an arc beyond the full circle leaves the end at the start.
    zeplib::CMathCircle::EndPointAndEndAzi(CZCoordinate(east, north), azimuth, length, radius, end,
                                           endAzimuth);
    // The stationing advances by the full length even when the end point has stayed at the start.
    return endRecord(TSituationType::Circle, stationing, length, end, radius);
}

OrxSituationElement OrxDataHelper::situationClothoidElement(double stationing, double east, double north,
                                                            double azimuth, double length, double startRadius,
                                                            double endRadius) {
    // 300 and -200 give a negative product and throw. A radius of 0 gives a product of 0, so a
    // straight at either end is accepted.
    if (startRadius * endRadius < 0.0) {
        throw std::runtime_error("clothoid must not have different sign of start and end radius");
    }
    CZCoordinate end;
    CZAzimuth endAzimuth;
    // Only receives output, like endAzimuth; the record keeps endRadius as it was passed in.
    CZLength radiusAtEnd;
    // Equal radii or a length <= 0 fail and leave the end at the start; the flag is not looked at.
    zeplib::CMathClothoid::Kleinpunkt(CZCoordinate(east, north), azimuth, startRadius, endRadius, length,
                                      length, end, endAzimuth, radiusAtEnd);
    OrxSituationElement record = endRecord(TSituationType::Clothoid, stationing, length, end, endRadius);
    record.parameter = calculateClothoidParameter(startRadius, endRadius, length);
    return record;
}

// The parameter is the square root of length times R1 * R2 / |R1 - R2|. A straight at one end
// reduces this to length times the other radius: radii 0 and 400 with length 100 give sqrt(40000)
// = 200. Signs are ignored, so left and right curves give the same result.
double OrxDataHelper::calculateClothoidParameter(double startRadius, double endRadius, double length) {
    const double r1 = std::fabs(startRadius);
    const double r2 = std::fabs(endRadius);
    if (r1 <= kZeroRadius) {
        return std::sqrt(std::fabs(length * endRadius));
    }
    if (r2 <= kZeroRadius) {
        return std::sqrt(std::fabs(length * startRadius));
    }
    const double u = std::min(r1, r2);
    const double w = std::max(r1, r2);
    // Equal radii would divide by zero below; 0 is returned instead.
    if (std::fabs(u - w) <= kZeroRadius) {
        return 0.0;
    }
    // The divisor is negative because u is the smaller radius, hence the fabs: radii 300 and 600
    // with length 150 give -90000 and so 300.
    return std::sqrt(std::fabs(length * w * u / (u - w)));
}

} // namespace ORXApplicationsData
