/*
 * Applies a station setup: checks a record, works out how far the circle must turn for the
 * backsight direction to read its azimuth, stores the station in the measurement job and hands it
 * to the simulated instrument. The record's setters collect values and mark the required ones as
 * present. ApplyStation makes its checks before it changes anything, then writes the job first;
 * the simulator and the remembered station follow only if that succeeded, so a refusal leaves both
 * as they were.
 */
#include "AblStation.h"

#include "../../gui/source/GuiCall.h"
#include "../../sim/source/SimEngine.h"
#include "GmpAngles.h"
#include "GmpDateTime.h"
#include "OdmError.h"
#include "OdmJobDatabase.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltRuntime.h"
#include "PltStations.h"
#include "PltTrace.h"
#include "SimInstrument.h"

#include <cmath>

namespace ABL {
namespace {

constexpr const char* SOURCE = "ABL_Station";

using GUI::detail::enter;

// Shared by ApplyStation, which fills it on success, and GetAppliedStation, which copies it out.
std::optional<AppliedStation>& lastApplied() {
    static std::optional<AppliedStation> station;
    return station;
}

// Exists only for the side effect of its initialiser: it registers a hook that forgets the applied
// station on a runtime reset.
[[maybe_unused]] const int kResetHook = PLT::Runtime::addResetHook([] { lastApplied().reset(); });

std::string fieldText(const TPI::StationObservationC& o, int number) {
    switch (o.GetFieldKind(number)) {
        case TPI::StationObservationC::FieldKind::Int:
            return PLT::journalText(o.GetInt(number));
        case TPI::StationObservationC::FieldKind::Double:
            return PLT::journalText(o.GetDouble(number));
        case TPI::StationObservationC::FieldKind::Bool:
            return PLT::journalText(o.GetBool(number));
        case TPI::StationObservationC::FieldKind::Text:
            return PLT::journalText(o.GetText(number).StdString());
        case TPI::StationObservationC::FieldKind::DateTime:
            return PLT::dateTimeText(o.GetDateTime(number));
    }
    return "?";
}

// The record as one journal text; the station part is filled in once the point is read.
std::string recordText(const StationRecordC& record, const std::string& station) {
    const TPI::StationObservationC& o = record.GetObservation();
    std::string fields;
    // Field numbers run from 1 up to and including the count.
    for (int number = 1; number <= o.GetFieldCount(); ++number) {
        fields += (number > 1 ? ", " : "") + std::to_string(number) + ": " + fieldText(o, number);
    }
    return "method " + PLT::journalText(record.GetMethod()) + ", backsight " +
           PLT::journalText(record.GetBacksightPointId().StdString()) + ", fields [" + fields +
           "], azimuth " + PLT::journalText(record.GetBacksightAzimuth()) + ", station " + station;
}

// Common exit for the refusals that follow the thread check: it traces the reason, records the
// call with its arguments and result, and returns false so that callers can return it directly.
bool refuse(const std::string& arguments, const char* why) {
    PLT::Trace::write(SOURCE, __LINE__, 2, "ApplyStation refused: %s\n", why);
    enter("ABL", "ApplyStation", arguments, "false");
    return false;
}

// Stores the station in the measurement job; false (traced) when the job cannot take it.
bool storeStation(const AppliedStation& applied) {
    const std::string job = PLT::JobDatabases::measurementJob();
    // Without a measurement job there is nothing to store. That counts as success, so a station
    // can still be applied.
    if (job.empty()) {
        return true;
    }
    PLT::StationEntry entry;
    entry.point = applied.stationPointId;
    entry.east = applied.east;
    entry.north = applied.north;
    entry.height = applied.height;
    entry.backsight = applied.backsightPointId;
    entry.backsightAzimuth = applied.backsightAzimuth;
    entry.circleCorrection = applied.circleCorrection;
    entry.dateTime = applied.dateTime;
    try {
        // A DbErrorC from opening or from appending ends up as false, which ApplyStation turns
        // into a refusal.
        PLT::appendStation(PLT::JobDatabases::open(job, true), entry);
    } catch (const ODM::DbErrorC& e) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "ApplyStation: job \"%s\": %s\n", job.c_str(), e.GetText());
        return false;
    }
    return true;
}

} // namespace

void StationRecordC::SetMethod(int method) {
    // Value and flag change together, and only if enter returns true. The separate flag tells a
    // method set to 0 from one that was never set; the setters below follow the same pattern.
    if (enter("ABL", "StationRecordC::SetMethod", PLT::journalText(method))) {
        m_method = method;
        m_hasMethod = true;
    }
}

