// Jobs under concurrency and crashes: two programs creating the same new job at one moment, an import
// killed or stopped by a full disk, and the export's files (whole or not at all, never the job's own file,
// read while the job is written and from read-only media).

#include "HostTestSupport.h"
#include "ProcessSupport.h"

#include "JobSupport.h"

#include "JobDbAccess.h"
#include "OdmJobDatabase.h"
#include "PltJobLists.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;

// Each test compares what orx reported by exit code and message with what the jobs folder then
// holds. Captured outputs go into a temporary directory apart from the data directory, which lets
// the read-only test lock the data folders while the run can still write its output.
class JobRaceTest : public PLT::test::PlatformTest {
protected:
    // Only builds the argument list and runs nothing, so that one import can be started alone, in
    // a pair, under a file limit or in the background.
    std::vector<std::string> import(const std::string& job, const std::string& csv) const {
        return {"job", "import", "--job", job, "--csv", dataPath(csv), "--data", dataDirectory()};
    }
    // Rows "<prefix>1,…" to "<prefix><count>,…" into a file; their ids.
    std::set<std::string> writeRows(const std::string& file, const std::string& prefix, int count) const {
        std::string text;
        std::set<std::string> ids;
        for (int i = 1; i <= count; ++i) {
            const std::string id = prefix + std::to_string(i);
            // The four fields are id, east, north and height, without a header or a class: prefix
            // "A" and i = 1 give "A1,101,200.5,3". The counter keeps the ids distinct, so the
            // returned set has `count` entries.
            text += id + "," + std::to_string(100 + i) + ",200.5,3\n";
            ids.insert(id);
        }
        writeFile(file, text);
        return ids;
    }
    // The point names the job holds, one entry per point; empty when there is no job.
    std::multiset<std::string> pointsOf(const std::string& job) const {
        // A multiset, because a point stored twice must show up as two entries; a set would hide
        // it from the comparison with the expected names.
        std::multiset<std::string> names;
        if (!PLT::JobDatabases::exists(job)) {
            return names;
        }
        for (const auto& row : PLT::JobDatabases::inspect(job, "SELECT name FROM points")) {
            names.insert(row.at(0));
        }
        return names;
    }
    // The files of the jobs folder that are no job database or SQLite's own beside one.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> stray;
        // With the error code, a jobs folder that does not exist ends the loop before its first
        // pass and gives an empty list instead of an exception.
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(dataPath("jobs"), error);
             !error && it != std::filesystem::end(it); it.increment(error)) {
            const std::string name = it->path().filename().string();
            // The length check makes a file called just ".job" a stray, since it has no job name
            // in front. The search for ".job-" covers names such as "Full.job-wal" and
            // "Full.job-shm".
            const bool jobFile = name.size() > 4 && (name.compare(name.size() - 4, 4, ".job") == 0 ||
                                                     name.find(".job-") != std::string::npos);
            if (!jobFile) {
                stray.push_back(name);
            }
        }
        return stray;
    }
    std::string scratch() const { return m_scratch.path(); }

private:
    PLT::test::TempDirectory m_scratch;
};

// A refusal or a failure names the command and says what happened.
void expectClearRefusal(const host_test::Outcome& o) {
    // Both codes pass, because the timing decides whether the losing program meets the other's
    // rows or its lock.
    EXPECT_THAT(o.exitCode, AnyOf(1, 2));
    EXPECT_THAT(o.err, HasSubstr("orx job import: "));
    EXPECT_THAT(o.err, AnyOf(HasSubstr("nothing imported"), HasSubstr("locked by another program")));
}

