/*
 * Gives application code the simulated instrument's current measurement, observation and station,
 * and converts horizontal angles between azimuths and the instrument's own circle. The model
 * itself holds the point id; the other records are fetched from the simulation at each call. The
 * getters read first and journal afterwards, so an entry shows the very values returned.
 */
#include "TblSurveyModel.h"

#include "../../sim/source/SimEngine.h"
#include "GmpAngles.h"
#include "TblAngles.h"
#include "TblInternal.h"

namespace TBL {

using GUI::detail::enter;

SurveyModelC::SurveyModelC() = default;
SurveyModelC::~SurveyModelC() = default;

TPI::MeasDataC SurveyModelC::GetCurrentMeasData() const {
    const TPI::MeasDataC data = SIM::detail::record();
    enter("TBL", "SurveyModelC::GetCurrentMeasData", {}, PLT::ifJournalled([&] {
              return PLT::journalArgs(data.GetHz(), data.GetV(), data.GetSlopeDistance(), data.GetValidity());
          }));
    return data;
}

TPI::ObservationC SurveyModelC::GetCoordinateObservation() const {
    const TPI::ObservationC observation = SIM::detail::observation();
    enter("TBL", "SurveyModelC::GetCoordinateObservation", {}, PLT::ifJournalled([&] {
              return PLT::journalArgs(observation.GetEast(), observation.GetNorth(), observation.GetHeight());
          }));
    return observation;
}

StationC SurveyModelC::GetStationRecord() const {
    const SIM::detail::StationRecord s = SIM::detail::station();
    enter(
        "TBL", "SurveyModelC::GetStationRecord", {},
        PLT::journalArgs(s.east, s.north, s.height, static_cast<double>(s.instrumentHeight), s.orientation));
    return StationC(s.east, s.north, s.height, s.instrumentHeight, s.orientation);
}

void SurveyModelC::SetPointId(const StringC& id) {
    // The previous id stays when enter answers false.
    if (enter("TBL", "SurveyModelC::SetPointId", PLT::journalText(id.StdString()))) {
        m_pointId = id;
    }
}

StringC SurveyModelC::GetPointId() const {
    enter("TBL", "SurveyModelC::GetPointId", {},
          PLT::ifJournalled([&] { return PLT::journalText(m_pointId.StdString()); }));
    return m_pointId;
}

// Takes the station orientation off the azimuth: with an orientation of 1.0, 1.5 becomes 0.5.
// InstrumentHzToComputed reverses this as long as the station's orientation is the same at both
// calls.
double ComputedToInstrumentHz(double azimuth) {
    const double hz = PLT::wrapAngle(azimuth - SIM::detail::station().orientation);
    enter("TBL", "ComputedToInstrumentHz", PLT::journalText(azimuth), PLT::journalText(hz));
    return hz;
}

double InstrumentHzToComputed(double hz) {
    // Wrapped after the addition, since two angles within the circle can add up to more than a
    // full turn, such as 4.0 + 3.0.
    const double azimuth = PLT::wrapAngle(hz + SIM::detail::station().orientation);
    enter("TBL", "InstrumentHzToComputed", PLT::journalText(hz), PLT::journalText(azimuth));
    return azimuth;
}

} // namespace TBL
