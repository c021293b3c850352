#include "ThProfileCalculator.h"

#include "profiles/ThProfileCalculatorImpl.h"

namespace ORX {
namespace Calculations {

ThProfileCalculator::ThProfileCalculator(const boost::shared_ptr<const ThProfileDefinition>& profile)
    : m_pImpl(new ThProfileCalculatorImpl(profile)) {}

ThProfileCalculator::~ThProfileCalculator() = default;

ThProfileCalculatorImpl* ThProfileCalculator::getImpl() const {
    return m_pImpl.get();
}

void ThProfileCalculator::setTransverseSlopePercent(double percentClockwise) {
    getImpl()->setTransverseSlopePercent(percentClockwise);
}

double ThProfileCalculator::calcDistanceToProfile(const ProfilePoint& point) const {
    return getImpl()->distanceToProfile(point);
}

ProfilePoint ThProfileCalculator::calcClosestPointOnProfile(const ProfilePoint& point) const {
    return getImpl()->closestPointOnProfile(point);
}

double ThProfileCalculator::calcDeroledDistanceFromStartPointClockwise(const ProfilePoint& point) const {
    return getImpl()->deroledDistance(point);
}

void ThProfileCalculator::calcDistanceAndDeroledDistance(const ProfilePoint& point, double& distance,
                                                         double& deroledDistance) const {
    getImpl()->distanceAndDeroledDistance(point, distance, deroledDistance);
}

ProfilePoint ThProfileCalculator::applyRadialOffset(const ProfilePoint& point, double offset) const {
    return getImpl()->radialOffset(point, offset);
}

ProfilePoint ThProfileCalculator::calcPointOnProfileAtDeroledDistance(double deroledDistance) const {
    return getImpl()->pointAtDeroledDistance(deroledDistance);
}

double ThProfileCalculator::diameterAtProfilePoint(const ProfilePoint& point) const {
    return getImpl()->diameterAt(point);
}

std::vector<ProfilePoint> ThProfileCalculator::pointsOnProfileByInterval(double interval) const {
    return getImpl()->pointsByInterval(interval);
}

std::vector<ProfilePoint> ThProfileCalculator::pointsOnProfileByFixedNumber(unsigned int count) const {
    return getImpl()->pointsByFixedNumber(count);
}

std::vector<ProfilePoint> ThProfileCalculator::vertexPoints() const {
    return getImpl()->vertices();
}

std::vector<ProfilePoint> ThProfileCalculator::profilePointsAtGivenUpOffset(double up) const {
    return getImpl()->crossingsWithLine(ProfilePoint(-1000.0, up), ProfilePoint(1000.0, up));
}

std::vector<ProfilePoint> ThProfileCalculator::profilePointsAtGivenRightOffset(double right) const {
    return getImpl()->crossingsWithLine(ProfilePoint(right, -1000.0), ProfilePoint(right, 1000.0));
}

} // namespace Calculations
} // namespace ORX