// Which program wins is open, so the expected content is built from the exit codes: a run that
// reports success must have all its rows in the job, and a run that reports failure none.
TEST_F(JobRaceTest, TwoImportsCreatingOneNewJobAtOnceKeepExactlyTheRowsOfTheRunsThatSucceeded) {
    const std::set<std::string> a = writeRows("a.csv", "A", 20);
    const std::set<std::string> b = writeRows("b.csv", "B", 20);
    constexpr int kRounds = 50;
    int bothSucceeded = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Even rounds import two files, odd rounds the same file twice, whose second copy must be refused.
        const bool sameFile = round % 2 == 1;
        // A new name in each round, because the race is about creating the job; a reused name
        // would find it there from the second round on.
        const std::string job = "Race" + std::to_string(round);
        // Each entry pairs orx arguments with a function to run instead; for the imports the
        // function stays empty.
        const std::vector<host_test::Outcome> runs = host_test::runTogether(
            {{import(job, "a.csv"), {}}, {import(job, sameFile ? "a.csv" : "b.csv"), {}}}, scratch());
        ASSERT_EQ(runs.size(), 2u);
        std::multiset<std::string> expected;
        int succeeded = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].exitCode == 0) {
                ++succeeded;
                EXPECT_EQ(runs[i].err, "");
                // The first run always imports a.csv, the second b.csv in even rounds and a.csv in
                // odd ones. If both succeed in round 4, 40 names are expected, A1 to A20 and B1 to
                // B20; in round 5 only one may succeed, which leaves 20.
                const std::set<std::string>& rows = i == 0 || sameFile ? a : b;
                expected.insert(rows.begin(), rows.end());
            } else {
                expectClearRefusal(runs[i]);
            }
        }
        // The two may not refuse each other: one of them has to get its rows in.
        EXPECT_GE(succeeded, 1) << runs[0].err << runs[1].err;
        if (sameFile) {
            EXPECT_EQ(succeeded, 1) << "the same ids go in once";
        } else if (succeeded == 2) {
            ++bothSucceeded;
        }
        // A job file left behind by two failed runs would be caught here, which the names alone
        // cannot do, as pointsOf() gives an empty result for a missing job and for an empty one.
        EXPECT_EQ(PLT::JobDatabases::exists(job), succeeded > 0);
        EXPECT_EQ(pointsOf(job), expected);
    }
    // Counted over all rounds, since a single round may well end with one side locked out. Without
    // this check, an import that refused every second writer would pass.
    EXPECT_GT(bothSucceeded, 0) << "two imports into one new job can both succeed";
    EXPECT_THAT(strayFiles(), ::testing::IsEmpty());
}

// The same rule with unequal partners: orx stores 20 points and the application a single one, so
// the job must end with 1, 20 or 21 names according to who reported success.
TEST_F(JobRaceTest, AnImportAndTheApplicationCreatingOneNewJobAtOnceKeepWhatEachReportedStored) {
    const std::set<std::string> a = writeRows("a.csv", "A", 20);
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string job = "App" + std::to_string(round);
        PLT::JobDatabases::closeAll();
        // The application stores its reference point in the measurement job, which its job access creates
        // when it is missing.
        // The application starts at once while orx first loads: its start is swept across the import's.
        const auto application = [job, round] {
            // Round 0 starts at once and round 19 after 190 ms, so that the application's creation
            // of the job falls before, during and after that of the import.
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * round));
            PLT::JobDatabases::setMeasurementJob(job);
            ORXApplicationsData::JobDbAccess access;
            // The result of the store becomes the exit code, 0 for stored and 1 for refused, so
            // both sides can be judged in the same way below.
            const bool stored =
                access.storeTechnicalPointPointForSimplifiedSetup(1.0, 2.0, 3.0, StringC(L"APP"), true);
            PLT::JobDatabases::closeAll();
            return stored ? 0 : 1;
        };
        const std::vector<host_test::Outcome> runs =
            host_test::runTogether({{import(job, "a.csv"), {}}, {{}, application}}, scratch());
        ASSERT_EQ(runs.size(), 2u);
        std::multiset<std::string> expected;
        if (runs[0].exitCode == 0) {
            expected.insert(a.begin(), a.end());
        } else {
            expectClearRefusal(runs[0]);
        }
        if (runs[1].exitCode == 0) {
            expected.insert("APP");
        } else {
            // A refused store is allowed, but only as the function's own 1; another code means
            // that the application ended in some other way.
            EXPECT_EQ(runs[1].exitCode, 1) << runs[1].err;
        }
        // Without this, a round in which both sides failed and left no job would pass the
        // comparison that follows.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(pointsOf(job), expected);
    }
    EXPECT_THAT(strayFiles(), ::testing::IsEmpty());
}

