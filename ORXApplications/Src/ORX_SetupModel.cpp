#include "ORX_SetupModel.h"

namespace ORXApplications {

CSetupModel::CSetupModel() = default;

CSetupModel::~CSetupModel() = default;

bool CSetupModel::loadSettings(CPI::ConfigSetArchiveC&) {
    return true;
}

void CSetupModel::saveSettings(CPI::ConfigSetArchiveC&) const {}

} // namespace ORXApplications
