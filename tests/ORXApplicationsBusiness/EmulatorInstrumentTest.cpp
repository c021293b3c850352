// The file-driven instrument emulator, through the instrument interface: reading the emulation file,
// the values derived from station and target, and the operations that complete at once.

#include "EmulatorInstrument.h"
#include "IInstrument.h"
#include "PlatformTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ORXApplicationsBusiness;

constexpr double kPi = 3.141592653589793;
constexpr double kTight = 1e-12;

std::wstring fixture(const std::string& name) {
    const std::string path = std::string(ORX_BUSINESS_HELPERS_FIXTURES) + "/emulation/" + name;
    return std::wstring(path.begin(), path.end());
}

// Keeps the callbacks in the order they arrive.
struct Recorder : IMeasurementCallback {
    std::vector<std::string> calls;
    void measurementDone(int result) override {
        calls.push_back("measurementDone(" + std::to_string(result) + ")");
    }
    void positioningDone() override { calls.push_back("positioningDone"); }
    void measurementFailed(int code) override {
        calls.push_back("measurementFailed(" + std::to_string(code) + ")");
    }
};

struct Point {
    double east;
    double north;
    double height;
};

Point pointOf(const zeplib::CZ3DCoordinate& c) {
    return {c.East().Double(), c.North().Double(), c.Elevation().Double()};
}

void expectPoint(const zeplib::CZ3DCoordinate& actual, const Point& expected) {
    const Point p = pointOf(actual);
    EXPECT_DOUBLE_EQ(p.east, expected.east);
    EXPECT_DOUBLE_EQ(p.north, expected.north);
    EXPECT_DOUBLE_EQ(p.height, expected.height);
}

class EmulatorInstrumentTest : public PLT::test::PlatformTest {
protected:
    Recorder recorder;
};

TEST_F(EmulatorInstrumentTest, FileGivesTheLastReadablePositionAndTheReadableMeasurementsInOrder) {
    EmulatorInstrument emulator(recorder, fixture("survey.txt"));
    IInstrument& instrument = emulator;
    instrument.initialize();
    EXPECT_TRUE(recorder.calls.empty()) << "reading reports nothing";
    // The second position line wins; the last one has two numbers only and is ignored.
    expectPoint(instrument.instrumentPosition(), {1000.0, 2000.0, 400.0});
    EXPECT_EQ(instrument.instrumentHeight(), 0.0);

    // Taken: "measurement", "measurements" and a line with text after its numbers. Not taken: the
    // line behind "#", the one with a blank in front, one with two numbers, one with a word for a
    // number, and other keywords.
    const std::vector<Point> expected{
        {1000.0, 2010.0, 400.0}, {1010.0, 2000.0, 400.0}, {1000.0, 1990.0, 390.0}};
    for (const Point& p : expected) {
        instrument.measureAsync();
        expectPoint(instrument.currentMeasurement(), p);
    }
    instrument.measureAsync();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>(3, "measurementDone(0)")))
        << "the fourth measurement finds the queue empty";
    expectPoint(instrument.currentMeasurement(), expected.back());
}

