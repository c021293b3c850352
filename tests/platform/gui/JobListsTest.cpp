// The job list and the point list over a data directory with jobs: rows, selection, refresh, and the
// database and point references they hand out.

#include "AblJobLists.h"
#include "ControlsFixture.h"
#include "GuiKeys.h"
#include "GuiTableDialog.h"
#include "OdmDatabase.h"
#include "OdmJobDatabase.h"

#include <gmock/gmock.h>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// Makes two linked records: the point, which holds the name, and a technical point, which holds
// the coordinates as a stored observation. The reference returned is the point's, so a test can
// compare it with the list's selection through SameRecord.
ODM::DbPointRefC addPoint(ODM::DbDatabaseC* db, const wchar_t* name, double east, double north,
                          double height) {
    ODM::DbPointRefC point = ODM::DbPointRefC::Create(db);
    point.SetName(StringC(name));
    ODM::DbTechnicalPointRefC technical = ODM::DbTechnicalPointRefC::Create(db);
    technical.LinkPoint(point);
    TPI::ObservationC observation;
    observation.SetEast(east);
    observation.SetNorth(north);
    observation.SetHeight(height);
    observation.SetClass(1);
    technical.StoreObservation(observation);
    return point;
}

// The list is made in CreateControls, so the pointer stays null until the table has been shown;
// the tests read it only after show().
struct JobTable : GUI::TableDialogC {
    ABL::DatabaseDynListC* list = nullptr;
    void CreateControls() override {
        list = new ABL::DatabaseDynListC(2, 0, 0);
        SetList(list);
        list->Refresh(0);
    }
};

// Here the list is made in the constructor and is there before the page is shown. Its rows come
// from RefreshValues, which fills the list before the base class refreshes the page.
struct PointPage : Page {
    ABL::DataManagementPointCtrlC* list;
    explicit PointPage(ODM::DbDatabaseC* db) : list(new ABL::DataManagementPointCtrlC(db, 0)) {
        list->SetLabel(StringC(L"Points"));
        AddLine(list);
    }
    void RefreshValues() override {
        list->Refresh();
        Page::RefreshValues();
    }
};

class JobListsTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The configuration gives two job names a use. Scan becomes the measurement job and Fix
        // the control job; any other job gets an empty Use column.
        writeConfig(R"({"jobs": {"measurement": "Scan", "control": "Fix"}})");
    }
};

TEST_F(JobListsTest, TheJobListShowsTheJobsByNameAndSelectsTheMeasurementJob) {
    PLT::JobDatabases::open("Scan");
    PLT::JobDatabases::open("Fix");
    PLT::JobDatabases::open("Archiv");
    auto* table = new JobTable();
    show(table);
    ABL::DatabaseDynListC& list = *table->list;
    // The jobs were opened as Scan, Fix, Archiv, so this order shows that the rows are sorted by
    // name and that the first selection follows the use, not the row.
    EXPECT_EQ(list.Describe(), "  Job    | Use\n"
                               "  Archiv |\n"
                               "  Fix    | control\n"
                               "> Scan   | measurement");
    EXPECT_EQ(list.GetSelectedEntry()->GetName(), "Scan");

    driver().press(GUI::KEY_UP);
    ODM::DbDatabaseC* fix = list.GetSelectedEntry()->GetDatabase();
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->GetName(), StringC(L"Fix"));

    // A refresh reads the folder again and keeps the chosen job.
    PLT::JobDatabases::open("Alpha");
    // Alpha sorts before Archiv and pushes Fix from row 1 to row 2. The selection must follow the
    // job, not the row number.
    inHandler([&] { list.Refresh(0); });
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.GetSelectedEntry()->GetName(), "Fix");
    EXPECT_EQ(list.CurrentRow(), 2);
}

TEST_F(JobListsTest, WithoutJobsNothingIsSelectedAndNoDatabaseIsGiven) {
    auto* table = new JobTable();
    show(table);
    EXPECT_EQ(table->list->RowCount(), 0);
    const ABL::DatabaseEntryC* entry = table->list->GetSelectedEntry();
    // An empty list still gives an entry object. Callers must ask IsNull, as a check of the
    // pointer alone would pass.
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsNull());
    EXPECT_EQ(entry->GetDatabase(), nullptr);
}

TEST_F(JobListsTest, ThePointListShowsThePointsWithCoordinatesAndGivesTheSelectedOne) {
    ODM::DbDatabaseC* db = PLT::JobDatabases::open("Fix");
    const ODM::DbPointRefC b = addPoint(db, L"B", 10.5, 20.25, 3.125);
    // This point has no technical record and so gets no row: three points in the job, two rows in
    // the list.
    ODM::DbPointRefC::Create(db).SetName(StringC(L"no coordinate"));
    const ODM::DbPointRefC a = addPoint(db, L"A", 1, 2, 3);
    auto* page = new PointPage(db);
    show(page);

    ABL::DataManagementPointCtrlC& list = *page->list;
    // Points keep the order in which they were made, B before A, unlike the jobs, which are
    // sorted.
    EXPECT_EQ(list.Describe(), "Points\n"
                               "  Point | E      | N      | H\n"
                               "> B     | 10.500 | 20.250 | 3.125\n"
                               "  A     | 1.000  | 2.000  | 3.000");
    EXPECT_TRUE(list.GetSelectedPoint().SameRecord(b));
    driver().press(GUI::KEY_DOWN);
    EXPECT_TRUE(list.GetSelectedPoint().SameRecord(a));

    // A refresh reads the job again and keeps the chosen point.
    addPoint(db, L"C", 7, 8, 9);
    inHandler([&] { list.Refresh(); });
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_TRUE(list.GetSelectedPoint().SameRecord(a));
}

TEST_F(JobListsTest, APointListWithoutJobIsEmptyAndGivesANullPoint) {
    // A null database is a valid argument and stands for having no job.
    ABL::DataManagementPointCtrlC list(nullptr, 0);
    list.Refresh();
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(list.GetSelectedPoint().IsNull());
}

} // namespace
