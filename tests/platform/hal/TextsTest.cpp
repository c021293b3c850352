/*
 * Checks how numbered texts are looked up in table files. A test writes its tables, points the
 * text store at their folder and then asks for texts by table and number; a lookup that fails
 * gives a visible fallback such as #15700:9999 and leaves a trace. The traces are counted as well
 * as the texts, because a problem must be reported once and not at every lookup. Lines hold a
 * number, a tab and a UTF-8 text with \n and \t as escapes.
 */
#include "PlatformTest.h"

#include "HalTexts.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <gmock/gmock.h>

namespace {

// Each test writes its own small tables into a folder of the data directory.
class TextsTest : public PLT::test::PlatformTest {
protected:
    // Writes both files before it sets the folder, so the first lookup already finds them. The
    // application table's file is named after its number, while the platform table has a fixed
    // name.
    void useTables(const std::string& app, const std::string& platform) {
        writeFile("texts/15700.txt", app);
        writeFile("texts/platform.txt", platform);
        PLT::Texts::setFolder(dataPath("texts"));
    }
    static std::wstring text(int table, int number) { return HAL_GetText(table, number).StdString(); }
};

TEST_F(TextsTest, PresentNumbersGiveTheirTexts) {
    // Some literals are split after a \x escape because the escape takes in every hex digit that
    // follows: without the split, the e of Straße and the 4 of 4733 would become part of the byte.
    useTables("# application texts\n"
              "352\tProfile scanning\n"
              "351\tSetting-out\r\n"
              "64\tVersion\n"
              "500\tLine one\\nLine two\\tTabbed\n"
              "501\t\n"
              "502\tStra\xC3\x9F"
              "e \xE2\x80\x94 \\x kept\n",
              "\xEF\xBB\xBF"
              "4733\tINFO\n");
    struct Case {
        int table;
        int number;
        std::wstring text;
    };
    const Case cases[] = {
        {15700, 352, L"Profile scanning"},
        {15700, 351, L"Setting-out"}, // CR LF line end
        {15700, 64, L"Version"},
        {15700, 500, L"Line one\nLine two\tTabbed"},
        {15700, 501, L""},
        {15700, 502, L"Stra\u00DFe \u2014 \\x kept"},
        {GUI::PLATFORM_TEXTS, 4733, L"INFO"}, // after a byte-order mark
        {15700, HAL_EMPTY_TEXT, L""},
        {GUI::PLATFORM_TEXTS, HAL_EMPTY_TEXT, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c.table, c.number), c.text) << c.table << ":" << c.number;
    }
    EXPECT_EQ(StringC(15700, 352), StringC(L"Profile scanning"));
    // Reading an empty text, such as number 501 or HAL_EMPTY_TEXT, is no failure and must leave no
    // trace.
    EXPECT_TRUE(PLT::Trace::records().empty());
    EXPECT_EQ(PLT::Journal::sequence("HAL_GetText").front(), "HAL_GetText(15700, 352)");
    EXPECT_EQ(PLT::Journal::calls("HAL_GetText").front().result, "\"Profile scanning\"");
}

TEST_F(TextsTest, UnknownNumberGivesTheFallbackTracedOnce) {
    useTables("352\tProfile scanning\n", "");
    // Asks three times for the same missing numbers; the counts below stay at one per number. The
    // platform table appears as 0 in its fallback.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(15700, 9999), L"#15700:9999");
        EXPECT_EQ(text(GUI::PLATFORM_TEXTS, 4733), L"#0:4733");
    }
    EXPECT_EQ(text(15700, 9998), L"#15700:9998");
    EXPECT_EQ(PLT::Trace::count("has no text 9999"), 1u);
    EXPECT_EQ(PLT::Trace::count("has no text 4733"), 1u);
    EXPECT_EQ(PLT::Trace::count("has no text 9998"), 1u);
}

TEST_F(TextsTest, MalformedLinesAreSkippedWithOneTraceNamingFileAndLine) {
    useTables("352\tFirst\n"
              "no number\n"
              "353 Blank instead of a tab\n"
              "\n"
              "  \n"
              "35x\tLetters in the number\n"
              "\tNo number at all\n"
              "352\tSecond\n"
              "99999999999\tToo large\n"
              "354\tLast\n",
              "");
    EXPECT_EQ(text(15700, 352), L"First"); // a repeated number keeps the first
    EXPECT_EQ(text(15700, 354), L"Last");
    EXPECT_EQ(text(15700, 353), L"#15700:353");
    const std::string file = dataPath("texts/15700.txt");
    for (int line : {2, 3, 6, 7, 9}) {
        EXPECT_EQ(PLT::Trace::count(file + ":" + std::to_string(line) + " is no"), 1u) << "line " << line;
    }
    EXPECT_EQ(PLT::Trace::count(file + ":8 repeats text 352"), 1u);
    // A total of five shows that the blank lines and the repeated number were not reported as
    // malformed.
    EXPECT_EQ(PLT::Trace::count("is no"), 5u);
}

TEST_F(TextsTest, MissingTableIsTracedAndEveryNumberFallsBack) {
    PLT::Texts::setFolder(dataPath("nowhere"));
    EXPECT_EQ(text(15700, 1), L"#15700:1");
    EXPECT_EQ(text(15700, 2), L"#15700:2");
    // Two numbers were asked for, yet the missing file is reported once.
    EXPECT_EQ(PLT::Trace::count("cannot read the text table"), 1u);
}

TEST_F(TextsTest, ANewFolderIsReadAfresh) {
    useTables("1\tOld\n", "");
    EXPECT_EQ(text(15700, 1), L"Old");
    writeFile("other/15700.txt", "1\tNew\n");
    // Setting the folder must drop tables already read; otherwise number 1 would still give Old.
    PLT::Texts::setFolder(dataPath("other"));
    EXPECT_EQ(text(15700, 1), L"New");
}

TEST_F(TextsTest, ThePlatformTableHoldsItsOwnLabels) {
    PLT::Texts::setFolder(PLT::test::platformTextsDirectory());
    EXPECT_EQ(text(GUI::PLATFORM_TEXTS, 5315), L"Yes");
    EXPECT_EQ(text(GUI::PLATFORM_TEXTS, 5316), L"No");
    EXPECT_EQ(text(GUI::PLATFORM_TEXTS, 4733), L"INFO");
    EXPECT_TRUE(PLT::Trace::records().empty());
}

} // namespace
