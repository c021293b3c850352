#pragma once

// A typed value of the job database, as attributes of generic results hold them. Type codes: 0 empty (at
// start), 3 short, 5 int, 8 double, 9 wide text, 11 bool. A value type: copies are independent and nothing
// is journalled.
//
// Reads convert: numbers and bools into each other (a double into an integer only when it is finite and
// in range, cut towards zero), numbers and bools into their text. Text never reads as a number, and an
// empty variant reads as nothing: both raise ODM::DbErrorC (DB_ERROR_CONVERSION).

#include "HalString.h"
#include "PlatformApi.h"

#include <string>

namespace ODM {

class PLATFORM_API DbVariantC {
public:
    enum Type : int {
        TYPE_EMPTY = 0,
        TYPE_SHORT = 3,
        TYPE_INT = 5,
        TYPE_DOUBLE = 8,
        TYPE_TEXT = 9,
        TYPE_BOOL = 11
    };

    DbVariantC() = default;

    int GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == TYPE_EMPTY; }
    void Clear();

    void SetShort(short value);
    void SetInt(int value);
    void SetDouble(double value);
    // The whole text; a null pointer gives the empty text.
    void SetText(const wchar_t* text);
    void SetText(const StringC& text);
    void SetBool(bool value);

    short GetShort() const;
    int GetInt() const;
    double GetDouble() const;
    bool GetBool() const;
    StringC GetText() const;

    bool operator==(const DbVariantC& other) const;
    bool operator!=(const DbVariantC& other) const { return !(*this == other); }

private:
    long long integer() const;

    int m_type = TYPE_EMPTY;
    long long m_integer = 0; // short, int, bool
    double m_double = 0.0;
    std::wstring m_text;
};

// "empty", "short(3)", "int(5)", "double(0.5)", "text(\"abc\")", "bool(true)": the variant in journal texts
// (found by PLT::journalArgs through the argument's namespace).
PLATFORM_API std::string journalText(const DbVariantC& value);

} // namespace ODM
