// The JSON value layer: strict typed getters, reading UTF-8 text and writing it back.

#include "DataTestSupport.h"

#include "JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ORXApplicationsData;
using data_test::thrownMessage;

namespace {

using Type = JsonValue::Type;

// Which getters a value of each type answers: integers also as reals, nothing else crosses.
TEST(JsonValue, GettersTakeTheirOwnTypeOnly) {
    // One flag per kind of getter. The flag asInt stands for both getInt and getInt64, since the
    // numbers in the table are small enough for either.
    struct Case {
        const char* what;
        JsonValue value;
        bool asBool, asInt, asReal, asString, asObject, asArray;
    };
    // The values are picked to tempt a conversion: 1 could pass for true, 0.0 for an integer and
    // the string "5" for a number. None of these crossings is allowed.
    const Case cases[] = {
        {"null", JsonValue(), false, false, false, false, false, false},
        {"true", JsonValue(true), true, false, false, false, false, false},
        {"integer 1", JsonValue(1), false, true, true, false, false, false},
        {"real 0.0", JsonValue(0.0), false, false, true, false, false, false},
        {"string", JsonValue(L"5"), false, false, false, true, false, false},
        {"object", JsonValue(JsonObject()), false, false, false, false, true, false},
        {"array", JsonValue(JsonArray()), false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const JsonValue& v = c.value;
        // Turns the outcome of a getter into a bool: true if it returned, false if it threw,
        // whatever the message was.
        const auto answers = [](auto&& get) { return thrownMessage(get) == "<no exception>"; };
        EXPECT_EQ(answers([&] { v.getBool(); }), c.asBool) << c.what;
        EXPECT_EQ(answers([&] { v.getInt(); }), c.asInt) << c.what;
        EXPECT_EQ(answers([&] { v.getInt64(); }), c.asInt) << c.what;
        EXPECT_EQ(answers([&] { v.getReal(); }), c.asReal) << c.what;
        EXPECT_EQ(answers([&] { v.getString(); }), c.asString) << c.what;
        EXPECT_EQ(answers([&] { v.getObject(); }), c.asObject) << c.what;
        EXPECT_EQ(answers([&] { v.getArray(); }), c.asArray) << c.what;
    }
    // The message names the type that was found first and the type that was asked for second.
    EXPECT_EQ(thrownMessage([] { JsonValue(0.0).getInt(); }), "JSON value is real, not integer");
    EXPECT_EQ(JsonValue(5).getReal(), 5.0);
}

TEST(JsonValue, IntegersOutsideIntAreRefusedAsInt) {
    // 2 to the power 40 is 1099511627776, too large for a 32-bit int but well inside 64 bits, so
    // the same value must pass one getter and fail the other.
    const JsonValue big(std::int64_t(1) << 40);
    EXPECT_EQ(big.getInt64(), std::int64_t(1) << 40);
    EXPECT_EQ(thrownMessage([&] { big.getInt(); }), "JSON integer out of int range");
    // The limit itself still belongs to the range; a check that is off by one would refuse it.
    EXPECT_EQ(JsonValue(std::numeric_limits<int>::min()).getInt(), std::numeric_limits<int>::min());
    // The constructor throws here, before any getter is called: the largest unsigned 64-bit number
    // has no counterpart in a signed one. The cast to void only discards the result.
    EXPECT_EQ(thrownMessage([] { static_cast<void>(JsonValue(std::numeric_limits<std::uint64_t>::max())); }),
              "JSON integer out of range");
}

TEST(JsonValue, IntegerAndRealNeverEqual) {
    EXPECT_NE(JsonValue(12), JsonValue(12.0));
    // An int and a long with the same number give equal values, so the width of the C++ type
    // leaves no trace in the comparison.
    EXPECT_EQ(JsonValue(12), JsonValue(12L));
    EXPECT_NE(JsonValue(L"a"), JsonValue(L"b"));
    EXPECT_EQ(JsonValue(JsonArray{1, L"x", true}), JsonValue(JsonArray{1, L"x", true}));
}

TEST(JsonValue, CopiesAreDeepAndMovesLeaveNull) {
    JsonValue original(JsonObject{{L"list", JsonArray{1, 2}}});
    JsonValue copy = original;
    // Changes a list two levels down in the copy. If the copy shared its containers with the
    // original, the size checked next would be 3.
    copy.getObject()[L"list"].getArray().push_back(3);
    EXPECT_EQ(original.getObject().at(L"list").getArray().size(), 2u);

    JsonValue moved = std::move(copy);
    // Reading the source after the move is intended: being null afterwards is a promise of the
    // type, not just some valid state.
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(moved.getObject().at(L"list").getArray().size(), 3u);

    // Assigning a part of a value to the value itself.
    moved = moved.getObject().at(L"list");
    // The source of this assignment lay inside its target. The assignment must secure the list
    // before it drops the old object, or it would read destroyed data.
    EXPECT_EQ(moved, JsonValue(JsonArray{1, 2, 3}));
    // The same with a move: element 1 of {1, 2, 3} is the number 2, and it has to outlive the
    // array that holds it.
    moved = std::move(moved.getArray()[1]);
    EXPECT_EQ(moved, JsonValue(2));
}

TEST(JsonText, ReadsEveryTypeAndDecodesUtf8) {
    const JsonObject object = readJsonObject(u8R"({
        "name": "Stollen \u00c4 Süd 北",
        "count": 12, "length": 12.0, "small": -1e-3, "flag": false, "nothing": null,
        "list": [1, [2, {}]], "big": 9223372036854775808
    })");
    EXPECT_EQ(object.at(L"name").getString(), L"Stollen \u00c4 S\u00fcd \u5317");
    EXPECT_EQ(object.at(L"count").type(), Type::Integer);
    // The spelling decides the type: 12.0 has a fraction and becomes a real, although its value is
    // whole.
    EXPECT_EQ(object.at(L"length").type(), Type::Real);
    EXPECT_EQ(object.at(L"small").getReal(), -1e-3);
    EXPECT_FALSE(object.at(L"flag").getBool());
    EXPECT_TRUE(object.at(L"nothing").isNull());
    EXPECT_EQ(object.at(L"list"), JsonValue(JsonArray{1, JsonArray{2, JsonObject()}}));
    // Beyond the int64 range an integer is read as a real.
    EXPECT_EQ(object.at(L"big").type(), Type::Real);
    // The number is 2 to the power 63, one more than the largest int64. A double holds it exactly,
    // so the plain comparison is sound.
    EXPECT_EQ(object.at(L"big").getReal(), 9223372036854775808.0);
}

TEST(JsonText, CommentsAndByteOrderMarkAreSkipped) {
    const JsonObject plain = readJsonObject(R"({"a": 1, "b": [true]})");
    // The line comment must end at the newline, otherwise the key "b" would be swallowed with it.
    EXPECT_EQ(readJsonObject("\xEF\xBB\xBF{\"a\": 1, // first\n \"b\": /* list */ [true]}"), plain);
    EXPECT_EQ(readJsonObject("/* head */ {\"a\": 1, \"b\": [true /* x */]} // end"), plain);
}

TEST(JsonText, DuplicateKeyKeepsTheLastValue) {
    EXPECT_EQ(readJsonObject(R"({"a": 1, "a": 2})").at(L"a").getInt(), 2);
}

// Every refusal is a std::runtime_error naming the place where reading stopped.
TEST(JsonText, MalformedTextIsRefusedWithItsPlace) {
    struct Case {
        const char* what;
        std::string text;
        const char* place;
    };
    // Lines and columns count from 1. Text that ends too early is reported one column past its
    // end: the unclosed object has 7 characters and gives column 8. In broken UTF-8 the column is
    // that of the offending byte, so 0xC3 in column 8 passes and the 0x28 after it is reported in
    // column 9.
    const Case cases[] = {
        {"empty", "", "line 1, column 1"},
        {"unclosed object", "{\"a\": 1", "line 1, column 8"},
        {"bad literal", "{\n  \"a\": tru\n}", "line 2, column 11"},
        {"trailing comma", "[1, 2,]", "line 1, column 7"},
        {"text after the value", "{} x", "line 1, column 4"},
        {"invalid UTF-8 in a string", "{\"a\": \"\xC3\x28\"}", "line 1, column 9"},
        {"stray byte outside strings", "{\"a\": 1 \xFF}", "line 1, column 9"},
        {"overlong encoding", "[\"\xC0\x80\"]", "line 1, column 3"},
        {"encoded surrogate", "[\"\xED\xA0\x80\"]", "line 1, column 4"},
        {"lone surrogate escape", R"(["\ud800"])", "line 1, column 9"},
        {"unterminated comment", "{} /* end", "line 1, column 10"},
        {"number overflow", "[1e400]", "line 1, column 6"},
    };
    for (const Case& c : cases) {
        const std::string message = thrownMessage([&] { readJson(c.text); });
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The reason after the place is left open.
        EXPECT_EQ(message.rfind(std::string("invalid JSON at ") + c.place + ": ", 0), 0u)
            << c.what << ": " << message;
    }
}

TEST(JsonText, NestingIsBoundedAt512Levels) {
    const auto nested = [](int depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    EXPECT_EQ(readJson(nested(512, '[', ']')).type(), Type::Array);
    const std::string tooDeep = thrownMessage([&] { readJson(nested(513, '[', ']')); });
    // The refusal comes at the opening bracket that would start level 513, hence column 513.
    EXPECT_EQ(tooDeep, "invalid JSON at line 1, column 513: nesting deeper than 512 levels");

    // Objects count alike, and a huge depth is refused without running out of stack.
    std::string objects;
    // The objects are never closed, so a reader that went on to the end would report another
    // error. The depth message shows that it stopped at the limit.
    for (int i = 0; i < 100000; ++i) {
        objects += "{\"k\":";
    }
    EXPECT_NE(thrownMessage([&] { readJson(objects); }).find("nesting deeper than 512 levels"),
              std::string::npos);
}

TEST(JsonText, TopLevelOfAProjectMustBeAnObject) {
    EXPECT_EQ(thrownMessage([] { readJsonObject("[1]"); }), "JSON text is array, not object");
    EXPECT_EQ(thrownMessage([] { readJsonObject("\"x\""); }), "JSON text is string, not object");
    // The demand for an object belongs to readJsonObject; readJson accepts a bare number.
    EXPECT_EQ(readJson("12").getInt(), 12);
}

TEST(JsonText, WrittenTextReadsBackEqual) {
    // Values that are easily lost on the way: 12 beside 12.0, the fraction 0.1 that needs enough
    // digits, an integer beyond 32 bits, characters that need escaping and an empty key.
    const JsonValue value(JsonObject{
        {L"zeta", JsonArray{12, 12.0, -0.5, 1e300, 0.1, JsonValue(), false}},
        {L"alpha",
         JsonObject{{L"name", L"Tunnel \u00e9 \u5317 \"quoted\"\n\\"}, {L"", -(std::int64_t(1) << 62)}}},
        {L"Mid", true},
        {L"\u00e9", 3.25},
    });
    const std::string text = writeJson(value);
    EXPECT_EQ(readJson(text), value);
    // Writing again must give the same bytes, so loading and saving unchanged data does not alter
    // the text.
    EXPECT_EQ(writeJson(readJson(text)), text);
}

TEST(JsonText, WriterFormat) {
    // "B" (66) comes before "a" (97), and the accented letter (233) comes last, so the order is
    // neither that of insertion nor that of a dictionary.
    const std::string text = writeJson(JsonObject{
        {L"b", 12}, {L"a", 12.0}, {L"B", L"\u00e9"}, {L"c", JsonArray{}}, {L"\u00e9", JsonObject{}}});
    // Keys ascending by code point, integers without and reals with a fraction, UTF-8 as it is,
    // indented by four blanks, no byte-order mark.
    EXPECT_EQ(text, "{\n    \"B\": \"\xC3\xA9\",\n    \"a\": 12.0,\n    \"b\": 12,\n    \"c\": [],\n"
                    "    \"\xC3\xA9\": {}\n}");
}

TEST(JsonText, WriterRefusesWhatJsonCannotHold) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(thrownMessage([&] {
                  writeJson(JsonArray{1, nan});
              }).rfind("JSON cannot hold the number", 0),
              0u);
    EXPECT_EQ(thrownMessage([&] {
                  writeJson(JsonObject{{L"x", -inf}});
              }).rfind("JSON cannot hold the number", 0),
              0u);
    const std::wstring surrogate(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(thrownMessage([&] {
                  // Here the bad character sits in a key, so keys must be checked like string
                  // values.
                  writeJson(JsonObject{{surrogate, 1}});
              }),
              "JSON string holds the value 0xD800, which is no Unicode character");
    // 0x110000 is one past the last Unicode code point, 0x10FFFF. Only the refusal is checked, not
    // its wording.
    EXPECT_NE(thrownMessage([] { writeJson(std::wstring(1, static_cast<wchar_t>(0x110000))); }),
              "<no exception>");

    // The empty array is level 1 and the loop wraps it 511 times, which gives exactly 512 levels.
    // One more wrapping, in the last check, exceeds the limit.
    JsonValue deep = JsonArray{};
    for (int depth = 1; depth < 512; ++depth) {
        deep = JsonArray{std::move(deep)};
    }
    EXPECT_EQ(readJson(writeJson(deep)), deep);
    EXPECT_EQ(thrownMessage([&] { writeJson(JsonArray{deep}); }), "JSON value nested deeper than 512 levels");
}

} // namespace
