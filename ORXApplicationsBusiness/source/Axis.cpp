/*
 * Turns stored alignment data into axis definitions of the ORX::Calculations library. Callers hand
 * a TubeAxis its horizontal and vertical elements, or a ShaftAxis its single ShaftAlignment, and
 * axisDefinition() then builds a definition from whatever is set at that moment. Nothing is
 * cached: each call builds anew, and the range queries build a definition just to ask it for its
 * limits. A tube is assembled element by element through addHorizontal and addVertical, while a
 * shaft goes to the factory in one call.
 */
#include "Axis.h"

#include <stdexcept>

using ORX::Calculations::AxisDefinition;
using ORX::Calculations::AxisDefinitionFactory;

namespace ORXApplicationsBusiness {

IAxis::IAxis() = default;
IAxis::IAxis(const IAxis&) = default;
IAxis& IAxis::operator=(const IAxis&) = default;
IAxis::~IAxis() = default;

// All values are stored as given. Which radii matter depends on the type, as addHorizontal shows:
// a straight uses neither, an arc uses only the start radius and a clothoid uses both.
HorizontalAlignmentElement::HorizontalAlignmentElement(HorizontalAlignmentType type, double startStationing,
                                                       double startEast, double startNorth,
                                                       double startAzimuth, double startRadius,
                                                       double endRadius, double length)
    : m_type(type), m_startStationing(startStationing), m_startEast(startEast), m_startNorth(startNorth),
      m_startAzimuth(startAzimuth), m_startRadius(startRadius), m_endRadius(endRadius), m_length(length) {}

HorizontalAlignmentType HorizontalAlignmentElement::type() const {
    return m_type;
}
double HorizontalAlignmentElement::startStationing() const {
    return m_startStationing;
}
double HorizontalAlignmentElement::startEast() const {
    return m_startEast;
}
double HorizontalAlignmentElement::startNorth() const {
    return m_startNorth;
}
double HorizontalAlignmentElement::startAzimuth() const {
    return m_startAzimuth;
}
double HorizontalAlignmentElement::startRadius() const {
    return m_startRadius;
}
double HorizontalAlignmentElement::endRadius() const {
    return m_endRadius;
}
double HorizontalAlignmentElement::length() const {
    return m_length;
}

// The radius has a meaning only for arcs and parabolas; addVertical does not pass it on for a
// kink.
VerticalAlignmentElement::VerticalAlignmentElement(VerticalAlignmentType type, double stationing,
                                                   double height, double radius)
    : m_type(type), m_stationing(stationing), m_height(height), m_radius(radius) {}

VerticalAlignmentType VerticalAlignmentElement::type() const {
    return m_type;
}
double VerticalAlignmentElement::stationing() const {
    return m_stationing;
}
double VerticalAlignmentElement::height() const {
    return m_height;
}
double VerticalAlignmentElement::radius() const {
    return m_radius;
}

// Here the stationing comes first, while createShaftAxis takes it last. All five values are
// doubles, so a mixed-up order would still compile.
ShaftAlignment::ShaftAlignment(double startStationing, double startEast, double startNorth,
                               double startHeight, double endHeight)
    : m_startStationing(startStationing), m_startEast(startEast), m_startNorth(startNorth),
      m_startHeight(startHeight), m_endHeight(endHeight) {}

double ShaftAlignment::startStationing() const {
    return m_startStationing;
}
double ShaftAlignment::startEast() const {
    return m_startEast;
}
double ShaftAlignment::startNorth() const {
    return m_startNorth;
}
double ShaftAlignment::startHeight() const {
    return m_startHeight;
}
double ShaftAlignment::endHeight() const {
    return m_endHeight;
}

namespace {

// Picks the library call by element type and passes only the fields that type needs. A straight
// drops both radii and an arc drops the end radius.
void addHorizontal(AxisDefinition& definition, const HorizontalAlignmentElement& e) {
    // The add results are not looked at: an element the library refuses is left out.
    switch (e.type()) {
        case HorizontalAlignmentStraight:
            definition.addHoralSegmentStraight(e.startStationing(), e.startEast(), e.startNorth(),
                                               e.startAzimuth(), e.length());
            return;
        case HorizontalAlignmentArc:
            definition.addHoralSegmentArc(e.startStationing(), e.startEast(), e.startNorth(),
                                          e.startAzimuth(), e.startRadius(), e.length());
            return;
        case HorizontalAlignmentClothoid:
            definition.addHoralSegmentClothoid(e.startStationing(), e.startEast(), e.startNorth(),
                                               e.startAzimuth(), e.startRadius(), e.endRadius(), e.length());
            return;
    }
    // Each case returns, so this line is reached only by a value that matches none of the three
    // enumerators, for example one cast from a number. The exception ends the whole
    // axisDefinition() call, not just this element.
    throw std::runtime_error("invalid horizontal alignment type");
}

// The vertical counterpart of addHorizontal. An element is a point with stationing and height
// rather than a segment with a length, and a kink passes no radius.
void addVertical(AxisDefinition& definition, const VerticalAlignmentElement& e) {
    switch (e.type()) {
        case VerticalAlignmentKink:
            definition.addVeralPointKink(e.stationing(), e.height());
            return;
        case VerticalAlignmentArc:
            definition.addVeralPointArc(e.stationing(), e.height(), e.radius());
            return;
        case VerticalAlignmentParabola:
            definition.addVeralPointParabola(e.stationing(), e.height(), e.radius());
            return;
    }
    // Reached only by a value outside the three enumerators, as in addHorizontal.
    throw std::runtime_error("invalid vertical alignment type");
}

} // namespace

TubeAxis::TubeAxis() = default;
// Copies the name and both lists, but the lists hold shared pointers, so the copy and the original
// refer to the same element objects. Setting a new list on one axis leaves the other alone.
TubeAxis::TubeAxis(const TubeAxis& other) = default;
TubeAxis& TubeAxis::operator=(const TubeAxis& other) = default;
TubeAxis::~TubeAxis() = default;

void TubeAxis::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& TubeAxis::name() const {
    return m_name;
}
// Builds the full definition for this one value, so it costs as much as axisDefinition() and
// throws for the same reasons. Code that needs both limits or asks repeatedly is cheaper off
// keeping one definition.
double TubeAxis::definedRangeStart() const {
    return axisDefinition()->minimumStng2d();
}
double TubeAxis::definedRangeEnd() const {
    return axisDefinition()->maximumStng2d();
}
bool TubeAxis::isShaft() const {
    return false;
}

// Adds the horizontal elements first and then the vertical ones, each list in vector order. The
// caller gets a definition of its own and may extend it, as ConstructionStage does with transverse
// slopes, without changing this axis.
boost::shared_ptr<AxisDefinition> TubeAxis::axisDefinition() const {
    // Held by a shared pointer from the start, so that an exception from one of the add functions
    // below still releases it.
    boost::shared_ptr<AxisDefinition> definition(AxisDefinitionFactory::createHoralVeralAxis());
    // A missing element carries nothing to add.
    for (const auto& element : m_horizontalAlignment) {
        if (element) {
            addHorizontal(*definition, *element);
        }
    }
    for (const auto& element : m_verticalAlignment) {
        if (element) {
            addVertical(*definition, *element);
        }
    }
    return definition;
}

const std::vector<boost::shared_ptr<HorizontalAlignmentElement>>& TubeAxis::horizontalAlignment() const {
    return m_horizontalAlignment;
}
// Replaces the whole list. The elements themselves stay shared with the caller, empty pointers are
// allowed because axisDefinition() skips them, and definitions built earlier do not change.
void TubeAxis::horizontalAlignment(
    const std::vector<boost::shared_ptr<HorizontalAlignmentElement>>& elements) {
    m_horizontalAlignment = elements;
}
const std::vector<boost::shared_ptr<VerticalAlignmentElement>>& TubeAxis::verticalAlignment() const {
    return m_verticalAlignment;
}
void TubeAxis::verticalAlignment(const std::vector<boost::shared_ptr<VerticalAlignmentElement>>& elements) {
    m_verticalAlignment = elements;
}

ShaftAxis::ShaftAxis() = default;
// The copy shares the ShaftAlignment object with the original until one of them is given another.
ShaftAxis::ShaftAxis(const ShaftAxis& other) = default;
ShaftAxis& ShaftAxis::operator=(const ShaftAxis& other) = default;
ShaftAxis::~ShaftAxis() = default;

void ShaftAxis::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& ShaftAxis::name() const {
    return m_name;
}
// Throws "shaft alignment not set" while there is no alignment, since it goes through
// axisDefinition().
double ShaftAxis::definedRangeStart() const {
    return axisDefinition()->minimumStng2d();
}
double ShaftAxis::definedRangeEnd() const {
    return axisDefinition()->maximumStng2d();
}
bool ShaftAxis::isShaft() const {
    return true;
}

// Needs shaftAlignment() to have been set first. Unlike a tube, which can be built from empty
// lists, a shaft has nothing to build from without its alignment, so this throws.
boost::shared_ptr<AxisDefinition> ShaftAxis::axisDefinition() const {
    if (!m_shaftAlignment) {
        throw std::runtime_error("shaft alignment not set");
    }
    const ShaftAlignment& a = *m_shaftAlignment;
    // The order is east, north, start height, end height and only then the stationing, which
    // differs from the order in the ShaftAlignment constructor.
    return boost::shared_ptr<AxisDefinition>(AxisDefinitionFactory::createShaftAxis(
        a.startEast(), a.startNorth(), a.startHeight(), a.endHeight(), a.startStationing()));
}

// Empty until an alignment has been set.
const boost::shared_ptr<ShaftAlignment> ShaftAxis::shaftAlignment() const {
    return m_shaftAlignment;
}
// An empty pointer is accepted and takes the axis back to the unset state, in which
// axisDefinition() throws.
void ShaftAxis::shaftAlignment(const boost::shared_ptr<ShaftAlignment>& alignment) {
    m_shaftAlignment = alignment;
}

} // namespace ORXApplicationsBusiness
