#pragma once

// An abstract total station: configuration, the instrument's position, the values of the current
// measurement with their validity, and asynchronous turning and measuring whose ends are reported
// through an IMeasurementCallback. Angles in radians (horizontal clockwise from north, vertical from
// the zenith), lengths in metres, coordinates east, north, height.

#include "IMeasurementCallback.h"
#include "ORXBusinessApi.h"

#include <ZCoordinate.h>

namespace TPI {
class MeasConfigC;
}

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API IInstrument {
public:
    IInstrument();
    IInstrument(const IInstrument& other);
    IInstrument& operator=(const IInstrument& other);
    virtual ~IInstrument();

    virtual void initialize() = 0;
    virtual void uninitialize(int reason) = 0;
    virtual void methodConfigRemeasure(bool remeasure) = 0;
    virtual void methodConfigFastPosit(bool fastPositioning) = 0;
    // The instrument's measurement configuration object.
    virtual TPI::MeasConfigC& measConfig() = 0;
    virtual void commitMeasConfig() = 0;

    virtual zeplib::CZ3DCoordinate instrumentPosition() = 0;
    virtual double instrumentHeight() = 0;
    // The measured point.
    virtual zeplib::CZ3DCoordinate currentMeasurement() = 0;
    virtual double currentHorizontalAngle() = 0;
    virtual double currentVerticalAngle() = 0;
    virtual double currentSlopedDistance() = 0;
    virtual double currentHorizontalDistance() = 0;
    virtual double currentHeightDiff() = 0;
    virtual bool currentMeasurementValid() = 0;
    virtual bool currentHorizontalAngleValid() = 0;
    virtual bool currentVerticalAngleValid() = 0;
    virtual bool currentSlopedDistanceValid() = 0;
    virtual bool currentHorizontalDistanceValid() = 0;
    virtual bool currentHeightDiffValid() = 0;
    virtual double currentAzimuthAngle() = 0;

    virtual void goToAnglesAsync(double horizontalAngle, double verticalAngle) = 0;
    virtual void goToAnglesAndMeasureAsync(double horizontalAngle, double verticalAngle) = 0;
    virtual void measureAsync() = 0;
    virtual bool measurementInProgress() = 0;
    virtual void stopMeasurement() = 0;
};

} // namespace ORXApplicationsBusiness
