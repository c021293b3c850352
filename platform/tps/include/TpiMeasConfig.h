#pragma once

// The instrument's measurement configuration as the application sees it: Get copies the instrument's
// current configuration into the object, the setters change the copy, Activate hands it back to the
// instrument, which uses it for the requests started afterwards. A default object holds the instrument's
// factory settings, not what the instrument has now. Copyable; every call journals itself (area TPI).
//
// The settings: a switch; the EDM type (3 reflectorless, any other value a prism); the EDM mode (a pair of
// type and mode the instrument refuses leaves the mode unchanged and answers false); a third and a fifth
// value whose meaning is the instrument's; the reflector height with a second value; the reflector by name.

#include "HalString.h"
#include "PlatformApi.h"

#include <string>

namespace TPI {

constexpr int EDM_TYPE_PRISM = 2;
constexpr int EDM_TYPE_REFLECTORLESS = 3;

class PLATFORM_API MeasConfigC {
public:
    MeasConfigC();

    // False (the object unchanged) through the test hook.
    bool Get();
    // False (the instrument unchanged) through the test hook.
    bool Activate();

    bool SetSwitch(bool on);
    bool GetSwitch() const;
    // False, unchanged, for the reflectorless type on an instrument without that capability.
    bool SetEdmType(int type);
    int GetEdmType() const;
    // False, unchanged, when the instrument refuses the pair (current EDM type, mode).
    bool SetEdmMode(int mode);
    int GetEdmMode() const;
    bool SetThirdValue(int value);
    int GetThirdValue() const;
    bool SetFifthValue(int value);
    int GetFifthValue() const;
    bool SetReflectorHeight(float height, int mode);
    float GetReflectorHeight() const;
    int GetReflectorHeightMode() const;
    bool SetReflector(const StringC& name);
    StringC GetReflector() const;
    // EDM type, EDM mode and third value.
    void GetFieldValues(int& edmType, int& edmMode, int& thirdValue) const;

    // The values, for the platform, without journal.
    struct Values {
        bool on = true;
        int edmType = EDM_TYPE_PRISM;
        int edmMode = 2;
        int thirdValue = 2;
        int fifthValue = 1;
        float reflectorHeight = 0.0f;
        int reflectorHeightMode = 2;
        std::wstring reflector = L"Rerez Circ Prism";
    };
    const Values& values() const { return m_values; }
    void setValues(const Values& values) { m_values = values; }

private:
    Values m_values;
};

} // namespace TPI
