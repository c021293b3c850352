/*
 * Fetches one member of a parsed JSON object by its key and converts it to the type the caller
 * wants. Every typed getter goes through find, which throws when the key is absent, while hasValue
 * asks the same lookup without throwing. A caller with an optional member therefore checks
 * hasValue first.
 */
#include "JsonHelper.h"

#include "GmpDateTime.h"
#include "HalUnicode.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

#include <stdexcept>
#include <vector>

namespace ORXApplicationsData {

namespace {

// The entry of the key, or null. Keys compare as the map orders them: exactly, case-sensitively.
const JsonValue* lookUp(const JsonObject& object, const std::wstring& key) {
    const auto entry = object.lower_bound(key);
    // lower_bound gives the first key not less than the wanted one, which may be a later key:
    // among "axis" and "name", "id" lands on "name" and yields null.
    if (entry == object.end() || key < entry->first) {
        return nullptr;
    }
    return &entry->second;
}

const JsonValue& find(const JsonObject& object, const std::wstring& key) {
    const JsonValue* value = lookUp(object, key);
    if (value == nullptr) {
        throw std::runtime_error("not found");
    }
    return *value;
}

} // namespace

std::wstring JsonHelper::findString(const JsonObject& object, const std::wstring& key) {
    return find(object, key).getString();
}

int JsonHelper::findInteger(const JsonObject& object, const std::wstring& key) {
    return find(object, key).getInt();
}

double JsonHelper::findDouble(const JsonObject& object, const std::wstring& key) {
    return find(object, key).getReal();
}

bool JsonHelper::findBool(const JsonObject& object, const std::wstring& key) {
    return find(object, key).getBool();
}

double JsonHelper::findDateTime(const JsonObject& object, const std::wstring& key) {
    const std::string text = PLT::NarrowUtf8(find(object, key).getString());
    // Empty tokens are dropped and the separators are interchangeable. "2024-03-05T10:20:30" gives
    // 2024, 3, 5, 10, 20, 30; a date alone gives three tokens and is rejected.
    const boost::char_separator<char> separators("-T:");
    const boost::tokenizer<boost::char_separator<char>> tokenizer(text, separators);
    const std::vector<std::string> tokens(tokenizer.begin(), tokenizer.end());
    if (tokens.size() != 6) {
        throw std::runtime_error("invalid format");
    }
    int fields[6];
    for (std::size_t i = 0; i < 6; ++i) {
        // Throws bad_lexical_cast, not runtime_error, for a token such as "30Z" or "30.5".
        fields[i] = boost::lexical_cast<int>(tokens[i]);
    }
    return GMP::MakeDateTimeAsDouble(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

// A member holding JSON null counts as present.
bool JsonHelper::hasValue(const JsonObject& object, const std::wstring& key) {
    return lookUp(object, key) != nullptr;
}

JsonObject JsonHelper::findObject(const JsonObject& object, const std::wstring& key) {
    return find(object, key).getObject();
}

JsonArray JsonHelper::findArray(const JsonObject& object, const std::wstring& key) {
    return find(object, key).getArray();
}

} // namespace ORXApplicationsData
