#pragma once

// All data of the profile scan: the stored settings (configuration, the set-ups of the scan modes, the
// XY position record, the remembered tab pages) and the volatile scan state.
//
// Stored form, after the record's own version: the configuration, the three profile set-ups, the three
// parallel set-ups, the two polar set-ups, the string and the surface set-up (from version 1), the XY
// position record (from version 2) and the tab selection (from version 3). Each record starts with its
// own version and is taken over only when it was read whole; a record that cannot be read keeps its
// values and ends the reading.

#include "ORX_QuilletConfigurationUser.h"
#include "ORX_QuilletParallelSetupUser.h"
#include "ORX_QuilletPolarSetupUser.h"
#include "ORX_QuilletProfileSetupUser.h"
#include "ORX_QuilletStringSetupUser.h"
#include "ORX_QuilletSurfaceSetupUser.h"
#include "ORX_QuilletTabSelection.h"
#include "ORX_QuilletVolatileData.h"
#include "ORX_QuilletXYPosData.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletModelData {
public:
    static constexpr int c_nVersion = 3;
    static constexpr int c_nSetups = 3; // the profile and parallel set-ups; the third is stored only
    static constexpr int c_nPolarSetups = 2;

    CQuilletModelData();
    CQuilletModelData(const CQuilletModelData&) = delete;
    CQuilletModelData& operator=(const CQuilletModelData&) = delete;
    virtual ~CQuilletModelData();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when a record could not be read whole.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    CQuilletConfigurationUser m_configuration;
    CQuilletProfileSetupUser m_profileSetup[c_nSetups];
    CQuilletParallelSetupUser m_parallelSetup[c_nSetups];
    CQuilletPolarSetupUser m_polarSetup[c_nPolarSetups];
    CQuilletStringSetupUser m_stringSetup;
    CQuilletSurfaceSetupUser m_surfaceSetup;
    CQuilletXYPosData m_xyPosData;
    CQuilletTabSelection m_tabSelection;
    CQuilletVolatileData m_volatile;
};

} // namespace ORXApplications
