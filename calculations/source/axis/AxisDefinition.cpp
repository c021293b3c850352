/*
 * Passes the calls on an axis handle to the implementation object it owns, which holds the
 * alignment model, and creates axes of two types, horizontal/vertical and shaft. An add call
 * succeeds only once the type is set, so the factory methods set it right after construction; a
 * default-constructed definition answers each add with false. A horizontal/vertical axis is
 * returned empty for the caller to fill, a shaft with its points already in place.
 */
#include "AxisDefinition.h"

#include "axis/AxisDefinitionImpl.h"

#include <cmath>

namespace ORX {
namespace Calculations {

AxisDefinition::AxisDefinition() : m_pImpl(new AxisDefinitionImpl()) {}

// Defined here, where the included header makes AxisDefinitionImpl complete for its deletion.
AxisDefinition::~AxisDefinition() = default;

// A const handle still gives out a modifiable implementation, so const on a shared definition does
// not keep its model from changing. The handle keeps ownership.
AxisDefinitionImpl* AxisDefinition::getImpl() const {
    return m_pImpl.get();
}

bool AxisDefinition::isTypeHoralVeral() const {
    return m_pImpl->isTypeHoralVeral();
}

bool AxisDefinition::isShaftAxis() const {
    return m_pImpl->isShaftAxis();
}

bool AxisDefinition::isShaftAxisTopDown() const {
    return m_pImpl->isShaftAxisTopDown();
}

double AxisDefinition::minimumStng2d() const {
    return m_pImpl->minimumStng2d();
}

double AxisDefinition::maximumStng2d() const {
    return m_pImpl->maximumStng2d();
}

void AxisDefinition::resetHoral() {
    m_pImpl->resetHoral();
}

void AxisDefinition::resetVeral() {
    m_pImpl->resetVeral();
}

void AxisDefinition::resetTransSlope() {
    m_pImpl->resetTransSlope();
}

bool AxisDefinition::addHoralSegmentStraight(double startStationing, double startEast, double startNorth,
                                             double startAzimuth, double length) {
    return m_pImpl->addHoralSegmentStraight(startStationing, startEast, startNorth, startAzimuth, length);
}

bool AxisDefinition::addHoralSegmentArc(double startStationing, double startEast, double startNorth,
                                        double startAzimuth, double radius, double length) {
    return m_pImpl->addHoralSegmentArc(startStationing, startEast, startNorth, startAzimuth, radius, length);
}

bool AxisDefinition::addHoralSegmentClothoid(double startStationing, double startEast, double startNorth,
                                             double startAzimuth, double startRadius, double endRadius,
                                             double length) {
    return m_pImpl->addHoralSegmentClothoid(startStationing, startEast, startNorth, startAzimuth, startRadius,
                                            endRadius, length);
}

bool AxisDefinition::addVeralPointKink(double stationing, double height) {
    return m_pImpl->addVeralPointKink(stationing, height);
}

bool AxisDefinition::addVeralPointArc(double stationing, double height, double parameter) {
    return m_pImpl->addVeralPointArc(stationing, height, parameter);
}

bool AxisDefinition::addVeralPointParabola(double stationing, double height, double parameter) {
    return m_pImpl->addVeralPointParabola(stationing, height, parameter);
}

bool AxisDefinition::addTransSlopeSegmentConstant(double startStationing, double endStationing,
                                                  double value) {
    return m_pImpl->addTransSlopeSegmentConstant(startStationing, endStationing, value);
}

bool AxisDefinition::addTransSlopeSegmentLinear(double startStationing, double endStationing,
                                                double startValue, double endValue) {
    return m_pImpl->addTransSlopeSegmentLinear(startStationing, endStationing, startValue, endValue);
}

void AxisDefinition::setStationingMappingValues(double origin2d, double value3dAtOrigin) {
    m_pImpl->setStationingMappingValues(origin2d, value3dAtOrigin);
}

double AxisDefinition::getStationingMappingOrigin2d() const {
    return m_pImpl->stationingMappingOrigin2d();
}

double AxisDefinition::getStationingMappingValue3dAtOrigin() const {
    return m_pImpl->stationingMappingValue3dAtOrigin();
}

// The caller receives an owning raw pointer and must delete it or hand it to a smart pointer.
AxisDefinition* AxisDefinitionFactory::createHoralVeralAxis() {
    auto* definition = new AxisDefinition();
    definition->getImpl()->setAxisType(AxisDefinitionImpl::HoralVeralAxis);
    return definition;
}

// The depth is taken without sign, so the stationing grows from the start height to the end height
// whether the shaft goes down or up. Start height 100, end height 60 and start stationing 10 give
// a depth of 40 and the vertical points (10, 100) and (50, 60).
AxisDefinition* AxisDefinitionFactory::createShaftAxis(double startEast, double startNorth,
                                                       double startHeight, double endHeight,
                                                       double startStationing) {
    auto* definition = new AxisDefinition();
    AxisDefinitionImpl& impl = *definition->getImpl();
    // Comes first: until the type is set, the calls below would add nothing.
    impl.setAxisType(AxisDefinitionImpl::ShaftAxis);
    const double depth = std::fabs(endHeight - startHeight);
    // The azimuth 0 and the depth have no effect on a shaft, which stores just a start point from
    // this call.
    impl.addHoralSegmentStraight(startStationing, startEast, startNorth, 0.0, depth);
    // These two points reach the shaft's limit, so a later kink is refused until resetVeral.
    impl.addVeralPointKink(startStationing, startHeight);
    impl.addVeralPointKink(startStationing + depth, endHeight);
    return definition;
}

} // namespace Calculations
} // namespace ORX
