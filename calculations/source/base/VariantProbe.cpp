/*
 * Wraps four zeplib geometry routines so that they can be called with plain doubles. Each method
 * packs its arguments into library types, makes the library call and unpacks the answer. In the
 * first three, the caller's output variable also seeds the library's output object, so it is both
 * input and output. The fourth first computes a circular arc and then wraps it as a map of one
 * element to convert a stationing on it. No state is kept between calls.
 */
#include "VariantProbe.h"

#include "MathCircle.h"
#include "MathLine.h"
#include "MathLongProfCurve.h"
#include "MathStngMap2D3D.h"

namespace ORX {
namespace Calculations {

namespace {

// A map of one element.
class OneElement : public zeplib::IStngMap2D3DElements {
public:
    OneElement(const zeplib::CStngMap2D3DElement& element, const zeplib::CStngMapCurved3DDef& curve)
        : m_Element(element), m_Curve(curve) {}

    int getNumElements() const override { return 1; }
    bool getElement(int index, zeplib::CStngMap2D3DElement& element) const override {
        if (index != 0) {
            return false;
        }
        element = m_Element;
        return true;
    }
    // A curve exists only for index 0 of a curved element. For a straight element the answer is
    // false and the output is left untouched.
    bool getCurved3DDef(int index, zeplib::CStngMapCurved3DDef& curve) const override {
        if (index != 0 || !m_Element.m_bCurved) {
            return false;
        }
        curve = m_Curve;
        return true;
    }

private:
    // Held by value, so the map does not depend on the lifetime of the constructor's arguments.
    zeplib::CStngMap2D3DElement m_Element;
    zeplib::CStngMapCurved3DDef m_Curve;
};

} // namespace

int VariantProbe::intLineLine(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                              double dy, double& x, double& y) {
    // Starts from the caller's x and y, so if the library leaves the crossing unset, the values
    // passed in come back. The result code is handed on unchanged.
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
    // The incoming length is placed in the result object before the call for the same reason: it
    // is read back whatever the result code says.
    foot.m_Length = length;
    const int result =
        zeplib::CMathCircle::Lot(zeplib::CZCoordinate(ax, ay), zeplib::CZCoordinate(bx, by),
                                 zeplib::CZLength(radius), zeplib::CZCoordinate(px, py), &foot);
    length = foot.m_Length.Double();
    return result;
}

bool VariantProbe::circleHeightAt(double p0s, double p0h, double p1s, double p1h, double p2s, double p2h,
                                  double radius, double stationing, double& height) {
    zeplib::CZLength h(height);
    // The call requires a slope output, but only the height is returned to the caller.
    zeplib::CZSlope slope;
    const bool ok = zeplib::CMathLongProfCurve::calcSlopeAndLengthOfCircleAt(
        zeplib::CZCoordinate(p0s, p0h), zeplib::CZCoordinate(p1s, p1h), zeplib::CZCoordinate(p2s, p2h),
        zeplib::CZLength(radius), zeplib::CZLength(stationing), h, slope);
    height = h.Double();
    return ok;
}

// Profile points are passed as coordinates with the stationing as East and the height as North,
// which is why the arc's start and end stationings are read back with East().
bool VariantProbe::curveStationing3dTo2d(double p0s, double p0h, double p1s, double p1h, double p2s,
                                         double p2h, double radius, double tunnelMetre, double& stationing) {
    zeplib::CStngMapCurved3DDef curve;
    curve.m_PointBefore = zeplib::CZCoordinate(p0s, p0h);
    curve.m_PointPI = zeplib::CZCoordinate(p1s, p1h);
    curve.m_PointAfter = zeplib::CZCoordinate(p2s, p2h);
    curve.m_Radius = radius;
    curve.m_bParabola = false;
    zeplib::CZCoordinate start, end, centre;
    zeplib::CZLength length;
    // If no arc can be computed from the three points and the radius, the method stops here and
    // stationing keeps the caller's value.
    if (!zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfCircle(curve.m_PointBefore, curve.m_PointPI,
                                                                   curve.m_PointAfter, curve.m_Radius, start,
                                                                   end, length, centre)) {
        return false;
    }
    zeplib::CStngMap2D3DElement element;
    // The element spans the arc's start and end in 2-D stationing, while its 3-D length is the
    // length of the arc itself. The difference between these two is what the conversion works
    // with.
    element.m_Start2D = start.East();
    element.m_End2D = end.East();
    element.m_Length3D = length;
    element.m_bCurved = true;
    const OneElement map(element, curve);
    return zeplib::CMathStngMap2D3D::get2DStngFrom3DTM(&map, start.East().Double(), 0.0, true, tunnelMetre,
                                                       stationing);
}

} // namespace Calculations
} // namespace ORX
