// Key lookups in JSON objects of the project file.

#include "DataTestSupport.h"

#include "JsonHelper.h"

#include "GmpDateTime.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <functional>

using namespace ORXApplicationsData;
using data_test::thrownMessage;

namespace {

// The text is parsed once, at the first call, and every caller gets the same const object, so no
// test can change it for the next. The block comment inside the text must be skipped for the parse
// to succeed.
const JsonObject& fixture() {
    static const JsonObject object = readJsonObject(R"({
        "text": "Stollen",
        "five": 5,
        "zero": 0.0,
        "yes": true,
        "one": 1,
        /* a comment between two keys */
        "child": {"a": 1},
        "list": [1, 2],
        "name": "Name"
    })");
    return object;
}

TEST(JsonHelper, LookupTable) {
    using H = JsonHelper;
    const JsonObject& o = fixture();
    EXPECT_EQ(H::findString(o, L"text"), L"Stollen");
    EXPECT_EQ(H::findInteger(o, L"five"), 5);
    // An integer also answers as a double, 5 as 5.0. The way back is closed, as findInteger on
    // "zero" shows below.
    EXPECT_EQ(H::findDouble(o, L"five"), 5.0);
    EXPECT_EQ(H::findDouble(o, L"zero"), 0.0);
    EXPECT_TRUE(H::findBool(o, L"yes"));
    EXPECT_EQ(H::findObject(o, L"child"), (JsonObject{{L"a", 1}}));
    EXPECT_EQ(H::findArray(o, L"list"), (JsonArray{1, 2}));
    EXPECT_EQ(H::findString(o, L"name"), L"Name");
    EXPECT_TRUE(H::hasValue(o, L"child"));

    // Wrong types throw, as the strict getters do.
    for (const auto& wrong : {
             // The value is written 0.0 and so is a real. The refusal goes by the stored type, not
             // by whether the number is whole.
             std::function<void()>([&] { H::findInteger(o, L"zero"); }),
             std::function<void()>([&] { H::findInteger(o, L"yes"); }),
             std::function<void()>([&] { H::findBool(o, L"one"); }),
             std::function<void()>([&] { H::findString(o, L"five"); }),
             std::function<void()>([&] { H::findDouble(o, L"text"); }),
             std::function<void()>([&] { H::findObject(o, L"list"); }),
             std::function<void()>([&] { H::findArray(o, L"child"); }),
         }) {
        EXPECT_NE(thrownMessage(wrong), "<no exception>");
        // The lookup runs a second time here, because the message compared above says nothing
        // about the type of the exception.
        EXPECT_THROW(wrong(), std::runtime_error);
    }
}

TEST(JsonHelper, MissingKeysAreNotFound) {
    using H = JsonHelper;
    const JsonObject& o = fixture();
    // Absent keys around present ones: before all, between, after all, another case, a prefix.
    for (const std::wstring key : {L"", L"aaa", L"fivf", L"zzz", L"Text", L"tex", L"texts"}) {
        EXPECT_FALSE(H::hasValue(o, key));
        // Each getter has to report the missing key itself; none may fall back to a default such
        // as 0, false or an empty string.
        EXPECT_EQ(thrownMessage([&] { H::findString(o, key); }), "not found");
        EXPECT_EQ(thrownMessage([&] { H::findInteger(o, key); }), "not found");
        EXPECT_EQ(thrownMessage([&] { H::findDouble(o, key); }), "not found");
        EXPECT_EQ(thrownMessage([&] { H::findBool(o, key); }), "not found");
        EXPECT_EQ(thrownMessage([&] { H::findDateTime(o, key); }), "not found");
        EXPECT_EQ(thrownMessage([&] { H::findObject(o, key); }), "not found");
        EXPECT_EQ(thrownMessage([&] { H::findArray(o, key); }), "not found");
    }
    EXPECT_FALSE(H::hasValue(JsonObject(), L"text"));
}

TEST(JsonHelper, DateTimeFields) {
    // The six numbers are what the text must split into, in the order from year down to second.
    struct Case {
        const wchar_t* text;
        int year, month, day, hour, minute, second;
    };
    for (const Case& c : {
             Case{L"2021-03-04T05:06:07", 2021, 3, 4, 5, 6, 7},
             Case{L"2000-00-00T00:00:00", 2000, 0, 0, 0, 0, 0},  // month and day 0 pass
             Case{L"2021--03-04T05:06:07", 2021, 3, 4, 5, 6, 7}, // the empty token is dropped
             Case{L"-2021-03-04T05:06:07:", 2021, 3, 4, 5, 6, 7},
             Case{L"2021:3T4-5-6-7", 2021, 3, 4, 5, 6, 7}, // any separator in any place
         }) {
        const JsonObject o{{L"t", c.text}};
        // EXPECT_EQ compares the doubles exactly, without a tolerance, so the expected value is
        // computed from the six fields instead of being written as a rounded literal.
        EXPECT_EQ(JsonHelper::findDateTime(o, L"t"),
                  GMP::MakeDateTimeAsDouble(c.year, c.month, c.day, c.hour, c.minute, c.second));
    }
}

TEST(JsonHelper, DateTimeRefusals) {
    const auto dateTime = [](const wchar_t* text) {
        JsonHelper::findDateTime(JsonObject{{L"t", text}}, L"t");
    };
    // A blank is no separator: day and hour form one token, five remain.
    EXPECT_EQ(thrownMessage([&] { dateTime(L"2021-03-04 05:06:07"); }), "invalid format");
    // Five tokens: missing seconds are not filled up with 0.
    EXPECT_EQ(thrownMessage([&] { dateTime(L"2021-03-04T05:06"); }), "invalid format");
    // Seven tokens: a surplus one is refused, not ignored.
    EXPECT_EQ(thrownMessage([&] { dateTime(L"2021-03-04T05:06:07:08"); }), "invalid format");
    EXPECT_EQ(thrownMessage([&] { dateTime(L""); }), "invalid format");
    // Six tokens, one not an integer: the cast's own exception, a std::bad_cast.
    EXPECT_THROW(dateTime(L"2021-03-0xT05:06:07"), boost::bad_lexical_cast);
    // The last token has digits only, but 99999999999 does not fit a 32-bit int, so the cast fails
    // instead of wrapping round.
    EXPECT_THROW(dateTime(L"2021-03-04T05:06:99999999999"), std::bad_cast);
    EXPECT_THROW(JsonHelper::findDateTime(JsonObject{{L"t", 2021}}, L"t"), std::runtime_error);
}

} // namespace
