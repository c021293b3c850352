/*
 * Offers two plane calculations, the crossing of two lines and the foot of a point on an arc, in
 * plain doubles, wrapping them in coordinate and length objects and passing the result code
 * through.
 */
#include "VariantProbe.h"

#include "MathCircle.h"
#include "MathLine.h"

namespace ORX {
namespace Calculations {

int VariantProbe::intLineLine(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                              double dy, double& x, double& y) {
    // The incoming x and y seed the crossing, so they are read as well as written.
    zeplib::CZCoordinate crossing(x, y);
    const int result =
        zeplib::CMathLine::IntLineLine(zeplib::CZCoordinate(ax, ay), zeplib::CZCoordinate(bx, by),
                                       zeplib::CZCoordinate(cx, cy), zeplib::CZCoordinate(dx, dy), &crossing);
    x = crossing.East().Double();
    y = crossing.North().Double();
    return result;
}

int VariantProbe::circleLot(double ax, double ay, double bx, double by, double radius, double px, double py,
                            double& length) {
    zeplib::CAxisPointSpec foot;
    // The length is seeded likewise.
    foot.m_Length = length;
    const int result =
        zeplib::CMathCircle::Lot(zeplib::CZCoordinate(ax, ay), zeplib::CZCoordinate(bx, by),
                                 zeplib::CZLength(radius), zeplib::CZCoordinate(px, py), &foot);
    length = foot.m_Length.Double();
    return result;
}

} // namespace Calculations
} // namespace ORX
