/*
 * Builds the text lines of the setting-out log and hands them to CSetoutModel::writeLog. The
 * append functions add one piece each to the caller's string, and the log functions join pieces
 * with texts from the label provider. Label lookups can throw, so the log functions that use them
 * catch std::exception and trace it, which lets the logged work go on. logSetoutJobStart also
 * writes the configuration line, so its callers need no separate call for that.
 */
#include "ORX_LogWriters.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_SetoutMeasJob.h"
#include "ORX_SetoutModel.h"

#include "UtlTrace.h"
#include "ZCoordinate.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "TunnelmeterHelper.h"

#include <cstdio>
#include <exception>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_LogWriters";
// The job type's name where the stored task type has none (only a damaged archive holds one).
const char* const c_szUnknownJobType = "*HC* Unknown Type";

void appendLabelledValue(std::string& line, int label, double value) {
    line += " ";
    appendAppText(line, label);
    appendLabelSeparator(line);
    appendDouble(line, value);
}

std::string narrow(const StringC& text) {
    std::string result;
    stringToStdString(text, result);
    return result;
}

// "label: value; label: value; label: value", values "%.3f".
std::string labelledValues(const std::string (&labels)[3], const double (&values)[3]) {
    // snprintf stops at the buffer's end, so a line beyond 1023 characters loses its tail, values
    // included, instead of overrunning the buffer.
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%s: %.3f; %s: %.3f; %s: %.3f", labels[0].c_str(), values[0],
                  labels[1].c_str(), values[1], labels[2].c_str(), values[2]);
    return buffer;
}

// The stationing as shown in the stationing mode; as it is where the conversion refuses it.
double displayedStationing(const CSOMeasJob& job, double stationing) {
    const ORXApplicationsBusiness::TunnelmeterHelper* helper = job.getTunnelmeterHelper();
    // Without a helper there is no conversion to apply, so the value is logged as measured.
    if (!helper) {
        return stationing;
    }
    // The exception is caught here and not left to logSetoutPoint, so a refused conversion costs
    // only the converted value and the rest of the entry is still written.
    try {
        return helper->displayStngValue(stationing);
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::logSetoutPoint: %s\n", error.what());
        return stationing;
    }
}

void writePointLines(CMainModel& model, const CSOMeasJob& job, bool force) {
    CSetoutModel& setoutModel = *model.getSetoutModel();
    // Written before the tolerance test, so a point out of tolerance still leaves two lines: this
    // one and text 29.
    setoutModel.writeLog(narrow(getAppText(30)));
    // With force set the tolerance is not even queried, and the point is logged with its full
    // values.
    if (!force && !job.isWithinTolerance()) {
        setoutModel.writeLog(narrow(getAppText(29)));
        return;
    }
    const CLabelProvider& labels = *model.getLabelProvider();
    const int taskType = job.getTaskType();
    // For task type 5 text 28 replaces the stationing label, but the offset and height labels
    // still come from the provider. That throws for a project source other than 0, so for any type
    // but 4 the entry then ends after its first line.
    if (taskType != 4) {
        const CTunnelPoint& measured = job.getMeasuredTunnelPoint();
        const std::string names[3] = {narrow(taskType == 5 ? getAppText(28) : labels.stationingLabel()),
                                      narrow(labels.offsetLabel()), narrow(labels.heightLabel())};
        const double values[3] = {displayedStationing(job, measured.getStationing()), measured.getAxisX(),
                                  measured.getAxisY()};
        setoutModel.writeLog(labelledValues(names, values));
    }
    const zeplib::CZ3DCoordinate& point = job.getMeasuredPoint();
    const ORXApplicationsBusiness::CSetoutJobConfig& config = job.getJobConfig();
    const double prismHeight =
        config.getMeasKind() == ORXApplicationsData::TEdmKind::Infrared ? config.getPrismHeight() : 0.0;
    // The height is labelled with text 5443 here, whereas appendCoordinate uses text 164. The two
    // helpers also join their values differently, with semicolons here and plain blanks there.
    const std::string names[3] = {narrow(getAppText(166)), narrow(getAppText(165)), narrow(getAppText(5443))};
    const double values[3] = {point.East().Double(), point.North().Double(), point.Elevation().Double()};
    char prism[64];
    std::snprintf(prism, sizeof prism, "; P-Hi: %.3f", prismHeight);
    setoutModel.writeLog(labelledValues(names, values) + prism);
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
    // Three decimals are rounded, not cut: 12.34567 becomes 12.346.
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

void logSetoutJobStart(CMainModel& model) {
    CSetoutModel& setoutModel = *model.getSetoutModel();
    // The fallback name is set first and replaced only when the lookup succeeds, so the job line
    // is written even for a task type or stationing mode the provider refuses.
    std::string name = c_szUnknownJobType;
    try {
        name = narrow(model.getLabelProvider()->standaloneJobTypeName(setoutModel.getTaskType()));
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::logSetoutJobStart: %s\n", error.what());
    }
    std::string line;
    appendAppText(line, 22);
    line += " (" + name + ")";
    setoutModel.writeLog(line);
    logSetoutConfiguration(model, setoutModel);
}

void logSetoutConfiguration(CMainModel& model, CSetoutModel& setoutModel) {
    const ORXApplicationsBusiness::ProjectHelper* project = model.getProjectHelper();
    if (!project || !project->projectIsSet()) {
        return;
    }
    try {
        const CLabelProvider& labels = *model.getLabelProvider();
        std::string line = "SetOut Configuration <> PositioningMode";
        appendLabelSeparator(line);
        // Zero is one case and any other number the second, so an unexpected positioning mode is
        // still named and does not throw. The stationing mode below is treated alike.
        line += setoutModel.getPositioningMode() != 0 ? "ORXSetup" : "RerezPositioning";
        appendFieldSeparator(line);
        line += "StationingMode";
        appendLabelSeparator(line);
        line += narrow(setoutModel.getStationingMode() != 0 ? labels.tunnelmeter3dModeName()
                                                            : labels.stationing2dModeName());
        appendFieldSeparator(line);
        line += "ProjectionMode";
        appendLabelSeparator(line);
        // The orientation is read from the current stage, not from the provider's axis mode; the
        // provider supplies only the text.
        line += narrow(project->currentConstructionStage()->calculationMode() ==
                               ORXApplicationsBusiness::AxisCalculationModeTilted
                           ? labels.tiltingModeName()
                           : labels.alwaysVerticalModeName());
        appendFieldSeparator(line);
        // The line is complete before this call, so a label that throws, as under a project source
        // other than 0, leaves no half line in the log.
        setoutModel.writeLog(line);
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::logSetoutConfiguration: %s\n", error.what());
    }
}

void logSetoutPoint(CMainModel& model, const CSOMeasJob& job, bool force) {
    // Lines already written stay in the log when a later step throws, so an entry can end early
    // but is not taken back.
    try {
        writePointLines(model, job, force);
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::logSetoutPoint: %s\n", error.what());
    }
}

} // namespace ORXApplications