TEST_F(EmulatorInstrumentTest, CurrentValuesAreThePolarMeasurementFromStationToTarget) {
    // Station (1000, 2000, 400), first target 10 m due north on the same height.
    EmulatorInstrument north(recorder, fixture("survey.txt"));
    north.initialize();
    north.measureAsync();
    IInstrument& n = north;
    EXPECT_NEAR(n.currentHorizontalAngle(), 0.0, kTight);
    EXPECT_NEAR(n.currentAzimuthAngle(), 0.0, kTight);
    EXPECT_NEAR(n.currentVerticalAngle(), kPi / 2, kTight);
    EXPECT_NEAR(n.currentSlopedDistance(), 10.0, kTight);
    EXPECT_NEAR(n.currentHorizontalDistance(), 10.0, kTight);
    EXPECT_NEAR(n.currentHeightDiff(), 0.0, kTight);

    // Station (0, 0, 0), target (10, 0, 10): east and 45 degrees up; the file has CR LF line ends.
    EmulatorInstrument east(recorder, fixture("polar.txt"));
    east.initialize();
    east.measureAsync();
    IInstrument& e = east;
    EXPECT_NEAR(e.currentHorizontalAngle(), kPi / 2, kTight);
    EXPECT_NEAR(e.currentAzimuthAngle(), kPi / 2, kTight);
    EXPECT_NEAR(e.currentVerticalAngle(), kPi / 4, kTight);
    EXPECT_NEAR(e.currentSlopedDistance(), 14.142135623730951, kTight);
    EXPECT_NEAR(e.currentHorizontalDistance(), 10.0, kTight);
    EXPECT_NEAR(e.currentHeightDiff(), 10.0, kTight);

    // The third target of the survey lies due south and 10 m lower: the angle stays in [0, 2pi).
    north.measureAsync();
    north.measureAsync();
    EXPECT_NEAR(n.currentHorizontalAngle(), kPi, kTight);
    EXPECT_NEAR(n.currentVerticalAngle(), 3 * kPi / 4, kTight);
    EXPECT_NEAR(n.currentHeightDiff(), -10.0, kTight);

    for (IInstrument* i : {&n, &e}) {
        EXPECT_TRUE(i->currentMeasurementValid());
        EXPECT_TRUE(i->currentHorizontalAngleValid());
        EXPECT_TRUE(i->currentVerticalAngleValid());
        EXPECT_TRUE(i->currentSlopedDistanceValid());
        EXPECT_TRUE(i->currentHorizontalDistanceValid());
        EXPECT_TRUE(i->currentHeightDiffValid());
        EXPECT_FALSE(i->measurementInProgress());
    }
}

TEST_F(EmulatorInstrumentTest, TurningReportsPositioningAndMeasuresOnlyWhenAsked) {
    EmulatorInstrument emulator(recorder, fixture("polar.txt"));
    IInstrument& instrument = emulator;
    instrument.goToAnglesAndMeasureAsync(1.0, 1.5);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"positioningDone"})) << "nothing queued yet";

    instrument.initialize();
    recorder.calls.clear();
    instrument.goToAnglesAsync(0.3, 1.2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"positioningDone"}));
    instrument.goToAnglesAndMeasureAsync(0.3, 1.2);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"positioningDone", "positioningDone", "measurementDone(0)"}));
    expectPoint(instrument.currentMeasurement(), {10.0, 0.0, 10.0});
    instrument.stopMeasurement();
    instrument.commitMeasConfig();
    EXPECT_EQ(&instrument.measConfig(), &instrument.measConfig());
}

TEST_F(EmulatorInstrumentTest, InitializeRereadsTheFileIntoAnEmptiedQueue) {
    EmulatorInstrument emulator(recorder, fixture("survey.txt"));
    IInstrument& instrument = emulator;
    auto drain = [&] {
        recorder.calls.clear();
        for (int i = 0; i < 10; ++i) {
            instrument.measureAsync();
        }
        return recorder.calls.size();
    };
    instrument.initialize();
    instrument.measureAsync();
    instrument.initialize();
    EXPECT_EQ(drain(), 3u) << "the queue holds the file's points once, whatever was left";
    instrument.initialize();
    instrument.uninitialize(0);
    EXPECT_EQ(drain(), 0u) << "uninitialize empties the queue";
}

TEST_F(EmulatorInstrumentTest, MissingFileLeavesNoPointsAndThePositionAsItWas) {
    EmulatorInstrument emulator(recorder, fixture("survey.txt"));
    IInstrument& instrument = emulator;
    expectPoint(instrument.instrumentPosition(), {0.0, 0.0, 0.0});
    expectPoint(instrument.currentMeasurement(), {0.0, 0.0, 0.0});
    EXPECT_EQ(instrument.currentSlopedDistance(), 0.0);

    EmulatorInstrument missing(recorder, fixture("missing.txt"));
    missing.initialize();
    missing.measureAsync();
    EXPECT_TRUE(recorder.calls.empty());
    expectPoint(missing.instrumentPosition(), {0.0, 0.0, 0.0});
}

} // namespace
