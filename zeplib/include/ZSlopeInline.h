#pragma once

// The small members of the slopes: inline in the calculation library's build, where ZSlope.h
// includes this header, and compiled into the quantity library by ZSlope.cpp otherwise
// (ZEPLIB_INLINE in ZeplibApi.h).

#include "ZSlope.h"

ZEPLIB_NAMESPACE_BEGIN

// --- CZSlope ---------------------------------------------------------------------------------

ZEPLIB_INLINE CZSlope::CZSlope() = default;
ZEPLIB_INLINE CZSlope::CZSlope(double rad) : CZAngle(rad) {}
ZEPLIB_INLINE CZSlope::CZSlope(double value, ANGUNITS unit) : CZAngle(value, unit) {}
ZEPLIB_INLINE CZSlope::CZSlope(const CZSlope& other) = default;
ZEPLIB_INLINE CZSlope::~CZSlope() = default;

ZEPLIB_INLINE CZSlope& CZSlope::operator=(const CZSlope& other) {
    CZAngle::operator=(other);
    return *this;
}

ZEPLIB_INLINE CZSlope& CZSlope::operator=(const CZValue& value) {
    m_dValue = value.Double();
    return *this;
}

ZEPLIB_INLINE CZSlope& CZSlope::Double(double rad) {
    m_dValue = rad;
    return *this;
}

// --- CZSlopePercent, CZSlopeUser -------------------------------------------------------------

ZEPLIB_INLINE CZSlopePercent::CZSlopePercent(const CZSlopePercent& other) = default;
ZEPLIB_INLINE CZSlopePercent::~CZSlopePercent() = default;

ZEPLIB_INLINE CZSlopePercent& CZSlopePercent::operator=(const CZSlopePercent& other) {
    CZSlope::operator=(other);
    return *this;
}

ZEPLIB_INLINE CZSlopeUser::CZSlopeUser(const CZSlopeUser& other) = default;
ZEPLIB_INLINE CZSlopeUser::~CZSlopeUser() = default;

ZEPLIB_INLINE CZSlopeUser& CZSlopeUser::operator=(const CZSlopeUser& other) {
    CZSlope::operator=(other);
    return *this;
}

ZEPLIB_NAMESPACE_END
