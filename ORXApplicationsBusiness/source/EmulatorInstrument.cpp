/*
 * Stands in for a real instrument by playing back points from a text file. initialize() loads the
 * station position and a queue of measurements; each measureAsync() takes the next point, makes it
 * the current one and reports it through the callback. Angles, distances and height difference are
 * computed on request from the station and the current point. Despite their names the Async
 * methods do everything before they return, so callbacks run inside the caller's own call.
 */
#include "EmulatorInstrument.h"

#include "StringHelper.h"

#include <CpiFileSystem.h>
#include <Utilities.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace ORXApplicationsBusiness {

using ORX::Calculations::MeasurementPolar;
using ORX::Calculations::Point3D;
using ORX::Calculations::Utilities;
using zeplib::CZ3DCoordinate;

namespace {

const std::string kInstrumentPositionKeyword = "instrumentposition";
const std::string kMeasurementKeyword = "measurement";

} // namespace

IMeasurementCallback::IMeasurementCallback() = default;
IMeasurementCallback::IMeasurementCallback(const IMeasurementCallback&) = default;
IMeasurementCallback& IMeasurementCallback::operator=(const IMeasurementCallback&) = default;
IMeasurementCallback::~IMeasurementCallback() = default;

IInstrument::IInstrument() = default;
IInstrument::IInstrument(const IInstrument&) = default;
IInstrument& IInstrument::operator=(const IInstrument&) = default;
IInstrument::~IInstrument() = default;

// Station and current point start at zero, and the getters work with those zeros until a file and
// a measurement replace them. The file is not opened before initialize().
EmulatorInstrument::EmulatorInstrument(IMeasurementCallback& callback, std::wstring fileName)
    : m_callback(callback), m_fileName(std::move(fileName)), m_instrumentEast(0.0), m_instrumentNorth(0.0),
      m_instrumentHeight(0.0), m_measurementEast(0.0), m_measurementNorth(0.0), m_measurementHeight(0.0) {}

EmulatorInstrument::~EmulatorInstrument() = default;

void EmulatorInstrument::initialize() {
    // Emptied first, so that a second initialize() starts the playback over instead of queueing
    // the points twice. If the file cannot be opened the queue stays empty and the station
    // position keeps its value.
    m_measurements.clear();
    std::ifstream file(CPI::ToHostPath(m_fileName));
    if (!file) {
        return;
    }
    std::string line;
    while (std::getline(file, line)) {
        // Skips blank lines and comments; the # counts only as the very first character.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        CZ3DCoordinate point;
        // Each readable position line overwrites the previous one, so the last in the file holds
        // for all measurements, including those listed before it.
        if (StringHelper::startsWith(line, kInstrumentPositionKeyword)) {
            if (parseLineEnh(line, point)) {
                m_instrumentEast = point.East().Double();
                m_instrumentNorth = point.North().Double();
                m_instrumentHeight = point.Elevation().Double();
            }
        } else if (StringHelper::startsWith(line, kMeasurementKeyword)) {
            if (parseLineEnh(line, point)) {
                m_measurements.push_back(point);
            }
        }
    }
}

// Expects a keyword and three numbers separated by white space, in the order east, north, height:
// "measurement 100.5 200.25 50" gives east 100.5, north 200.25 and height 50. The keyword is read
// only to get past it, and text after the third number is ignored. If a number is missing the line
// is dropped and the point stays unchanged.
bool EmulatorInstrument::parseLineEnh(const std::string& line, CZ3DCoordinate& point) {
    std::istringstream in(line);
    std::string keyword;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    if (!(in >> keyword >> east >> north >> height)) {
        return false;
    }
    point = CZ3DCoordinate(east, north, height);
    return true;
}

// Drops the points not yet played back but keeps the station and the current point. Another
// initialize() is needed before measuring again.
void EmulatorInstrument::uninitialize(int) {
    m_measurements.clear();
}

void EmulatorInstrument::methodConfigRemeasure(bool) {}
void EmulatorInstrument::methodConfigFastPosit(bool) {}

// Gives out the member itself, so callers change the settings in place. They have no effect on the
// playback, and commitMeasConfig() therefore has nothing to do.
TPI::MeasConfigC& EmulatorInstrument::measConfig() {
    return m_measConfig;
}

void EmulatorInstrument::commitMeasConfig() {}

