#pragma once

// An instrument without an instrument: it replays an instrument position and a queue of measured
// points from a text file and derives angles and distances from them. Its "asynchronous" operations
// complete, callbacks included, before they return.
//
// The emulation file, read line by line by initialize(): an empty line or one beginning with "#" is
// skipped; a line beginning with "instrumentposition" sets the instrument position (a later one wins),
// a line beginning with "measurement" appends a measured point to the queue; any other line is
// ignored. Both kinds are a keyword token and three numbers, east, north and height, separated by
// white space; a line whose numbers cannot be read is ignored, text after the third number too.
//
// The current values are those of the polar measurement from the instrument position to the current
// measurement; every value counts as valid. Before the file or a measurement sets them, the instrument
// position and the current measurement are (0, 0, 0).

#include "IInstrument.h"
#include "IMeasurementCallback.h"
#include "ORXBusinessApi.h"

#include <TpiMeasConfig.h>
#include <ZCoordinate.h>

#include <deque>
#include <string>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API EmulatorInstrument : public IInstrument {
public:
    // Keeps the callback, which must outlive the emulator, and the device path of the emulation file;
    // nothing is read yet.
    EmulatorInstrument(IMeasurementCallback& callback, std::wstring fileName);
    ~EmulatorInstrument() override;

    // Empties the queue, then reads the file; a file that does not open leaves the queue empty and
    // the position as it was.
    void initialize() override;
    // Empties the queue.
    void uninitialize(int reason) override;
    void methodConfigRemeasure(bool remeasure) override;
    void methodConfigFastPosit(bool fastPositioning) override;
    // The emulator's own configuration object, never fetched or applied.
    TPI::MeasConfigC& measConfig() override;
    void commitMeasConfig() override;

    zeplib::CZ3DCoordinate instrumentPosition() override;
    // 0.
    double instrumentHeight() override;
    zeplib::CZ3DCoordinate currentMeasurement() override;
    // In [0, 2pi), clockwise from north.
    double currentHorizontalAngle() override;
    // The zenith angle.
    double currentVerticalAngle() override;
    double currentSlopedDistance() override;
    double currentHorizontalDistance() override;
    // The measured point's height minus the instrument's.
    double currentHeightDiff() override;
    bool currentMeasurementValid() override;
    bool currentHorizontalAngleValid() override;
    bool currentVerticalAngleValid() override;
    bool currentSlopedDistanceValid() override;
    bool currentHorizontalDistanceValid() override;
    bool currentHeightDiffValid() override;
    // The horizontal angle.
    double currentAzimuthAngle() override;

    // positioningDone; the angles are not used.
    void goToAnglesAsync(double horizontalAngle, double verticalAngle) override;
    // positioningDone, then measureAsync.
    void goToAnglesAndMeasureAsync(double horizontalAngle, double verticalAngle) override;
    // Takes the first queued point as the current measurement and reports measurementDone(0); with an
    // empty queue nothing happens.
    void measureAsync() override;
    // False.
    bool measurementInProgress() override;
    void stopMeasurement() override;

private:
    // A keyword token and east, north, height; false (point untouched) when one of them cannot be read.
    bool parseLineEnh(const std::string& line, zeplib::CZ3DCoordinate& point);

    IMeasurementCallback& m_callback;
    std::wstring m_fileName;
    TPI::MeasConfigC m_measConfig;
    std::deque<zeplib::CZ3DCoordinate> m_measurements;
    double m_instrumentEast;
    double m_instrumentNorth;
    double m_instrumentHeight;
    double m_measurementEast;
    double m_measurementNorth;
    double m_measurementHeight;
};

} // namespace ORXApplicationsBusiness
