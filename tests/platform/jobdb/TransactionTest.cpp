/*
 * Checks what reaches the job's file when work is committed, ended, dropped by the destructor,
 * nested or cut off by a kill. DbTransactionC goes through Begin, Commit and End; a Begin inside
 * another open transaction acts as a savepoint. The tests write through the job's own connection
 * and count through rows, records and inspect, which read over a separate one, so a count rises
 * only once the work is committed.
 */
#include "JobTest.h"

#include "PltJournal.h"

#include <gmock/gmock.h>

namespace {

using ODM::DbTransactionC;
using ::testing::ElementsAre;

class TransactionTest : public PLT::test::JobTest {};

TEST_F(TransactionTest, EndingOrDestroyingWithoutCommitLeavesNothing) {
    ODM::DbDatabaseC* db = job();
    const std::function<void(DbTransactionC&)> endings[] = {
        [](DbTransactionC& t) { t.End(); }, [](DbTransactionC&) {}, // destroyed only
    };
    // Both endings run on the same job, so the second round also needs the first to have left no
    // transaction open and no rows behind.
    for (const auto& end : endings) {
        {
            DbTransactionC transaction(db);
            transaction.Begin(1, 0);
            addPoint(db, L"P1", 1, 2, 3);
            end(transaction);
        }
        // records adds up seven tables, so a leftover technical point or observation from addPoint
        // would show as well as a leftover point.
        EXPECT_EQ(records(), 0);
        ODM::DbPointIteratorC it;
        EXPECT_FALSE(ODM::DbPointQueryC(db, 1).Run(it, 0));
    }
}

TEST_F(TransactionTest, CommittedWorkSurvivesClosingAndReopening) {
    {
        DbTransactionC transaction(job());
        transaction.Begin(1, 0);
        addPoint(job(), L"P1", 1, 2, 3);
        transaction.Commit();
        transaction.End();
    }
    PLT::JobDatabases::closeAll();
    ODM::DbPointIteratorC it;
    ASSERT_TRUE(ODM::DbPointQueryC(job(), 1).Run(it, 0));
    EXPECT_EQ(it.GetElement().GetName(), StringC(L"P1"));
    EXPECT_EQ(it.GetElement().GetCoordinateObservation().GetHeight(), 3.0);
}

TEST_F(TransactionTest, SavepointEndedWithoutCommitLeavesNothingInsideACommittedOne) {
    ODM::DbDatabaseC* db = job();
    {
        DbTransactionC outer(db);
        outer.Begin(1, 0);
        addPoint(db, L"Kept", 1, 2, 3);
        {
            // Goes out of scope with no Commit, which undoes Dropped alone; Kept, written before
            // this Begin, stays pending in the outer transaction.
            DbTransactionC inner(db);
            inner.Begin(1, 0);
            addPoint(db, L"Dropped", 4, 5, 6);
        }
        {
            DbTransactionC inner(db);
            inner.Begin(1, 0);
            addPoint(db, L"AlsoKept", 7, 8, 9);
            inner.Commit();
        }
        outer.Commit();
    }
    std::vector<std::string> names;
    for (const auto& row : PLT::JobDatabases::inspect(kJob, "SELECT name FROM points ORDER BY id")) {
        names.push_back(row.at(0));
    }
    EXPECT_THAT(names, ElementsAre("Kept", "AlsoKept"));
    EXPECT_EQ(rows("technical_points"), 2);
}

TEST_F(TransactionTest, CommitOfTheOuterOneDropsWhatAnOpenInnerOneDid) {
    ODM::DbDatabaseC* db = job();
    DbTransactionC outer(db);
    DbTransactionC inner(db);
    outer.Begin(1, 0);
    addPoint(db, L"Outer", 1, 2, 3);
    inner.Begin(1, 0);
    addPoint(db, L"Inner", 4, 5, 6);
    // Commits while inner is still open: the work since inner's Begin is discarded and inner is
    // closed with it, so its own Commit then raises.
    outer.Commit();
    EXPECT_FALSE(inner.IsOpen());
    EXPECT_EQ(errorOf([&] { inner.Commit(); }).GetCode(), ODM::DB_ERROR_TRANSACTION);
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "SELECT group_concat(name) FROM points")[0][0], "Outer");
}

TEST_F(TransactionTest, CallsOutsideATransactionCommitSingly) {
    ODM::DbPointRefC point = ODM::DbPointRefC::Create(job());
    EXPECT_EQ(rows("points"), 1);
    point.SetName(StringC(L"P"));
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "SELECT name FROM points")[0][0], "P");
}

