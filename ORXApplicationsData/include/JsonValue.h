#pragma once

// JSON values with wide-string keys and texts, as the project files are read and written: null,
// bool, integer (64-bit, kept apart from real), real, string, object (keys in ascending order)
// and array. Texts are Unicode code points in std::wstring.
//
// The typed getters are strict: each takes its own type only, except that getReal also takes an
// integer. A wrong type throws std::runtime_error; so does getInt for an integer outside int.
//
// readJson parses UTF-8 bytes (an initial byte-order mark is skipped; comments in both C forms
// are allowed); writeJson writes indented UTF-8 without a byte-order mark, object keys ascending,
// integers without and reals always with a fraction or exponent (12 and 12.0), so that reading
// the text back gives an equal value. Both refuse nesting deeper than kJsonMaxDepth.

#include "ORXDataApi.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace ORXApplicationsData {

class JsonValue;
using JsonObject = std::map<std::wstring, JsonValue>;
using JsonArray = std::vector<JsonValue>;

// Objects and arrays nested deeper than this are refused by the reader and the writer.
constexpr int kJsonMaxDepth = 512;

namespace detail {

// Holds a container of values on the heap (a map of JsonValue cannot be a member of JsonValue);
// copies are deep.
template <class T> class JsonBox {
public:
    explicit JsonBox(T value) : m_p(std::make_unique<T>(std::move(value))) {}
    JsonBox(const JsonBox& other) : m_p(std::make_unique<T>(*other.m_p)) {}
    JsonBox(JsonBox&&) noexcept = default;
    JsonBox& operator=(const JsonBox& other) {
        m_p = std::make_unique<T>(*other.m_p);
        return *this;
    }
    JsonBox& operator=(JsonBox&&) noexcept = default;
    ~JsonBox() = default;

    T& get() const { return *m_p; }

private:
    std::unique_ptr<T> m_p;
};

template <class T>
constexpr bool kJsonIntegral =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

} // namespace detail

class ORXDATA_API JsonValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Object, Array };

    // Null.
    JsonValue();
    JsonValue(std::nullptr_t);
    JsonValue(bool value);
    // Any integer type; an unsigned value above the int64 range throws std::runtime_error.
    template <class T, std::enable_if_t<detail::kJsonIntegral<T>, int> = 0>
    JsonValue(T value) : m_data(toInt64(value)) {}
    JsonValue(double value);
    JsonValue(float value);
    JsonValue(std::wstring value);
    // A null pointer gives the empty string.
    JsonValue(const wchar_t* value);
    JsonValue(JsonObject value);
    JsonValue(JsonArray value);
    // Narrow text is not taken implicitly (it would turn into a bool).
    JsonValue(const char*) = delete;

    JsonValue(const JsonValue& other);
    // The moved-from value is null.
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    Type type() const;
    bool isNull() const { return type() == Type::Null; }

    bool getBool() const;
    // An integer within int.
    int getInt() const;
    std::int64_t getInt64() const;
    // A real, or an integer converted.
    double getReal() const;
    const std::wstring& getString() const;
    const JsonObject& getObject() const;
    JsonObject& getObject();
    const JsonArray& getArray() const;
    JsonArray& getArray();

    // Same type and equal contents; an integer never equals a real.
    bool operator==(const JsonValue& other) const;
    bool operator!=(const JsonValue& other) const { return !(*this == other); }

private:
    template <class T> static std::int64_t toInt64(T value) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(INT64_MAX)) {
                throwIntegerOutOfRange();
            }
        }
        return static_cast<std::int64_t>(value);
    }
    [[noreturn]] static void throwIntegerOutOfRange();
    [[noreturn]] void throwWrongType(Type wanted) const;

    // The alternatives in the order of Type: type() is the index.
    std::variant<std::monostate, bool, std::int64_t, double, std::wstring, detail::JsonBox<JsonObject>,
                 detail::JsonBox<JsonArray>>
        m_data;
};

// The name of a value type ("null", "bool", "integer", "real", "string", "object", "array").
ORXDATA_API const char* jsonTypeName(JsonValue::Type type);

// Parses UTF-8 JSON text. Anything but one well-formed value (invalid UTF-8 included) throws
// std::runtime_error with the line and column (of bytes, from 1) where reading stopped. Integers
// beyond the int64 range are read as reals; a duplicate key keeps its last value.
ORXDATA_API JsonValue readJson(const std::string& utf8Text);
// As readJson, and a top level that is not an object throws std::runtime_error.
ORXDATA_API JsonObject readJsonObject(const std::string& utf8Text);

// The value as indented UTF-8 text. A real that is not finite or a string with a value that is no
// Unicode scalar (a surrogate, above U+10FFFF, negative) throws std::runtime_error, as does
// nesting deeper than kJsonMaxDepth.
ORXDATA_API std::string writeJson(const JsonValue& value);

} // namespace ORXApplicationsData
