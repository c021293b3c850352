#pragma once

// Conversions between UTF-8 narrow text and wide text of code points (32-bit wchar_t), lenient in both
// directions, for the platform's own use: text files, narrow format arguments, paths and journal texts.

#include "PlatformApi.h"

#include <string>

namespace PLT {

// Decodes UTF-8; a byte that does not start a valid sequence stands for itself (Latin-1: 0xE9 is U+00E9).
PLATFORM_API std::wstring WidenUtf8(const std::string& text);
// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF, no
// sequence cut off at the end).
PLATFORM_API bool IsUtf8(const std::string& text);
// Encodes as UTF-8; a value that is no code point (a surrogate, above U+10FFFF, negative) becomes U+FFFD.
PLATFORM_API std::string NarrowUtf8(const std::wstring& text);

} // namespace PLT
