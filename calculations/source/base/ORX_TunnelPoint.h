#pragma once

// An axis point with its comparison against the theoretical profile. The application and the
// calculation library compile this record from the same files.

#include "ORX_AxisPoint.h"

ORX_RECORDS_NAMESPACE_BEGIN

class CTunnelPoint {
public:
    // Record version 1, a default axis point, both distances 0, not profile-valid.
    CTunnelPoint();
    // Copies every member, the record version included.
    CTunnelPoint(const CTunnelPoint& other);
    // Assigns the axis point (its own assignment), both distances and the profile-valid flag;
    // the record version of this point stays.
    CTunnelPoint& operator=(const CTunnelPoint& other);
    virtual ~CTunnelPoint();

    // Clears the profile-valid, axis-valid and plan-valid flags; the values stay readable.
    void invalidate();

    // Metres and radians.
    double getStationing() const;
    double getAxisX() const; // horizontal offset, positive to the right
    double getAxisY() const; // vertical offset, positive upwards
    bool isAxisValid() const;
    double getProfileDistance() const;
    bool isProfileValid() const;
    double getAzimuth() const;
    double getRadius() const;
    // 100 tan of the signed slope angles: negative for a falling slope.
    double getLongSlopePercent() const;
    double getTransSlopePercent() const;

    int m_nRecordVersion;
    CAxisPoint m_AxisPoint;
    zeplib::CZLength m_ProfileDistance; // to the theoretical profile, positive outside
    zeplib::CZLength m_DeroledDistance; // the unrolled distance along the profile
    bool m_bProfileValid;
};

ORX_RECORDS_NAMESPACE_END
