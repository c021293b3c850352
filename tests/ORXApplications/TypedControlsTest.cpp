// The typed control wrappers on a platform dialog: the line modes they ask for (from the journal),
// their choice entries, hiding and showing, who deletes the platform line, and the refused type.
// A platform line deleted twice, or one never deleted, fails the sanitized run.

#include "GuiFixture.h"

#include "ORX_AngleControl.h"
#include "ORX_BooleanControl.h"
#include "ORX_ComboboxControl.h"
#include "ORX_DistanceControl.h"
#include "ORX_IntegerControl.h"
#include "ORX_TextControl.h"
#include "ORX_TextLine.h"

#include "GuiComboLine.h"
#include "GuiEditString.h"
#include "HalUnicode.h"
#include "ObsSubject.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace app_test {
namespace {

using namespace ORXApplications;

// These tests make control wrappers on one dialog page, drive them through their setters and then
// check the platform line behind each wrapper. What a wrapper tells the platform is read from the
// journal: a test takes a mark, acts, and looks only at entries made since. The page belongs to
// the fixture, so it outlives the wrappers, which are locals of the test bodies. Lines still shown
// when their wrapper goes remain usable through the page, and several checks rely on that.
struct Listener : OBS::CommandC {
    void onChange(int, int) {}
    OBS::ObserverC<Listener> observer{this, &Listener::onChange};
};

class TypedControlsTest : public gui_test::GuiTest {
protected:
    // Destroyed after the test body's locals, so no wrapper made in a test outlives the page it
    // was put on.
    gui_test::Page m_dialog;
    const StringC m_label{L"Label"};

