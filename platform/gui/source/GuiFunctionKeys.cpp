/*
 * Delivers function keys by index and keeps a record for each key. DeliverFunctionKey picks the
 * handler for an index, and the default handlers pass the same index on to OnUnhandledFunctionKey.
 * The records in m_keys use the same range of indexes. Storing a record does not redraw, so a
 * caller changes its keys first and then calls UpdateFunctionKeys once.
 */
#include "GuiFunctionKeys.h"

#include "GuiCall.h"
#include "PltEventQueue.h"
#include "PltTrace.h"

namespace GUI {

using detail::argsOf;
using detail::enter;
using detail::nameOf;

FunctionKeyEventI::~FunctionKeyEventI() = default;

// The default handlers number F1 to F6 as 0 to 5 and the shifted keys as 6 to 11, so Shift+F2 is 1
// + 6 = 7. These numbers must match the positions in the table of DeliverFunctionKey.
void FunctionKeyEventI::OnF1Pressed() {
    OnUnhandledFunctionKey(0);
}
void FunctionKeyEventI::OnF2Pressed() {
    OnUnhandledFunctionKey(1);
}
void FunctionKeyEventI::OnF3Pressed() {
    OnUnhandledFunctionKey(2);
}
void FunctionKeyEventI::OnF4Pressed() {
    OnUnhandledFunctionKey(3);
}
void FunctionKeyEventI::OnF5Pressed() {
    OnUnhandledFunctionKey(4);
}
void FunctionKeyEventI::OnF6Pressed() {
    OnUnhandledFunctionKey(5);
}
void FunctionKeyEventI::OnShiftF1Pressed() {
    OnUnhandledFunctionKey(6);
}
void FunctionKeyEventI::OnShiftF2Pressed() {
    OnUnhandledFunctionKey(7);
}
void FunctionKeyEventI::OnShiftF3Pressed() {
    OnUnhandledFunctionKey(8);
}
void FunctionKeyEventI::OnShiftF4Pressed() {
    OnUnhandledFunctionKey(9);
}
void FunctionKeyEventI::OnShiftF5Pressed() {
    OnUnhandledFunctionKey(10);
}
void FunctionKeyEventI::OnShiftF6Pressed() {
    OnUnhandledFunctionKey(11);
}

// The end of the default path: a key that reaches this body has no effect.
void FunctionKeyEventI::OnUnhandledFunctionKey(int) {}

void FunctionKeyEventI::DeliverFunctionKey(int key) {
    using Handler = void (FunctionKeyEventI::*)();
    // The position is the key number: 7 selects OnShiftF2Pressed. A larger FUNCTION_KEY_COUNT
    // without new entries would leave null pointers that still pass the range check below.
    static constexpr Handler handlers[FUNCTION_KEY_COUNT] = {
        &FunctionKeyEventI::OnF1Pressed,      &FunctionKeyEventI::OnF2Pressed,
        &FunctionKeyEventI::OnF3Pressed,      &FunctionKeyEventI::OnF4Pressed,
        &FunctionKeyEventI::OnF5Pressed,      &FunctionKeyEventI::OnF6Pressed,
        &FunctionKeyEventI::OnShiftF1Pressed, &FunctionKeyEventI::OnShiftF2Pressed,
        &FunctionKeyEventI::OnShiftF3Pressed, &FunctionKeyEventI::OnShiftF4Pressed,
        &FunctionKeyEventI::OnShiftF5Pressed, &FunctionKeyEventI::OnShiftF6Pressed};
    if (key >= 0 && key < FUNCTION_KEY_COUNT) {
        (this->*handlers[key])();
    }
}

FunctionKeyI::FunctionKeyI() = default;
FunctionKeyI::~FunctionKeyI() = default;

void FunctionKeyI::SetFunctionKey(int key, const FunctionKeyC& record) {
    if (!enter("GUI", "FunctionKeyI::SetFunctionKey",
               argsOf(nameOf(*this), key, record.label.StdString(), record.active))) {
        return;
    }
    if (key < 0 || key >= FUNCTION_KEY_COUNT) {
        PLT::Trace::write("GUI_FunctionKeys", __LINE__, 2, "FunctionKeyI::SetFunctionKey: no key %d\n", key);
        return;
    }
    m_keys[key] = record;
}

// An index out of range gives a default record, without the trace that SetFunctionKey writes.
FunctionKeyC FunctionKeyI::GetFunctionKey(int key) const {
    return key >= 0 && key < FUNCTION_KEY_COUNT ? m_keys[key] : FunctionKeyC();
}

bool FunctionKeyI::IsFunctionKeyActive(int key) const {
    return key >= 0 && key < FUNCTION_KEY_COUNT && m_keys[key].active;
}

void FunctionKeyI::UpdateFunctionKeys() {
    if (enter("GUI", "FunctionKeyI::UpdateFunctionKeys", nameOf(*this))) {
        PLT::EventQueue::requestRepaint();
    }
}

} // namespace GUI
