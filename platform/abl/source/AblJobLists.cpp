/*
 * Fills two GUI lists, one of jobs and one of the points in a job, and hands back the selected row
 * as a job entry or point reference. Each list keeps a vector whose index equals the row number; a
 * refresh reads the data first, then rebuilds rows and vector together and restores the selection
 * by job name or point id. Exceptions caught while reading are traced and leave the list empty.
 * The constructors only set up columns, so a list must be refreshed before its selection means
 * anything.
 */
#include "AblJobLists.h"

#include "../../gui/source/GuiLineSupport.h"
#include "HalUnicode.h"
#include "OdmDatabase.h"
#include "OdmError.h"
#include "PltJobLists.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <exception>

namespace ABL {
namespace {

constexpr const char* kSource = "ABL_JobLists";

StringC wide(const std::string& utf8) {
    return StringC(PLT::WidenUtf8(utf8));
}

} // namespace

// ---- DatabaseEntryC ----

ODM::DbDatabaseC* DatabaseEntryC::GetDatabase() const {
    // Stays null for an empty name and when opening throws DbErrorC, so callers must check the
    // result; the error text goes to the trace only.
    ODM::DbDatabaseC* database = nullptr;
    if (!m_name.empty()) {
        try {
            database = PLT::JobDatabases::open(m_name, false);
        } catch (const ODM::DbErrorC& e) {
            PLT::Trace::write(kSource, __LINE__, 2, "DatabaseEntryC::GetDatabase(%s): %s\n", m_name.c_str(),
                              e.GetText());
        }
    }
    PLT::Journal::record("ABL", "DatabaseEntryC::GetDatabase", PLT::journalText(m_name),
                         ODM::journalText(database));
    return database;
}

// ---- DatabaseDynListC ----

DatabaseDynListC::DatabaseDynListC(int kind, int a, int b) {
    PLT::Journal::record("ABL", "DatabaseDynListC::DatabaseDynListC", PLT::journalArgs(kind, a, b));
    GUI::detail::QuietJournal quiet;
    SetColumnFormat(GUI::ColumnFormatC(), 2);
    SetColumnTitle(0, StringC(L"Job"));
    SetColumnTitle(1, StringC(L"Use"));
}

DatabaseDynListC::~DatabaseDynListC() = default;

void DatabaseDynListC::Refresh(int flag) {
    // Row numbers lose their meaning once the rows are rebuilt, so the selected job is remembered
    // by name. Without a valid row the name is empty.
    const int current = CurrentRow();
    const std::string kept = current >= 0 && current < static_cast<int>(m_entries.size())
                                 ? m_entries[static_cast<std::size_t>(current)].GetName()
                                 : std::string();
    std::vector<PLT::JobListEntry> jobs;
    try {
        // Read before any row is touched. If this throws, the vector stays empty and the list is
        // rebuilt without rows.
        jobs = PLT::listJobs();
    } catch (const std::exception& e) {
        PLT::Trace::write(kSource, __LINE__, 2, "DatabaseDynListC::Refresh: %s\n", e.what());
    }
    {
        // The inner block ends this guard before the final record, which is made without it.
        GUI::detail::QuietJournal quiet;
        m_entries.clear();
        ClearRows();
        int select = -1;
        int measurement = -1;
        for (const PLT::JobListEntry& job : jobs) {
            // Rows are appended in step with m_entries, because GetSelectedEntry uses the row
            // number as index into that vector.
            const int row = InsertRow(RowCount());
            SetCell(row, 0, wide(job.name));
            // A job with both flags set is shown as measurement.
            SetCell(row, 1, StringC(job.measurement ? L"measurement" : (job.control ? L"control" : L"")));
            m_entries.emplace_back(job.name);
            if (job.name == kept) {
                select = row;
            }
            if (job.measurement) {
                measurement = row;
            }
        }
        // Only the first refresh picks a default: the measurement job, else row 0, else -1 for an
        // empty list. With jobs A, B (measurement) and C and nothing selected, row 1 is chosen; if
        // B is gone at the next refresh, nothing is selected.
        if (!m_filled && select < 0) {
            select = measurement >= 0 ? measurement : (m_entries.empty() ? -1 : 0);
        }
        m_filled = true;
        SelectRow(select);
    }
    PLT::Journal::record("ABL", "DatabaseDynListC::Refresh", PLT::journalText(flag),
                         std::to_string(m_entries.size()) + " jobs");
}

const DatabaseEntryC* DatabaseDynListC::GetSelectedEntry() const {
    const int row = CurrentRow();
    // The answer is a copy held in a member, so the returned pointer is not null even without a
    // selection, and what it points to changes with the next call.
    m_selected = row >= 0 && row < static_cast<int>(m_entries.size())
                     ? m_entries[static_cast<std::size_t>(row)]
                     : DatabaseEntryC();
    PLT::Journal::record("ABL", "DatabaseDynListC::GetSelectedEntry", {},
                         PLT::journalText(m_selected.GetName()));
    return &m_selected;
}

// ---- DataManagementPointCtrlC ----

DataManagementPointCtrlC::DataManagementPointCtrlC(ODM::DbDatabaseC* database, int flag)
    : m_database(database) {
    PLT::Journal::record("ABL", "DataManagementPointCtrlC::DataManagementPointCtrlC",
                         ODM::journalText(database) + ", " + PLT::journalText(flag));
    GUI::detail::QuietJournal quiet;
    SetColumnFormat(GUI::ColumnFormatC(), 4);
    SetColumnTitle(0, StringC(L"Point"));
    SetColumnTitle(1, StringC(L"E"));
    SetColumnTitle(2, StringC(L"N"));
    SetColumnTitle(3, StringC(L"H"));
}

DataManagementPointCtrlC::~DataManagementPointCtrlC() = default;

void DataManagementPointCtrlC::SetLabel(const StringC& label) {
    PLT::Journal::record("ABL", "DataManagementPointCtrlC::SetLabel", PLT::journalText(label.StdString()));
    m_label = label;
    Invalidate();
}

void DataManagementPointCtrlC::Refresh() {
    const int current = CurrentRow();
    // Id 0 stands for "nothing selected", which is why the comparison in the loop below tests for
    // it first.
    const long long kept = current >= 0 && current < static_cast<int>(m_points.size())
                               ? m_points[static_cast<std::size_t>(current)].GetId()
                               : 0;
    std::vector<PLT::PointListEntry> points;
    if (!m_database) {
        PLT::Trace::write(kSource, __LINE__, 2, "DataManagementPointCtrlC::Refresh: no job\n");
    } else {
        try {
            points = PLT::listJobPoints(m_database);
        } catch (const ODM::DbErrorC& e) {
            PLT::Trace::write(kSource, __LINE__, 2, "DataManagementPointCtrlC::Refresh: %s\n", e.GetText());
        } catch (const std::exception& e) {
            PLT::Trace::write(kSource, __LINE__, 2, "DataManagementPointCtrlC::Refresh: %s\n", e.what());
        }
    }
    {
        GUI::detail::QuietJournal quiet;
        m_points.clear();
        ClearRows();
        int select = -1;
        for (const PLT::PointListEntry& point : points) {
            // Points without a coordinate get neither a row nor an entry, so both counts stay
            // equal. With P1, P2 (no coordinate) and P3, P3 is row 1 and m_points[1].
            if (!point.hasCoordinate) {
                continue;
            }
            const int row = InsertRow(RowCount());
            SetCell(row, 0, point.name);
            SetCell(row, 1, StringC(GUI::detail::distanceText(point.east, false)));
            SetCell(row, 2, StringC(GUI::detail::distanceText(point.north, false)));
            SetCell(row, 3, StringC(GUI::detail::distanceText(point.height, false)));
            m_points.push_back(point.point);
            if (kept != 0 && point.point.GetId() == kept) {
                select = row;
            }
        }
        // As in the job list, a default row is chosen in the first refresh only; later a vanished
        // point leaves the list without a selection.
        if (!m_filled && select < 0 && !m_points.empty()) {
            select = 0;
        }
        m_filled = true;
        SelectRow(select);
    }
    PLT::Journal::record("ABL", "DataManagementPointCtrlC::Refresh", ODM::journalText(m_database),
                         std::to_string(m_points.size()) + " points");
}

ODM::DbPointRefC DataManagementPointCtrlC::GetSelectedPoint() const {
    const int row = CurrentRow();
    // A row outside the vector, such as -1 for no selection, gives a default-made reference
    // instead of an invalid access.
    const ODM::DbPointRefC point = row >= 0 && row < static_cast<int>(m_points.size())
                                       ? m_points[static_cast<std::size_t>(row)]
                                       : ODM::DbPointRefC();
    PLT::Journal::record("ABL", "DataManagementPointCtrlC::GetSelectedPoint", {}, ODM::journalText(point));
    return point;
}

std::string DataManagementPointCtrlC::LabelRow() const {
    return PLT::NarrowUtf8(m_label.StdString());
}

} // namespace ABL
