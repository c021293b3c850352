/*
 * Forwards construction and each request for a morphed profile to a private implementation object,
 * so users of the class do not depend on the engine. The range goes in unchecked and is tested
 * only when a profile is requested.
 */
#include "ThProfileMorpher.h"

#include "morph/ThProfileMorpherImpl.h"

namespace ORX {
namespace Calculations {

ThProfileMorpher::ThProfileMorpher(const boost::shared_ptr<const ThProfileDefinition>& fromProfile,
                                   const boost::shared_ptr<const ThProfileDefinition>& toProfile,
                                   double fromStationing, double toStationing)
    : m_pImpl(new ThProfileMorpherImpl(fromProfile, toProfile, fromStationing, toStationing)) {}

ThProfileMorpher::~ThProfileMorpher() = default;

boost::shared_ptr<const ThProfileDefinition> ThProfileMorpher::getMorphedProfile(double atStationing) {
    return m_pImpl->morphedProfile(atStationing);
}

} // namespace Calculations
} // namespace ORX
