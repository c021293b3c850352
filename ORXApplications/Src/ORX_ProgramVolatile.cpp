/*
 * Starts a run with no application chosen and no measurement configuration backup.
 */
#include "ORX_ProgramVolatile.h"

namespace ORXApplications {

CProgramVolatile::CProgramVolatile() : m_nCurrentApplication(0) {}

CProgramVolatile::~CProgramVolatile() = default;

} // namespace ORXApplications
