/*
 * Stores generic results and their typed attributes as rows, and lets an accessor hold a reference
 * to one result. A result object is a handle of weak store pointer and row id: its methods first
 * lock the store, then run a prepared statement, so values come from the database on each read.
 * Attributes travel as a type number plus three value columns, written by WriteAttribute and
 * decoded by readVariant. The accessor's checks differ in depth, from looking at the id alone to
 * querying the row.
 */
#include "OdmGenericResult.h"

#include "HalUnicode.h"
#include "OdmStore.h"

#include <functional>
#include <optional>

namespace API {

BaseC::~BaseC() = default;

const char* BaseC::GetInterfaceName() const {
    return "API::BaseC";
}

} // namespace API

namespace ODM {

using detail::Access;
using detail::odm;
using detail::odmQuiet;
using detail::Sql;
using detail::Store;
using detail::Table;
using detail::Use;

namespace {

// One row as read. The two links are optional because their columns can be NULL, which means not
// linked.
struct ResultRow {
    std::string typeName;
    std::optional<long long> technicalPoint;
    std::optional<long long> attachment;
    std::string name;
    std::int64_t time = 0;
};

// Reads the whole row for every getter and raises when the id has no row. The column numbers
// follow the select list of Sql::GetResult: type, technical point, attachment, name, application,
// time. A change to that statement must be matched here.
ResultRow resultRow(const std::shared_ptr<Store>& store, long long id,
                    DbApplicationRefC* application = nullptr) {
    Use get(store->statement(Sql::GetResult));
    get->bind(1, static_cast<std::int64_t>(id));
    if (!get->executeStep()) {
        detail::raiseNotFound("generic result", id);
    }
    ResultRow row;
    row.typeName = get->getColumn(0).getString();
    if (!get->getColumn(1).isNull()) {
        row.technicalPoint = get->getColumn(1).getInt64();
    }
    if (!get->getColumn(2).isNull()) {
        row.attachment = get->getColumn(2).getInt64();
    }
    row.name = get->getColumn(3).getString();
    row.time = get->getColumn(5).getInt64();
    // Resolved on request, so getters that need another column skip the application.
    if (application) {
        *application = detail::applicationOf(store, get->getColumn(4));
    }
    return row;
}

// Refuses null and the empty string alike, before the key is bound or put into an error text.
void requireKey(const char* key) {
    if (!key || !*key) {
        detail::raise(DB_ERROR_CONVERSION, "an attribute needs a key");
    }
}

} // namespace

DbGenericResultC::DbGenericResultC(std::weak_ptr<detail::Store> store, long long id)
    : m_store(std::move(store)), m_id(id) {}

DbGenericResultC::~DbGenericResultC() = default;

// Inserts a row with nothing but its id bound and returns the store's object for it. Type, link
// and attributes are added by later calls.
DbGenericResultC* DbGenericResultC::Create(DbDatabaseC* database) {
    return odm(
        "DbGenericResultC::Create", [&] { return journalText(database); },
        [&] {
            const auto store = detail::storeOf(database);
            Use insert(store->statement(Sql::InsertResult));
            store->bindNextId(*insert, 1, Table::Results);
            insert->exec();
            return store->result(store->inserted(Table::Results));
        });
}

void DbGenericResultC::LinkTechnicalPoint(const DbTechnicalPointRefC& technicalPoint) {
    odm(
        "DbGenericResultC::LinkTechnicalPoint", [&] { return journalText(technicalPoint); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "generic result");
            // The row keeps just the number, so the check must come first: id 7 of another job
            // would otherwise point at this job's own technical point 7.
            detail::requireSameJob(store, technicalPoint, "technical point");
            detail::updateRecord(m_store, m_id, "generic result", Sql::SetResultTechnicalPoint,
                                 static_cast<std::int64_t>(technicalPoint.GetId()));
        });
}

DbTechnicalPointRefC DbGenericResultC::GetTechnicalPoint() const {
    return odm("DbGenericResultC::GetTechnicalPoint", detail::noArgs(), [this] {
        const auto store = detail::storeOf(m_store, m_id, "generic result");
        const ResultRow row = resultRow(store, m_id);
        // An unlinked result gives a null reference, not an error.
        return row.technicalPoint ? Access::make<DbTechnicalPointRefC>(store, *row.technicalPoint)
                                  : DbTechnicalPointRefC();
    });
}

