/*
 * Starts both run-only switches as true for each new object.
 */
#include "ORX_SetoutVolatile.h"

namespace ORXApplications {

CSetoutVolatile::CSetoutVolatile() : m_bFlag1(true), m_bFlag2(true) {}

CSetoutVolatile::~CSetoutVolatile() = default;

} // namespace ORXApplications
