#pragma once

// Job attachments: named records of a job (with a kind value) that hold generic results by name, such as
// the attachment that keeps a job's highest position number. The database owns them: pointers stay valid
// while the job is open. Every call journals itself (area "ODM").

#include "HalString.h"
#include "PlatformApi.h"

#include <memory>

namespace ODM {

class DbDatabaseC;
class DbGenericResultC;

namespace detail {
class Store;
struct Access;
} // namespace detail

class PLATFORM_API DbJobAttachmentC {
public:
    // A new attachment without name (kind 0); null once through PLT::DbFaults::failCreateAttachment.
    static DbJobAttachmentC* Create(DbDatabaseC* database);

    ~DbJobAttachmentC();
    DbJobAttachmentC(const DbJobAttachmentC&) = delete;
    DbJobAttachmentC& operator=(const DbJobAttachmentC&) = delete;

    long long GetId() const { return m_id; }

    void SetName(const StringC& name);
    StringC GetName() const;
    void SetKind(int kind);
    int GetKind() const;

    // The attachment's generic result of that name (its type name is the name too), created when it is
    // not there yet: asked twice, it is the same result.
    DbGenericResultC* GetGenericResult(const char* name);

private:
    DbJobAttachmentC(std::weak_ptr<detail::Store> store, long long id);
    friend struct detail::Access;

    std::weak_ptr<detail::Store> m_store;
    long long m_id;
};

} // namespace ODM
