// Reading and writing JsonValue as UTF-8 text through nlohmann-json: its parser feeds the values
// through the event interface straight into JsonValue; for writing, the value is copied into
// nlohmann's document and dumped.

#include "JsonValue.h"

#include <nlohmann/json.hpp>
#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace ORXApplicationsData {

namespace {

using Json = nlohmann::json;

// A byte iterator over the text that counts the bytes the parser has taken, so that an error
// raised from an event (nesting too deep) can name its place.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // The parser copies its iterators, so the count lives outside them and all copies add to the
    // same one. The counter must outlive them.
    CountingIterator(const char* p, std::size_t* consumed) : m_p(p), m_consumed(consumed) {}

    reference operator*() const { return *m_p; }
    CountingIterator& operator++() {
        ++m_p;
        ++*m_consumed;
        return *this;
    }
    // Steps through the prefix form so that the byte is counted exactly once.
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return m_p == other.m_p; }
    bool operator!=(const CountingIterator& other) const { return m_p != other.m_p; }

private:
    const char* m_p;
    std::size_t* m_consumed;
};

// "line L, column C" of a byte offset, both counted from 1 (columns in bytes).
std::string placeOf(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its exception id and its own (character-counted) position.
std::string reasonOf(const std::exception& e) {
    std::string what = e.what();
    const std::size_t id = what.find("] ");
    if (what.rfind("[json.exception", 0) == 0 && id != std::string::npos) {
        what.erase(0, id + 2);
    }
    if (what.rfind("parse error at line", 0) == 0) {
        const std::size_t colon = what.find(": ");
        if (colon != std::string::npos) {
            what.erase(0, colon + 2);
        }
    }
    return what;
}

// Stores one code point per wchar_t, without surrogate pairs, so wchar_t must be wide enough for
// any code point. The byte count is an upper bound for the length. Malformed UTF-8 throws.
std::wstring decode(const std::string& utf8Text) {
    std::wstring text;
    text.reserve(utf8Text.size());
    utf8::utf8to32(utf8Text.begin(), utf8Text.end(), std::back_inserter(text));
    return text;
}

// Reverse of decode: each wchar_t is taken as a whole code point. A surrogate such as 0xD800 is
// therefore refused, even as half of a pair, and the message shows its hexadecimal value.
std::string encode(const std::wstring& text) {
    std::string utf8Text;
    utf8Text.reserve(text.size());
    try {
        for (const wchar_t c : text) {
            utf8::append(static_cast<utf8::uint32_t>(c), std::back_inserter(utf8Text));
        }
    } catch (const utf8::invalid_code_point& e) {
        char code[16];
        std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(e.code_point()));
        throw std::runtime_error(std::string("JSON string holds the value 0x") + code +
                                 ", which is no Unicode character");
    }
    return utf8Text;
}

// Builds the value from the parser's events.
class ValueBuilder {
public:
    explicit ValueBuilder(const std::size_t& consumed) : m_consumed(consumed) {}

    bool null() { return add(JsonValue()); }
    bool boolean(bool value) { return add(JsonValue(value)); }
    bool number_integer(Json::number_integer_t value) {
        return add(JsonValue(static_cast<std::int64_t>(value)));
    }
    // The parser reports nonnegative integers here and negative ones to number_integer, so an
    // ordinary 5 also takes this route and ends up as a signed Integer.
    bool number_unsigned(Json::number_unsigned_t value) {
        // Above the int64 range: a real, as nlohmann reads any integer beyond its own range.
        if (value > static_cast<Json::number_unsigned_t>(INT64_MAX)) {
            return add(JsonValue(static_cast<double>(value)));
        }
        return add(JsonValue(static_cast<std::int64_t>(value)));
    }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(JsonValue(value)); }
    bool string(Json::string_t& value) { return add(JsonValue(decode(value))); }
    bool binary(Json::binary_t&) { return fail("binary data"); }
    bool key(Json::string_t& key) {
        // Kept until the value arrives. A nested object may overwrite it, since its own slot in
        // the parent was already chosen when it opened.
        m_key = decode(key);
        return true;
    }
    bool start_object(std::size_t) { return open(JsonValue(JsonObject())); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonValue(JsonArray())); }
    bool end_array() { return close(); }
    // Returning false makes sax_parse stop and return false; readJson then reads the stored reason
    // and offset.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        // position counts the bytes read, the offending one included.
        m_errorOffset = position > 0 ? position - 1 : 0;
        m_error = reasonOf(e);
        return false;
    }

    const std::string& error() const { return m_error; }
    std::size_t errorOffset() const { return m_errorOffset; }
    // Moves the root out, so call it once, after a successful parse.
    JsonValue take() { return std::move(m_root); }