void DbGenericResultC::SetTypeName(const char* typeName) {
    odm(
        "DbGenericResultC::SetTypeName", [&] { return PLT::journalArgs(typeName); },
        [&] {
            // Null is stored as an empty type name.
            const std::string name = typeName ? typeName : "";
            detail::updateRecord(m_store, m_id, "generic result", Sql::SetResultType, name);
            // Changed after the update has succeeded, so a failed call leaves the cached text as
            // it was. A pointer obtained earlier from GetTypeName must not be used after this.
            m_typeName = name;
        });
}

// The returned pointer refers to a member that each call refills. It holds until the next
// GetTypeName or SetTypeName on this object, so copy the text to keep it longer.
const char* DbGenericResultC::GetTypeName() const {
    return odm("DbGenericResultC::GetTypeName", detail::noArgs(), [this] {
        m_typeName = resultRow(detail::storeOf(m_store, m_id, "generic result"), m_id).typeName;
        return m_typeName.c_str();
    });
}

// Same lifetime rule as GetTypeName, with a buffer of its own: reading the name does not disturb a
// type name still in use.
const char* DbGenericResultC::GetName() const {
    return odm("DbGenericResultC::GetName", detail::noArgs(), [this] {
        m_name = resultRow(detail::storeOf(m_store, m_id, "generic result"), m_id).name;
        return m_name.c_str();
    });
}

void DbGenericResultC::SetApplication(const DbApplicationRefC& application) {
    odm(
        "DbGenericResultC::SetApplication", [&] { return journalText(application); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "generic result");
            detail::setApplication(*store, Sql::SetResultApplication, m_id, application, "generic result");
        });
}

// Starts from a null reference and lets resultRow fill it; the rest of the row is dropped.
DbApplicationRefC DbGenericResultC::GetApplication() const {
    return odm("DbGenericResultC::GetApplication", detail::noArgs(), [this] {
        DbApplicationRefC application;
        resultRow(detail::storeOf(m_store, m_id, "generic result"), m_id, &application);
        return application;
    });
}

void DbGenericResultC::SetTimeStamp(std::int64_t dateTime) {
    odm(
        "DbGenericResultC::SetTimeStamp", [&] { return PLT::journalArgs(static_cast<long long>(dateTime)); },
        [&] { detail::updateRecord(m_store, m_id, "generic result", Sql::SetResultTime, dateTime); });
}

std::int64_t DbGenericResultC::GetTimeStamp() const {
    return odm("DbGenericResultC::GetTimeStamp", detail::noArgs(),
               [this] { return resultRow(detail::storeOf(m_store, m_id, "generic result"), m_id).time; });
}

// Stores the value under its type number, with the payload in the one column that fits the type.
// Key and value are checked before anything is bound, so a refused call writes nothing.
void DbGenericResultC::WriteAttribute(const char* key, const DbVariantC& value) {
    odm(
        "DbGenericResultC::WriteAttribute", [&] { return PLT::journalArgs(key, value); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "generic result");
            requireKey(key);
            // Refused because "no value" is told by the missing attribute: ReadAttribute returns
            // false for it.
            if (value.IsEmpty()) {
                detail::raise(DB_ERROR_CONVERSION,
                              std::string("attribute \"") + key + "\": an empty value is not stored");
            }
            Use put(store->statement(Sql::WriteAttribute));
            put->bind(1, static_cast<std::int64_t>(m_id));
            put->bind(2, key);
            put->bind(3, value.GetType());
            // SQLite keeps bindings when a statement is reset, so all three value columns are set
            // to NULL before one is filled. The double 2.5 is written as NULL, 2.5, NULL and the
            // bool true as 1, NULL, NULL.
            put->bind(4);
            put->bind(5);
            put->bind(6);
            switch (value.GetType()) {
                case DbVariantC::TYPE_DOUBLE:
                    put->bind(5, value.GetDouble());
                    break;
                case DbVariantC::TYPE_TEXT:
                    put->bind(6, PLT::NarrowUtf8(value.GetText().StdString()));
                    break;
                // Both integer types share a column; the type number bound above lets the reader
                // restore the right one.
                case DbVariantC::TYPE_SHORT:
                case DbVariantC::TYPE_INT:
                    put->bind(4, value.GetInt());
                    break;
                case DbVariantC::TYPE_BOOL:
                    put->bind(4, value.GetBool() ? 1 : 0);
                    break;
                default:
                    break;
            }
            put->exec();
        });
}

