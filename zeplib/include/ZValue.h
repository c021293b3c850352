#pragma once

// Quantity base and the scalar quantities: lengths (metres), areas (square metres) and volumes
// (cubic metres), with the process-wide distance unit used for display and input.

#include "ZeplibApi.h"

ZEPLIB_NAMESPACE_BEGIN

// pi and its multiples used throughout the system; initialised before any code runs.
extern ZEPLIB_API const double CZPi;      // 3.141592653589793
extern ZEPLIB_API const double CZPimul2;  // CZPi * 2.0
extern ZEPLIB_API const double CZPidiv2;  // CZPi / 2.0
extern ZEPLIB_API const double CZPi3div2; // (3.0 * CZPi) / 2.0

class CZArea;
class CZVolume;

// One double in the base unit of the concrete quantity. All comparisons are exact; IsNear is
// the one tolerant test (absolute tolerance 2^-51).
class ZEPLIB_API CZValue {
public:
    CZValue();
    explicit CZValue(double value);
    CZValue(const CZValue& other);
    virtual ~CZValue();
    CZValue& operator=(const CZValue& other);

    double Double() const;
    CZValue& Double(double value);
    static double Epsilon();

    // 0 for +-0.0, -1 below zero, otherwise 1 (NaN included).
    int Sign() const;
    CZValue Absolute() const;
    CZValue& Stretch(double factor);
    CZValue& FlipSign();

    // The results are plain values, whatever the kinds of the operands.
    CZValue operator+(const CZValue& other) const;
    CZValue operator-(const CZValue& other) const;
    CZValue& operator+=(const CZValue& other);

    int operator>(const CZValue& other) const;
    int operator>=(const CZValue& other) const;
    int operator<=(const CZValue& other) const;
    int operator==(const CZValue& other) const;
    int operator!=(const CZValue& other) const;
    bool operator<(const CZValue& other) const;
    int operator>(double value) const;
    int operator<(double value) const;
    int operator>=(double value) const;
    int operator<=(double value) const;
    int operator==(double value) const;
    int operator!=(double value) const;

    // The value in the display unit of the quantity; the plain value here.
    virtual double UserValue() const;

    void ExchangeWith(CZValue& other);

    // Truncates the value toward zero to a multiple of the step (7.9 on 2.0 gives 6.0, -7.9
    // gives -6.0). A zero or non-finite step leaves the value as it is.
    void RoundOn(const CZValue& step);

    // |v - w| < 2^-51, strictly; an absolute tolerance.
    bool IsNear(const CZValue& other) const;

protected:
    double m_dValue;
    static const double m_dEpsilon;
};

// A length in metres; displayed in the process-wide distance unit.
class ZEPLIB_API CZLength : public CZValue {
public:
    enum DistanceUnits : int { Metre = 0, USSurveyFoot = 1 };

    CZLength();
    CZLength(double metres);
    CZLength(const CZLength& other);
    ~CZLength() override;
    CZLength& operator=(const CZLength& other);
    CZLength& operator=(double metres);

    // The metres, never converted.
    double Double() const;
    CZLength& Double(double metres);

    CZLength operator+(const CZLength& other) const;
    CZLength operator-(const CZLength& other) const;
    CZLength& operator+=(const CZLength& other);
    CZLength& operator-=(const CZLength& other);
    void Add(CZLength other);
    CZLength operator*(double factor) const;
    CZLength operator/(double divisor) const;
    CZArea operator*(const CZLength& other) const;
    // The ratio this / other; a zero divisor gives the IEEE result.
    double operator/(const CZLength& other) const;
    double Factor(const CZLength& other) const;
    CZLength& Stretch(double factor);
    CZArea Square() const;
    CZLength Absolute() const;

    // The metres truncated toward zero; saturates at the int limits, NaN gives 0.
    int AsInt() const;

    double UserValue() const override;
    static double BaseValue(double user);
    static double BaseValue(double user, DistanceUnits unit);
    static double UserValue(double metres);
    // The unit comes first here and last in BaseValue. An unknown unit gives 0.0 both ways.
    static double UserValue(DistanceUnits unit, double metres);

    static void SetUnits(DistanceUnits unit);
    static DistanceUnits GetUnits();

protected:
    static DistanceUnits m_DistUnits;
};

// An area in square metres; displayed through the distance unit (value * f * f, f the length of
// one metre in that unit).
class ZEPLIB_API CZArea : public CZValue {
public:
    CZArea();
    CZArea(double squareMetres);
    CZArea(const CZArea& other);
    CZArea(const CZLength& a, const CZLength& b);
    ~CZArea() override;
    CZArea& operator=(const CZArea& other);

    double Double() const;
    CZArea& Double(double squareMetres);
    CZArea operator+(const CZArea& other) const;
    CZArea operator-(const CZArea& other) const;
    CZArea& operator+=(const CZArea& other);
    CZVolume operator*(const CZLength& length) const;
    CZArea& Stretch(double factor);
    CZArea Absolute();

    double UserValue() const override;
    static double BaseValue(double user);
    static double UserValue(double squareMetres);
};

// A volume in cubic metres; displayed through the distance unit like an area.
class ZEPLIB_API CZVolume : public CZValue {
public:
    CZVolume();
    CZVolume(const CZVolume& other);
    ~CZVolume() override;
    CZVolume& operator=(const CZVolume& other);
    CZVolume& operator=(double cubicMetres);

    double Double() const;
    CZVolume& Double(double cubicMetres);
    CZVolume operator+(const CZVolume& other) const;
    void Add(CZVolume other);
    CZVolume Absolute() const;

    double UserValue() const override;
    static double BaseValue(double user);
    static double UserValue(double cubicMetres);
};

ZEPLIB_NAMESPACE_END

#if ZEPLIB_INLINE_MEMBERS
#include "ZValueInline.h"
#endif
