/*
 * Wraps an axis point record together with its profile comparison and reads both out as plain
 * doubles. The getters return stored values whatever the flags say, so callers check isAxisValid()
 * or isProfileValid() first.
 */
#include "ORX_TunnelPoint.h"

#include <cmath>

ORX_RECORDS_NAMESPACE_BEGIN

CTunnelPoint::CTunnelPoint()
    : m_nRecordVersion(1), m_ProfileDistance(0.0), m_DeroledDistance(0.0), m_bProfileValid(false) {}

CTunnelPoint::CTunnelPoint(const CTunnelPoint& other) = default;

CTunnelPoint& CTunnelPoint::operator=(const CTunnelPoint& other) {
    // This runs CAxisPoint's own assignment, so the inner point keeps its plan-valid flag and
    // record version, whereas the copy constructor takes both from the source.
    m_AxisPoint = other.m_AxisPoint;
    m_ProfileDistance = other.m_ProfileDistance;
    m_DeroledDistance = other.m_DeroledDistance;
    m_bProfileValid = other.m_bProfileValid;
    return *this;
}

CTunnelPoint::~CTunnelPoint() = default;

void CTunnelPoint::invalidate() {
    m_bProfileValid = false;
    m_AxisPoint.m_bAxisValid = false;
    m_AxisPoint.m_bPlanValid = false;
}

double CTunnelPoint::getStationing() const {
    return m_AxisPoint.m_AxisPointSpec.m_Length.Double();
}

double CTunnelPoint::getAxisX() const {
    return m_AxisPoint.m_AxisPointSpec.m_Coordinate.X().Double();
}

double CTunnelPoint::getAxisY() const {
    return m_AxisPoint.m_AxisPointSpec.m_Coordinate.Y().Double();
}

bool CTunnelPoint::isAxisValid() const {
    return m_AxisPoint.m_bAxisValid;
}

double CTunnelPoint::getProfileDistance() const {
    return m_ProfileDistance.Double();
}

bool CTunnelPoint::isProfileValid() const {
    return m_bProfileValid;
}

double CTunnelPoint::getAzimuth() const {
    return m_AxisPoint.m_AxisPointSpec.m_Azimuth.Double();
}

double CTunnelPoint::getRadius() const {
    return m_AxisPoint.m_AxisPointSpec.m_Radius.Double();
}

double CTunnelPoint::getLongSlopePercent() const {
    // The stored slope is an angle in radians and is converted at each call: 0.05 rad gives about
    // 5.004 percent, -0.05 rad about -5.004.
    return 100.0 * std::tan(m_AxisPoint.m_LongSlope.Double());
}

double CTunnelPoint::getTransSlopePercent() const {
    return 100.0 * std::tan(m_AxisPoint.m_TransSlope.Double());
}

ORX_RECORDS_NAMESPACE_END
