/*
 * Edits a private copy of the measurement configuration. Get loads the copy from the simulation,
 * the setters and getters work on it, and Activate writes it back as a whole, so a change has no
 * effect on the instrument until then. Calling Get after some setters overwrites what they set.
 * Since SetEdmMode is checked against the EDM type held at that moment, the type should be set
 * before the mode.
 */
#include "TpiMeasConfig.h"

#include "../../gui/source/GuiCall.h"
#include "../../sim/source/SimEngine.h"
#include "PltTrace.h"

namespace TPI {
namespace {

constexpr const char* SOURCE = "TPI_MeasConfig";

using GUI::detail::boolText;
using GUI::detail::enter;

// One journal entry of a setter; false (nothing set) off the GUI thread or when refused.
bool setter(const char* call, const std::string& arguments, bool accepted) {
    // enter runs first, so a refused call is journalled too, with the result false.
    return enter("TPI", call, arguments, boolText(accepted)) && accepted;
}

// A setter that always accepts: journals, then sets the field.
template <typename T> bool assign(const char* call, T& field, T value) {
    // Field and value must have exactly the same type, as T is deduced from both.
    if (!setter(call, PLT::journalText(value), true)) {
        return false;
    }
    field = value;
    return true;
}

// A getter: journals the value it answers.
template <typename T> T answer(const char* call, T value) {
    // The value is returned whatever enter answers, so a getter cannot report a failure.
    enter("TPI", call, {}, PLT::journalText(value));
    return value;
}

} // namespace

MeasConfigC::MeasConfigC() = default;

bool MeasConfigC::Get() {
    // A test hook can make the load fail; the copy then keeps its earlier values and the journal
    // shows false.
    const bool ok = !SIM::detail::hooks().failConfigGet;
    if (!enter("TPI", "MeasConfigC::Get", {}, boolText(ok))) {
        return false;
    }
    if (ok) {
        m_values = SIM::detail::config();
    }
    return ok;
}

bool MeasConfigC::Activate() {
    const bool ok = !SIM::detail::hooks().failConfigActivate;
    // The complete set of values is journalled even when the activation fails, so a test can see
    // what would have been written.
    if (!enter("TPI", "MeasConfigC::Activate",
               PLT::journalArgs(m_values.on, m_values.edmType, m_values.edmMode, m_values.thirdValue,
                                m_values.fifthValue, static_cast<double>(m_values.reflectorHeight),
                                m_values.reflectorHeightMode, m_values.reflector),
               boolText(ok))) {
        return false;
    }
    if (ok) {
        SIM::detail::setConfig(m_values);
    }
    return ok;
}

bool MeasConfigC::SetSwitch(bool on) {
    return assign("MeasConfigC::SetSwitch", m_values.on, on);
}

bool MeasConfigC::GetSwitch() const {
    return answer("MeasConfigC::GetSwitch", m_values.on);
}

bool MeasConfigC::SetEdmType(int type) {
    // Just the reflectorless type depends on the instrument; other numbers are accepted without a
    // range check.
    const bool accepted = type != EDM_TYPE_REFLECTORLESS || SIM::detail::reflectorlessAvailable();
    if (!setter("MeasConfigC::SetEdmType", PLT::journalText(type), accepted)) {
        // setter also answers false for an accepted type when enter refuses the call, and the
        // trace would then give the wrong reason.
        if (!accepted) {
            PLT::Trace::write(SOURCE, __LINE__, 2,
                              "SetEdmType(%d): the instrument cannot measure reflectorless\n", type);
        }
        return false;
    }
    m_values.edmType = type;
    return true;
}

int MeasConfigC::GetEdmType() const {
    return answer("MeasConfigC::GetEdmType", m_values.edmType);
}

bool MeasConfigC::SetEdmMode(int mode) {
    // The verdict depends on the pair of type and mode, so the same mode may be accepted after a
    // different SetEdmType.
    const bool accepted = !SIM::detail::refusesEdmMode(m_values.edmType, mode);
    if (!setter("MeasConfigC::SetEdmMode", PLT::journalText(mode), accepted)) {
        if (!accepted) {
            PLT::Trace::write(SOURCE, __LINE__, 2, "SetEdmMode(%d) refused with EDM type %d\n", mode,
                              m_values.edmType);
        }
        return false;
    }
    m_values.edmMode = mode;
    return true;
}

int MeasConfigC::GetEdmMode() const {
    return answer("MeasConfigC::GetEdmMode", m_values.edmMode);
}

bool MeasConfigC::SetThirdValue(int value) {
    return assign("MeasConfigC::SetThirdValue", m_values.thirdValue, value);
}

int MeasConfigC::GetThirdValue() const {
    return answer("MeasConfigC::GetThirdValue", m_values.thirdValue);
}

bool MeasConfigC::SetFifthValue(int value) {
    return assign("MeasConfigC::SetFifthValue", m_values.fifthValue, value);
}

int MeasConfigC::GetFifthValue() const {
    return answer("MeasConfigC::GetFifthValue", m_values.fifthValue);
}

bool MeasConfigC::SetReflectorHeight(float height, int mode) {
    // Height and mode go into one entry and are stored together, so a refused call cannot leave a
    // new height with an old mode.
    if (!setter("MeasConfigC::SetReflectorHeight", PLT::journalArgs(static_cast<double>(height), mode),
                true)) {
        return false;
    }
    m_values.reflectorHeight = height;
    m_values.reflectorHeightMode = mode;
    return true;
}

float MeasConfigC::GetReflectorHeight() const {
    // The detour through double loses nothing, since every float fits a double exactly. The
    // journal shows the widened value, so a height set as 1.3f reads 1.2999999523162842.
    return static_cast<float>(
        answer("MeasConfigC::GetReflectorHeight", static_cast<double>(m_values.reflectorHeight)));
}

int MeasConfigC::GetReflectorHeightMode() const {
    return answer("MeasConfigC::GetReflectorHeightMode", m_values.reflectorHeightMode);
}

bool MeasConfigC::SetReflector(const StringC& name) {
    if (!setter("MeasConfigC::SetReflector", PLT::journalText(name.StdString()), true)) {
        return false;
    }
    m_values.reflector = name.StdString();
    return true;
}

StringC MeasConfigC::GetReflector() const {
    enter("TPI", "MeasConfigC::GetReflector", {}, PLT::journalText(m_values.reflector));
    return StringC(m_values.reflector);
}

void MeasConfigC::GetFieldValues(int& edmType, int& edmMode, int& thirdValue) const {
    // One entry covers all three values, unlike calls to the single getters, which would leave
    // three.
    enter("TPI", "MeasConfigC::GetFieldValues", {},
          PLT::journalArgs(m_values.edmType, m_values.edmMode, m_values.thirdValue));
    edmType = m_values.edmType;
    edmMode = m_values.edmMode;
    thirdValue = m_values.thirdValue;
}

} // namespace TPI
