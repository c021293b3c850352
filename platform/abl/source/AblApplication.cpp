/*
 * Starts applications under a number, closes the active controller on a switch, and finds running
 * applications. Starting and finding are done by the GUI layer's internal functions; the code here
 * adds the journal lines and, for a start, the argument and tester checks. A start gives 0 when it
 * succeeded, 1 when the tester or the GUI layer refuses, and -1 for a null argument.
 */
#include "AblApplication.h"

#include "../../gui/source/GuiInternal.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "PltJournal.h"
#include "PltTrace.h"

namespace ABL {
namespace {

constexpr const char* SOURCE = "ABL_Application";

using GUI::detail::named;
using GUI::detail::nameOf;

} // namespace

ExecuteTesterC::ExecuteTesterC() = default;
ExecuteTesterC::~ExecuteTesterC() = default;

bool ExecuteTesterC::CanExecute(int) {
    return true;
}

bool DefaultExecuteTesterC::CanExecute(int) {
    return true;
}

int StartApplication(GUI::ApplicationC* application, ExecuteTesterC* tester, int number, int a, int b) {
    // Journalled before the checks, so a refused start shows in the journal as well.
    PLT::Journal::record("ABL", "StartApplication",
                         PLT::journalArgs(named(application), named(tester), number, a, b));
    if (!application || !tester) {
        HAL_Assert(application ? "pTester" : "pApplication", number, 0, SOURCE, 1);
        return -1;
    }
    if (!tester->CanExecute(number)) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "StartApplication: the tester refuses application %d\n",
                          number);
        return 1;
    }
    // Deleting the tester is left to the callback handed over here; the returns above delete
    // neither the application nor the tester.
    if (!GUI::detail::StartApplication(application, number, [tester] { delete tester; })) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "StartApplication: application %d runs already\n", number);
        return 1;
    }
    return 0;
}

bool SwitchController(int number, bool flag) {
    PLT::Journal::record("ABL", "SwitchController", PLT::journalArgs(number, flag));
    GUI::ApplicationC* foreground = GUI::detail::foregroundApplication();
    // The function is not told who calls it, so the innermost active controller of the foreground
    // application counts as the caller.
    GUI::ControllerC* caller = foreground ? GUI::Lifecycle::innermostActive(*foreground) : nullptr;
    if (!caller) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "SwitchController(%d): no controller is active\n", number);
        return false;
    }
    const GUI::ControllerC* owner = caller->GetOwnerController();
    const int ownerId = owner ? owner->GetControllerId() : -1;
    // A wrong number is only traced. With number 5 and an owner of id 7 the trace is written, yet
    // the caller still closes with RESULT_SWITCHED and the answer is true. A caller without owner
    // counts as owner id -1.
    if (ownerId != number) {
        PLT::Trace::write(SOURCE, __LINE__, 2,
                          "SwitchController(%d): the calling controller's owner has the id %d\n", number,
                          ownerId);
    }
    caller->Close(GUI::RESULT_SWITCHED);
    return true;
}

GUI::ApplicationC* FindRunningApplication(int number) {
    GUI::ApplicationC* application = GUI::detail::FindRunningApplication(number);
    PLT::Journal::record("ABL", "FindRunningApplication", PLT::journalText(number), nameOf(application));
    return application;
}

} // namespace ABL
