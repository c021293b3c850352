/*
 * Delivers a command and a value from a subject to its attached observers. The link is kept on
 * both sides, as an entry in the subject's list and as the observer's back pointer, and attaching,
 * unlinking and both destructors keep the two in step. An observer has at most one subject.
 */
#include "ObsSubject.h"

#include "GuiCall.h"

#include <algorithm>

namespace OBS {

using GUI::detail::enter;
using GUI::detail::nameOf;

ObserverI::~ObserverI() {
    if (m_subject) {
        m_subject->Unlink(this);
    }
}

void ObserverI::Receive(int command, int value) {
    m_command = command;
    m_value = value;
    Deliver();
}

CommandC::~CommandC() = default;

void CommandC::Execute(ObserverI& observer) {
    observer.Invoke();
}

SubjectC::SubjectC() : m_alive(std::make_shared<bool>(true)) {}

SubjectC::~SubjectC() {
    *m_alive = false;
    // Observers may outlive the subject; without this their destructors would call Unlink on a
    // destroyed object.
    for (const Entry& e : m_observers) {
        e.observer->m_subject = nullptr;
    }
}

bool SubjectC::IsAttached(const ObserverI* observer) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [observer](const Entry& e) { return e.observer == observer; });
}

void SubjectC::Attach(ObserverI* observer) {
    if (!enter("OBS", "SubjectC::Attach", nameOf(observer))) {
        return;
    }
    if (!observer || observer->m_subject == this) {
        return;
    }
    if (observer->m_subject) {
        observer->m_subject->Unlink(observer);
    }
    observer->m_subject = this;
    // A fresh serial tells a new attachment from an earlier one of the same observer: detached as
    // 3 and attached again as 7 during a Notify, it is skipped for that round.
    m_observers.push_back({observer, m_nextSerial++});
}

void SubjectC::Detach(ObserverI* observer) {
    if (!enter("OBS", "SubjectC::Detach", nameOf(observer))) {
        return;
    }
    if (observer && observer->m_subject == this) {
        Unlink(observer);
    }
}

void SubjectC::Unlink(ObserverI* observer) {
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [observer](const Entry& e) { return e.observer == observer; }),
                      m_observers.end());
    observer->m_subject = nullptr;
}

void SubjectC::Notify(int command, int value) {
    if (!enter("OBS", "SubjectC::Notify", PLT::journalArgs(command, value))) {
        return;
    }
    // The observers attached now; each is still asked whether it is attached (by the same attachment)
    // when its turn comes, and the subject may go away in a callback.
    const std::vector<Entry> snapshot = m_observers;
    // The copy keeps the flag readable after a callback has destroyed the subject; m_observers
    // must not be touched once it is false.
    const std::shared_ptr<bool> alive = m_alive;
    for (const Entry& e : snapshot) {
        const bool stillAttached =
            std::any_of(m_observers.begin(), m_observers.end(), [&e](const Entry& current) {
                return current.observer == e.observer && current.serial == e.serial;
            });
        if (stillAttached) {
            e.observer->Receive(command, value);
        }
        if (!*alive) {
            return;
        }
    }
}

} // namespace OBS
