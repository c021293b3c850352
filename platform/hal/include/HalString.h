#pragma once

// StringC: the platform's string of Unicode code points (one wchar_t, 32 bits, per code point). A value
// type: copies are independent, and nothing it does is journalled.

#include "PlatformApi.h"

#include <cstdarg>
#include <string>

class PLATFORM_API StringC {
public:
    StringC() = default;
    // A null pointer gives the empty string.
    StringC(const wchar_t* text);
    StringC(const std::wstring& text);
    // The text `number` of text table `table` (HAL_GetText).
    StringC(int table, int number);

    // The characters, zero-terminated; never null.
    const wchar_t* Data() const { return m_text.c_str(); }
    int Length() const { return static_cast<int>(m_text.size()); }
    // Without character data.
    bool IsEmpty() const { return m_text.empty(); }
    const std::wstring& StdString() const { return m_text; }

    bool operator==(const StringC& other) const { return m_text == other.m_text; }
    bool operator!=(const StringC& other) const { return m_text != other.m_text; }
    // Code-point order.
    bool operator<(const StringC& other) const { return m_text < other.m_text; }

    // printf formatting with the device's meaning of the conversions: %s and %c take wide text and
    // characters, %hs and %hc narrow ones (UTF-8; bytes that are not UTF-8 read as Latin-1), %ls and %lc
    // wide. Numbers as in printf; %n writes nothing. A null format or null text argument gives "(null)".
    static StringC Format(const wchar_t* format, ...);
    static StringC FormatV(const wchar_t* format, va_list args);

private:
    std::wstring m_text;
};
