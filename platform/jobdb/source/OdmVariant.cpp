/*
 * Holds one value of type short, int, double, text or bool, or nothing, and converts it on
 * reading. The setters clear first and then fill the type and the one member that carries it;
 * short, int and bool share the integer member. Numeric getters go through integer(), which cuts
 * doubles and refuses texts and empty variants, and the narrow ones then check the range. A
 * conversion that cannot be made raises DB_ERROR_CONVERSION instead of giving a default.
 */
#include "OdmVariant.h"

#include "HalUnicode.h"
#include "OdmError.h"
#include "PltJournal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ODM {
namespace {

[[noreturn]] void conversionError(const char* what) {
    throw DbErrorC(DB_ERROR_CONVERSION, what);
}

template <typename Int> Int checked(long long value) {
    // Compared as long long before the cast, so nothing wraps: for short, 32767 passes and 32768
    // raises.
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
        conversionError("the value does not fit the integer type");
    }
    return static_cast<Int>(value);
}

std::wstring numberText(double value) {
    char buffer[64];
    // Gives the shortest digits that read back as the same double, independent of the locale: 0.1
    // becomes "0.1". The buffer gets no terminating zero, so the string is built from the range up
    // to end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return PLT::WidenUtf8(ec == std::errc() ? std::string(buffer, end) : std::string("nan"));
}

} // namespace

void DbVariantC::Clear() {
    *this = DbVariantC();
}

void DbVariantC::SetShort(short value) {
    Clear();
    m_type = TYPE_SHORT;
    m_integer = value;
}

void DbVariantC::SetInt(int value) {
    Clear();
    m_type = TYPE_INT;
    m_integer = value;
}

void DbVariantC::SetDouble(double value) {
    Clear();
    m_type = TYPE_DOUBLE;
    m_double = value;
}

void DbVariantC::SetText(const wchar_t* text) {
    Clear();
    m_type = TYPE_TEXT;
    // A null pointer is stored as an empty text, which is still of type text and not an empty
    // variant.
    m_text = text ? text : L"";
}

void DbVariantC::SetText(const StringC& text) {
    Clear();
    m_type = TYPE_TEXT;
    m_text = text.StdString();
}

void DbVariantC::SetBool(bool value) {
    Clear();
    m_type = TYPE_BOOL;
    m_integer = value ? 1 : 0;
}

// The value as an integer: doubles only when finite and inside the range of long long, cut towards zero.
long long DbVariantC::integer() const {
    switch (m_type) {
        case TYPE_SHORT:
        case TYPE_INT:
        case TYPE_BOOL:
            return m_integer;
        case TYPE_DOUBLE:
            // 2^63 is exactly representable; every double below it in magnitude converts.
            if (!std::isfinite(m_double) || m_double >= 9223372036854775808.0 ||
                m_double < -9223372036854775808.0) {
                conversionError("the double does not convert to an integer");
            }
            return static_cast<long long>(m_double);
        case TYPE_TEXT:
            conversionError("a text does not read as a number");
        default:
            conversionError("the variant is empty");
    }
}

short DbVariantC::GetShort() const {
    return checked<short>(integer());
}

int DbVariantC::GetInt() const {
    return checked<int>(integer());
}

double DbVariantC::GetDouble() const {
    // A double is returned directly, which keeps its fraction and lets NaN and infinity through;
    // integer() would cut or refuse them.
    return m_type == TYPE_DOUBLE ? m_double : static_cast<double>(integer());
}

bool DbVariantC::GetBool() const {
    // Doubles are compared uncut, so 0.4 is true; through integer() it would become 0 and read as
    // false.
    return m_type == TYPE_DOUBLE ? m_double != 0.0 : integer() != 0;
}

StringC DbVariantC::GetText() const {
    switch (m_type) {
        case TYPE_TEXT:
            return StringC(m_text);
        case TYPE_DOUBLE:
            return StringC(numberText(m_double));
        case TYPE_BOOL:
            return StringC(m_integer ? L"true" : L"false");
        case TYPE_SHORT:
        case TYPE_INT:
            return StringC(std::to_wstring(m_integer));
        default:
            conversionError("the variant is empty");
    }
}

bool DbVariantC::operator==(const DbVariantC& other) const {
    // Types must match before values count: short 5 and int 5 are unequal, though both are held in
    // the integer member.
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
        case TYPE_DOUBLE:
            return m_double == other.m_double;
        case TYPE_TEXT:
            return m_text == other.m_text;
        default:
            return m_integer == other.m_integer;
    }
}

std::string journalText(const DbVariantC& value) {
    // Each getter is called only for its own type, so journalling a variant never runs into a
    // conversion error.
    switch (value.GetType()) {
        case DbVariantC::TYPE_SHORT:
            return "short(" + PLT::journalText(value.GetShort()) + ")";
        case DbVariantC::TYPE_INT:
            return "int(" + PLT::journalText(value.GetInt()) + ")";
        case DbVariantC::TYPE_DOUBLE:
            return "double(" + PLT::journalText(value.GetDouble()) + ")";
        case DbVariantC::TYPE_TEXT:
            return "text(" + PLT::journalText(value.GetText().StdString()) + ")";
        case DbVariantC::TYPE_BOOL:
            return std::string("bool(") + (value.GetBool() ? "true" : "false") + ")";
        default:
            return "empty";
    }
}

} // namespace ODM
