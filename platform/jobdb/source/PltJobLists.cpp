/*
 * Builds plain lists of the jobs on disk and of the points and generic results inside one job.
 * listJobs reads file names in the jobs folder and marks the measurement and control job by name.
 * The other two take the store behind a database and step through fixed queries, copying each row
 * into an entry. Their code addresses columns by index, so the order of the columns in the SQL
 * texts and the indexes in the loops must change together.
 */
#include "PltJobLists.h"

#include "CpiFileSystem.h"
#include "HalUnicode.h"
#include "OdmDatabase.h"
#include "OdmObservationRow.h"
#include "OdmStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

namespace PLT {

using ODM::detail::Sql;
using ODM::detail::Use;

namespace {

// The inner select picks a point's highest technical point id that has an observation with a
// coordinate: with ids 3, 7 and 9, where 9 has none, it gives 7. The left joins keep points
// without such an observation, their observation columns being NULL. The columns header to
// quality_json stand together from index 2 for readObservation, and time_ms follows at 14.
constexpr const char* kPointsSql =
    "SELECT p.id, p.name, o.header, o.kind, o.format, o.has_coordinate, o.east, o.north, o.height, o.class, "
    "o.subclass, o.source, o.flag, o.quality_json, t.time_ms FROM points p "
    "LEFT JOIN technical_points t ON t.id = (SELECT max(t2.id) FROM technical_points t2 JOIN observations o2 "
    "ON o2.tp_id = t2.id WHERE t2.point_id = p.id AND o2.has_coordinate = 1) "
    "LEFT JOIN observations o ON o.tp_id = t.id ORDER BY p.id";

constexpr const char* kResultsSql =
    "SELECT r.id, r.type_name, p.name, a.name FROM generic_results r "
    "LEFT JOIN technical_points t ON t.id = r.tp_id LEFT JOIN points p ON p.id = t.point_id "
    "LEFT JOIN attachments a ON a.id = r.attachment_id ORDER BY r.id";

// The key comes last, at index 5, so that the value columns stay together from index 1, where
// readVariant starts.
constexpr const char* kAttributesSql =
    "SELECT result_id, type, ival, rval, tval, key FROM attributes ORDER BY result_id, key";

nlohmann::json attributeJson(const ODM::DbVariantC& value) {
    switch (value.GetType()) {
        case ODM::DbVariantC::TYPE_SHORT:
        // Both integer types read through GetInt, which holds every short, so the JSON shows no
        // difference between them.
        case ODM::DbVariantC::TYPE_INT:
            return value.GetInt();
        case ODM::DbVariantC::TYPE_DOUBLE:
            return value.GetDouble();
        case ODM::DbVariantC::TYPE_BOOL:
            return value.GetBool();
        case ODM::DbVariantC::TYPE_TEXT:
            return NarrowUtf8(value.GetText().StdString());
        default:
            return nullptr;
    }
}

} // namespace

std::vector<JobListEntry> listJobs() {
    std::vector<JobListEntry> jobs;
    const std::string data = DataDirectory::get();
    std::error_code error;
    // The folder name is appended without a separator, so the data directory has to end with one.
    // A missing folder gives an empty list.
    if (data.empty() || !std::filesystem::is_directory(data + "jobs", error)) {
        return jobs;
    }
    const std::string measurement = JobDatabases::measurementJob();
    const std::string control = JobDatabases::controlJob();
    // Stepped with error codes: a folder that changes or cannot be read ends the listing, it raises nothing.
    for (auto it = std::filesystem::directory_iterator(data + "jobs", error);
         !error && it != std::filesystem::end(it); it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::filesystem::path& path = entry.path();
        // Kept apart from the loop's error code: a file whose type cannot be read is skipped,
        // while an error in the shared code would end the listing.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || path.extension() != ".job") {
            continue;
        }
        JobListEntry job;
        job.name = path.stem().string();
        job.measurement = job.name == measurement;
        job.control = job.name == control;
        jobs.push_back(std::move(job));
    }
    // Directory iteration has no defined order. Names are compared by character value, so "Zoo"
    // comes before "abc".
    std::sort(jobs.begin(), jobs.end(),
              [](const JobListEntry& a, const JobListEntry& b) { return a.name < b.name; });
    return jobs;
}

std::vector<PointListEntry> listJobPoints(ODM::DbDatabaseC* database) {
    const auto store = ODM::detail::storeOf(database);
    return ODM::detail::sqliteGuarded([&] {
        SQLite::Statement rows(store->db(), kPointsSql);
        std::vector<PointListEntry> points;
        while (rows.executeStep()) {
            PointListEntry entry;
            entry.point = ODM::detail::Access::make<ODM::DbPointRefC>(store, rows.getColumn(0).getInt64());
            if (!rows.getColumn(1).isNull()) {
                entry.name = StringC(WidenUtf8(rows.getColumn(1).getString()));
            }
            // A NULL header marks a point for which the join found no observation; its entry keeps
            // the default coordinate fields and time.
            if (!rows.getColumn(2).isNull()) {
                const TPI::ObservationC observation = ODM::detail::readObservation(rows, 2);
                entry.hasCoordinate = true;
                entry.east = observation.GetEast();
                entry.north = observation.GetNorth();
                entry.height = observation.GetHeight();
                entry.pointClass = observation.GetClass();
                entry.timeStamp = rows.getColumn(14).getInt64();
            }
            points.push_back(std::move(entry));
        }
        return points;
    });
}

std::vector<ResultListEntry> listGenericResults(ODM::DbDatabaseC* database) {
    const auto store = ODM::detail::storeOf(database);
    return ODM::detail::sqliteGuarded([&] {
        std::map<long long, nlohmann::json> attributes;
        // All attributes are read in one pass and grouped by result id, which saves a query per
        // result in the loop below.
        SQLite::Statement values(store->db(), kAttributesSql);
        while (values.executeStep()) {
            ODM::DbVariantC value;
            ODM::detail::readVariant(values, 1, value);
            // Both index steps create what is missing: the map adds a null JSON value for a new
            // result, and the first key turns that into an object.
            attributes[values.getColumn(0).getInt64()][values.getColumn(5).getString()] =
                attributeJson(value);
        }
        SQLite::Statement rows(store->db(), kResultsSql);
        std::vector<ResultListEntry> results;
        while (rows.executeStep()) {
            ResultListEntry entry;
            entry.id = rows.getColumn(0).getInt64();
            entry.typeName = rows.getColumn(1).getString();
            if (!rows.getColumn(2).isNull()) {
                entry.pointName = StringC(WidenUtf8(rows.getColumn(2).getString()));
            }
            entry.attachmentName = rows.getColumn(3).getString();
            const auto found = attributes.find(entry.id);
            // A result without attributes gets an empty object, so the field holds JSON text in
            // either case.
            entry.attributesJson = found == attributes.end() ? "{}" : found->second.dump();
            results.push_back(std::move(entry));
        }
        return results;
    });
}

} // namespace PLT
