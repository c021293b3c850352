/*
 * Turns points in place about a stored centre by a directed angle. Both directions run through one
 * helper that takes the offset from the centre, rotates it and adds the centre back. The forward
 * and inverse calls differ only in the sense they ask for, so one undoes the other up to rounding.
 */
#include "ZCoordinate.h"
#include "ZCoordinateInline.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// --- CZRotation ------------------------------------------------------------------------------

namespace {

// Turns the point about the centre: anticlockwise by the angle, or clockwise (by 2pi - angle).
void TurnAbout(CZCoordinate* point, const CZCoordinate& centre, const CZAngle& angle, bool anticlockwise) {
    if (point == nullptr) {
        return;
    }
    CZCoordinate p = *point - centre;
    if (anticlockwise) {
        p.Rotate(angle);
    } else {
        // A clockwise turn is made as the rest of the full circle: pi/2 clockwise becomes 3pi/2
        // anticlockwise.
        p.Rotate(CZAngle(CZPimul2 - angle.Double()));
    }
    *point = centre + p;
}

} // namespace

CZRotation::CZRotation() = default;
CZRotation::CZRotation(const CZDirectedAngle& angle) : m_Angle(angle) {}
CZRotation::CZRotation(const CZDirectedAngle& angle, const CZCoordinate& centre)
    : m_Angle(angle), m_Center(centre) {}
CZRotation::CZRotation(const CZRotation& other) = default;
CZRotation::~CZRotation() = default;

CZRotation& CZRotation::operator=(const CZRotation& other) {
    m_Angle = other.m_Angle;
    m_Center = other.m_Center;
    return *this;
}

void CZRotation::SetAngle(const CZDirectedAngle& angle) {
    m_Angle = angle;
}

void CZRotation::Rotate(CZCoordinate* point) const {
    TurnAbout(point, m_Center, m_Angle, m_Angle.Direction() == CZDirectedAngle::AntiClockwise);
}

void CZRotation::InverseRotate(CZCoordinate* point) const {
    // Testing for the opposite direction flips the sense, so an anticlockwise 0.3 is undone by a
    // turn of 2pi - 0.3.
    TurnAbout(point, m_Center, m_Angle, m_Angle.Direction() == CZDirectedAngle::Clockwise);
}

ZEPLIB_NAMESPACE_END
