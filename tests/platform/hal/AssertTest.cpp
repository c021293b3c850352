/*
 * Checks what a failed assertion leaves behind when the program carries on after it. One
 * HAL_Assert call is seen in three places: a record with its values and the virtual time, a
 * formatted trace text, and a journal entry that keeps its place among the other calls. The tests
 * set the clock or make the calls first and then read these stores back.
 */
#include "PlatformTest.h"

#include "HalAssert.h"
#include "PltClock.h"
#include "PltJournal.h"
#include "PltTrace.h"
#include "UtlTrace.h"

#include <gmock/gmock.h>

namespace {

class AssertTest : public PLT::test::PlatformTest {};

TEST_F(AssertTest, RecordsTheFiveValuesAndTheTimeAndGoesOn) {
    PLT::Clock::set(40);
    HAL_Assert("m_pData", 0, 0, "ORX_MainModel", 212);
    PLT::Clock::advance(10);
    HAL_Assert("false", 0, 0, "ORX_MeasControllerBase", 224);
    bool reached = true; // execution goes on after a report

    ASSERT_TRUE(reached);
    const auto all = PLT::Assertions::all();
    // Stops the test here if the count is wrong, because the lines below index all[0] and all[1].
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].expression, "m_pData");
    EXPECT_EQ(all[0].a, 0);
    EXPECT_EQ(all[0].b, 0);
    EXPECT_EQ(all[0].source, "ORX_MainModel");
    EXPECT_EQ(all[0].line, 212);
    EXPECT_EQ(all[0].timeMs, 40);
    EXPECT_EQ(all[1].expression, "false");
    EXPECT_EQ(all[1].timeMs, 50);
    EXPECT_THAT(PLT::Trace::texts(), ::testing::ElementsAre("ASSERT m_pData (ORX_MainModel:212)",
                                                            "ASSERT false (ORX_MeasControllerBase:224)"));
}

TEST_F(AssertTest, AssertionsAndTracesAreJournalledInCallOrder) {
    UTL_Trace("ORX_SetupModel", 10, 6, "IN\n");
    HAL_Assert("pModel", 0, 0, "ORX_SetupModel", 11);
    UTL_Trace("ORX_SetupModel", 12, 6, "OUT\n");
    EXPECT_THAT(PLT::Journal::sequence("HAL_Assert|UTL_Trace"),
                ::testing::ElementsAre("UTL_Trace(\"ORX_SetupModel\", 10, 6, \"IN\\n\")",
                                       "HAL_Assert(\"pModel\", 0, 0, \"ORX_SetupModel\", 11)",
                                       "UTL_Trace(\"ORX_SetupModel\", 12, 6, \"OUT\\n\")"));
}

TEST_F(AssertTest, NullTextsAreRecordedAsNull) {
    HAL_Assert(nullptr, 1, 2, nullptr, 3);
    const auto all = PLT::Assertions::all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].expression, "(null)");
    EXPECT_EQ(all[0].source, "(null)");
    EXPECT_EQ(all[0].a, 1);
    EXPECT_EQ(all[0].b, 2);
    // The journal writes a null pointer as a bare null, which sets it apart from a quoted text;
    // the record above holds the text (null) instead.
    EXPECT_EQ(PLT::Journal::sequence("HAL")[0], "HAL_Assert(null, 1, 2, null, 3)");
}

} // namespace
