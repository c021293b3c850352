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
    // An enumeration held as an int and stored as a 16-bit signed integer; read back sign-extended.
    // False, value unchanged, when the item cannot be read.
    static void writeEnum(CPI::ConfigSetArchiveC& archive, int value);
    static bool readEnum(CPI::ConfigSetArchiveC& archive, int& value);
};

} // namespace ORXApplications
