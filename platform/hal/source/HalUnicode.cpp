#include "HalUnicode.h"

#include <utf8.h>

#include <cstdint>
#include <iterator>

namespace PLT {
namespace {

bool isCodePoint(std::uint32_t cp) {
    return cp <= 0x10FFFFu && (cp < 0xD800u || cp > 0xDFFFu);
}

} // namespace

std::wstring WidenUtf8(const std::string& text) {
    std::wstring wide;
    wide.reserve(text.size());
    auto it = text.begin();
    while (it != text.end()) {
        const auto start = it;
        try {
            wide.push_back(static_cast<wchar_t>(utf8::next(it, text.end())));
        } catch (const utf8::exception&) {
            it = start + 1;
            wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*start)));
        }
    }
    return wide;
}

bool IsUtf8(const std::string& text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string NarrowUtf8(const std::wstring& text) {
    std::string narrow;
    narrow.reserve(text.size());
    auto out = std::back_inserter(narrow);
    for (wchar_t c : text) {
        const auto cp = static_cast<std::uint32_t>(c);
        out = utf8::append(isCodePoint(cp) ? cp : 0xFFFDu, out);
    }
    return narrow;
}

} // namespace PLT
