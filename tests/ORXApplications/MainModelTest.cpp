// The main model's project: loading the stored project file and stage, setting and resetting a
// project, the label context it gives, the station tunnel point and the measurement-configuration
// backup. Project files are written into the project folder of the data directory.

#include "KitTestSupport.h"

#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletModel.h"
#include "ORX_SetoutModel.h"

#include "ConstructionStage.h"
#include "JsonExportProject.h"
#include "ProjectHelper.h"
#include "ProjectModel.h"
#include "ProjectPersistencyHelper.h"
#include "TpsMeasConfigBackup.h"

#include "PltConfig.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

using ORXApplications::CLabelProvider;
using ORXApplications::CMainModel;
using ORXApplicationsBusiness::Project;
using ORXApplicationsBusiness::ProjectPersistencyHelper;

namespace app_test {
namespace {

// Runs the main model against a project folder that holds one fixture project, written anew for
// each test. The usual path is to put a file name and a stage id into the model with `stored`,
// then load, set or reset a project, and read the outcome from the project helper, the label
// provider and the two names. Names are looked at twice, in the model itself and, through
// `savedNames`, in the settings, because a load may leave the first alone and still write the
// second. Projects come from `tunnel` and `without`, which read the file again, so changing one
// does not touch another.
class MainModelTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // `tunnel` and the loads under this name read the file from disk, so it has to be there
        // before a test body starts.
        writeFile("orx/Tunnel.qv7mm", projectFixture());
    }

    // The fixture project, read anew.
    static boost::shared_ptr<Project> tunnel() {
        // A failed read is only recorded here, because a fatal assertion cannot stand in a
        // function that returns a value. The caller then goes on with a null pointer.
        boost::shared_ptr<Project> project = ProjectPersistencyHelper::loadProject(L"Tunnel.qv7mm");
        EXPECT_TRUE(project);
        return project;
    }
    // The fixture project with one part taken away, as the project helper refuses it.
    enum class Missing { Site, Heading, Stage };
    // Empties one list in the chain site, heading, stage and leaves the levels above it in place.
    // Heading and Stage go through element 0, so the fixture needs at least one site and one
    // heading.
    static boost::shared_ptr<Project> without(Missing missing) {
        boost::shared_ptr<Project> project = tunnel();
        switch (missing) {
            case Missing::Site:
                project->sites({});
                break;
            case Missing::Heading:
                project->sites()[0]->headings({});
                break;
            case Missing::Stage:
                project->sites()[0]->headings()[0]->constructionStages({});
                break;
        }
        return project;
    }
    // A fatal failure in here leaves this function only, not the test that called it. The second
    // assertion shows that the reader accepts the file, so a later failed load is due to the part
    // taken away and not to an unreadable file.
    static void storeProject(const std::wstring& name, const boost::shared_ptr<Project>& project) {
        ASSERT_TRUE(ORXApplicationsBusiness::JsonExportProject().writeProject(
            ProjectPersistencyHelper::projectDirectory() + name, project));
        ASSERT_TRUE(ProjectPersistencyHelper::loadProject(name)) << "the reader takes the file";
    }

    // Changes the names in the model's memory only. Nothing reaches the settings through these
    // setters, which is why `savedNames` still gives "|" after a successful load.
    static void stored(CMainModel& model, const wchar_t* file, const wchar_t* stage) {
        model.setProjectFileName(StringC(file));
        model.setConstructionStageId(StringC(stage));
    }
    static std::string fileName(const CMainModel& model) { return utf8(model.getProjectFileName()); }
    static std::string stageId(const CMainModel& model) { return utf8(model.getConstructionStageId()); }
    // Follows the current stage without a null check, so call it only once `projectIsSet` has been
    // asserted.
    static std::string currentStage(const CMainModel& model) {
        return PLT::NarrowUtf8(model.getProjectHelper()->currentConstructionStage()->id());
    }
    // The names a model reading the stored settings finds; empty when nothing was saved.
    static std::string savedNames() {
        // A second model knows nothing of the names held by the one under test, so whatever it
        // returns was read from the settings. The separator is kept even when both names are
        // empty.
        CMainModel reader;
        reader.loadSettings();
        return fileName(reader) + "|" + stageId(reader);
    }
};

