// The callbacks of measurement requests: when they come, how many, and what a newer request, a stop and
// a close do to them.

#include "InstrumentFixture.h"

using namespace tps_test;

namespace {

// Checks that callbacks of a measurement request come from the event loop, never from inside the
// call that starts or stops it. The tests mark the journal, issue requests, let virtual time pass
// with settle and compare the entries made since the mark, which also gives the order between
// several Probes. Results collected in finished are 0 for success, 1 for failure and 2 for a stop.
// Pending requests are shared state of the instrument: a newer one replaces the older, whichever
// object made it.
class MeasurementCallbackTest : public InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        setScene(wallScene());
        useEdmType(TPI::EDM_TYPE_REFLECTORLESS);
    }
    static std::vector<std::string> testSteps(std::uint64_t mark) {
        return PLT::Journal::sequence("TEST", mark);
    }
};

TEST_F(MeasurementCallbackTest, NothingCallsBackInsideStartOrStopAndEachRequestEndsOnce) {
    Probe probe;
    const std::uint64_t mark = PLT::Journal::mark();
    EXPECT_TRUE(probe.measure());
    EXPECT_TRUE(testSteps(mark).empty());
    // Runs what is due now without letting the distance's virtual time pass, so finished stays
    // empty until settle.
    driver().runUntilIdle();
    EXPECT_TRUE(probe.finished.empty()) << "a distance takes virtual time";
    settle();
    EXPECT_EQ(testSteps(mark), (std::vector<std::string>{"Probe.update()", "Probe.finished(0)"}));

    const std::uint64_t stopMark = PLT::Journal::mark();
    probe.positionAndMeasure(gon(10.0), gon(100.0));
    probe.StopMeasurement();
    EXPECT_TRUE(testSteps(stopMark).empty()) << "no callback inside the stop";
    driver().runUntilIdle();
    settle();
    // A stopped request gets its result 2 but no update, and only once the loop runs after the
    // stop.
    EXPECT_EQ(testSteps(stopMark), (std::vector<std::string>{"Probe.finished(2)"}));
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), 0.0, kAngle) << "a stopped positioning leaves the telescope";
}

TEST_F(MeasurementCallbackTest, StopWithNothingPendingAndSilentCloseGiveNoCallback) {
    Probe probe;
    probe.StopMeasurement();
    settle();
    probe.measure();
    // Closing drops the pending request without even a result 2; settle then leaves time for a
    // stray callback to show itself.
    probe.Close(1);
    settle();
    EXPECT_TRUE(probe.finished.empty());
    EXPECT_FALSE(SIM::Instrument::isMeasuring());
}

TEST_F(MeasurementCallbackTest, NewerRequestSupersedesPendingOneOfAnyObject) {
    Probe first("First");
    Probe second("Second");
    first.measure();
    second.position(gon(5.0), gon(100.0));
    settle();
    // The superseded object hears nothing at all, not even the 2 of a stop, so its owner cannot
    // wait for a final callback.
    EXPECT_TRUE(first.finished.empty());
    EXPECT_EQ(second.finished, std::vector<int>{0});

    // A stop whose result 2 is still on its way is superseded too: a scan that stops and restarts in one
    // handler hears only the restart.
    const std::uint64_t mark = PLT::Journal::mark();
    first.measure();
    gui_test::inHandler([&] {
        first.StopMeasurement();
        first.measure();
    });
    settle();
    EXPECT_EQ(testSteps(mark), (std::vector<std::string>{"First.update()", "First.finished(0)"}));
}

TEST_F(MeasurementCallbackTest, RequestStartedInsideCallbackRunsToItsOwnEnd) {
    Probe probe;
    int chained = 0;
    probe.onFinished = [&](int result) {
        // The counter is compared before it is raised: the results see 0, 1 and 2, so the first
        // two start another measurement and the third does not. That makes three results and three
        // updates.
        if (result == 0 && chained++ < 2) {
            probe.measure();
        }
    };
    probe.measure();
    settle();
    EXPECT_EQ(probe.finished, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(probe.updates, 3);
}

TEST_F(MeasurementCallbackTest, RecordAndObservationAreUpdatedBeforeUpdateThenResultZero) {
    Probe probe;
    double distanceInUpdate = 0.0;
    unsigned int bitsInUpdate = 0;
    probe.onUpdate = [&] {
        // The record is read inside the callback, because reading it after settle would not show
        // that it was filled before the update.
        distanceInUpdate = probe.data().GetSlopeDistance();
        bitsInUpdate = probe.data().GetValidity();
    };
    probe.measure();
    settle();
    EXPECT_EQ(bitsInUpdate, 31u);
    EXPECT_NEAR(distanceInUpdate, 20.0, kMm);
    const std::vector<std::string> order =
        PLT::Journal::sequence("Callback::OnMeasurementUpdate|Callback::OnMeasurementFinished");
    EXPECT_EQ(order, (std::vector<std::string>{"Callback::OnMeasurementUpdate(Probe)",
                                               "Callback::OnMeasurementFinished(Probe, 0)"}));
}

TEST_F(MeasurementCallbackTest, RefusedAndFailingRequests) {
    Probe probe;
    // Without actions nothing starts and nothing calls back.
    EXPECT_FALSE(probe.start({}, 0.0, 0.0));
    EXPECT_FALSE(probe.start({7}, 0.0, 0.0)) << "an unknown action is not added";
    // Angles that are not numbers fail the request later, with the positioning error first.
    ErrorRecorder handler;
    const std::uint64_t mark = PLT::Journal::mark();
    // The start accepts the NaN angle and returns true; the failure arrives through the loop, so
    // callers cannot rely on the return value alone.
    EXPECT_TRUE(probe.positionAndMeasure(std::nan(""), gon(100.0)));
    EXPECT_TRUE(testSteps(mark).empty());
    settle();
    EXPECT_EQ(testSteps(mark), (std::vector<std::string>{"Handler.error(40)", "Probe.finished(1)"}));
    // Only the distance bits are tested; the failed request must not leave a distance marked
    // valid.
    EXPECT_EQ(probe.data().GetValidity() & TPI::VALID_DISTANCES, 0u);
}

} // namespace
