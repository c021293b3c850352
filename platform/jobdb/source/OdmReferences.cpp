/*
 * Reads and changes the records of a job through light references, each a weak pointer to the
 * store and a record id. A call that needs the job locks the store, runs a cached statement and
 * raises an error for a null reference or a closed job; values are read afresh from the row.
 * Applications differ: they carry their four fields by value, and are entered in the job only when
 * a record is given one. Results and attachments are reached as objects that the store owns. The
 * journalText functions give the references their form in the journal.
 */
#include "OdmReferences.h"

#include "HalUnicode.h"
#include "OdmObservationRow.h"
#include "OdmStore.h"

#include <cstdio>
#include <optional>

namespace ODM {

using detail::Access;
using detail::odm;
using detail::odmQuiet;
using detail::Sql;
using detail::Store;
using detail::Table;
using detail::Use;

namespace {

// Id 0 stands for a null reference throughout, so it is written as "null"; id 7 of kind "point"
// gives "point#7".
std::string idText(const char* kind, long long id) {
    return id ? std::string(kind) + "#" + std::to_string(id) : std::string("null");
}

// A 32-bit version needs at most "0x", eight digits and the terminator, 11 characters, so 16 are
// enough. Version 258 gives "0x102".
std::string versionText(unsigned int version) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", version);
    return text;
}

// Finds or enters the application into the job; its id.
long long applicationId(Store& store, const DbApplicationRefC& application) {
    // Two applications with the same name, kind, number and version share one row. The id bound as
    // parameter 1 is used only when the row is new; otherwise the statement returns the id that is
    // there already.
    Use upsert(store.statement(Sql::UpsertApplication));
    store.bindNextId(*upsert, 1, Table::Applications);
    upsert->bind(2, PLT::NarrowUtf8(application.name()));
    upsert->bind(3, application.kind());
    upsert->bind(4, application.number());
    upsert->bind(5, static_cast<std::int64_t>(application.version()));
    upsert->executeStep();
    // The id is read before the next step, which leaves the row. It comes from RETURNING and not
    // from inserted(), because for an application already in the job nothing is inserted and the
    // last inserted rowid may belong to some other record.
    const long long id = upsert->getColumn(0).getInt64();
    upsert->executeStep(); // the statement runs to its end, so the insert is complete
    return id;
}

} // namespace

namespace detail {

// Sets (or with a null application clears) the application column of one record.
void setApplication(Store& store, Sql update, long long id, const DbApplicationRefC& application,
                    const char* what) {
    // Entering the application and pointing the record at it belong together. Otherwise a record
    // that turns out to be gone would leave a new application row behind that nothing refers to.
    store.atomically([&] {
        Use set(store.statement(update));
        set->bind(1, static_cast<std::int64_t>(id));
        if (application.IsNull()) {
            // A bind without a value binds NULL, which clears the column.
            set->bind(2);
        } else {
            // This runs another statement while the update is already partly bound. That works
            // because the two have different Sql ids and so are different statement objects.
            set->bind(2, static_cast<std::int64_t>(applicationId(store, application)));
        }
        requireChanged(set->exec(), what, id);
    });
}

// The column belongs to a statement of the caller that must still be on its row. The id is
// therefore taken from it first, and that statement must not be GetApplication, which is run here.
// NULL in the column gives a null reference, not an error.
DbApplicationRefC applicationOf(const std::shared_ptr<Store>& store, SQLite::Column column) {
    if (column.isNull()) {
        return DbApplicationRefC();
    }
    const long long id = column.getInt64();
    Use get(store->statement(Sql::GetApplication));
    get->bind(1, static_cast<std::int64_t>(id));
    if (!get->executeStep()) {
        raiseNotFound("application", id);
    }
    return Access::application(store, id, PLT::WidenUtf8(get->getColumn(0).getString()),
                               get->getColumn(1).getInt(), get->getColumn(2).getInt(),
                               static_cast<unsigned int>(get->getColumn(3).getInt64()));
}

} // namespace detail

DbRefBaseC::DbRefBaseC(std::weak_ptr<detail::Store> store, long long id)
    : m_store(std::move(store)), m_id(id) {}

