/*
 * Sets up, copies and assigns the axis point record, whose values and validity flags are public
 * for other code to fill.
 */
#include "ORX_AxisPoint.h"

ORX_RECORDS_NAMESPACE_BEGIN

CAxisPoint::CAxisPoint()
    : m_Height(0.0), m_LongSlope(0.0), m_TransSlope(0.0), m_bAxisValid(false), m_bPlanValid(false),
      m_nRecordVersion(1) {
    m_AxisPointSpec.m_Azimuth = zeplib::CZAzimuth(0.0);
    m_AxisPointSpec.m_Radius = 0.0;
    m_AxisPointSpec.m_Length = 0.0;
    m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(0.0, 0.0);
}

CAxisPoint::CAxisPoint(const CAxisPoint& other) = default;

// The defaulted copy constructor picks up a new member by itself; this list must be extended by
// hand if assignment is to carry it.
CAxisPoint& CAxisPoint::operator=(const CAxisPoint& other) {
    m_AxisPointSpec = other.m_AxisPointSpec;
    m_bAxisValid = other.m_bAxisValid;
    m_Height = other.m_Height;
    m_LongSlope = other.m_LongSlope;
    m_TransSlope = other.m_TransSlope;
    return *this;
}

CAxisPoint::~CAxisPoint() = default;

ORX_RECORDS_NAMESPACE_END