TEST_F(JobRaceTest, AKilledImportOfANewJobLeavesNoJob) {
    // The import has to run long enough for the polling below to catch it at work, hence the many
    // rows.
    const std::set<std::string> rows = writeRows("big.csv", "K", 3000);
    const pid_t pid = host_test::startOrx(import("Killed", "big.csv"), scratch() + "err-killed.txt");
    // Must stop the test here: kill() with 0 or -1 would signal the test's own process group or
    // every process it may signal.
    ASSERT_GT(pid, 0);
    // Killed while it fills the new job, once its private file is there.
    bool filling = false;
    // Polls about once a millisecond, for at least 20 seconds if nothing appears. The jobs folder
    // may not exist at first; the error code turns that into a pass that finds nothing.
    for (int i = 0; i < 20000 && !filling; ++i) {
        std::error_code error;
        for (auto it = std::filesystem::directory_iterator(dataPath("jobs"), error);
             !error && it != std::filesystem::end(it); it.increment(error)) {
            // rfind with position 0 tests only the start of the name, where the private file
            // carries ".new-".
            filling = filling || it->path().filename().string().rfind(".new-", 0) == 0;
        }
        // No pause once the file is seen, so that the signal follows while the rows are still
        // going in.
        if (!filling) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::kill(pid, SIGKILL);
    // The child is reaped before any assertion, so a failed one leaves no process behind and the
    // job is looked at only after the import is gone.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(filling) << "the import was not caught while it filled the job";
    // Had the import finished by itself, the checks below would say nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";
    EXPECT_FALSE(PLT::JobDatabases::exists("Killed"));
    // Asked by name and by listing, because the private file must not show up as a job either.
    // strayFiles() is not asked here: SIGKILL gives a process no chance to remove its files.
    EXPECT_TRUE(PLT::listJobs().empty());
    // The next import makes the job whole.
    const host_test::Run again = host_test::runOrx(import("Killed", "big.csv"), scratch());
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(pointsOf("Killed").size(), rows.size());
}

// A limit on the size of a file stands in for the full disk. It is tried on a job that does not
// exist yet, where nothing may remain, and on one that does, where the old content must remain.
TEST_F(JobRaceTest, AFullDiskFailsTheImportLeavingNoNewJobAndNoGrownWal) {
    writeRows("big.csv", "F", 3000);
    constexpr rlim_t kLimit = 256 * 1024; // below what the rows need
    const host_test::Outcome fresh =
        host_test::runOrxWithFileLimit(import("Full", "big.csv"), kLimit, scratch());
    // A failed write ends with 1, while refused input, such as a bad row, ends with 2.
    EXPECT_EQ(fresh.exitCode, 1);
    EXPECT_THAT(fresh.err, HasSubstr("orx job import: "));
    EXPECT_FALSE(PLT::JobDatabases::exists("Full"));
    EXPECT_THAT(strayFiles(), ::testing::IsEmpty()) << "the private job is removed";

    // Into a job that exists: the job keeps what it held, and no WAL stays behind grown.
    const std::set<std::string> small = writeRows("small.csv", "S", 3);
    // Run without the limit, so that the second half starts from a job with exactly S1, S2 and S3.
    ASSERT_EQ(host_test::runOrx(import("Full", "small.csv"), scratch()).exitCode, 0);
    const host_test::Outcome existing =
        host_test::runOrxWithFileLimit(import("Full", "big.csv"), kLimit, scratch());
    EXPECT_EQ(existing.exitCode, 1);
    // None of the F rows may be there, not even those written before the limit was hit.
    EXPECT_EQ(pointsOf("Full"), std::multiset<std::string>(small.begin(), small.end()));
    std::error_code error;
    const std::uintmax_t wal = std::filesystem::file_size(dataPath("jobs/Full.job-wal"), error);
    // A missing WAL is as good as an empty one. The error comes first in the test, because
    // file_size() then returns the largest value and not 0.
    EXPECT_TRUE(error || wal == 0) << wal << " bytes of WAL left";
    // This also shows that the failed import stored none of its ids, as an id already in the job
    // would be refused.
    EXPECT_EQ(host_test::runOrx(import("Full", "big.csv"), scratch()).exitCode, 0) << "room again, it works";
}

TEST_F(JobRaceTest, AnExportReplacesItsFileWholeOrLeavesThePreviousOne) {
    writeRows("small.csv", "S", 3);
    ASSERT_EQ(host_test::runOrx(import("Exported", "small.csv"), scratch()).exitCode, 0);
    const std::vector<std::string> exporting = {
        "job", "export", "--job", "Exported", "--csv", dataPath("out/out.csv"), "--data", dataDirectory()};
    // A neighbour in the same folder, which the listing at the end must still find beside the
    // exported file.
    writeFile("out/keep.txt", "");
    ASSERT_EQ(host_test::runOrx(exporting, scratch()).exitCode, 0);
    // Taken before the job grows, so it is the file with the three S rows that the failed export
    // has to leave in place.
    const std::string previous = readFile("out/out.csv");
    writeRows("big.csv", "B", 3000);
    ASSERT_EQ(host_test::runOrx(import("Exported", "big.csv"), scratch()).exitCode, 0);

    // The job now has 3003 points. A row such as "B1,101,200.5,3,1,2020-03-05 09:07:03" takes 37
    // bytes with its line end, so the new file needs over 111000 bytes and cannot fit into 65536.
    const host_test::Outcome full = host_test::runOrxWithFileLimit(exporting, 64 * 1024, scratch());
    EXPECT_EQ(full.exitCode, 2);
    EXPECT_THAT(full.err, HasSubstr("cannot write " + dataPath("out/out.csv")));
    EXPECT_EQ(readFile("out/out.csv"), previous);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataPath("out"))) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"keep.txt", "out.csv"})) << "no part of the new file is left";
}

