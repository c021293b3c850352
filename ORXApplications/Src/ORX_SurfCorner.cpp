/*
 * Defines the corner's virtual destructor out of line, in one place.
 */
#include "ORX_SurfCorner.h"

namespace ORXApplications {

CSurfCorner::~CSurfCorner() = default;

} // namespace ORXApplications
