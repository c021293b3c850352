/*
 * Holds one JSON value in the variant m_data, whose active alternative is the type of the value.
 * The constructors choose the alternative, type() reads it back from the index, and each getter
 * checks it before handing out the content, or throws an error that names both the held and the
 * wanted type. Objects and arrays sit in a JsonBox, and equality compares types first and then
 * goes through the same getters.
 */
#include "JsonValue.h"

#include <limits>
#include <stdexcept>

namespace ORXApplicationsData {

const char* jsonTypeName(JsonValue::Type type) {
    switch (type) {
        case JsonValue::Type::Null:
            return "null";
        case JsonValue::Type::Bool:
            return "bool";
        case JsonValue::Type::Integer:
            return "integer";
        case JsonValue::Type::Real:
            return "real";
        case JsonValue::Type::String:
            return "string";
        case JsonValue::Type::Object:
            return "object";
        case JsonValue::Type::Array:
            return "array";
    }
    // Reached only by a value outside the enumeration, for example from a bad cast.
    return "unknown";
}

JsonValue::JsonValue() = default;
JsonValue::JsonValue(std::nullptr_t) {}
JsonValue::JsonValue(bool value) : m_data(value) {}
JsonValue::JsonValue(double value) : m_data(value) {}
JsonValue::JsonValue(float value) : m_data(static_cast<double>(value)) {}
JsonValue::JsonValue(std::wstring value) : m_data(std::move(value)) {}
// Without this overload a wide literal would convert to bool and be stored as true. A null pointer
// becomes an empty string, not a null value.
JsonValue::JsonValue(const wchar_t* value) : m_data(std::wstring(value != nullptr ? value : L"")) {}
JsonValue::JsonValue(JsonObject value) : m_data(detail::JsonBox<JsonObject>(std::move(value))) {}
JsonValue::JsonValue(JsonArray value) : m_data(detail::JsonBox<JsonArray>(std::move(value))) {}

JsonValue::JsonValue(const JsonValue& other) = default;

JsonValue::JsonValue(JsonValue&& other) noexcept : m_data(std::move(other.m_data)) {
    // A moved-from variant keeps its alternative, so without the reset the source would still
    // report its old type.
    other.m_data = std::monostate();
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        // Through a copy: other may live inside this value.
        JsonValue copy(other);
        // m_data is first written here, so a copy that throws leaves this value unchanged.
        m_data = std::move(copy.m_data);
    }
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        // Detach first: other may live inside this value.
        auto data = std::move(other.m_data);
        // Must come before m_data is written: in v = std::move(v.getArray()[0]) that write
        // destroys the array holding other.
        other.m_data = std::monostate();
        m_data = std::move(data);
    }
    return *this;
}

JsonValue::~JsonValue() = default;

JsonValue::Type JsonValue::type() const {
    // The order of the enumerators must match the order of the variant's alternatives.
    return static_cast<Type>(m_data.index());
}

// The getters have no return after calling this, so it must always throw.
void JsonValue::throwWrongType(Type wanted) const {
    throw std::runtime_error(std::string("JSON value is ") + jsonTypeName(type()) + ", not " +
                             jsonTypeName(wanted));
}

void JsonValue::throwIntegerOutOfRange() {
    throw std::runtime_error("JSON integer out of range");
}

bool JsonValue::getBool() const {
    if (const bool* value = std::get_if<bool>(&m_data)) {
        return *value;
    }
    throwWrongType(Type::Bool);
}

int JsonValue::getInt() const {
    const std::int64_t value = getInt64();
    // With a 32-bit int, 2147483647 passes and 2147483648 throws.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw std::runtime_error("JSON integer out of int range");
    }
    return static_cast<int>(value);
}

std::int64_t JsonValue::getInt64() const {
    if (const std::int64_t* value = std::get_if<std::int64_t>(&m_data)) {
        return *value;
    }
    throwWrongType(Type::Integer);
}

double JsonValue::getReal() const {
    if (const double* value = std::get_if<double>(&m_data)) {
        return *value;
    }
    if (const std::int64_t* value = std::get_if<std::int64_t>(&m_data)) {
        // Integers are accepted as reals, but not the reverse. Beyond 2^53 the result may be
        // rounded: 9007199254740993 gives 9007199254740992.
        return static_cast<double>(*value);
    }
    throwWrongType(Type::Real);
}

const std::wstring& JsonValue::getString() const {
    if (const std::wstring* value = std::get_if<std::wstring>(&m_data)) {
        return *value;
    }
    throwWrongType(Type::String);
}

const JsonObject& JsonValue::getObject() const {
    // The non-const overload must not start to modify the value, or const values would be changed
    // through this call.
    return const_cast<JsonValue*>(this)->getObject();
}

JsonObject& JsonValue::getObject() {
    if (auto* box = std::get_if<detail::JsonBox<JsonObject>>(&m_data)) {
        return box->get();
    }
    throwWrongType(Type::Object);
}

const JsonArray& JsonValue::getArray() const {
    return const_cast<JsonValue*>(this)->getArray();
}

JsonArray& JsonValue::getArray() {
    if (auto* box = std::get_if<detail::JsonBox<JsonArray>>(&m_data)) {
        return box->get();
    }
    throwWrongType(Type::Array);
}

bool JsonValue::operator==(const JsonValue& other) const {
    // Integer 1 and real 1.0 are therefore unequal, although getReal returns 1.0 for both.
    if (type() != other.type()) {
        return false;
    }
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Bool:
            return getBool() == other.getBool();
        case Type::Integer:
            return getInt64() == other.getInt64();
        case Type::Real:
            return getReal() == other.getReal();
        case Type::String:
            return getString() == other.getString();
        case Type::Object:
            return getObject() == other.getObject();
        case Type::Array:
            return getArray() == other.getArray();
    }
    return false;
}

} // namespace ORXApplicationsData
