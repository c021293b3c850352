/*
 * Checks the small text and value helpers of the plug-in: labels chosen from a context of source
 * and modes, words written to the database, formatted text pairs and values, function keys, axis
 * points and the message dialog. Label expectations are text numbers resolved through appText, so
 * the tests pin which entry is chosen rather than its wording. Table-driven tests run each case on
 * a new CLabelProvider, first setting the context and then asking for the label. labelOf turns an
 * exception into a string, so valid and invalid contexts share one comparison.
 */
#include "AppTestSupport.h"

#include "ORX_AxisPoint.h"
#include "ORX_DbHelper.h"
#include "ORX_FunctionKeysI.h"
#include "ORX_LabelProvider.h"
#include "ORX_MessageDialog.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

using ORXApplications::CLabelProvider;

namespace app_test {
namespace {

class LabelsTest : public AppTest {};

// The text number a label gives, or the message it throws.
std::string labelOf(const std::function<StringC()>& label) {
    // The label is evaluated inside the try, so callers pass a callable rather than a finished
    // text. The "throws " prefix keeps an exception message from passing as a label; exceptions
    // not derived from std::runtime_error escape and fail the test.
    try {
        return utf8(label());
    } catch (const std::runtime_error& error) {
        return std::string("throws ") + error.what();
    }
}

TEST_F(LabelsTest, LabelsFollowSourceAndModes) {
    struct Case {
        int source, axisMode, stationingMode;
        std::function<StringC(const CLabelProvider&)> label;
        std::string expected;
    };
    const std::string badSource = "throws invalid project source";
    const std::string badStationing = "throws invalid stationing mode";
    const std::string badAxis = "throws invalid axis calculation mode";
    // With source 0, the stationing mode picks 298 or 302 for the stationing label and the axis
    // mode picks 308 or 310 for the offset label. Source 1 makes these labels report their mode as
    // invalid even though the mode value itself is in range, while the caption and the tilting
    // name report the source. The rows with 1, 5, 7 hold labels that depend on neither source nor
    // modes: all three values are unusable elsewhere, yet nothing is thrown.
    const Case cases[] = {
        {0, 1, 0, [](auto& p) { return p.stationingLabel(); }, appText(298)},
        {0, 1, 0, [](auto& p) { return p.offsetLabel(); }, appText(310)},
        {0, 0, 1, [](auto& p) { return p.stationingLabel(); }, appText(302)},
        {0, 0, 1, [](auto& p) { return p.offsetLabel(); }, appText(308)},
        {0, 0, 1, [](auto& p) { return p.heightLabel(); }, appText(309)},
        {0, 1, 1, [](auto& p) { return p.currentStationingLabel(); }, appText(319)},
        {0, 1, 0, [](auto& p) { return p.startStationingLabel(true); }, appText(299)},
        {0, 1, 1, [](auto& p) { return p.endStationingLabel(true); }, appText(304)},
        {0, 1, 0, [](auto& p) { return p.intervalLabel(true); }, appText(301)},
        {0, 1, 0, [](auto& p) { return p.profileDistanceLabel(); }, appText(314)},
        {0, 0, 0, [](auto& p) { return p.jobOffsetLabel(); }, appText(320)},
        {0, 1, 0, [](auto& p) { return p.jobHeightLabel(); }, appText(323)},
        {0, 1, 0, [](auto& p) { return p.stationingModeCaption(); }, appText(294)},
        {1, 1, 0, [](auto& p) { return p.stationingLabel(); }, badStationing},
        {1, 1, 0, [](auto& p) { return p.stationingModeCaption(); }, badSource},
        {1, 1, 0, [](auto& p) { return p.tiltingModeName(); }, badSource},
        {1, 1, 0, [](auto& p) { return p.offsetLabel(); }, badAxis},
        {0, 1, 2, [](auto& p) { return p.stationingLabel(); }, badStationing},
        {0, 2, 0, [](auto& p) { return p.heightLabel(); }, badAxis},
        {1, 5, 7, [](auto& p) { return p.startStationingLabel(false); }, appText(359)},
        {1, 5, 7, [](auto& p) { return p.endStationingLabel(false); }, appText(360)},
        {1, 5, 7, [](auto& p) { return p.intervalLabel(false); }, appText(361)},
        {1, 5, 7, [](auto& p) { return p.eastLabel(); }, appText(315)},
        {1, 5, 7, [](auto& p) { return p.labelPrefix(); }, appText(312)},
    };
    for (const Case& c : cases) {
        CLabelProvider provider;
        // The second argument stays 0 in every case, so the table says nothing about its
        // influence.
        provider.setContext(c.source, 0, c.axisMode, c.stationingMode);
        EXPECT_EQ(labelOf([&] { return c.label(provider); }), c.expected)
            << c.source << " " << c.axisMode << " " << c.stationingMode << " " << c.expected;
    }
}

// A provider without setContext must answer like the context source 0, axis mode 1, stationing
// mode 0 of the table above, which gives the same 298 and 310.
TEST_F(LabelsTest, DefaultsGiveHeadingStationingAndTiltingOffset) {
    CLabelProvider provider;
    EXPECT_EQ(utf8(provider.stationingLabel()), appText(298));
    EXPECT_EQ(utf8(provider.offsetLabel()), appText(310));
}

TEST_F(LabelsTest, JobTypeNamesFollowTheirTable) {
    struct Case {
        int type, stationingMode;
        std::string expected;
    };
    const std::string badType = "throws invalid standalone job type";
    // Types 0 to 2 start with the stationing text, so mode 1 turns 298 into 302, and type 0 with
    // mode 9 throws. Type 3 gives the same name for modes 0 and 9 because it has no stationing
    // part. The values 6 and -1 lie just outside the valid types 0 to 5.
    const Case cases[] = {
        {0, 0, appText(298) + " - " + appText(325)},
        {0, 1, appText(302) + " - " + appText(325)},
        {1, 0, appText(298) + " - " + appText(317)},
        {2, 1, appText(302) + " - " + appText(324)},
        {3, 0, appText(325) + " - " + appText(324)},
        {3, 9, appText(325) + " - " + appText(324)},
        {4, 0, appText(315) + " - " + appText(316)},
        {5, 0, appText(355)},
        {0, 9, "throws invalid stationing mode"},
        {6, 0, badType},
        {-1, 0, badType},
    };
    for (const Case& c : cases) {
        CLabelProvider provider;
        // Source 1 makes stationingLabel throw, so getting names here shows that the job type name
        // takes its stationing text without that check.
        provider.setContext(1, 0, 1, c.stationingMode); // the source is not looked at
        EXPECT_EQ(labelOf([&] { return provider.standaloneJobTypeName(c.type); }), c.expected) << c.type;
    }
}

// The enumerators are cast from plain numbers so that the test pins the numeric values behind the
// words. It can also pass values outside the known ones, such as 3 or -1, which must give an empty
// string rather than an exception.
TEST_F(LabelsTest, DatabaseWordsOfThePlugIn) {
    using ORXApplications::CDbHelper;
    EXPECT_EQ(utf8(CDbHelper::getPosMethodString(ORXApplicationsData::TPosMethod::Type(2))),
              "Rerez_Positioning");
    EXPECT_EQ(utf8(CDbHelper::getPosMethodString(ORXApplicationsData::TPosMethod::Type(1))),
              "No_Positioning");
    EXPECT_EQ(utf8(CDbHelper::getPosMethodString(ORXApplicationsData::TPosMethod::Type(3))), "");
    EXPECT_EQ(utf8(CDbHelper::getMeasMethodString(ORXApplicationsData::TMeasMethod::Type(2))),
              "String_Profile");
    EXPECT_EQ(utf8(CDbHelper::getMeasMethodString(ORXApplicationsData::TMeasMethod::Type(0))),
              "Vertical_Profile");
    EXPECT_EQ(utf8(CDbHelper::getMeasMethodString(ORXApplicationsData::TMeasMethod::Type(-1))), "");
    EXPECT_EQ(utf8(CDbHelper::getSightDirString(ORXApplicationsData::TSightDir::Type(1))), "Against");
    EXPECT_EQ(utf8(CDbHelper::getSightDirString(ORXApplicationsData::TSightDir::Type(2))), "");
}

TEST_F(LabelsTest, FormatFunctionsJoinTextsAndValues) {
    using namespace ORXApplications;
    EXPECT_EQ(utf8(formatTextPair(20, 21)), appText(20) + " - " + appText(21));
    EXPECT_EQ(utf8(formatTextText(20, 21)), appText(20) + ": " + appText(21));
    EXPECT_EQ(utf8(formatDashedText(20)), "- " + appText(20) + " -");
    // The flag only decides whether a blank precedes the bracket, for appending directly to
    // another text.
    EXPECT_EQ(utf8(formatBracketText(20, true)), " (" + appText(20) + ")");
    EXPECT_EQ(utf8(formatBracketText(20, false)), "(" + appText(20) + ")");
    EXPECT_EQ(utf8(formatValuePair(1.0, 2.5, 0)), "1.000 - 2.500");
    EXPECT_EQ(utf8(formatValueTriple(1.0, 2.0, 3.0, 0)), "1.000, 2.000, 3.000");
    EXPECT_EQ(utf8(formatTextValue(20, L"ä")), appText(20) + ": ä");
    // A non-ASCII letter shows that the conversion encodes characters instead of cutting each wide
    // character down to one byte.
    std::string narrow;
    stringToStdString(StringC(L"Ü"), narrow);
    EXPECT_EQ(narrow, "Ü");
    EXPECT_EQ(utf8(getAppText(9999)), "#15700:9999"); // unknown numbers show the platform's fallback
}

TEST_F(LabelsTest, ClearedKeysAreEmptyAndInactiveAndIndicesMapToKeys) {
    GUI::FunctionKeyI owner;
    ORXApplications::CFunctionKeysI keys;
    keys.setFunctionKey(0, 20); // no owner bound yet: nothing
    EXPECT_FALSE(owner.GetFunctionKey(0).active);
    // Clearing also binds the owner: the same kind of setFunctionKey call that had no effect
    // before this line reaches the owner's keys afterwards.
    keys.clearFunctionKeys(&owner);
    for (int key = 0; key < 12; ++key) {
        // A cleared label is the platform's own empty text entry, so the comparison goes through
        // HAL_GetText and not through a literal.
        EXPECT_EQ(owner.GetFunctionKey(key).label, HAL_GetText(15700, HAL_EMPTY_TEXT)) << key;
        EXPECT_FALSE(owner.GetFunctionKey(key).active) << key;
    }
    keys.setFunctionKey(5, 21);
    // Indices 0 to 5 are the plain keys and the shifted keys follow, so index 6 is the first key
    // of the second group.
    keys.setFunctionKey(6, 22);
    EXPECT_EQ(utf8(owner.GetFunctionKey(5).label), appText(21)); // F6
    EXPECT_TRUE(owner.GetFunctionKey(5).active);
    EXPECT_EQ(utf8(owner.GetFunctionKey(6).label), appText(22)); // SHIFT F1
    // An explicit null as third argument leaves the key inactive, whereas the two-argument calls
    // above activate theirs.
    keys.setFunctionKey(1, 23, nullptr);
    EXPECT_FALSE(owner.GetFunctionKey(1).active);

    GUI::FunctionKeyI other;
    ORXApplications::CFunctionKeysI unbound;
    // A null owner must be accepted, and setting a key afterwards must return without
    // dereferencing it.
    unbound.clearFunctionKeys(nullptr);
    unbound.setFunctionKey(0, 20);
    EXPECT_FALSE(other.GetFunctionKey(0).active);
}

TEST_F(LabelsTest, AxisPointAssignmentKeepsTheTargetsSecondFlagAndVersion) {
    ORXApplications::CAxisPoint source;
    source.m_AxisPointSpec.m_Length = 12.5;
    source.m_bAxisValid = true;
    source.m_bPlanValid = true;
    source.m_nRecordVersion = 7;
    ORXApplications::CAxisPoint target;
    // Assignment has to be a statement of its own: written as an initialisation of target, it
    // would call the copy constructor, which behaves differently. The operator takes over the
    // length and the axis flag, while the plan flag and the version keep the target's default
    // values, false and 1.
    target = source;
    EXPECT_DOUBLE_EQ(target.m_AxisPointSpec.m_Length.Double(), 12.5);
    EXPECT_TRUE(target.m_bAxisValid);
    EXPECT_FALSE(target.m_bPlanValid);
    EXPECT_EQ(target.m_nRecordVersion, 1);
    // Copy construction, unlike assignment, takes over the plan flag and the version 7 as well.
    const ORXApplications::CAxisPoint copy(source);
    EXPECT_TRUE(copy.m_bPlanValid);
    EXPECT_EQ(copy.m_nRecordVersion, 7);
}

TEST_F(LabelsTest, MessageDialogTakesItsTextFromTheTable) {
    // The type of the last argument selects the constructor: an int is looked up in the text
    // table, a StringC is shown as given.
    ORXApplications::CMessageDialog dialog(3, 6864, 2, 20);
    EXPECT_EQ(dialog.GetType(), 3);
    EXPECT_EQ(dialog.GetNumber(), 6864);
    EXPECT_EQ(dialog.GetButtons(), 2);
    EXPECT_EQ(utf8(dialog.GetText()), appText(20));
    ORXApplications::CMessageDialog fixed(3, 6864, 2, StringC(L"loading failed."));
    EXPECT_EQ(utf8(fixed.GetText()), "loading failed.");
}

} // namespace
} // namespace app_test