// An unknown or empty stage id is no reason for a load to fail. With "no such stage" the load
// returns true and CS1 becomes current, yet the stored id still reads "no such stage": the
// fallback is not written back.
TEST_F(MainModelTest, LoadingTheStoredProjectTakesTheStoredStageOrKeepsTheFirst) {
    struct Case {
        const wchar_t* storedStage;
        std::string current;
    };
    const Case cases[] = {{L"CS2", "CS2"}, {L"CS1", "CS1"}, {L"no such stage", "CS1"}, {L"", "CS1"}};
    for (const Case& c : cases) {
        CMainModel model;
        stored(model, L"Tunnel.qv7mm", c.storedStage);
        EXPECT_TRUE(model.loadStoredProject()) << PLT::NarrowUtf8(c.storedStage);
        ASSERT_TRUE(model.getProjectHelper()->projectIsSet());
        EXPECT_EQ(currentStage(model), c.current);
        // A successful load changes neither stored name and saves nothing.
        EXPECT_EQ(fileName(model), "Tunnel.qv7mm");
        EXPECT_EQ(stageId(model), PLT::NarrowUtf8(c.storedStage));
        EXPECT_EQ(savedNames(), "|");
    }
}

// The application number has no say in the mode a load takes, unlike the label context further
// down, where application 2 follows the setout model.
TEST_F(MainModelTest, LoadingTakesTheProfileScanStationingModeWhicheverApplicationLoads) {
    using Mode = ORXApplicationsBusiness::StationingCalculationMode;
    for (int application : {0, 1, 2}) {
        for (int scanMode : {0, 1}) {
            CMainModel model;
            stored(model, L"Tunnel.qv7mm", L"CS1");
            model.setCurrentApplication(application);
            model.getQuilletModel()->setStationingCalculationMode(scanMode);
            // The setout model and the helper get the opposite mode. With scan mode 1 both hold 0,
            // so a 1 after the load can only come from the quillet model.
            model.getSetoutModel()->setStationingMode(1 - scanMode);
            model.getProjectHelper()->setCurrentStationingCalculationMode(static_cast<Mode>(1 - scanMode));
            ASSERT_TRUE(model.loadStoredProject());
            EXPECT_EQ(model.getProjectHelper()->tunnelmeterHelper().calculationMode(), scanMode)
                << "application " << application << ", scan mode " << scanMode;
        }
    }
}

// Two groups of files must end alike: those that are missing or unreadable, and those the reader
// accepts but whose project lacks a site, a heading or a stage. In both the load returns false
// without throwing.
TEST_F(MainModelTest, AStoredProjectThatCannotBeUsedIsAFailedLoad) {
    storeProject(L"NoSite.qv7mm", without(Missing::Site));
    storeProject(L"NoHeading.qv7mm", without(Missing::Heading));
    storeProject(L"NoStage.qv7mm", without(Missing::Stage));
    // Cuts the text off in the middle. The fixture must be longer than 400 characters, since
    // `substr` would otherwise return all of it and the file would load.
    writeFile("orx/Broken.qv7mm", projectFixture().substr(0, 400));
    writeFile("orx/Empty.qv7mm", "");
    const wchar_t* const files[] = {L"Missing.qv7mm", L"Broken.qv7mm",    L"Empty.qv7mm",
                                    L"NoSite.qv7mm",  L"NoHeading.qv7mm", L"NoStage.qv7mm"};
    for (const wchar_t* file : files) {
        const std::string name = PLT::NarrowUtf8(file);
        CMainModel model;
        // A project of an earlier load is current; the failed load drops it.
        stored(model, L"Tunnel.qv7mm", L"CS2");
        ASSERT_TRUE(model.loadStoredProject());
        stored(model, file, L"CS2");
        // Starts as true so that a load that throws, and therefore never assigns, also fails the
        // check for false.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = model.loadStoredProject()) << name;
        EXPECT_FALSE(loaded) << name;
        EXPECT_FALSE(model.getProjectHelper()->projectIsSet()) << name;
        // The settings were saved, the stored names as they were.
        EXPECT_EQ(savedNames(), name + "|CS2");
        // With the project gone, the stationing label reads as application text 298.
        EXPECT_EQ(utf8(model.getLabelProvider()->stationingLabel()), appText(298)) << name;
    }
}

