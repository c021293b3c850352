// The point selection as a sub-controller of a test owner in the started application, on SQLite jobs:
// the job page, the point page, what the owner reads afterwards, and a job database that fails.

#include "KitTestSupport.h"

#include "ORX_DlgDBSelection.h"
#include "ORX_DlgPointSelection.h"
#include "ORX_PointSelectionController.h"

#include "AblJobLists.h"
#include "GuiKeys.h"
#include "PltDbFaults.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using ORXApplications::CDlgDBSelection;
using ORXApplications::CDlgPointSelection;
using ORXApplications::CPointSelectionController;

// Drives the selection from outside, the way a user would: SetUp fills one job and leaves another
// empty, startSelection puts the controller below an owner, chooseJob confirms a row, and the
// tests then press F1 or go back. What happened is read from two places, the journal for the
// closing results and the controller for the point. startSelection has to come first, because
// chooseJob expects the job page on display. Result 1 goes with a point, 1020 with none.
class PointSelectionTest : public KitTest {
protected:
    // The id under which the owner holds the controller. It is also the second argument in the
    // journal text that ended() builds, so both follow a change here.
    static constexpr int kId = 2;

    void SetUp() override {
        KitTest::SetUp();
        // The fractions .5, .25 and .75 are exact in binary, which is why the tests can compare
        // the coordinates read back with EXPECT_EQ instead of a tolerance.
        JobHelpers::addPoint(measurementJob(), L"TP1", 601010.5, 5201020.25, 402.75, 2);
        JobHelpers::addPoint(measurementJob(), L"TP2", 601011.0, 5201021.0, 403.0, 2);
        // A job without points lets the point page open with nothing to highlight.
        PLT::JobDatabases::open("EMPTY");
    }

    // The controller, started below the owner: its job page is shown.
    CPointSelectionController* startSelection() {
        startWithOwner();
        m_selection = new CPointSelectionController(mainModel());
        inHandler([&] {
            // Adding comes before activating, because activation finds the controller by the id it
            // was added under.
            owner()->AddSubController(kId, m_selection);
            owner()->ActivateSubController(kId);
        });
        return m_selection;
    }
    // Picks the job by name on the shown job page and confirms it.
    void chooseJob(const std::string& name) {
        // A failed ASSERT leaves this helper but not the test that called it, so the callers check
        // pointPage() themselves before they press a key.
        auto* page = dynamic_cast<CDlgDBSelection*>(driver().shownDialog());
        ASSERT_NE(page, nullptr) << "the job page is shown";
        auto* list = dynamic_cast<ABL::DatabaseDynListC*>(page->GetList());
        ASSERT_NE(list, nullptr);
        const int row = rowOf(*list, name);
        ASSERT_GE(row, 0) << name;
        inHandler([&] { list->SelectRow(row); });
        driver().press(GUI::KEY_F1);
    }
    // Null when another dialog is shown, so it also tells whether the point page is up.
    CDlgPointSelection* pointPage() { return dynamic_cast<CDlgPointSelection*>(driver().shownDialog()); }
    static std::vector<std::string> closes(std::uint64_t mark) { return steps(mark, "BaseDialogC::Close"); }
    // For example, ended(1020) gives "Callback::OnSubControllerClosed(Ctrl, 2, 1020)", which must
    // match the journal entry to the letter.
    static std::string ended(int result) {
        return "Callback::OnSubControllerClosed(Ctrl, " + std::to_string(kId) + ", " +
               std::to_string(result) + ")";
    }

    // Null until startSelection. The tests still read the point through this pointer after the
    // controller has closed.
    CPointSelectionController* m_selection = nullptr;
};