TEST_F(TransactionTest, JournalShowsBeginWritesCommitAndEndInOrder) {
    ODM::DbDatabaseC* db = job();
    ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
    ODM::DbVariantC value;
    value.SetInt(7);
    const auto mark = PLT::Journal::mark();
    {
        // The block ends before the journal is read so that the destructor's entry is in the
        // sequence.
        DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        result->WriteAttribute("PosNumber", value);
        result->SetTypeName("QUIlletPosInfo");
        transaction.Commit();
        transaction.End();
    }
    EXPECT_THAT(PLT::Journal::sequence("ODM", mark),
                ElementsAre("DbTransactionC::DbTransactionC(db(\"Tunnel\"))", "DbTransactionC::Begin(1, 0)",
                            "DbGenericResultC::WriteAttribute(\"PosNumber\", int(7))",
                            "DbGenericResultC::SetTypeName(\"QUIlletPosInfo\")", "DbTransactionC::Commit()",
                            "DbTransactionC::End()", "DbTransactionC::~DbTransactionC()"));
}

TEST_F(TransactionTest, StepsOutOfOrderRaise) {
    ODM::DbDatabaseC* db = job();
    DbTransactionC none(nullptr);
    EXPECT_EQ(errorOf([&] { none.Begin(1, 0); }).GetCode(), ODM::DB_ERROR_NULL_REFERENCE);

    DbTransactionC transaction(db);
    EXPECT_EQ(errorOf([&] { transaction.Commit(); }).GetCode(), ODM::DB_ERROR_TRANSACTION);
    transaction.Begin(1, 0);
    // The refused second Begin leaves the first one in force, which the Commit that follows relies
    // on.
    EXPECT_EQ(errorOf([&] { transaction.Begin(1, 0); }).GetCode(), ODM::DB_ERROR_TRANSACTION);
    transaction.Commit();
    EXPECT_EQ(errorOf([&] { transaction.Commit(); }).GetCode(), ODM::DB_ERROR_TRANSACTION);
    transaction.End();
    transaction.End(); // a second end does nothing

    // Writes after a commit are outside the transaction and commit singly.
    addPoint(db, L"After", 1, 1, 1);
    EXPECT_EQ(rows("points"), 1);
}

TEST_F(TransactionTest, KilledBeforeCommitKeepsTheCommittedDataAndNothingElse) {
    {
        DbTransactionC transaction(job());
        transaction.Begin(1, 0);
        addPoint(job(), L"Committed", 1, 2, 3);
        ODM::DbGenericResultC* result = namedResult(job(), "Kept");
        ODM::DbVariantC value;
        value.SetText(StringC(L"before"));
        result->WriteAttribute("Comment", value);
        transaction.Commit();
    }
    const long long before = records();
    // No SQLite connection may cross the fork.
    PLT::JobDatabases::closeAll();

    ASSERT_TRUE(whileChildHolds(
        [] {
            // Killed before the commit, with the transaction open.
            auto* transaction = new DbTransactionC(job());
            // Allocated with new and not deleted, so that no destructor rolls the work back when
            // this function returns; the transaction must still be open when SIGKILL arrives.
            transaction->Begin(1, 0);
            ODM::DbVariantC value;
            value.SetText(StringC(L"uncommitted"));
            // Gives a new text to an attribute that is already committed, which is why the test
            // reads Comment back besides counting records: it must still be "before".
            namedResult(job(), "Kept")->WriteAttribute("Comment", value);
            // Enough rows that SQLite spills uncommitted pages into the write-ahead log before the kill.
            PLT::Journal::setEnabled(false);
            // The child reports back after this loop, and whileChildHolds waits 20 seconds for
            // that; a much larger count could run into the limit and fail the test.
            for (int i = 0; i < 12000; ++i) {
                addPoint(job(), L"Uncommitted", i, i, i);
            }
        },
        [] {}));

    // Looks at the file before job() opens it again; the same check at the end covers it after the
    // reopening.
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "PRAGMA integrity_check")[0][0], "ok");
    EXPECT_EQ(records(), before);
    EXPECT_EQ(rows("points WHERE name = 'Uncommitted'"), 0);
    ODM::DbVariantC comment;
    ASSERT_TRUE(namedResult(job(), "Kept")->ReadAttribute("Comment", comment));
    EXPECT_EQ(comment.GetText(), StringC(L"before"));
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "PRAGMA integrity_check")[0][0], "ok");
}

} // namespace