// Comparing ownership in both directions tells whether the weak pointers share one store even
// after the job is closed, when lock() would give null for both. The kind of record is not
// compared: point 3 and result 3 of one job would count as equal, so compare references of the
// same kind. Two null references without a store are equal.
bool DbRefBaseC::SameRecord(const DbRefBaseC& other) const {
    return m_id == other.m_id && !m_store.owner_before(other.m_store) && !other.m_store.owner_before(m_store);
}

void DbRefBaseC::reset() {
    m_store.reset();
    m_id = 0;
}

// Looks at the id only. A reference to a deleted record or to a closed job is not null, and calls
// that use it raise an error instead.
bool DbRefBaseC::journalledIsNull(const char* call, const std::string& text) const {
    return odmQuiet(
        call, [&] { return text; }, [this] { return m_id == 0; });
}

// The text comes from the caller ready-made, so it names the record that is let go; built after
// reset() it would read "null".
void DbRefBaseC::journalledRelease(const char* call, const std::string& text) {
    odmQuiet(
        call, [&] { return text; }, [this] { reset(); });
}

// Points.

DbPointRefC DbPointRefC::Create(DbDatabaseC* database) {
    return odm(
        "DbPointRefC::Create", [&] { return journalText(database); },
        [&] {
            const auto store = detail::storeOf(database);
            Use insert(store->statement(Sql::InsertPoint));
            store->bindNextId(*insert, 1, Table::Points);
            insert->bind(2, static_cast<std::int64_t>(detail::now()));
            insert->exec();
            // Must directly follow the insert: it asks the connection for its latest rowid, which
            // another insert in between would change.
            const long long id = store->inserted(Table::Points);
            // Comes after the insert has succeeded, because outside a transaction it announces the
            // point at once.
            store->pointInserted();
            return Access::make<DbPointRefC>(store, id);
        });
}

bool DbPointRefC::IsNull() const {
    return journalledIsNull("DbPointRefC::IsNull", journalText(*this));
}

void DbPointRefC::Release() {
    journalledRelease("DbPointRefC::Release", journalText(*this));
}

// Names need not be unique: points_name is a plain index, so two points can carry the same name
// and a search by that name gives both.
void DbPointRefC::SetName(const StringC& name) {
    odm(
        "DbPointRefC::SetName", [&] { return PLT::journalArgs(name.StdString()); },
        [&] {
            detail::updateRecord(m_store, m_id, "point", Sql::SetPointName,
                                 PLT::NarrowUtf8(name.StdString()));
        });
}

namespace {

// The name column of a point: null when it has none; DbErrorC when the point is gone.
std::optional<std::string> pointName(const std::weak_ptr<Store>& weak, long long id) {
    const auto store = detail::storeOf(weak, id, "point");
    Use get(store->statement(Sql::GetPointName));
    get->bind(1, static_cast<std::int64_t>(id));
    if (!get->executeStep()) {
        detail::raiseNotFound("point", id);
    }
    const SQLite::Column name = get->getColumn(0);
    // The text is copied while the statement is on the row; SQLite keeps column text only until
    // the next step or reset.
    return name.isNull() ? std::nullopt : std::optional<std::string>(name.getString());
}

// The coordinate observation of a point, if it has one; DbErrorC when the point is gone.
std::optional<TPI::ObservationC> coordinateOf(const std::weak_ptr<Store>& weak, long long id) {
    const auto store = detail::storeOf(weak, id, "point");
    {
        // Picks the newest technical point that has a coordinate, not simply the newest. With
        // technical point 4 measured and technical point 9 without a coordinate, the observation
        // of 4 is returned.
        Use get(store->statement(Sql::PointCoordinate));
        get->bind(1, static_cast<std::int64_t>(id));
        if (get->executeStep()) {
            return detail::readObservation(*get, 0);
        }
    }
    // No row above has two causes, a point without a coordinate and a point that is gone. This
    // second query tells them apart, and is needed only in that case.
    Use exists(store->statement(Sql::PointExists));
    exists->bind(1, static_cast<std::int64_t>(id));
    if (!exists->executeStep()) {
        detail::raiseNotFound("point", id);
    }
    return std::nullopt;
}

} // namespace

// A point without a name gives an empty string here; HasName tells that apart from a name that is
// stored but empty.
StringC DbPointRefC::GetName() const {
    return odm("DbPointRefC::GetName", detail::noArgs(), [this] {
        const std::optional<std::string> name = pointName(m_store, m_id);
        return name ? StringC(PLT::WidenUtf8(*name)) : StringC();
    });
}

