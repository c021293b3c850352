#pragma once

// GUI timers on the virtual clock. They count in ticks of GetTimerResolution() milliseconds (10 ms, so 100
// ticks make a second). Start(first, repeat) fires first after `first` ticks (at least 1), then every
// `repeat` ticks (0: once); a restart starts counting afresh. Each tick is its own dispatch and notifies the
// timer's subject (TIMER_TICK, 0); stopping or restarting inside a tick is safe.

#include "ObsSubject.h"
#include "PlatformApi.h"
#include "PltEventQueue.h"

namespace GUI {

constexpr int TIMER_TICK = 1;

// Milliseconds a timer tick lasts.
PLATFORM_API int GetTimerResolution();

class PLATFORM_API TimerC {
public:
    TimerC();
    ~TimerC();
    TimerC(const TimerC&) = delete;
    TimerC& operator=(const TimerC&) = delete;

    void Start(int first, int repeat);
    void Stop();
    bool IsRunning() const;
    OBS::SubjectC* GetSubject() { return &m_subject; }

    // Virtual time of the next tick, −1 when stopped.
    std::int64_t GetNextTickTime() const { return m_event ? m_due : -1; }

private:
    void Schedule(std::int64_t due);
    void Tick();

    OBS::SubjectC m_subject;
    PLT::EventId m_event = 0;
    std::int64_t m_due = 0;
    int m_repeat = 0;
};

} // namespace GUI
