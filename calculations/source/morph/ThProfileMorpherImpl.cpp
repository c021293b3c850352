/*
 * Produces the profile at a stationing between two given ones by running the morph engine on both
 * and turning the resulting polyline into a new definition. Bad input (a missing profile, an empty
 * or reversed range, a stationing outside it) throws, whereas an engine that reports failure or
 * yields no profile gives a null pointer, so callers must handle both. The engine is set up afresh
 * on each request, which keeps the method const.
 */
#include "morph/ThProfileMorpherImpl.h"

#include "morph/MorphPolyline.h"
#include "morph/ProfileMorphEngine.h"
#include "morph/ThProfilePointSource.h"

#include <cmath>
#include <stdexcept>

namespace ORX {
namespace Calculations {

namespace {

// Every matching mode, the bottom and reference-point shifts, whole segments kept where possible.
constexpr int kModes = 31;
constexpr int kShiftOptions = 7;
constexpr int kPreferSegments = 1;
// Keeps the engine's step count.
constexpr int kDefaultSteps = 0;

} // namespace

ThProfileMorpherImpl::ThProfileMorpherImpl(const boost::shared_ptr<const ThProfileDefinition>& fromProfile,
                                           const boost::shared_ptr<const ThProfileDefinition>& toProfile,
                                           double fromStationing, double toStationing)
    : fromProfile(fromProfile), toProfile(toProfile), fromStationing(fromStationing),
      toStationing(toStationing) {}

ThProfileMorpherImpl::~ThProfileMorpherImpl() = default;

boost::shared_ptr<const ThProfileDefinition> ThProfileMorpherImpl::morphedProfile(double atStationing) const {
    if (!fromProfile || !toProfile) {
        throw std::runtime_error("input profiles not set");
    }
    // Written so that range ends or stationings that are not numbers are refused too.
    if (!(std::isfinite(fromStationing) && std::isfinite(toStationing) && fromStationing < toStationing)) {
        throw std::runtime_error("fromStationing must be less than toStationing");
    }
    // Both ends of the range are allowed: for a range from 10 to 20, 10 and 20 pass and 20.5
    // throws.
    if (!(fromStationing <= atStationing && atStationing <= toStationing)) {
        throw std::runtime_error("atStationing is out of range");
    }
    ProfileMorphEngine engine;
    engine.setOptions(kModes, kShiftOptions, kPreferSegments);
    ThProfilePointSource startSource(fromProfile);
    ThProfilePointSource endSource(toProfile);
    if (engine.morph(fromStationing, toStationing, startSource, endSource, kDefaultSteps) != 0) {
        return boost::shared_ptr<const ThProfileDefinition>();
    }
    // The engine lives only until this method returns, so the polyline is converted here rather
    // than handed out.
    const MorphPolyline* profile = engine.profileAt(atStationing);
    if (profile == nullptr) {
        return boost::shared_ptr<const ThProfileDefinition>();
    }
    return definitionOf(*profile);
}

boost::shared_ptr<const ThProfileDefinition>
ThProfileMorpherImpl::definitionOf(const MorphPolyline& polyline) {
    boost::shared_ptr<ThProfileDefinition> definition(new ThProfileDefinition());
    const int n = polyline.count();
    const auto addSegment = [&](int from, int to) {
        double x0 = 0.0, y0 = 0.0, r0 = 0.0, x1 = 0.0, y1 = 0.0, r1 = 0.0;
        polyline.getPoint(from, x0, y0, r0);
        polyline.getPoint(to, x1, y1, r1);
        // The radius comes from the segment's end point; r0 is read only because getPoint()
        // delivers all three values. Zero marks a straight segment.
        if (r1 == 0.0) {
            definition->addSegmentStraight(x0, y0, x1, y1);
        } else {
            definition->addSegmentArc(x0, y0, x1, y1, r1);
        }
    };
    for (int i = 0; i + 1 < n; ++i) {
        addSegment(i, i + 1);
    }
    // With fewer than two points the loop adds nothing, and closing is skipped: it would otherwise
    // read index -1 or join point 0 to itself.
    if (definition->getNumSegments() != 0u) {
        addSegment(n - 1, 0);
    }
    return definition;
}

} // namespace Calculations
} // namespace ORX