bool DbPointRefC::HasName() const {
    return odm("DbPointRefC::HasName", detail::noArgs(),
               [this] { return pointName(m_store, m_id).has_value(); });
}

TPI::ObservationC DbPointRefC::GetCoordinateObservation() const {
    return odm("DbPointRefC::GetCoordinateObservation", detail::noArgs(), [this] {
        std::optional<TPI::ObservationC> observation = coordinateOf(m_store, m_id);
        if (!observation) {
            detail::raise(DB_ERROR_NO_COORDINATE, "no coordinate");
        }
        return *observation;
    });
}

bool DbPointRefC::HasCoordinate() const {
    // False means that the point exists and has no coordinate. A point that is gone raises an
    // error here too.
    return odm("DbPointRefC::HasCoordinate", detail::noArgs(),
               [this] { return coordinateOf(m_store, m_id).has_value(); });
}

DbTechnicalPointRefC DbPointRefC::GetTechnicalPoint() const {
    return odm("DbPointRefC::GetTechnicalPoint", detail::noArgs(), [this] {
        const auto store = detail::storeOf(m_store, m_id, "point");
        {
            Use newest(store->statement(Sql::PointNewestTechnicalPoint));
            newest->bind(1, static_cast<std::int64_t>(m_id));
            // max(id) over no rows still gives one row, holding NULL, so a successful step alone
            // does not mean that there is a technical point.
            if (newest->executeStep() && !newest->getColumn(0).isNull()) {
                return Access::make<DbTechnicalPointRefC>(store, newest->getColumn(0).getInt64());
            }
        }
        pointName(m_store, m_id); // raises when the point itself is gone
        return DbTechnicalPointRefC();
    });
}

// Applications.

DbApplicationRefC::DbApplicationRefC(const StringC& name, int kind, int number, unsigned int version)
    : m_set(true), m_name(name.StdString()), m_kind(kind), m_number(number), m_version(version) {
    // The new reference counts as set but has id 0 and no store: it describes an application
    // without being a record of a job. Passing it to SetApplication enters it in the job, yet
    // leaves this object without an id.
    odmQuiet(
        "DbApplicationRefC::DbApplicationRefC",
        [&] { return PLT::journalArgs(m_name, kind, number) + ", " + versionText(version); }, [] {});
}

// Delegates to the constructor above, so one construction gives one journal entry. A null name is
// taken as empty.
DbApplicationRefC::DbApplicationRefC(const char* name, int kind, int number, unsigned int version)
    : DbApplicationRefC(StringC(PLT::WidenUtf8(name ? name : "")), kind, number, version) {}

// Being set decides here, not the id as in the other references, because an application can be
// complete without being in a job.
bool DbApplicationRefC::IsNull() const {
    return odmQuiet(
        "DbApplicationRefC::IsNull", [this] { return journalText(*this); }, [this] { return !m_set; });
}

void DbApplicationRefC::Release() {
    odmQuiet(
        "DbApplicationRefC::Release", [this] { return journalText(*this); },
        [this] {
            // The fields are cleared along with the store and id, so nothing of the old
            // application remains to be shown or compared; the getters then raise an error because
            // m_set is false.
            reset();
            m_set = false;
            m_name.clear();
            m_kind = m_number = 0;
            m_version = 0;
        });
}

namespace {
// Called first in each getter, so that a null reference raises an error instead of answering with
// zeros or an empty name that could pass for real values.
void requireApplication(bool set) {
    if (!set) {
        detail::raise(DB_ERROR_NULL_REFERENCE, "null application reference");
    }
}
} // namespace

// Answers from the reference itself, as do the three getters after it. They therefore work after
// the job is closed and do not notice a later change to the row.
StringC DbApplicationRefC::GetName() const {
    return odm("DbApplicationRefC::GetName", detail::noArgs(), [this] {
        requireApplication(m_set);
        return StringC(m_name);
    });
}

int DbApplicationRefC::GetKind() const {
    return odm("DbApplicationRefC::GetKind", detail::noArgs(), [this] {
        requireApplication(m_set);
        return m_kind;
    });
}

