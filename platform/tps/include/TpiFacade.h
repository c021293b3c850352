#pragma once

// The total-station facade: the laser pointer, the capability query and the instrument's information.
// Every call journals itself (area TPI).
//
// platform.json: "instrument": {"numberText": "1234567", "version": {"major": 3, "minor": 20}}
// (defaults "0" and 1.0).

#include "HalString.h"
#include "PlatformApi.h"

#include <cstdint>

namespace TPI {

// The instrument's laser pointer (also the guidance laser's on/off switch); off at start.
class PLATFORM_API LaserPointer {
public:
    static void SwitchOn();
    static void SwitchOff();
    static bool IsOn();
};

constexpr int CAPABILITY_REFLECTORLESS = 4;

// 4: reflectorless distance measuring (the scene's capability, unless the test hook removes it); any other
// number: false.
PLATFORM_API bool HasCapability(int capability);

class PLATFORM_API VersionC {
public:
    VersionC() = default;
    VersionC(std::uint16_t major, std::uint16_t minor) : m_major(major), m_minor(minor) {}
    std::uint16_t GetMajor() const { return m_major; }
    std::uint16_t GetMinor() const { return m_minor; }

private:
    std::uint16_t m_major = 1;
    std::uint16_t m_minor = 0;
};

class PLATFORM_API InstrumentInfoC {
public:
    InstrumentInfoC() = default;
    InstrumentInfoC(const StringC& numberText, const VersionC& version)
        : m_numberText(numberText), m_version(version) {}
    const StringC& GetNumberText() const { return m_numberText; }
    const VersionC& GetVersion() const { return m_version; }

private:
    StringC m_numberText = StringC(L"0");
    VersionC m_version;
};

PLATFORM_API InstrumentInfoC GetInstrumentInfo();

} // namespace TPI