TEST_F(JobRaceTest, AnExportNamingTheJobsOwnFilesIsRefusedAndTheJobKept) {
    writeRows("small.csv", "S", 3);
    ASSERT_EQ(host_test::runOrx(import("Own", "small.csv"), scratch()).exitCode, 0);
    const std::string job = readFile("jobs/Own.job");
    // With the link and the path through "..", the test covers names that reach the job file
    // without being spelled like it.
    std::filesystem::create_symlink(dataPath("jobs/Own.job"), dataPath("link.csv"));
    for (const std::string& target :
         {dataPath("jobs/Own.job"), dataPath("jobs/Own.job-wal"), dataPath("jobs/Own.job-shm"),
          dataPath("jobs/../jobs/Own.job"), dataPath("link.csv")}) {
        SCOPED_TRACE(target);
        const host_test::Run run = host_test::runOrx(
            {"job", "export", "--job", "Own", "--csv", target, "--data", dataDirectory()}, scratch());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr("is the job's own file"));
    }
    // Compared byte for byte, since even a refused export could have truncated or rewritten the
    // file when opening it.
    EXPECT_EQ(readFile("jobs/Own.job"), job);
    EXPECT_EQ(pointsOf("Own").size(), 3u);
}

TEST_F(JobRaceTest, AnExportReadsTheJobWhileAnImportHoldsItAndFromReadOnlyMedia) {
    const std::set<std::string> rows = writeRows("small.csv", "S", 3);
    ASSERT_EQ(host_test::runOrx(import("Held", "small.csv"), scratch()).exitCode, 0);
    // The imported rows name no class and no time: they come out with class 1 and the platform's
    // start time.
    const std::string expected = "id,east,north,height,class,time\n"
                                 "S1,101,200.5,3,1,2020-03-05 09:07:03\n"
                                 "S2,102,200.5,3,1,2020-03-05 09:07:03\n"
                                 "S3,103,200.5,3,1,2020-03-05 09:07:03\n";
    const std::vector<std::string> exporting = {
        "job", "export", "--job", "Held", "--csv", scratch() + "held.csv", "--data", dataDirectory()};
    host_test::Run during;
    // The first function runs in a child that keeps its state while the second one exports, so the
    // job has an open writer during the whole export.
    ASSERT_TRUE(PLT::test::JobHelpers::whileChildHolds(
        [] {
            ODM::DbDatabaseC* db = PLT::JobDatabases::open("Held");
            // Left on the heap without commit or rollback, so that the end of the function does
            // not end the transaction and the added point stays uncommitted.
            auto* transaction = new ODM::DbTransactionC(db);
            transaction->Begin(1, 0);
            PLT::test::JobHelpers::addPoint(db, L"Uncommitted", 1, 1, 1);
        },
        [&] { during = host_test::runOrx(exporting, scratch()); }));
    EXPECT_EQ(during.exitCode, 0) << during.err;
    EXPECT_EQ(host_test::readText(scratch() + "held.csv"), expected) << "what was committed";

    // Read-only media: the data folder and the job cannot be written, not even a WAL index beside it.
    // Opened and closed here first, the job has no WAL or index left by the killed writer.
    PLT::JobDatabases::open("Held");
    PLT::JobDatabases::closeAll();
    // A leftover WAL or index would spare the reader the case meant here, a job without either in
    // a folder where none can be created.
    ASSERT_FALSE(fileExists("jobs/Held.job-wal"));
    ASSERT_FALSE(fileExists("jobs/Held.job-shm"));
    // Used twice, to take the write permission away and to give it back, so both calls cover the
    // same three paths.
    const auto permissions = [&](std::filesystem::perms folders, std::filesystem::perms files) {
        std::filesystem::permissions(dataDirectory(), folders);
        std::filesystem::permissions(dataPath("jobs"), folders);
        std::filesystem::permissions(dataPath("jobs/Held.job"), files);
    };
    using std::filesystem::perms;
    // Folders become r-xr-xr-x and the job r--r--r--. The folders keep their execute bit, without
    // which nobody could reach the files in them.
    permissions(perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                    perms::others_read | perms::others_exec,
                perms::owner_read | perms::group_read | perms::others_read);
    // The export runs as another user, who has to create the CSV file and the captured outputs
    // here.
    std::filesystem::permissions(scratch(), perms::all);
    const std::string job = readFile("jobs/Held.job");
    constexpr uid_t kNobody = 65534;
    // Permission bits do not hold back root, so a test run as root would prove nothing without the
    // change of user.
    const host_test::Outcome readOnly = host_test::runOrxUnprivileged(exporting, kNobody, scratch());
    // Given back before the checks, so that the data directory can be cleaned up whatever they
    // find.
    permissions(perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                    perms::others_exec,
                perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    EXPECT_EQ(readOnly.exitCode, 0) << readOnly.err;
    EXPECT_EQ(host_test::readText(scratch() + "held.csv"), expected);
    EXPECT_EQ(readFile("jobs/Held.job"), job);
    EXPECT_FALSE(fileExists("jobs/Held.job-wal"));
    EXPECT_FALSE(fileExists("jobs/Held.job-shm"));
}

} // namespace
