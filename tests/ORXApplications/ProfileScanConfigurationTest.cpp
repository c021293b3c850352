// The profile-scan configuration from the profile-scan menu: its lines by project and heading, F4 with
// the information page, F1 with what the controller does then, and stored values its lists do not offer.
// Evidence: the shown lines and keys, the journal, the settings as saved, the project's helpers.

#include "ProfileScanAppTestSupport.h"

#include "ORX_LabelProvider.h"

#include "HalAssert.h"

#include "ProjectHelper.h"
#include "ProjectModel.h"
#include "ProjectPersistencyHelper.h"
#include "TunnelmeterHelper.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace app_test {
namespace {

using ORXApplications::CQuilletModel;

class ProfileScanConfigurationTest : public ProfileScanAppTest {
protected:
    // The fixture project with its shaft heading first, so that the shaft is the current heading.
    static void useShaft() {
        auto project = ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
        const auto headings = project->sites()[0]->headings();
        project->sites()[0]->headings({headings[1], headings[0]});
        mainModel()->setProject(project);
    }
    // The configuration from the menu's entry 1.
    void openConfiguration() {
        choose(0);
        ASSERT_EQ(quilletPage(), 1);
    }
    std::vector<std::string> keys() {
        const std::vector<std::string> labels = driver().keyLabels();
        return std::vector<std::string>(labels.begin(), labels.begin() + 6);
    }
};

TEST_F(ProfileScanConfigurationTest, NineLinesInIdOrderTheProjectionOnlyOnATubeAndNoVerticalProfileInAShaft) {
    struct Case {
        const char* what;
        std::function<void()> project;
        std::vector<int> ids;
        std::vector<int> scanKinds;
        std::string projection;
    };
    const Case cases[] = {
        {"no project", [] { mainModel()->resetProject(); }, {0, 1, 2, 3, 4, 6, 7, 8}, {0, 1, 2}, ""},
        {"a shaft", [] { useShaft(); }, {0, 1, 2, 3, 4, 6, 7, 8}, {1, 2}, ""},
        {"a tube on its tilting stage CS1",
         [] {
             mainModel()->setProject(
                 ORXApplicationsBusiness::ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm"));
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 1, 2},
         appText(307)},
        {"a tube on its always vertical stage CS2",
         [] { projectHelper().setCurrentConstructionStageById(L"CS2"); },
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         {0, 1, 2},
         appText(306)},
    };
    openProfileScanning({}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.project();
        openConfiguration();
        EXPECT_EQ(driver().title(), appText(349));
        EXPECT_EQ(lineIds(), c.ids);
        EXPECT_EQ(choiceKeys(1), c.scanKinds);
        if (!c.projection.empty()) {
            EXPECT_EQ(driver().lines().at(5), line(295, c.projection));
        }
        EXPECT_EQ(keys(), (std::vector<std::string>{appText(5194), "", "", appText(4733), "", ""}));
        driver().back();
        ASSERT_EQ(quilletPage(), 0);
    }
    // Every line with its label and the model's value.
    openConfiguration();
    EXPECT_THAT(driver().lines(),
                ElementsAre(line(204, appText(200)), line(203, appText(199)), line(202, "-----"),
                            line(196, "1"), line(294, appText(296)), line(295, appText(306)),
                            line(216, appText(217)), line(201, appText(5848)), line(267, appText(5316))));
}

TEST_F(ProfileScanConfigurationTest, F4KeepsTheModelAndTheInformationPageLeadsBackToAConfigurationBuiltAnew) {
    openProfileScanning();
    openConfiguration();
    const GUI::BaseDialogC* first = driver().shownDialog();
    enter(2, L"Smith");
    stepRight(4);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F4);
    EXPECT_THAT(steps(mark, "BaseDialogC::Close"),
                ElementsAre("BaseDialogC::Close(CQuilletDlgConfiguration, 1013)"));
    EXPECT_EQ(utf8(quillet().getSurveyor()), "-----");
    EXPECT_EQ(quillet().getStationingCalculationMode(), 0);
    ASSERT_EQ(quilletPage(), 2);
    EXPECT_EQ(driver().title(), appText(66));

    driver().press(GUI::KEY_F1);
    ASSERT_EQ(quilletPage(), 1);
    EXPECT_NE(driver().shownDialog(), first);
    EXPECT_EQ(driver().lines().at(2), line(202, "-----")) << "the unconfirmed input is gone";
    EXPECT_EQ(driver().lines().at(4), line(294, appText(296)));
    // The back key leaves the model as it is too.
    enter(2, L"Jones");
    driver().back();
    ASSERT_EQ(quilletPage(), 0);
    EXPECT_EQ(utf8(quillet().getSurveyor()), "-----");
}

TEST_F(ProfileScanConfigurationTest, F1StoresSavesRefreshesTheLabelsAndAppliesTheStationingMode) {
    openProfileScanning();
    openConfiguration();
    stepRight(0);    // the station setup
    stepRight(1, 2); // the string
    enter(2, L"Smith");
    stepRight(4); // tunnel metres
    stepRight(6); // fast
    stepRight(7);
    stepRight(8);
    const auto mark = PLT::Journal::mark();
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(quilletPage(), 0);
    EXPECT_EQ(steps(mark, "ConfigSetArchiveC::Commit").size(), 1u);
    EXPECT_TRUE(projectHelper().tunnelmeterHelper().is3dTunnelMeterUsed());
    EXPECT_EQ(utf8(mainModel()->getLabelProvider()->currentStationingLabel()), appText(319));
    // What was saved comes back.
    quillet().setSurveyor(StringC(L"x"));
    mainModel()->loadSettings();
    EXPECT_EQ(quillet().getSetupMode(), 2);
    EXPECT_EQ(quillet().getScanKind(), 2);
    EXPECT_EQ(utf8(quillet().getSurveyor()), "Smith");
    EXPECT_EQ(quillet().getStationingCalculationMode(), 1);
    EXPECT_EQ(quillet().getMeasMode(), 1);
    EXPECT_TRUE(quillet().getMeasConfigFlag());
    EXPECT_TRUE(quillet().getIgnoreMeasErrors());
}

// A stored set-up mode 1 (no positioning) or scan kind 0 in a shaft is not offered: the list selects
// nothing and F1 keeps the stored value, so measuring goes on with it; a scan kind no measuring
// controller serves makes none.
TEST_F(ProfileScanConfigurationTest, AStoredValueTheListDoesNotOfferShowsNoSelectionAndIsKept) {
    openProfileScanning([](CQuilletModel& q) {
        q.setSetupMode(1);
        q.setScanKind(0);
    });
    useShaft();
    openConfiguration();
    EXPECT_EQ(shownLine(0)->GetChoiceCtrl()->GetSelectedKey(), -1);
    EXPECT_EQ(shownLine(1)->GetChoiceCtrl()->GetSelectedKey(), -1);
    driver().press(GUI::KEY_F1);
    ASSERT_EQ(quilletPage(), 0);
    EXPECT_EQ(quillet().getSetupMode(), 1);
    EXPECT_EQ(quillet().getScanKind(), 0);
    PLT::Assertions::clear();
    choose(1); // no positioning: measuring at once
    EXPECT_NE(profileController(), nullptr);
    EXPECT_EQ(assertionsOf("pRet"), 0u);
    end();

    openProfileScanning([](CQuilletModel& q) { q.setScanKind(5); });
    PLT::Assertions::clear();
    choose(2);
    EXPECT_EQ(assertionsOf("pRet"), 1u);
    EXPECT_EQ(quilletController()->getMeasController(), nullptr);
    EXPECT_EQ(quilletPage(), 0);
}

} // namespace
} // namespace app_test
