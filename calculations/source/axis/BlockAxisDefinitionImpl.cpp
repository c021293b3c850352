#include "axis/BlockAxisDefinitionImpl.h"

#include "AxisCalculator.h"
#include "CalculationTypes.h"

#include "ZCoordinate.h"

#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// The lead-in before s1 and the lead-out after the block's end on the own axis (metres).
constexpr double kLead = 2.0;
// A chord no longer than this has no direction (metres).
constexpr double kNoChord = 0x1p-23;

using AxisPtr = boost::shared_ptr<const AxisDefinition>;

// The reference axis point (stationing, 0, 0) in absolute coordinates, 2-D conversion.
bool AxisPointAt(AxisCalculator& calculator, double stationing, Point3D& point) {
    return calculator.axisCoordsToAbsCoords2d(stationing, 0.0, 0.0, point.x, point.y, point.z);
}

// The straight chord from the axis point at s1 to that at s2 with its lead-in and lead-out, the
// grade line through the two heights and the transverse slope from its value at s1 to that at s2.
AxisPtr ChordAxis(const AxisPtr& reference, double s1, double s2) {
    AxisCalculator calculator(reference);
    Point3D a1, a2;
    double ts1 = 0.0, ts2 = 0.0, start3d = 0.0;
    if (!AxisPointAt(calculator, s1, a1) || !AxisPointAt(calculator, s2, a2) ||
        !calculator.transSlopeAtStng2dPercentClockwise(s1, ts1) ||
        !calculator.transSlopeAtStng2dPercentClockwise(s2, ts2) ||
        !calculator.stationing2dTo3d(s1, start3d)) {
        return AxisPtr();
    }
    const zeplib::CZCoordinate p1(a1.x, a1.y);
    const zeplib::CZCoordinate p2(a2.x, a2.y);
    const zeplib::CZCoordinate chord = p2 - p1;
    const double c = chord.Length().Double();
    if (!(c > kNoChord) || !std::isfinite(c)) {
        return AxisPtr();
    }
    const double az = chord.Azimuth().Double();
    zeplib::CZCoordinate u = chord;
    u.Unit(1.0);
    const zeplib::CZCoordinate q = p1 - u * kLead;
    // The height change over the lead of 2 m at the chord's grade.
    const double g = (a2.z - a1.z) / c * kLead;

    boost::shared_ptr<AxisDefinition> own(AxisDefinitionFactory::createHoralVeralAxis());
    own->addHoralSegmentStraight(s1 - kLead, q.East().Double(), q.North().Double(), az, kLead);
    own->addHoralSegmentStraight(s1, a1.x, a1.y, az, c);
    own->addHoralSegmentStraight(s1 + c, a2.x, a2.y, az, kLead);
    own->addVeralPointKink(s1 - kLead, a1.z - g);
    own->addVeralPointKink(s1, a1.z);
    own->addVeralPointKink(s1 + c, a2.z);
    own->addVeralPointKink(s1 + c + kLead, a2.z + g);
    own->addTransSlopeSegmentConstant(s1 - kLead, s1, ts1);
    own->addTransSlopeSegmentLinear(s1, s1 + c, ts1, ts2);
    own->addTransSlopeSegmentConstant(s1 + c, s1 + c + kLead, ts2);
    // The own axis's 3-D stationings continue the reference's at s1.
    own->setStationingMappingValues(s1, start3d);
    return own;
}

// A shaft through the reference axis point at s1, from 2 m beyond the height at s1 to 2 m beyond
// that at s2, in the direction from the one to the other.
AxisPtr ShaftAxis(const AxisPtr& reference, double s1, double s2) {
    AxisCalculator calculator(reference);
    Point3D a1, a2;
    if (!AxisPointAt(calculator, s1, a1) || !AxisPointAt(calculator, s2, a2)) {
        return AxisPtr();
    }
    const bool downwards = a1.z > a2.z;
    const double startHeight = downwards ? a1.z + kLead : a1.z - kLead;
    const double endHeight = downwards ? a2.z - kLead : a2.z + kLead;
    return AxisPtr(AxisDefinitionFactory::createShaftAxis(a1.x, a1.y, startHeight, endHeight, s1 - kLead));
}

} // namespace

BlockAxisDefinitionImpl::BlockAxisDefinitionImpl(const boost::shared_ptr<const AxisDefinition>& referenceAxis,
                                                 double blockStart, double blockEnd)
    : m_referenceAxis(referenceAxis), m_dBlockStart(blockStart), m_dBlockEnd(blockEnd) {
    if (!m_referenceAxis) {
        return;
    }
    if (m_referenceAxis->isTypeHoralVeral()) {
        m_ownAxis = ChordAxis(m_referenceAxis, blockStart, blockEnd);
    } else if (m_referenceAxis->isShaftAxis()) {
        m_ownAxis = ShaftAxis(m_referenceAxis, blockStart, blockEnd);
    }
}

BlockAxisDefinitionImpl::~BlockAxisDefinitionImpl() = default;

double BlockAxisDefinitionImpl::length2d() const {
    AxisCalculator reference(m_referenceAxis);
    AxisCalculator own(m_ownAxis);
    Point3D a1, a2;
    double t1 = 0.0, t2 = 0.0, x = 0.0, y = 0.0;
    if (!AxisPointAt(reference, m_dBlockStart, a1) || !AxisPointAt(reference, m_dBlockEnd, a2) ||
        !own.absCoordsToAxisCoords2d(a1.x, a1.y, a1.z, t1, x, y) ||
        !own.absCoordsToAxisCoords2d(a2.x, a2.y, a2.z, t2, x, y)) {
        return 0.0;
    }
    return t2 - t1;
}

double BlockAxisDefinitionImpl::startStng3d() const {
    AxisCalculator reference(m_referenceAxis);
    double stationing3d = 0.0;
    return reference.stationing2dTo3d(m_dBlockStart, stationing3d) ? stationing3d : 0.0;
}

double BlockAxisDefinitionImpl::length3d() const {
    AxisCalculator reference(m_referenceAxis);
    Point3D a1, a2;
    if (!reference.axisCoordsToAbsCoords3d(m_dBlockStart, 0.0, 0.0, a1.x, a1.y, a1.z) ||
        !reference.axisCoordsToAbsCoords3d(m_dBlockEnd, 0.0, 0.0, a2.x, a2.y, a2.z)) {
        return 0.0;
    }
    return (a2 - a1).length();
}

} // namespace Calculations
} // namespace ORX
