// Combo lines and edit lines: inner controls by kind, line modes in the journal, the values they keep and
// show, choice lists, and the user's typing with its notifications.

#include "ControlsFixture.h"
#include "GuiComboLine.h"
#include "GuiEditString.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "HalUnicode.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace gui_test;
using ::testing::ElementsAre;
using Notes = std::vector<std::pair<int, int>>;

namespace {

// Halving and quartering this value is exact in binary floating point, so angles derived from it
// can be set, read back and compared with EXPECT_EQ instead of a tolerance.
constexpr double kPi = 3.141592653589793;

// Returns a line made with new and keeps no pointer to it, so the caller has to hand it on:
// EditPage passes its lines to AddLine, and a line taken out again with RemoveLine must be deleted
// by whoever removed it.
GUI::ComboLineCtrlC* line(int kind, int id, const wchar_t* label) {
    auto* l = new GUI::ComboLineCtrlC(kind);
    l->GetWidget()->SetId(id);
    l->SetLabel(StringC(label));
    return l;
}

// Which inner controls a line hands out: one letter per accessor (text, integer, distance, angle,
// progress, choice), upper case when it gave one.
std::string innerControls(GUI::ComboLineCtrlC& l) {
    // Each accessor is called exactly once, because a call that does not fit the kind is also
    // reported as an assertion. For kind 2 this gives "tIdapc" and five reports; a second call to
    // any accessor here would upset the count that the test of the kinds expects.
    std::string found;
    found += l.GetTextCtrl() ? 'T' : 't';
    found += l.GetIntegerCtrl() ? 'I' : 'i';
    found += l.GetDistanceCtrl() ? 'D' : 'd';
    found += l.GetAngleCtrl() ? 'A' : 'a';
    found += l.GetProgressCtrl() ? 'P' : 'p';
    found += l.GetChoiceCtrl() ? 'C' : 'c';
    return found;
}

class ComboLineTest : public ControlsTest {};

TEST_F(ComboLineTest, EachKindHandsOutOnlyItsOwnInnerControlAndAnUnknownKindIsText) {
    struct Case {
        int kind;
        int actsAs;
        const char* inner;
    };
    // Kind and actsAs differ only for 7 and -1, which fall back to 1, the text kind. Kinds 11, 15
    // and 16 are distinct to GetKind but share the angle accessor, so their letters are the same.
    const Case cases[] = {{1, 1, "Tidapc"},   {2, 2, "tIdapc"},   {9, 9, "tiDapc"},   {11, 11, "tidApc"},
                          {15, 15, "tidApc"}, {16, 16, "tidApc"}, {23, 23, "tidaPc"}, {24, 24, "tidapC"},
                          {7, 1, "Tidapc"},   {-1, 1, "Tidapc"}};
    for (const Case& c : cases) {
        // Cleared before the line is constructed, so the count below belongs to this kind alone
        // and would include a report from the constructor. As the unknown kinds also have to end
        // with exactly five, their fallback to text must be silent.
        PLT::Assertions::clear();
        GUI::ComboLineCtrlC l(c.kind);
        EXPECT_EQ(l.GetKind(), c.actsAs) << c.kind;
        EXPECT_EQ(innerControls(l), c.inner) << c.kind;
        // Every accessor of another kind reports "false".
        const auto all = PLT::Assertions::all();
        // Six accessors less the one that fits the kind.
        ASSERT_EQ(all.size(), 5u) << c.kind;
        for (const auto& a : all) {
            EXPECT_EQ(a.expression, "false");
        }
    }
}

TEST_F(ComboLineTest, LineModeCallsAreJournalledInOrderForEveryKind) {
    for (int kind : {1, 2, 9, 11, 15, 16, 23, 24}) {
        GUI::ComboLineCtrlC l(kind);
        l.GetWidget()->SetId(3);
        // Taken after SetId, so that only the two mode changes are compared. The id is part of the
        // journalled name: kind 9 is expected as "ComboLineCtrlC[9]#3".
        const auto mark = PLT::Journal::mark();
        l.SetLineMode(GUI::LINE_READ_ONLY);
        l.SetLineMode(GUI::LINE_DISPLAY_ONLY);
        const std::string name = "ComboLineCtrlC[" + std::to_string(kind) + "]#3";
        EXPECT_THAT(steps(mark, "ComboLineCtrlC::SetLineMode"),
                    ElementsAre("ComboLineCtrlC::SetLineMode(" + name + ", 2)",
                                "ComboLineCtrlC::SetLineMode(" + name + ", 1)"));
        // The journal shows that both calls were made; this shows that the later one is the mode
        // in force.
        EXPECT_EQ(l.GetLineMode(), GUI::LINE_DISPLAY_ONLY);
    }
}

TEST_F(ComboLineTest, AModeOutsideZeroToThreeIsReportedAndChangesNothing) {
    GUI::ComboLineCtrlC l(GUI::COMBO_TEXT);
    // Starting from a mode other than the editable one a new line has lets the test tell a refused
    // call from one that resets the line. 4 and -1 lie just beyond the two ends of the range, and
    // each adds one report.
    l.SetLineMode(GUI::LINE_READ_ONLY);
    l.SetLineMode(4);
    l.SetLineMode(-1);
    EXPECT_EQ(l.GetLineMode(), GUI::LINE_READ_ONLY);
    EXPECT_EQ(PLT::Assertions::count(), 2u);
}

TEST_F(ComboLineTest, EachInnerControlKeepsItsValueAndTheLineShowsIt) {
    GUI::ComboLineCtrlC text(GUI::COMBO_TEXT), integer(GUI::COMBO_INTEGER), distance(GUI::COMBO_DISTANCE),
        angle(GUI::COMBO_ANGLE), hz(GUI::COMBO_HZ_ANGLE), v(GUI::COMBO_V_ANGLE),
        progress(GUI::COMBO_PROGRESS);
    text.GetTextCtrl()->SetText(StringC(L"Remark"));
    integer.GetIntegerCtrl()->SetValue(-42);
    // The control must return all four decimals although the line shows three: 12.3456 is read
    // back unchanged while Describe gives "12.346 m". Rounding belongs to the display and must not
    // reach the stored value.
    distance.GetDistanceCtrl()->SetValue(12.3456);
    angle.GetAngleCtrl()->SetValue(kPi / 2);
    hz.GetAngleCtrl()->SetValue(kPi);
    v.GetAngleCtrl()->SetValue(kPi / 4);
    progress.GetProgressCtrl()->SetProgress(37, 1);

    EXPECT_EQ(text.GetTextCtrl()->GetText(), StringC(L"Remark"));
    EXPECT_EQ(integer.GetIntegerCtrl()->GetValue(), -42);
    EXPECT_EQ(distance.GetDistanceCtrl()->GetValue(), 12.3456);
    EXPECT_EQ(angle.GetAngleCtrl()->GetValue(), kPi / 2);
    EXPECT_EQ(hz.GetAngleCtrl()->GetValue(), kPi);
    EXPECT_EQ(progress.GetProgressCtrl()->GetProgress(), 37);

    // Without a label there is no colon either; the "Note: " prefix appears only once a label is
    // set.
    EXPECT_EQ(text.Describe(), "Remark");
    text.SetLabel(StringC(L"Note"));
    EXPECT_EQ(text.Describe(), "Note: Remark");
    EXPECT_EQ(integer.Describe(), "-42");
    EXPECT_EQ(distance.Describe(), "12.346 m");
    // Angles are held in radians and shown in gon, 200 to a half turn: kPi / 2 * 200 / kPi is 100,
    // and likewise kPi gives 200 and kPi / 4 gives 50.
    EXPECT_EQ(angle.Describe(), "100.0000 gon");
    EXPECT_EQ(hz.Describe(), "200.0000 gon");
    EXPECT_EQ(v.Describe(), "50.0000 gon");
    EXPECT_EQ(progress.Describe(), "37%");

    // Progress is clamped to 0 to 100.
    progress.GetProgressCtrl()->SetProgress(250, 1);
    EXPECT_EQ(progress.GetProgressCtrl()->GetProgress(), 100);
    progress.GetProgressCtrl()->SetProgress(-3, 1);
    EXPECT_EQ(progress.GetProgressCtrl()->GetProgress(), 0);
}

TEST_F(ComboLineTest, DistanceAndAngleLinesShowTheValueInTheConfiguredUnits) {
    writeConfig(R"({"units": {"distance": "ft", "angle": "deg"}})");
    GUI::ComboLineCtrlC distance(GUI::COMBO_DISTANCE), angle(GUI::COMBO_HZ_ANGLE);
    distance.SetLabel(StringC(L"Slope distance"));
    angle.SetLabel(StringC(L"Hz"));
    distance.GetDistanceCtrl()->SetValue(1.0);
    angle.GetAngleCtrl()->SetValue(kPi / 2);
    // 1 m divided by 0.3048 is 3.28084 ft. Feet are shown with four decimals where metres have
    // three, so the expected text depends on the unit in more than its suffix.
    EXPECT_EQ(distance.Describe(), "Slope distance: 3.2808 ft");
    EXPECT_EQ(angle.Describe(), "Hz: 90.0000 \u00B0");
    // The values stay in metres and radians.
    EXPECT_EQ(distance.GetDistanceCtrl()->GetValue(), 1.0);
}

TEST_F(ComboLineTest, AnEmptiedValueShowsNothingAfterTheColonAndAnInactiveLineShowsDashes) {
    GUI::ComboLineCtrlC distance(GUI::COMBO_DISTANCE);
    distance.SetLabel(StringC(L"dH"));
    distance.GetDistanceCtrl()->SetValue(0.25);
    distance.GetDistanceCtrl()->SetAcceptEmpty(true);
    distance.GetDistanceCtrl()->Clear();
    EXPECT_EQ(distance.Describe(), "dH:");
    EXPECT_FALSE(distance.GetDistanceCtrl()->HasValue());
    // An emptied distance reads as NaN, which compares unequal even to itself, hence isnan here.
    // Code that uses the value should ask HasValue first, since a NaN would spread through any
    // arithmetic.
    EXPECT_TRUE(std::isnan(distance.GetDistanceCtrl()->GetValue()));
    // Setting a value is enough to leave the empty state; nothing else has to be reset.
    distance.GetDistanceCtrl()->SetValue(-0.5);
    EXPECT_EQ(distance.Describe(), "dH: -0.500 m");

    distance.SetLineMode(GUI::LINE_INACTIVE);
    // The dashes come from the mode and not from a missing value: -0.5 was set just before. An
    // emptied line, by contrast, shows nothing after its colon.
    EXPECT_EQ(distance.Describe(), "dH: ---");
}

TEST_F(ComboLineTest, AChoiceListKeepsTheOrderAddedAndNeverSelectsByItself) {
    GUI::ComboLineCtrlC l(GUI::COMBO_CHOICE);
    l.SetLabel(StringC(L"Stage"));
    GUI::ChoiceCtrlC* choice = l.GetChoiceCtrl();
    choice->AddEntry(1, StringC(L"one"));
    choice->AddEntry(2, StringC(L"two"));
    choice->AddEntry(3, StringC(L"three"));
    ASSERT_EQ(choice->GetEntryCount(), 3);
    EXPECT_EQ(choice->GetEntryKey(0), 1);
    EXPECT_EQ(choice->GetEntryKey(1), 2);
    EXPECT_EQ(choice->GetEntryKey(2), 3);
    // -1 stands for "nothing selected", so an entry with the key -1 could not be told apart from
    // no selection.
    EXPECT_EQ(choice->GetSelectedKey(), -1);
    EXPECT_EQ(l.Describe(), "Stage:");

    choice->SelectKey(2);
    EXPECT_EQ(choice->GetSelectedKey(), 2);
    EXPECT_EQ(l.Describe(), "Stage: two");
    // A key it does not hold leaves no selection.
    choice->SelectKey(7);
    EXPECT_EQ(choice->GetSelectedKey(), -1);
    EXPECT_EQ(l.Describe(), "Stage:");

    // Removing an entry and adding it again puts it last (the yes/no lists rely on it); removing the
    // selected entry leaves no selection.
    choice->RemoveEntry(1);
    choice->AddEntry(1, StringC(L"uno"));
    // Taking key 1 out leaves 2 and 3, and the new entry goes behind them at index 2. Positions
    // therefore change when an entry is replaced, while keys stay valid.
    EXPECT_EQ(choice->GetEntryKey(2), 1);
    choice->SelectKey(1);
    // The first call finds the selected entry and removes it; the second finds no such key and
    // says so by returning false.
    EXPECT_TRUE(choice->RemoveEntry(1));
    EXPECT_FALSE(choice->RemoveEntry(1));
    EXPECT_EQ(choice->GetSelectedKey(), -1);
}

// A page with a text line (id 1), a choice line (id 2) and a distance line (id 3), all editable, and a
// display-only text line (id 4).
struct EditPage : Page {
    // The member initialisers build the four lines before the constructor body runs, so the body
    // can add and fill them at once.
    GUI::ComboLineCtrlC* text = line(GUI::COMBO_TEXT, 1, L"Remark");
    GUI::ComboLineCtrlC* choice = line(GUI::COMBO_CHOICE, 2, L"Side");
    GUI::ComboLineCtrlC* distance = line(GUI::COMBO_DISTANCE, 3, L"Offset");
    GUI::ComboLineCtrlC* shown = line(GUI::COMBO_TEXT, 4, L"Info");
    EditPage() {
        // The text line goes in first and so has the focus when the page is shown, which the
        // typing tests rely on when they press keys without calling focus().
        for (GUI::BaseCtrlC* l : {text, choice, distance, shown}) {
            AddLine(l);
        }
        shown->SetLineMode(GUI::LINE_DISPLAY_ONLY);
        // No entry is selected here, so the choice reads -1 until a test or the user picks one.
        choice->GetChoiceCtrl()->AddEntry(0, StringC(L"left"));
        choice->GetChoiceCtrl()->AddEntry(1, StringC(L"right"));
        // Several tests expect exactly 1.5 when an input is refused or the line is taken out and
        // added back.
        distance->GetDistanceCtrl()->SetValue(1.5);
    }
};

TEST_F(ComboLineTest, ATypedEditNotifiesFourThenOneWithTheNewTextInPlace) {
    auto* page = new EditPage();
    page->text->GetTextCtrl()->SetText(StringC(L"old"));
    Listener listener;
    StringC textAtOne;
    // Copies the text while the notification is still running. Reading it only after type() would
    // not show that the control already holds the new text when its observers are called.
    listener.also = [&](int command, int) {
        if (command == GUI::LINE_EDIT_CONFIRMED) {
            textAtOne = page->text->GetTextCtrl()->GetText();
        }
    };
    page->text->GetSubject()->Attach(&listener.observer);
    show(page);
    ASSERT_EQ(page->GetFocusLine(), 1);

    // type() enters the characters and also confirms them, so the edit is over when it returns.
    // press() sends a single key and leaves the edit open, as the tests of cancelling need.
    driver().type(L"Wall 12");
    EXPECT_EQ(listener.seen, (Notes{{4, 0}, {1, 0}}));
    EXPECT_EQ(textAtOne, StringC(L"Wall 12"));
    EXPECT_FALSE(page->text->IsEditing());
}

TEST_F(ComboLineTest, EscCancelsAnEditWithSixKeepsTheTextAndLeavesTheDialogOpen) {
    auto* page = new EditPage();
    page->text->GetTextCtrl()->SetText(StringC(L"old"));
    Listener listener;
    page->text->GetSubject()->Attach(&listener.observer);
    show(page);

    driver().press('x');
    EXPECT_TRUE(page->text->IsEditing());
    // The first key replaces the old text instead of extending it, and the underscore marks the
    // running input. "old" is still the control's text at this point, which is why Esc can bring
    // it back.
    EXPECT_EQ(page->text->Describe(), "Remark: x_");
    driver().back();
    EXPECT_EQ(listener.seen, (Notes{{4, 0}, {6, 0}}));
    EXPECT_EQ(page->text->GetTextCtrl()->GetText(), StringC(L"old"));
    EXPECT_FALSE(page->IsClosed());
    // Without an edit the back key closes the dialog.
    driver().back();
    // back() was called twice, but a single Key::Back entry is expected.
    EXPECT_TRUE(PLT::Journal::calls("Key::Back").size() == 1u);
}

TEST_F(ComboLineTest, MovingTheFocusConfirmsAnEdit) {
    auto* page = new EditPage();
    Listener listener;
    page->text->GetSubject()->Attach(&listener.observer);
    show(page);
    driver().press('a');
    // Moving on has the same effect as confirming: the edit ends with 1 and not 6, and the focus
    // still goes to the next line.
    driver().press(GUI::KEY_DOWN);
    EXPECT_EQ(listener.seen, (Notes{{4, 0}, {1, 0}}));
    EXPECT_EQ(page->text->GetTextCtrl()->GetText(), StringC(L"a"));
    EXPECT_EQ(page->GetFocusLine(), 2);
}

TEST_F(ComboLineTest, TypedDistancesAreReadInTheDisplayUnitAndBadInputKeepsTheOldValue) {
    writeConfig(R"({"units": {"distance": "ft", "angle": "gon"}})");
    auto* page = new EditPage();
    Listener listener;
    page->distance->GetSubject()->Attach(&listener.observer);
    show(page);
    driver().focus(3);

    driver().type(L"10");
    // 10 ft * 0.3048 is 3.048 m. The tolerance allows for rounding in the conversion.
    EXPECT_NEAR(page->distance->GetDistanceCtrl()->GetValue(), 3.048, 1e-12);
    struct Case {
        const wchar_t* typed;
    };
    // No number at all, a number too large for a double, and a number followed by more text. Each
    // must be refused as a whole; taking the readable start of "1.2.3" would store 1.2 ft.
    for (const Case& c : {Case{L"abc"}, Case{L"1e999"}, Case{L"1.2.3"}}) {
        driver().type(c.typed);
        EXPECT_NEAR(page->distance->GetDistanceCtrl()->GetValue(), 3.048, 1e-12) << PLT::NarrowUtf8(c.typed);
    }
    // Backspace starts from the number without its unit: "10.0000" less one digit.
    driver().press(GUI::KEY_BACKSPACE);
    EXPECT_EQ(page->distance->Describe(), "Offset: 10.000_");
    driver().press(GUI::KEY_ENTER);
    EXPECT_NEAR(page->distance->GetDistanceCtrl()->GetValue(), 3.048, 1e-12);
    // Five edits of two notifications each: the accepted 10, the three refused inputs, which end
    // with 6 just as Esc does, and the backspaced number confirmed with Enter.
    EXPECT_EQ(listener.seen,
              (Notes{{4, 0}, {1, 0}, {4, 0}, {6, 0}, {4, 0}, {6, 0}, {4, 0}, {6, 0}, {4, 0}, {1, 0}}));
}

TEST_F(ComboLineTest, AnEmptyInputIsTakenOnlyByALineThatAcceptsIt) {
    auto* page = new EditPage();
    show(page);
    driver().focus(3);
    const auto emptyInput = [this] {
        // The first backspace opens the edit with "1.500", five characters long, so eight are more
        // than enough and the extra ones must do no harm on an already empty input.
        for (int i = 0; i < 8; ++i) {
            driver().press(GUI::KEY_BACKSPACE);
        }
        driver().press(GUI::KEY_ENTER);
    };
    emptyInput();
    EXPECT_EQ(page->distance->GetDistanceCtrl()->GetValue(), 1.5);
    page->distance->GetDistanceCtrl()->SetAcceptEmpty(true);
    emptyInput();
    EXPECT_FALSE(page->distance->GetDistanceCtrl()->HasValue());
    EXPECT_EQ(page->distance->Describe(), "Offset:");
}

TEST_F(ComboLineTest, AUserChangeOfAChoiceNotifiesOnceAndAProgrammaticOneNever) {
    auto* page = new EditPage();
    Listener listener;
    page->choice->GetSubject()->Attach(&listener.observer);
    show(page);
    page->choice->GetChoiceCtrl()->SelectKey(0);
    // Leaves the last entry selected, from which the next key to the right has to wrap round.
    page->choice->GetChoiceCtrl()->SelectKey(1);
    EXPECT_TRUE(listener.seen.empty());

    driver().focus(2);
    driver().press(GUI::KEY_RIGHT); // round from the last entry to the first
    EXPECT_EQ(listener.seen, (Notes{{1, 0}}));
    EXPECT_EQ(page->choice->GetChoiceCtrl()->GetSelectedKey(), 0);
    driver().press(GUI::KEY_LEFT);
    EXPECT_EQ(page->choice->GetChoiceCtrl()->GetSelectedKey(), 1);
    // One notification for each key. A choice has no editing phase, so no 4 comes before the 1.
    EXPECT_EQ(listener.seen.size(), 2u);
}

TEST_F(ComboLineTest, LinesThatAreNotEditableTakeNoInput) {
    auto* page = new EditPage();
    page->text->GetTextCtrl()->SetText(StringC(L"kept"));
    page->text->SetLineMode(GUI::LINE_READ_ONLY);
    page->choice->SetLineMode(GUI::LINE_READ_ONLY);
    show(page);
    EXPECT_EQ(page->GetFocusLine(), 1); // read-only lines take the focus
    driver().type(L"new");
    EXPECT_EQ(page->text->GetTextCtrl()->GetText(), StringC(L"kept"));
    driver().focus(2);
    driver().press(GUI::KEY_RIGHT);
    // Nothing was ever selected on this page; had the key been taken, one of the two entries would
    // be selected now.
    EXPECT_EQ(page->choice->GetChoiceCtrl()->GetSelectedKey(), -1);
    // Display-only lines are passed over.
    EXPECT_FALSE(page->shown->IsFocusable());
}

TEST_F(ComboLineTest, LeavingEditableModeCancelsARunningEdit) {
    auto* page = new EditPage();
    Listener listener;
    page->text->GetSubject()->Attach(&listener.observer);
    show(page);
    driver().press('q');
    inHandler([&] { page->text->SetLineMode(GUI::LINE_DISPLAY_ONLY); });
    // The observer sees the same pair as after Esc, so it needs no separate case for an edit that
    // ends because the mode changed.
    EXPECT_EQ(listener.seen, (Notes{{4, 0}, {6, 0}}));
    EXPECT_FALSE(page->text->IsEditing());
}

TEST_F(ComboLineTest, ARemovedLineIsTheCallersAgainAndCanBeAddedBack) {
    // Hiding a line takes it out of its dialog and showing adds it again, many times over.
    auto* page = new EditPage();
    show(page);
    GUI::ComboLineCtrlC* hidden = page->distance;
    // The second round shows that a line that was added back can be removed again like a new one.
    for (int round = 0; round < 2; ++round) {
        inHandler([&] { EXPECT_TRUE(page->RemoveLine(hidden)); });
        EXPECT_FALSE(page->HasLine(hidden));
        EXPECT_EQ(hidden->GetDistanceCtrl()->GetValue(), 1.5); // still alive after the dispatch
        inHandler([&] { EXPECT_TRUE(page->AddLine(hidden)); });
        EXPECT_TRUE(page->HasLine(hidden));
    }
    // This time the line is not added back, which makes the deletion below the test's duty.
    // Deleting it while the page still held it would leave the page with a dangling pointer.
    inHandler([&] { page->RemoveLine(hidden); });
    delete hidden; // the remover's to delete
}

TEST_F(ComboLineTest, EditLinesHoldATextAndRefuseANegativeSize) {
    GUI::EditStringCtrlC text(0, 0, 320, 50);
    text.SetDisplaySetting(0);
    text.SetLineMode(GUI::LINE_DISPLAY_ONLY);
    text.SetText(StringC(L"Line one\nLine two"));
    EXPECT_EQ(text.GetText(), StringC(L"Line one\nLine two"));
    EXPECT_EQ(text.Describe(), "Line one\nLine two");
    EXPECT_FALSE(text.IsFocusable());
    text.Clear();
    EXPECT_TRUE(text.GetText().IsEmpty());
    EXPECT_EQ(PLT::Assertions::count(), 0u);

    GUI::EditStringCtrlC bad(0, 0, -5, 50);
    // One negative side voids the whole size: the height becomes 0 too, although 50 would have
    // been valid.
    EXPECT_EQ(bad.GetRect().width, 0);
    EXPECT_EQ(bad.GetRect().height, 0);
    // Has to stop the test on failure, because the next line reads the first report by index.
    ASSERT_EQ(PLT::Assertions::count(), 1u);
    EXPECT_EQ(PLT::Assertions::all()[0].expression, "width >= 0 && height >= 0");
}

} // namespace
