#pragma once

// The setting-out model as far as the shell needs it: its two logs ("orx\setout.log" with time
// stamp and user tag, "orx\profiles.log" with neither, both in the platform's data folder); it
// stores nothing yet and answers the defaults of the setting-out configuration.

#include "ORX_LogFile.h"

#include <string>

namespace CPI {
class ConfigSetArchiveC;
}
namespace ORXApplicationsBusiness {
class ProjectHelper;
}

namespace ORXApplications {

class CSetoutModel {
public:
    explicit CSetoutModel(ORXApplicationsBusiness::ProjectHelper* projectHelper);
    virtual ~CSetoutModel();

    void setLogTag(const std::string& tag);
    bool writeLog(const std::string& line);
    bool writeProfilesLog(const std::string& line);
    bool writeLogSeparator();

    // True: nothing of the setting-out is stored yet.
    bool loadSettings(CPI::ConfigSetArchiveC& archive);
    void saveSettings(CPI::ConfigSetArchiveC& archive) const;

    // 0 heading stationing (the default), 1 3-D tunnel metre; held for the run, not stored yet.
    int getStationingMode() const;
    void setStationingMode(int mode);

private:
    ORXApplicationsBusiness::ProjectHelper* m_pProjectHelper;
    CLogFile m_setoutLog;
    CLogFile m_profilesLog;
    int m_nStationingMode;
};

// A path in the platform's data folder ("orx\setout.log" and the like keep their backslashes; the
// platform's file layer translates them). The relative path alone when the folder is not known.
std::string dataFolderPath(const std::string& relative);

} // namespace ORXApplications
