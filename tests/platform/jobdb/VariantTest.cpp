/*
 * Checks the conversions of DbVariantC and its storage as an attribute. The setter used decides
 * the type, and a getter either converts the held value or raises a conversion error. The last
 * test writes values into a named result, closes the jobs and compares what the reopened file
 * gives back, so value and type must both survive storage.
 */
#include "JobTest.h"

#include <cmath>
#include <limits>

namespace {

using ODM::DbVariantC;

class VariantTest : public PLT::test::JobTest {};

DbVariantC shortValue(short v) {
    DbVariantC value;
    value.SetShort(v);
    return value;
}
DbVariantC intValue(int v) {
    DbVariantC value;
    value.SetInt(v);
    return value;
}
DbVariantC doubleValue(double v) {
    DbVariantC value;
    value.SetDouble(v);
    return value;
}
DbVariantC textValue(const wchar_t* v) {
    DbVariantC value;
    value.SetText(StringC(v));
    return value;
}
DbVariantC boolValue(bool v) {
    DbVariantC value;
    value.SetBool(v);
    return value;
}

TEST_F(VariantTest, StartsEmptyAndReadsAsNothing) {
    const DbVariantC empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetType(), 0);
    EXPECT_EQ(errorOf([&] { empty.GetInt(); }).GetCode(), ODM::DB_ERROR_CONVERSION);
    EXPECT_EQ(errorOf([&] { empty.GetText(); }).GetCode(), ODM::DB_ERROR_CONVERSION);
}

TEST_F(VariantTest, ReadsConvertBetweenNumbersAndToText) {
    struct Case {
        DbVariantC value;
        int type;
        int asInt;
        double asDouble;
        bool asBool;
        const wchar_t* asText;
    };
    // Doubles lose their fraction towards zero when read as int, 2.75 giving 2 and -2.75 giving
    // -2, and numbers other than zero read as true, -3 included. The doubles used are exact in
    // binary, so GetDouble can be compared for equality.
    const Case cases[] = {
        {shortValue(-3), 3, -3, -3.0, true, L"-3"},     {intValue(70000), 5, 70000, 70000.0, true, L"70000"},
        {doubleValue(2.75), 8, 2, 2.75, true, L"2.75"}, {doubleValue(-2.75), 8, -2, -2.75, true, L"-2.75"},
        {boolValue(true), 11, 1, 1.0, true, L"true"},   {boolValue(false), 11, 0, 0.0, false, L"false"},
        {intValue(0), 5, 0, 0.0, false, L"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.value.GetType(), c.type);
        EXPECT_EQ(c.value.GetInt(), c.asInt);
        EXPECT_EQ(c.value.GetDouble(), c.asDouble);
        EXPECT_EQ(c.value.GetBool(), c.asBool);
        EXPECT_EQ(c.value.GetText(), StringC(c.asText));
    }
    EXPECT_EQ(textValue(L"Ü 12").GetText(), StringC(L"Ü 12"));
}

TEST_F(VariantTest, ReadsThatDoNotConvertRaise) {
    // Text is not parsed as a number or bool even when it looks like one, and a number must fit
    // the type asked for: 70000 is above the short limit of 32767 and 3e9 above the int limit of
    // 2147483647.
    const std::function<void()> bad[] = {
        [] { textValue(L"12").GetInt(); },
        [] { textValue(L"1.5").GetDouble(); },
        [] { textValue(L"true").GetBool(); },
        [] { doubleValue(std::nan("")).GetInt(); },
        [] { doubleValue(std::numeric_limits<double>::infinity()).GetShort(); },
        [] { doubleValue(3e9).GetInt(); },
        [] { intValue(70000).GetShort(); },
        [] { doubleValue(1e300).GetInt(); },
    };
    for (std::size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(errorOf(bad[i]).GetCode(), ODM::DB_ERROR_CONVERSION);
    }
}

TEST_F(VariantTest, CopiesAreIndependent) {
    DbVariantC original = textValue(L"Comment");
    DbVariantC copy = original;
    original.SetInt(4);
    EXPECT_EQ(copy.GetType(), DbVariantC::TYPE_TEXT);
    EXPECT_EQ(copy.GetText(), StringC(L"Comment"));
    copy = original;
    EXPECT_EQ(copy, original);
}

TEST_F(VariantTest, EveryTypeRoundTripsThroughAnAttribute) {
    // Holds edge values: the lowest short and int, 0.1, which has no exact binary form and would
    // show rounding, and an empty text, which must come back as text and not as an empty variant.
    const std::pair<const char*, DbVariantC> values[] = {
        {"short", shortValue(-32768)},
        {"int", intValue(-2147483647 - 1)},
        {"double", doubleValue(0.1)},
        {"negativeZero", doubleValue(-0.0)},
        {"large", doubleValue(1.2345678901234567e300)},
        {"text", textValue(L"Querprofil Süd – 12 ✓")},
        {"emptyText", textValue(L"")},
        {"true", boolValue(true)},
        {"false", boolValue(false)},
    };
    ODM::DbGenericResultC* result = namedResult(job(), "Record");
    for (const auto& [key, value] : values) {
        result->WriteAttribute(key, value);
    }
    // Read back from the file, not from anything this process kept.
    PLT::JobDatabases::closeAll();
    ODM::DbGenericResultC* reread = namedResult(job(), "Record");
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        // Made new in each round, so a value left from the previous key cannot pass for this one.
        DbVariantC read;
        ASSERT_TRUE(reread->ReadAttribute(key, read));
        EXPECT_EQ(read.GetType(), value.GetType());
        EXPECT_EQ(read, value);
    }
    DbVariantC zero;
    ASSERT_TRUE(reread->ReadAttribute("negativeZero", zero));
    // 0.0 and -0.0 compare equal as doubles, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(zero.GetDouble()));
}

} // namespace
