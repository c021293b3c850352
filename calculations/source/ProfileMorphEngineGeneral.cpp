// The general path of a morph: the correspondence of profiles that are not the same chain, matched
// by direction as seen from the reference point, with their bottoms and niches as groups.

#include "MorphStatus.h"
#include "ProfileMorphEngine.h"

namespace ORX {
namespace Calculations {

// Profiles that neither fast path matches cannot be brought into correspondence yet: the morph
// refuses them as a polyline that could not be generated.
bool ProfileMorphEngine::matchGeneralPath() {
    setStatus(kMorphPolylineFailed);
    return false;
}

} // namespace Calculations
} // namespace ORX
