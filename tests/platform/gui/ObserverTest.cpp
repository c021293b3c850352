/*
 * Checks how a subject passes a command and a value to its observers. Notify goes through the
 * attached observers in order; each one hands itself to its target's Execute, which runs the bound
 * member through Invoke. The tests replace Execute to change the attachments, or delete an
 * observer or the subject, while a notification is still running. An observer belongs to one
 * subject at a time, and the end of either side undoes the link.
 */
#include "GuiFixture.h"
#include "ObsSubject.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;

namespace {

// A target whose members record what reached them; its own Execute may be replaced by a test.
struct Target : OBS::CommandC {
    std::vector<std::string> seen;
    // While this is empty the base class handles the call and runs the bound member. A function
    // set here must call Invoke itself, or the member is not reached.
    std::function<void(OBS::ObserverI&)> onExecute;

    void Execute(OBS::ObserverI& observer) override {
        if (onExecute) {
            onExecute(observer);
        } else {
            OBS::CommandC::Execute(observer);
        }
    }
    void first(int command, int value) {
        seen.push_back("first " + std::to_string(command) + " " + std::to_string(value));
    }
    void second(int command, int value) {
        seen.push_back("second " + std::to_string(command) + " " + std::to_string(value));
    }
};

class ObserverTest : public PLT::test::PlatformTest {};

TEST_F(ObserverTest, NotifyReachesTheBoundMembersInAttachOrderThroughExecute) {
    Target target;
    OBS::ObserverC<Target> a(&target, &Target::first);
    OBS::ObserverC<Target> b(&target, &Target::second);
    OBS::SubjectC subject;
    // Attached in reverse, so that the result shows the attach order and not the order in which
    // the observers were made.
    subject.Attach(&b);
    subject.Attach(&a);
    subject.Attach(&a); // once only
    subject.Notify(7, 2);
    EXPECT_THAT(target.seen, ElementsAre("second 7 2", "first 7 2"));

    // Execute sees the sender with the values stored; Invoke runs its member.
    int command = 0;
    target.onExecute = [&command](OBS::ObserverI& sender) {
        command = sender.GetCommand();
        sender.Invoke();
    };
    subject.Notify(5014, 1);
    EXPECT_EQ(command, 5014);
    // Both observers ran; "first" is last because its observer was attached second.
    EXPECT_EQ(target.seen.back(), "first 5014 1");
}

TEST_F(ObserverTest, DetachingDuringANotificationIsSafeAndSkipsTheDetached) {
    Target target;
    OBS::SubjectC subject;
    // Held by pointer so that the test can destroy an observer in the middle of a notification.
    auto self = std::make_unique<OBS::ObserverC<Target>>(&target, &Target::first);
    auto later = std::make_unique<OBS::ObserverC<Target>>(&target, &Target::second);
    subject.Attach(self.get());
    subject.Attach(later.get());
    // The first observer detaches itself and deletes the second one.
    target.onExecute = [&](OBS::ObserverI& sender) {
        sender.Invoke();
        subject.Detach(&sender);
        // Deletes an observer that the running Notify has yet to reach. It must be skipped, as
        // using it would touch freed memory.
        later.reset();
    };
    subject.Notify(1, 0);
    EXPECT_THAT(target.seen, ElementsAre("first 1 0"));
    EXPECT_EQ(subject.GetObserverCount(), 0);
    EXPECT_EQ(self->GetSubject(), nullptr);
}

TEST_F(ObserverTest, AnObserverAttachedDuringANotificationWaitsForTheNext) {
    Target target;
    OBS::SubjectC subject;
    OBS::ObserverC<Target> a(&target, &Target::first);
    OBS::ObserverC<Target> b(&target, &Target::second);
    subject.Attach(&a);
    target.onExecute = [&](OBS::ObserverI& sender) {
        sender.Invoke();
        // Runs for each observer reached. From the second time on the observer is already
        // attached, and attaching it again does nothing.
        subject.Attach(&b);
    };
    subject.Notify(1, 0);
    EXPECT_THAT(target.seen, ElementsAre("first 1 0"));
    subject.Notify(2, 0);
    // The first notification reached one observer and the second reached both, so "second 1 0"
    // never appears.
    EXPECT_THAT(target.seen, ElementsAre("first 1 0", "first 2 0", "second 2 0"));
}

TEST_F(ObserverTest, TheSubjectMayGoAwayDuringItsNotification) {
    Target target;
    auto subject = std::make_unique<OBS::SubjectC>();
    OBS::ObserverC<Target> a(&target, &Target::first);
    OBS::ObserverC<Target> b(&target, &Target::second);
    subject->Attach(&a);
    subject->Attach(&b);
    target.onExecute = [&](OBS::ObserverI& sender) {
        sender.Invoke();
        subject.reset();
    };
    // The call goes through a plain pointer because the handler empties the unique_ptr while
    // Notify is still running.
    OBS::SubjectC* raw = subject.get();
    raw->Notify(3, 0);
    // The second observer is no longer reached once the subject is gone, and both observers have
    // lost their link to it.
    EXPECT_THAT(target.seen, ElementsAre("first 3 0"));
    EXPECT_EQ(a.GetSubject(), nullptr);
    EXPECT_EQ(b.GetSubject(), nullptr);
}

TEST_F(ObserverTest, DestroyingEitherSideDetachesAndAttachingElsewhereMoves) {
    Target target;
    OBS::SubjectC one;
    OBS::SubjectC two;
    OBS::ObserverC<Target> a(&target, &Target::first);
    one.Attach(&a);
    // Attaching to a second subject takes the observer away from the first without a Detach.
    two.Attach(&a);
    EXPECT_FALSE(one.IsAttached(&a));
    EXPECT_EQ(a.GetSubject(), &two);
    {
        // Leaves the scope while still attached; its destructor must remove it, which brings the
        // count from 2 back to 1.
        OBS::ObserverC<Target> gone(&target, &Target::second);
        two.Attach(&gone);
        EXPECT_EQ(two.GetObserverCount(), 2);
    }
    EXPECT_EQ(two.GetObserverCount(), 1);
    two.Notify(4, 0);
    EXPECT_THAT(target.seen, ElementsAre("first 4 0"));
    {
        // The other direction: the observer moves to this subject, which then ends first and must
        // clear the observer's link.
        OBS::SubjectC brief;
        brief.Attach(&a);
    }
    EXPECT_EQ(a.GetSubject(), nullptr);
    EXPECT_THAT(PLT::Journal::sequence("SubjectC::Notify"), ElementsAre("SubjectC::Notify(4, 0)"));
}

} // namespace