int DbApplicationRefC::GetNumber() const {
    return odm("DbApplicationRefC::GetNumber", detail::noArgs(), [this] {
        requireApplication(m_set);
        return m_number;
    });
}

unsigned int DbApplicationRefC::GetVersion() const {
    return odm("DbApplicationRefC::GetVersion", detail::noArgs(), [this] {
        requireApplication(m_set);
        return m_version;
    });
}

bool DbApplicationRefC::HasResults() const {
    return odm("DbApplicationRefC::HasResults", detail::noArgs(), [this] {
        requireApplication(m_set);
        // A set application may still be no record of a job. HasResults needs the row's id, so it
        // raises an error here where the other getters would answer.
        if (m_id == 0) {
            detail::raise(DB_ERROR_NULL_REFERENCE, "the application is no instance of a job");
        }
        const auto store = detail::storeOf(m_store, m_id, "application");
        Use has(store->statement(Sql::ApplicationHasResults));
        has->bind(1, static_cast<std::int64_t>(m_id));
        // SELECT EXISTS gives exactly one row with 0 or 1, so the value decides and not the
        // presence of a row.
        return has->executeStep() && has->getColumn(0).getInt() != 0;
    });
}

// Technical points.

namespace {

// One row of technical_points without its application. The point is optional because a technical
// point exists before it is linked; the other defaults equal what a new row holds.
struct TechnicalPointRow {
    std::optional<long long> point;
    int classCode = 0;
    std::int64_t time = 0;
    int values[2] = {0, 0};
};

// Reads the whole row for every getter, which keeps the column positions in one place. The
// application costs a second query and is looked up only when the caller passes somewhere to put
// it.
TechnicalPointRow technicalPointRow(const std::shared_ptr<Store>& store, long long id,
                                    DbApplicationRefC* application = nullptr) {
    Use get(store->statement(Sql::GetTechnicalPoint));
    get->bind(1, static_cast<std::int64_t>(id));
    if (!get->executeStep()) {
        detail::raiseNotFound("technical point", id);
    }
    TechnicalPointRow row;
    if (!get->getColumn(0).isNull()) {
        row.point = get->getColumn(0).getInt64();
    }
    row.classCode = get->getColumn(1).getInt();
    row.time = get->getColumn(2).getInt64();
    row.values[0] = get->getColumn(3).getInt();
    row.values[1] = get->getColumn(4).getInt();
    // Must happen while the row is current, since column 5 is read from it. That column may be
    // NULL, which leaves the caller with a null reference.
    if (application) {
        *application = detail::applicationOf(store, get->getColumn(5));
    }
    return row;
}

// Class code, time, both values and the point id all pass through here as 64-bit integers, which
// fit these INTEGER columns alike. What differs is only the statement, and each one takes the id
// first and the value second.
void updateTechnicalPoint(const std::weak_ptr<Store>& weak, long long id, Sql update, std::int64_t value) {
    detail::updateRecord(weak, id, "technical point", update, value);
}

} // namespace

DbTechnicalPointRefC DbTechnicalPointRefC::Create(DbDatabaseC* database) {
    return odm(
        "DbTechnicalPointRefC::Create", [&] { return journalText(database); },
        [&] {
            const auto store = detail::storeOf(database);
            Use insert(store->statement(Sql::InsertTechnicalPoint));
            store->bindNextId(*insert, 1, Table::TechnicalPoints);
            insert->exec();
            // The new record has class, time and values 0 and neither point nor application; the
            // setters and LinkPoint fill these in afterwards.
            return Access::make<DbTechnicalPointRefC>(store, store->inserted(Table::TechnicalPoints));
        });
}

bool DbTechnicalPointRefC::IsNull() const {
    return journalledIsNull("DbTechnicalPointRefC::IsNull", journalText(*this));
}

void DbTechnicalPointRefC::Release() {
    journalledRelease("DbTechnicalPointRefC::Release", journalText(*this));
}

void DbTechnicalPointRefC::SetClassCode(int code) {
    odm(
        "DbTechnicalPointRefC::SetClassCode", [&] { return PLT::journalArgs(code); },
        [&] { updateTechnicalPoint(m_store, m_id, Sql::SetTechnicalPointClass, code); });
}

