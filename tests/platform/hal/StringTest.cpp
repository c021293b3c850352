/*
 * Pins down the wide string class: building and copying, ordering as a map key, and printf-like
 * formatting. Most checks run through tables that pair a string with the std::wstring it must
 * equal, so a new case is one more row. Formatting follows its own conventions for text arguments
 * and does not depend on the C library's reading of %s. The last test makes sure that such value
 * operations leave the call journal empty.
 */
#include "PlatformTest.h"

#include "HalString.h"
#include "PltJournal.h"

#include <gmock/gmock.h>

#include <climits>
#include <map>

namespace {

class StringTest : public PLT::test::PlatformTest {};

TEST_F(StringTest, BuildsFromWideTextAndCopiesDeeply) {
    // A typed null, so that the constructor taking a wide pointer is chosen; it must give an empty
    // string.
    const wchar_t* none = nullptr;
    struct Case {
        StringC string;
        std::wstring text;
    };
    const Case cases[] = {
        {StringC(), L""},
        {StringC(none), L""},
        {StringC(L""), L""},
        {StringC(L"Profil \u00E4\u2800\U0001F600"), L"Profil \u00E4\u2800\U0001F600"},
        {StringC(std::wstring(L"a\0b", 3)), std::wstring(L"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.string.StdString(), c.text);
        EXPECT_EQ(c.string.Length(), static_cast<int>(c.text.size()));
        EXPECT_EQ(c.string.IsEmpty(), c.text.empty());
        // Data() must give a usable pointer even for an empty string, since callers pass it
        // straight on to Format.
        ASSERT_NE(c.string.Data(), nullptr);
        // Built from pointer and length, because the case with an embedded null character would
        // otherwise end after its first letter.
        EXPECT_EQ(std::wstring(c.string.Data(), c.text.size()), c.text);
    }
    // One wchar_t per code point: the emoji is one character.
    EXPECT_EQ(StringC(L"\U0001F600").Length(), 1);

    StringC original(L"Ulm");
    StringC copy(original);
    StringC assigned;
    assigned = original;
    // Changes the source after both copies were made; if they shared its text in a visible way,
    // they would now read Bern.
    original = StringC(L"Bern");
    EXPECT_EQ(copy, StringC(L"Ulm"));
    EXPECT_EQ(assigned, StringC(L"Ulm"));
    EXPECT_NE(copy, original);
}

TEST_F(StringTest, OrdersByCodePointAsAMapKey) {
    std::map<StringC, int> points;
    points[StringC(L"b")] = 1;
    points[StringC(L"\u00E4")] = 2; // U+00E4 after every ASCII letter
    points[StringC(L"B")] = 3;
    points[StringC(L"")] = 4;
    points[StringC(L"ba")] = 5;
    points[StringC(L"b")] = 6; // same key
    std::vector<std::wstring> keys;
    for (const auto& [key, value] : points) {
        keys.push_back(key.StdString());
    }
    // Six assignments leave five keys, as the second one for b replaces its value 1 with 6. Upper
    // case sorts before lower case, and a prefix before the longer text.
    EXPECT_THAT(keys, ::testing::ElementsAre(L"", L"B", L"b", L"ba", L"\u00E4"));
    EXPECT_EQ(points[StringC(L"b")], 6);
    EXPECT_FALSE(StringC(L"a") < StringC(L"a"));
}

TEST_F(StringTest, FormatFollowsTheDeviceConventions) {
    const wchar_t* wideNone = nullptr;
    const char* narrowNone = nullptr;
    const StringC label(L"Hz");
    struct Case {
        StringC formatted;
        std::wstring expected;
    };
    // %s and %ls take wide text, %hs and %S narrow text. The h sizes cut the number down: 70000 as
    // %hd is 70000 - 65536 = 4464, and 300 as %hhu is 300 - 256 = 44. 2.25 is exact in binary, so
    // one decimal rounds the tie to the even digit, 2.2. An unknown or unfinished conversion is
    // copied as it stands.
    const Case cases[] = {
        {StringC::Format(L"%s: %s", label.Data(), L"100.0000"), L"Hz: 100.0000"},
        {StringC::Format(L"%hs-%hs", "ORX", "\xC3\xA4"), L"ORX-\u00E4"},
        {StringC::Format(L"%hs", "\xE9t\xE9"), L"\u00E9t\u00E9"}, // not UTF-8: Latin-1
        {StringC::Format(L"%ls|%S", L"wide", "narrow"), L"wide|narrow"},
        {StringC::Format(L"%d.%d", 6, 8), L"6.8"},
        {StringC::Format(L"%.3f", 1.0), L"1.000"},
        {StringC::Format(L"%.3f", -2.0005), L"-2.001"},
        {StringC::Format(L"ZEP_%d_%d_%d", 1, 2, 30), L"ZEP_1_2_30"},
        {StringC::Format(L"[%5s|%-5s|%.2s]", L"ab", L"cd", L"efg"), L"[   ab|cd   |ef]"},
        {StringC::Format(L"[%*d|%-*d|%.*f]", 4, 7, 3, 8, 1, 2.25), L"[   7|8  |2.2]"},
        {StringC::Format(L"%c%hc%lc", L'\u00E4', 'o', L'x'), L"\u00E4ox"},
        {StringC::Format(L"%ld %lld %I64d %hd %hhu", -5L, 1LL << 40, -(1LL << 40), 70000, 300),
         L"-5 1099511627776 -1099511627776 4464 44"},
        {StringC::Format(L"%u %x %X %o %05d %+d", 4000000000u, 255u, 255u, 8u, 42, 3),
         L"4000000000 ff FF 10 00042 +3"},
        {StringC::Format(L"%zu %e %g %%", static_cast<std::size_t>(12), 12345.678, 0.0001),
         L"12 1.234568e+04 0.0001 %"},
        {StringC::Format(L"%s %hs", wideNone, narrowNone), L"(null) (null)"},
        {StringC::Format(L"unfinished %"), L"unfinished %"},
        {StringC::Format(L"%y stays"), L"%y stays"},
        {StringC::Format(L"%d", INT_MIN), L"-2147483648"},
        {StringC::Format(nullptr), L"(null)"},
        {StringC::Format(L""), L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.formatted.StdString(), c.expected);
    }
}

TEST_F(StringTest, FormatNeverWritesThroughPercentN) {
    int untouched = 17;
    // %n produces no output and leaves its target alone, so the text on both sides of it simply
    // joins up.
    EXPECT_EQ(StringC::Format(L"ab%ncd", &untouched).StdString(), L"abcd");
    EXPECT_EQ(untouched, 17);
}

TEST_F(StringTest, ValueOperationsAreNotJournalled) {
    StringC a(L"x");
    StringC b = a;
    (void)(a < b);
    (void)StringC::Format(L"%d", 1);
    EXPECT_EQ(PLT::Journal::size(), 0u);
}

} // namespace
