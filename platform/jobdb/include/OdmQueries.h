#pragma once

// Queries of a job database and their iterators. A query's Run fills the iterator it is given with the
// matching records in creation order, oldest first, and answers whether anything matched. An iterator
// walks that snapshot: Not_done while an element is left, GetElement gives it (a null reference once the
// end is reached, never the last one again), Next steps on. Option values passed to filters, option
// objects and Run are journalled only. Names compare exactly.
//
//   ODM::DbFilterSetC filters(0);
//   filters.Add(ODM::DbPointNameFilterC(name, 0));
//   ODM::DbPointQueryC query(db, 1);
//   ODM::DbPointIteratorC it;
//   query.Run(filters, ODM::DbQueryOptionC(1, 0), it, 0);
//   for (; it.Not_done(); it.Next()) { ODM::DbPointRefC point = it.GetElement(); … }

#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ODM {

class DbDatabaseC;
class DbTransactionC;

namespace detail {
PLATFORM_API void journalIteratorCall(const char* iterator, const char* call, std::size_t position,
                                      std::size_t size);
template <typename Element> struct IteratorName;
template <> struct IteratorName<DbPointRefC> { static constexpr const char* value = "DbPointIteratorC"; };
template <> struct IteratorName<DbJobAttachmentRefC> {
    static constexpr const char* value = "DbJobAttachmentIteratorC";
};
template <> struct IteratorName<DbApplicationRefC> {
    static constexpr const char* value = "DbApplicationIteratorC";
};
template <> struct IteratorName<DbGenericResultRefC> {
    static constexpr const char* value = "DbGenericResultIteratorC";
};
} // namespace detail

template <typename Element> class DbIteratorC {
public:
    DbIteratorC() = default;

    bool Not_done() const {
        journal("Not_done");
        return m_position < m_elements.size();
    }
    // The current element; a null one at the end.
    Element GetElement() const {
        journal("GetElement");
        return m_position < m_elements.size() ? m_elements[m_position] : Element();
    }
    void Next() {
        journal("Next");
        if (m_position < m_elements.size()) {
            ++m_position;
        }
    }

    // Platform side: the snapshot a query fills in, and its size.
    void assign(std::vector<Element> elements) {
        m_elements = std::move(elements);
        m_position = 0;
    }
    std::size_t size() const { return m_elements.size(); }

private:
    void journal(const char* call) const {
        detail::journalIteratorCall(detail::IteratorName<Element>::value, call, m_position,
                                    m_elements.size());
    }

    std::vector<Element> m_elements;
    std::size_t m_position = 0;
};

using DbPointIteratorC = DbIteratorC<DbPointRefC>;
using DbJobAttachmentIteratorC = DbIteratorC<DbJobAttachmentRefC>;
using DbApplicationIteratorC = DbIteratorC<DbApplicationRefC>;
using DbGenericResultIteratorC = DbIteratorC<DbGenericResultRefC>;

// Two option values of a query.
class PLATFORM_API DbQueryOptionC {
public:
    DbQueryOptionC(int first, int second);
    int first() const { return m_first; }
    int second() const { return m_second; }

private:
    int m_first;
    int m_second;
};

// Points whose name equals `name`.
class PLATFORM_API DbPointNameFilterC {
public:
    DbPointNameFilterC(const StringC& name, int option);
    const std::wstring& name() const { return m_name; }

private:
    std::wstring m_name;
};

// Point filters combined: a point matches when it matches any of them; an empty set matches every point.
class PLATFORM_API DbFilterSetC {
public:
    explicit DbFilterSetC(int option);
    void Add(const DbPointNameFilterC& filter);
    const std::vector<std::wstring>& names() const { return m_names; }

private:
    std::vector<std::wstring> m_names;
};

class PLATFORM_API DbPointQueryC {
public:
    DbPointQueryC(DbDatabaseC* database, int option);
    // Every point of the job.
    bool Run(DbPointIteratorC& iterator, int option);
    // The points the filter set matches.
    bool Run(const DbFilterSetC& filters, const DbQueryOptionC& options, DbPointIteratorC& iterator,
             int option);

private:
    DbDatabaseC* m_database;
};

// Job attachments by name. The transaction is journalled only.
class PLATFORM_API DbJobAttachmentNameFilterC {
public:
    DbJobAttachmentNameFilterC(DbDatabaseC* database, DbTransactionC* transaction);
    void SetName(const StringC& name);
    const std::wstring& name() const { return m_name; }

private:
    std::wstring m_name;
};

class PLATFORM_API DbJobAttachmentQueryC {
public:
    DbJobAttachmentQueryC(DbDatabaseC* database, int option);
    bool Run(const DbJobAttachmentNameFilterC& filter, const DbQueryOptionC& options,
             DbJobAttachmentIteratorC& iterator, int first, int second);

private:
    DbDatabaseC* m_database;
};

// Application instances by application number.
class PLATFORM_API DbApplicationFilterC {
public:
    DbApplicationFilterC(int number, int option);
    int number() const { return m_number; }

private:
    int m_number;
};

class PLATFORM_API DbApplicationQueryC {
public:
    explicit DbApplicationQueryC(DbDatabaseC* database);
    bool Run(const DbApplicationFilterC& filter, DbApplicationIteratorC& iterator);

private:
    DbDatabaseC* m_database;
};

// Generic results by type name (narrow, exact).
class PLATFORM_API DbResultTypeFilterC {
public:
    explicit DbResultTypeFilterC(const char* typeName);
    const std::string& typeName() const { return m_typeName; }

private:
    std::string m_typeName;
};

// The generic results written under one application instance of a job.
class PLATFORM_API DbGenericResultQueryC {
public:
    explicit DbGenericResultQueryC(const DbApplicationRefC& application);
    bool Run(const DbResultTypeFilterC& filter, DbGenericResultIteratorC& iterator);

private:
    DbApplicationRefC m_application;
};

} // namespace ODM