private:
    // Places the value in the open container (under the last key in an object) and returns it.
    JsonValue* place(JsonValue&& value) {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        JsonValue& container = *m_open.back();
        if (container.type() == JsonValue::Type::Object) {
            // A repeated key reuses its slot, so the last value wins: {"a":1,"a":2} keeps 2.
            JsonValue& slot = container.getObject()[m_key];
            slot = std::move(value);
            return &slot;
        }
        JsonArray& array = container.getArray();
        array.push_back(std::move(value));
        return &array.back();
    }

    bool add(JsonValue&& value) {
        place(std::move(value));
        return true;
    }

    // An open container is an element of the innermost one before it, which gets no new element
    // until this one is closed, so the pointers on the stack stay valid.
    bool open(JsonValue&& container) {
        // The stack size is the number of containers already open. With a limit of 2, [[1]] passes
        // and [[[1]]] stops at the third bracket, the last byte consumed.
        if (m_open.size() >= static_cast<std::size_t>(kJsonMaxDepth)) {
            m_errorOffset = m_consumed > 0 ? m_consumed - 1 : 0;
            m_error = "nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels";
            return false;
        }
        m_open.push_back(place(std::move(container)));
        return true;
    }

    bool close() {
        m_open.pop_back();
        return true;
    }

    bool fail(const std::string& what) {
        m_errorOffset = m_consumed;
        m_error = what + " is not JSON text";
        return false;
    }

    const std::size_t& m_consumed;
    JsonValue m_root;
    std::vector<JsonValue*> m_open;
    std::wstring m_key;
    std::string m_error;
    std::size_t m_errorOffset = 0;
};

// Counts containers as the reader does: the root container has parentDepth 0 and is level 1, and
// scalars add no level. Checking before the loops also bounds the recursion.
Json toJson(const JsonValue& value, int parentDepth) {
    const auto checkDepth = [parentDepth] {
        if (parentDepth + 1 > kJsonMaxDepth) {
            throw std::runtime_error("JSON value nested deeper than " + std::to_string(kJsonMaxDepth) +
                                     " levels");
        }
    };
    switch (value.type()) {
        case JsonValue::Type::Null:
            return Json(nullptr);
        case JsonValue::Type::Bool:
            return Json(value.getBool());
        case JsonValue::Type::Integer:
            return Json(value.getInt64());
        case JsonValue::Type::Real: {
            const double real = value.getReal();
            // nlohmann would write NaN and infinities as null, silently losing the number.
            if (!std::isfinite(real)) {
                throw std::runtime_error("JSON cannot hold the number " + std::to_string(real));
            }
            return Json(real);
        }
        case JsonValue::Type::String:
            return Json(encode(value.getString()));
        case JsonValue::Type::Object: {
            checkDepth();
            Json object = Json::object();
            for (const auto& [key, member] : value.getObject()) {
                object[encode(key)] = toJson(member, parentDepth + 1);
            }
            return object;
        }
        case JsonValue::Type::Array: {
            checkDepth();
            Json array = Json::array();
            for (const JsonValue& element : value.getArray()) {
                array.push_back(toJson(element, parentDepth + 1));
            }
            return array;
        }
    }
    return Json(nullptr);
}

} // namespace

JsonValue readJson(const std::string& utf8Text) {
    std::size_t consumed = 0;
    ValueBuilder builder(consumed);
    bool parsed = false;
    try {
        // The two flags reject anything but whitespace or comments after the value, and let the
        // parser skip comments.
        parsed = Json::sax_parse(CountingIterator(utf8Text.data(), &consumed),
                                 CountingIterator(utf8Text.data() + utf8Text.size(), &consumed), &builder,
                                 Json::input_format_t::json, true, true);
    } catch (const std::exception& e) {
        // Exceptions thrown out of an event, such as from decode, carry no offset, so the bytes
        // consumed so far give the place.
        throw std::runtime_error("invalid JSON at " + placeOf(utf8Text, consumed) + ": " + reasonOf(e));
    }
    if (!parsed) {
        throw std::runtime_error("invalid JSON at " + placeOf(utf8Text, builder.errorOffset()) + ": " +
                                 builder.error());
    }
    return builder.take();
}

JsonObject readJsonObject(const std::string& utf8Text) {
    JsonValue value = readJson(utf8Text);
    if (value.type() != JsonValue::Type::Object) {
        throw std::runtime_error(std::string("JSON text is ") + jsonTypeName(value.type()) + ", not object");
    }
    // The local value is about to go, so its members are moved out instead of copied.
    return std::move(value.getObject());
}

std::string writeJson(const JsonValue& value) {
    return toJson(value, 0).dump(4, ' ', false, Json::error_handler_t::strict);
}

} // namespace ORXApplicationsData
