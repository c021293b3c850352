// Text conversions: UTF-8 in both strictnesses, the platform string, integers and the comparisons.

#include "StringHelper.h"

#include <gtest/gtest.h>

#include <climits>
#include <exception>
#include <string>
#include <vector>

using ORXApplicationsBusiness::StringHelper;

namespace {

// Checks the text conversions with tables of inputs and expected results. Two pairs of UTF-8
// conversions are set against each other: fomUtf8 and toUtf8 throw on anything malformed, while
// toStdWString and toStdString substitute and carry on. Wide text holds one code point per
// element, so the expected values rely on a wchar_t wide enough for U+1F600. The platform string,
// integer, comparison and prefix tests follow, partly using the lenient conversions to build their
// wide inputs.
const std::string kBom = "\xEF\xBB\xBF";

TEST(StringHelper, FomUtf8DecodesToCodePointsAndDropsALeadingByteOrderMark) {
    struct Case {
        std::string utf8;
        std::wstring text;
    };
    // The mark is joined to the letters with + because a and b are hexadecimal digits and would be
    // swallowed by an escape directly before them. With two marks in front, the second stays in
    // the text as U+FEFF.
    const std::vector<Case> cases = {
        {kBom + "a", L"a"},
        {"a", L"a"},
        {"", L""},
        {kBom, L""},
        {"caf\xC3\xA9", L"caf\u00E9"},
        {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        // Only a leading mark is dropped.
        {"a" + kBom, L"a\uFEFF"},
        {kBom + kBom + "b", L"\uFEFFb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::fomUtf8(c.utf8), c.text) << c.utf8;
    }
}

TEST(StringHelper, FomUtf8ThrowsOnTextThatIsNotUtf8) {
    // The last entry is split into two literals for the same reason: written together, the b would
    // become part of the \xFF escape.
    const std::vector<std::string> invalid = {
        "\xE9",             // Latin-1 byte
        "caf\xC3",          // incomplete sequence at the end
        "\xC0\xAF",         // overlong
        "\xED\xA0\x80",     // encoded surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "a\xFF"
        "b",
    };
    for (const std::string& text : invalid) {
        // The text is printed with escapes, since the raw bytes are not valid UTF-8 and could
        // garble the test output.
        EXPECT_THROW(StringHelper::fomUtf8(text), std::exception) << testing::PrintToString(text);
    }
}

TEST(StringHelper, ToUtf8EncodesCodePointsAndRoundTripsBeyondTheBasicPlane) {
    EXPECT_EQ(StringHelper::toUtf8(L""), "");
    EXPECT_EQ(StringHelper::toUtf8(L"caf\u00E9"), "caf\xC3\xA9");
    const std::wstring emoji(1, static_cast<wchar_t>(0x1F600));
    EXPECT_EQ(StringHelper::toUtf8(emoji), "\xF0\x9F\x98\x80");
    const std::wstring mixed = L"Stollen \u00C4rger \u2014 " + emoji + L" 12.5";
    const std::wstring back = StringHelper::fomUtf8(StringHelper::toUtf8(mixed));
    EXPECT_EQ(back, mixed);
    // One element rather than a surrogate pair.
    EXPECT_EQ(StringHelper::fomUtf8("\xF0\x9F\x98\x80").size(), 1u);
}

TEST(StringHelper, ToUtf8ThrowsOnAValueThatIsNoCodePoint) {
    // The first and last surrogate, the first value above U+10FFFF, and a value with all bits set.
    // Each follows a valid letter, so a good start must not let the bad value through.
    for (const wchar_t c : {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDFFF),
                            static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)}) {
        EXPECT_THROW(StringHelper::toUtf8(std::wstring(L"a") + c), std::exception) << static_cast<long>(c);
    }
}

TEST(StringHelper, NarrowTextWidensAsUtf8WithStrayBytesAsLatin1) {
    struct Case {
        std::string narrow;
        std::wstring wide;
    };
    // A byte that starts no complete, valid sequence becomes the character of the same number, and
    // decoding resumes at the very next byte. In E9 C3 A9, the E9 stands alone because C3 cannot
    // continue it, and C3 A9 then still decodes as one character. The encoded surrogate, which
    // fomUtf8 rejects, becomes three characters here.
    const std::vector<Case> cases = {
        {"", L""},
        {"abc", L"abc"},
        {"\xE9", L"\u00E9"}, // not 0xFFE9
        {"caf\xC3\xA9", L"caf\u00E9"},
        {"\xE9\xC3\xA9", L"\u00E9\u00E9"},
        {"\xF0\x9F", L"\u00F0\u009F"}, // a cut sequence: each byte for itself
        {"\xF0\x9F\x98\x80!", std::wstring(1, static_cast<wchar_t>(0x1F600)) + L"!"},
        {"\xED\xA0\x80", L"\u00ED\u00A0\u0080"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::toStdWString(c.narrow), c.wide) << testing::PrintToString(c.narrow);
    }
}

TEST(StringHelper, WideTextNarrowsAsUtf8WithNonCodePointsAsQuestionMarks) {
    EXPECT_EQ(StringHelper::toStdString(std::wstring(L"caf\u00E9")), "caf\xC3\xA9");
    EXPECT_EQ(StringHelper::toStdString(std::wstring(1, static_cast<wchar_t>(0x1F600))), "\xF0\x9F\x98\x80");
    // Built up by appending, because a literal cannot name a surrogate or a value beyond U+10FFFF.
    std::wstring bad = L"a";
    bad += static_cast<wchar_t>(0xD800);
    bad += static_cast<wchar_t>(0x110000);
    bad += static_cast<wchar_t>(-5);
    bad += L"b";
    // One question mark for each bad value, where toUtf8 would throw; the letters around them are
    // kept.
    EXPECT_EQ(StringHelper::toStdString(bad), "a???b");
}

TEST(StringHelper, PlatformStringsConvertLikeTheirWideText) {
    const StringC platform(L"Ortsbrust \u00C4");
    EXPECT_EQ(StringHelper::toStdWString(platform), L"Ortsbrust \u00C4");
    EXPECT_EQ(StringHelper::toStdString(platform), "Ortsbrust \xC3\x84");
    EXPECT_EQ(StringHelper::toRerezString(std::wstring(L"Ortsbrust \u00C4")), platform);
    EXPECT_EQ(StringHelper::toRerezString(std::string("Ortsbrust \xC3\x84")), platform);
    // A stray Latin-1 byte is widened here too, so this conversion follows the lenient rule and
    // does not throw.
    EXPECT_EQ(StringHelper::toRerezString(std::string("\xE9")), StringC(L"\u00E9"));
    EXPECT_TRUE(StringHelper::toRerezString(std::string()).IsEmpty());
    EXPECT_EQ(StringHelper::toStdString(StringC()), "");
}

TEST(StringHelper, IntegersAreWrittenInDecimalWithoutGrouping) {
    struct Case {
        int value;
        std::string text;
    };
    // INT_MIN is the case that breaks a conversion which negates the number first, as its positive
    // counterpart does not fit into an int.
    const std::vector<Case> cases = {
        {-42, "-42"}, {0, "0"}, {1234567, "1234567"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::toStdString(c.value), c.text);
        EXPECT_EQ(StringHelper::toStdWString(c.value), StringHelper::toStdWString(c.text));
    }
}

TEST(StringHelper, CaseInsensitiveEqualNeedsTheSameLength) {
    struct Case {
        std::wstring a, b;
        bool equal;
    };
    // Unequal lengths appear in both orders, because a comparison running only over the first
    // text's length would accept "abc" against "abcd" but not the reverse.
    const std::vector<Case> cases = {
        {L"", L"", true},        {L"Abc", L"aBC", true}, {L"abc", L"abcd", false}, {L"abcd", L"abc", false},
        {L"abc", L"abd", false}, {L"", L"a", false},     {L"A-1", L"a-1", true},   {L"tube", L"TUBE", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::caseInsensitiveEqual(c.a, c.b), c.equal)
            << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
    }
}

TEST(StringHelper, StartsWithComparesThePrefixOnly) {
    struct Case {
        std::string text, prefix;
        bool starts;
    };
    // Covers a prefix longer than the text, which must not be read past the end, an empty prefix,
    // which always matches, a match that is not at the start, and a difference in case, which
    // counts.
    const std::vector<Case> cases = {
        {"abc", "abcd", false}, {"abc", "", true},    {"", "", true},      {"", "a", false},
        {"abc", "ab", true},    {"abc", "abc", true}, {"abc", "b", false}, {"Abc", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::startsWith(c.text, c.prefix), c.starts) << c.text << " / " << c.prefix;
        // The wide overload must agree with the narrow one on the same table.
        EXPECT_EQ(StringHelper::startsWith(StringHelper::toStdWString(c.text),
                                           StringHelper::toStdWString(c.prefix)),
                  c.starts)
            << c.text << " / " << c.prefix;
    }
}

} // namespace
