#pragma once

// A scan grid over a four-cornered surface area, handed out point by point, line by line in a
// serpentine order. The first line runs from corner 0 to corner 1; corners 0 and 3 bound one side
// edge, corners 1 and 2 the other. Points on a line lie an along step apart.
//
// Two ways of placing the lines:
// - equal division (nextGridPoint): n + 1 lines split both side edges into n equal parts, n being
//   the mean side-edge length divided by the across step, rounded (an exact half down); each line
//   starts at its end on the 0–3 edge and the next at its end on the 1–2 edge, alternately, and
//   holds the points within its length plus a tenth of a step;
// - fixed spacing (nextSpacedPoint): lines an across step apart along each side edge, each ending
//   exactly on its end point; once a side reaches its last corner the lines keep that corner, and
//   the grid ends when both sides have arrived.
//
// Set the corners and steps, startGrid, then call one of the stepping operations until it answers
// false; changing a corner or a step needs a new start. The helper is not ready, and stepping
// answers false at once, for an along step that is not a finite positive number, for corners that
// are not finite, and in fixed spacing for an across step that is not a finite positive number; so
// a pass always ends. Lengths are metres.

#include "ORX_SurfCorner.h"

#include "ZCoordinate.h"

namespace ORXApplications {

class CSurfaceHelper {
public:
    CSurfaceHelper();
    virtual ~CSurfaceHelper();

    // index 0 to 3; another index sets nothing.
    void setCorner(int index, const zeplib::CZ3DCoordinate& point);
    void setSteps(double alongStep, double acrossStep);

    // Computes the line count and resets the stepping.
    void startGrid();
    // startGrid, then nextGridPoint until false: the number of points of the equal-division grid.
    // The stepping is used up afterwards.
    int countGridPoints();
    bool nextGridPoint();
    bool nextSpacedPoint();
    // Valid after a true result.
    const zeplib::CZ3DCoordinate& getCurrentPoint() const { return m_CurrentPoint; }
    // The line count of equal division, set by startGrid.
    int getLineCount() const { return m_nLineCount; }

    // The count of steps that divide a length most nearly (rounded, an exact half down); a step of
    // about zero (below 2^-23) counts the undivided length. The evened step is length / count.
    static void divideLength(double length, double step, int& count, double& evenedStep);

private:
    zeplib::CZ3DCoordinate sideEdgePoint(int from, int to, int index) const;
    bool cornersAreFinite() const;

    CSurfCorner m_Corners[4];
    double m_dAlongStep;
    double m_dAcrossStep;
    int m_nLineCount;
    int m_nLineIndex;
    zeplib::CZ3DCoordinate m_CurrentPoint;
    zeplib::CZ3DCoordinate m_LineStart;
    zeplib::CZ3DCoordinate m_LineEnd;
    bool m_bDirection;
    bool m_bReady;
    bool m_bNewLine;
    bool m_bLineFinished;
    double m_dDistance;
    double m_dLineStep;
    double m_dLineLength;
};

} // namespace ORXApplications
