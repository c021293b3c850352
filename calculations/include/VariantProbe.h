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
};

} // namespace Calculations
} // namespace ORX
