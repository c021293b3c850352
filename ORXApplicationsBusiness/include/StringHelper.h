#pragma once

// Conversions between the platform's string, narrow and wide standard strings, integers and UTF-8,
// and two comparisons.
//
// Wide strings hold Unicode code points (wchar_t is 32 bits). Narrow strings are UTF-8:
// - narrow to wide decodes UTF-8; a byte that does not start a valid sequence stands for itself as
//   a Latin-1 character (0xE9 gives U+00E9), so the conversion never fails;
// - wide to narrow encodes UTF-8; a value that is no code point (a surrogate, above U+10FFFF,
//   negative) becomes "?", so this conversion never fails either.
// fomUtf8 and toUtf8 are the strict forms for project files: they throw a std::exception on text
// that is not UTF-8 or on a value that is no code point.

#include "ORXBusinessApi.h"

#include "HalString.h"

#include <string>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API StringHelper {
public:
    static std::string toStdString(const StringC& text);
    static StringC toRerezString(const std::string& text);
    static std::wstring toStdWString(const StringC& text);
    static StringC toRerezString(const std::wstring& text);

    static std::string toStdString(const std::wstring& text);
    static std::wstring toStdWString(const std::string& text);

    // Decimal, a minus sign for negative values, no grouping.
    static std::wstring toStdWString(int value);
    static std::string toStdString(int value);

    // Same length and equal characters after towlower.
    static bool caseInsensitiveEqual(const std::wstring& a, const std::wstring& b);
    // True for an empty prefix; false when the text is shorter than the prefix.
    static bool startsWith(const std::string& text, const std::string& prefix);
    static bool startsWith(const std::wstring& text, const std::wstring& prefix);

    // Decodes UTF-8 and drops a leading byte-order mark; throws on invalid or incomplete UTF-8.
    static std::wstring fomUtf8(const std::string& utf8);
    // Encodes as UTF-8 without a byte-order mark; throws on a value that is no code point.
    static std::string toUtf8(const std::wstring& text);
};

} // namespace ORXApplicationsBusiness
