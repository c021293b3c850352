/*
 * Writes the course of a station setup as plain text lines to the log owned by the setup model.
 * Each public function covers one stage and reads what the model holds at that moment, so it has
 * to be called after that stage has stored its data. The small helpers build a line from a label
 * and a value and pass it to the model's log.
 */
#include "ORX_SetupLogWriters.h"

#include "ORX_AppTexts.h"
#include "ORX_LogWriters.h"
#include "ORX_SetupModel.h"

#include <string>

namespace ORXApplications {

namespace {

// The log lines are built as std::string, so ids and names held as StringC go through here first.
std::string narrow(const StringC& text) {
    std::string result;
    stringToStdString(text, result);
    return result;
}

void write(CSetupModel& model, const std::string& line) {
    model.getLog().write(line);
}

void writeValue(CSetupModel& model, const char* label, double value) {
    std::string line = label;
    appendDouble(line, value);
    write(model, line);
}

void writeCoordinate(CSetupModel& model, const char* label, const zeplib::CZ3DCoordinate& coordinate) {
    std::string line = label;
    appendCoordinate(line, coordinate);
    write(model, line);
}

} // namespace

void logSetupStarted(CSetupModel& model) {
    // The separator goes first, so it sets the new setup apart from earlier entries.
    logSetupSeparator(model);
    write(model, "ORX SetUp started. Version " + versionText());
}

void logSetupSeparator(CSetupModel& model) {
    model.getLog().writeSeparator();
}

void logSetupOptions(CSetupModel& model) {
    write(model, std::string("Automatic mode: ") +
                     (model.isAutomaticMode() ? "Automatic Target Search" : "Manual Aiming"));
    // Only mode 1 is logged as reflectorless; any other value appears as "Reflector".
    write(model, std::string("Meas mode: ") + (model.getMeasMode() == 1 ? "Reflectorless" : "Reflector"));
    write(model, "Reflector: " + narrow(model.getReflector()));
    std::string points = "Number of points: ";
    appendInt(points, model.getNumberOfPoints());
    write(model, points);
    write(model, std::string("Measure Two Faces: ") + (model.isTwoFacesMode() ? "Yes" : "No"));
    writeValue(model, "Coord tolerance: ", model.getCoordTolerance());
    writeValue(model, "Ori tolerance: ", model.getOriTolerance());
}

void logSetupControlPoints(CSetupModel& model) {
    write(model, "Control points from Control Job");
    // Without control points the heading stands alone in the log.
    for (const StringC& id : model.getControlPointIds()) {
        std::string line = narrow(id) + " ";
        appendCoordinate(line, model.getControlPoint(id));
        write(model, line);
    }
}

void logSetupMeasurements(CSetupModel& model) {
    write(model, "Measurements");
    for (const StringC& id : model.getMeasurementIds()) {
        const TPI::MeasDataC& measurement = model.getMeasurement(id);
        std::string line = narrow(id) + " Hz: ";
        // The angles and the distance are written as the measurement returns them, with no
        // conversion to display units.
        appendDouble(line, measurement.GetHz());
        line += " V: ";
        appendDouble(line, measurement.GetV());
        line += " D: ";
        appendDouble(line, measurement.GetSlopeDistance());
        write(model, line);
    }
}

void logSetupMatching(CSetupModel& model) {
    write(model, "Matching results: MeasId, CpId");
    // Walks the same id list as logSetupMeasurements. A measurement "M1" matched to control point
    // "12" gives "M1 -> 12".
    for (const StringC& id : model.getMeasurementIds()) {
        write(model, narrow(id) + " -> " + narrow(model.getMatchedControlPointId(id)));
    }
}

void logSetupResection(CSetupModel& model) {
    const CResectionResult& result = model.getResectionResult();
    write(model, "Resection results: ");
    writeCoordinate(model, "Position: ", result.m_position);
    writeCoordinate(model, "Pos stdv: ", result.m_positionStdDev);
    writeValue(model, "Orentation: ", result.m_orientation);
    writeValue(model, "Ori stdv: ", result.m_orientationStdDev);
    writeValue(model, "Scale: ", result.m_scale);
    writeValue(model, "Scale stdv: ", result.m_scaleStdDev);
}

// The station id and both azimuths come from the caller, but the position is taken from the
// model's resection result, so that result has to belong to the same station.
void logSetupBacksight(CSetupModel& model, const StringC& stationId, double measuredAzimuth,
                       double setAzimuth) {
    write(model, "Backsight set: ");
    write(model, "Station Id: " + narrow(stationId));
    writeCoordinate(model, "Station: ", model.getResectionResult().m_position);
    writeValue(model, "Meas azi: ", measuredAzimuth);
    writeValue(model, "Set azi: ", setAzimuth);
}

} // namespace ORXApplications
