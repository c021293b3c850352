/*
 * Builds measurements from V, Hz and slope distance, in that order; the default one is all zeros
 * yet also flagged valid.
 */
#include "ORX_PointCacheMeasurement.h"

namespace ORXApplications {

CPointCacheMeasurement::CPointCacheMeasurement() : CPointCacheMeasurement(0.0, 0.0, 0.0) {}

CPointCacheMeasurement::CPointCacheMeasurement(double v, double hz, double slopeDistance)
    : m_V(v), m_Hz(hz), m_SlopeDistance(slopeDistance), m_bValid(true) {}

CPointCacheMeasurement::~CPointCacheMeasurement() = default;

} // namespace ORXApplications