CZ3DCoordinate EmulatorInstrument::instrumentPosition() {
    return CZ3DCoordinate(m_instrumentEast, m_instrumentNorth, m_instrumentHeight);
}

// No height is added to the station: the file's height is used directly as the point from which
// the measurements are computed.
double EmulatorInstrument::instrumentHeight() {
    return 0.0;
}

CZ3DCoordinate EmulatorInstrument::currentMeasurement() {
    return CZ3DCoordinate(m_measurementEast, m_measurementNorth, m_measurementHeight);
}

namespace {

// The station comes first and the target second; exchanging them would reverse the direction of
// the angles.
MeasurementPolar polarOf(double stationEast, double stationNorth, double stationHeight, double targetEast,
                         double targetNorth, double targetHeight) {
    return Utilities::convertToPolarMeasurement(Point3D(stationEast, stationNorth, stationHeight),
                                                Point3D(targetEast, targetNorth, targetHeight));
}

} // namespace

double EmulatorInstrument::currentHorizontalAngle() {
    return polarOf(m_instrumentEast, m_instrumentNorth, m_instrumentHeight, m_measurementEast,
                   m_measurementNorth, m_measurementHeight)
        .horAngle;
}

double EmulatorInstrument::currentVerticalAngle() {
    return polarOf(m_instrumentEast, m_instrumentNorth, m_instrumentHeight, m_measurementEast,
                   m_measurementNorth, m_measurementHeight)
        .verAngle;
}

double EmulatorInstrument::currentSlopedDistance() {
    return polarOf(m_instrumentEast, m_instrumentNorth, m_instrumentHeight, m_measurementEast,
                   m_measurementNorth, m_measurementHeight)
        .slopeDist;
}

// Distance in plan, without the height: differences of 3 and 4 give 5.
double EmulatorInstrument::currentHorizontalDistance() {
    const double dEast = m_measurementEast - m_instrumentEast;
    const double dNorth = m_measurementNorth - m_instrumentNorth;
    return std::sqrt(dEast * dEast + dNorth * dNorth);
}

// Positive when the measured point lies above the station.
double EmulatorInstrument::currentHeightDiff() {
    return m_measurementHeight - m_instrumentHeight;
}

bool EmulatorInstrument::currentMeasurementValid() {
    return true;
}
bool EmulatorInstrument::currentHorizontalAngleValid() {
    return true;
}
bool EmulatorInstrument::currentVerticalAngleValid() {
    return true;
}
bool EmulatorInstrument::currentSlopedDistanceValid() {
    return true;
}
bool EmulatorInstrument::currentHorizontalDistanceValid() {
    return true;
}
bool EmulatorInstrument::currentHeightDiffValid() {
    return true;
}

// The horizontal angle is computed from the coordinates of both points, so it serves as the
// azimuth without a further orientation.
double EmulatorInstrument::currentAzimuthAngle() {
    return currentHorizontalAngle();
}

// The angles are ignored, as there is nothing to turn; the positioning is reported as done at
// once.
void EmulatorInstrument::goToAnglesAsync(double, double) {
    m_callback.positioningDone();
}

void EmulatorInstrument::goToAnglesAndMeasureAsync(double, double) {
    // Reported before measuring, so the callback sees the positioning first and the measurement
    // second.
    m_callback.positioningDone();
    measureAsync();
}

void EmulatorInstrument::measureAsync() {
    // With the queue used up there is no callback, and the last point stays the current one.
    if (m_measurements.empty()) {
        return;
    }
    // Copied before pop_front(), which destroys the element in the queue.
    const CZ3DCoordinate point = m_measurements.front();
    m_measurements.pop_front();
    m_measurementEast = point.East().Double();
    m_measurementNorth = point.North().Double();
    m_measurementHeight = point.Elevation().Double();
    // Comes last, so the callback can already read the new point through the getters. The point
    // has also left the queue, so a callback that measures again gets the next one, nested inside
    // this call.
    m_callback.measurementDone(0);
}

// A measurement is complete by the time measureAsync() returns, so none is ever pending and
// stopMeasurement() has nothing to stop.
bool EmulatorInstrument::measurementInProgress() {
    return false;
}

void EmulatorInstrument::stopMeasurement() {}

} // namespace ORXApplicationsBusiness
