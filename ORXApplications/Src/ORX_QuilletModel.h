#pragma once

// The profile-scan model as far as the shell needs it: stores nothing yet and answers the
// defaults of the profile-scan configuration.

namespace CPI {
class ConfigSetArchiveC;
}
namespace ORXApplicationsBusiness {
class ProjectHelper;
}

namespace ORXApplications {

class CQuilletModel {
public:
    explicit CQuilletModel(ORXApplicationsBusiness::ProjectHelper* projectHelper);
    virtual ~CQuilletModel();

    // True: nothing of the profile scan is stored yet.
    bool loadSettings(CPI::ConfigSetArchiveC& archive);
    void saveSettings(CPI::ConfigSetArchiveC& archive) const;

    // 0 heading stationing (the default), 1 3-D tunnel metre; held for the run, not stored yet.
    int getStationingCalculationMode() const;
    void setStationingCalculationMode(int mode);

private:
    ORXApplicationsBusiness::ProjectHelper* m_pProjectHelper;
    int m_nStationingCalculationMode;
};

} // namespace ORXApplications
