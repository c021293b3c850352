#pragma once

// Observers and notifiers of the GUI framework. A subject notifies its observers synchronously, in the
// order they were attached; an observer stores the command and value and hands itself to its target's
// Execute, whose default runs the member the observer is bound to:
//
//   class Owner : public OBS::CommandC {
//       void onTick(int command, int value);
//       OBS::ObserverC<Owner> m_observer{this, &Owner::onTick};
//   };
//   timer.GetSubject()->Attach(&m_observer);
//
// An observer has one subject at most; attaching it elsewhere moves it. Detaching any observer during a
// notification, the notified one included, is safe: the notification runs over the observers attached
// when it began and skips those detached meanwhile. Destroying either side detaches.

#include "PlatformApi.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OBS {

class SubjectC;

class PLATFORM_API ObserverI {
public:
    ObserverI() = default;
    virtual ~ObserverI();
    ObserverI(const ObserverI&) = delete;
    ObserverI& operator=(const ObserverI&) = delete;

    // Runs the member the observer is bound to with the last notified command and value.
    virtual void Invoke() = 0;

    int GetCommand() const { return m_command; }
    int GetValue() const { return m_value; }
    // The subject it is attached to, or null.
    SubjectC* GetSubject() const { return m_subject; }

protected:
    // One notification: stores command and value, then hands itself to the target.
    virtual void Deliver() = 0;

private:
    friend class SubjectC;
    void Receive(int command, int value);

    SubjectC* m_subject = nullptr;
    int m_command = 0;
    int m_value = 0;
};

// The receiving side of observers: Execute runs the member the sending observer is bound to.
class PLATFORM_API CommandC {
public:
    CommandC() = default;
    virtual ~CommandC();
    virtual void Execute(ObserverI& observer);
};

// An observer bound to a target and one of its members (command, value).
template <typename T> class ObserverC : public ObserverI {
public:
    using Member = void (T::*)(int command, int value);
    ObserverC(T* target, Member member) : m_target(target), m_member(member) {}

    void Invoke() override {
        if (m_target && m_member) {
            (m_target->*m_member)(GetCommand(), GetValue());
        }
    }
    T* GetTarget() const { return m_target; }

protected:
    void Deliver() override {
        if (m_target) {
            m_target->Execute(*this);
        }
    }

private:
    T* m_target;
    Member m_member;
};

class PLATFORM_API SubjectC {
public:
    SubjectC();
    ~SubjectC();
    SubjectC(const SubjectC&) = delete;
    SubjectC& operator=(const SubjectC&) = delete;

    // Attaching a null observer or one already attached here does nothing; one attached elsewhere moves.
    void Attach(ObserverI* observer);
    // Detaching an observer that is not attached here does nothing.
    void Detach(ObserverI* observer);
    // Calls every attached observer in attach order.
    void Notify(int command, int value);

    int GetObserverCount() const { return static_cast<int>(m_observers.size()); }
    bool IsAttached(const ObserverI* observer) const;

private:
    friend class ObserverI;
    struct Entry {
        ObserverI* observer;
        std::uint64_t serial; // tells a re-attached or re-used address from the one in a snapshot
    };
    void Unlink(ObserverI* observer);

    std::vector<Entry> m_observers;
    std::uint64_t m_nextSerial = 1;
    std::shared_ptr<bool> m_alive;
};

} // namespace OBS
