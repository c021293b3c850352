/*
 * Checks how a job lives on disk: as an SQLite file in the jobs folder that is opened once per
 * name, refused when it is unusable, and put in place complete when it is filled on creation.
 * Errors are caught as values and compared by code, and the folder is then inspected for files
 * that should not be there. Two tests let a child process hold an open transaction while the
 * parent tries the same job. They close all jobs first, since an open one would be handed back
 * without touching the file.
 */
#include "JobTest.h"

#include "OdmJobDatabase.h"
#include "PltDbFaults.h"
#include "PltJobLists.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

class JobFileTest : public PLT::test::JobTest {};

TEST_F(JobFileTest, JobIsOneSqliteFileInWalMode) {
    addPoint(job(), L"P", 1, 2, 3);
    EXPECT_TRUE(fileExists("jobs/Tunnel.job"));
    EXPECT_EQ(job()->hostPath(), dataPath("jobs/Tunnel.job"));
    EXPECT_EQ(job()->GetName(), StringC(L"Tunnel"));
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "PRAGMA journal_mode")[0][0], "wal");
    // The job marks itself in its meta table under the key "format".
    EXPECT_EQ(PLT::JobDatabases::inspect(kJob, "SELECT value FROM meta WHERE key = 'format'")[0][0],
              "orx-job");
    EXPECT_EQ(job(), job()); // one open database per job
}

TEST_F(JobFileTest, FileThatIsNoJobRaisesOnOpenAndStaysAsItWas) {
    // Content that is not an SQLite database; it is kept to compare the file byte for byte after
    // the refused open.
    const std::string garbage(4096, 'x');
    writeFile("jobs/Broken.job", garbage);
    writeFile("jobs/Empty.job", "");
    addPoint(job(), L"P", 1, 2, 3);

    const ODM::DbErrorC error = errorOf([] { PLT::JobDatabases::open("Broken"); });
    EXPECT_EQ(error.GetCode(), ODM::DB_ERROR_NOT_A_JOB);
    EXPECT_NE(std::string(error.GetText()).find("Broken"), std::string::npos);
    EXPECT_EQ(readFile("jobs/Broken.job"), garbage);
    // A leftover -wal file would show that the refused open had already started to change the
    // folder.
    EXPECT_FALSE(fileExists("jobs/Broken.job-wal"));
    // An empty file is an empty database: it becomes an empty job.
    EXPECT_NE(PLT::JobDatabases::open("Empty"), nullptr);
    // The other job is untouched and still works.
    addPoint(job(), L"Q", 4, 5, 6);
    EXPECT_EQ(rows("points"), 2);
}

TEST_F(JobFileTest, JobNamesAndMissingJobsAreRefused) {
    // Refused are empty and blank names, the two directory names, both path separators, control
    // characters, a byte sequence that is not UTF-8 (a lone E9) and a name of 244 bytes. The last
    // one is well-formed UTF-8, but C2 87 encodes the control character U+0087.
    for (const std::string& name :
         {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
          std::string("tab\there"), std::string(" \t "), std::string("caf\xE9"), std::string(244, 'x'),
          std::string("bell\xC2\x87")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(PLT::JobDatabases::isValidName(name));
        EXPECT_EQ(errorOf([&] { PLT::JobDatabases::open(name); }).GetCode(), ODM::DB_ERROR_NOT_A_JOB);
    }
    // Spaces and non-ASCII letters are fine as long as the name is valid UTF-8.
    EXPECT_TRUE(PLT::JobDatabases::isValidName("Tunnel Süd 2"));
    // With false as second argument a missing job is an error and no file is created.
    EXPECT_EQ(errorOf([] { PLT::JobDatabases::open("Missing", false); }).GetCode(), ODM::DB_ERROR_NO_JOB);
    EXPECT_FALSE(fileExists("jobs/Missing.job"));
}

TEST_F(JobFileTest, JobHeldByAnotherProgramRaisesOnOpen) {
    addPoint(job(), L"P", 1, 2, 3);
    addPoint(job("Other"), L"Q", 1, 2, 3);
    // Without this, job() below would return the database already open here and no lock could be
    // met.
    PLT::JobDatabases::closeAll();

    // Code 0 stands for "no error yet", so the check below fails if the open goes through.
    ODM::DbErrorC error(0, "");
    bool otherOpens = false;
    // The first function runs in the child, the second in this process while the child still holds
    // its transaction.
    ASSERT_TRUE(whileChildHolds(
        [] {
            // Left open on purpose: the child is killed while it holds the job.
            auto* transaction = new ODM::DbTransactionC(job());
            transaction->Begin(1, 0);
            addPoint(job(), L"Held", 1, 1, 1);
        },
        [&] {
            error = errorOf([] { job(); });
            // The lock belongs to one job file, so a different job opens at the same time.
            otherOpens = PLT::JobDatabases::open("Other") != nullptr;
        }));
    EXPECT_EQ(error.GetCode(), ODM::DB_ERROR_LOCKED);
    EXPECT_TRUE(otherOpens);
    // Just "P" is left: the child died before a commit, so "Held" was never part of the job.
    EXPECT_EQ(rows("points"), 1);
    addPoint(job(), L"After", 1, 1, 1); // free again once the other program is gone
    EXPECT_EQ(rows("points"), 2);
}

// The names in the jobs folder.
std::vector<std::string> jobsFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // Uses the error-code forms, so a missing or unreadable folder gives an empty or shorter list
    // instead of an exception.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::end(it); it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting lets the callers compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(JobFileTest, ANewJobAppearsOnlyWithWhatItsFirstWriterWrote) {
    // Starts as true so that the test fails if the fill function is never run.
    bool visibleWhileFilled = true;
    ODM::DbDatabaseC* db = PLT::JobDatabases::openAndFill("New", [&](ODM::DbDatabaseC* into) {
        ODM::DbTransactionC transaction(into);
        transaction.Begin(1, 0);
        addPoint(into, L"P1", 1, 2, 3);
        addPoint(into, L"P2", 4, 5, 6);
        transaction.Commit();
        transaction.End();
        // Asked after the transaction has been committed and ended: even finished content stays
        // hidden until the fill function returns.
        visibleWhileFilled = PLT::JobDatabases::exists("New") || !PLT::listJobs().empty();
    });
    EXPECT_FALSE(visibleWhileFilled) << "no one sees the job before it is complete";
    // The returned database is the one registered under the final name, not a separate one on the
    // private file.
    EXPECT_EQ(db, job("New"));
    EXPECT_EQ(rows("points", "New"), 2);
    EXPECT_EQ(PLT::JobDatabases::inspect("New", "PRAGMA journal_mode")[0][0], "wal");
    // The whole folder is compared, so a private file left behind under whatever name would be
    // noticed.
    EXPECT_EQ(jobsFolder(dataPath("jobs")),
              (std::vector<std::string>{"New.job", "New.job-shm", "New.job-wal"}));

    // A writer that fails leaves no job behind: neither the job nor its private file.
    struct Failure {
        const char* what;
        std::function<void(ODM::DbDatabaseC*)> fill;
    };
    const Failure failures[] = {
        {"an exception of the writer",
         [](ODM::DbDatabaseC* into) {
             addPoint(into, L"P", 1, 2, 3);
             throw std::runtime_error("refused");
         }},
        {"a database error in its transaction",
         [](ODM::DbDatabaseC* into) {
             ODM::DbTransactionC transaction(into);
             transaction.Begin(1, 0);
             addPoint(into, L"P", 1, 2, 3);
             // The fault is set after the first point, so the error strikes with a write already
             // pending in the open transaction, and Commit is not reached.
             PLT::DbFaults::failNamed("DbPointRefC::SetName");
             addPoint(into, L"Q", 1, 2, 3);
             transaction.Commit();
         }},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        bool raised = false;
        // Both the writer's own exception and the database error have to reach the caller;
        // swallowing either would leave the flag false.
        try {
            PLT::JobDatabases::openAndFill("Failed", f.fill);
        } catch (const std::runtime_error&) {
            raised = true;
        } catch (const ODM::DbErrorC&) {
            raised = true;
        }
        EXPECT_TRUE(raised);
        EXPECT_FALSE(PLT::JobDatabases::exists("Failed"));
        EXPECT_EQ(jobsFolder(dataPath("jobs")),
                  (std::vector<std::string>{"New.job", "New.job-shm", "New.job-wal"}));
    }
}

