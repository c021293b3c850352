#pragma once

// Entry points into the calculation library's own build of the geometry sources, for tests that
// compare it with the alignment geometry library in one process. Nothing else calls them.
// Coordinates are (east, north) in metres; results are the geometry's result codes as ints.

#include "CalculationsApi.h"

namespace ORX {
namespace Calculations {

class CALCULATIONS_API VariantProbe {
public:
    // The crossing of the lines a-b and c-d by the four-point line intersection. x and y are
    // written only when the lines cross in one point (result 1).
    static int intLineLine(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                           double dy, double& x, double& y);

    // The foot of the perpendicular from p onto the arc from a to b with the signed radius; the
    // length receives the foot's length along the arc from a.
    static int circleLot(double ax, double ay, double bx, double by, double radius, double px, double py,
                         double& length);

    // The height of the circular vertical curve through the grade points p0, p1, p2 (stationing,
    // height) with the radius, at the stationing. False when the curve or the stationing is
    // refused; the height is written whenever the curve gives one.
    static bool circleHeightAt(double p0s, double p0h, double p1s, double p1h, double p2s, double p2h,
                               double radius, double stationing, double& height);

    // The 2-D stationing of the tunnel metre on a map of one element, that circular vertical curve
    // from its start to its end tangent point, with the tunnel metre 0 at the start tangent point
    // and counting with the stationing. stationing is written only on success.
    static bool curveStationing3dTo2d(double p0s, double p0h, double p1s, double p1h, double p2s, double p2h,
                                      double radius, double tunnelMetre, double& stationing);
};

} // namespace Calculations
} // namespace ORX
