#pragma once

// The implementation behind a ThProfileCalculator handle (internal): the shared definition and
// the transverse slope, and the computations on the definition's contour.

#include "ThProfileCalculator.h"
#include "alignment/ProfileContour.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ORX {
namespace Calculations {

class ThProfileCalculatorImpl {
public:
    explicit ThProfileCalculatorImpl(const boost::shared_ptr<const ThProfileDefinition>& profile);
    ThProfileCalculatorImpl(const ThProfileCalculatorImpl&) = delete;
    ThProfileCalculatorImpl& operator=(const ThProfileCalculatorImpl&) = delete;
    virtual ~ThProfileCalculatorImpl();

    void setTransverseSlopePercent(double percentClockwise) { m_dTransSlopePercent = percentClockwise; }

    double distanceToProfile(const ProfilePoint& point) const;
    ProfilePoint closestPointOnProfile(const ProfilePoint& point) const;
    double deroledDistance(const ProfilePoint& point) const;
    // Both from one projection of the point.
    void distanceAndDeroledDistance(const ProfilePoint& point, double& distance,
                                    double& deroledDistance) const;
    ProfilePoint radialOffset(const ProfilePoint& point, double offset) const;
    ProfilePoint pointAtDeroledDistance(double deroledDistance) const;
    double diameterAt(const ProfilePoint& point) const;
    std::vector<ProfilePoint> pointsByInterval(double interval) const;
    std::vector<ProfilePoint> pointsByFixedNumber(unsigned int count) const;
    std::vector<ProfilePoint> vertices() const;
    std::vector<ProfilePoint> crossingsWithLine(const ProfilePoint& a, const ProfilePoint& b) const;

private:
    // A profile point of the section frame in the profile's own frame (turned anticlockwise by
    // the slope angle), and back.
    zeplib::CZCoordinate toProfileFrame(const ProfilePoint& point) const;
    ProfilePoint fromProfileFrame(const zeplib::CZCoordinate& point) const;

    // The definition's contour; null without a definition.
    const CProfileContour* contour() const;
    int elementCount() const;
    // The foot of p (in the profile frame) as the contour's projection gives it; false when it
    // finds none.
    bool project(const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& foot) const;
    // Whether p (in the profile frame) lies within 0.1 mm of the start point, whose unrolled length
    // is 0; the unrolled length clockwise of a foot the projection gave.
    bool atStartPoint(const zeplib::CZCoordinate& p) const;
    double unrolledOf(const ORXApplications::CTunnelPoint& foot) const;
    // The points at the stationings first, first + step, ... (count of them, the step added up),
    // clockwise from the start point.
    std::vector<ProfilePoint> pointsAlong(double step, unsigned int count) const;
    // Brings a list made in the direction of definition into clockwise order from its start.
    void orderClockwise(std::vector<ProfilePoint>& points) const;
    bool isClockwise() const;

    boost::shared_ptr<const ThProfileDefinition> m_pProfile;
    double m_dTransSlopePercent;
};

} // namespace Calculations
} // namespace ORX
