#pragma once

// The hidden state of a ThProfileMorpher: the two definitions (shared, may be empty) and the range.
// Nothing is kept between requests.

#include "ThProfileDefinition.h"

#include <boost/shared_ptr.hpp>

namespace ORX {
namespace Calculations {

class MorphPolyline;

class ThProfileMorpherImpl {
public:
    ThProfileMorpherImpl(const boost::shared_ptr<const ThProfileDefinition>& fromProfile,
                         const boost::shared_ptr<const ThProfileDefinition>& toProfile, double fromStationing,
                         double toStationing);
    ThProfileMorpherImpl(const ThProfileMorpherImpl&) = delete;
    ThProfileMorpherImpl& operator=(const ThProfileMorpherImpl&) = delete;
    virtual ~ThProfileMorpherImpl();

    boost::shared_ptr<const ThProfileDefinition> morphedProfile(double atStationing) const;

    // The definition of a closed polyline: one segment from each point to the next, each with the
    // radius stored at its end point, and the closing one back to point 0.
    static boost::shared_ptr<const ThProfileDefinition> definitionOf(const MorphPolyline& polyline);

private:
    boost::shared_ptr<const ThProfileDefinition> fromProfile;
    boost::shared_ptr<const ThProfileDefinition> toProfile;
    double fromStationing;
    double toStationing;
};

} // namespace Calculations
} // namespace ORX
