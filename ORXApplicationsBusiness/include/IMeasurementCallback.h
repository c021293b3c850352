#pragma once

// What an IInstrument reports when one of its asynchronous operations ends.

#include "ORXBusinessApi.h"

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API IMeasurementCallback {
public:
    IMeasurementCallback();
    IMeasurementCallback(const IMeasurementCallback& other);
    IMeasurementCallback& operator=(const IMeasurementCallback& other);
    virtual ~IMeasurementCallback();

    // A measurement is available; `result` 0 means success.
    virtual void measurementDone(int result) = 0;
    // The telescope reached the requested angles.
    virtual void positioningDone() = 0;
    // A measurement ended without a result, with the instrument's error code.
    virtual void measurementFailed(int errorCode) = 0;
};

} // namespace ORXApplicationsBusiness
