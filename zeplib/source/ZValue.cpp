#include "ZValue.h"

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

CZValue::CZValue() : m_dValue(0.0) {}
CZValue::CZValue(double value) : m_dValue(value) {}
CZValue::CZValue(const CZValue& other) : m_dValue(other.m_dValue) {}
CZValue::~CZValue() = default;

CZValue& CZValue::operator=(const CZValue& other) {
    m_dValue = other.m_dValue;
    return *this;
}

double CZValue::Double() const {
    return m_dValue;
}

CZValue& CZValue::Double(double value) {
    m_dValue = value;
    return *this;
}

double CZValue::Epsilon() {
    return m_dEpsilon;
}

int CZValue::Sign() const {
    if (m_dValue == 0.0) {
        return 0;
    }
    return m_dValue < 0.0 ? -1 : 1;
}

CZValue CZValue::Absolute() const {
    return CZValue(std::fabs(m_dValue));
}

CZValue& CZValue::Stretch(double factor) {
    m_dValue *= factor;
    return *this;
}

CZValue& CZValue::FlipSign() {
    return Stretch(-1.0);
}

CZValue CZValue::operator+(const CZValue& other) const {
    return CZValue(m_dValue + other.m_dValue);
}
CZValue CZValue::operator-(const CZValue& other) const {
    return CZValue(m_dValue - other.m_dValue);
}

CZValue& CZValue::operator+=(const CZValue& other) {
    m_dValue += other.m_dValue;
    return *this;
}

int CZValue::operator>(const CZValue& other) const {
    return m_dValue > other.m_dValue ? 1 : 0;
}
int CZValue::operator>=(const CZValue& other) const {
    return m_dValue >= other.m_dValue ? 1 : 0;
}
int CZValue::operator<=(const CZValue& other) const {
    return m_dValue <= other.m_dValue ? 1 : 0;
}
int CZValue::operator==(const CZValue& other) const {
    return m_dValue == other.m_dValue ? 1 : 0;
}
int CZValue::operator!=(const CZValue& other) const {
    return m_dValue != other.m_dValue ? 1 : 0;
}
bool CZValue::operator<(const CZValue& other) const {
    return m_dValue < other.m_dValue;
}
int CZValue::operator>(double value) const {
    return m_dValue > value ? 1 : 0;
}
int CZValue::operator<(double value) const {
    return m_dValue < value ? 1 : 0;
}
int CZValue::operator>=(double value) const {
    return m_dValue >= value ? 1 : 0;
}
int CZValue::operator<=(double value) const {
    return m_dValue <= value ? 1 : 0;
}
int CZValue::operator==(double value) const {
    return m_dValue == value ? 1 : 0;
}
int CZValue::operator!=(double value) const {
    return m_dValue != value ? 1 : 0;
}

double CZValue::UserValue() const {
    return m_dValue;
}

void CZValue::ExchangeWith(CZValue& other) {
    const double mine = m_dValue;
    m_dValue = other.m_dValue;
    other.m_dValue = mine;
}

void CZValue::RoundOn(const CZValue& step) {
    const double s = step.m_dValue;
    if (s == 0.0 || !std::isfinite(s)) {
        return;
    }
    m_dValue = detail::TruncateInt32(m_dValue / s) * s;
}

bool CZValue::IsNear(const CZValue& other) const {
    return std::fabs(m_dValue - other.m_dValue) < m_dEpsilon;
}

// --- CZLength --------------------------------------------------------------------------------

CZLength::CZLength() = default;
CZLength::CZLength(double metres) : CZValue(metres) {}
CZLength::CZLength(const CZLength& other) = default;
CZLength::~CZLength() = default;

CZLength& CZLength::operator=(const CZLength& other) {
    m_dValue = other.m_dValue;
    return *this;
}

CZLength& CZLength::operator=(double metres) {
    m_dValue = metres;
    return *this;
}

double CZLength::Double() const {
    return m_dValue;
}

CZLength& CZLength::Double(double metres) {
    m_dValue = metres;
    return *this;
}

CZLength CZLength::operator+(const CZLength& other) const {
    return CZLength(m_dValue + other.m_dValue);
}
CZLength CZLength::operator-(const CZLength& other) const {
    return CZLength(m_dValue - other.m_dValue);
}

CZLength& CZLength::operator+=(const CZLength& other) {
    m_dValue += other.m_dValue;
    return *this;
}

CZLength& CZLength::operator-=(const CZLength& other) {
    m_dValue -= other.m_dValue;
    return *this;
}

void CZLength::Add(CZLength other) {
    *this += other;
}

CZLength CZLength::operator*(double factor) const {
    return CZLength(m_dValue * factor);
}
CZLength CZLength::operator/(double divisor) const {
    return CZLength(m_dValue / divisor);
}
CZArea CZLength::operator*(const CZLength& other) const {
    return CZArea(m_dValue * other.m_dValue);
}
double CZLength::operator/(const CZLength& other) const {
    return m_dValue / other.m_dValue;
}
double CZLength::Factor(const CZLength& other) const {
    return m_dValue / other.m_dValue;
}

CZLength& CZLength::Stretch(double factor) {
    m_dValue *= factor;
    return *this;
}

CZArea CZLength::Square() const {
    return *this * *this;
}
CZLength CZLength::Absolute() const {
    return CZLength(std::fabs(m_dValue));
}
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

CZArea::CZArea() = default;
CZArea::CZArea(double squareMetres) : CZValue(squareMetres) {}
CZArea::CZArea(const CZArea& other) = default;
CZArea::CZArea(const CZLength& a, const CZLength& b) : CZValue(a.Double() * b.Double()) {}
CZArea::~CZArea() = default;

CZArea& CZArea::operator=(const CZArea& other) {
    m_dValue = other.m_dValue;
    return *this;
}

double CZArea::Double() const {
    return m_dValue;
}

CZArea& CZArea::Double(double squareMetres) {
    m_dValue = squareMetres;
    return *this;
}

CZArea CZArea::operator+(const CZArea& other) const {
    return CZArea(m_dValue + other.m_dValue);
}
CZArea CZArea::operator-(const CZArea& other) const {
    return CZArea(m_dValue - other.m_dValue);
}

CZArea& CZArea::operator+=(const CZArea& other) {
    m_dValue += other.m_dValue;
    return *this;
}

CZVolume CZArea::operator*(const CZLength& length) const {
    CZVolume volume;
    volume.Double(m_dValue * length.Double());
    return volume;
}

CZArea& CZArea::Stretch(double factor) {
    m_dValue *= factor;
    return *this;
}

CZArea CZArea::Absolute() {
    return CZArea(std::fabs(m_dValue));
}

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

CZVolume::CZVolume() = default;
CZVolume::CZVolume(const CZVolume& other) = default;
CZVolume::~CZVolume() = default;

CZVolume& CZVolume::operator=(const CZVolume& other) {
    m_dValue = other.m_dValue;
    return *this;
}

CZVolume& CZVolume::operator=(double cubicMetres) {
    m_dValue = cubicMetres;
    return *this;
}

double CZVolume::Double() const {
    return m_dValue;
}

CZVolume& CZVolume::Double(double cubicMetres) {
    m_dValue = cubicMetres;
    return *this;
}

CZVolume CZVolume::operator+(const CZVolume& other) const {
    CZVolume sum;
    sum.m_dValue = m_dValue + other.m_dValue;
    return sum;
}

void CZVolume::Add(CZVolume other) {
    *this = *this + other;
}

CZVolume CZVolume::Absolute() const {
    CZVolume result;
    result.m_dValue = std::fabs(m_dValue);
    return result;
}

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
