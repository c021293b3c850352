/*
 * Turns the add calls on an axis into elements of its alignment model and reads the model back for
 * the stationing range and the shaft values. A horizontal segment is stored by its end point,
 * computed here from its start, azimuth, length and radii; the first one also stores a start
 * point. Each add checks the axis type first and leaves the model alone when it refuses. Each
 * append is followed by an update of the model, so a query between two adds sees the elements so
 * far.
 */
#include "axis/AxisDefinitionImpl.h"

#include "MathCircle.h"
#include "MathClothoid.h"
#include "MathLine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

// The tolerance of the clothoid parameter's tests on radii.
constexpr double kRadiusEpsilon = 0x1p-23;

} // namespace

AxisDefinitionImpl::AxisDefinitionImpl()
    : m_pModel(new CAlignmentModel()), m_axisType(TypeNotSet), m_stngMappingOrigin2d(0.0),
      m_stngMappingValue3dAtOrigin(0.0) {}

AxisDefinitionImpl::~AxisDefinitionImpl() = default;

// Equal heights count as top down, since the test is for a second point that is not higher.
// Heights of 100 and then 60 give true, 60 and then 100 false.
bool AxisDefinitionImpl::isShaftAxisTopDown() const {
    if (!isShaftAxis() || m_pModel->verticalCount() < 2) {
        return false;
    }
    return !(m_pModel->verticalAt(0)->height() < m_pModel->verticalAt(1)->height());
}

double AxisDefinitionImpl::minimumStng2d() const {
    double first = 0.0, last = 0.0;
    stationingRange(first, last);
    return first;
}

double AxisDefinitionImpl::maximumStng2d() const {
    double first = 0.0, last = 0.0;
    stationingRange(first, last);
    return last;
}

void AxisDefinitionImpl::stationingRange(double& first, double& last) const {
    first = 0.0;
    last = 0.0;
    if (isShaftAxis()) {
        if (m_pModel->verticalCount() >= 2) {
            first = m_pModel->verticalAt(0)->stationing();
            last = m_pModel->verticalAt(1)->stationing();
        }
    } else if (m_pModel->horizontalCount() >= 2 && m_pModel->verticalCount() >= 2) {
        m_pModel->stationingRange(first, last);
    }
}

// The resets keep the axis type and the mapping anchor, so the axis can be refilled with the same
// add calls.
void AxisDefinitionImpl::resetHoral() {
    m_pModel->clearHorizontal();
    m_pModel->update();
}

void AxisDefinitionImpl::resetVeral() {
    m_pModel->clearVertical();
    m_pModel->update();
}

void AxisDefinitionImpl::resetTransSlope() {
    m_pModel->clearTransSlope();
    m_pModel->update();
}

// Start each segment where the one before ended: the start values of a later segment serve to
// compute its end and are not stored. A straight from 100 of length 50 into an empty list gives a
// start point at 100 and an element at 150; one from 150 of length 30 then adds just an element at
// 180.
bool AxisDefinitionImpl::addHoralSegmentStraight(double startStationing, double startEast, double startNorth,
                                                 double startAzimuth, double length) {
    const bool empty = m_pModel->horizontalCount() == 0;
    if (isShaftAxis()) {
        // A shaft has its plan position and nothing more.
        if (!empty) {
            return false;
        }
        addStartPoint(startStationing, startEast, startNorth);
        return true;
    }
    if (!isTypeHoralVeral()) {
        return false;
    }
    if (empty) {
        addStartPoint(startStationing, startEast, startNorth);
    }
    const zeplib::CZCoordinate end =
        zeplib::CMathLine::PointOnLine(zeplib::CZCoordinate(startEast, startNorth),
                                       zeplib::CZAzimuth(startAzimuth), zeplib::CZLength(length));
    addHoralElement(ElementKind::Straight, startStationing + length, end.East().Double(),
                    end.North().Double(), 0.0, 0.0, 0.0);
    return true;
}

