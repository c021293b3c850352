#pragma once

// The one event queue of the GUI thread, on the virtual clock (PltClock.h). Posted events (keys, deferred
// deliveries posted outside a dispatch, function completions) run first in, first out; timed events
// (timer ticks, instrument completions) run by due time, then in the order they were posted.
//
// Every event runs as one dispatch: its handler, then the deliveries it deferred (a dialog's or
// controller's Close, delivered after the handler returned, in the order deferred, each of which may defer
// more), then the deletions it caused, then a repaint when something was invalidated. Each piece runs in
// the barrier: an exception is traced ("Unhandled exception: %s"), reported as the assertion "false"
// (source PLT_Dispatcher) and dispatching goes on.
//
// Tests and the headless host drive the queue with runUntilIdle() (posted events only) and advance(ms)
// (the clock moves to each due time in turn; posted events run before each timed one and at the end).
// While a message dialog runs modally the queue stands: nothing is dispatched and the clock is not moved.

#include "PlatformApi.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace PLT {

using EventId = std::uint64_t;

class PLATFORM_API EventQueue {
public:
    using Handler = std::function<void()>;

    // A posted event, run after those posted before it. Returns its id (never 0).
    static EventId post(const std::string& what, Handler handler);
    // A timed event due at the virtual time `dueMs` (a time already past runs at the next advance).
    static EventId postAt(std::int64_t dueMs, const std::string& what, Handler handler);
    // A timed event due `delayMs` from now.
    static EventId postAfter(std::int64_t delayMs, const std::string& what, Handler handler);
    // Takes a pending event out; false when it already ran or was cancelled.
    static bool cancel(EventId id);
    static bool isPending(EventId id);

    static std::size_t postedCount();
    static std::size_t timedCount();
    // Due time of the next timed event, or -1 when there is none.
    static std::int64_t nextDueTime();

    // Runs posted events until none is left (also those they post); answers how many ran. Refused (0)
    // inside a dispatch or while a message dialog is modal.
    static std::size_t runUntilIdle();
    // Moves the virtual clock forward by `ms`, delivering every timed event that falls due in time order
    // and the posted events between them. Refused inside a dispatch or while modal (the clock stands).
    static void advance(std::int64_t ms);

    // Runs `handler` as one dispatch (barrier, deferred deliveries, deletions, repaint). Inside another
    // dispatch it only runs in the barrier; the outer dispatch delivers what it defers.
    static void dispatch(const std::string& what, const Handler& handler);
    static bool inDispatch();

    // A delivery after the running handler, within its dispatch; outside a dispatch it is posted.
    static void defer(const std::string& what, Handler delivery);
    // A deletion after the current dispatch (at once when none runs and none is modal).
    static void deleteLater(Handler deleter);
    // Runs the deletions now (the end of a dispatch, a platform reset).
    static void flushDeletions();

    // Asks for a repaint at the end of the current dispatch (or of the next one).
    static void requestRepaint();
    static bool repaintRequested();
    // What a repaint does; the GUI installs its own (lines paint, then the host's paint handler of
    // GuiManagerC::SetPaintHandler). It runs in the barrier.
    static void setRepaintHandler(Handler handler);
    // Repaints now when one was requested.
    static void repaintIfRequested();

    // Set while a message dialog runs modally.
    static void setModal(bool modal);
    static bool modal();

    // Runs `handler` in the barrier; false when it threw.
    static bool barrier(const std::string& what, const Handler& handler);
    // Gives the barrier the text of exception types that are no std::exception (the job database's
    // error): the translator rethrows the exception, catches its own type and sets the text, answering
    // true, or answers false for a type it does not know.
    using ExceptionTranslator = std::function<bool(std::exception_ptr, std::string& text)>;
    static void addExceptionTranslator(ExceptionTranslator translator);

    // Drops every event and pending delivery and runs the pending deletions (part of the platform reset).
    static void reset();
};

} // namespace PLT