namespace detail {

// Sets a variant from an attribute row (type, ival, rval, tval from column `first` on).
void readVariant(SQLite::Statement& s, int first, DbVariantC& value) {
    // The type number selects both the setter and the column: integers and bools sit at first + 1,
    // doubles at first + 2, texts at first + 3. This must mirror the parameters 4 to 6 of
    // WriteAttribute. An unknown number clears the variant, so the caller's old value does not
    // remain.
    switch (s.getColumn(first).getInt()) {
        case DbVariantC::TYPE_SHORT:
            value.SetShort(static_cast<short>(s.getColumn(first + 1).getInt()));
            break;
        case DbVariantC::TYPE_INT:
            value.SetInt(s.getColumn(first + 1).getInt());
            break;
        case DbVariantC::TYPE_DOUBLE:
            value.SetDouble(s.getColumn(first + 2).getDouble());
            break;
        case DbVariantC::TYPE_TEXT:
            value.SetText(StringC(PLT::WidenUtf8(s.getColumn(first + 3).getString())));
            break;
        case DbVariantC::TYPE_BOOL:
            value.SetBool(s.getColumn(first + 1).getInt() != 0);
            break;
        default:
            value.Clear();
    }
}

} // namespace detail

// Separates two kinds of absence: a missing attribute clears `value` and returns false, while a
// missing result raises.
bool DbGenericResultC::ReadAttribute(const char* key, DbVariantC& value) const {
    return odm(
        "DbGenericResultC::ReadAttribute", [&] { return PLT::journalArgs(key); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "generic result");
            requireKey(key);
            Use get(store->statement(Sql::ReadAttribute));
            get->bind(1, static_cast<std::int64_t>(m_id));
            get->bind(2, key);
            // The statement yields a row for an existing result even without the attribute, so no
            // row at all means the result is gone.
            if (!get->executeStep()) {
                detail::raiseNotFound("generic result", m_id);
            }
            // A NULL type marks the missing attribute; WriteAttribute binds a type for each value
            // it stores.
            if (get->getColumn(0).isNull()) {
                value.Clear();
                return false;
            }
            detail::readVariant(*get, 0, value);
            return true;
        });
}

// Accessors.

DbGenericResultAccessorC::DbGenericResultAccessorC(DbGenericResultC* result) : m_result(result) {
    // The member is already set by the initialiser; this call adds the journal entry and does no
    // work.
    odmQuiet(
        "DbGenericResultAccessorC::DbGenericResultAccessorC", [&] { return detail::resultText(result); },
        [] {});
}

DbGenericResultAccessorC::DbGenericResultAccessorC(const DbGenericResultAccessorC& other)
    : API::BaseC(other), m_result(other.m_result) {
    odmQuiet(
        "DbGenericResultAccessorC::DbGenericResultAccessorC",
        [&] { return "copy of " + journalText(m_result); }, [] {});
}

DbGenericResultAccessorC& DbGenericResultAccessorC::operator=(const DbGenericResultAccessorC& other) {
    // The assignment runs inside the journalled call, which reads the text from `other`, not from
    // the reference being replaced.
    odmQuiet(
        "DbGenericResultAccessorC::operator=", [&] { return journalText(other.m_result); },
        [&] {
            API::BaseC::operator=(other);
            m_result = other.m_result;
        });
    return *this;
}

// Destructors are noexcept by default, so an exception leaving this one would end the process.
DbGenericResultAccessorC::~DbGenericResultAccessorC() {
    try {
        odmQuiet("DbGenericResultAccessorC::~DbGenericResultAccessorC", detail::noArgs(), [] {});
    } catch (...) {
        // Nothing a destructor could do about a journal that cannot grow.
    }
}

