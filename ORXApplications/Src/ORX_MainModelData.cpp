/*
 * Defaults construction and destruction, leaving both to the two halves.
 */
#include "ORX_MainModelData.h"

namespace ORXApplications {

CMainModelData::CMainModelData() = default;

CMainModelData::~CMainModelData() = default;

} // namespace ORXApplications
