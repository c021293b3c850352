#pragma once

// Value references to records of a job database: points, technical points (a measurement of a point, with
// its observation record), applications, generic results and job attachments. A reference is copied
// freely (a copy refers to the same record); a default one, or one after Release, is null. Every operation
// on a null reference raises ODM::DbErrorC (DB_ERROR_NULL_REFERENCE) and writes nothing; one whose record
// vanished (created in a transaction that was rolled back) raises DB_ERROR_NOT_FOUND, one whose job was
// closed DB_ERROR_CLOSED.
//
// Every call journals itself (area "ODM"); copies and destruction do not.

#include "HalString.h"
#include "PlatformApi.h"
#include "TpiObservation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ODM {

class DbDatabaseC;
class DbGenericResultC;
class DbJobAttachmentC;
class DbTechnicalPointRefC;

namespace detail {
class Store;
struct Access;
} // namespace detail

// What the references share: the store of their job and the record's id (0 for null).
class PLATFORM_API DbRefBaseC {
public:
    // The record's id, 0 for a null reference (platform use; ids grow in creation order).
    long long GetId() const { return m_id; }
    // Same job and same record.
    bool SameRecord(const DbRefBaseC& other) const;

protected:
    DbRefBaseC() = default;
    DbRefBaseC(std::weak_ptr<detail::Store> store, long long id);
    void reset();
    // IsNull and Release of the references, journalled under `call` with the reference's text.
    bool journalledIsNull(const char* call, const std::string& text) const;
    void journalledRelease(const char* call, const std::string& text);

    std::weak_ptr<detail::Store> m_store;
    long long m_id = 0;

    friend struct detail::Access;
};

// A point: a name and the technical points that measured or set it.
class PLATFORM_API DbPointRefC : public DbRefBaseC {
public:
    DbPointRefC() = default;
    // A new point without a name.
    static DbPointRefC Create(DbDatabaseC* database);

    bool IsNull() const;
    void Release();

    // The name of its named point; points of one name may be many (names compare exactly).
    void SetName(const StringC& name);
    StringC GetName() const;
    // Whether the point has been given a name.
    bool HasName() const;

    // The observation of the newest technical point of the point that holds a coordinate; DbErrorC
    // (DB_ERROR_NO_COORDINATE, "no coordinate") when none does.
    TPI::ObservationC GetCoordinateObservation() const;
    bool HasCoordinate() const;
    // The newest technical point linked to the point; null when there is none.
    DbTechnicalPointRefC GetTechnicalPoint() const;
};

// An application that results and technical points are written under: a name and three values (kind,
// number, version; "ORXApplications", 2, 15000, 0x60008). Made by name it belongs to no job yet: the
// first result or technical point given it enters it into that job. Instances found by a query
// (ODM::DbApplicationQueryC) belong to their job and answer HasResults.
class PLATFORM_API DbApplicationRefC : public DbRefBaseC {
public:
    DbApplicationRefC() = default;
    DbApplicationRefC(const StringC& name, int kind, int number, unsigned int version);
    DbApplicationRefC(const char* name, int kind, int number, unsigned int version);

    bool IsNull() const;
    void Release();

    StringC GetName() const;
    int GetKind() const;
    int GetNumber() const;
    unsigned int GetVersion() const;

    // Whether any generic result of the job is written under this instance. Only for instances of a job
    // (found by a query); others raise DbErrorC.
    bool HasResults() const;

    // Platform side: the values, without journal.
    bool isSet() const { return m_set; }
    const std::wstring& name() const { return m_name; }
    int kind() const { return m_kind; }
    int number() const { return m_number; }
    unsigned int version() const { return m_version; }

private:
    bool m_set = false;
    std::wstring m_name;
    int m_kind = 0;
    int m_number = 0;
    unsigned int m_version = 0;

    friend struct detail::Access;
};

// A technical point: one measurement (or setting) of a point, with a class code (25 or 50), a time stamp,
// two further values, the application it was written under and its observation record.
class PLATFORM_API DbTechnicalPointRefC : public DbRefBaseC {
public:
    DbTechnicalPointRefC() = default;
    static DbTechnicalPointRefC Create(DbDatabaseC* database);

    bool IsNull() const;
    void Release();

    void SetClassCode(int code);
    int GetClassCode() const;
    // GMP date-time value.
    void SetTimeStamp(std::int64_t dateTime);
    std::int64_t GetTimeStamp() const;
    // Sets one of the two further values: `index` 0 or 1 (others raise DbErrorC), then the value.
    void SetValues(int index, int value);
    int GetValue(int index) const;
    // A null application clears it.
    void SetApplication(const DbApplicationRefC& application);
    DbApplicationRefC GetApplication() const;

    void LinkPoint(const DbPointRefC& point);
    // Null when not linked.
    DbPointRefC GetPoint() const;

    // Stores (replacing) the observation record; it reads back field by field.
    void StoreObservation(const TPI::ObservationC& observation);
    // DbErrorC (DB_ERROR_NOT_FOUND) when none was stored.
    TPI::ObservationC GetObservation() const;
    bool HasObservation() const;
};

// A reference to a generic result that stays valid across transactions (while its job is open).
class PLATFORM_API DbGenericResultRefC : public DbRefBaseC {
public:
    DbGenericResultRefC() = default;
    // Null for a null pointer.
    DbGenericResultRefC(const DbGenericResultC* result);

    bool IsNull() const;
    void Release();
    // The result; DbErrorC on a null reference or a closed job.
    DbGenericResultC* Get() const;
};

// A reference to a job attachment, as attachment queries give them.
class PLATFORM_API DbJobAttachmentRefC : public DbRefBaseC {
public:
    DbJobAttachmentRefC() = default;
    DbJobAttachmentRefC(const DbJobAttachmentC* attachment);

    bool IsNull() const;
    void Release();
    DbJobAttachmentC* Get() const;
};

// Journal texts of the references ("point#3", "null", "app(\"ORXApplications\", 2, 15000, 0x60008)"),
// found by PLT::journalArgs through the argument's namespace.
PLATFORM_API std::string journalText(const DbPointRefC& reference);
PLATFORM_API std::string journalText(const DbTechnicalPointRefC& reference);
PLATFORM_API std::string journalText(const DbApplicationRefC& reference);
PLATFORM_API std::string journalText(const DbGenericResultRefC& reference);
PLATFORM_API std::string journalText(const DbJobAttachmentRefC& reference);

} // namespace ODM
