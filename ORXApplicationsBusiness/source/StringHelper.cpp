/*
 * Converts text between StringC, std::wstring and std::string, prints integers and compares
 * strings. std::wstring is the hub: StringC and std::string reach each other through it, and each
 * wchar_t is taken as one whole code point. The toStdString and toStdWString text conversions are
 * lenient and put a substitute for what they cannot convert, while fomUtf8 and toUtf8 let utfcpp
 * throw on bad input. Pick the pair by whether bad text should survive or be reported.
 */
#include "StringHelper.h"

#include <utf8.h>

#include <cstdint>
#include <cwctype>
#include <iterator>
#include <sstream>

namespace ORXApplicationsBusiness {

namespace {

// Surrogates (0xD800 to 0xDFFF) and values above 0x10FFFF are refused because utf8::append would
// throw on them. A negative wchar_t wraps to a large unsigned value and is refused too.
bool isCodePoint(wchar_t c) {
    const auto cp = static_cast<std::uint32_t>(c);
    return cp <= 0x10FFFFu && (cp < 0xD800u || cp > 0xDFFFu);
}

// An empty prefix matches every text, and a prefix longer than the text matches none.
template <class Text> bool hasPrefix(const Text& text, const Text& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::string StringHelper::toStdString(const StringC& text) {
    return toStdString(toStdWString(text));
}

StringC StringHelper::toRerezString(const std::string& text) {
    return toRerezString(toStdWString(text));
}

std::wstring StringHelper::toStdWString(const StringC& text) {
    return std::wstring(text.Data());
}

// Only a pointer is passed, not the length, so whatever follows an embedded null character is
// lost.
StringC StringHelper::toRerezString(const std::wstring& text) {
    return StringC(text.c_str());
}

std::string StringHelper::toStdString(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(text.size());
    auto out = std::back_inserter(narrow);
    for (const wchar_t c : text) {
        if (isCodePoint(c)) {
            out = utf8::append(static_cast<std::uint32_t>(c), out);
        } else {
            narrow.push_back('?');
        }
    }
    return narrow;
}

// Accepts any bytes without throwing on bad UTF-8. For example, the bytes 41 E9 give "A" from the
// valid run, then U+00E9, because E9 opens a sequence that is never completed.
std::wstring StringHelper::toStdWString(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    auto it = text.begin();
    while (it != text.end()) {
        // Decode the valid run up to the next byte that starts no valid sequence, then read that
        // byte as Latin-1.
        const auto invalid = utf8::find_invalid(it, text.end());
        utf8::unchecked::utf8to32(it, invalid, std::back_inserter(wide));
        if (invalid == text.end()) {
            break;
        }
        // The cast to unsigned char comes first; where char is signed, byte E9 would otherwise
        // turn into a negative wide character.
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*invalid)));
        it = invalid + 1;
    }
    return wide;
}

std::wstring StringHelper::toStdWString(int value) {
    std::wostringstream out;
    out << value;
    return out.str();
}

std::string StringHelper::toStdString(int value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Folds one character at a time under the current C locale, so texts of different length are never
// equal, even where a language would treat them as the same.
bool StringHelper::caseInsensitiveEqual(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(static_cast<std::wint_t>(a[i])) != std::towlower(static_cast<std::wint_t>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool StringHelper::startsWith(const std::string& text, const std::string& prefix) {
    return hasPrefix(text, prefix);
}

bool StringHelper::startsWith(const std::wstring& text, const std::wstring& prefix) {
    return hasPrefix(text, prefix);
}

std::wstring StringHelper::fomUtf8(const std::string& utf8) {
    std::wstring text;
    text.reserve(utf8.size());
    utf8::utf8to32(utf8.begin(), utf8.end(), std::back_inserter(text));
    // The three bytes of the byte order mark decode to a single wide character, so erasing one
    // character removes it whole.
    if (utf8::starts_with_bom(utf8.begin(), utf8.end())) {
        text.erase(0, 1);
    }
    return text;
}

std::string StringHelper::toUtf8(const std::wstring& text) {
    std::string utf8;
    utf8.reserve(text.size());
    auto out = std::back_inserter(utf8);
    for (const wchar_t c : text) {
        // A negative wchar_t would wrap to a large unsigned value, which utfcpp refuses as well.
        out = utf8::append(static_cast<std::uint32_t>(c), out);
    }
    return utf8;
}

} // namespace ORXApplicationsBusiness