TEST_F(PointSelectionTest, APointOfTheChosenJobEndsTheControllerWithItsCoordinate) {
    CPointSelectionController* selection = startSelection();
    EXPECT_EQ(selection->GetCurrentPageIndex(), 0);
    chooseJob(kMeasurementJob);
    ASSERT_NE(pointPage(), nullptr);
    EXPECT_EQ(selection->GetCurrentPageIndex(), 1);

    // The mark is set once the point page is up, so the closing of the job page is not among the
    // steps compared.
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1); // the first point is highlighted
    EXPECT_THAT(closes(mark), ElementsAre("BaseDialogC::Close(CDlgPointSelection, 1)"));
    EXPECT_THAT(steps(mark, "Callback::OnSubControllerClosed"), ElementsAre(ended(1)));
    ASSERT_TRUE(selection->isPointSelected());
    const zeplib::CZ3DCoordinate& point = selection->getSelectedPoint();
    EXPECT_EQ(point.East().Double(), 601010.5);
    EXPECT_EQ(point.North().Double(), 5201020.25);
    EXPECT_EQ(point.Elevation().Double(), 402.75);
}

TEST_F(PointSelectionTest, NoPointHighlightedEndsWith1020AndNoPoint) {
    CPointSelectionController* selection = startSelection();
    chooseJob("EMPTY");
    ASSERT_NE(pointPage(), nullptr);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(closes(mark), ElementsAre("BaseDialogC::Close(CDlgPointSelection, 1020)"));
    EXPECT_THAT(steps(mark, "Callback::OnSubControllerClosed"), ElementsAre(ended(1020)));
    EXPECT_FALSE(selection->isPointSelected());
}

TEST_F(PointSelectionTest, ADatabaseErrorIsTracedEndsWith1020AndReleasesTheTransaction) {
    CPointSelectionController* selection = startSelection();
    chooseJob(kMeasurementJob);
    ASSERT_NE(pointPage(), nullptr);
    const long long records = JobHelpers::records(kMeasurementJob);

    // Armed after the point page has opened, so the failure meets the reading of the coordinate on
    // F1 and not the filling of the list.
    PLT::DbFaults::failNamed("DbPointRefC::GetCoordinateObservation");
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    EXPECT_THAT(closes(mark), ElementsAre("BaseDialogC::Close(CDlgPointSelection, 1020)"));
    EXPECT_FALSE(selection->isPointSelected());
    const auto traced = steps(mark, "UTL_Trace");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_THAT(traced[0],
                ::testing::StartsWith("UTL_Trace(\"ORX_DlgPointSelection\", 0, 6, \"Database Error: "));
    EXPECT_EQ(assertionsOf("false"), 1u);
    EXPECT_EQ(JobHelpers::records(kMeasurementJob), records) << "nothing stored changed";

    // The transaction is gone: the job takes a new one at once.
    ODM::DbTransactionC transaction(measurementJob());
    transaction.Begin(1, 0);
    EXPECT_TRUE(transaction.IsOpen());
}

TEST_F(PointSelectionTest, AnyOtherEndOfThePointPageGoesBackToTheJobListWithTheJobForgotten) {
    CPointSelectionController* selection = startSelection();
    chooseJob("EMPTY");
    ASSERT_NE(pointPage(), nullptr);
    const auto mark = PLT::Journal::mark();
    // Neither 1 nor 1020 is the result here, and the controller returns to page 0 instead of
    // closing.
    driver().back();
    EXPECT_THAT(steps(mark, "Callback::OnSubControllerClosed"), IsEmpty()) << "the controller goes on";
    EXPECT_EQ(selection->GetCurrentPageIndex(), 0);
    ASSERT_NE(dynamic_cast<CDlgDBSelection*>(driver().shownDialog()), nullptr);

    // A new point page for the job chosen now.
    chooseJob(kMeasurementJob);
    ASSERT_NE(pointPage(), nullptr);
    driver().press(GUI::KEY_F1);
    EXPECT_TRUE(selection->isPointSelected());
    EXPECT_EQ(selection->getSelectedPoint().East().Double(), 601010.5);
}

TEST_F(PointSelectionTest, LeavingTheJobPageEndsTheControllerWithoutAPoint) {
    CPointSelectionController* selection = startSelection();
    const auto mark = PLT::Journal::mark();
    driver().back();
    EXPECT_THAT(steps(mark, "Callback::OnSubControllerClosed"), ElementsAre(ended(GUI::RESULT_CANCEL)));
    EXPECT_FALSE(selection->isPointSelected());
}

} // namespace
} // namespace app_test