TEST_F(JobFileTest, AJobCreatedWhileANewOneIsFilledStaysAndIsFilledInstead) {
    int runs = 0;
    PLT::JobDatabases::openAndFill("Race", [&](ODM::DbDatabaseC* into) {
        // The guard keeps the second run from adding "Other" again.
        if (++runs == 1) {
            // Another writer creates the job meanwhile, with a point of its own.
            addPoint(PLT::JobDatabases::open("Race"), L"Other", 7, 8, 9);
        }
        // The first run puts "Mine" into the private job, which is thrown away. The second run
        // puts it into the job holding "Other", so the names read "Other Mine" with a single
        // "Mine".
        addPoint(into, L"Mine", 1, 2, 3);
    });
    EXPECT_EQ(runs, 2) << "once on the private job, once on the job put in place meanwhile";
    // The inner query orders by id, so the joined names show the order in which the points were
    // stored.
    EXPECT_EQ(PLT::JobDatabases::inspect(
                  "Race", "SELECT group_concat(name, ' ') FROM (SELECT name FROM points ORDER BY id)")[0][0],
              "Other Mine");
    EXPECT_EQ(jobsFolder(dataPath("jobs")),
              (std::vector<std::string>{"Race.job", "Race.job-shm", "Race.job-wal"}))
        << "the private job is gone";
}

TEST_F(JobFileTest, ReadOnlyOpenSeesWhatIsCommittedWhileAnotherProgramWrites) {
    addPoint(job(), L"P", 1, 2, 3);
    PLT::JobDatabases::closeAll();
    // No list can have this size, so an untouched value cannot pass for a result.
    long long seen = -1;
    ODM::DbErrorC writeError(0, "");
    ASSERT_TRUE(whileChildHolds(
        [] {
            auto* transaction = new ODM::DbTransactionC(job());
            transaction->Begin(1, 0);
            addPoint(job(), L"Uncommitted", 1, 1, 1);
        },
        [&] {
            // An ordinary open is refused as locked in this situation. The read-only one succeeds
            // because a WAL reader sees the last committed state beside a writer. The caller owns
            // this database, unlike the ones shared per name.
            const std::unique_ptr<ODM::DbDatabaseC> readOnly = PLT::JobDatabases::openReadOnly(kJob);
            seen = static_cast<long long>(PLT::listJobPoints(readOnly.get()).size());
            writeError = errorOf([&] { ODM::DbPointRefC::Create(readOnly.get()); });
        }));
    // "P" is counted, the child's "Uncommitted" is not.
    EXPECT_EQ(seen, 1);
    EXPECT_NE(writeError.GetCode(), 0) << "a read-only job takes no writes";
    EXPECT_EQ(rows("points"), 1);
    EXPECT_EQ(errorOf([] { PLT::JobDatabases::openReadOnly("Missing"); }).GetCode(), ODM::DB_ERROR_NO_JOB);
    // Asking for a missing job read-only must not create it either.
    EXPECT_FALSE(fileExists("jobs/Missing.job"));
}

} // namespace