int DbTechnicalPointRefC::GetClassCode() const {
    return odm("DbTechnicalPointRefC::GetClassCode", detail::noArgs(), [this] {
        return technicalPointRow(detail::storeOf(m_store, m_id, "technical point"), m_id).classCode;
    });
}

void DbTechnicalPointRefC::SetTimeStamp(std::int64_t dateTime) {
    odm(
        "DbTechnicalPointRefC::SetTimeStamp",
        [&] { return PLT::journalArgs(static_cast<long long>(dateTime)); },
        [&] { updateTechnicalPoint(m_store, m_id, Sql::SetTechnicalPointTime, dateTime); });
}

std::int64_t DbTechnicalPointRefC::GetTimeStamp() const {
    return odm("DbTechnicalPointRefC::GetTimeStamp", detail::noArgs(), [this] {
        return technicalPointRow(detail::storeOf(m_store, m_id, "technical point"), m_id).time;
    });
}

namespace {
// Keeps GetValue inside its array of two: index 2 or -1 raises DB_ERROR_CONVERSION before anything
// is read.
void requireValueIndex(int index) {
    if (index != 0 && index != 1) {
        detail::raise(DB_ERROR_CONVERSION,
                      "a technical point has values 0 and 1, not " + std::to_string(index));
    }
}
} // namespace

void DbTechnicalPointRefC::SetValues(int index, int value) {
    odm(
        "DbTechnicalPointRefC::SetValues", [&] { return PLT::journalArgs(index, value); },
        [&] {
            // Checked before the choice below, which would take an index such as 5 for value 1 and
            // overwrite it.
            requireValueIndex(index);
            updateTechnicalPoint(m_store, m_id,
                                 index == 0 ? Sql::SetTechnicalPointValue0 : Sql::SetTechnicalPointValue1,
                                 value);
        });
}

int DbTechnicalPointRefC::GetValue(int index) const {
    return odm(
        "DbTechnicalPointRefC::GetValue", [&] { return PLT::journalArgs(index); },
        [&] {
            requireValueIndex(index);
            return technicalPointRow(detail::storeOf(m_store, m_id, "technical point"), m_id).values[index];
        });
}

// The application may come from another job or from none. It is matched by its fields and not by
// its id, so this job gets its own row for it. A null reference clears the column.
void DbTechnicalPointRefC::SetApplication(const DbApplicationRefC& application) {
    odm(
        "DbTechnicalPointRefC::SetApplication", [&] { return journalText(application); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "technical point");
            detail::setApplication(*store, Sql::SetTechnicalPointApplication, m_id, application,
                                   "technical point");
        });
}

DbApplicationRefC DbTechnicalPointRefC::GetApplication() const {
    return odm("DbTechnicalPointRefC::GetApplication", detail::noArgs(), [this] {
        DbApplicationRefC application;
        technicalPointRow(detail::storeOf(m_store, m_id, "technical point"), m_id, &application);
        return application;
    });
}

void DbTechnicalPointRefC::LinkPoint(const DbPointRefC& point) {
    odm(
        "DbTechnicalPointRefC::LinkPoint", [&] { return journalText(point); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "technical point");
            // Ids are counted per job, so point 5 of another job may also exist here as a
            // different point, and the foreign key would accept it. This check prevents such a
            // link; it also refuses a null point, so LinkPoint cannot undo a link.
            detail::requireSameJob(store, point, "point");
            updateTechnicalPoint(m_store, m_id, Sql::SetTechnicalPointPoint, point.GetId());
        });
}

DbPointRefC DbTechnicalPointRefC::GetPoint() const {
    return odm("DbTechnicalPointRefC::GetPoint", detail::noArgs(), [this] {
        const auto store = detail::storeOf(m_store, m_id, "technical point");
        const TechnicalPointRow row = technicalPointRow(store, m_id);
        // A technical point that was not linked gives a null reference, which is a normal answer
        // and no error.
        return row.point ? Access::make<DbPointRefC>(store, *row.point) : DbPointRefC();
    });
}

void DbTechnicalPointRefC::StoreObservation(const TPI::ObservationC& observation) {
    odm(
        "DbTechnicalPointRefC::StoreObservation", [&] { return detail::resultText(observation); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "technical point");
            // A technical point has at most one observation, so storing again replaces the whole
            // record. No check that the technical point exists is made first: the foreign key
            // fails the insert, and fromSqlite has a not-found error for that case.
            Use put(store->statement(Sql::StoreObservation));
            put->bind(1, static_cast<std::int64_t>(m_id));
            // Parameter 1 is the technical point, so the twelve columns of the record take
            // parameters 2 to 13.
            detail::bindObservation(*put, 2, observation);
            put->exec();
        });
}

