#include "ORX_LogWriters.h"

#include "ORX_AppTexts.h"
#include "ORX_SetoutModel.h"

#include "ZCoordinate.h"

#include <cstdio>

namespace ORXApplications {

namespace {

void appendLabelledValue(std::string& line, int label, double value) {
    line += " ";
    appendAppText(line, label);
    appendLabelSeparator(line);
    appendDouble(line, value);
}

} // namespace

void appendLabelSeparator(std::string& line) {
    line += ": ";
}

void appendFieldSeparator(std::string& line) {
    line += " / ";
}

void appendAppText(std::string& line, int number) {
    std::string text;
    appTextToStdString(number, text);
    line += text;
}

void appendDouble(std::string& line, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    line += buffer;
}

void appendInt(std::string& line, int value) {
    line += std::to_string(value);
}

void appendCoordinate(std::string& line, const zeplib::CZ3DCoordinate& coordinate) {
    appendLabelledValue(line, 166, coordinate.East().Double());
    appendLabelledValue(line, 165, coordinate.North().Double());
    appendLabelledValue(line, 164, coordinate.Elevation().Double());
}

std::string versionText() {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d.%d", c_nVersionMajor, c_nVersionMinor);
    return buffer;
}

void logSetoutStart(CSetoutModel& model) {
    model.writeLogSeparator();
    model.writeLog("Log started " + versionText());
}

} // namespace ORXApplications
