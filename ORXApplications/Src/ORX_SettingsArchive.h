#pragma once

// The pieces every settings record of the plug-in is written and read with. A wide text is its length
// (an int), then the text; it is read by the one bounded reader of the business library
// (SettingsArchiveHelper), which refuses a length below 0, above the field's maximum or beyond what the
// archive still holds before any buffer is made.

#include "HalString.h"

#include <SettingsArchiveHelper.h>

namespace CPI {
class ConfigSetArchiveC;
}
namespace zeplib {
class CZ3DCoordinate;
}

namespace ORXApplications {

class CSettingsArchive {
public:
    static void writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text);
    // False, text unchanged, when the length is refused or the text cannot be read.
    static bool readWString(CPI::ConfigSetArchiveC& archive, StringC& text,
                            int maxLength = ORXApplicationsBusiness::SettingsArchiveHelper::NO_MAXIMUM);
    // A count of stored items each at least one byte long: false when negative or beyond the bytes
    // the archive still holds.
    static bool isPlausibleCount(const CPI::ConfigSetArchiveC& archive, int count);
    // An enumeration or a short value held as an int and stored as a 16-bit signed integer: narrowed
    // on writing (70000 is stored as 4464), read back sign-extended. False, value unchanged, when the
    // item cannot be read.
    static void writeEnum(CPI::ConfigSetArchiveC& archive, int value);
    static bool readEnum(CPI::ConfigSetArchiveC& archive, int& value);
    // A coordinate as three doubles: east, north, elevation (metres). Read whole or not at all.
    static void writeCoordinate(CPI::ConfigSetArchiveC& archive, const zeplib::CZ3DCoordinate& point);
    static bool readCoordinate(CPI::ConfigSetArchiveC& archive, zeplib::CZ3DCoordinate& point);
};

} // namespace ORXApplications
