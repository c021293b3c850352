/*
 * Defines how the element records start out and how they are copied. A new point is all zeros,
 * which by the radius convention is a straight, and a transition record combines two such points
 * with a parameter and a shape type. Copying is written out member by member, so a new member has
 * to be added to both the copy constructor and the assignment.
 */
#pragma once

// The members of the element records: inline in the calculation library's build, where
// AxisRecords.h includes this header, and compiled into the geometry library by AxisRecords.cpp
// otherwise (ZEPMATH_INLINE in ZepmathApi.h).

#include "AxisRecords.h"

ZEPLIB_NAMESPACE_BEGIN

// --- CAxisPointSpec --------------------------------------------------------------------------

ZEPMATH_INLINE CAxisPointSpec::CAxisPointSpec()
    : m_Length(0.0), m_Azimuth(0.0), m_Radius(0.0), m_Coordinate(0.0, 0.0) {}

ZEPMATH_INLINE CAxisPointSpec::CAxisPointSpec(const CAxisPointSpec& other)
    : m_Length(other.m_Length), m_Azimuth(other.m_Azimuth), m_Radius(other.m_Radius),
      m_Coordinate(other.m_Coordinate) {}

ZEPMATH_INLINE CAxisPointSpec& CAxisPointSpec::operator=(const CAxisPointSpec& other) {
    m_Length = other.m_Length;
    m_Azimuth = other.m_Azimuth;
    m_Radius = other.m_Radius;
    m_Coordinate = other.m_Coordinate;
    return *this;
}

ZEPMATH_INLINE CAxisPointSpec::~CAxisPointSpec() = default;

// --- CAxisComplexSpec ------------------------------------------------------------------------

ZEPMATH_INLINE CAxisComplexSpec::CAxisComplexSpec() : m_Parameter(0.0), m_ShapeType(0) {}

// The shape type is taken over, not worked out again from the radii, so a copy is only as up to
// date as its source.
ZEPMATH_INLINE CAxisComplexSpec::CAxisComplexSpec(const CAxisComplexSpec& other)
    : m_Parameter(other.m_Parameter), m_EndPoint(other.m_EndPoint), m_StartPoint(other.m_StartPoint),
      m_ShapeType(other.m_ShapeType) {}

ZEPMATH_INLINE CAxisComplexSpec& CAxisComplexSpec::operator=(const CAxisComplexSpec& other) {
    m_Parameter = other.m_Parameter;
    m_EndPoint = other.m_EndPoint;
    m_StartPoint = other.m_StartPoint;
    m_ShapeType = other.m_ShapeType;
    return *this;
}

// Virtual by its declaration, so a derived record can be deleted through a CAxisComplexSpec
// pointer.
ZEPMATH_INLINE CAxisComplexSpec::~CAxisComplexSpec() = default;

ZEPLIB_NAMESPACE_END
