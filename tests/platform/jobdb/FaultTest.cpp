/*
 * Checks that database faults can be provoked on purpose and that a failed store leaves no
 * half-written record. A fault is set first, by call number, by call name or for one special
 * operation, and then raises or answers null when the matching call comes. The main test stores
 * one record again and again and moves the fault one call further each time, so every step of the
 * transaction fails once. Journal, call counter and row counts then show where it stopped and what
 * remained.
 */
#include "JobTest.h"

#include "PltDbFaults.h"
#include "PltJournal.h"

#include <gmock/gmock.h>

#include <exception>
#include <type_traits>

namespace {

using PLT::DbFaults;

// A handler for std::exception does not catch this error, so code that guards database calls has
// to name its type.
static_assert(!std::is_base_of_v<std::exception, ODM::DbErrorC>,
              "the database error is not a std::exception");

class FaultTest : public PLT::test::JobTest {
protected:
    // Stores one record the way the scan stores its results: one transaction, committed. Its counted
    // calls, in order: Begin, Create, LinkTechnicalPoint, SetTypeName, SetApplication, SetTimeStamp,
    // WriteAttribute ×3, Commit.
    static constexpr int kCountedCalls = 10;
    // Does not catch anything: when a call raises, the transaction object is destroyed on the way
    // out without a completed Commit, and that must undo the record. A call added or removed here
    // changes kCountedCalls.
    static void storeRecord(ODM::DbDatabaseC* db, const ODM::DbTechnicalPointRefC& technicalPoint) {
        ODM::DbTransactionC transaction(db);
        transaction.Begin(1, 0);
        ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(db);
        result->LinkTechnicalPoint(technicalPoint);
        result->SetTypeName("QUIlletMeasInfo");
        result->SetApplication(ODM::DbApplicationRefC("ORXApplications", 2, 15000, 0x60008));
        result->SetTimeStamp(1583399223000);
        ODM::DbVariantC value;
        value.SetInt(1);
        result->WriteAttribute("MeasNumber", value);
        value.SetText(StringC(L"first"));
        result->WriteAttribute("Comment", value);
        value.SetBool(true);
        result->WriteAttribute("IsSingle", value);
        transaction.Commit();
        transaction.End();
    }
};

TEST_F(FaultTest, EachInjectedFaultRaisesAtItsCallAndLeavesNothing) {
    ODM::DbDatabaseC* db = job();
    const ODM::DbTechnicalPointRefC technicalPoint = addPoint(db, L"P", 1, 2, 3).GetTechnicalPoint();
    // Taken after the point is stored, so that the point itself is part of the expected remainder.
    const long long before = records();
    for (int n = 1; n <= kCountedCalls; ++n) {
        SCOPED_TRACE(n);
        DbFaults::failCall(n);
        const long long calls = DbFaults::callCount();
        const auto mark = PLT::Journal::mark();
        const ODM::DbErrorC error = errorOf([&] { storeRecord(db, technicalPoint); });
        EXPECT_EQ(error.GetCode(), ODM::DB_ERROR_INJECTED);
        // With the fault at call n, exactly n calls are counted: the failing one is included, and
        // the clean-up after it adds none. For n = 4 these are Begin, Create, LinkTechnicalPoint
        // and SetTypeName.
        EXPECT_EQ(DbFaults::callCount() - calls, n);
        // The text comes through the error's virtual interface and names the call.
        const ODM::DbErrorC& asBase = error;
        EXPECT_THAT(std::string(asBase.GetText()), ::testing::StartsWith("injected fault in Db"));
        // Looks just at the entries since the mark; one single call may carry the error as its
        // result, so the fault neither repeats nor spreads to the clean-up.
        const auto failed = PLT::Journal::sequenceIf(
            [](const PLT::JournalEntry& e) { return e.result.rfind("DbErrorC(10009", 0) == 0; }, mark);
        EXPECT_EQ(failed.size(), 1u);
        EXPECT_EQ(records(), before);
    }
    // No fault is left over: the next store works.
    storeRecord(db, technicalPoint);
    EXPECT_EQ(rows("generic_results"), 1);
    EXPECT_EQ(rows("attributes"), 3);
}

TEST_F(FaultTest, NamedFaultHitsOnlyThatCallAsOftenAsAsked) {
    ODM::DbDatabaseC* db = job();
    const ODM::DbTechnicalPointRefC technicalPoint = addPoint(db, L"P", 1, 2, 3).GetTechnicalPoint();
    DbFaults::failNamed("DbGenericResultC::WriteAttribute", 2);
    EXPECT_EQ(errorOf([&] { storeRecord(db, technicalPoint); }).GetCode(), ODM::DB_ERROR_INJECTED);
    DbFaults::failNamed("Commit");
    EXPECT_EQ(errorOf([&] { storeRecord(db, technicalPoint); }).GetCode(), ODM::DB_ERROR_INJECTED);
    EXPECT_EQ(rows("generic_results"), 0);
    // The second of the two WriteAttribute faults was used by the first store; now all goes through.
    storeRecord(db, technicalPoint);
    EXPECT_EQ(rows("generic_results"), 1);
}

TEST_F(FaultTest, FailedCreationOfAnAttachmentAnswersNullOnce) {
    DbFaults::failCreateAttachment();
    // This fault shows as a null result and not as an exception, so callers need a null check. It
    // is used up by one call, and the single row comes from the second.
    EXPECT_EQ(ODM::DbJobAttachmentC::Create(job()), nullptr);
    EXPECT_NE(ODM::DbJobAttachmentC::Create(job()), nullptr);
    EXPECT_EQ(rows("attachments"), 1);
}

TEST_F(FaultTest, FailedOpenRaisesOnceAlsoForAnOpenJob) {
    ODM::DbDatabaseC* db = job();
    DbFaults::failOpen();
    EXPECT_EQ(errorOf([] { job(); }).GetCode(), ODM::DB_ERROR_INJECTED);
    // The same pointer comes back, so the failed open neither closed nor replaced the job that was
    // already open.
    EXPECT_EQ(job(), db);
}

TEST_F(FaultTest, ResetClearsEveryFault) {
    DbFaults::failCall(1);
    DbFaults::failNamed("Create");
    DbFaults::failOpen();
    DbFaults::failCreateAttachment();
    DbFaults::failAvailability(2);
    // Sets one fault of each kind beforehand; a leftover one would make the creation below raise
    // or answer null.
    PLT::Runtime::reset();
    EXPECT_NE(ODM::DbJobAttachmentC::Create(job()), nullptr);
    EXPECT_FALSE(DbFaults::unavailable(2));
    // The counter starts again from zero at the reset, and creating the attachment is the one call
    // counted since.
    EXPECT_EQ(DbFaults::callCount(), 1);
}

} // namespace
