/*
 * Holds the theoretical cross sections of a tunnel and how they apply along its axis. A profile is
 * an ordered list of straight and arc elements, which it turns into a ThProfileDefinition for the
 * calculations. Section elements tie a start and an end profile to a range of stationing, and
 * slope elements do the same with two slope values. The shared definition is built on first use
 * and kept until the element list is replaced.
 */
#include "TheoreticalProfile.h"

#include <stdexcept>

using ORX::Calculations::ThProfileDefinition;

namespace ORXApplicationsBusiness {

// The values are stored unchecked. An unknown type only shows up when profileDefinition() throws
// on it, and the radius is used there for arcs alone.
TheoreticalProfileElement::TheoreticalProfileElement(TheoreticalProfileElementType type, double startX,
                                                     double startY, double endX, double endY, double radius)
    : m_type(type), m_startX(startX), m_startY(startY), m_endX(endX), m_endY(endY), m_radius(radius) {}

TheoreticalProfileElementType TheoreticalProfileElement::type() const {
    return m_type;
}
double TheoreticalProfileElement::startX() const {
    return m_startX;
}
double TheoreticalProfileElement::startY() const {
    return m_startY;
}
double TheoreticalProfileElement::endX() const {
    return m_endX;
}
double TheoreticalProfileElement::endY() const {
    return m_endY;
}
double TheoreticalProfileElement::radius() const {
    return m_radius;
}

TheoreticalProfile::TheoreticalProfile(const ConstructionStage& parent) : m_parent(parent) {}
TheoreticalProfile::~TheoreticalProfile() = default;

const ConstructionStage& TheoreticalProfile::parentConstructionStage() const {
    return m_parent;
}
const std::wstring& TheoreticalProfile::name() const {
    return m_name;
}
void TheoreticalProfile::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& TheoreticalProfile::id() const {
    return m_id;
}
void TheoreticalProfile::id(const std::wstring& id) {
    m_id = id;
}
const std::vector<boost::shared_ptr<TheoreticalProfileElement>>& TheoreticalProfile::elements() const {
    return m_elements;
}
// Dropping the kept definition makes the next sharedProfileDefinition() build from the new
// elements; without it callers would go on getting the old outline. A definition already handed
// out stays alive with its holders and keeps the old shape.
void TheoreticalProfile::elements(const std::vector<boost::shared_ptr<TheoreticalProfileElement>>& elements) {
    m_elements = elements;
    m_pSharedDefinition.reset();
}

// Builds a new object on each call and leaves the kept one alone. Segments are added in list
// order, and an empty list gives a definition to which no segment was added.
boost::shared_ptr<const ThProfileDefinition> TheoreticalProfile::profileDefinition() const {
    boost::shared_ptr<ThProfileDefinition> definition(new ThProfileDefinition());
    for (const auto& element : m_elements) {
        if (!element) {
            continue; // a missing element carries nothing to add
        }
        const TheoreticalProfileElement& e = *element;
        switch (e.type()) {
            case TheoreticalProfileElementStraight:
                definition->addSegmentStraight(e.startX(), e.startY(), e.endX(), e.endY());
                break;
            case TheoreticalProfileElementArc:
                // The sign of the radius gives the sense of turn.
                definition->addSegmentArc(e.startX(), e.startY(), e.endX(), e.endY(), e.radius());
                break;
            default:
                // When the call comes from sharedProfileDefinition(), the exception leaves before
                // the assignment, so no half-built definition is kept.
                throw std::runtime_error("invalid theoretical profile element type");
        }
    }
    return definition;
}

// Repeated calls return the same object until elements() is given a new list. Callers get it as
// const because they all share it.
boost::shared_ptr<const ThProfileDefinition> TheoreticalProfile::sharedProfileDefinition() const {
    if (!m_pSharedDefinition) {
        m_pSharedDefinition = profileDefinition();
    }
    return m_pSharedDefinition;
}

// The start profile belongs to the start stationing and the end profile to the end stationing.
// Both may be the same object, as the XML import does for a section over the whole axis. Neither
// the order of the stationings nor the pointers are checked here.
TheoreticalSectionElement::TheoreticalSectionElement(
    TheoreticalSectionElementType type, double startStationing, double endStationing,
    const boost::shared_ptr<TheoreticalProfile>& startProfile,
    const boost::shared_ptr<TheoreticalProfile>& endProfile)
    : m_type(type), m_startStationing(startStationing), m_endStationing(endStationing),
      m_startProfile(startProfile), m_endProfile(endProfile) {}

TheoreticalSectionElementType TheoreticalSectionElement::type() const {
    return m_type;
}
double TheoreticalSectionElement::startStationing() const {
    return m_startStationing;
}
double TheoreticalSectionElement::endStationing() const {
    return m_endStationing;
}
const boost::shared_ptr<TheoreticalProfile> TheoreticalSectionElement::startProfile() const {
    return m_startProfile;
}
const boost::shared_ptr<TheoreticalProfile> TheoreticalSectionElement::endProfile() const {
    return m_endProfile;
}

// Pairs each slope value with the stationing at the same end: 100, 150, 2.0, 4.0 means 2.0 at
// stationing 100 and 4.0 at stationing 150.
TransverseSlopeElement::TransverseSlopeElement(TransverseSlopeElementType type, double startStationing,
                                               double endStationing, double startValue, double endValue)
    : m_type(type), m_startStationing(startStationing), m_endStationing(endStationing),
      m_startValue(startValue), m_endValue(endValue) {}

TransverseSlopeElementType TransverseSlopeElement::type() const {
    return m_type;
}
double TransverseSlopeElement::startStationing() const {
    return m_startStationing;
}
double TransverseSlopeElement::endStationing() const {
    return m_endStationing;
}
double TransverseSlopeElement::startValue() const {
    return m_startValue;
}
double TransverseSlopeElement::endValue() const {
    return m_endValue;
}

} // namespace ORXApplicationsBusiness
