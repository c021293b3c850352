#pragma once

// The theoretical profile of an interpolated profile section: between fromStationing and
// toStationing the cross-section changes from a start profile into an end profile. The morpher
// shares both definitions and changes neither; each request morphs them afresh and builds a new
// definition of the profile at the stationing, interpolated linearly between the two ends (the
// start profile at fromStationing, the end profile where it stands at toStationing).
//
// Bad arguments throw std::runtime_error; profiles that cannot be morphed give an empty pointer.

#include "CalculationsApi.h"
#include "ThProfileDefinition.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORX {
namespace Calculations {

class ThProfileMorpherImpl;

class CALCULATIONS_API ThProfileMorpher {
public:
    // Nothing is checked here: empty pointers and a reversed range are reported by
    // getMorphedProfile.
    ThProfileMorpher(const boost::shared_ptr<const ThProfileDefinition>& fromProfile,
                     const boost::shared_ptr<const ThProfileDefinition>& toProfile, double fromStationing,
                     double toStationing);
    ThProfileMorpher(const ThProfileMorpher&) = delete;
    ThProfileMorpher& operator=(const ThProfileMorpher&) = delete;
    virtual ~ThProfileMorpher();

    // The profile at the stationing (the range ends included). Throws "input profiles not set",
    // "fromStationing must be less than toStationing" or "atStationing is out of range", in this
    // order of checking; an empty pointer when the profiles cannot be morphed.
    boost::shared_ptr<const ThProfileDefinition> getMorphedProfile(double atStationing);

private:
    std::unique_ptr<ThProfileMorpherImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
