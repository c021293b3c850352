/*
 * Checks the conversion between UTF-8 and wide text in both directions. Widening loses nothing: a
 * byte that is not part of a valid sequence becomes the Latin-1 character of the same value.
 * Narrowing puts U+FFFD in place of a value that is no code point.
 */
#include "HalUnicode.h"

#include <gtest/gtest.h>

namespace {

TEST(UnicodeTest, WidensUtf8AndReadsStrayBytesAsLatin1) {
    struct Case {
        std::string narrow;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"abc", L"abc"},
        {"\xC3\xA4\xE2\x80\x94\xF0\x9F\x98\x80", L"\u00E4\u2014\U0001F600"},
        {"\xE9", L"\u00E9"},                     // lone Latin-1 byte
        {"a\xC3", L"a\u00C3"},                   // sequence cut off
        {"\xED\xA0\x80", L"\u00ED\u00A0\u0080"}, // an encoded surrogate is no code point
        {"\xC0\xAF", L"\u00C0\u00AF"},           // overlong form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PLT::WidenUtf8(c.narrow), c.wide);
    }
}

TEST(UnicodeTest, NarrowsToUtf8AndReplacesWhatIsNoCodePoint) {
    EXPECT_EQ(PLT::NarrowUtf8(L"\u00E4\U0001F600"), "\xC3\xA4\xF0\x9F\x98\x80");
    // A lone surrogate, the first value above the last code point 0x10FFFF, and a negative value;
    // the expected bytes EF BF BD are U+FFFD in UTF-8.
    EXPECT_EQ(PLT::NarrowUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(PLT::NarrowUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
    EXPECT_EQ(PLT::NarrowUtf8(std::wstring(1, static_cast<wchar_t>(-1))), "\xEF\xBF\xBD");
    EXPECT_EQ(PLT::WidenUtf8(PLT::NarrowUtf8(L"Stra\u00DFe")), L"Stra\u00DFe");
}

} // namespace
