#pragma once

// The map between the 2-D stationing (counted along the horizontal alignment) and the tunnel metre
// (counted along the spatial axis, the horizontal alignment lifted onto the vertical one). The
// map reads the vertical alignment through an element source that the caller implements.

#include "ZepmathApi.h"

#include "ZCoordinate.h"
#include "ZSlope.h"

ZEPLIB_NAMESPACE_BEGIN

// One element of the map: a straight grade or a vertical curve between two 2-D stationings.
class ZEPMATH_API CStngMap2D3DElement {
public:
    CStngMap2D3DElement();
    CStngMap2D3DElement(const CStngMap2D3DElement& other);
    CStngMap2D3DElement& operator=(const CStngMap2D3DElement& other);
    ~CStngMap2D3DElement();

    CZLength m_Start2D;  // 2-D stationing where the element begins
    CZLength m_End2D;    // 2-D stationing where it ends
    CZLength m_Length3D; // the spatial length over it: a grade's slope length, a curve's arc length
    bool m_bCurved;      // a vertical curve: parts of it are measured on its curve definition
};

// The definition of a vertical curve in the longitudinal-profile plane (East the 2-D stationing,
// North the height).
class ZEPMATH_API CStngMapCurved3DDef {
public:
    CStngMapCurved3DDef();
    CStngMapCurved3DDef(const CStngMapCurved3DDef& other);
    CStngMapCurved3DDef& operator=(const CStngMapCurved3DDef& other);
    ~CStngMapCurved3DDef();

    CZCoordinate m_PointBefore; // a point of the incoming grade before the intersection point
    CZCoordinate m_PointPI;     // the intersection point of the two grades
    CZCoordinate m_PointAfter;  // a point of the outgoing grade after the intersection point
    CZLength m_Radius;          // the radius of a circular curve or the parameter of a parabola
    bool m_bParabola;           // a parabola rather than a circular curve
};

// The elements of a map, as its owner keeps them. The map requires:
// - elements indexed from 0 in ascending stationing, each with m_Start2D <= m_End2D, each
//   beginning where the one before ends (a gap adds no tunnel metres, and a 3-D -> 2-D
//   conversion from a reference stationing inside a gap fails);
// - for a straight, m_Length3D the slope length over the whole element (parts are in proportion);
// - for a curve, a curve definition whose tangent points are the element's ends;
// - no change while a conversion runs (the count is asked for again in every pass).
// Nothing is ever deleted through this interface.
class ZEPMATH_API IStngMap2D3DElements {
public:
    virtual int getNumElements() const = 0;
    // Copies the element of the index; false when there is none.
    virtual bool getElement(int index, CStngMap2D3DElement& element) const = 0;
    // Copies the curve definition of the element; false when it has none or does not exist.
    virtual bool getCurved3DDef(int index, CStngMapCurved3DDef& definition) const = 0;

protected:
    IStngMap2D3DElements();
    IStngMap2D3DElements(const IStngMap2D3DElements& other);
    IStngMap2D3DElements& operator=(const IStngMap2D3DElements& other);
    ~IStngMap2D3DElements();
};

// Conversions in metres. S0 is a reference 2-D stationing and T0 its tunnel metre; W tells whether
// the tunnel metre grows with the stationing (true) or against it. Stretches before the first and
// after the last element count 1:1. On false the result keeps the caller's value.
class ZEPMATH_API CMathStngMap2D3D {
public:
    // The tunnel metre T of the 2-D stationing S.
    static bool get3DTMFrom2DStng(const IStngMap2D3DElements* elements, double S0, double T0, bool W,
                                  double S, double& T);
    // The 2-D stationing S of the tunnel metre T. Within a curve it is found by iteration to 0.1 mm
    // of tunnel metre; false when that does not converge.
    static bool get2DStngFrom3DTM(const IStngMap2D3DElements* elements, double S0, double T0, bool W,
                                  double T, double& S);

    CMathStngMap2D3D& operator=(const CMathStngMap2D3D& other);

private:
    // The arc length of the curve between two stationings, start <= end.
    static bool get3DLengthForCurve(const CStngMapCurved3DDef& definition, CZLength start, CZLength end,
                                    CZLength& length);
#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
    // The slope of the curve at the stationing; the calculation library's inversion scales its
    // corrections by it.
    static bool getSlopeForCurve(const CStngMapCurved3DDef& definition, CZLength stationing, CZSlope& slope);
#endif
};

ZEPLIB_NAMESPACE_END
