/*
 * Checks the log file class, the functions that build log lines piece by piece, and the start
 * entry of the setout log. The tests write through CLogFile and then read the resulting file back
 * from the data folder, comparing whole contents including line ends. Exact stamps can be expected
 * because the clock of the test platform is virtual.
 */
#include "AppTestSupport.h"

#include "ORX_LogFile.h"
#include "ORX_LogWriters.h"
#include "ORX_SetoutModel.h"

#include "ZCoordinate.h"

#include <gmock/gmock.h>

using ORXApplications::CLogFile;

namespace app_test {
namespace {

class LogFileTest : public AppTest {
protected:
    // Passing ~flags as the bits to clear makes the switches exactly the given ones, whatever the
    // defaults are: 3 sets 1 and 2 and clears 4.
    CLogFile log(int flags, const std::string& relative = "orx\\setout.log") {
        CLogFile file;
        file.setFlags(flags, ~flags);
        file.setUserTag("UNKNOWN");
        file.setFileName(ORXApplications::dataFolderPath(relative));
        return file;
    }
};

TEST_F(LogFileTest, LinesCarryStampAndTagAsTheSwitchesSay) {
    struct Case {
        int flags;
        const char* line;
    };
    // Bit 1 enables writing, bit 2 adds the stamp and bit 4 the tag, so 5 gives a tag without a
    // stamp.
    const Case cases[] = {
        {7, " 5- 3-2020  9: 7: 3 <UNKNOWN> x\r\n"},
        {3, " 5- 3-2020  9: 7: 3 x\r\n"},
        {5, "<UNKNOWN> x\r\n"},
        {1, "x\r\n"},
    };
    for (const Case& c : cases) {
        CLogFile file = log(c.flags);
        EXPECT_TRUE(file.write("x"));
        EXPECT_EQ(readFile("orx/setout.log"), c.line) << c.flags;
        // Writes append to an existing file, so each case has to start without one.
        std::filesystem::remove(dataPath("orx/setout.log"));
    }
}

TEST_F(LogFileTest, TheSeparatorHasNoStampOrTagAndKeepsTheSwitches) {
    CLogFile file = log(7);
    EXPECT_TRUE(file.writeSeparator());
    EXPECT_TRUE(file.hasFlag(2));
    EXPECT_TRUE(file.hasFlag(4));
    EXPECT_TRUE(file.write("y"));
    // The second line still has stamp and tag, so the separator suppresses them for its own line
    // only.
    EXPECT_EQ(readFile("orx/setout.log"), std::string(74, '*') + "\r\n 5- 3-2020  9: 7: 3 <UNKNOWN> y\r\n");
}

TEST_F(LogFileTest, WithoutTheWriteSwitchNothingIsWrittenAndTheWriteSucceeds) {
    // 6 is stamp and tag without the write bit; skipped output counts as success, unlike the
    // missing directory below.
    CLogFile file = log(6);
    EXPECT_TRUE(file.write("x"));
    EXPECT_TRUE(file.writeSeparator());
    EXPECT_FALSE(fileExists("orx/setout.log"));
}

TEST_F(LogFileTest, AMissingDirectoryMakesEveryWriteFail) {
    CLogFile file = log(7, "nowhere\\setout.log");
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.writeSeparator());
}

TEST_F(LogFileTest, TheBackslashPathGoesThroughThePlatformFileLayer) {
    CLogFile file = log(1, "ORX\\setout.log");
    EXPECT_TRUE(file.write("x"));
    EXPECT_EQ(readFile("orx/setout.log"), "x\r\n");
    EXPECT_FALSE(PLT::Journal::calls("OpenFile").empty());
}

TEST_F(LogFileTest, SetAndClearFlagsSetsFirst) {
    CLogFile file;
    // Bit 2 is in both arguments and ends up cleared because clearing comes last: default 1, with
    // 6 set gives 7, without 2 leaves 5.
    file.setFlags(6, 2);
    EXPECT_TRUE(file.hasFlag(1));
    EXPECT_FALSE(file.hasFlag(2));
    EXPECT_TRUE(file.hasFlag(4));
}

TEST_F(LogFileTest, BuildingBlocksAppendTheirPieces) {
    std::string line = "a";
    ORXApplications::appendLabelSeparator(line);
    ORXApplications::appendInt(line, -3);
    ORXApplications::appendFieldSeparator(line);
    // Doubles are rounded to three decimals, not cut: 1.23456 becomes 1.235.
    ORXApplications::appendDouble(line, 1.23456);
    ORXApplications::appendAppText(line, 30);
    EXPECT_EQ(line, "a: -3 / 1.235" + appText(30));
    std::string coordinate;
    ORXApplications::appendCoordinate(coordinate, zeplib::CZ3DCoordinate(1.0, 2.0, 3.5));
    EXPECT_EQ(coordinate,
              " " + appText(166) + ": 1.000 " + appText(165) + ": 2.000 " + appText(164) + ": 3.500");
}

TEST_F(LogFileTest, SetoutStartWritesSeparatorThenVersionLine) {
    ORXApplications::CSetoutModel model(nullptr);
    ORXApplications::logSetoutStart(model);
    EXPECT_EQ(readFile("orx/setout.log"),
              std::string(74, '*') + "\r\n 5- 3-2020  9: 7: 3 <UNKNOWN> Log started 6.8\r\n");
    EXPECT_FALSE(fileExists("orx/profiles.log"));
}

} // namespace
} // namespace app_test
