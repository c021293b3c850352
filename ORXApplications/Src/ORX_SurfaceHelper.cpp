/*
 * Walks a four-cornered area by interpolating along its two side edges and then along the line
 * between the points found there. startGrid resets the state that both stepping methods share;
 * each step then moves the stored distance, opens a new line when one is due and leaves its result
 * in m_CurrentPoint. The two steppers read the shared index, direction and distance differently,
 * so a pass must stay with one of them. Setting a corner or a step clears m_bReady, which stops
 * stepping until the next startGrid.
 */
#include "ORX_SurfaceHelper.h"

#include "ORX_MeasGeometry.h"

#include "HalAssert.h"

#include <climits>
#include <cmath>

namespace ORXApplications {

using zeplib::CZ3DCoordinate;

namespace {

const char* const c_szSource = "ORX_SurfaceHelper";
// A line end closer than this to its last corner has arrived there.
constexpr double c_dArrived = 0.0001;

bool isFinitePositive(double value) {
    return std::isfinite(value) && value > 0.0;
}

bool isFinite(const CZ3DCoordinate& point) {
    return std::isfinite(point.East().Double()) && std::isfinite(point.North().Double()) &&
           std::isfinite(point.Elevation().Double());
}

CZ3DCoordinate along(const CZ3DCoordinate& from, const CZ3DCoordinate& to, double distance) {
    CZ3DCoordinate point;
    pointAlongLine(from, to, distance, point);
    return point;
}

// A rounded count as an int, saturated where the quotient is beyond the int range.
int toCount(double value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for NaN
    // and for values outside the int range.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

CSurfaceHelper::CSurfaceHelper()
    : m_dAlongStep(0.5), m_dAcrossStep(0.5), m_nLineCount(0), m_nLineIndex(0), m_bDirection(false),
      m_bReady(false), m_bNewLine(true), m_bLineFinished(true), m_dDistance(0.0), m_dLineStep(0.0),
      m_dLineLength(0.0) {}

CSurfaceHelper::~CSurfaceHelper() = default;

void CSurfaceHelper::setCorner(int index, const CZ3DCoordinate& point) {
    if (index < 0 || index > 3) {
        return;
    }
    m_Corners[index].m_Point = point;
    m_bReady = false;
}

void CSurfaceHelper::setSteps(double alongStep, double acrossStep) {
    m_dAlongStep = alongStep;
    m_dAcrossStep = acrossStep;
    m_bReady = false;
}

void CSurfaceHelper::divideLength(double length, double step, int& count, double& evenedStep) {
    // Written as a negated comparison so that a NaN step asserts too.
    if (!(std::fabs(step) > c_dGeometryEpsilon)) {
        HAL_Assert("fabs(dDistDelta)>1.192092896e-07F", 0, 0, c_szSource, 0);
    }
    const double quotient = std::fabs(step) < c_dGeometryEpsilon ? length : length / step;
    double rounded = std::ceil(quotient);
    // Length 10 with step 4 gives 2.5: the ceiling 3 is exactly 0.5 away, so the floor 2 is taken
    // and the evened step is 5. Length 11 gives 2.75, which rounds to 3.
    if (!(rounded - quotient < 0.5)) {
        rounded = std::floor(quotient);
    }
    count = toCount(rounded);
    // A length under half a step rounds to 0, for example 1 / 4; the evened step is then the whole
    // length instead of a division by zero.
    evenedStep = std::fabs(rounded) < c_dGeometryEpsilon ? length : length / rounded;
}

bool CSurfaceHelper::cornersAreFinite() const {
    for (const CSurfCorner& corner : m_Corners) {
        if (!isFinite(corner.m_Point)) {
            return false;
        }
    }
    return true;
}

void CSurfaceHelper::startGrid() {
    const double sideLength = (m_Corners[0].m_Point.DistanceTo(m_Corners[3].m_Point).Double() +
                               m_Corners[1].m_Point.DistanceTo(m_Corners[2].m_Point).Double()) /
                              2.0;
    double evenedStep = 0.0;
    // Sides of 9 and 11 with an across step of 0.5 give a mean of 10 and a count of 20, so 21
    // lines. The evened step is not used here, as sideEdgePoint divides each side by its own
    // length.
    divideLength(sideLength, m_dAcrossStep, m_nLineCount, evenedStep);

    m_nLineIndex = 0;
    m_dDistance = 0.0;
    // The first fixed-spacing line is this edge from corner 0 to corner 1. With m_bLineFinished
    // false, nextSpacedPoint scans it before it moves on, while nextGridPoint computes its own
    // line ends because m_bNewLine is true.
    m_LineStart = m_Corners[0].m_Point;
    m_LineEnd = m_Corners[1].m_Point;
    m_bDirection = false;
    m_bLineFinished = false;
    m_bNewLine = true;
    // A step that does not advance, or corners without a position, would never end a line.
    m_bReady = isFinitePositive(m_dAlongStep) && cornersAreFinite();
}

int CSurfaceHelper::countGridPoints() {
    startGrid();
    int count = 0;
    while (nextGridPoint()) {
        ++count;
    }
    return count;
}

CZ3DCoordinate CSurfaceHelper::sideEdgePoint(int from, int to, int index) const {
    const CZ3DCoordinate& start = m_Corners[from].m_Point;
    // Returning the corner early also avoids dividing by a line count of 0, where index 0 is the
    // only line.
    if (index == 0) {
        return start;
    }
    const CZ3DCoordinate& end = m_Corners[to].m_Point;
    // Sides of 8 and 12 with a count of 4 advance by 2 and 3 per line, so both reach their last
    // corner on the same line.
    return along(start, end, start.DistanceTo(end).Double() / m_nLineCount * index);
}

bool CSurfaceHelper::nextGridPoint() {
    if (!m_bReady) {
        return false;
    }
    bool lineDue = m_bNewLine;
    if (!m_bNewLine) {
        m_dDistance += m_dLineStep;
        // The limit includes a tenth of a step, so rounding cannot drop the end point: a line of
        // 1.0 with step 0.5 has the limit 1.05 and yields 0, 0.5 and 1.0.
        lineDue = m_dDistance > m_dLineLength;
    }
    if (lineDue) {
        if (!m_bNewLine) {
            ++m_nLineIndex;
            if (m_nLineIndex > m_nLineCount) {
                m_bReady = false;
                return false;
            }
        }
        const CZ3DCoordinate edge03 = sideEdgePoint(0, 3, m_nLineIndex);
        const CZ3DCoordinate edge12 = sideEdgePoint(1, 2, m_nLineIndex);
        m_LineStart = m_bDirection ? edge12 : edge03;
        m_LineEnd = m_bDirection ? edge03 : edge12;
        m_dLineStep = m_dAlongStep;
        m_dLineLength = m_LineStart.DistanceTo(m_LineEnd).Double() + m_dAlongStep / 10.0;
        m_dDistance = 0.0;
        // Flipped after the ends are chosen, so between calls it already describes the next line;
        // nextSpacedPoint flips it before use instead.
        m_bDirection = !m_bDirection;
        m_bNewLine = false;
    }
    m_CurrentPoint = along(m_LineStart, m_LineEnd, m_dDistance);
    return true;
}

bool CSurfaceHelper::nextSpacedPoint() {
    if (!m_bReady || !isFinitePositive(m_dAcrossStep)) {
        return false;
    }
    const CZ3DCoordinate& corner0 = m_Corners[0].m_Point;
    const CZ3DCoordinate& corner1 = m_Corners[1].m_Point;
    const CZ3DCoordinate& corner2 = m_Corners[2].m_Point;
    const CZ3DCoordinate& corner3 = m_Corners[3].m_Point;
    if (m_bLineFinished) {
        ++m_nLineIndex;
        m_dDistance = 0.0;
        // Tested on the line just finished, before moving on, so the line through corners 3 and 2
        // is still scanned before the grid ends.
        const bool startArrived = m_LineStart.DistanceTo(corner3).Double() < c_dArrived;
        const bool endArrived = m_LineEnd.DistanceTo(corner2).Double() < c_dArrived;
        if (startArrived && endArrived) {
            m_bReady = false;
            return false;
        }
        // Measured from the first corner each time, so rounding errors do not add up from line to
        // line. A side of 1.2 with step 0.5 gives 0.5, 1.0 and then 1.5, which is cut back to the
        // corner at 1.2.
        const double offset = m_nLineIndex * m_dAcrossStep;
        if (!startArrived) {
            m_LineStart = along(corner0, corner3, offset);
            if (corner0.DistanceTo(m_LineStart).Double() > corner0.DistanceTo(corner3).Double()) {
                m_LineStart = corner3;
            }
        }
        if (!endArrived) {
            m_LineEnd = along(corner1, corner2, offset);
            if (corner1.DistanceTo(m_LineEnd).Double() > corner1.DistanceTo(corner2).Double()) {
                m_LineEnd = corner2;
            }
        }
        m_bDirection = !m_bDirection;
        m_bLineFinished = false;
    }
    const CZ3DCoordinate& from = m_bDirection ? m_LineEnd : m_LineStart;
    const CZ3DCoordinate& to = m_bDirection ? m_LineStart : m_LineEnd;
    m_CurrentPoint = along(from, to, m_dDistance);
    // Reaching or passing the end snaps the point to it and leaves the line change to the next
    // call. The last interval may therefore be shorter than a step.
    if (from.DistanceTo(m_CurrentPoint).Double() >= from.DistanceTo(to).Double()) {
        m_CurrentPoint = to;
        m_bLineFinished = true;
    }
    m_dDistance += m_dAlongStep;
    return true;
}

} // namespace ORXApplications
