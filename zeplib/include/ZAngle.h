#pragma once

// Angles in radians that keep themselves folded into 0 to 2pi (both ends kept), with the
// process-wide angle unit used for display and input.

#include "ZValue.h"

ZEPLIB_NAMESPACE_BEGIN

// Display and input units of angles. Any other value (4, 5 among them) means radians.
enum ANGUNITS : int {
    ANG_GON = 0,     // 400 to the circle
    ANG_DEGREE = 1,  // 360 to the circle
    ANG_DMS = 2,     // packed degrees-minutes-seconds: 12 deg 34' 56.7" is 12.34567
    ANG_MIL = 3,     // 6400 to the circle
    ANG_PERCENT = 6, // tangent * 100
};

// The four closed quarter turns from 0; neighbours share their boundary.
enum QUADRANT : int { FIRST_QUADRANT = 0, SECOND_QUADRANT = 1, THIRD_QUADRANT = 2, FOURTH_QUADRANT = 3 };

// 1 is the symmetric range -pi to pi; any other value leaves an angle as it is.
enum ANGLERANGE : int { RANGE_AS_STORED = 0, RANGE_MINUS_PI_TO_PI = 1 };

// An angle in radians. Construction from a number, assignment and angle arithmetic fold into
// [0, 2pi]; the copy constructor keeps the value as it is.
class ZEPLIB_API CZAngle : public CZValue {
public:
    CZAngle();
    CZAngle(const CZAngle& other);
    CZAngle(double rad);
    CZAngle(double value, ANGUNITS unit);
    // Folded into [lower, lower + 2pi].
    CZAngle(double rad, double lower);
    ~CZAngle() override;

    double Double() const;
    CZAngle& Double(double rad);
    CZAngle& operator=(const CZAngle& other);
    CZAngle& operator+=(double rad);
    CZAngle& operator-=(double rad);
    CZAngle operator+(const CZAngle& other) const;
    CZAngle operator-(const CZAngle& other) const;

    // A quarter turn on (clockwise for an azimuth) and back.
    CZAngle TurnPIdiv2() const;
    CZAngle TurnLeftPIdiv2() const;

    double Sin() const;
    double Cos() const;
    double Tan() const;

    static void SetUnits(ANGUNITS unit);
    static ANGUNITS GetUnits();

    // A zenith angle (0 straight up) as the angle above the level, folded into [0, 2pi].
    static double ZenithToOrvan(double zenith);

    // A copy folded into -pi to pi for RANGE_MINUS_PI_TO_PI, otherwise unchanged; this angle
    // stays as it is.
    CZAngle MapRange(ANGLERANGE range);

    // The value in the current angle unit.
    double UserValue() const override;
    static double UserValue(double rad);
    double UserValue(ANGUNITS unit) const;
    static double UserValue(const CZAngle& angle, ANGUNITS unit);
    static double UserValue(double rad, ANGUNITS unit);
    static double BaseValue(double value);
    static double BaseValue(double value, ANGUNITS unit);

    // Whether the stored value lies in the closed quarter turn; false outside the four values.
    bool InQuadrant(QUADRANT quadrant) const;

protected:
    static double OrvanToZenith(double orvan);
    void MapRange(double lower);

    static ANGUNITS m_AngleUnits;

private:
    static double MMS360(double rad);
};

// A horizontal angle.
class ZEPLIB_API CZHAngle : public CZAngle {
public:
    CZHAngle();
    CZHAngle(double rad);
    CZHAngle(const CZValue& value);
    CZHAngle(const CZHAngle& other);
    ~CZHAngle() override;
    CZHAngle& operator=(const CZHAngle& other);
};

// A direction counted from north, clockwise.
class ZEPLIB_API CZAzimuth : public CZHAngle {
public:
    CZAzimuth();
    CZAzimuth(double rad);
    CZAzimuth(const CZAngle& angle);
    CZAzimuth(const CZAzimuth& other);
    ~CZAzimuth() override;
    CZAzimuth& operator=(const CZAzimuth& other);
    CZAzimuth& operator=(const CZAngle& angle);
};

// An angle with a turning sense, as seen with east to the right and north up.
class ZEPLIB_API CZDirectedAngle : public CZAngle {
public:
    enum AngleDirection : int { Clockwise = 0, AntiClockwise = 1 };

    CZDirectedAngle();
    CZDirectedAngle(double rad, AngleDirection direction);
    // The angle's value is taken as it is.
    CZDirectedAngle(const CZAngle& angle, AngleDirection direction);
    CZDirectedAngle(const CZDirectedAngle& other);
    ~CZDirectedAngle() override;
    CZDirectedAngle& operator=(const CZDirectedAngle& other);

    AngleDirection Direction() const;
    // The same angle (folded) with the other turning sense.
    CZDirectedAngle getCounterAngle() const;

protected:
    AngleDirection m_Direction;
};

ZEPLIB_NAMESPACE_END

#if ZEPLIB_INLINE_MEMBERS
#include "ZAngleInline.h"
#endif
