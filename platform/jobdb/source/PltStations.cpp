/*
 * Stores the stations of a job in a table of their own and reads them back in the order they were
 * added. appendStation creates the table when needed and inserts one row, both in one store
 * transaction; listStations reads the same columns. Texts are written as UTF-8 and widened again
 * on reading. technicalPointName is separate from the table and looks up the name of the point
 * that a technical point belongs to.
 */
#include "PltStations.h"

#include "HalUnicode.h"
#include "OdmDatabase.h"
#include "OdmStore.h"

namespace PLT {
namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS stations("
    "id INTEGER PRIMARY KEY, point TEXT NOT NULL, east REAL NOT NULL, north REAL NOT NULL, "
    "height REAL NOT NULL, backsight TEXT NOT NULL, backsight_azimuth REAL NOT NULL, "
    "circle_correction REAL NOT NULL, time_ms INTEGER NOT NULL)";

// Parameters count from 1 and result columns from 0: the point is bound as 1 here and read as
// column 0 in the list. The id is left out, so SQLite assigns it.
constexpr const char* kInsertSql =
    "INSERT INTO stations(point, east, north, height, backsight, backsight_azimuth, circle_correction, "
    "time_ms) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

constexpr const char* kListSql = "SELECT point, east, north, height, backsight, backsight_azimuth, "
                                 "circle_correction, time_ms FROM stations ORDER BY id";

constexpr const char* kNameSql =
    "SELECT p.name FROM technical_points t JOIN points p ON p.id = t.point_id WHERE t.id = ?1";

std::string utf8(const StringC& text) {
    return NarrowUtf8(text.StdString());
}

} // namespace

void appendStation(ODM::DbDatabaseC* database, const StationEntry& station) {
    const std::shared_ptr<ODM::detail::Store> store = ODM::detail::storeOf(database);
    ODM::detail::sqliteGuarded([&] {
        const std::uint64_t serial = store->begin();
        try {
            // Run inside the transaction, because SQLite rolls back table creation too: when the
            // first insert fails, no empty table stays behind.
            store->db().exec(kCreateSql);
            SQLite::Statement insert(store->db(), kInsertSql);
            insert.bind(1, utf8(station.point));
            insert.bind(2, station.east);
            insert.bind(3, station.north);
            insert.bind(4, station.height);
            insert.bind(5, utf8(station.backsight));
            insert.bind(6, station.backsightAzimuth);
            insert.bind(7, station.circleCorrection);
            // The cast selects the 64-bit overload of bind, whatever integer type the field has.
            insert.bind(8, static_cast<std::int64_t>(station.dateTime));
            insert.exec();
            store->commit(serial);
        } catch (...) {
            // The insert statement belongs to the try block and is already finalised here, so it
            // does not stand in the way of the rollback. The error then goes on to the caller.
            store->rollback(serial);
            throw;
        }
    });
}

std::vector<StationEntry> listStations(ODM::DbDatabaseC* database) {
    const std::shared_ptr<ODM::detail::Store> store = ODM::detail::storeOf(database);
    return ODM::detail::sqliteGuarded([&] {
        std::vector<StationEntry> stations;
        // A job that never had a station has no table, and selecting from it would raise. Listing
        // returns an empty vector and leaves the job unchanged.
        if (!store->db().tableExists("stations")) {
            return stations;
        }
        SQLite::Statement rows(store->db(), kListSql);
        while (rows.executeStep()) {
            StationEntry s;
            s.point = StringC(WidenUtf8(rows.getColumn(0).getString()));
            s.east = rows.getColumn(1).getDouble();
            s.north = rows.getColumn(2).getDouble();
            s.height = rows.getColumn(3).getDouble();
            s.backsight = StringC(WidenUtf8(rows.getColumn(4).getString()));
            s.backsightAzimuth = rows.getColumn(5).getDouble();
            s.circleCorrection = rows.getColumn(6).getDouble();
            s.dateTime = rows.getColumn(7).getInt64();
            stations.push_back(s);
        }
        return stations;
    });
}

StringC technicalPointName(const ODM::DbTechnicalPointRefC& technicalPoint) {
    const std::shared_ptr<ODM::detail::Store> store = ODM::detail::storeOf(
        ODM::detail::Access::storeOf(technicalPoint), technicalPoint.GetId(), "technical point");
    return ODM::detail::sqliteGuarded([&] {
        SQLite::Statement name(store->db(), kNameSql);
        name.bind(1, static_cast<std::int64_t>(technicalPoint.GetId()));
        // The step comes first, since a column can be read only when there is a row. No matching
        // point and a point with a NULL name both give an empty text, so callers cannot tell them
        // apart.
        if (!name.executeStep() || name.getColumn(0).isNull()) {
            return StringC();
        }
        return StringC(WidenUtf8(name.getColumn(0).getString()));
    });
}

} // namespace PLT