TPI::ObservationC DbTechnicalPointRefC::GetObservation() const {
    return odm("DbTechnicalPointRefC::GetObservation", detail::noArgs(), [this] {
        const auto store = detail::storeOf(m_store, m_id, "technical point");
        Use get(store->statement(Sql::GetObservation));
        get->bind(1, static_cast<std::int64_t>(m_id));
        // A technical point that is gone and one that has no observation both end here, since only
        // the observations table is read.
        if (!get->executeStep()) {
            detail::raise(DB_ERROR_NOT_FOUND,
                          "technical point " + std::to_string(m_id) + " has no observation");
        }
        return detail::readObservation(*get, 0);
    });
}

bool DbTechnicalPointRefC::HasObservation() const {
    return odm("DbTechnicalPointRefC::HasObservation", detail::noArgs(), [this] {
        const auto store = detail::storeOf(m_store, m_id, "technical point");
        Use get(store->statement(Sql::GetObservation));
        get->bind(1, static_cast<std::int64_t>(m_id));
        // The row alone answers, so false is also the answer for a technical point that is gone.
        return get->executeStep();
    });
}

// References to owned objects.

DbGenericResultRefC::DbGenericResultRefC(const DbGenericResultC* result)
    : DbRefBaseC(result ? Access::storeOf(*result) : std::weak_ptr<Store>(), result ? result->GetId() : 0) {}

bool DbGenericResultRefC::IsNull() const {
    return journalledIsNull("DbGenericResultRefC::IsNull", journalText(*this));
}

void DbGenericResultRefC::Release() {
    journalledRelease("DbGenericResultRefC::Release", journalText(*this));
}

// Returns the store's own object, the same one at each call, so the caller must not delete it. It
// lives no longer than the store. No row is read here, so a deleted result is noticed only by
// later calls on the object.
DbGenericResultC* DbGenericResultRefC::Get() const {
    return odm(
        "DbGenericResultRefC::Get", [this] { return journalText(*this); },
        [this] { return detail::storeOf(m_store, m_id, "generic result")->result(m_id); });
}

// A null pointer makes a null reference with id 0 and no store, so callers can convert the result
// of a search without testing it.
DbJobAttachmentRefC::DbJobAttachmentRefC(const DbJobAttachmentC* attachment)
    : DbRefBaseC(attachment ? Access::storeOf(*attachment) : std::weak_ptr<Store>(),
                 attachment ? attachment->GetId() : 0) {}

bool DbJobAttachmentRefC::IsNull() const {
    return journalledIsNull("DbJobAttachmentRefC::IsNull", journalText(*this));
}

void DbJobAttachmentRefC::Release() {
    journalledRelease("DbJobAttachmentRefC::Release", journalText(*this));
}

// Ownership and lifetime are as for the generic result: the store keeps one object per attachment
// id.
DbJobAttachmentC* DbJobAttachmentRefC::Get() const {
    return odm(
        "DbJobAttachmentRefC::Get", [this] { return journalText(*this); },
        [this] { return detail::storeOf(m_store, m_id, "job attachment")->attachment(m_id); });
}

std::string journalText(const DbPointRefC& reference) {
    return idText("point", reference.GetId());
}

std::string journalText(const DbTechnicalPointRefC& reference) {
    return idText("technicalPoint", reference.GetId());
}

// An application may have no id, so its fields are written out instead. The version appears in
// hexadecimal, as in the constructor's journal entry.
std::string journalText(const DbApplicationRefC& reference) {
    if (!reference.isSet()) {
        return "null";
    }
    return "app(" + PLT::journalArgs(reference.name(), reference.kind(), reference.number()) + ", " +
           versionText(reference.version()) + ")";
}

std::string journalText(const DbGenericResultRefC& reference) {
    return idText("result", reference.GetId());
}

std::string journalText(const DbJobAttachmentRefC& reference) {
    return idText("attachment", reference.GetId());
}

} // namespace ODM
