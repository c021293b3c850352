// The screen as text: golden screens of a menu, a standard dialog with every kind and mode of line, a
// tabbed panel, a table dialog, a drawing page and a message box, compared with the files in golden/; and
// rendering that never throws and never journals. ORX_UPDATE_GOLDEN=1 rewrites the files.

#include "AblJobLists.h"
#include "AblMapDialog.h"
#include "ControlsFixture.h"
#include "GuiComboLine.h"
#include "GuiDrawCtrl.h"
#include "GuiEditString.h"
#include "GuiKeys.h"
#include "GuiListCtrl.h"
#include "GuiManager.h"
#include "GuiMenuDialog.h"
#include "GuiMessageDialog.h"
#include "GuiTabbedDialog.h"
#include "GuiTableDialog.h"
#include "HalAssert.h"
#include "OdmJobDatabase.h"
#include "PltScreenText.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using namespace gui_test;
using ::testing::ElementsAre;

namespace {

// One gon in radians, as 200 gon are half a circle. The angle controls take radians and show gon,
// so 100 * kGon is a right angle and reads 100.0000 gon.
constexpr double kGon = 3.141592653589793 / 200;

std::string goldenPath(const std::string& name) {
    return (std::filesystem::path(ORX_GUI_GOLDEN_DIR) / name).string();
}

// Compares a screen with its stored file byte by byte. With ORX_UPDATE_GOLDEN=1 the file is
// written first and then read back, so such a run compares the screen with itself and only a run
// without it tests anything. The ASSERT leaves this helper only, so the calling test goes on after
// a missing file.
void expectGolden(const std::string& name, const std::string& screen) {
    const std::string path = goldenPath(name);
    // Only the value "1" counts; an unset variable or any other value leaves the files alone.
    if (const char* update = std::getenv("ORX_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        // Binary mode here and in the reading below keeps line ends as they are, so the comparison
        // does not depend on the platform. The temporary stream closes at the end of the
        // statement, before the file is opened again.
        std::ofstream(path, std::ios::binary) << screen;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(screen, expected.str()) << "screen differs from " << path << ":\n" << screen;
}

GUI::FunctionKeyC key(const wchar_t* label) {
    return GUI::FunctionKeyC(StringC(label), true);
}

// Makes a line with its id, label and mode but without a value. The caller sets the value through
// the getter that fits the kind and must still add the line to a dialog.
GUI::ComboLineCtrlC* line(int kind, int id, const wchar_t* label, int mode) {
    auto* l = new GUI::ComboLineCtrlC(kind);
    l->GetWidget()->SetId(id);
    l->SetLabel(StringC(label));
    l->SetLineMode(mode);
    return l;
}

// A text row that can only be read, with the same settings as the text line of a map page. A line
// break in the text gives a second row.
GUI::EditStringCtrlC* textLine(const wchar_t* text) {
    auto* l = new GUI::EditStringCtrlC(0, 0, 320, 50);
    l->SetDisplaySetting(0);
    l->SetLineMode(GUI::LINE_DISPLAY_ONLY);
    l->SetText(StringC(text));
    return l;
}

// The entries are made once the menu is shown. Three of them are enough for the test to move the
// mark down from the first.
struct MainMenu : GUI::MenuDialogC {
    void CreateControls() override {
        SetTitle(StringC(L"ORX Tunnel"));
        AddEntry(0, StringC(L"Profile scanning"));
        AddEntry(1, StringC(L"Setting-out"));
        AddEntry(2, StringC(L"Station setup"));
        SetFunctionKey(3, key(L"INFO"));
    }
};

// Every kind of line in every mode, as a configuration page holds them.
struct SettingsPage : GUI::StandardDialogC {
    void CreateControls() override {
        SetTitle(StringC(L"Configuration"));
        auto* remark = line(GUI::COMBO_TEXT, 1, L"Remark", GUI::LINE_EDITABLE);
        remark->GetTextCtrl()->SetText(StringC(L"Wall left"));
        auto* count = line(GUI::COMBO_INTEGER, 2, L"Points", GUI::LINE_READ_ONLY);
        count->GetIntegerCtrl()->SetValue(5);
        auto* tolerance = line(GUI::COMBO_DISTANCE, 3, L"Tolerance", GUI::LINE_EDITABLE);
        tolerance->GetDistanceCtrl()->SetValue(0.05);
        auto* orientation = line(GUI::COMBO_ANGLE, 4, L"Orientation", GUI::LINE_INACTIVE);
        orientation->GetAngleCtrl()->SetValue(0.1 * kGon);
        auto* hz = line(GUI::COMBO_HZ_ANGLE, 5, L"Hz", GUI::LINE_DISPLAY_ONLY);
        hz->GetAngleCtrl()->SetValue(123.4567 * kGon);
        auto* v = line(GUI::COMBO_V_ANGLE, 6, L"V", GUI::LINE_DISPLAY_ONLY);
        v->GetAngleCtrl()->SetValue(98.7654 * kGon);
        auto* dh = line(GUI::COMBO_DISTANCE, 7, L"dH", GUI::LINE_DISPLAY_ONLY);
        // The line has to accept an empty value for Clear to leave it without a number; it then
        // shows no value after its label.
        dh->GetDistanceCtrl()->SetAcceptEmpty(true);
        dh->GetDistanceCtrl()->Clear();
        auto* progress = line(GUI::COMBO_PROGRESS, 8, L"Progress", GUI::LINE_DISPLAY_ONLY);
        progress->GetProgressCtrl()->SetProgress(37, 1);
        auto* faces = line(GUI::COMBO_CHOICE, 9, L"Two faces", GUI::LINE_EDITABLE);
        faces->GetChoiceCtrl()->AddEntry(1, StringC(L"Yes"));
        faces->GetChoiceCtrl()->AddEntry(0, StringC(L"No"));
        // Selects by key, not by position: key 1 is "Yes", although that entry stands first.
        faces->GetChoiceCtrl()->SelectKey(1);
        auto* stage = line(GUI::COMBO_CHOICE, 10, L"Stage", GUI::LINE_READ_ONLY);
        stage->GetChoiceCtrl()->AddEntry(0, StringC(L"Excavation"));
        // Key 3 is not among the entries, which hold only key 0, so the golden file also covers a
        // choice without a matching entry.
        stage->GetChoiceCtrl()->SelectKey(3);
        // The order here is the order on the screen, with the remark first. The element type is
        // written out because the text line is of another class than the others, and no common
        // type would be deduced.
        for (GUI::BaseCtrlC* l : std::initializer_list<GUI::BaseCtrlC*>{
                 remark, count, tolerance, orientation, hz, v, dh, progress, faces, stage,
                 textLine(L"Version: 6.8 (2020-03-03)\nSecond row")}) {
            AddLine(l);
        }
        SetFunctionKey(0, key(L"CONT"));
        SetFunctionKey(2, key(L"REFL"));
        // Index 11 is SHIFT F6, the last of the twelve keys, while 0 and 2 are F1 and F3.
        SetFunctionKey(11, key(L"QUIT"));
        ShowMsg(StringC(L"Aim at the first target"));
    }
};

// The page shown first in the panel. It has a text row, two angles and an empty distance, which
// come back in that order when a test reads the lines.
struct MeasPage : GUI::StandardDialogC {
    void CreateControls() override {
        AddLine(textLine(L"Pos 1 Meas 2 Point 3"));
        auto* v = line(GUI::COMBO_V_ANGLE, 1, L"V", GUI::LINE_DISPLAY_ONLY);
        v->GetAngleCtrl()->SetValue(100 * kGon);
        auto* hz = line(GUI::COMBO_HZ_ANGLE, 2, L"Hz", GUI::LINE_DISPLAY_ONLY);
        hz->GetAngleCtrl()->SetValue(250.5 * kGon);
        auto* sd = line(GUI::COMBO_DISTANCE, 3, L"Slope distance", GUI::LINE_DISPLAY_ONLY);
        sd->GetDistanceCtrl()->SetAcceptEmpty(true);
        sd->GetDistanceCtrl()->Clear();
        AddLine(v);
        AddLine(hz);
        AddLine(sd);
        SetFunctionKey(0, key(L"MEAS"));
    }
};

// Three pages with different content: one with lines, one empty and one map without layers. The
// key set here belongs to the panel and not to a page.
struct Panel : GUI::TabbedDialogC {
    void CreateControls() override {
        SetTitle(StringC(L"Vertical profile"));
        AddPage(new MeasPage(), StringC(L"Meas"));
        AddPage(new GUI::StandardDialogC(), StringC(L"Axis"));
        AddPage(new ABL::MapDialogC(0), StringC(L"Map"));
        SetFunctionKey(5, key(L"EVAL"));
    }
};

// The list reads the job folder when the table is shown, so the configuration and the jobs must be
// there before that.
struct JobTable : GUI::TableDialogC {
    void CreateControls() override {
        SetTitle(StringC(L"Job selection"));
        auto* list = new ABL::DatabaseDynListC(2, 0, 0);
        SetList(list);
        list->Refresh(0);
        SetFunctionKey(0, key(L"CONT"));
    }
};

struct Diagram : GUI::DrawCtrlC {
    // Everything is drawn between BeginDraw and EndDraw. The two lines and the one text are what
    // the screen row of the drawing counts.
    void OnPaint() override {
        BeginDraw();
        DrawLine(0, 58, 319, 58);
        DrawLine(160, 0, 160, 115);
        DrawText(5, 5, StringC(L"5.0 cm"), 9, 6);
        EndDraw();
    }
};

struct DiagramPage : GUI::StandardDialogC {
    void CreateControls() override {
        SetTitle(StringC(L"Development"));
        auto* diagram = new Diagram();
        // The size covers columns 0 to 319 and rows 0 to 115, just what the two lines of the
        // diagram span.
        diagram->SetRect(0, 0, 320, 116);
        AddLine(diagram);
        AddLine(textLine(L"1/3 | 0.012 | 105.300 | 2.250"));
    }
};

class ScreenTextTest : public ControlsTest {
protected:
    // Sets the owner's title before the dialog is shown, so the first screen already carries it.
    void startWith(GUI::BaseDialogC* dialog, const wchar_t* title = L"ORX") {
        owner->SetTitle(StringC(title));
        show(dialog);
    }
};

TEST_F(ScreenTextTest, MainMenu) {
    startWith(new MainMenu());
    driver().press(GUI::KEY_DOWN);
    expectGolden("menu.txt", driver().screen());
}

TEST_F(ScreenTextTest, StandardDialogWithEveryKindAndModeOfLine) {
    startWith(new SettingsPage());
    // Moves the clock by 12.34 seconds. As the time is virtual, the golden file holds the same
    // clock on each run.
    driver().advance(12 * 1000 + 340); // the clock of the title moves with virtual time
    expectGolden("standard_dialog.txt", driver().screen());
    // While the user types, the line shows the input.
    driver().press(GUI::KEY_DIGIT_0 + 7);
    EXPECT_THAT(PLT::screenLines(), ::testing::Contains(">* Remark: 7_"));
}

TEST_F(ScreenTextTest, TabbedPanel) {
    startWith(new Panel());
    expectGolden("tabbed_panel.txt", driver().screen());
    driver().press(GUI::KEY_NEXT_TAB);
    // Two presses lead from Meas over Axis to Map.
    driver().press(GUI::KEY_NEXT_TAB);
    EXPECT_THAT(PLT::screenLines(), ::testing::Contains("Meas Axis [Map]"));
    EXPECT_THAT(PLT::screenLines(), ::testing::Contains("   [map 320x200, mode 2, layers none]"));
}

TEST_F(ScreenTextTest, TableDialog) {
    // The fixed start time keeps the clock on the screen the same in each run. The job uses decide
    // the Use column and the first selection.
    writeConfig(
        R"({"startDateTime": "2020-03-05T09:07:03", "jobs": {"measurement": "Scan", "control": "Fix"}})");
    for (const char* name : {"Scan", "Fix", "Archiv"}) {
        PLT::JobDatabases::open(name);
    }
    startWith(new JobTable());
    // The mark starts on Scan, the measurement job, and goes up to Fix, so the golden file shows a
    // row other than the first choice.
    driver().press(GUI::KEY_UP);
    expectGolden("table_dialog.txt", driver().screen());
}

TEST_F(ScreenTextTest, DrawingPage) {
    startWith(new DiagramPage());
    expectGolden("drawing_page.txt", driver().screen());
    const std::vector<PLT::ScreenRow> rows = PLT::screenRows();
    // Finds the row of the drawing by its flag, as its place depends on the rows above. The check
    // against end() must come before the row is used.
    const auto drawing =
        std::find_if(rows.begin(), rows.end(), [](const PLT::ScreenRow& r) { return r.drawing; });
    ASSERT_NE(drawing, rows.end());
    EXPECT_EQ(drawing->text, "   [drawing 320x116: 2 lines, 1 text]");
    // The row also points to the control, so its canvas can be checked against the count in the
    // text.
    EXPECT_EQ(drawing->drawing->GetCanvas().lineCount(), 2u);
}

TEST_F(ScreenTextTest, MessageBox) {
    auto* page = new SettingsPage();
    startWith(page);
    std::string during;
    // The screen must be read inside the handler, because the box is gone as soon as DoModal
    // returns. The test compares it only afterwards.
    GUI::GetGuiManager().SetModalHandler([&](GUI::MessageDialogC&) {
        during = driver().screen();
        return GUI::MSGRES_NO;
    });
    int answer = 0;
    inHandler([&] {
        GUI::MessageDialogC message(0, 6848);
        message.SetButtons(GUI::MSGBUTTONS_YES_NO);
        message.SetText(StringC(L"No project is loaded.\nContinue without one?"));
        answer = message.DoModal();
    });
    EXPECT_EQ(answer, GUI::MSGRES_NO);
    expectGolden("message_box.txt", during);
}

TEST_F(ScreenTextTest, ReadingTheScreenMakesNoJournalEntries) {
    startWith(new SettingsPage());
    // Taken after the dialog is up, so only the two reads lie between the two sizes.
    const std::size_t before = PLT::Journal::size();
    driver().screen();
    driver().lines();
    EXPECT_EQ(PLT::Journal::size(), before);
}

TEST_F(ScreenTextTest, TheLinesOfTheShownPageAsTheySayIt) {
    startWith(new Panel());
    // Only the lines of the shown page appear, without titles, tabs or the other pages. The angles
    // set in radians come back in gon with four decimals.
    EXPECT_THAT(driver().lines(), ElementsAre("Pos 1 Meas 2 Point 3", "V: 100.0000 gon", "Hz: 250.5000 gon",
                                              "Slope distance:"));
}

TEST_F(ScreenTextTest, ALongListShowsAWindowAroundTheCurrentRow) {
    GUI::ListMultiColCtrlC list;
    for (int i = 0; i < 57; ++i) {
        // The text is the index plus one, so row 19 reads "20" and the numbers match those in the
        // last line.
        list.SetCell(list.InsertRow(i), 0, StringC(std::to_wstring(i + 1)));
    }
    list.SelectRow(19);
    const std::vector<std::string> rows = PLT::lineRows(list, true);
    // Ten of the 57 rows and one closing line that tells which part is shown.
    ASSERT_EQ(rows.size(), 11u);
    // This mark at the left edge shows that the list has the focus, while the one inside "   > 20"
    // marks the current row.
    EXPECT_EQ(rows.front(), ">    11");
    EXPECT_EQ(rows[9], "   > 20");
    EXPECT_EQ(rows.back(), "   (rows 11-20 of 57)");
}

TEST_F(ScreenTextTest, TheLastAssertionShowsOnTheStatusLine) {
    startWith(new MeasPage());
    HAL_Assert("pDB", 0, 0, "ORX_DlgPointSelection", 41);
    const std::vector<std::string> rows = PLT::screenLines();
    // The status line is the third row from the end, so it is counted from the back, whatever
    // number of lines the page has.
    EXPECT_EQ(rows[rows.size() - 3], "ASSERT pDB (ORX_DlgPointSelection:41)");
}

TEST_F(ScreenTextTest, RenderingNeverThrowsWhateverTheState) {
    // Nothing runs.
    EXPECT_NO_THROW(PLT::screenText());
    // With no application running the screen is still text and says that there is no dialog.
    EXPECT_THAT(PLT::screenLines(), ::testing::Contains("(no dialog)"));
    // Odd values, a closed dialog and lines of every kind without values.
    auto* page = new SettingsPage();
    startWith(page);
    inHandler([&] {
        auto* odd = new GUI::ComboLineCtrlC(GUI::COMBO_DISTANCE);
        // Infinity cannot be written as a normal distance, so it tests the formatting of a value
        // outside the usual range.
        odd->GetDistanceCtrl()->SetValue(std::numeric_limits<double>::infinity());
        page->AddLine(odd);
        page->AddLine(new GUI::ComboLineCtrlC(99));
        page->AddLine(new GUI::ListMultiColCtrlC());
        page->AddLine(new GUI::DrawCtrlC());
        page->AddLine(textLine(L""));
        // 300 characters are far more than a title row can hold.
        page->SetTitle(StringC(std::wstring(300, L'x')));
        // Closed while the handler still runs, so the rendering in the next line meets a dialog
        // that is closing; the calls after the handler meet the state that follows.
        page->Close(GUI::RESULT_OK);
        EXPECT_NO_THROW(PLT::screenText());
    });
    EXPECT_NO_THROW(PLT::screenText());
    EXPECT_NO_THROW(driver().paint());
}

} // namespace
