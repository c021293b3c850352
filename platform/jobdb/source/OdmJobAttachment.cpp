/*
 * Keeps named job attachments as rows and gives each its own set of generic results, told apart by
 * name. An attachment object is a handle of weak store pointer and id; getters read the row anew
 * through attachmentRow, setters update one column. GetGenericResult finds a result or makes it,
 * so callers need no separate creation step.
 */
#include "OdmJobAttachment.h"

#include "HalUnicode.h"
#include "OdmStore.h"

namespace ODM {

using detail::odm;
using detail::Sql;
using detail::Store;
using detail::Table;
using detail::Use;

namespace {

// Returns name and kind together, since one statement reads both; each getter picks its half. A
// missing row raises.
std::pair<std::string, int> attachmentRow(const std::weak_ptr<Store>& weak, long long id) {
    const auto store = detail::storeOf(weak, id, "job attachment");
    Use get(store->statement(Sql::GetAttachment));
    get->bind(1, static_cast<std::int64_t>(id));
    if (!get->executeStep()) {
        detail::raiseNotFound("job attachment", id);
    }
    return {get->getColumn(0).getString(), get->getColumn(1).getInt()};
}

} // namespace

DbJobAttachmentC::DbJobAttachmentC(std::weak_ptr<detail::Store> store, long long id)
    : m_store(std::move(store)), m_id(id) {}

DbJobAttachmentC::~DbJobAttachmentC() = default;

// Can return null: an injected fault makes it do so without inserting, so callers must test the
// pointer as well as expect exceptions.
DbJobAttachmentC* DbJobAttachmentC::Create(DbDatabaseC* database) {
    return odm(
        "DbJobAttachmentC::Create", [&] { return journalText(database); },
        [&]() -> DbJobAttachmentC* {
            // Looked up before the fault is taken, so an unusable database is reported as an error
            // and does not use up the fault.
            const auto store = detail::storeOf(database);
            if (detail::takeCreateAttachmentFault()) {
                return nullptr;
            }
            Use insert(store->statement(Sql::InsertAttachment));
            store->bindNextId(*insert, 1, Table::Attachments);
            insert->exec();
            return store->attachment(store->inserted(Table::Attachments));
        });
}

// Names are kept as UTF-8, so the wide text is narrowed here and widened again in GetName.
void DbJobAttachmentC::SetName(const StringC& name) {
    odm(
        "DbJobAttachmentC::SetName", [&] { return PLT::journalArgs(name.StdString()); },
        [&] {
            detail::updateRecord(m_store, m_id, "job attachment", Sql::SetAttachmentName,
                                 PLT::NarrowUtf8(name.StdString()));
        });
}

StringC DbJobAttachmentC::GetName() const {
    return odm("DbJobAttachmentC::GetName", detail::noArgs(),
               [this] { return StringC(PLT::WidenUtf8(attachmentRow(m_store, m_id).first)); });
}

void DbJobAttachmentC::SetKind(int kind) {
    odm(
        "DbJobAttachmentC::SetKind", [&] { return PLT::journalArgs(kind); },
        [&] { detail::updateRecord(m_store, m_id, "job attachment", Sql::SetAttachmentKind, kind); });
}

int DbJobAttachmentC::GetKind() const {
    return odm("DbJobAttachmentC::GetKind", detail::noArgs(),
               [this] { return attachmentRow(m_store, m_id).second; });
}

// The first call with a name creates the result and later calls return that same row. Asking for
// "A", "B" and "A" again leaves two results.
DbGenericResultC* DbJobAttachmentC::GetGenericResult(const char* name) {
    return odm(
        "DbJobAttachmentC::GetGenericResult", [&] { return PLT::journalArgs(name); },
        [&] {
            const auto store = detail::storeOf(m_store, m_id, "job attachment");
            // Null and the empty string select the same result, the one without a name.
            const std::string wanted = name ? name : "";
            {
                // The inner block ends the use of the lookup statement before the insert begins.
                Use find(store->statement(Sql::AttachmentResultByName));
                find->bind(1, static_cast<std::int64_t>(m_id));
                find->bind(2, wanted);
                if (find->executeStep()) {
                    return store->result(find->getColumn(0).getInt64());
                }
            }
            Use insert(store->statement(Sql::InsertAttachmentResult));
            store->bindNextId(*insert, 1, Table::Results);
            insert->bind(2, wanted);
            // This link marks the row as an attachment's result; AttachAttachmentResult of the
            // accessor tests for it.
            insert->bind(3, static_cast<std::int64_t>(m_id));
            // The time is set at creation; finding the result again later does not change it.
            insert->bind(4, static_cast<std::int64_t>(detail::now()));
            insert->exec();
            return store->result(store->inserted(Table::Results));
        });
}

} // namespace ODM
