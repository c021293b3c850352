/*
 * Gives a new settings record the version number 10.
 */
#include "ORX_ProgramPersistance.h"

namespace ORXApplications {

CProgramPersistance::CProgramPersistance() : m_nVersion(10) {}

CProgramPersistance::~CProgramPersistance() = default;

} // namespace ORXApplications
