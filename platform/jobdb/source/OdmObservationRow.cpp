/*
 * Translates an observation to and from twelve consecutive columns of a row. Small number groups
 * and the quality data become JSON texts, the other values get columns of their own. Both
 * functions count from `first`, so they must keep the same order as each other and as the SQL
 * around them. Reading is lenient: damaged JSON gives zeros or leaves defaults instead of raising.
 */
#include "OdmObservationRow.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

namespace ODM::detail {
namespace {

template <typename T, std::size_t N> std::string arrayText(const std::array<T, N>& values) {
    return nlohmann::json(values).dump();
}

// A malformed text (written by another program) reads as zeros.
template <typename T, std::size_t N> std::array<T, N> arrayFrom(const nlohmann::json& json) {
    std::array<T, N> values{};
    // The length must match exactly: [1,2] read as three values gives 0, 0, 0. A single bad
    // element costs just its own place, so [1,"x",3] gives 1, 0, 3.
    if (json.is_array() && json.size() == N) {
        for (std::size_t i = 0; i < N; ++i) {
            if (json[i].is_number()) {
                values[i] = json[i].get<T>();
            }
        }
    }
    return values;
}

template <typename T, std::size_t N> std::array<T, N> arrayFrom(const std::string& text) {
    // With exceptions switched off, a parse error yields a discarded value; that is no array, so
    // the result is zeros.
    return arrayFrom<T, N>(nlohmann::json::parse(text, nullptr, false));
}

} // namespace

void bindObservation(SQLite::Statement& s, int first, const TPI::ObservationC& o) {
    // The JSON library writes NaN and infinity as null, which arrayFrom reads back as 0.
    const nlohmann::json quality = {
        {"pair", o.GetQualityPair()}, {"values", o.GetQualityValues()}, {"code", o.GetQualityCode()}};
    s.bind(first, arrayText(o.GetHeader()));
    s.bind(first + 1, arrayText(o.GetKind()));
    s.bind(first + 2, arrayText(o.GetFormat()));
    // The flag tells "no coordinate" from a real one at 0, 0, 0; the three numbers are bound
    // either way.
    s.bind(first + 3, o.HasCoordinate() ? 1 : 0);
    s.bind(first + 4, o.GetEast());
    s.bind(first + 5, o.GetNorth());
    s.bind(first + 6, o.GetHeight());
    s.bind(first + 7, o.GetClass());
    s.bind(first + 8, o.GetSubClass());
    s.bind(first + 9, o.GetSource());
    s.bind(first + 10, o.GetRecordFlag());
    s.bind(first + 11, quality.dump());
}

TPI::ObservationC readObservation(SQLite::Statement& s, int first) {
    TPI::ObservationC o;
    const auto header = arrayFrom<int, 4>(s.getColumn(first).getString());
    const auto kind = arrayFrom<int, 3>(s.getColumn(first + 1).getString());
    const auto format = arrayFrom<int, 2>(s.getColumn(first + 2).getString());
    o.SetHeader(header[0], header[1], header[2], header[3]);
    o.SetKind(kind[0], kind[1], kind[2]);
    o.SetFormat(format[0], format[1]);
    // Without the flag the setters are skipped, so the observation stays without a coordinate.
    if (s.getColumn(first + 3).getInt() != 0) {
        o.SetNorth(s.getColumn(first + 5).getDouble());
        o.SetEast(s.getColumn(first + 4).getDouble());
        o.SetHeight(s.getColumn(first + 6).getDouble());
    }
    o.SetClass(s.getColumn(first + 7).getInt());
    o.SetSubClass(s.getColumn(first + 8).getInt());
    o.SetSource(s.getColumn(first + 9).getInt());
    o.SetRecordFlag(s.getColumn(first + 10).getInt());
    const nlohmann::json quality = nlohmann::json::parse(s.getColumn(first + 11).getString(), nullptr, false);
    // Text that is no object leaves the quality of a new observation. Inside an object, a missing
    // key becomes null and so reads as zeros.
    if (quality.is_object()) {
        const auto pair = arrayFrom<double, 2>(quality.value("pair", nlohmann::json()));
        o.SetQualityPair(pair[0], pair[1]);
        o.SetQualityValues(arrayFrom<double, 6>(quality.value("values", nlohmann::json())));
        const nlohmann::json code = quality.value("code", nlohmann::json());
        // A code stored as 3.0 is no integer to the JSON library and reads as 0.
        o.SetQualityCode(code.is_number_integer() ? code.get<int>() : 0);
    }
    return o;
}

} // namespace ODM::detail
