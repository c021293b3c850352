/*
 * Checks the order in which the event queue runs posted, timed and deferred work, and how it
 * handles exceptions and nested runs. Handlers append their names to a shared list, mostly with
 * the clock time at which they ran, and the tests compare that list. Posted events run through
 * runUntilIdle without moving the clock, while timed ones need advance().
 */
#include "GuiFixture.h"
#include "GuiManager.h"
#include "HalAssert.h"
#include "PltClock.h"
#include "PltEventQueue.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

#include <stdexcept>

using PLT::EventQueue;
using ::testing::ElementsAre;

namespace {

class EventQueueTest : public PLT::test::PlatformTest {
protected:
    std::vector<std::string> order;
    // The time is read when the handler runs, not when it is made, so "late@200" proves the clock
    // stood at 200 during the call. The name is captured by value because the argument is gone by
    // then.
    EventQueue::Handler note(const std::string& what) {
        return [this, what] { order.push_back(what + "@" + std::to_string(PLT::Clock::now())); };
    }
};

TEST_F(EventQueueTest, PostedRunFirstInFirstOutAndTimedByDueTimeThenSequence) {
    EventQueue::postAt(200, "t", note("late"));
    EventQueue::postAt(100, "t", note("early-a"));
    EventQueue::postAt(100, "t", note("early-b"));
    EventQueue::post("p", note("posted-1"));
    EventQueue::post("p", note("posted-2"));
    const PLT::EventId cancelled = EventQueue::postAt(150, "t", note("cancelled"));
    EXPECT_TRUE(EventQueue::cancel(cancelled));
    EXPECT_FALSE(EventQueue::cancel(cancelled));

    EXPECT_EQ(EventQueue::runUntilIdle(), 2u); // posted only
    EXPECT_THAT(order, ElementsAre("posted-1@0", "posted-2@0"));
    // The clock stops at each due time on the way, which gives @100 and @200, and ends at 250
    // although nothing is due there.
    EventQueue::advance(250);
    EXPECT_THAT(order, ElementsAre("posted-1@0", "posted-2@0", "early-a@100", "early-b@100", "late@200"));
    EXPECT_EQ(PLT::Clock::now(), 250);
}

TEST_F(EventQueueTest, EventsPostedByATimedEventRunBeforeTheNextTimedOne) {
    EventQueue::postAt(100, "t", [this] {
        order.push_back("tick@100");
        EventQueue::post("p", note("posted"));
        // Due at 100 like "second tick" but queued after it, so it runs last. The posted event
        // needs no due time and goes ahead of both.
        EventQueue::postAfter(0, "t", note("same time"));
    });
    EventQueue::postAt(100, "t", note("second tick"));
    EventQueue::advance(100);
    EXPECT_THAT(order, ElementsAre("tick@100", "posted@100", "second tick@100", "same time@100"));
}

TEST_F(EventQueueTest, DeferredDeliveriesFollowTheHandlerThenDeletionsThenRepaint) {
    int repaints = 0;
    GUI::GetGuiManager().SetPaintHandler([&] {
        order.push_back("repaint");
        ++repaints;
    });
    // Posted before the dispatch, yet it waits for runUntilIdle: a dispatch finishes its own
    // deferred work but does not run posted events.
    EventQueue::post("later", note("next event"));
    EventQueue::dispatch("handler", [this] {
        EventQueue::deleteLater(note("deletion"));
        EventQueue::defer("d", [this] {
            order.push_back("delivery 1");
            // A delivery deferred from inside a delivery joins the end of the line, so 3 runs
            // after 2 but still before the deletion.
            EventQueue::defer("d", note("delivery 3"));
        });
        EventQueue::defer("d", note("delivery 2"));
        EventQueue::requestRepaint();
        order.push_back("handler returns");
    });
    EXPECT_THAT(order, ElementsAre("handler returns", "delivery 1", "delivery 2@0", "delivery 3@0",
                                   "deletion@0", "repaint"));
    EventQueue::runUntilIdle();
    EXPECT_EQ(order.back(), "next event@0");
    EXPECT_EQ(repaints, 1);
}

TEST_F(EventQueueTest, TheBarrierTracesReportsAndGoesOn) {
    EventQueue::post("throws", [] { throw std::runtime_error("boom"); });
    // An int carries no message, so the trace falls back to "unknown exception".
    EventQueue::post("throws", [] { throw 42; });
    EventQueue::post("next", note("next"));
    EventQueue::runUntilIdle();

    EXPECT_THAT(order, ElementsAre("next@0"));
    EXPECT_EQ(PLT::Trace::count("Unhandled exception: boom"), 1u);
    EXPECT_EQ(PLT::Trace::count("Unhandled exception: unknown exception"), 1u);
    const auto reports = PLT::Assertions::all();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].expression, "false");
    EXPECT_EQ(reports[0].source, "PLT_Dispatcher");
}

TEST_F(EventQueueTest, ATranslatorNamesExceptionsThatAreNoStdException) {
    struct DatabaseError {
        const char* text;
    };
    // Rethrowing is how the translator recovers the type behind the exception_ptr. It returns true
    // only after filling in the text; the catch-all returns false, so no other exception escapes
    // from it.
    EventQueue::addExceptionTranslator([](std::exception_ptr error, std::string& text) {
        try {
            std::rethrow_exception(error);
        } catch (const DatabaseError& e) {
            text = e.text;
            return true;
        } catch (...) {
            return false;
        }
    });
    EventQueue::dispatch("db", [] { throw DatabaseError{"disk I/O error"}; });
    EXPECT_EQ(PLT::Trace::count("Unhandled exception: disk I/O error"), 1u);
}

TEST_F(EventQueueTest, RunningTheQueueFromInsideADispatchIsRefused) {
    EventQueue::postAt(50, "t", note("due"));
    EventQueue::dispatch("handler", [] {
        // Neither the queue nor the clock may advance within a handler. Had either call worked,
        // the event due at 50 would already be in the list.
        EXPECT_EQ(EventQueue::runUntilIdle(), 0u);
        EventQueue::advance(100);
        PLT::Clock::advance(100);
    });
    EXPECT_TRUE(order.empty());
    // Exactly 50 is enough to reach the event, counted from a clock still at 0.
    EventQueue::advance(50);
    EXPECT_EQ(order.size(), 1u);
}

} // namespace
