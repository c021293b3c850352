#pragma once

// The survey model of a measurement object: a view of the one instrument (its current measurement record,
// the coordinate observation of the last distance and the station record) and a point id of its own, the
// name under which the measurement results store the next point. Every call journals itself (area TBL).
//
// The coordinate observation of a distance is the station (E, N, H + instrument height) plus the polar
// vector (Hz + o, V, D) — east D·sin(Hz + o)·sin V, north D·cos(Hz + o)·sin V, height D·cos V — less the
// reflector height in height; the formula holds in both faces.

#include "HalString.h"
#include "PlatformApi.h"
#include "TpiMeasData.h"
#include "TpiObservation.h"

namespace TBL {

// The station record: where the instrument believes it stands, with the instrument height above the mark
// and the orientation o (0 before any setup).
class PLATFORM_API StationC {
public:
    StationC() = default;
    StationC(double east, double north, double height, float instrumentHeight, double orientation)
        : m_east(east), m_north(north), m_height(height), m_instrumentHeight(instrumentHeight),
          m_orientation(orientation) {}

    double GetEast() const { return m_east; }
    double GetNorth() const { return m_north; }
    double GetHeight() const { return m_height; }
    float GetInstrumentHeight() const { return m_instrumentHeight; }
    double GetOrientation() const { return m_orientation; }

private:
    double m_east = 0.0;
    double m_north = 0.0;
    double m_height = 0.0;
    float m_instrumentHeight = 0.0f;
    double m_orientation = 0.0;
};

class PLATFORM_API SurveyModelC {
public:
    SurveyModelC();
    virtual ~SurveyModelC();
    SurveyModelC(const SurveyModelC&) = delete;
    SurveyModelC& operator=(const SurveyModelC&) = delete;

    TPI::MeasDataC GetCurrentMeasData() const;
    // Of the last successful distance.
    TPI::ObservationC GetCoordinateObservation() const;
    StationC GetStationRecord() const;

    void SetPointId(const StringC& id);
    StringC GetPointId() const;

private:
    StringC m_pointId;
};

} // namespace TBL
