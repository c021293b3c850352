#pragma once

// The wide text of a settings record: its length n (an int item), then the text item itself. Every
// record of the system, in this library and in the plug-in, reads and writes its texts here, so one
// check guards them all.
//
// readWString takes the length first and refuses it before any buffer is made when it is negative,
// above the field's own maximum, or above the number of bytes the archive still holds; then the text
// item, into a buffer of n + 1 characters. Any refusal answers false and leaves
// the caller's text as it was; the caller's record stops reading there, so the fields after it keep
// their values too.

#include "ORXBusinessApi.h"

#include "HalString.h"

#include <climits>

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API SettingsArchiveHelper {
public:
    // For a field without a maximum of its own: only the bytes left bound it.
    static constexpr int NO_MAXIMUM = INT_MAX;

    static void writeWString(CPI::ConfigSetArchiveC& archive, const StringC& text);
    static bool readWString(CPI::ConfigSetArchiveC& archive, StringC& text, int maxLength = NO_MAXIMUM);
};

} // namespace ORXApplicationsBusiness
