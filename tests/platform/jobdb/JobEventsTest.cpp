// The listener of committed points: it hears of points when they are in the job's file, never of points a
// rollback took back, and a runtime reset removes it.

#include "JobTest.h"

#include "OdmTransaction.h"
#include "PltJobEvents.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ODM::DbTransactionC;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class JobEventsTest : public PLT::test::JobTest {
protected:
    // One call of the listener, with a count taken from the job at that moment. Comparing the two
    // numbers shows whether the points were already stored when the listener was told.
    struct Heard {
        std::string job;
        long long points;
        long long inFile; // the points the job's file held when the listener was called
        bool operator==(const Heard& o) const {
            return job == o.job && points == o.points && inFile == o.inFile;
        }
        friend void PrintTo(const Heard& h, std::ostream* os) {
            *os << h.job << ": " << h.points << " (" << h.inFile << " in the file)";
        }
    };

    void SetUp() override {
        JobTest::SetUp();
        job(); // created before listening: making the job stores no point
        // The row count has to be read inside the callback; read after the work it would hide a
        // call that came before the commit.
        PLT::JobEvents::setPointsCommittedListener([this](const std::string& name, long long points) {
            m_heard.push_back({name, points, rows("points", name)});
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the base tears down and the
        // fixture is destroyed.
        PLT::JobEvents::setPointsCommittedListener(nullptr);
        JobTest::TearDown();
    }

    std::vector<Heard> m_heard;
};

TEST_F(JobEventsTest, PointsCountWhenTheyAreInTheFileAndNeverWhenRolledBack) {
    struct Case {
        const char* name;
        std::function<void(ODM::DbDatabaseC*)> work;
        std::vector<long long> heard; // the counts told, in order
    };
    // Runs the body between Begin and End, with or without a commit. Called inside another body on
    // the same database it nests, and the inner transaction acts as a savepoint of the outer one.
    const auto inTransaction = [](ODM::DbDatabaseC* db, const std::function<void()>& body, bool commit) {
        DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        body();
        if (commit) {
            transaction.Commit();
        }
        transaction.End();
    };
    const Case cases[] = {
        {"outside a transaction each point at once",
         [this](ODM::DbDatabaseC* db) {
             addPoint(db, L"A", 1, 2, 3);
             addPoint(db, L"B", 1, 2, 3);
         },
         {1, 1}},
        {"a transaction's points together at its commit",
         [&](ODM::DbDatabaseC* db) {
             inTransaction(
                 db,
                 [&] {
                     addPoint(db, L"A", 1, 2, 3);
                     addPoint(db, L"B", 1, 2, 3);
                 },
                 true);
         },
         {2}},
        {"a transaction ended without commit tells nothing",
         [&](ODM::DbDatabaseC* db) {
             inTransaction(
                 db, [&] { addPoint(db, L"A", 1, 2, 3); }, false);
         },
         {}},
        {"a released savepoint's points with the outer commit, a rolled back one's never",
         [&](ODM::DbDatabaseC* db) {
             // Three points are added and two are told: "Outer" and "Kept" arrive as one call with
             // the count 2 when the outer transaction commits, and "Dropped" goes with its
             // savepoint.
             inTransaction(
                 db,
                 [&] {
                     addPoint(db, L"Outer", 1, 2, 3);
                     inTransaction(
                         db, [&] { addPoint(db, L"Kept", 1, 2, 3); }, true);
                     inTransaction(
                         db, [&] { addPoint(db, L"Dropped", 1, 2, 3); }, false);
                 },
                 true);
         },
         {2}},
        {"nothing when the outer one is not committed",
         [&](ODM::DbDatabaseC* db) {
             // The inner commit merely hands its point to the outer transaction, so ending that
             // one uncommitted discards "Inner" and nothing is told.
             inTransaction(
                 db,
                 [&] {
                     inTransaction(
                         db, [&] { addPoint(db, L"Inner", 1, 2, 3); }, true);
                 },
                 false);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one job and its rows add up, so the expected file counts start from what
        // earlier cases left.
        const long long before = rows("points");
        m_heard.clear();
        c.work(job());
        std::vector<Heard> expected;
        long long inFile = before;
        for (const long long points : c.heard) {
            // With 0 rows before, the counts {1, 1} give calls that saw 1 and then 2 rows. The
            // next case starts at 2, and its single count {2} expects a call that saw 4.
            inFile += points;
            expected.push_back({kJob, points, inFile});
        }
        EXPECT_THAT(m_heard, ElementsAreArray(expected));
        // The sum of the told counts must equal the growth of the table, which also catches a
        // point stored silently.
        EXPECT_EQ(rows("points"), inFile) << "every point stored was told";
    }
}

TEST_F(JobEventsTest, EachJobIsNamedAndAResetRemovesTheListener) {
    // This creates the job "Other" while the listener is active; the creation itself adds no call,
    // just the point does.
    addPoint(job("Other"), L"A", 1, 2, 3);
    addPoint(job(), L"B", 1, 2, 3);
    EXPECT_THAT(m_heard, ElementsAre(Heard{"Other", 1, 1}, Heard{kJob, 1, 1}));

    // Cleared so that the final check sees calls made after the restart and nothing older.
    m_heard.clear();
    PLT::Runtime::reset();
    // A reset leaves the runtime stopped, so it is started again on the same data directory before
    // the job can be used; the listener is not set again.
    PLT::Runtime::start({dataDirectory(), PLT::test::platformTextsDirectory()});
    addPoint(job(), L"C", 1, 2, 3);
    EXPECT_TRUE(m_heard.empty());
}

} // namespace