bool AxisDefinitionImpl::addHoralSegmentArc(double startStationing, double startEast, double startNorth,
                                            double startAzimuth, double radius, double length) {
    if (!isTypeHoralVeral()) {
        return false;
    }
    if (m_pModel->horizontalCount() == 0) {
        addStartPoint(startStationing, startEast, startNorth);
    }
    // An arc that cannot be computed leaves the end at the start point.
    zeplib::CZCoordinate end;
    zeplib::CZAzimuth endAzimuth;
    zeplib::CMathCircle::EndPointAndEndAzi(zeplib::CZCoordinate(startEast, startNorth),
                                           zeplib::CZAzimuth(startAzimuth), zeplib::CZLength(length),
                                           zeplib::CZLength(radius), end, endAzimuth);
    addHoralElement(ElementKind::Arc, startStationing + length, end.East().Double(), end.North().Double(),
                    radius, radius, 0.0);
    return true;
}

bool AxisDefinitionImpl::addHoralSegmentClothoid(double startStationing, double startEast, double startNorth,
                                                 double startAzimuth, double startRadius, double endRadius,
                                                 double length) {
    // Radii of opposite sign are refused before the start point is appended, so the list stays
    // unchanged. 300 and -200 fail; 0 and -200 pass, because a product of 0 is not negative and a
    // radius of 0 stands for a straight.
    if (!isTypeHoralVeral() || startRadius * endRadius < 0.0) {
        return false;
    }
    if (m_pModel->horizontalCount() == 0) {
        addStartPoint(startStationing, startEast, startNorth);
    }
    // A clothoid that cannot be computed (equal radii) leaves the end at the start point.
    zeplib::CZCoordinate end;
    zeplib::CZAzimuth endAzimuth;
    zeplib::CZLength radiusAtEnd;
    const zeplib::CZLength L(length);
    zeplib::CMathClothoid::Kleinpunkt(zeplib::CZCoordinate(startEast, startNorth),
                                      zeplib::CZAzimuth(startAzimuth), zeplib::CZLength(startRadius),
                                      zeplib::CZLength(endRadius), L, L, end, endAzimuth, radiusAtEnd);
    // The stored end radius is the caller's value, not radiusAtEnd. It precedes the start radius
    // here, while clothoidParameter takes the start radius first.
    addHoralElement(ElementKind::Clothoid, startStationing + length, end.East().Double(),
                    end.North().Double(), endRadius, startRadius,
                    clothoidParameter(startRadius, endRadius, length));
    return true;
}

// A horizontal/vertical axis takes further kinks without limit, a shaft just two, which become the
// two heights that shaftValues and isShaftAxisTopDown read.
bool AxisDefinitionImpl::addVeralPointKink(double stationing, double height) {
    const bool allowed = isTypeHoralVeral() || (isShaftAxis() && m_pModel->verticalCount() < 2);
    if (!allowed) {
        return false;
    }
    addVeralElement(ElementKind::Kink, stationing, height, 0.0);
    return true;
}

// The parameter becomes the element's rounding value; the kind alone tells this rounding from the
// parabola's.
bool AxisDefinitionImpl::addVeralPointArc(double stationing, double height, double parameter) {
    if (!isTypeHoralVeral()) {
        return false;
    }
    addVeralElement(ElementKind::CircleRounding, stationing, height, parameter);
    return true;
}

bool AxisDefinitionImpl::addVeralPointParabola(double stationing, double height, double parameter) {
    if (!isTypeHoralVeral()) {
        return false;
    }
    addVeralElement(ElementKind::ParabolaRounding, stationing, height, parameter);
    return true;
}

bool AxisDefinitionImpl::addTransSlopeSegmentConstant(double startStationing, double endStationing,
                                                      double value) {
    return addTransSlopeSegmentLinear(startStationing, endStationing, value, value);
}

