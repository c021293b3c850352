/*
 * Routes an instrument error code to a single recipient: the handler registered last, or a
 * temporary one with the default handling when none is registered. The list holds plain pointers
 * in order of registration and owns nothing, so a handler must stay alive while listed; its
 * destructor takes it off.
 */
#include "TblMeasErrorHandler.h"

#include "../../gui/source/GuiInternal.h"
#include "GuiManager.h"
#include "PltRuntime.h"
#include "TblInternal.h"

#include <algorithm>
#include <vector>

namespace TBL {
namespace {

using GUI::detail::enter;
using GUI::detail::nameOf;

std::vector<MeasErrorHandlerC*>& handlers() {
    // Built at first use, so it is ready for the reset hook whatever the order of static
    // initialisation.
    static std::vector<MeasErrorHandlerC*> registered;
    return registered;
}

// Drops the pointers without deleting the handlers; one that outlives this must call Register
// again.
[[maybe_unused]] const int kResetHook = PLT::Runtime::addResetHook([] { handlers().clear(); });

} // namespace

StringC MeasErrorText(int code) {
    switch (code) {
        case 15:
            return StringC(L"No return signal");
        case 16:
            return StringC(L"Signal too strong");
        case 20:
            return StringC(L"Target not found");
        case 21:
            return StringC(L"Measurement timeout");
        case 30:
            return StringC(L"Distance too short");
        case 40:
            return StringC(L"Positioning failed");
        default:
            return StringC(L"Measurement error");
    }
}

MeasErrorHandlerC::MeasErrorHandlerC() = default;

MeasErrorHandlerC::~MeasErrorHandlerC() {
    auto& list = handlers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void MeasErrorHandlerC::Register() {
    // A handler already listed keeps its place: after A, B and A again, B is still the last.
    if (enter("TBL", "MeasErrorHandlerC::Register", nameOf(*this)) && !IsRegistered()) {
        handlers().push_back(this);
    }
}

void MeasErrorHandlerC::Withdraw() {
    if (enter("TBL", "MeasErrorHandlerC::Withdraw", nameOf(*this))) {
        auto& list = handlers();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

bool MeasErrorHandlerC::IsRegistered() const {
    const auto& list = handlers();
    return std::find(list.begin(), list.end(), this) != list.end();
}

bool MeasErrorHandlerC::OnMeasError(int code) {
    return DefaultHandling(code);
}

bool MeasErrorHandlerC::DefaultHandling(int code) {
    if (!enter("TBL", "MeasErrorHandlerC::DefaultHandling", PLT::journalText(code), "false")) {
        return false;
    }
    // Without a shown page nothing is displayed. With one, code 15 gives "Error 15: No return
    // signal".
    if (GUI::BaseDialogC* page = GUI::GetGuiManager().GetShownPage()) {
        GUI::DialogAccess::message(*page) =
            StringC::Format(L"Error %d: %s", code, MeasErrorText(code).Data());
        GUI::DialogAccess::markInvalid(*page);
    }
    return false;
}

namespace detail {

void reportMeasError(int code) {
    if (handlers().empty()) {
        MeasErrorHandlerC fallback;
        fallback.DefaultHandling(code);
        return;
    }
    // The answer of OnMeasError is dropped, so false does not pass the code on to an older
    // handler.
    MeasErrorHandlerC* handler = handlers().back();
    callBack("OnMeasError", GUI::detail::argsOf(nameOf(*handler), code),
             [handler, code] { handler->OnMeasError(code); });
}

} // namespace detail
} // namespace TBL
