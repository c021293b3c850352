#pragma once

// The station-setup model as far as the shell needs it: stores nothing yet.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetupModel {
public:
    CSetupModel();
    virtual ~CSetupModel();

    // True: nothing of the station setup is stored yet.
    bool loadSettings(CPI::ConfigSetArchiveC& archive);
    void saveSettings(CPI::ConfigSetArchiveC& archive) const;
};

} // namespace ORXApplications
