#include "AblStation.h"

#include "../../gui/source/GuiCall.h"
#include "../../sim/source/SimEngine.h"
#include "GmpAngles.h"
#include "OdmError.h"
#include "PltTrace.h"

#include <cmath>

namespace ABL {
namespace {

constexpr const char* SOURCE = "ABL_Station";

using GUI::detail::enter;

bool refuse(const char* why) {
    PLT::Trace::write(SOURCE, __LINE__, 2, "ApplyStation refused: %s\n", why);
    enter("ABL", "ApplyStation", {}, "false");
    return false;
}

} // namespace

void StationRecordC::SetMethod(int method) {
    if (enter("ABL", "StationRecordC::SetMethod", PLT::journalText(method))) {
        m_method = method;
        m_hasMethod = true;
    }
}

void StationRecordC::SetBacksightPointId(const StringC& id) {
    if (enter("ABL", "StationRecordC::SetBacksightPointId", PLT::journalText(id.StdString()))) {
        m_backsightPointId = id;
    }
}

void StationRecordC::SetObservation(const TPI::StationObservationC& observation) {
    if (enter("ABL", "StationRecordC::SetObservation",
              PLT::journalArgs(observation.GetFieldCount(), observation.GetHz()))) {
        m_observation = observation;
        m_hasObservation = true;
    }
}

void StationRecordC::SetBacksightAzimuth(double azimuth) {
    if (enter("ABL", "StationRecordC::SetBacksightAzimuth", PLT::journalText(azimuth))) {
        m_backsightAzimuth = azimuth;
        m_hasAzimuth = true;
    }
}

void StationRecordC::SetStationPoint(const ODM::DbTechnicalPointRefC& point) {
    if (enter("ABL", "StationRecordC::SetStationPoint", ODM::journalText(point))) {
        m_stationPoint = point;
        m_hasStationPoint = true;
    }
}

void StationRecordC::SetFlag(int flag) {
    if (enter("ABL", "StationRecordC::SetFlag", PLT::journalText(flag))) {
        m_flag = flag;
    }
}

bool StationRecordC::IsComplete() const {
    return m_hasMethod && m_hasObservation && m_observation.IsComplete() && m_hasAzimuth && m_hasStationPoint;
}

bool ApplyStation(const StationRecordC& record) {
    if (!GUI::detail::onGuiThread()) {
        return false;
    }
    if (SIM::detail::hooks().refuseStation) {
        return refuse("the test hook refuses");
    }
    if (!record.IsComplete()) {
        return refuse("the record is incomplete");
    }
    const double hz = record.GetObservation().GetHz();
    const double azimuth = record.GetBacksightAzimuth();
    if (!std::isfinite(hz) || !std::isfinite(azimuth)) {
        return refuse("the backsight angles are not finite");
    }
    TPI::ObservationC coordinate;
    try {
        // IsNull journals too; a null reference is refused before anything is read.
        if (record.GetStationPoint().GetId() == 0) {
            return refuse("the station point is null");
        }
        coordinate = record.GetStationPoint().GetObservation();
    } catch (const ODM::DbErrorC& e) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "ApplyStation: %s\n", e.GetText());
        return refuse("the station point has no coordinate");
    }
    if (!coordinate.HasCoordinate() || !std::isfinite(coordinate.GetEast()) ||
        !std::isfinite(coordinate.GetNorth()) || !std::isfinite(coordinate.GetHeight())) {
        return refuse("the station point has no coordinate");
    }
    SIM::detail::StationRecord station;
    station.east = coordinate.GetEast();
    station.north = coordinate.GetNorth();
    station.height = coordinate.GetHeight();
    station.instrumentHeight = 0.0f;
    station.orientation = 0.0;
    SIM::detail::setStation(station);
    SIM::detail::turnCircle(PLT::wrapAngle(azimuth - hz));
    enter("ABL", "ApplyStation", PLT::journalArgs(station.east, station.north, station.height, azimuth, hz),
          "true");
    return true;
}

} // namespace ABL