// A segment is stored as two elements, one at each end. Segments 0 to 10 and 10 to 20 therefore
// give four elements, two of them at 10, with room for two different values there.
bool AxisDefinitionImpl::addTransSlopeSegmentLinear(double startStationing, double endStationing,
                                                    double startValue, double endValue) {
    if (!isTypeHoralVeral()) {
        return false;
    }
    addTransSlopeElement(startStationing, startValue);
    addTransSlopeElement(endStationing, endValue);
    return true;
}

// The fields are filled before the append, because the update right after it works on the whole
// list.
void AxisDefinitionImpl::addHoralElement(int kind, double stationing, double east, double north,
                                         double endRadius, double startRadius, double parameter) {
    auto* element = new CHoralElement();
    element->setKind(kind);
    element->setStationing(stationing);
    element->setPointX(east);
    element->setPointY(north);
    element->setEndRadius(endRadius);
    element->setStartRadius(startRadius);
    element->setParameter(parameter);
    m_pModel->appendHorizontal(element);
    m_pModel->update();
}

void AxisDefinitionImpl::addVeralElement(int kind, double stationing, double height, double roundingValue) {
    auto* element = new CVeralElement();
    element->setKind(kind);
    element->setStationing(stationing);
    element->setHeight(height);
    element->setRoundingValue(roundingValue);
    m_pModel->appendVertical(element);
    m_pModel->update();
}

void AxisDefinitionImpl::addTransSlopeElement(double stationing, double value) {
    auto* element = new CTransSlopeElement();
    element->setKind(ElementKind::TransSlope);
    element->setStationing(stationing);
    element->setValue(value);
    m_pModel->appendTransSlope(element);
    m_pModel->update();
}

void AxisDefinitionImpl::addStartPoint(double stationing, double east, double north) {
    addHoralElement(ElementKind::StartPoint, stationing, east, north, 0.0, 0.0, 0.0);
}

// Two radii of 0 take the first branch and give 0 through the product. R1 = 0, R2 = 300, L = 75
// gives sqrt(22500) = 150; R1 = 400, R2 = 200, L = 100 gives a = 200, b = 400 and sqrt(200 * 400 *
// 100 / 200) = 200.
double AxisDefinitionImpl::clothoidParameter(double R1, double R2, double L) {
    if (std::fabs(R1) <= kRadiusEpsilon) {
        return std::sqrt(std::fabs(R2 * L));
    }
    if (std::fabs(R2) <= kRadiusEpsilon) {
        return std::sqrt(std::fabs(R1 * L));
    }
    const double a = std::min(std::fabs(R1), std::fabs(R2));
    const double b = std::max(std::fabs(R1), std::fabs(R2));
    const double d = a - b;
    // The difference is 0 or negative; this test keeps equal radii from dividing by 0, and the
    // fabs below drops the sign.
    if (std::fabs(d) <= kRadiusEpsilon) {
        return 0.0;
    }
    return std::sqrt(std::fabs(a * b * L / d));
}

// The stationing comes from the first vertical point, not from the start point's element. The
// outputs are written after all three elements are found, so on false the caller's values stay as
// they were.
bool AxisDefinitionImpl::shaftValues(double& east, double& north, double& stationing, double& topHeight,
                                     double& secondHeight) const {
    const CHoralElement* start = m_pModel->horizontalAt(0);
    const CVeralElement* top = m_pModel->verticalAt(0);
    const CVeralElement* second = m_pModel->verticalAt(1);
    if (start == nullptr || top == nullptr || second == nullptr) {
        return false;
    }
    east = start->pointX();
    north = start->pointY();
    stationing = top->stationing();
    topHeight = top->height();
    secondHeight = second->height();
    return true;
}

// The anchor is kept outside the model, so clearing the lists does not lose it. With (100, 105),
// the 3-D stationing at 2-D stationing 100 is 105.
void AxisDefinitionImpl::setStationingMappingValues(double origin2d, double value3dAtOrigin) {
    m_stngMappingOrigin2d = origin2d;
    m_stngMappingValue3dAtOrigin = value3dAtOrigin;
}

} // namespace Calculations
} // namespace ORX
