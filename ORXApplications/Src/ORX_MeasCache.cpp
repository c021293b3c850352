/*
 * Keeps a list of polar directions whose working copies can be put back to their first values, and
 * generates further directions along the straight line between two of the measured points.
 * Instrument records and generated targets both enter through addMeasurement, so a new element
 * starts with equal initial and working values. addLineTargets reads the working copies, so
 * changes made through getMeasurementAt move the line until resetAll is called. Its targets are
 * appended to the same list, so a later call takes them into account too.
 */
#include "ORX_MeasCache.h"

#include "ORX_MeasGeometry.h"

#include "GmpAngles.h"
#include "TblAngles.h"
#include "TpiMeasData.h"

#include "ZCoordinate.h"

#include <cmath>

namespace ORXApplications {

namespace {

// The limits lie 38 gon to either side of straight down (200 gon): about 2.545 and 3.738 rad.
const double c_dDeadZoneLow = 162.0 * 2.0 * M_PI / 400.0;
const double c_dDeadZoneHigh = 238.0 * 2.0 * M_PI / 400.0;
// The end of the floor line counts as reached this close before it, so that a line whose length rounds
// a little above a multiple of the spacing gets no direction at its far end.
constexpr double c_dLineEndSlack = 1e-9;
// Directions one floor line may add at most: the spacing comes from the stored settings.
constexpr int c_nMaxLineTargets = 10000;

zeplib::CZ3DCoordinate pointOf(const CPointCacheMeasurement& measurement,
                               const zeplib::CZ3DCoordinate& station) {
    zeplib::CZ3DCoordinate point;
    // The stored Hz is an instrument reading and must become a computed direction first;
    // addLineTargets converts back before it stores a target.
    calcPointFromPolar(point, station, TBL::InstrumentHzToComputed(measurement.m_Hz), measurement.m_V,
                       measurement.m_SlopeDistance);
    return point;
}

} // namespace

CMeasCache::CMeasCache() = default;

CMeasCache::~CMeasCache() = default;

int CMeasCache::getCount() const {
    return m_elements.size();
}

void CMeasCache::clear() {
    m_elements.removeAll();
}

CPointCacheMeasurement* CMeasCache::getMeasurementAt(int index) const {
    CMeasCacheElement* element = m_elements.elementAt(index);
    return element ? &element->m_WorkingMeas : nullptr;
}

CMeasCacheElement* CMeasCache::getElementAt(int index) const {
    return m_elements.elementAt(index);
}

void CMeasCache::addFromMeasData(const TPI::MeasDataC& data) {
    addMeasurement(CPointCacheMeasurement(data.GetV(), data.GetHz(), data.GetSlopeDistance()));
}

void CMeasCache::addMeasurement(const CPointCacheMeasurement& measurement) {
    m_elements.add(new CMeasCacheElement(
        CPointCacheMeasurement(measurement.m_V, measurement.m_Hz, measurement.m_SlopeDistance)));
}

void CMeasCache::resetAll() {
    for (CMeasCacheElement* element : m_elements.m_VECTOR) {
        element->m_WorkingMeas = element->m_InitialMeas;
    }
}

void CMeasCache::addLineTargets(double spacing, const zeplib::CZ3DCoordinate& station) {
    const int count = getCount();
    if (count == 0 || !(spacing > 0.0) || !std::isfinite(spacing)) {
        return;
    }
    int a = 0;
    int b = 0;
    // One pass finds both ends; a candidate still in the wrong face gives way to the next
    // measurement. With V of 100, 150, 170, 250 and 300 gon, a ends at 150 and b at 250.
    for (int i = 0; i < count; ++i) {
        const double v = getMeasurementAt(i)->m_V;
        const double va = getMeasurementAt(a)->m_V;
        const double vb = getMeasurementAt(b)->m_V;
        if (va > M_PI || (v > va && v < c_dDeadZoneLow)) {
            a = i;
        }
        if (vb < M_PI || (v < vb && v > c_dDeadZoneHigh)) {
            b = i;
        }
    }
    const CPointCacheMeasurement first = *getMeasurementAt(a);
    const zeplib::CZ3DCoordinate pointA = pointOf(first, station);
    const zeplib::CZ3DCoordinate pointB = pointOf(*getMeasurementAt(b), station);
    zeplib::CZ3DCoordinate line(pointB);
    line -= pointA;
    const double length = line.Length().Double();

    // Multiplying k by the spacing keeps rounding from adding up. A 2 m line with 0.5 m spacing
    // gets targets at 0.5, 1.0 and 1.5 m; coinciding end points give none.
    for (int k = 1; k <= c_nMaxLineTargets; ++k) {
        const double t = k * spacing;
        if (!(t < length - c_dLineEndSlack)) {
            break;
        }
        zeplib::CZ3DCoordinate target;
        pointAlongLine(pointA, pointB, t, target);
        double direction = 0.0;
        double v = 0.0;
        double distance = 0.0;
        calcPolarToPoint(station, target, direction, v, distance);
        double hz = TBL::ComputedToInstrumentHz(direction);
        if (std::fabs(hz - first.m_Hz) > M_PI / 4.0) {
            // Past the point below the instrument: the same line of sight in face two.
            hz += M_PI;
            // The negative angle is wrapped to 2π − V below, so 180 gon becomes 220 gon.
            v = -v;
        }
        addMeasurement(CPointCacheMeasurement(GMP::AngleRange0To2Pi(v), GMP::AngleRange0To2Pi(hz), distance));
    }
}

} // namespace ORXApplications
