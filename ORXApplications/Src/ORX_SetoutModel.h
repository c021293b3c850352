#pragma once

// The setting-out model: the records setting-out keeps between runs (CSetoutModelData) and its two
// logs, "orx\setout.log" (time stamp and user tag, tag "UNKNOWN" at start) and "orx\profiles.log"
// (neither), both in the platform's data folder. No log file is opened before a line is written.

#include "ORX_LogFile.h"
#include "ORX_SetoutModelData.h"

#include "CSetoutJobConfig.h"
#include "ZCoordinate.h"

#include <string>

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CMainModel;

class CSetoutModel {
public:
    // The owner (the main model) is kept, not used.
    explicit CSetoutModel(CMainModel* owner);
    virtual ~CSetoutModel();
    CSetoutModel(const CSetoutModel&) = delete;
    CSetoutModel& operator=(const CSetoutModel&) = delete;

    void setLogTag(const std::string& tag);
    bool writeLog(const std::string& line);
    // Nothing calls it: the profiles log is never created.
    bool writeProfilesLog(const std::string& line);
    bool writeLogSeparator();
    // Switches the setting-out log's writing on or off.
    void setLogEnabled(bool enabled);

    // The data record: its version (4), then the configuration, control point, guidance laser, job
    // data and task selection records, each with its own version first. Loading takes the
    // configuration and control point from data version 1, the guidance laser from 2, the job data
    // from 3 and the task selection from 4; a record reads the fields of its stored version only,
    // and the next save writes the current layout. Loading is false when a record stops early (a
    // damaged archive); what was not read keeps its value.
    bool loadSettings(CPI::ConfigSetArchiveC& archive);
    void saveSettings(CPI::ConfigSetArchiveC& archive);

    // 0 the platform's station setup, 2 this program's own, any other value none.
    int getPositioningMode() const;
    void setPositioningMode(int mode);
    // 0 heading stationing, 1 3-D tunnel metre.
    int getStationingMode() const;
    void setStationingMode(int mode);

    // The job data (metres).
    int getTaskType() const;
    void setTaskType(int type);
    double getTargetStationing() const;
    void setTargetStationing(double value);
    double getTargetAxisY() const;
    void setTargetAxisY(double value);
    double getTargetAxisX() const;
    void setTargetAxisX(double value);
    double getTargetElevation() const;
    void setTargetElevation(double value);
    double getStationingStep() const;
    void setStationingStep(double value);
    double getAxisYStep() const;
    void setAxisYStep(double value);
    double getAxisXStep() const;
    void setAxisXStep(double value);
    double getElevationStep() const;
    void setElevationStep(double value);
    double getLineOffsetX() const;
    void setLineOffsetX(double value);
    double getLineOffsetY() const;
    void setLineOffsetY(double value);
    double getLineStep1() const;
    void setLineStep1(double value);
    double getLineStep2() const;
    void setLineStep2(double value);
    zeplib::CZ3DCoordinate& getTargetPoint();
    const zeplib::CZ3DCoordinate& getTargetPoint() const;
    zeplib::CZ3DCoordinate& getSecondPoint();
    const zeplib::CZ3DCoordinate& getSecondPoint() const;
    ORXApplicationsBusiness::CSetoutJobConfig& getJobConfig();
    const ORXApplicationsBusiness::CSetoutJobConfig& getJobConfig() const;
    // The job configuration's prism height.
    double getPrismHeight() const;
    void setPrismHeight(double height);
    CSetoutJobData& getJobData();
    const CSetoutJobData& getJobData() const;

    CSetoutModelData* getData() const { return m_pData; }

private:
    CSetoutModelData* m_pData;
    CLogFile m_setoutLog;
    CLogFile m_profilesLog;
    CMainModel* m_pOwner;
};

// A path in the platform's data folder ("orx\setout.log" and the like keep their backslashes; the
// platform's file layer translates them). The relative path alone when the folder is not known.
std::string dataFolderPath(const std::string& relative);

} // namespace ORXApplications
