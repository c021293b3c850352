#pragma once

// Slopes: the angle of inclination in radians (positive rising), shown in percent, as an angle
// in the current angle unit, or as the rise over a base distance.

#include "ZAngle.h"

ZEPLIB_NAMESPACE_BEGIN

// Display and input units of slopes. Any other value than 0 and 1 is the ratio unit.
enum SLOPEUNITS : int {
    SLOPE_PERCENT = 0, // tangent * 100
    SLOPE_ANGLE = 1,   // an angle in the current angle unit
    SLOPE_RATIO = 2,   // the rise over the base distance
};

// A slope. Built from radians it is stored folded into [0, 2pi], so a falling slope is stored
// just under 2pi; Double() always gives the signed angle in -pi to pi. The raw setters and the
// constructors of the specialisations store the radians without folding.
class ZEPLIB_API CZSlope : public CZAngle {
public:
    CZSlope();
    CZSlope(double rad);
    CZSlope(double value, ANGUNITS unit);
    CZSlope(const CZSlope& other);
    ~CZSlope() override;
    CZSlope& operator=(const CZSlope& other);
    // Takes the other quantity's value as it is.
    CZSlope& operator=(const CZValue& value);

    double Double() const;
    CZSlope& Double(double rad);

    // The slope in the current slope unit.
    double UserValue() const override;
    double UserValue(SLOPEUNITS unit) const;
    static double UserValue(double rad);
    static double UserValue(double rad, SLOPEUNITS unit);
    static double BaseValue(double value);
    static double BaseValue(double value, SLOPEUNITS unit);

    // Sets the slope unit and the base distance (metres) of the ratio unit. A base distance of
    // 0 gives the IEEE results of the division.
    static void SetSlopeUnits(SLOPEUNITS unit, double baseDistance);

    // Linear in percent between this slope and the other; |t| is used, t is not limited to 0-1.
    CZSlope InterpolateLinear(const CZSlope& other, double t) const;

protected:
    static SLOPEUNITS m_SlopeUnits;
    static CZLength m_dBaseDist;
};

// A slope built from percent.
class ZEPLIB_API CZSlopePercent : public CZSlope {
public:
    CZSlopePercent(double percent);
    CZSlopePercent(const CZSlopePercent& other);
    ~CZSlopePercent() override;
    CZSlopePercent& operator=(const CZSlopePercent& other);
};

// A slope built from a value in the current slope unit, or in an angle unit.
class ZEPLIB_API CZSlopeUser : public CZSlope {
public:
    CZSlopeUser(double value);
    CZSlopeUser(double value, ANGUNITS unit);
    CZSlopeUser(const CZSlopeUser& other);
    ~CZSlopeUser() override;
    CZSlopeUser& operator=(const CZSlopeUser& other);
};

ZEPLIB_NAMESPACE_END

#if ZEPLIB_INLINE_MEMBERS
#include "ZSlopeInline.h"
#endif
