/*
 * Answers what applies at a given stationing of a construction stage: the theoretical profile, the
 * transverse slope and the axis definition. Sections and slopes are lists of stationing ranges
 * searched by firstHolding, and a profile between two different ones is produced by the library's
 * ThProfileMorpher. Profile lookup gives an empty pointer when there is no answer and slope lookup
 * gives 0.0, whereas axisDefinition() throws when the heading type or axis is missing. The setters
 * replace whole lists without checking or sorting them, so the order chosen by the caller decides
 * between overlapping ranges.
 */
#include "ConstructionStage.h"

#include <ThProfileMorpher.h>

#include <exception>
#include <stdexcept>

using ORX::Calculations::AxisDefinition;
using ORX::Calculations::ThProfileDefinition;
using ORX::Calculations::ThProfileMorpher;

namespace ORXApplicationsBusiness {

namespace {

// The first element in vector order whose range holds the stationing, bounds included.
template <class Element>
const Element* firstHolding(const std::vector<boost::shared_ptr<Element>>& elements, double stationing) {
    for (const auto& element : elements) {
        // Empty pointers are passed over. As both bounds count, a shared border belongs to the
        // earlier element: with ranges 0 to 10 and 10 to 20, stationing 10 gives the first.
        if (element && element->startStationing() <= stationing && stationing <= element->endStationing()) {
            return element.get();
        }
    }
    return nullptr;
}

} // namespace

// A new stage calculates vertically until another mode is set.
ConstructionStage::ConstructionStage(const Heading& parent, bool artifical)
    : m_parent(parent), m_artifical(artifical), m_calculationMode(AxisCalculationModeVertical) {}
ConstructionStage::~ConstructionStage() = default;

const Heading& ConstructionStage::parentHeading() const {
    return m_parent;
}
bool ConstructionStage::artifical() const {
    return m_artifical;
}
const std::wstring& ConstructionStage::name() const {
    return m_name;
}
void ConstructionStage::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& ConstructionStage::id() const {
    return m_id;
}
void ConstructionStage::id(const std::wstring& id) {
    m_id = id;
}
AxisCalculationMode ConstructionStage::calculationMode() const {
    return m_calculationMode;
}
void ConstructionStage::calculationMode(AxisCalculationMode mode) {
    m_calculationMode = mode;
}
const std::vector<boost::shared_ptr<TheoreticalProfile>>& ConstructionStage::theoreticalProfiles() const {
    return m_theoreticalProfiles;
}
void ConstructionStage::theoreticalProfiles(
    const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles) {
    m_theoreticalProfiles = profiles;
}
const std::vector<boost::shared_ptr<TheoreticalSectionElement>>&
ConstructionStage::theoreticalSectionsDefinition() const {
    return m_theoreticalSectionsDefinition;
}
void ConstructionStage::theoreticalSectionsDefinition(
    const std::vector<boost::shared_ptr<TheoreticalSectionElement>>& sections) {
    m_theoreticalSectionsDefinition = sections;
}
const std::vector<boost::shared_ptr<TransverseSlopeElement>>&
ConstructionStage::transverseSlopeDefinition() const {
    return m_transverseSlopeDefinition;
}
void ConstructionStage::transverseSlopeDefinition(
    const std::vector<boost::shared_ptr<TransverseSlopeElement>>& slopes) {
    m_transverseSlopeDefinition = slopes;
}

// Gives an empty pointer when no section holds the stationing, when the section lacks the profile
// it needs, or when a std::exception comes up while morphing. Callers have to check the result.
const boost::shared_ptr<TheoreticalProfile>
ConstructionStage::theoreticalProfileAtHeadingStationing(double stationing) const {
    try {
        const TheoreticalSectionElement* section = firstHolding(m_theoreticalSectionsDefinition, stationing);
        if (section == nullptr) {
            return boost::shared_ptr<TheoreticalProfile>();
        }
        // A type without a case leaves the switch and ends at the empty pointer below.
        switch (section->type()) {
            case TheoreticalSectionConstant:
                return section->startProfile();
            case TheoreticalSectionInterpolated:
                return morphedProfile(*section, stationing);
        }
    } catch (const std::exception&) {
        // A profile the morpher refuses or a definition that cannot be built: no profile.
    }
    return boost::shared_ptr<TheoreticalProfile>();
}

// Turns the library's morphed outline back into a TheoreticalProfile. The caller has already made
// sure that the stationing lies within the section.
boost::shared_ptr<TheoreticalProfile>
ConstructionStage::morphedProfile(const TheoreticalSectionElement& section, double stationing) const {
    const boost::shared_ptr<TheoreticalProfile> start = section.startProfile();
    const boost::shared_ptr<TheoreticalProfile> end = section.endProfile();
    if (!start || !end) {
        return boost::shared_ptr<TheoreticalProfile>();
    }
    // Equal ids mean there is nothing to morph. The start profile itself is returned, not a copy,
    // and it keeps its own name.
    if (start->id() == end->id()) {
        return start;
    }
    ThProfileMorpher morpher(start->profileDefinition(), end->profileDefinition(), section.startStationing(),
                             section.endStationing());
    const boost::shared_ptr<const ThProfileDefinition> morphed = morpher.getMorphedProfile(stationing);
    if (!morphed) {
        return boost::shared_ptr<TheoreticalProfile>();
    }
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements;
    // Rebuilds the outline segment by segment in the library's order. The radius alone decides the
    // type: exactly 0.0 is a straight and anything else, whatever its sign, is an arc.
    for (unsigned int i = 0; i < morphed->getNumSegments(); ++i) {
        const ORX::Calculations::ProfilePoint a = morphed->getSegmentStartAt(i);
        const ORX::Calculations::ProfilePoint b = morphed->getSegmentEndAt(i);
        const double radius = morphed->getSegmentRadiusAt(i);
        const TheoreticalProfileElementType type =
            radius == 0.0 ? TheoreticalProfileElementStraight : TheoreticalProfileElementArc;
        elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(
            new TheoreticalProfileElement(type, a.x, a.y, b.x, b.y, radius)));
    }
    // A new object on each call, which is not added to the stage's own list of profiles. Its name
    // joins the two sources, so "A" and "B" give "A - B".
    boost::shared_ptr<TheoreticalProfile> profile(new TheoreticalProfile(*this));
    profile->name(start->name() + L" - " + end->name());
    profile->elements(elements);
    return profile;
}

