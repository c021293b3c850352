/*
 * Converts between axis coordinates and absolute coordinates and derives direction, slopes, radius
 * and tangents from the same conversion. Each query first splits by kind of axis: a shaft is
 * computed here in closed form from its position, start stationing and two heights, while other
 * axes go through the alignment model with a CTunnelPoint as carrier. Single values come from
 * converting the point on the axis itself and picking one field of the results. Without an axis
 * definition every query returns false.
 */
#include "axis/AxisCalculatorImpl.h"

#include "Utilities.h"
#include "alignment/AlignmentStngMap.h"
#include "alignment/AxisConversions.h"
#include "base/ORX_TunnelPoint.h"

#include <cmath>

namespace ORX {
namespace Calculations {

using ORXApplications::CTunnelPoint;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;

// Profile mode 1 (plumb offsets); the transverse slope of the chain, or none.
CProjectionOptions OptionsFor(bool withTransverseSlope) {
    return CProjectionOptions(
        CProjectionOptions::VerticalProfile,
        withTransverseSlope ? CProjectionOptions::SlopeFromChain : CProjectionOptions::NoSlope, 0.0);
}

// Must run after the conversion, which leaves the values at the point in tp. The shaft paths have
// no such record and never come here.
void ReadRecord(const CTunnelPoint& tp, AxisCalculatorImpl::Results& results) {
    results.azimuth = tp.getAzimuth();
    results.radius = tp.getRadius();
    results.longSlopePercent = tp.getLongSlopePercent();
    results.transSlopePercentClockwise = tp.getTransSlopePercent();
}

bool Finite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

} // namespace

// Shares ownership of the definition and accepts null; axis() then yields null, which the queries
// test for.
AxisCalculatorImpl::AxisCalculatorImpl(const boost::shared_ptr<const AxisDefinition>& definition)
    : m_definition(definition) {}

AxisCalculatorImpl::~AxisCalculatorImpl() = default;

AxisDefinitionImpl* AxisCalculatorImpl::axis() const {
    return m_definition ? AxisDefinitionAccess::impl(*m_definition) : nullptr;
}

bool AxisCalculatorImpl::isShaft() const {
    return axis() != nullptr && axis()->isShaftAxis();
}

bool AxisCalculatorImpl::inRange(double stationing) const {
    const AxisDefinitionImpl* a = axis();
    if (a == nullptr) {
        return false;
    }
    // A shaft that lacks its elements (it was reset) has no range at all.
    double east = 0.0, north = 0.0, s0 = 0.0, h0 = 0.0, h1 = 0.0;
    if (a->isShaftAxis() && !a->shaftValues(east, north, s0, h0, h1)) {
        return false;
    }
    // Both ends belong to the axis. A NaN stationing fails the comparisons and so counts as
    // outside.
    return a->minimumStng2d() <= stationing && stationing <= a->maximumStng2d();
}

bool AxisCalculatorImpl::toAbsolute(double stationing, double x, double y, bool use3d,
                                    bool withTransverseSlope, Results& results) {
    // Clears what an earlier call left in results, so that an early return cannot pass on old
    // values.
    results = Results();
    if (axis() == nullptr) {
        return false;
    }
    if (isShaft()) {
        return shaftToAbsolute(stationing, x, y, results);
    }
    CTunnelPoint tp;
    // tp carries the input as well: the stationing goes in as the length, and the offsets x and y
    // as the coordinate of the point spec.
    tp.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(stationing);
    tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(x, y);
    zeplib::CZ3DCoordinate q;
    const CProjectionOptions options = OptionsFor(withTransverseSlope);
    const bool ok =
        use3d ? axisToAbs3d(axis()->model(), tp, q, options) : axisToAbs2d(axis()->model(), tp, q, options);
    // Read out whatever ok says, so on false the results hold what the conversion left in q and
    // tp.
    results.first = q.East().Double();
    results.second = q.North().Double();
    results.third = q.Elevation().Double();
    ReadRecord(tp, results);
    return ok;
}

bool AxisCalculatorImpl::toAxis(double east, double north, double height, bool use3d,
                                bool withTransverseSlope, Results& results) {
    results = Results();
    if (axis() == nullptr) {
        return false;
    }
    if (isShaft()) {
        return shaftToAxis(east, north, height, results);
    }
    const zeplib::CZ3DCoordinate q(east, north, height);
    CTunnelPoint tp;
    const CProjectionOptions options = OptionsFor(withTransverseSlope);
    const bool ok =
        use3d ? absToAxis3d(axis()->model(), q, tp, options) : absToAxis2d(axis()->model(), q, tp, options);
    results.first = tp.getStationing();
    results.second = tp.getAxisX();
    results.third = tp.getAxisY();
    ReadRecord(tp, results);
    return ok;
}

bool AxisCalculatorImpl::shaftToAbsolute(double stationing, double x, double y, Results& results) const {
    double east0 = 0.0, north0 = 0.0, s0 = 0.0, h0 = 0.0, h1 = 0.0;
    if (!axis()->shaftValues(east0, north0, s0, h0, h1)) {
        return false;
    }
    // Seen from the top of a top-down shaft x runs east; seen from the bottom of a rising one, west.
    const bool rising = h0 < h1;
    // With east0 = 500, s0 = 0, stationing 20 and x = 3, a shaft rising from 100 to 150 gives east
    // 497 and height 120; one going down from 150 to 100 gives east 503 and height 130. Equal
    // heights count as not rising.
    results.first = rising ? east0 - x : east0 + x;
    results.second = north0 + y;
    results.third = rising ? h0 + (stationing - s0) : h0 - (stationing - s0);
    // The results are already set here, so a stationing beyond the ends gives the extrapolated
    // point together with false. The range test sees only the stationing, hence the separate check
    // that x and y are finite.
    return Finite(stationing, x, y) && inRange(stationing);
}

bool AxisCalculatorImpl::shaftToAxis(double east, double north, double height, Results& results) const {
    double east0 = 0.0, north0 = 0.0, s0 = 0.0, h0 = 0.0, h1 = 0.0;
    if (!axis()->shaftValues(east0, north0, s0, h0, h1)) {
        return false;
    }
    const bool rising = h0 < h1;
    // Exact inverse of shaftToAbsolute, so the signs in both must change together. For the shaft
    // rising from 100 to 150 with s0 = 0 and east0 = 500, height 120 and east 497 lead back to
    // stationing 20 and x = 3.
    results.first = rising ? s0 + (height - h0) : s0 - (height - h0);
    results.second = rising ? east0 - east : east - east0;
    results.third = north - north0;
    return Finite(east, north, height) && inRange(results.first);
}

// Converts the point with zero offsets, which lies on the axis. For a shaft this would fill only
// the coordinates and not the direction, slope or radius, so callers must deal with shafts first.
bool AxisCalculatorImpl::valuesAt(double stationing, Results& results) {
    return toAbsolute(stationing, 0.0, 0.0, false, true, results);
}

// The member pointer picks which field of the results to return. shaftValue is used for shafts
// only, in the unit the caller wants, and value is written even when the stationing is out of
// range.
bool AxisCalculatorImpl::valueAt(double stationing, double shaftValue, double Results::*field,
                                 double& value) {
    if (isShaft()) {
        value = shaftValue;
        return inRange(stationing);
    }
    Results results;
    const bool ok = valuesAt(stationing, results);
    value = results.*field;
    return ok;
}

// Also yields pi when there is no axis, but valueAt ignores the value in that case.
double AxisCalculatorImpl::shaftAzimuth() const {
    return isShaft() && axis()->isShaftAxisTopDown() ? 0.0 : kPi;
}

double AxisCalculatorImpl::shaftLongSlope() const {
    return isShaft() && axis()->isShaftAxisTopDown() ? -kHalfPi : kHalfPi;
}

bool AxisCalculatorImpl::azimuthAt(double stationing, double& azimuth) {
    return valueAt(stationing, shaftAzimuth(), &Results::azimuth, azimuth);
}

bool AxisCalculatorImpl::radiusAt(double stationing, double& radius) {
    return valueAt(stationing, 0.0, &Results::radius, radius);
}

bool AxisCalculatorImpl::longSlopeRadAt(double stationing, double& slope) {
    const bool ok = valueAt(stationing, shaftLongSlope(), &Results::longSlopePercent, slope);
    // For a shaft the slope is already in radians, plus or minus pi/2. Converting it again would
    // read -1.57 as a slope of -1.57 percent, nearly level instead of vertical.
    if (!isShaft()) {
        slope = Utilities::longSlopePercentToRad(slope);
    }
    return ok;
}

bool AxisCalculatorImpl::transSlopePercentClockwiseAt(double stationing, double& slope) {
    return valueAt(stationing, 0.0, &Results::transSlopePercentClockwise, slope);
}

// Same values as the four single queries, but from one conversion. The shaft branch has to match
// the constants those queries pass to valueAt.
bool AxisCalculatorImpl::valuesAt(double stationing, double& azimuth, double& longSlope,
                                  double& transSlopePercent, double& radius) {
    if (isShaft()) {
        azimuth = shaftAzimuth();
        longSlope = shaftLongSlope();
        transSlopePercent = 0.0;
        radius = 0.0;
        return inRange(stationing);
    }
    Results results;
    const bool ok = valuesAt(stationing, results);
    azimuth = results.azimuth;
    longSlope = Utilities::longSlopePercentToRad(results.longSlopePercent);
    transSlopePercent = results.transSlopePercentClockwise;
    radius = results.radius;
    return ok;
}

bool AxisCalculatorImpl::tangent3dAt(double stationing, double& dEast, double& dNorth, double& dHeight) {
    if (isShaft()) {
        if (!inRange(stationing)) {
            return false;
        }
        dEast = 0.0;
        dNorth = 0.0;
        dHeight = axis()->isShaftAxisTopDown() ? -1.0 : 1.0;
        return true;
    }
    double azimuth = 0.0, slope = 0.0;
    // Both values are fetched into locals before any output is written, so a failure leaves the
    // caller's components as they were.
    if (!azimuthAt(stationing, azimuth) || !longSlopeRadAt(stationing, slope)) {
        return false;
    }
    // Turns one unit along the axis, without offsets, by azimuth and slope into its east, north
    // and height parts.
    const Point3D d = Utilities::rotateAxisDirectionComponentsToENHdiffWithoutTransSlope(
        AxisPoint(1.0, 0.0, 0.0), azimuth, slope);
    dEast = d.x;
    dNorth = d.y;
    dHeight = d.z;
    return true;
}

bool AxisCalculatorImpl::tangent2dAt(double stationing, double& dEast, double& dNorth, double& dHeight) {
    // A vertical axis has no horizontal direction, so a shaft returns its vertical tangent here as
    // well.
    if (isShaft()) {
        return tangent3dAt(stationing, dEast, dNorth, dHeight);
    }
    double azimuth = 0.0;
    if (!azimuthAt(stationing, azimuth)) {
        return false;
    }
    // The slope is passed as zero, which keeps the vector at full length in the plane instead of
    // shortening it as a projected 3d tangent would be.
    const Point3D d = Utilities::rotateAxisDirectionComponentsToENHdiffWithoutTransSlope(
        AxisPoint(1.0, 0.0, 0.0), azimuth, 0.0);
    dEast = d.x;
    dNorth = d.y;
    dHeight = 0.0;
    return true;
}

bool AxisCalculatorImpl::stationing2dTo3d(double stationing2d, double& stationing3d) {
    return convertStationing(&CAlignmentModel::stng2dTo3d, stationing2d, stationing3d);
}

bool AxisCalculatorImpl::stationing3dTo2d(double stationing3d, double& stationing2d) {
    return convertStationing(&CAlignmentModel::stng3dTo2d, stationing3d, stationing2d);
}

// Serves both directions; the member pointer selects the model's function. Without an axis, to
// stays untouched.
bool AxisCalculatorImpl::convertStationing(StationingConversion conversion, double from, double& to) {
    if (axis() == nullptr) {
        return false;
    }
    if (isShaft()) {
        // Stationing on a shaft runs along the vertical, so the 2d and 3d values are the same
        // number and no map is needed.
        to = from;
        return inRange(from);
    }
    // The map follows the grade line as it is now.
    CAlignmentModel& model = axis()->model();
    model.buildStationingMap();
    // Ties the two scales together: the 2d stationing of the origin and the 3d value that belongs
    // to it.
    const CStngReference reference(axis()->stationingMappingOrigin2d(),
                                   axis()->stationingMappingValue3dAtOrigin(), 0);
    return (model.*conversion)(reference, from, to);
}

} // namespace Calculations
} // namespace ORX
