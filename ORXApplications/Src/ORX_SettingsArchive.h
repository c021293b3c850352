#pragma once

// The pieces every settings record is written and read with: a wide text is its length (an int),
// then the text. A length below 0 or beyond what the archive still holds is refused before any
// buffer is made.

#include "HalString.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSettingsArchive {
public:
    static void writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text);
    // False, text unchanged, when the length or the text cannot be read.
    static bool readWString(CPI::ConfigSetArchiveC& archive, StringC& text);
    // A count of stored items each at least one byte long: false when negative or beyond the bytes
    // the archive still holds.
    static bool isPlausibleCount(const CPI::ConfigSetArchiveC& archive, int count);
};

} // namespace ORXApplications
