/*
 * Checks the layer that hands out the configured measurement and control jobs, the system
 * information read beside them, and the framework transaction. The tests write a JSON
 * configuration, ask for a database by kind, and compare the answer with the files in the jobs
 * folder. The two kinds differ: a missing measurement job is created on request, a missing control
 * job is answered with null. An access object's availability follows its latest request. Journal
 * marks limit the call sequences to what a test did itself.
 */
#include "JobTest.h"

#include "AblJobAccess.h"
#include "AblSystemInfo.h"
#include "AblTransaction.h"
#include "PltDbFaults.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class JobAccessTest : public PLT::test::JobTest {
protected:
    // The configuration goes in after the base set-up and before a test asks for a job, because
    // the names "Scan 1" and "Fix" are resolved from it.
    void SetUp() override {
        JobTest::SetUp();
        writeConfig(R"({"jobs": {"measurement": "Scan 1", "control": "Fix"},
                        "system": {"numberText": "1234567", "deviceType": 1}})");
    }
};

TEST_F(JobAccessTest, MissingMeasurementJobIsCreatedEmpty) {
    ABL::JobAccessC access;
    ODM::DbDatabaseC* db = access.GetDatabase(ABL::JOB_MEASUREMENT);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(access.IsAvailable());
    EXPECT_EQ(db->GetName(), StringC(L"Scan 1"));
    EXPECT_TRUE(fileExists("jobs/Scan 1.job"));
    EXPECT_EQ(rows("points", "Scan 1"), 0);
    // The system information returns the very same open database, not a second one on the same
    // file.
    EXPECT_EQ(ABL::GetSystemInfo()->GetJobDatabase(), db);
}

TEST_F(JobAccessTest, ControlJobIsAvailableOnlyWhenItExists) {
    {
        ABL::JobAccessC access;
        EXPECT_EQ(access.GetDatabase(ABL::JOB_CONTROL), nullptr);
        EXPECT_FALSE(access.IsAvailable());
        EXPECT_FALSE(fileExists("jobs/Fix.job"));
    }
    addPoint(job("Fix"), L"FP1", 1, 2, 3);
    {
        ABL::JobAccessC access;
        EXPECT_EQ(access.GetDatabase(ABL::JOB_CONTROL), job("Fix"));
        EXPECT_TRUE(access.IsAvailable());
        // The preceding request succeeded, so the false that follows shows that a failed request
        // resets the availability.
        EXPECT_EQ(access.GetDatabase(3), nullptr); // no such kind
        EXPECT_FALSE(access.IsAvailable());
    }
    // The fault is bound to one kind: Fix.job exists by now and is still refused, while the
    // measurement job opens as usual.
    PLT::DbFaults::failAvailability(ABL::JOB_CONTROL);
    ABL::JobAccessC access;
    EXPECT_EQ(access.GetDatabase(ABL::JOB_CONTROL), nullptr);
    EXPECT_FALSE(access.IsAvailable());
    EXPECT_NE(access.GetDatabase(ABL::JOB_MEASUREMENT), nullptr);
}

TEST_F(JobAccessTest, JobThatCannotBeOpenedRaises) {
    writeFile("jobs/Fix.job", std::string(2048, '#'));
    ABL::JobAccessC access;
    EXPECT_EQ(errorOf([&] { access.GetDatabase(ABL::JOB_CONTROL); }).GetCode(), ODM::DB_ERROR_NOT_A_JOB);
    EXPECT_FALSE(access.IsAvailable());
    // Set after the first error, so that one comes from the file's content; "Scan 1" has not been
    // opened in this test, so this call has to open it and meets the fault.
    PLT::DbFaults::failOpen();
    EXPECT_EQ(errorOf([] { ABL::GetSystemInfo()->GetJobDatabase(); }).GetCode(), ODM::DB_ERROR_INJECTED);
}

TEST_F(JobAccessTest, JobAccessJournalsItsLifeAndAnswers) {
    const auto mark = PLT::Journal::mark();
    {
        ABL::JobAccessC access;
        access.GetDatabase(ABL::JOB_CONTROL);
        access.IsAvailable();
    }
    EXPECT_THAT(PLT::Journal::sequence("ABL", mark),
                ElementsAre("JobAccessC::JobAccessC()", "JobAccessC::GetDatabase(2)",
                            "JobAccessC::IsAvailable()", "JobAccessC::~JobAccessC()"));
}

TEST_F(JobAccessTest, SystemInformationComesFromTheConfiguration) {
    ABL::SystemInfoC* info = ABL::GetSystemInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetNumberText(), StringC(L"1234567"));
    EXPECT_EQ(info->GetDeviceType(), 1);

    // Both values now have the wrong JSON type and the jobs section is gone. The pointer fetched
    // earlier answers from the new text: the number 17 gives "0", the text "TS" gives 2 with one
    // trace entry, and the job names fall back to "DEFAULT" and an empty name.
    writeConfig(R"({"system": {"numberText": 17, "deviceType": "TS"}})");
    EXPECT_EQ(info->GetNumberText(), StringC(L"0"));
    EXPECT_EQ(info->GetDeviceType(), 2);
    EXPECT_EQ(PLT::Trace::count("system.deviceType"), 1u);
    EXPECT_EQ(PLT::JobDatabases::measurementJob(), "DEFAULT");
    EXPECT_EQ(PLT::JobDatabases::controlJob(), "");

    PLT::SystemInfoHooks::setNull(true);
    EXPECT_EQ(ABL::GetSystemInfo(), nullptr);
    // The reset also clears the null hook set above.
    PLT::Runtime::reset();
    EXPECT_NE(ABL::GetSystemInfo(), nullptr);
}

TEST_F(JobAccessTest, FrameworkTransactionWorksOnTheActiveJob) {
    const auto mark = PLT::Journal::mark();
    {
        ABL::TransactionC transaction;
        transaction.Begin(1, 0);
        addPoint(ABL::GetSystemInfo()->GetJobDatabase(), L"Station", 1, 2, 3);
    }
    // The block ended without Commit, so the destructor took the point back.
    EXPECT_EQ(rows("points", "Scan 1"), 0);
    {
        ABL::TransactionC transaction;
        transaction.Begin(1, 0);
        addPoint(ABL::GetSystemInfo()->GetJobDatabase(), L"Station", 1, 2, 3);
        transaction.Commit();
    }
    EXPECT_EQ(rows("points", "Scan 1"), 1);
    EXPECT_THAT(PLT::Journal::sequence("TransactionC", mark),
                ElementsAre("TransactionC::TransactionC()", "TransactionC::Begin(1, 0)",
                            "TransactionC::~TransactionC()", "TransactionC::TransactionC()",
                            "TransactionC::Begin(1, 0)", "TransactionC::Commit()",
                            "TransactionC::~TransactionC()"));
    PLT::JobDatabases::setMeasurementJob("Scan 2");
    {
        ABL::TransactionC transaction;
        // Begin alone is enough to create the newly named measurement job; no point is written.
        transaction.Begin(1, 0);
    }
    EXPECT_TRUE(fileExists("jobs/Scan 2.job"));
}

} // namespace
