#include "ZValue.h"
#include "ZValueInline.h"

#include "ZNumeric.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// Constant initialisers: the values exist before any library's own initialisation runs.
const double CZPi = detail::kPi;
const double CZPimul2 = detail::kPiMul2;
const double CZPidiv2 = detail::kPiDiv2;
const double CZPi3div2 = detail::kPi3Div2;

const double CZValue::m_dEpsilon = 0x1p-51;

CZLength::DistanceUnits CZLength::m_DistUnits = CZLength::Metre;

namespace {

// Feet per metre and metres per foot of the US survey foot (3937/1200 and 1200/3937); two
// separate constants, so a round trip need not return the last bit.
constexpr double kFeetPerMetre = 3.2808333333333333;
constexpr double kMetresPerFoot = 0.3048006096012192;

// Area and volume conversions go through the distance unit: one factor f (the length of one
// metre in the display unit) per dimension, applied one after the other. Metres pass unchanged;
// an unknown distance unit (f = 0) gives 0.0 both ways, as for lengths.
double ToDisplay(double value, int dimensions) {
    if (CZLength::GetUnits() == CZLength::Metre) {
        return value;
    }
    const double f = CZLength(1.0).UserValue();
    for (int i = 0; i < dimensions; ++i) {
        value *= f;
    }
    return value;
}

double FromDisplay(double value, int dimensions) {
    if (CZLength::GetUnits() == CZLength::Metre) {
        return value;
    }
    const double f = CZLength(1.0).UserValue();
    if (f == 0.0) {
        return 0.0;
    }
    for (int i = 0; i < dimensions; ++i) {
        value /= f;
    }
    return value;
}

} // namespace

// --- CZValue ---------------------------------------------------------------------------------

double CZValue::UserValue() const {
    return m_dValue;
}

void CZValue::RoundOn(const CZValue& step) {
    const double s = step.m_dValue;
    if (s == 0.0 || !std::isfinite(s)) {
        return;
    }
    m_dValue = detail::TruncateInt32(m_dValue / s) * s;
}

// --- CZLength --------------------------------------------------------------------------------

int CZLength::AsInt() const {
    return detail::ToInt32(m_dValue);
}

double CZLength::UserValue() const {
    return UserValue(m_dValue);
}
double CZLength::BaseValue(double user) {
    return BaseValue(user, m_DistUnits);
}

double CZLength::BaseValue(double user, DistanceUnits unit) {
    switch (unit) {
        case Metre:
            return user;
        case USSurveyFoot:
            return user * kMetresPerFoot;
    }
    return 0.0;
}

double CZLength::UserValue(double metres) {
    return UserValue(m_DistUnits, metres);
}

double CZLength::UserValue(DistanceUnits unit, double metres) {
    switch (unit) {
        case Metre:
            return metres;
        case USSurveyFoot:
            return metres * kFeetPerMetre;
    }
    return 0.0;
}

void CZLength::SetUnits(DistanceUnits unit) {
    m_DistUnits = unit;
}
CZLength::DistanceUnits CZLength::GetUnits() {
    return m_DistUnits;
}

// --- CZArea ----------------------------------------------------------------------------------

double CZArea::UserValue() const {
    return UserValue(m_dValue);
}

double CZArea::UserValue(double squareMetres) {
    return ToDisplay(squareMetres, 2);
}
double CZArea::BaseValue(double user) {
    return FromDisplay(user, 2);
}

// --- CZVolume --------------------------------------------------------------------------------

double CZVolume::UserValue() const {
    return UserValue(m_dValue);
}

double CZVolume::UserValue(double cubicMetres) {
    return ToDisplay(cubicMetres, 3);
}
double CZVolume::BaseValue(double user) {
    return FromDisplay(user, 3);
}

ZEPLIB_NAMESPACE_END