// A usable project overwrites both names with its own file name and its first stage. A null or
// refused one only drops the current project, so the names stay available for a later load.
TEST_F(MainModelTest, SetProjectStoresItsNamesAndAnEmptyOrRefusedProjectResets) {
    CMainModel model;
    stored(model, L"old.qv7mm", L"old stage");
    model.setProject(tunnel());
    ASSERT_TRUE(model.getProjectHelper()->projectIsSet());
    EXPECT_EQ(fileName(model), "Tunnel.qv7mm");
    EXPECT_EQ(stageId(model), "CS1");

    stored(model, L"kept.qv7mm", L"kept stage");
    model.setProject(boost::shared_ptr<Project>());
    EXPECT_FALSE(model.getProjectHelper()->projectIsSet());
    EXPECT_EQ(fileName(model), "kept.qv7mm");
    EXPECT_EQ(stageId(model), "kept stage");

    for (Missing missing : {Missing::Site, Missing::Heading, Missing::Stage}) {
        // The order matters. A valid project must be current for its loss to show, and setting it
        // writes Tunnel.qv7mm and CS1, so the names to be kept can only be put in afterwards.
        model.setProject(tunnel());
        stored(model, L"kept.qv7mm", L"kept stage");
        EXPECT_NO_THROW(model.setProject(without(missing)));
        EXPECT_FALSE(model.getProjectHelper()->projectIsSet());
        EXPECT_EQ(fileName(model), "kept.qv7mm");
        EXPECT_EQ(stageId(model), "kept stage");
    }
}

// A few labels that tell the label contexts apart, or the message a label throws.
std::vector<std::string> contextLabels(const CLabelProvider& provider) {
    const std::function<StringC()> labels[] = {
        [&] { return provider.stationingLabel(); },
        [&] { return provider.currentStationingLabel(); },
        [&] { return provider.offsetLabel(); },
        [&] { return provider.stationingModeCaption(); },
    };
    std::vector<std::string> texts;
    for (const auto& label : labels) {
        // Some contexts make a label throw. Keeping the message as text lets two providers be
        // compared where both throw, and one failing label does not hide the others. Exceptions of
        // another type still leave the function.
        try {
            texts.push_back(utf8(label()));
        } catch (const std::runtime_error& error) {
            texts.push_back(std::string("throws ") + error.what());
        }
    }
    return texts;
}

// Only source 0 with application 1 or 2 sets a context. Application 1 takes the scan mode and 2
// the setout mode: {0, 1, 1, 0} expects stationing mode 1, while {0, 2, 1, 0} expects 0. Source 1
// or another application leaves the default labels.
TEST_F(MainModelTest, TheLabelContextFollowsTheApplicationOfAProjectFileOnly) {
    struct Case {
        int source, application, scanMode, setoutMode;
        bool defaults; // else (source, tube, the stage's mode, `stationingMode`)
        int stationingMode;
    };
    const Case cases[] = {
        {0, 0, 1, 1, true, 0},  {0, 1, 1, 0, false, 1}, {0, 1, 0, 1, false, 0}, {0, 2, 0, 1, false, 1},
        {0, 2, 1, 0, false, 0}, {0, 3, 1, 1, true, 0},  {1, 1, 1, 1, true, 0},  {1, 2, 1, 1, true, 0},
    };
    for (const Case& c : cases) {
        CMainModel model;
        // The application and both modes are in place before `setProject`, because the labels are
        // compared right after it without a call of `updateLabelProvider`.
        model.setCurrentApplication(c.application);
        model.getQuilletModel()->setStationingCalculationMode(c.scanMode);
        model.getSetoutModel()->setStationingMode(c.setoutMode);
        boost::shared_ptr<Project> project = tunnel();
        project->projectSource(static_cast<ORXApplicationsBusiness::ProjectSource>(c.source));
        model.setProject(project);
        ASSERT_TRUE(model.getProjectHelper()->projectIsSet());

        CLabelProvider expected;
        if (!c.defaults) {
            // Read from the project's own stage, so the expectation follows the fixture if its
            // mode is changed.
            const int stageMode = model.getProjectHelper()->currentConstructionStage()->calculationMode();
            expected.setContext(0, 0, stageMode, c.stationingMode);
        }
        EXPECT_EQ(contextLabels(*model.getLabelProvider()), contextLabels(expected))
            << "source " << c.source << ", application " << c.application;
        // The applications refresh after a change of their configuration.
        model.getQuilletModel()->setStationingCalculationMode(0);
        model.getSetoutModel()->setStationingMode(0);
        model.updateLabelProvider();
        // With both modes at 0 the labels equal those of a new provider in all eight cases,
        // including the four that had a context.
        EXPECT_EQ(contextLabels(*model.getLabelProvider()), contextLabels(CLabelProvider()));
    }
}

