#pragma once

// The protocol lines of the setting-out and station-setup logs, and the pieces they are built of.
// Numbers are written with three decimals ("%.3f") or as integers; angles as stored (radians).

#include <string>

namespace zeplib {
class CZ3DCoordinate;
}

namespace ORXApplications {

class CSetoutModel;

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

} // namespace ORXApplications
