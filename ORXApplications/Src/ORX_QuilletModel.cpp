#include "ORX_QuilletModel.h"

namespace ORXApplications {

CQuilletModel::CQuilletModel(ORXApplicationsBusiness::ProjectHelper* projectHelper)
    : m_pProjectHelper(projectHelper) {}

CQuilletModel::~CQuilletModel() = default;

bool CQuilletModel::loadSettings(CPI::ConfigSetArchiveC&) {
    return true;
}

void CQuilletModel::saveSettings(CPI::ConfigSetArchiveC&) const {}

int CQuilletModel::getStationingCalculationMode() const {
    return 0;
}

} // namespace ORXApplications