    // The entries of a choice line as (key, text) in list order.
    static std::vector<std::pair<int, std::string>> entries(const AbstractBaseControl& control) {
        // Works only for controls with a choice list, since the choice pointer is used unchecked.
        // Texts become UTF-8 so they can be compared with narrow literals.
        std::vector<std::pair<int, std::string>> result;
        GUI::ChoiceCtrlC* choice = control.getControl()->GetChoiceCtrl();
        for (int i = 0; i < choice->GetEntryCount(); ++i) {
            result.emplace_back(choice->GetEntryKey(i), PLT::NarrowUtf8(choice->GetEntryText(i).StdString()));
        }
        return result;
    }
};

TEST_F(TypedControlsTest, EachControlAsksForTheLineModesOfItsKind) {
    struct Modes {
        std::function<void()> inactive, readOnly, editable;
    };
    struct Case {
        const char* what;
        std::string line; // the journal name of the platform line
        Modes modes;
        // The modes in the order they are set, since one call may set several: the first four
        // kinds go through 2 and then 1, the two choice kinds set 2 alone.
        std::vector<int> readOnly;
    };
    // The last number of each creator call is the line id, which returns after the # in the
    // journal names below.
    auto distance = createDistanceControl(&m_dialog, m_label, 1);
    auto angle = createAngleControl(&m_dialog, m_label, 2);
    auto integer = createIntegerControl(&m_dialog, m_label, 3);
    auto text = createTextControl(&m_dialog, m_label, 4, StringC(L"x"));
    auto boolean = createBooleanControl(&m_dialog, m_label, 5, StringC(L"Yes"), StringC(L"No"), nullptr);
    auto choice = createComboboxControl(&m_dialog, m_label, 6, {{0, StringC(L"a")}}, nullptr);
    // One generic lambda serves six unrelated wrapper types by name alone. Each closure keeps its
    // own copy of the handle.
    const auto modesOf = [](auto control) {
        return Modes{[control] { control->setInactive(); }, [control] { control->setReadOnly(); },
                     [control] { control->setEditable(); }};
    };
    const Case cases[] = {
        {"distance", "ComboLineCtrlC[9]#1", modesOf(distance), {2, 1}},
        {"angle", "ComboLineCtrlC[11]#2", modesOf(angle), {2, 1}},
        {"integer", "ComboLineCtrlC[2]#3", modesOf(integer), {2, 1}},
        {"text", "ComboLineCtrlC[1]#4", modesOf(text), {2, 1}},
        {"boolean", "ComboLineCtrlC[24]#5", modesOf(boolean), {2}},
        {"choice", "ComboLineCtrlC[24]#6", modesOf(choice), {2}},
    };
    for (const Case& c : cases) {
        // Runs one action and returns the modes it set, in journal order. Setting a mode on
        // another line fails the prefix check, so an action must touch its own line only.
        const auto modes = [&c](const std::function<void()>& act) {
            const auto mark = PLT::Journal::mark();
            act();
            std::vector<int> result;
            for (const auto& entry : PLT::Journal::since(mark)) {
                if (entry.call == "ComboLineCtrlC::SetLineMode") {
                    EXPECT_EQ(entry.arguments.substr(0, c.line.size()), c.line) << c.what;
                    // The arguments read as line name, comma, blank, mode. For
                    // "ComboLineCtrlC[9]#1, 2" the name has 19 characters, so the number is parsed
                    // from position 21.
                    result.push_back(std::stoi(entry.arguments.substr(c.line.size() + 2)));
                }
            }
            return result;
        };
        EXPECT_THAT(modes(c.modes.inactive), ElementsAre(0)) << c.what;
        EXPECT_THAT(modes(c.modes.readOnly), ElementsAreArray(c.readOnly)) << c.what;
        EXPECT_THAT(modes(c.modes.editable), ElementsAre(3)) << c.what;
    }
    // The read-only creators leave their lines display-only.
    EXPECT_EQ(createReadOnlyDistanceControl(&m_dialog, m_label, 7)->getControl()->GetLineMode(),
              GUI::LINE_DISPLAY_ONLY);
    EXPECT_EQ(createReadOnlyTextControl(&m_dialog, m_label, 8, StringC(L"y"))->getControl()->GetLineMode(),
              GUI::LINE_DISPLAY_ONLY);
}

TEST_F(TypedControlsTest, BooleanControlHoldsKeysOneAndZeroAndIsTrueOnlyForKeyOne) {
    auto control = createBooleanControl(&m_dialog, m_label, 0, StringC(), StringC(), nullptr);
    // Key 1 is listed before key 0, unlike a combobox list, which is sorted by key.
    EXPECT_THAT(entries(*control), ElementsAre(std::make_pair(1, ""), std::make_pair(0, "")));
    // False therefore has two meanings, key 0 chosen or no choice yet; only the selected key tells
    // them apart.
    EXPECT_FALSE(control->getValue()) << "nothing selected";
    control->setValue(true);
    EXPECT_EQ(control->getControl()->GetChoiceCtrl()->GetSelectedKey(), 1);
    EXPECT_TRUE(control->getValue());
    control->setValue(false);
    EXPECT_EQ(control->getControl()->GetChoiceCtrl()->GetSelectedKey(), 0);
    EXPECT_FALSE(control->getValue());

    auto named = createBooleanControl(&m_dialog, m_label, 1, StringC(L"On"), StringC(L"Off"), nullptr);
    EXPECT_THAT(entries(*named), ElementsAre(std::make_pair(1, "On"), std::make_pair(0, "Off")));
}

TEST_F(TypedControlsTest, ComboboxEntriesFollowAscendingKeysAndAnUnofferedKeyReadsMinusOne) {
    auto control = createComboboxControl(
        &m_dialog, m_label, 0, {{3, StringC(L"three")}, {1, StringC(L"one")}, {2, StringC(L"two")}}, nullptr);
    EXPECT_THAT(entries(*control),
                ElementsAre(std::make_pair(1, "one"), std::make_pair(2, "two"), std::make_pair(3, "three")));
    EXPECT_EQ(control->getValue(), -1) << "the list selects nothing by itself";
    control->setValue(2);
    EXPECT_EQ(control->getValue(), 2);
    // A key outside the list does not leave the earlier choice 2 standing; the control then reads
    // the same as one never set.
    control->setValue(7);
    EXPECT_EQ(control->getValue(), -1);

    auto empty = createComboboxControl(&m_dialog, m_label, 1, {}, nullptr);
    EXPECT_THAT(entries(*empty), IsEmpty());
}

TEST_F(TypedControlsTest, ChoiceControlsAttachTheirObserverAndDetachItWhenTheyGo) {
    // Declared outside the block so that the listener is still alive when the boolean wrapper
    // detaches from it at the closing brace. The two raw pointers are out here because they are
    // read after the wrappers have gone.
    Listener listener;
    GUI::ChoiceCtrlC* booleanChoice = nullptr;
    GUI::ChoiceCtrlC* comboChoice = nullptr;
    {
        auto boolean =
            createBooleanControl(&m_dialog, m_label, 0, StringC(L"Y"), StringC(L"N"), &listener.observer);
        booleanChoice = boolean->getControl()->GetChoiceCtrl();
        EXPECT_TRUE(booleanChoice->GetSubject()->IsAttached(&listener.observer));
        Listener other;
        auto combo = createComboboxControl(&m_dialog, m_label, 1, {{0, StringC(L"a")}}, &other.observer);
        comboChoice = combo->getControl()->GetChoiceCtrl();
        EXPECT_TRUE(comboChoice->GetSubject()->IsAttached(&other.observer));
        // Dropped by hand while its listener still exists; the choice pointer stays valid because
        // the shown line remains on the page.
        combo.reset();
        EXPECT_EQ(comboChoice->GetSubject()->GetObserverCount(), 0);
    }
    // The lines stay with the dialog; the observers are gone from them.
    ASSERT_EQ(m_dialog.GetLineCount(), 2);
    EXPECT_EQ(booleanChoice->GetSubject()->GetObserverCount(), 0);
}

TEST_F(TypedControlsTest, HidingAndShowingMoveTheLineOnceAndTheWrapperDeletesOnlyAHiddenLine) {
    auto shown = createDistanceControl(&m_dialog, m_label, 0);
    auto hidden = createTextControl(&m_dialog, m_label, 1, StringC(L"t"));
    auto line = createTextLine(&m_dialog, StringC(L"below"));
    ASSERT_EQ(m_dialog.GetLineCount(), 3);

    // One mark covers the whole sequence, so the counts below add up over all calls since here.
    const auto mark = PLT::Journal::mark();
    hidden->hide();
    hidden->hide();
    EXPECT_EQ(steps(mark, "BaseDialogC::RemoveLine").size(), 1u);
    EXPECT_FALSE(m_dialog.HasLine(hidden->getControl()));
    shown->show();
    EXPECT_THAT(steps(mark, "BaseDialogC::AddLine"), IsEmpty()) << "shown already";
    hidden->show();
    // Leaves the line off the page again, the state the deletion check below needs.
    hidden->hide();
    EXPECT_EQ(steps(mark, "BaseDialogC::AddLine").size(), 1u);

    // A hidden line goes with its wrapper, a shown one stays with the dialog (and dies with it).
    GUI::ComboLineCtrlC* shownLine = shown->getControl();
    // Taken before the resets, as the wrappers cannot be asked afterwards. No pointer to the
    // hidden line is kept, because that line is deleted with its wrapper.
    GUI::EditStringCtrlC* textLine = line->getControl();
    shown.reset();
    hidden.reset();
    line.reset();
    // Three lines were added and the hidden one is gone. Reading the text below through the kept
    // pointer also shows that the line itself survived its wrapper.
    ASSERT_EQ(m_dialog.GetLineCount(), 2);
    EXPECT_TRUE(m_dialog.HasLine(shownLine));
    EXPECT_TRUE(m_dialog.HasLine(textLine));
    EXPECT_EQ(PLT::NarrowUtf8(textLine->GetText().StdString()), "below");
}

TEST_F(TypedControlsTest, TextLineIsADisplayOnlyEditLineBelowThePage) {
    auto line = createTextLine(&m_dialog, StringC(L"Status"));
    GUI::EditStringCtrlC* edit = line->getControl();
    EXPECT_EQ(edit->GetLineMode(), GUI::LINE_DISPLAY_ONLY);
    EXPECT_EQ(edit->GetDisplaySetting(), 0);
    const GUI::RectC rect = edit->GetRect();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.width, 320);
    EXPECT_EQ(rect.height, 50);
    EXPECT_TRUE(m_dialog.HasLine(edit));
    // Display-only does not stop the program from changing the text.
    line->setText(StringC(L"Changed"));
    EXPECT_EQ(PLT::NarrowUtf8(line->getText().StdString()), "Changed");
}

