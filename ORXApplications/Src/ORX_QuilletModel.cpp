#include "ORX_QuilletModel.h"

namespace ORXApplications {

CQuilletModel::CQuilletModel(ORXApplicationsBusiness::ProjectHelper* projectHelper)
    : m_pProjectHelper(projectHelper), m_nStationingCalculationMode(0) {}

CQuilletModel::~CQuilletModel() = default;

bool CQuilletModel::loadSettings(CPI::ConfigSetArchiveC&) {
    return true;
}

void CQuilletModel::saveSettings(CPI::ConfigSetArchiveC&) const {}

int CQuilletModel::getStationingCalculationMode() const {
    return m_nStationingCalculationMode;
}

void CQuilletModel::setStationingCalculationMode(int mode) {
    m_nStationingCalculationMode = mode;
}

} // namespace ORXApplications
