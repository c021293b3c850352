/*
 * Checks how the runtime starts and resets the platform's shared state. A start sets the data and
 * texts folders and reads the configuration from the data folder; a reset puts clock, assertions,
 * traces, journal, configuration and file system hooks back and then leaves the registered reset
 * hooks in place for the next reset.
 */
#include "PlatformTest.h"

#include "CpiFileSystem.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "PltClock.h"
#include "PltConfig.h"
#include "PltJournal.h"
#include "PltTrace.h"
#include "UtlTrace.h"

namespace {

class RuntimeTest : public PLT::test::PlatformTest {};

TEST_F(RuntimeTest, StartPointsThePlatformAtTheFolders) {
    EXPECT_EQ(PLT::Runtime::dataDirectory(), dataDirectory());
    EXPECT_EQ(PLT::Runtime::textsDirectory(), PLT::test::platformTextsDirectory());
    EXPECT_EQ(PLT::Config::startDateTime(), 1583399223000); // 2020-03-05T09:07:03

    PLT::test::TempDirectory other;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // start() reads it.
    std::ofstream(other.path() + "platform.json") << R"({"units": {"distance": "ft"}})";
    EXPECT_TRUE(PLT::Runtime::start({other.path(), {}}));
    EXPECT_EQ(PLT::Runtime::dataDirectory(), other.path());
    EXPECT_EQ(PLT::Config::distanceUnit(), PLT::DistanceUnit::Foot);
    // The empty texts folder given to start() falls back to the one beside the program.
    EXPECT_EQ(PLT::Runtime::textsDirectory(), PLT::Texts::besideProgram());
}

TEST_F(RuntimeTest, ResetClearsEveryPieceOfStateAndRunsTheHooks) {
    PLT::Clock::set(500);
    HAL_Assert("false", 0, 0, "Src", 1);
    UTL_Trace("Src", 2, 6, "text");
    PLT::Journal::setEnabled(false);
    PLT::Config::setDistanceUnit(PLT::DistanceUnit::Foot);
    PLT::FileSystemHooks::failGetDirectory(true);
    std::vector<int> order;
    const int first = PLT::Runtime::addResetHook([&] { order.push_back(1); });
    const int second = PLT::Runtime::addResetHook([&] { order.push_back(2); });

    PLT::Runtime::reset();

    EXPECT_EQ(PLT::Clock::now(), 0);
    EXPECT_EQ(PLT::Assertions::count(), 0u);
    EXPECT_TRUE(PLT::Trace::records().empty());
    EXPECT_TRUE(PLT::Journal::enabled());
    // The numbering starts again at 1 here, while Journal::clear() keeps counting.
    EXPECT_EQ(PLT::Journal::mark(), 1u);
    EXPECT_EQ(PLT::Config::distanceUnit(), PLT::DistanceUnit::Metre);
    char buffer[512];
    EXPECT_TRUE(
        CPI::GetFileSystem()->GetDirectory(CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, buffer, sizeof buffer));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // The hooks capture the local order by reference, so they must be gone before the test
    // returns.
    PLT::Runtime::removeResetHook(first);
    PLT::Runtime::removeResetHook(second);
    PLT::Runtime::reset();
    EXPECT_EQ(order.size(), 2u);
}

} // namespace