TEST_F(TypedControlsTest, DistanceLineWithoutValueShowsNothing) {
    auto control = createDistanceControl(&m_dialog, m_label, 0);
    control->setValue(1.25);
    EXPECT_DOUBLE_EQ(control->getValue(), 1.25);
    // Clearing takes the 1.25 away instead of setting it to zero, and the line must accept being
    // empty for that.
    control->setInvalid();
    EXPECT_FALSE(control->getControl()->GetDistanceCtrl()->HasValue());
    EXPECT_TRUE(control->getControl()->GetDistanceCtrl()->GetAcceptEmpty());
}

TEST_F(TypedControlsTest, AnUnknownTypeThrowsAndAddsNothing) {
    // 24 appears in brackets in the journal names of the boolean and choice lines, yet it is
    // refused as a type here, so the two numbers are not interchangeable.
    for (int type : {5, -1, 24}) {
        const auto mark = PLT::Journal::mark();
        try {
            // The base class is built directly because the creators take no type argument.
            AbstractBaseControl control(&m_dialog, 0, type);
            ADD_FAILURE() << "type " << type << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "invalid guicontrol type");
        }
        EXPECT_EQ(m_dialog.GetLineCount(), 0) << type;
        // The type must be refused before any platform line is made: a constructor that throws
        // never gets its destructor run, so a line created earlier could not be deleted there.
        EXPECT_THAT(steps(mark, "ComboLineCtrlC|BaseDialogC::AddLine"), IsEmpty()) << type;
    }
}

} // namespace
} // namespace app_test