void StationRecordC::SetBacksightPointId(const StringC& id) {
    if (enter("ABL", "StationRecordC::SetBacksightPointId", PLT::journalText(id.StdString()))) {
        // Has no presence flag, because the backsight point is optional and IsComplete doesn't ask
        // for it.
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
        // Optional too, so IsComplete passes without it.
        m_flag = flag;
    }
}

bool StationRecordC::IsComplete() const {
    // The observation has to be set and also be complete by its own measure; being set alone is
    // not enough.
    return m_hasMethod && m_hasObservation && m_observation.IsComplete() && m_hasAzimuth && m_hasStationPoint;
}

bool ApplyStation(const StationRecordC& record) {
    // On the wrong thread the call ends before the record is read, and without going through
    // refuse.
    if (!GUI::detail::onGuiThread()) {
        return false;
    }
    const ODM::DbTechnicalPointRefC& point = record.GetStationPoint();
    // Station text for refusals made before the point's name and coordinate have been read and
    // checked.
    const std::string unread = ODM::journalText(point);
    if (SIM::detail::hooks().refuseStation) {
        return refuse(recordText(record, unread), "the test hook refuses");
    }
    if (!record.IsComplete()) {
        return refuse(recordText(record, unread), "the record is incomplete");
    }
    const double hz = record.GetObservation().GetHz();
    const double azimuth = record.GetBacksightAzimuth();
    // A NaN or infinity here would pass through the subtraction below into the circle correction.
    if (!std::isfinite(hz) || !std::isfinite(azimuth)) {
        return refuse(recordText(record, unread), "the backsight angles are not finite");
    }
    TPI::ObservationC coordinate;
    StringC name;
    try {
        // IsNull journals too; a null reference is refused before anything is read.
        if (point.GetId() == 0) {
            return refuse(recordText(record, unread), "the station point is null");
        }
        coordinate = point.GetObservation();
        name = PLT::technicalPointName(point);
    } catch (const ODM::DbErrorC& e) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "ApplyStation: %s\n", e.GetText());
        return refuse(recordText(record, unread), "the station point has no coordinate");
    }
    // Having a coordinate is not enough: all three parts must be finite before they go to the job
    // and the simulator.
    if (!coordinate.HasCoordinate() || !std::isfinite(coordinate.GetEast()) ||
        !std::isfinite(coordinate.GetNorth()) || !std::isfinite(coordinate.GetHeight())) {
        return refuse(recordText(record, unread), "the station point has no coordinate");
    }
    AppliedStation applied;
    applied.method = record.GetMethod();
    applied.backsightPointId = record.GetBacksightPointId();
    applied.observation = record.GetObservation();
    applied.backsightAzimuth = azimuth;
    applied.flag = record.GetFlag();
    applied.stationPointId = name;
    applied.east = coordinate.GetEast();
    applied.north = coordinate.GetNorth();
    applied.height = coordinate.GetHeight();
    // If the circle reads 1.0 at the backsight and the azimuth is 1.5, the turn is 0.5. With a
    // correction of 0.2 already in place, the new total is 0.7.
    const double turn = PLT::wrapAngle(azimuth - hz);
    // Taken before turnCircle applies the same turn further down, so that the turn enters the
    // total once.
    applied.circleCorrection = PLT::wrapAngle(SIM::Instrument::circleCorrection() + turn);
    // The clock value is added to the configured start, so the time stamp moves with that setting.
    applied.dateTime = PLT::Config::startDateTime() + PLT::Clock::now();
    const std::string arguments =
        recordText(record, PLT::journalText(name.StdString()) + " (" +
                               PLT::journalArgs(applied.east, applied.north, applied.height) + ")");
    if (!storeStation(applied)) {
        return refuse(arguments, "the measurement job cannot store the station");
    }
    SIM::detail::StationRecord station;
    station.east = applied.east;
    station.north = applied.north;
    station.height = applied.height;
    station.instrumentHeight = 0.0f;
    // The orientation goes in as zero; the turn to the azimuth is handed over separately through
    // turnCircle.
    station.orientation = 0.0;
    SIM::detail::setStation(station);
    SIM::detail::turnCircle(turn);
    lastApplied() = applied;
    enter("ABL", "ApplyStation", arguments, "true");
    return true;
}

std::optional<AppliedStation> GetAppliedStation() {
    // Returns a copy, empty until a station has been applied and again after a reset.
    return lastApplied();
}

} // namespace ABL
