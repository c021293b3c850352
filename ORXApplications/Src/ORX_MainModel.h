#pragma once

// The one model of the plug-in. It owns for the whole run the program state, the current project
// (the business layer's ProjectHelper), the label provider, the three application models and the
// job-database access; it loads and saves the program settings and the stored project, keeps the
// station and the last measured point, and refreshes the label provider.

#include "ORX_MainModelData.h"

#include "GuiModel.h"
#include "HalString.h"
#include "TpiFacade.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace CPI {
class ConfigSetArchiveC;
}
namespace ORXApplicationsBusiness {
class Project;
class ProjectHelper;
class TpsMeasConfigBackup;
} // namespace ORXApplicationsBusiness
namespace ORXApplicationsData {
inline namespace plugin {
class CDbAccess;
}
} // namespace ORXApplicationsData

namespace ORXApplications {

class CLabelProvider;
class CQuilletModel;
class CSetoutModel;
class CSetupModel;
using CDbAccess = ORXApplicationsData::CDbAccess;

class CMainModel : public GUI::ModelC {
public:
    CMainModel();
    ~CMainModel() override;

    // Reported when missing (the member's name, source ORX_MainModel); the null member is returned.
    CQuilletModel* getQuilletModel() const;
    CSetoutModel* getSetoutModel() const;
    CSetupModel* getSetupModel() const;
    CDbAccess* getDbAccess() const;
    ORXApplicationsBusiness::ProjectHelper* getProjectHelper() const;
    CLabelProvider* getLabelProvider() const;

    int getInstrumentNumber() const { return m_nInstrumentNumber; }
    TPI::VersionC getInstrumentVersion() const { return m_instrumentVersion; }
    std::int64_t getReleaseDate() const { return m_releaseDate; }
    int getControllerNumber() const { return m_nControllerNumber; }
    int getDeviceType() const { return m_nDeviceType; }

    const StringC& getProjectFileName() const;
    void setProjectFileName(const StringC& name);
    const StringC& getConstructionStageId() const;
    void setConstructionStageId(const StringC& id);
    const zeplib::CZ3DCoordinate& getMeasuredPoint() const;
    void setMeasuredPoint(const zeplib::CZ3DCoordinate& point);
    const zeplib::CZ3DCoordinate& getStationPosition() const;
    void setStationPosition(const zeplib::CZ3DCoordinate& position);
    CTunnelPoint& getStationTunnelPoint();
    // 0 before the first choice, 1 profile scanning, 2 setting-out.
    int getCurrentApplication() const;
    void setCurrentApplication(int application);
    // Takes the backup over and deletes the one held before.
    void setMeasConfigBackup(ORXApplicationsBusiness::TpsMeasConfigBackup* backup);
    ORXApplicationsBusiness::TpsMeasConfigBackup* getMeasConfigBackup() const;

    // Settings archive of application 15700, store version 3: the main data record, then the
    // profile-scan, setting-out and station-setup records. Loading reads nothing from a missing
    // archive or one of an older store version, and stops at the first record that cannot be read
    // whole; what is not read keeps its value. Saving writes everything and commits; false (traced)
    // when the commit fails, the stored archive then stays the previous one.
    void loadSettings();
    bool saveSettings();
    // The main data record (version 10); reading is false when it stops early.
    bool readProgramData(CPI::ConfigSetArchiveC& archive);
    void writeProgramData(CPI::ConfigSetArchiveC& archive) const;

    // An empty pointer resets the project. Otherwise the project becomes current and its file name
    // and current stage id are stored; a project the project helper refuses resets it instead.
    void setProject(const boost::shared_ptr<ORXApplicationsBusiness::Project>& project);
    // Drops the project; the stored names stay.
    void resetProject();
    // Loads the stored project file and stage; false (project reset, settings saved) when the file
    // cannot be read or the project cannot be used.
    bool loadStoredProject();
    // The station position in axis coordinates; invalid (values kept) when it cannot be had.
    void updateStationTunnelPoint();
    // The label context of the current project and application; the defaults without a project
    // file or for an application other than 1 and 2.
    void updateLabelProvider();

private:
    int m_nSettingsVersion;
    std::int64_t m_releaseDate;
    int m_nInstrumentNumber;
    TPI::VersionC m_instrumentVersion;
    int m_nControllerNumber;
    int m_nDeviceType;
    CMainModelData* m_pData;
    CQuilletModel* m_pQuilletModel;
    CSetoutModel* m_pSetoutModel;
    CSetupModel* m_pSetupModel;
    ORXApplicationsBusiness::ProjectHelper* m_projectHelper;
    CLabelProvider* m_labelProvider;
    CDbAccess* m_pDbAccess;
};

} // namespace ORXApplications
