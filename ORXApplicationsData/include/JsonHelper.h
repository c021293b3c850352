#pragma once

// Lookups of keys in a JSON object for the project-file readers. A missing key throws
// std::runtime_error "not found" (hasValue answers false instead); a value of another type than
// the lookup wants throws as the typed getters of JsonValue do.

#include "JsonValue.h"
#include "ORXDataApi.h"

#include <string>

namespace ORXApplicationsData {

class ORXDATA_API JsonHelper {
public:
    static std::wstring findString(const JsonObject& object, const std::wstring& key);
    // An integer within int; a real (even 0.0) or a bool throws.
    static int findInteger(const JsonObject& object, const std::wstring& key);
    // A real, or an integer converted.
    static double findDouble(const JsonObject& object, const std::wstring& key);
    static bool findBool(const JsonObject& object, const std::wstring& key);
    // A string "year-month-day T hour:minute:second", split at every "-", "T" and ":" with empty
    // pieces dropped; other than six pieces throws "invalid format", a piece that is no integer
    // throws boost::bad_lexical_cast (a std::bad_cast). The six integers go unchecked to the
    // platform's date-time construction (which takes month and day 0), whose value is returned.
    static double findDateTime(const JsonObject& object, const std::wstring& key);
    static bool hasValue(const JsonObject& object, const std::wstring& key);
    static JsonObject findObject(const JsonObject& object, const std::wstring& key);
    static JsonArray findArray(const JsonObject& object, const std::wstring& key);
};

} // namespace ORXApplicationsData
