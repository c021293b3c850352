#include "JobTest.h"

namespace {

class JobFileTest : public PLT::test::JobTest {};

TEST_F(JobFileTest, JobIsOneSqliteFileInWalMode) {
    addPoint(job(), L"P", 1, 2, 3);
    EXPECT_TRUE(fileExists("jobs/Tunnel.job"));
    EXPECT_EQ(job()->hostPath(), dataPath("jobs/Tunnel.job"));
    EXPECT_EQ(job()->GetName(), StringC(L"Tunnel"));
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "PRAGMA journal_mode")[0][0], "wal");
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "SELECT value FROM meta WHERE key = 'format'")[0][0],
              "orx-job");
    EXPECT_EQ(job(), job()); // one open database per job
}

TEST_F(JobFileTest, FileThatIsNoJobRaisesOnOpenAndStaysAsItWas) {
    const std::string garbage(4096, 'x');
    writeFile("jobs/Broken.job", garbage);
    writeFile("jobs/Empty.job", "");
    addPoint(job(), L"P", 1, 2, 3);

    const ODM::DbErrorC error = errorOf([] { PLT::JobDatabases::open("Broken"); });
    EXPECT_EQ(error.GetCode(), ODM::DB_ERROR_NOT_A_JOB);
    EXPECT_NE(std::string(error.GetText()).find("Broken"), std::string::npos);
    EXPECT_EQ(readFile("jobs/Broken.job"), garbage);
    EXPECT_FALSE(fileExists("jobs/Broken.job-wal"));
    // An empty file is an empty database: it becomes an empty job.
    EXPECT_NE(PLT::JobDatabases::open("Empty"), nullptr);
    // The other job is untouched and still works.
    addPoint(job(), L"Q", 4, 5, 6);
    EXPECT_EQ(rows("points"), 2);
}

TEST_F(JobFileTest, JobNamesAndMissingJobsAreRefused) {
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "tab\there"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PLT::JobDatabases::isValidName(name));
        EXPECT_EQ(errorOf([&] { PLT::JobDatabases::open(name); }).GetCode(), ODM::DB_ERROR_NOT_A_JOB);
    }
    EXPECT_TRUE(PLT::JobDatabases::isValidName("Tunnel Süd 2"));
    EXPECT_EQ(errorOf([] { PLT::JobDatabases::open("Missing", false); }).GetCode(), ODM::DB_ERROR_NO_JOB);
    EXPECT_FALSE(fileExists("jobs/Missing.job"));
}

TEST_F(JobFileTest, JobHeldByAnotherProgramRaisesOnOpen) {
    addPoint(job(), L"P", 1, 2, 3);
    addPoint(job("Other"), L"Q", 1, 2, 3);
    PLT::JobDatabases::closeAll();

    ODM::DbErrorC error(0, "");
    bool otherOpens = false;
    ASSERT_TRUE(whileChildHolds(
        [] {
            // Left open on purpose: the child is killed while it holds the job.
            auto* transaction = new ODM::DbTransactionC(job());
            transaction->Begin(1, 0);
            addPoint(job(), L"Held", 1, 1, 1);
        },
        [&] {
            error = errorOf([] { job(); });
            otherOpens = PLT::JobDatabases::open("Other") != nullptr;
        }));
    EXPECT_EQ(error.GetCode(), ODM::DB_ERROR_LOCKED);
    EXPECT_TRUE(otherOpens);
    EXPECT_EQ(rows("points"), 1);
    addPoint(job(), L"After", 1, 1, 1); // free again once the other program is gone
    EXPECT_EQ(rows("points"), 2);
}

} // namespace
