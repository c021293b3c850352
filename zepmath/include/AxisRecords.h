#pragma once

// The records and result codes that every alignment element passes in and out, and the
// classifier of transition elements.
//
// Radius sign: 0 is a straight; positive a right-hand curve (centre to the right of the direction
// of travel, azimuth growing along the element); negative a left-hand curve. Azimuths count from
// north, clockwise.

#include "ZepmathApi.h"

#include "ZCoordinate.h"

ZEPLIB_NAMESPACE_BEGIN

// One point of an alignment element. The functions that fill it say which members they write;
// the others keep the caller's values.
class ZEPMATH_API CAxisPointSpec {
public:
    CAxisPointSpec();
    CAxisPointSpec(const CAxisPointSpec& other);
    CAxisPointSpec& operator=(const CAxisPointSpec& other);
    ~CAxisPointSpec();

    CZLength m_Length;         // length (stationing) along the alignment
    CZAzimuth m_Azimuth;       // direction of travel, towards larger lengths
    CZLength m_Radius;         // signed radius; 0 for a straight
    CZCoordinate m_Coordinate; // position (east, north)
};

// One transition element by its two ends and its parameter. The end (the larger length) comes
// before the start in the record.
class ZEPMATH_API CAxisComplexSpec {
public:
    CAxisComplexSpec();
    CAxisComplexSpec(const CAxisComplexSpec& other);
    CAxisComplexSpec& operator=(const CAxisComplexSpec& other);
    virtual ~CAxisComplexSpec();

    CZLength m_Parameter; // the clothoid parameter A; unused by the other transitions
    CAxisPointSpec m_EndPoint;
    CAxisPointSpec m_StartPoint;
    int m_ShapeType; // 0 to 3, set by CMathComplexShape::GetComplextype; 0 until then
};

// Result of every foot-of-perpendicular function.
class ZEPMATH_API TPointMathResult {
public:
    enum Type : int { OnElement = 0, BeforeStart = 1, BeyondEnd = 2, NoResult = 3 };

    TPointMathResult& operator=(const TPointMathResult& other);
};

// Result of every intersection function.
class ZEPMATH_API TIntersectionResult {
public:
    enum Type : int {
        NoIntersection = 0,
        OneIntersection = 1,
        TwoIntersections = 2,
        Collinear = 3, // the same line, or collinear segments that overlap
        Tangent = 4,   // the line touches the circle
    };

    TIntersectionResult& operator=(const TIntersectionResult& other);
};

class ZEPMATH_API CMathComplexShape {
public:
    // Sets the shape type from the two radii, each taken as 0 when its magnitude is below 0.2:
    // 0 from a straight (start radius 0), 1 to a straight (end radius 0 only), 2 between two
    // radii with the radius shrinking along the element, 3 between two radii otherwise. The radii
    // of the record stay as they are; a null record is ignored.
    static void GetComplextype(CAxisComplexSpec* spec);

    CMathComplexShape& operator=(const CMathComplexShape& other);
};

ZEPLIB_NAMESPACE_END

#if ZEPLIB_INLINE_MEMBERS
#include "AxisRecordsInline.h"
#endif
