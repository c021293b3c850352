/*
 * Holds the program's pending events and decides when their handlers run. Posted events run in
 * order of arrival, timed ones when the clock is advanced to their due time, and each passes
 * through dispatch into barrier, which stops exceptions. When the outermost dispatch ends,
 * deferred deliveries, deletions and a requested repaint follow in that order. All functions share
 * one state object, and its depth, running and modal fields keep a run from being started inside
 * another.
 */
#include "PltEventQueue.h"

#include "GuiCall.h"
#include "HalAssert.h"
#include "PltClock.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <deque>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace PLT {
namespace {

struct Event {
    EventId id = 0;
    std::string what;
    EventQueue::Handler handler;
};

struct QueueState {
    std::deque<Event> posted;
    // Keyed by (due time, sequence), so equal times keep the order they were posted in.
    std::map<std::pair<std::int64_t, std::uint64_t>, Event> timed;
    // Ids start at 1, which leaves 0 free to mean no event, as TimerC uses it.
    std::uint64_t nextId = 1;
    // Counts nested dispatches; above 0, defer and deleteLater put their work off.
    int depth = 0;
    bool running = false; // runUntilIdle or advance is delivering
    bool modal = false;
    std::deque<Event> deferred;
    std::vector<EventQueue::Handler> deletions;
    bool repaint = false;
    EventQueue::Handler repaintHandler;
    std::vector<EventQueue::ExceptionTranslator> translators;
};

QueueState& state() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static QueueState s;
    return s;
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    // Translators are asked in the order they were added. One that throws counts as not knowing
    // the exception, and the next is tried.
    for (const auto& translate : state().translators) {
        std::string text;
        try {
            if (translate(error, text)) {
                return text;
            }
        } catch (...) {
        }
    }
    return "unknown exception";
}

void runDeferred() {
    QueueState& s = state();
    while (!s.deferred.empty()) {
        // The event leaves the queue before it runs, because its handler may defer more. It goes
        // through barrier instead of dispatch, so depth does not change.
        Event e = std::move(s.deferred.front());
        s.deferred.pop_front();
        EventQueue::barrier(e.what, e.handler);
    }
}

void endDispatch() {
    // Deferred deliveries may still use objects that are marked for deletion, so they come first;
    // painting comes last and shows the state after both.
    runDeferred();
    EventQueue::flushDeletions();
    EventQueue::repaintIfRequested();
}

bool refusedRun(const char* call) {
    QueueState& s = state();
    if (s.depth > 0 || s.running) {
        Trace::write("PLT_Dispatcher", __LINE__, 2, "PLT::EventQueue::%s refused inside a dispatch\n", call);
        return true;
    }
    if (s.modal) {
        Trace::write("PLT_Dispatcher", __LINE__, 2, "PLT::EventQueue::%s refused while a message is modal\n",
                     call);
        return true;
    }
    return false;
}

std::size_t runPosted() {
    QueueState& s = state();
    std::size_t count = 0;
    // Modal is tested before each event, so a handler that leaves it set stops the loop and the
    // remaining events stay queued.
    while (!s.posted.empty() && !s.modal) {
        Event e = std::move(s.posted.front());
        s.posted.pop_front();
        EventQueue::dispatch(e.what, e.handler);
        ++count;
    }
    return count;
}

// The clock's advance handler: timed events up to the target, in order, posted ones between them.
void deliverUntil(std::int64_t target) {
    QueueState& s = state();
    if (s.depth > 0 || s.running || s.modal) {
        Trace::write("PLT_Dispatcher", __LINE__, 2,
                     "PLT::Clock::advance delivers nothing inside a dispatch\n");
        return;
    }
    s.running = true;
    runPosted();
    // The earliest entry is looked up afresh each time, as a handler may add or cancel timed
    // events. A timer started at 0 with a period of 100 ms ticks at 100 and 200 within one
    // advance(250), although the second tick is only scheduled by the first.
    while (!s.timed.empty() && s.timed.begin()->first.first <= target) {
        auto first = s.timed.begin();
        const std::int64_t due = first->first.first;
        Event e = std::move(first->second);
        s.timed.erase(first);
        // The handler sees its own due time as the present. For an overdue event the clock stays
        // put, since it must not run backwards.
        if (due > Clock::now()) {
            Clock::set(due);
        }
        EventQueue::dispatch(e.what, e.handler);
        runPosted();
    }
    s.running = false;
}

// The clock delivers through the queue from the start; the GUI's reset hook resets the queue.
[[maybe_unused]] const bool installed = [] {
    Clock::setAdvanceHandler(deliverUntil);
    return true;
}();

} // namespace

EventId EventQueue::post(const std::string& what, Handler handler) {
    QueueState& s = state();
    const EventId id = s.nextId++;
    s.posted.push_back({id, what, std::move(handler)});
    return id;
}

EventId EventQueue::postAt(std::int64_t dueMs, const std::string& what, Handler handler) {
    QueueState& s = state();
    const EventId id = s.nextId++;
    // The id doubles as the sequence number, so two events due at the same time have different
    // keys and neither replaces the other.
    s.timed.emplace(std::make_pair(dueMs, id), Event{id, what, std::move(handler)});
    return id;
}

EventId EventQueue::postAfter(std::int64_t delayMs, const std::string& what, Handler handler) {
    return postAt(Clock::now() + delayMs, what, std::move(handler));
}

