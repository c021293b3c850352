/*
 * Drives a GUI timer on a virtual clock and compares the exact times of its ticks. The fixture
 * attaches the log's observer to the timer's subject, so advancing the event queue runs the due
 * ticks, and the log stores the clock's time before it calls the test's own hook. Start takes the
 * first delay and the period in units of 10 ms: Start(10, 1) ticks at 100 ms, then at 110 and 120.
 */
#include "GuiFixture.h"
#include "GuiTimer.h"
#include "PltClock.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;

namespace {

// Records the virtual time of each tick; a test may act in the tick.
struct TickLog : OBS::CommandC {
    std::vector<std::int64_t> ticks;
    std::function<void()> onTick;
    OBS::ObserverC<TickLog> observer{this, &TickLog::tick};

    void tick(int command, int) {
        EXPECT_EQ(command, GUI::TIMER_TICK);
        ticks.push_back(PLT::Clock::now());
        if (onTick) {
            onTick();
        }
    }
};

class TimerTest : public PLT::test::PlatformTest {
protected:
    GUI::TimerC timer;
    TickLog log;
    void SetUp() override {
        PlatformTest::SetUp();
        timer.GetSubject()->Attach(&log.observer);
    }
    void advance(std::int64_t ms) { PLT::EventQueue::advance(ms); }
};

TEST_F(TimerTest, ATickIsTenMillisecondsAndTheFirstComesAfterFirstTicks) {
    EXPECT_EQ(GUI::GetTimerResolution(), 10);
    timer.Start(10, 1);
    advance(125);
    EXPECT_THAT(log.ticks, ElementsAre(100, 110, 120));
    EXPECT_TRUE(timer.IsRunning());
}

TEST_F(TimerTest, ARestartCountsAfresh) {
    timer.Start(10, 1);
    advance(50);
    timer.Start(10, 1);
    // The restart at 50 counts ten units from there, so the tick due at 100 is dropped and the new
    // one falls at 150; the clock stops at 155, before the next.
    advance(105);
    EXPECT_THAT(log.ticks, ElementsAre(150));
}

TEST_F(TimerTest, StopInsideATickEndsTheTimer) {
    timer.Start(10, 10);
    log.onTick = [this] {
        if (log.ticks.size() == 2) {
            timer.Stop();
        }
    };
    advance(1000);
    EXPECT_THAT(log.ticks, ElementsAre(100, 200));
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, ARestartInsideATickReplacesTheRepeat) {
    timer.Start(5, 5);
    log.onTick = [this] {
        if (log.ticks.size() == 1) {
            // Runs at 50 ms, so the next tick falls at 50 + 20 × 10 = 250, and the period of 0
            // ends the timer there.
            timer.Start(20, 0);
        }
    };
    advance(1000);
    EXPECT_THAT(log.ticks, ElementsAre(50, 250));
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(TimerTest, AOneShotFiresOnceAndAZeroFirstIntervalWaitsOneTick) {
    timer.Start(0, 0);
    advance(1000);
    EXPECT_THAT(log.ticks, ElementsAre(10));
}

TEST_F(TimerTest, LateTicksKeepThePeriodAndComeOneByOne) {
    timer.Start(1, 1);
    advance(35);
    EXPECT_THAT(log.ticks, ElementsAre(10, 20, 30));
    EXPECT_EQ(PLT::Journal::calls("TimerC::Tick").size(), 3u);
}

TEST_F(TimerTest, DestroyingTheTimerInItsTickIsSafe) {
    auto owned = std::make_unique<GUI::TimerC>();
    TickLog other;
    owned->GetSubject()->Attach(&other.observer);
    // Frees the timer while its own Tick is still on the call stack; the repeat due at 20 ms must
    // not come.
    other.onTick = [&owned] { owned.reset(); };
    owned->Start(1, 1);
    advance(100);
    EXPECT_THAT(other.ticks, ElementsAre(10));
}

} // namespace
