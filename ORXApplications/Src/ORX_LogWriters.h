#pragma once

// The protocol lines of the setting-out and station-setup logs, and the pieces they are built of.
// Numbers are written with three decimals ("%.3f") or as integers; angles as stored (radians).

#include <string>

namespace zeplib {
class CZ3DCoordinate;
}

namespace ORXApplications {

class CMainModel;
class CSetoutModel;
class CSOMeasJob;

// The program version written into the logs and shown on the information page.
constexpr int c_nVersionMajor = 6;
constexpr int c_nVersionMinor = 8;

void appendLabelSeparator(std::string& line);       // ": "
void appendFieldSeparator(std::string& line);       // " / "
void appendAppText(std::string& line, int number);  // text of the table 15700
void appendDouble(std::string& line, double value); // "%.3f"
void appendInt(std::string& line, int value);       // "%d"
// " <166>: east <165>: north <164>: height", values "%.3f".
void appendCoordinate(std::string& line, const zeplib::CZ3DCoordinate& coordinate);

// "6.8".
std::string versionText();

// The separator, then "Log started 6.8", into the setting-out log.
void logSetoutStart(CSetoutModel& model);
// "<22> (<name of the job's task type>)", then the configuration line.
void logSetoutJobStart(CMainModel& model);
// "SetOut Configuration <> PositioningMode: ... / StationingMode: ... / ProjectionMode: ... / ",
// naming the positioning mode, the stationing mode and the current stage's profile orientation.
// Written only while a project is set (the orientation is the stage's); nothing is thrown.
void logSetoutConfiguration(CMainModel& model, CSetoutModel& setoutModel);
// A finished setting-out point: text 30; then, unless forced, text 29 alone when the point is out of
// tolerance; else the axis values "stationing; X; Y" (not for task type 4; the stationing as
// displayed, or as measured where the display conversion refuses it) and the coordinates with the
// prism height ("P-Hi", 0 for a reflectorless job). Runs in an instrument callback: nothing is
// thrown, a failure is traced and ends the entry.
void logSetoutPoint(CMainModel& model, const CSOMeasJob& job, bool force);

} // namespace ORXApplications