// An event is taken out of its queue before its handler runs, so a handler that cancels its own id
// gets false. Deferred deliveries cannot be cancelled.
bool EventQueue::cancel(EventId id) {
    QueueState& s = state();
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (it->id == id) {
            s.posted.erase(it);
            return true;
        }
    }
    for (auto it = s.timed.begin(); it != s.timed.end(); ++it) {
        if (it->second.id == id) {
            s.timed.erase(it);
            return true;
        }
    }
    return false;
}

bool EventQueue::isPending(EventId id) {
    QueueState& s = state();
    for (const Event& e : s.posted) {
        if (e.id == id) {
            return true;
        }
    }
    for (const auto& [key, e] : s.timed) {
        if (e.id == id) {
            return true;
        }
    }
    return false;
}

std::size_t EventQueue::postedCount() {
    return state().posted.size();
}

std::size_t EventQueue::timedCount() {
    return state().timed.size();
}

std::int64_t EventQueue::nextDueTime() {
    const QueueState& s = state();
    // -1 stands for no timed event.
    return s.timed.empty() ? -1 : s.timed.begin()->first.first;
}

// Runs posted events only and leaves timed ones to the clock. The result 0 can mean an empty queue
// as well as a refused run.
std::size_t EventQueue::runUntilIdle() {
    if (refusedRun("runUntilIdle")) {
        return 0;
    }
    QueueState& s = state();
    s.running = true;
    const std::size_t count = runPosted();
    s.running = false;
    flushDeletions();
    return count;
}

void EventQueue::advance(std::int64_t ms) {
    if (refusedRun("advance")) {
        return;
    }
    if (ms < 0) {
        Trace::write("PLT_Dispatcher", __LINE__, 2,
                     "PLT::EventQueue::advance: negative step %lld ms refused\n", static_cast<long long>(ms));
        return;
    }
    const std::int64_t target = Clock::now() + ms;
    deliverUntil(target);
    // The last event is usually due before the target, so the clock is moved over the rest; with
    // ticks at 100 and 200 it goes from 200 to 250.
    if (Clock::now() < target) {
        Clock::set(target);
    }
}

void EventQueue::dispatch(const std::string& what, const Handler& handler) {
    QueueState& s = state();
    ++s.depth;
    barrier(what, handler);
    if (s.depth == 1) {
        // Runs while depth is still 1, so a dispatch started from this work reaches depth 2 and
        // does not begin the end phase again.
        endDispatch();
    }
    --s.depth;
}

bool EventQueue::inDispatch() {
    return state().depth > 0;
}

void EventQueue::defer(const std::string& what, Handler delivery) {
    QueueState& s = state();
    if (s.depth > 0) {
        s.deferred.push_back({0, what, std::move(delivery)});
    } else {
        // Outside a dispatch there is no end to wait for, so the delivery becomes an ordinary
        // posted event and needs a run.
        post(what, std::move(delivery));
    }
}

void EventQueue::deleteLater(Handler deleter) {
    QueueState& s = state();
    s.deletions.push_back(std::move(deleter));
    // With nothing in progress the deleter runs before this call returns; the caller must not use
    // the object afterwards.
    if (s.depth == 0 && !s.running && !s.modal) {
        flushDeletions();
    }
}

void EventQueue::flushDeletions() {
    QueueState& s = state();
    // Destructors may remove more; run until none is left.
    while (!s.deletions.empty()) {
        // The batch is swapped out because a deleter may append to the list, which would
        // invalidate the iteration.
        std::vector<Handler> now;
        now.swap(s.deletions);
        for (Handler& deleter : now) {
            barrier("delete", deleter);
        }
    }
}

void EventQueue::requestRepaint() {
    state().repaint = true;
}

bool EventQueue::repaintRequested() {
    return state().repaint;
}

void EventQueue::setRepaintHandler(Handler handler) {
    state().repaintHandler = std::move(handler);
}

void EventQueue::repaintIfRequested() {
    QueueState& s = state();
    if (!s.repaint) {
        return;
    }
    // Cleared before painting, so that a request made by the paint handler survives for the next
    // round.
    s.repaint = false;
    if (s.repaintHandler) {
        // A copy is run, so the handler may be replaced while it is painting.
        const Handler handler = s.repaintHandler;
        barrier("paint", handler);
    }
}

void EventQueue::setModal(bool modal) {
    state().modal = modal;
}

bool EventQueue::modal() {
    return state().modal;
}

bool EventQueue::barrier(const std::string& what, const Handler& handler) {
    if (!handler) {
        return true;
    }
    // The exception has to end here: dispatch lowers depth, and the run functions clear running,
    // in plain statements after the call.
    try {
        handler();
        return true;
    } catch (...) {
        const std::string text = describe(std::current_exception());
        Trace::write("PLT_Dispatcher", __LINE__, 1, "Unhandled exception: %s", text.c_str());
        HAL_Assert("false", 0, 0, "PLT_Dispatcher", 1);
        GUI::detail::note("GUI", "Barrier", journalText(what), journalText(text));
        return false;
    }
}

void EventQueue::addExceptionTranslator(ExceptionTranslator translator) {
    state().translators.push_back(std::move(translator));
}

// Translators, the repaint handler and the id counter are kept. As ids go on counting, one held
// from before the reset cannot match a newer event. Deletions are carried out, not dropped, or
// their objects would leak.
void EventQueue::reset() {
    QueueState& s = state();
    s.posted.clear();
    s.timed.clear();
    s.deferred.clear();
    s.modal = false;
    s.running = false;
    s.repaint = false;
    flushDeletions();
    GUI::detail::adoptCurrentThreadAsGui();
}

} // namespace PLT
