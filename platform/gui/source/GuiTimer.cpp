#include "GuiTimer.h"

#include "GuiCall.h"
#include "PltClock.h"
#include "PltTrace.h"

namespace GUI {

using detail::enter;

namespace {

constexpr int TIMER_RESOLUTION_MS = 10;

} // namespace

int GetTimerResolution() {
    enter("GUI", "GetTimerResolution", {}, PLT::journalText(TIMER_RESOLUTION_MS));
    return TIMER_RESOLUTION_MS;
}

TimerC::TimerC() = default;

TimerC::~TimerC() {
    if (m_event) {
        PLT::EventQueue::cancel(m_event);
    }
}

void TimerC::Start(int first, int repeat) {
    if (!enter("GUI", "TimerC::Start", PLT::journalArgs(first, repeat))) {
        return;
    }
    if (first < 1) {
        PLT::Trace::write("GUI_Timer", __LINE__, 2, "TimerC::Start: first interval %d raised to 1 tick\n",
                          first);
        first = 1;
    }
    if (repeat < 0) {
        repeat = 0;
    }
    if (m_event) {
        PLT::EventQueue::cancel(m_event);
        m_event = 0;
    }
    m_repeat = repeat;
    Schedule(PLT::Clock::now() + static_cast<std::int64_t>(first) * TIMER_RESOLUTION_MS);
}

void TimerC::Stop() {
    if (enter("GUI", "TimerC::Stop", {}) && m_event) {
        PLT::EventQueue::cancel(m_event);
        m_event = 0;
    }
}

bool TimerC::IsRunning() const {
    enter("GUI", "TimerC::IsRunning", {}, detail::boolText(m_event != 0));
    return m_event != 0;
}

void TimerC::Schedule(std::int64_t due) {
    m_due = due;
    m_event = PLT::EventQueue::postAt(due, "timer tick", [this] { Tick(); });
}

void TimerC::Tick() {
    m_event = 0;
    // The next tick is due a whole period after this one, however late this one runs; it is scheduled
    // before the subject notifies, so a Stop or Start inside the tick has the last word.
    if (m_repeat > 0) {
        Schedule(m_due + static_cast<std::int64_t>(m_repeat) * TIMER_RESOLUTION_MS);
    }
    detail::note("GUI", "TimerC::Tick", {});
    m_subject.Notify(TIMER_TICK, 0);
}

} // namespace GUI
