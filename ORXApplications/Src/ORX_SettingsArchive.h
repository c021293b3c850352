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

    // An int field kept as a 16-bit item: narrowed on writing (70000 is stored as 4464), widened
    // with its sign on reading. False, value unchanged, when the item cannot be read.
    static void writeShort(CPI::ConfigSetArchiveC& archive, int value);
    static bool readShort(CPI::ConfigSetArchiveC& archive, int& value);
    // A coordinate as three doubles: east, north, elevation (metres). Read whole or not at all.
    static void writeCoordinate(CPI::ConfigSetArchiveC& archive, const zeplib::CZ3DCoordinate& point);
    static bool readCoordinate(CPI::ConfigSetArchiveC& archive, zeplib::CZ3DCoordinate& point);
};

} // namespace ORXApplications
