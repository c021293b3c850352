#pragma once

// The framework's station record and its apply operation: the station setup hands the computed station
// (a technical point of the job database whose observation holds its coordinate) with the backsight and
// its observation to the framework, which makes it the instrument's station. Every call journals itself
// (area ABL).

#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"
#include "TpiObservation.h"

namespace ABL {

class PLATFORM_API StationRecordC {
public:
    StationRecordC() = default;

    void SetMethod(int method);
    void SetBacksightPointId(const StringC& id);
    // The backsight observation; field 11 is the horizontal angle the backsight was read at.
    void SetObservation(const TPI::StationObservationC& observation);
    // Radians; need not be wrapped.
    void SetBacksightAzimuth(double azimuth);
    void SetStationPoint(const ODM::DbTechnicalPointRefC& point);
    void SetFlag(int flag);

    // Without journal.
    int GetMethod() const { return m_method; }
    const StringC& GetBacksightPointId() const { return m_backsightPointId; }
    const TPI::StationObservationC& GetObservation() const { return m_observation; }
    double GetBacksightAzimuth() const { return m_backsightAzimuth; }
    const ODM::DbTechnicalPointRefC& GetStationPoint() const { return m_stationPoint; }
    int GetFlag() const { return m_flag; }
    // Method, observation (all 17 fields), backsight azimuth and station point were set.
    bool IsComplete() const;

private:
    int m_method = 0;
    bool m_hasMethod = false;
    StringC m_backsightPointId;
    TPI::StationObservationC m_observation;
    bool m_hasObservation = false;
    double m_backsightAzimuth = 0.0;
    bool m_hasAzimuth = false;
    ODM::DbTechnicalPointRefC m_stationPoint;
    bool m_hasStationPoint = false;
    int m_flag = 0;
};

// Makes the record the instrument's station: the station record takes the point's coordinate with
// instrument height 0 and orientation 0, and the circle turns by wrap(B − h) (B the backsight azimuth, h
// the observation's horizontal angle), so the backsight reads B and a correct station makes Hz read
// azimuths. False, nothing changed, for an incomplete record, a null station point or one without a
// coordinate, or when the test hook refuses.
PLATFORM_API bool ApplyStation(const StationRecordC& record);

} // namespace ABL
