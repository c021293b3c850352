#pragma once

// Generic results: records of named, typed attributes (ODM::DbVariantC) that hang on a technical point or
// inside a job attachment, with a narrow type name, the application they were written under and a time
// stamp. The database owns them: the pointers that Create, queries and job attachments give stay valid
// while the job is open (hold a DbGenericResultRefC to keep one across transactions). Every call journals
// itself (area "ODM"); one on a result whose record vanished raises DbErrorC (DB_ERROR_NOT_FOUND).

#include "ApiBase.h"
#include "OdmReferences.h"
#include "OdmVariant.h"
#include "PlatformApi.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ODM {

class DbDatabaseC;

class PLATFORM_API DbGenericResultC {
public:
    // A new result, not linked, without type name, application or time stamp.
    static DbGenericResultC* Create(DbDatabaseC* database);

    ~DbGenericResultC();
    DbGenericResultC(const DbGenericResultC&) = delete;
    DbGenericResultC& operator=(const DbGenericResultC&) = delete;

    long long GetId() const { return m_id; }

    void LinkTechnicalPoint(const DbTechnicalPointRefC& technicalPoint);
    // Null when not linked.
    DbTechnicalPointRefC GetTechnicalPoint() const;

    void SetTypeName(const char* typeName);
    // The type name (narrow); valid until the next call on this result.
    const char* GetTypeName() const;
    // The name of a job attachment's result ("" for other results); valid until the next call.
    const char* GetName() const;

    // A null application clears it.
    void SetApplication(const DbApplicationRefC& application);
    DbApplicationRefC GetApplication() const;

    // GMP date-time value.
    void SetTimeStamp(std::int64_t dateTime);
    std::int64_t GetTimeStamp() const;

    // Writes the attribute, replacing an earlier value of the same key (keys compare exactly). An empty
    // variant is refused (DB_ERROR_CONVERSION).
    void WriteAttribute(const char* key, const DbVariantC& value);
    // True with the stored value when the attribute is there; false with `value` cleared (empty) when not.
    bool ReadAttribute(const char* key, DbVariantC& value) const;

private:
    DbGenericResultC(std::weak_ptr<detail::Store> store, long long id);
    friend struct detail::Access;

    std::weak_ptr<detail::Store> m_store;
    long long m_id;
    mutable std::string m_typeName;
    mutable std::string m_name;
};

// The base of typed accessors: holds the generic result it works on. Virtual operations in slot order:
// the destructor, API::BaseC's GetInterfaceName, GetAccessorName, CheckResult. Copies hold the same
// result.
class PLATFORM_API DbGenericResultAccessorC : public API::BaseC {
public:
    // Holds `result` (which may be null).
    explicit DbGenericResultAccessorC(DbGenericResultC* result);
    DbGenericResultAccessorC(const DbGenericResultAccessorC& other);
    DbGenericResultAccessorC& operator=(const DbGenericResultAccessorC& other);
    ~DbGenericResultAccessorC() override;

    // "DbGenericResultAccessor"; typed accessors name themselves.
    virtual const char* GetAccessorName() const;
    // Whether the accessor holds a result whose record is there.
    virtual bool CheckResult() const;

    // Holds `result` from now on (null lets go of the one held).
    void Attach(DbGenericResultC* result);
    // The same for a result of a job attachment; a result that belongs to no attachment raises DbErrorC.
    void AttachAttachmentResult(DbGenericResultC* result);
    bool HasResult() const;
    // The result to write attributes to; DbErrorC (DB_ERROR_NULL_REFERENCE) when none is held.
    DbGenericResultC* GetWritableResult();
    // The result held, or null.
    const DbGenericResultC* GetResult() const;
    // ReadAttribute of the result held; DbErrorC when none is held.
    bool ReadAttribute(const char* key, DbVariantC& value) const;

private:
    DbGenericResultRefC m_result;
};

} // namespace ODM