// The axis runs north from (2000, 5000), so the first station lies 40 along it and 1.5 to the
// right.
TEST_F(MainModelTest, AStationOffTheAxisInvalidatesTheStationPointAndKeepsItsValues) {
    CMainModel model;
    model.setProject(tunnel());
    model.setStationPosition(zeplib::CZ3DCoordinate(2001.5, 5040.0, 400.0));
    model.updateStationTunnelPoint();
    // Refers to the model's own point, so the checks below see each later update without fetching
    // it again.
    const ORXApplications::CTunnelPoint& station = model.getStationTunnelPoint();
    ASSERT_TRUE(station.isAxisValid());
    EXPECT_NEAR(station.getStationing(), 40.0, 1e-6);
    EXPECT_NEAR(station.getAxisX(), 1.5, 1e-6);
    EXPECT_TRUE(station.m_AxisPoint.m_bPlanValid);

    // Behind the start of the axis.
    model.setStationPosition(zeplib::CZ3DCoordinate(2001.5, 4900.0, 400.0));
    model.updateStationTunnelPoint();
    // Only the flags tell that the update failed. The 40.0 and 1.5 are left over from the last
    // good one, so code using the point has to ask `isAxisValid` before it reads them.
    EXPECT_FALSE(station.isAxisValid());
    EXPECT_FALSE(station.m_AxisPoint.m_bPlanValid);
    EXPECT_NEAR(station.getStationing(), 40.0, 1e-6);
    EXPECT_NEAR(station.getAxisX(), 1.5, 1e-6);

    // Without a project no point can be had either.
    model.setStationPosition(zeplib::CZ3DCoordinate(2001.5, 5040.0, 400.0));
    // Makes the point valid again first. The position stays the same afterwards, so the missing
    // project alone explains the invalid point at the end.
    model.updateStationTunnelPoint();
    model.resetProject();
    model.updateStationTunnelPoint();
    EXPECT_FALSE(station.isAxisValid());
}

TEST_F(MainModelTest, ASecondBackupReplacesAndDeletesTheFirst) {
    // A backup left undeleted is reported by the leak check of the sanitised build.
    CMainModel model;
    EXPECT_EQ(model.getMeasConfigBackup(), nullptr);
    ORXApplicationsBusiness::TpsMeasConfigBackup* first =
        ORXApplicationsBusiness::TpsMeasConfigBackup::backup();
    model.setMeasConfigBackup(first);
    EXPECT_EQ(model.getMeasConfigBackup(), first);
    ORXApplicationsBusiness::TpsMeasConfigBackup* second =
        ORXApplicationsBusiness::TpsMeasConfigBackup::backup();
    model.setMeasConfigBackup(second);
    EXPECT_EQ(model.getMeasConfigBackup(), second);
    // Null is accepted and clears the backup. The test deletes neither object, so freeing `second`
    // is up to the model, and neither pointer may be followed from here on.
    model.setMeasConfigBackup(nullptr);
    EXPECT_EQ(model.getMeasConfigBackup(), nullptr);
}

} // namespace
} // namespace app_test
