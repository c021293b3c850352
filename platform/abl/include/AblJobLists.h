#pragma once

// The job-database lists of the framework, both multi-column lists (GuiListCtrl.h).
//
// DatabaseDynListC: the jobs of the data directory (jobs/*.job) by name, the framework's measurement and
// control jobs marked. A table dialog shows it (TableDialogC::SetList). Refresh reads the folder again and
// keeps the selected job when it is still there; on the first fill the measurement job (else the first
// job) is selected.
//
//   m_list = new ABL::DatabaseDynListC(2, 0, 0);
//   SetList(m_list);
//   m_list->Refresh(0);
//   ODM::DbDatabaseC* db = m_list->GetSelectedEntry()->GetDatabase();   // null when none is selected
//
// DataManagementPointCtrlC: a line listing the points of one job that have a coordinate (name, east,
// north, height in the distance unit), in creation order, below its label. Refresh reads the job again
// and keeps the selected point; on the first fill the first point is selected. GetSelectedPoint gives a
// null reference when none is selected. A job that cannot be read (or no job) gives an empty list, traced.

#include "GuiListCtrl.h"
#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"

#include <string>
#include <vector>

namespace ODM {
class DbDatabaseC;
}

namespace ABL {

// A job of the list.
class PLATFORM_API DatabaseEntryC {
public:
    DatabaseEntryC() = default;
    explicit DatabaseEntryC(std::string name) : m_name(std::move(name)) {}

    // The job's name (UTF-8); empty for the entry that stands for no selection.
    const std::string& GetName() const { return m_name; }
    bool IsNull() const { return m_name.empty(); }
    // The job, opened when it is not open yet; null for no selection or when it cannot be opened (traced).
    ODM::DbDatabaseC* GetDatabase() const;

private:
    std::string m_name;
};

class PLATFORM_API DatabaseDynListC : public GUI::ListMultiColCtrlC {
public:
    // The three arguments are kept and journalled.
    DatabaseDynListC(int kind, int a, int b);
    ~DatabaseDynListC() override;

    // Reads the jobs again (the argument is journalled only).
    void Refresh(int flag);
    // The selected job; never null (an entry without name when no row is selected).
    const DatabaseEntryC* GetSelectedEntry() const;
    const std::vector<DatabaseEntryC>& GetEntries() const { return m_entries; }

private:
    std::vector<DatabaseEntryC> m_entries;
    mutable DatabaseEntryC m_selected;
    bool m_filled = false;
};

class PLATFORM_API DataManagementPointCtrlC : public GUI::ListMultiColCtrlC {
public:
    // The job whose points are listed (not owned; may be null); the flag is journalled only.
    DataManagementPointCtrlC(ODM::DbDatabaseC* database, int flag);
    ~DataManagementPointCtrlC() override;

    void SetLabel(const StringC& label);
    const StringC& GetLabel() const { return m_label; }
    void Refresh();
    // The selected point, a null reference when none is selected.
    ODM::DbPointRefC GetSelectedPoint() const;
    const std::vector<ODM::DbPointRefC>& GetPoints() const { return m_points; }

    std::string LabelRow() const override;

private:
    ODM::DbDatabaseC* m_database;
    StringC m_label;
    std::vector<ODM::DbPointRefC> m_points;
    bool m_filled = false;
};

} // namespace ABL
