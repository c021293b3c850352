#pragma once

// The framework's station record and its apply operation: the station setup hands the computed station
// (a technical point of the job database whose observation holds its coordinate) with the backsight and
// its observation to the framework, which makes it the instrument's station. Every call journals itself
// (area ABL).

#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"
#include "TpiObservation.h"

#include <cstdint>
#include <optional>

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
// azimuths. The station is kept as the last applied one (GetAppliedStation) and stored as one row of the
// measurement job's stations (PltStations.h), committed before the instrument takes it. The journal line
// shows the whole record:
//   ApplyStation(method 1, backsight "B", fields [1: 1, 2: 0, …, 10: 2020-03-05 09:07:03, 11: 0.74, …],
//                azimuth 1.21, station "2020357" (601000, 5201000, 401.5)) -> true
// False, nothing changed and nothing stored, for an incomplete record, a null station point or one without
// a coordinate, when the test hook refuses, or when the measurement job cannot store the station.
PLATFORM_API bool ApplyStation(const StationRecordC& record);

// The last station the instrument took, as the framework keeps it.
struct PLATFORM_API AppliedStation {
    int method = 0;
    StringC backsightPointId;
    TPI::StationObservationC observation; // the 17 fields as handed over
    double backsightAzimuth = 0.0;
    int flag = 0;
    StringC stationPointId; // the name of the station point's point; empty when it has none
    double east = 0.0;      // the station point's coordinate
    double north = 0.0;
    double height = 0.0;
    double circleCorrection = 0.0; // the instrument's circle correction the apply left (radians)
    std::int64_t dateTime = 0;     // GMP date-time of the apply (virtual)
};

// The last applied station, without journal; empty before any apply since the platform reset. A refused
// apply leaves it as it was.
PLATFORM_API std::optional<AppliedStation> GetAppliedStation();

} // namespace ABL