const char* DbGenericResultAccessorC::GetAccessorName() const {
    return "DbGenericResultAccessor";
}

// The deepest of the checks: true when a result is attached, its job is still open and its row is
// found. The store is locked by hand, so a null reference or a closed job answers false instead of
// raising.
bool DbGenericResultAccessorC::CheckResult() const {
    return odm("DbGenericResultAccessorC::CheckResult", detail::noArgs(), [this] {
        if (m_result.GetId() == 0) {
            return false;
        }
        const std::shared_ptr<Store> store = Access::storeOf(m_result).lock();
        if (!store) {
            return false;
        }
        Use get(store->statement(Sql::GetResult));
        get->bind(1, static_cast<std::int64_t>(m_result.GetId()));
        return get->executeStep();
    });
}

// Takes the result without looking at its row; use CheckResult to learn whether it exists.
void DbGenericResultAccessorC::Attach(DbGenericResultC* result) {
    odmQuiet(
        "DbGenericResultAccessorC::Attach", [&] { return detail::resultText(result); },
        [&] { m_result = DbGenericResultRefC(result); });
}

// Accepts a result only if its row names a job attachment, as those made by
// DbJobAttachmentC::GetGenericResult do. One made by DbGenericResultC::Create is refused.
void DbGenericResultAccessorC::AttachAttachmentResult(DbGenericResultC* result) {
    odm(
        "DbGenericResultAccessorC::AttachAttachmentResult", [&] { return detail::resultText(result); },
        [&] {
            if (!result) {
                detail::raise(DB_ERROR_NULL_REFERENCE, "no generic result to attach");
            }
            const auto store = detail::storeOf(Access::storeOf(*result), result->GetId(), "generic result");
            if (!resultRow(store, result->GetId()).attachment) {
                detail::raise(DB_ERROR_NOT_FOUND, "generic result " + std::to_string(result->GetId()) +
                                                      " belongs to no job attachment");
            }
            // Assigned last, so a refused result leaves the accessor with the one it held before.
            m_result = DbGenericResultRefC(result);
        });
}

// Looks at the id alone: it stays true after the job is closed or the row is gone.
bool DbGenericResultAccessorC::HasResult() const {
    return odmQuiet("DbGenericResultAccessorC::HasResult", detail::noArgs(),
                    [this] { return m_result.GetId() != 0; });
}

namespace {
// Turns the reference into the store's object for that id. Failure is an exception here, in
// contrast to GetResult, which returns null.
DbGenericResultC* held(const DbGenericResultRefC& ref) {
    return detail::storeOf(Access::storeOf(ref), ref.GetId(), "generic result")->result(ref.GetId());
}
} // namespace

DbGenericResultC* DbGenericResultAccessorC::GetWritableResult() {
    return odmQuiet("DbGenericResultAccessorC::GetWritableResult", detail::noArgs(),
                    [this] { return held(m_result); });
}

// Returns null for an empty reference or a closed job, so callers must test the pointer.
// GetWritableResult raises through held instead.
const DbGenericResultC* DbGenericResultAccessorC::GetResult() const {
    return odmQuiet("DbGenericResultAccessorC::GetResult", detail::noArgs(),
                    [this]() -> const DbGenericResultC* {
                        const std::shared_ptr<Store> store = Access::storeOf(m_result).lock();
                        return m_result.GetId() != 0 && store ? store->result(m_result.GetId()) : nullptr;
                    });
}

// Has no journal wrapper of its own, because the result's ReadAttribute journals the call.
bool DbGenericResultAccessorC::ReadAttribute(const char* key, DbVariantC& value) const {
    DbGenericResultC* result = nullptr;
    try {
        result = held(m_result);
    } catch (const DbErrorC& e) {
        // If held fails, that inner call does not happen, so the error is recorded here under the
        // accessor's name and then passed on.
        detail::recordError("ODM", "DbGenericResultAccessorC::ReadAttribute", PLT::journalArgs(key), e);
        throw;
    }
    return result->ReadAttribute(key, value);
}

} // namespace ODM
