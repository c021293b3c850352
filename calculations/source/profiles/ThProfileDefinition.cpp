/*
 * Forwards the calls on a profile definition handle to the ThProfileDefinitionImpl that the
 * constructor creates, and keeps no other state here. Both ways of adding a segment end in the
 * same addSegment, told apart by a flag, and what the queries answer is read from the contour
 * built there.
 */
#include "ThProfileDefinition.h"

#include "profiles/ThProfileDefinitionImpl.h"

namespace ORX {
namespace Calculations {

ThProfileDefinition::ThProfileDefinition() : m_pImpl(new ThProfileDefinitionImpl()) {}

ThProfileDefinition::~ThProfileDefinition() = default;

ThProfileDefinitionImpl* ThProfileDefinition::getImpl() const {
    return m_pImpl.get();
}

bool ThProfileDefinition::addSegmentStraight(double startX, double startY, double endX, double endY) {
    // The radius 0 goes with the straight. An arc given with radius 0 is stored as a straight as
    // well, so getSegmentRadiusAt answers 0 for both.
    return m_pImpl->addSegment(false, startX, startY, endX, endY, 0.0);
}

bool ThProfileDefinition::addSegmentArc(double startX, double startY, double endX, double endY,
                                        double radius) {
    return m_pImpl->addSegment(true, startX, startY, endX, endY, radius);
}

void ThProfileDefinition::resetThProfile() {
    m_pImpl->reset();
}

bool ThProfileDefinition::isDefinedClockwise() const {
    return m_pImpl->contour().isClockwise();
}

unsigned int ThProfileDefinition::getNumSegments() const {
    return m_pImpl->segmentCount();
}

ProfilePoint ThProfileDefinition::getSegmentStartAt(unsigned int index) const {
    return m_pImpl->segmentStart(index);
}

ProfilePoint ThProfileDefinition::getSegmentEndAt(unsigned int index) const {
    return m_pImpl->segmentEnd(index);
}

double ThProfileDefinition::getSegmentRadiusAt(unsigned int index) const {
    return m_pImpl->segmentRadius(index);
}

double ThProfileDefinition::getCircumference() const {
    return m_pImpl->circumference();
}

} // namespace Calculations
} // namespace ORX
