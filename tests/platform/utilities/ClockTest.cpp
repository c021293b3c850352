/*
 * Checks a virtual clock that stands still until a test sets or advances it. An advance hands its
 * target time to the installed handler, which may move the clock through earlier due times with
 * set(), and then leaves the clock at the target. Negative and nested steps are refused with a
 * trace. Clock and handler are shared static state.
 */
#include "PlatformTest.h"

#include "PltClock.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using PLT::Clock;

namespace {

class ClockTest : public PLT::test::PlatformTest {
protected:
    void TearDown() override {
        // A runtime reset keeps the handler, so it is removed here; the lambdas capture locals of
        // the test by reference and would dangle in the next one.
        Clock::setAdvanceHandler(nullptr);
        PlatformTest::TearDown();
    }
};

TEST_F(ClockTest, SetAndAdvanceMoveOnlyByHand) {
    EXPECT_EQ(Clock::now(), 0);
    Clock::advance(10);
    Clock::advance(15);
    EXPECT_EQ(Clock::now(), 25);
    Clock::set(5000);
    EXPECT_EQ(Clock::now(), 5000);
    Clock::advance(0);
    EXPECT_EQ(Clock::now(), 5000);
}

TEST_F(ClockTest, NegativeStepIsRefused) {
    Clock::set(100);
    Clock::advance(-1);
    EXPECT_EQ(Clock::now(), 100);
    EXPECT_EQ(PLT::Trace::count("negative step"), 1u);
}

// An event queue installs the handler and delivers what falls due at its own time.
TEST_F(ClockTest, AdvanceHandlerSeesEachDueTimeInOrder) {
    std::vector<std::int64_t> due = {30, 10, 20, 70};
    std::vector<std::int64_t> seen;
    Clock::setAdvanceHandler([&](std::int64_t target) {
        std::sort(due.begin(), due.end());
        // With target 50 this delivers 10, 20 and 30 and leaves 70 for the advance to 75.
        while (!due.empty() && due.front() <= target) {
            Clock::set(due.front());
            seen.push_back(Clock::now());
            due.erase(due.begin());
        }
    });
    Clock::advance(50);
    EXPECT_THAT(seen, ::testing::ElementsAre(10, 20, 30));
    EXPECT_EQ(Clock::now(), 50); // the clock stands at the target afterwards
    Clock::advance(25);
    EXPECT_THAT(seen, ::testing::ElementsAre(10, 20, 30, 70));
    EXPECT_EQ(Clock::now(), 75);
}

TEST_F(ClockTest, AdvanceInsideTheHandlerIsRefused) {
    int calls = 0;
    Clock::setAdvanceHandler([&](std::int64_t) {
        ++calls;
        Clock::advance(1000);
        EXPECT_TRUE(Clock::advancing());
    });
    Clock::advance(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Clock::now(), 10);
    EXPECT_FALSE(Clock::advancing());
    EXPECT_EQ(PLT::Trace::count("refused inside an advance"), 1u);
}

TEST_F(ClockTest, ResetReturnsToZeroAndKeepsTheHandler) {
    int calls = 0;
    Clock::setAdvanceHandler([&](std::int64_t) { ++calls; });
    Clock::advance(40);
    PLT::Runtime::reset();
    EXPECT_EQ(Clock::now(), 0);
    // The second call: the advance by 40 made the first, and the reset made none.
    Clock::advance(1);
    EXPECT_EQ(calls, 2);
}

} // namespace
