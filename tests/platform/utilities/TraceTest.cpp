/*
 * Checks where a formatted trace goes: with the memory sink it is kept as a record, with the file
 * sink it is written as a line, and with no sink it is dropped. The journal has the call even when
 * the sink drops it. The sink is static state shared by the calls within a test.
 */
#include "PlatformTest.h"

#include "PltClock.h"
#include "PltJournal.h"
#include "PltTrace.h"
#include "UtlTrace.h"

#include <gmock/gmock.h>

using PLT::Trace;

namespace {

class TraceTest : public PLT::test::PlatformTest {};

TEST_F(TraceTest, KeepsTextSourceLineLevelAndTime) {
    PLT::Clock::set(1234);
    UTL_Trace("ORX_MainModel", 88, 6, "ORXApplications::CMainModel::loadSettings %s %d %.3f\r\n", "IN", 3,
              0.5);

    const auto records = Trace::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "ORXApplications::CMainModel::loadSettings IN 3 0.500\r\n");
    EXPECT_EQ(records[0].source, "ORX_MainModel");
    EXPECT_EQ(records[0].line, 88);
    EXPECT_EQ(records[0].level, 6);
    EXPECT_EQ(records[0].timeMs, 1234);
    // The record keeps the raw line end, whereas the journal escapes it so that its entry stays on
    // one line.
    EXPECT_THAT(PLT::Journal::sequence("UTL_Trace"),
                ::testing::ElementsAre("UTL_Trace(\"ORX_MainModel\", 88, 6, "
                                       "\"ORXApplications::CMainModel::loadSettings IN 3 0.500\\r\\n\")"));
}

TEST_F(TraceTest, NullFormatAndNullTextPrintNull) {
    const char* none = nullptr;
    // A null format prints as "(null)" and is not handed on to the formatting.
    UTL_Trace("Src", 1, 6, none);
    UTL_Trace("Src", 2, 6, "Database Error: %s\n", none);
    EXPECT_THAT(Trace::texts(), ::testing::ElementsAre("(null)", "Database Error: (null)\n"));
}

TEST_F(TraceTest, UTF8TextIsKeptAsGiven) {
    UTL_Trace("Src", 3, 6, "Stationierung \xC3\xA4 %s", "\xE2\x80\x94");
    EXPECT_EQ(Trace::texts().at(0), "Stationierung \xC3\xA4 \xE2\x80\x94");
}

TEST_F(TraceTest, FileSinkWritesLinesAndMemoryKeepsNothing) {
    const std::string path = dataPath("trace.txt");
    ASSERT_TRUE(Trace::openFile(path));
    PLT::Clock::set(20);
    UTL_Trace("Src", 5, 6, "first\n");
    UTL_Trace("Src", 6, 6, "second");
    EXPECT_TRUE(Trace::records().empty());
    // Each line holds time, source:line, level and text. "second" has no line end of its own and
    // gets one; "first\n" does not get another.
    EXPECT_EQ(readFile("trace.txt"), "20 Src:5 [6] first\n20 Src:6 [6] second\n");
    EXPECT_FALSE(Trace::openFile(dataPath("missing/folder/trace.txt")));
    // The failed open returns false but leaves the sink on File, so traces do not fall back to
    // memory.
    EXPECT_EQ(Trace::sink(), PLT::TraceSink::File);
}

TEST_F(TraceTest, NoneSinkDropsTracesButTheJournalStillHasThem) {
    Trace::setSink(PLT::TraceSink::None);
    UTL_Trace("Src", 7, 6, "dropped");
    EXPECT_TRUE(Trace::records().empty());
    EXPECT_EQ(PLT::Journal::calls("UTL_Trace").size(), 1u);
    Trace::setSink(PLT::TraceSink::Memory);
    UTL_Trace("Src", 8, 6, "kept");
    EXPECT_THAT(Trace::texts(), ::testing::ElementsAre("kept"));
}

} // namespace