// Outside all ranges the slope is 0.0. A linear element from 100 to 200 with values 2 and 4 gives
// 3 at 150; an element of another type gives its start value over its whole range.
double ConstructionStage::transverseSlopeAtHeadingStationing(double stationing) const {
    const TransverseSlopeElement* slope = firstHolding(m_transverseSlopeDefinition, stationing);
    if (slope == nullptr) {
        return 0.0;
    }
    if (slope->type() == TransverseSlopeLinear) {
        return MathHelper::interpolate(stationing, slope->startStationing(), slope->endStationing(),
                                       slope->startValue(), slope->endValue());
    }
    return slope->startValue();
}

// Builds a new definition on each call. The heading type is checked before the axis, so a heading
// that lacks both reports the type.
boost::shared_ptr<const AxisDefinition> ConstructionStage::axisDefinition() const {
    const HeadingType type = m_parent.headingType();
    if (type != HeadingTypeTube && type != HeadingTypeShaft) {
        throw std::runtime_error("invalid heading type");
    }
    const boost::shared_ptr<IAxis> axis = m_parent.axis();
    if (!axis) {
        throw std::runtime_error("axis not set");
    }
    // Both axis classes return a freshly built definition, so the slopes added below do not find
    // their way back into the axis. A shaft gets no slopes.
    const boost::shared_ptr<AxisDefinition> definition = axis->axisDefinition();
    if (type == HeadingTypeTube) {
        // Whatever their type, the slope elements enter the axis as linear runs, in percent.
        for (const auto& slope : m_transverseSlopeDefinition) {
            if (slope) {
                definition->addTransSlopeSegmentLinear(slope->startStationing(), slope->endStationing(),
                                                       slope->startValue(), slope->endValue());
            }
        }
    }
    return definition;
}

// Straight line through (x1, y1) and (x2, y2). With x from 10 to 20 and y from 1 to 6, x = 12
// gives 1 + (2 * 5) / 10 = 2. Values outside the range are not clamped: x = 25 gives 8.5.
double MathHelper::interpolate(double x, double x1, double x2, double y1, double y2) {
    // A range without length would divide by zero, so the mean of both values is taken: 2 and 4
    // give 3.
    if (x2 - x1 == 0.0) {
        return (y1 + y2) / 2;
    }
    return y1 + ((x - x1) * (y2 - y1)) / (x2 - x1);
}

} // namespace ORXApplicationsBusiness
