/*
 * Sets the current record version; the records themselves start with their own defaults.
 */
#include "ORX_SetoutModelData.h"

namespace ORXApplications {

CSetoutModelData::CSetoutModelData() : m_nVersion(c_nRecordVersion) {}

CSetoutModelData::~CSetoutModelData() = default;

} // namespace ORXApplications
