#pragma once

// The protocol lines of the station-setup log, one CLogFile::write per line into the setup model's log.
// Numbers are written with "%.3f" or "%d", angles as stored (radians); ids as UTF-8.

#include "HalString.h"

namespace ORXApplications {

class CSetupModel;

// The separator, then "ORX SetUp started. Version 6.8".
void logSetupStarted(CSetupModel& model);
void logSetupSeparator(CSetupModel& model);
// The settings of the setup, one line each: automatic mode, measuring mode, reflector, number of
// points, two faces, coordinate and orientation tolerance.
void logSetupOptions(CSetupModel& model);
// "Control points from Control Job", then each fix point: id, " " and its coordinate.
void logSetupControlPoints(CSetupModel& model);
// "Measurements", then each target: id, Hz, V and slope distance.
void logSetupMeasurements(CSetupModel& model);
// "Matching results: MeasId, CpId", then each target: id, " -> " and its fix point's id (empty
// when it has none).
void logSetupMatching(CSetupModel& model);
// The resection record: position, its deviations, orientation, its deviation, scale, its deviation.
void logSetupResection(CSetupModel& model);
// After the position was set: the station id, the station (resection position), the measured and the
// set azimuth of the backsight.
void logSetupBacksight(CSetupModel& model, const StringC& stationId, double measuredAzimuth,
                       double setAzimuth);

} // namespace ORXApplications
