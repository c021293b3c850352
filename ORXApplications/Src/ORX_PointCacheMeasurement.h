#pragma once

// One polar measurement of the profile scan: zenith angle V, horizontal angle Hz (radians, as the
// instrument reads them) and slope distance (metres), with a valid flag.

namespace ORXApplications {

class CPointCacheMeasurement {
public:
    CPointCacheMeasurement();
    CPointCacheMeasurement(double v, double hz, double slopeDistance);
    CPointCacheMeasurement(const CPointCacheMeasurement&) = default;
    CPointCacheMeasurement& operator=(const CPointCacheMeasurement&) = default;
    virtual ~CPointCacheMeasurement();

    double m_V;
    double m_Hz;
    double m_SlopeDistance;
    bool m_bValid;
};

} // namespace ORXApplications
