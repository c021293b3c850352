// The project helper: the current project, stage and stationing mode, the helpers it builds for
// them, made-up stages for profile ids, and what a failed selection leaves in place.

#include "ProjectHelper.h"

#include "BusinessTestSupport.h"
#include "JsonImportProject.h"
#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace business_test;

namespace {

// A project of one site with one tube heading on a straight axis from 1000 to 1200 and two stages:
// "CS1" (tilted) holds the profiles "P1" and "CS2", so the id "CS2" names a profile of it before
// it names the second stage "CS2" (vertical), which holds "P3".
struct ProjectFixture {
    // Kept next to the model so that a test can compute absolute points on the same axis the
    // project was built with.
    StraightAxis axis;
    // The pointers below lead into this project, so a test can spoil or inspect a part without
    // walking down from the top. They also keep those parts alive.
    boost::shared_ptr<Project> project;
    boost::shared_ptr<Heading> heading;
    boost::shared_ptr<ConstructionStage> first;
    boost::shared_ptr<ConstructionStage> second;
};

// Site, heading and file names are derived from the given name, so that two projects can be told
// apart in the checks.
ProjectFixture MakeProject(const std::wstring& name) {
    ProjectFixture f;
    // Must be set before TubeAxisOf reads the axis below. The slope is what makes tilted and
    // vertical cross-sections differ, and the tunnel metre differ from the heading stationing.
    f.axis.grade = 0.05;
    f.project.reset(new Project());
    f.project->name(name);
    f.project->fileName(name + L".qv7mm");
    f.project->projectSource(ProjectSourceXml);
    boost::shared_ptr<Site> site(new Site());
    site->name(L"Site of " + name);
    f.heading.reset(new Heading());
    f.heading->name(L"Heading of " + name);
    f.heading->headingType(HeadingTypeTube);
    f.heading->axis(TubeAxisOf(f.axis));

    // The stage refers to its heading, so the heading has to exist first and stay at its address.
    // It lives on the heap, so returning the fixture by value does not move it.
    f.first.reset(new ConstructionStage(*f.heading, false));
    f.first->id(L"CS1");
    f.first->name(L"Calotte");
    f.first->calculationMode(AxisCalculationModeTilted);
    // Radius 3 about a centre 3 above the axis puts the crown at height 6, which the profile
    // distance check builds on.
    const auto circle = CircleProfile(*f.first, L"Circle", L"P1", 3.0, 3.0);
    const auto box = RectangleProfile(*f.first, L"Box", L"CS2", 3.0, 5.0);
    f.first->theoreticalProfiles({circle, box});
    // The circle holds from 1000 to 1100 and the box from 1100 to 1200. A made-up stage for the
    // box spans the whole range, so a stationing such as 1050 tells the two stages apart.
    f.first->theoreticalSectionsDefinition({Section(TheoreticalSectionConstant, 1000, 1100, circle, circle),
                                            Section(TheoreticalSectionConstant, 1100, 1200, box, box)});
    f.first->transverseSlopeDefinition({Slope(TransverseSlopeConstant, 1000, 1200, 2.0, 2.0)});

    f.second.reset(new ConstructionStage(*f.heading, false));
    f.second->id(L"CS2");
    f.second->name(L"Bench");
    f.second->calculationMode(AxisCalculationModeVertical);
    const auto low = RectangleProfile(*f.second, L"Low", L"P3", 4.0, 3.0);
    f.second->theoreticalProfiles({low});
    f.second->theoreticalSectionsDefinition({Section(TheoreticalSectionConstant, 1000, 1200, low, low)});

    // The order counts: setProject selects the first stage, and ids are looked up from the first
    // stage on.
    f.heading->constructionStages({f.first, f.second});
    site->headings({f.heading});
    f.project->sites({site});
    return f;
}

// The texts that the calls needing a project or a helper throw.
std::vector<std::string> ErrorsOfQueries(const ProjectHelper& helper) {
    // The order must match kNoProjectErrors entry by entry. Two of the methods are not const,
    // hence the casts; without a project they have to throw before they change anything.
    const std::function<void()> calls[] = {
        [&] { helper.projectSource(); },
        [&] { helper.currentHeadingType(); },
        [&] { helper.currentAxis(); },
        [&] { helper.constructionStages(); },
        [&] { helper.constructionStageForId(L"CS1"); },
        [&] { const_cast<ProjectHelper&>(helper).projectContainsConstructionStageId(L"CS1"); },
        [&] { const_cast<ProjectHelper&>(helper).setCurrentConstructionStageById(L"CS1"); },
        [&] { helper.isStationingInAxisRange(1100); },
        [&] { helper.currentConstructionStage(); },
        [&] { helper.axisCalculatorHelper(); },
        [&] { helper.tunnelmeterHelper(); },
        [&] { helper.quilletCalculatorHelper(); },
        [&] { helper.setoutCalculatorHelper(); },
    };
    std::vector<std::string> errors;
    for (const auto& call : calls) {
        // A call that does not throw adds an empty text, which then fails the comparison at its
        // own place in the list.
        errors.push_back(ErrorOf(call));
    }
    return errors;
}

// Nine calls need the project, the last four a helper. The helper getters report the missing
// helper and not the missing project.
const std::vector<std::string> kNoProjectErrors = {
    "project not set",
    "project not set",
    "project not set",
    "project not set",
    "project not set",
    "project not set",
    "project not set",
    "project not set",
    "project not set",
    "axis calculator helper not set",
    "tunnelmeter helper not set",
    "quillet calculator helper not set",
    "setout calculator helper not set",
};

// Shows the two ways of answering without a project: the name getters return empty text, so a
// display can call them at any time, while the other queries throw.
void ExpectNoProject(const ProjectHelper& helper) {
    EXPECT_FALSE(helper.projectIsSet());
    EXPECT_FALSE(helper.currentProject());
    EXPECT_EQ(helper.currentProjectName(), L"");
    EXPECT_EQ(helper.currentProjectFileName(), L"");
    EXPECT_EQ(helper.currentSiteName(), L"");
    EXPECT_EQ(helper.currentHeadingName(), L"");
    EXPECT_EQ(ErrorsOfQueries(helper), kNoProjectErrors);
}

// Sets a search vector on the setting-out helper; it lasts exactly as long as that helper.
void SetSearchVector(ProjectHelper& helper) {
    // The helper offers no identity to compare, so the tests use this state as a mark: if it is
    // still there, the setting-out helper was not rebuilt.
    helper.setoutCalculatorHelper().initializeSearchVectorAxisParallel(AxisCoordinates(1050, 1.0, 2.0));
}

bool HasSearchVector(const ProjectHelper& helper) {
    // Without a search vector the call throws, which gives a text that is not empty. A missing
    // setting-out helper also counts as no vector.
    return ErrorOf([&] { helper.setoutCalculatorHelper().searchVectorToAbsolute(1.0); }).empty();
}

TEST(ProjectHelper, WithoutAProjectNamesAreEmptyAndQueriesRefused) {
    ProjectHelper helper;
    ExpectNoProject(helper);
    // Without a project the stationing mode is only stored.
    helper.setCurrentStationingCalculationMode(StationingCalculationModeTunnelmeter3d);
    // Storing a mode must not build a helper, as there is no axis to build it on.
    EXPECT_EQ(ErrorOf([&] { helper.tunnelmeterHelper(); }), "tunnelmeter helper not set");
}

TEST(ProjectHelper, SetProjectBuildsTheHelpersForTheFirstStageOfTheFirstHeading) {
    const ProjectFixture f = MakeProject(L"A");
    ProjectHelper helper;
    helper.setProject(f.project);

    EXPECT_TRUE(helper.projectIsSet());
    // Same pointer: the helper shares the caller's project and makes no copy.
    EXPECT_EQ(helper.currentProject(), f.project);
    EXPECT_EQ(helper.currentProjectName(), L"A");
    EXPECT_EQ(helper.currentProjectFileName(), L"A.qv7mm");
    EXPECT_EQ(helper.currentSiteName(), L"Site of A");
    EXPECT_EQ(helper.currentHeadingName(), L"Heading of A");
    EXPECT_EQ(helper.projectSource(), ProjectSourceXml);
    EXPECT_EQ(helper.currentHeadingType(), HeadingTypeTube);
    EXPECT_EQ(helper.currentAxis(), f.heading->axis());
    EXPECT_EQ(helper.constructionStages(), f.heading->constructionStages());

    EXPECT_EQ(helper.currentConstructionStage(), f.first);
    EXPECT_EQ(helper.axisCalculatorHelper().calculationMode(), AxisCalculationModeTilted);
    EXPECT_EQ(helper.quilletCalculatorHelper().calcuationMode(), AxisCalculationModeTilted);
    EXPECT_EQ(helper.setoutCalculatorHelper().calcuationMode(), AxisCalculationModeTilted);
    // No mode was set in this test, so this is the default.
    EXPECT_EQ(helper.tunnelmeterHelper().calculationMode(), StationingCalculationModeHeading);
    // The profile-scan helper works on the stage: a point 1 m above the circle's crown (plumb; the
    // cross-section tilts with the grade).
    AbsoluteCoordinates point;
    // The height of 7 is measured plumb from the axis, and the crown stands at 6.
    f.axis.absoluteOf(1050, 0.0, 7.0, point.east, point.north, point.height);
    const AxisCoordinates onAxis = helper.quilletCalculatorHelper().calculateToAxis(point);
    // Not exactly 1, hence the wide tolerance. Measured square to the sloping axis, the height is
    // 7 / sqrt(1 + 0.05 * 0.05) = 6.991, which leaves 0.991 to the crown: a difference of about
    // 0.009.
    EXPECT_NEAR(helper.quilletCalculatorHelper().calculateToProfile(onAxis).distance, 1.0, 1e-2);

    // Another stage: its own mode.
    helper.setCurrentConstructionStageById(L"P3");
    // P3 is a profile id, so the current stage is a made-up one. It takes its name and mode from
    // the stage that owns the profile.
    EXPECT_EQ(helper.currentConstructionStage()->name(), L"Bench");
    EXPECT_EQ(helper.axisCalculatorHelper().calculationMode(), AxisCalculationModeVertical);
    EXPECT_EQ(helper.setoutCalculatorHelper().calcuationMode(), AxisCalculationModeVertical);
}

// Stages are searched in order, and a stage's own id and its profiles are tried before the next
// stage. With this project the second stage cannot be reached by its own id, because the box in
// the first stage answers to it.
TEST(ProjectHelper, AProfileIdOfAnEarlierStageSelectsAMadeUpStage) {
    const ProjectFixture f = MakeProject(L"A");
    ProjectHelper helper;
    helper.setProject(f.project);

    // "CS2" is a profile of the first stage before it is the second stage.
    helper.setCurrentConstructionStageById(L"CS2");
    const boost::shared_ptr<ConstructionStage> stage = helper.currentConstructionStage();
    const boost::shared_ptr<TheoreticalProfile> box = f.first->theoreticalProfiles()[1];
    EXPECT_NE(stage, f.second);
    // The flag tells a made-up stage from one that belongs to the heading.
    EXPECT_TRUE(stage->artifical());
    EXPECT_EQ(&stage->parentHeading(), f.heading.get());
    // The id is that of the profile, while the name and the mode come from the stage that holds
    // it.
    EXPECT_EQ(stage->id(), L"CS2");
    EXPECT_EQ(stage->name(), L"Calotte");
    EXPECT_EQ(stage->calculationMode(), AxisCalculationModeTilted);
    // Just the one profile is left, and it is the original object, not a copy.
    EXPECT_EQ(stage->theoreticalProfiles(), std::vector<boost::shared_ptr<TheoreticalProfile>>{box});
    // The vectors hold shared pointers, so equality means that the slope elements themselves are
    // shared.
    EXPECT_EQ(stage->transverseSlopeDefinition(), f.first->transverseSlopeDefinition());
    ASSERT_EQ(stage->theoreticalSectionsDefinition().size(), 1u);
    const TheoreticalSectionElement& section = *stage->theoreticalSectionsDefinition()[0];
    EXPECT_EQ(section.type(), TheoreticalSectionConstant);
    // The one section covers 1000 to 1200, although the first stage uses the box only from 1100
    // on.
    EXPECT_EQ(section.startStationing(), 1000.0);
    EXPECT_EQ(section.endStationing(), 1200.0);
    // Both ends must find the profile as well. At 1050 the stage itself would give the circle.
    for (const double stationing : {1000.0, 1050.0, 1200.0}) {
        EXPECT_EQ(stage->theoreticalProfileAtHeadingStationing(stationing), box) << stationing;
    }
    EXPECT_EQ(helper.quilletCalculatorHelper().calcuationMode(), AxisCalculationModeTilted);

    // Made up anew on every call and never added to the heading.
    EXPECT_NE(helper.constructionStageForId(L"P3"), helper.constructionStageForId(L"P3"));
    EXPECT_EQ(helper.constructionStageForId(L"P3")->name(), L"Bench");
    // An id that is a stage's own gives the stage of the heading itself, the same object on each
    // call.
    EXPECT_EQ(helper.constructionStageForId(L"CS1"), f.first);
    EXPECT_EQ(f.heading->constructionStages().size(), 2u);

    EXPECT_TRUE(helper.projectContainsConstructionStageId(L"CS1"));
    EXPECT_TRUE(helper.projectContainsConstructionStageId(L"P3"));
    // Ids are compared with regard to case.
    EXPECT_FALSE(helper.projectContainsConstructionStageId(L"cs1"));
    EXPECT_EQ(ErrorOf([&] { helper.constructionStageForId(L"P4"); }), "construction stage id not found");
}

TEST(ProjectHelper, TheAxisRangeExcludesBothBounds) {
    const ProjectFixture f = MakeProject(L"A");
    ProjectHelper helper;
    helper.setProject(f.project);
    // The values lie 0.001 on either side of each bound and on the bound itself, so a change from
    // < to <= at one end would show.
    const struct {
        double stationing;
        bool inside;
    } cases[] = {{999.999, false}, {1000.0, false}, {1000.001, true}, {1100.0, true},
                 {1199.999, true}, {1200.0, false}, {1200.001, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(helper.isStationingInAxisRange(c.stationing), c.inside) << c.stationing;
    }
}

TEST(ProjectHelper, TheStationingModeOutlivesResetAndAppliesToTheNextProject) {
    const ProjectFixture a = MakeProject(L"A");
    ProjectHelper helper;
    // Set before there is a project, so setProject has to pick it up from the stored value.
    helper.setCurrentStationingCalculationMode(StationingCalculationModeTunnelmeter3d);
    helper.setProject(a.project);
    EXPECT_EQ(helper.tunnelmeterHelper().calculationMode(), StationingCalculationModeTunnelmeter3d);
    // A mode change rebuilds the tunnel-metre helper only.
    SetSearchVector(helper);
    helper.setCurrentStationingCalculationMode(StationingCalculationModeHeading);
    EXPECT_EQ(helper.tunnelmeterHelper().calculationMode(), StationingCalculationModeHeading);
    // The surviving vector proves that the setting-out helper was left alone.
    EXPECT_TRUE(HasSearchVector(helper));
    // Moves away from the default again. Otherwise a reset that fell back to the default could not
    // be told from one that kept the mode.
    helper.setCurrentStationingCalculationMode(StationingCalculationModeTunnelmeter3d);

    helper.resetProject();
    ExpectNoProject(helper);

    const ProjectFixture b = MakeProject(L"B");
    helper.setProject(b.project);
    EXPECT_EQ(helper.currentProjectName(), L"B");
    EXPECT_EQ(helper.tunnelmeterHelper().calculationMode(), StationingCalculationModeTunnelmeter3d);
    // On the sloping axis the tunnel metre runs ahead of the heading stationing.
    EXPECT_GT(helper.tunnelmeterHelper().displayStngValue(1100.0), 1100.0);
}

// Selection does not check whether the stage is already current. State held in a helper is lost,
// so a search vector has to be set again after each selection.
TEST(ProjectHelper, SelectingTheCurrentStageAgainBuildsNewHelpers) {
    const ProjectFixture f = MakeProject(L"A");
    ProjectHelper helper;
    helper.setProject(f.project);
    SetSearchVector(helper);
    ASSERT_TRUE(HasSearchVector(helper));
    helper.setCurrentConstructionStageById(L"CS1");
    EXPECT_EQ(helper.currentConstructionStage(), f.first);
    EXPECT_FALSE(HasSearchVector(helper));
}

// The state of a helper that must not change: its project, stage and (through the search vector)
// the very setting-out helper it had.
void ExpectUnchanged(const ProjectHelper& helper, const ProjectFixture& f,
                     const boost::shared_ptr<ConstructionStage>& stage) {
    // Project and stage are compared by address. A made-up stage is created anew on each lookup,
    // so a repeated selection would show up here too.
    EXPECT_EQ(helper.currentProject(), f.project);
    EXPECT_EQ(helper.currentConstructionStage(), stage);
    EXPECT_TRUE(HasSearchVector(helper));
    EXPECT_EQ(helper.axisCalculatorHelper().calculationMode(), stage->calculationMode());
    // The tunnel-metre helper is only checked for being present and usable.
    EXPECT_NO_THROW(helper.tunnelmeterHelper().displayStngValue(1100.0));
}

TEST(ProjectHelper, AFailedStageSelectionKeepsTheCurrentStageAndHelpers) {
    const ProjectFixture f = MakeProject(L"A");
    ProjectHelper helper;
    helper.setProject(f.project);
    // Moves away from the first stage, so that a fallback to the stage setProject chose would be
    // noticed.
    helper.setCurrentConstructionStageById(L"P3");
    const boost::shared_ptr<ConstructionStage> current = helper.currentConstructionStage();
    SetSearchVector(helper);

    EXPECT_EQ(ErrorOf([&] { helper.setCurrentConstructionStageById(L"P4"); }),
              "construction stage id not found");
    ExpectUnchanged(helper, f, current);

    // The stage is found, but no helper can be built on the axis any more.
    const boost::shared_ptr<IAxis> axis = f.heading->axis();
    // The type value 9 is none of the known kinds, so building a helper on this axis throws. The
    // axis is swapped in after setProject, which would have refused it.
    const boost::shared_ptr<TubeAxis> broken(new TubeAxis());
    broken->horizontalAlignment({boost::shared_ptr<HorizontalAlignmentElement>(
        new HorizontalAlignmentElement(static_cast<HorizontalAlignmentType>(9), 1000, 0, 0, 0, 0, 0, 100))});
    f.heading->axis(broken);
    // CS1 is found, so the failure comes while the helpers are built. New helpers must therefore
    // be complete before any of the old ones is replaced.
    EXPECT_EQ(ErrorOf([&] { helper.setCurrentConstructionStageById(L"CS1"); }),
              "invalid horizontal alignment type");
    // Put back first, so that the check sees the same heading as before the failed selection.
    f.heading->axis(axis);
    ExpectUnchanged(helper, f, current);
}

TEST(ProjectHelper, AFailedSetProjectKeepsThePreviousProject) {
    const ProjectFixture f = MakeProject(L"A");
    ProjectHelper helper;
    helper.setProject(f.project);
    SetSearchVector(helper);

    struct Case {
        const char* what;
        // Breaks one part of a fresh project through the pointers of its fixture.
        std::function<void(ProjectFixture&)> spoil;
        std::string error;
    };
    // The first three cases end in the same text because no stage can be reached. In the last one
    // the stage is there, and the missing axis stops the call at a later step.
    const std::vector<Case> cases = {
        {"no site", [](ProjectFixture& p) { p.project->sites({}); }, "project has no construction stage"},
        {"no heading", [](ProjectFixture& p) { p.project->sites()[0]->headings({}); },
         "project has no construction stage"},
        {"no stage", [](ProjectFixture& p) { p.heading->constructionStages({}); },
         "project has no construction stage"},
        {"no axis", [](ProjectFixture& p) { p.heading->axis(boost::shared_ptr<IAxis>()); }, "axis not set"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since spoiling changes the project for good.
        ProjectFixture other = MakeProject(L"B");
        c.spoil(other);
        EXPECT_EQ(ErrorOf([&] { helper.setProject(other.project); }), c.error) << c.what;
        // The search vector was set once before the loop, so its survival shows that none of the
        // failed calls so far replaced the helper.
        ExpectUnchanged(helper, f, f.first);
    }
    // An empty pointer is refused like the other cases and does not act as a reset.
    EXPECT_EQ(ErrorOf([&] { helper.setProject(boost::shared_ptr<Project>()); }), "project not set");
    ExpectUnchanged(helper, f, f.first);

    // Refused as a first project, it leaves no project either.
    ProjectHelper fresh;
    ProjectFixture empty = MakeProject(L"C");
    empty.heading->constructionStages({});
    EXPECT_EQ(ErrorOf([&] { fresh.setProject(empty.project); }), "project has no construction stage");
    // There is no earlier state to fall back to, so the refused project must not linger as the
    // current one.
    ExpectNoProject(fresh);
}

// The helper keeps the project alive for the helpers and stages it built; a new project releases the
// old one only after them (the address sanitizer watches every step).
TEST(ProjectHelper, KeepsTheProjectAliveAsLongAsItsHelpers) {
    ProjectHelper helper;
    {
        // The fixture ends with this block, and its pointers with it. After that only the helper
        // can keep the project alive.
        ProjectFixture f = MakeProject(L"A");
        helper.setProject(f.project);
        // This stage is in no list of the project, so the helper has to hold it itself, together
        // with the heading it refers to.
        helper.setCurrentConstructionStageById(L"CS2"); // a made-up stage
    }
    AbsoluteCoordinates point;
    // A default axis without the project's slope, so the point is not exactly 1 above the
    // project's axis. The checks below use only the profile name and the absence of an exception.
    StraightAxis().absoluteOf(1050, 0.0, 1.0, point.east, point.north, point.height);
    const AxisCoordinates onAxis = helper.quilletCalculatorHelper().calculateToAxis(point);
    // The first stage has the circle at 1050, so the name Box shows that the made-up stage is
    // still in use.
    EXPECT_EQ(helper.quilletCalculatorHelper().calculateToProfile(onAxis).profileName, L"Box");
    EXPECT_NO_THROW(helper.axisCalculatorHelper().calculateToAxis(point));

    // The fixture is a temporary and is gone after this statement, so the second project too is
    // held by the helper alone.
    helper.setProject(MakeProject(L"B").project);
    EXPECT_EQ(helper.currentProjectName(), L"B");
    EXPECT_EQ(helper.currentConstructionStage()->id(), L"CS1");
    helper.resetProject();
    ExpectNoProject(helper);
}

// Needs the file fixture for readText. It has a name of its own because googletest does not allow
// TEST and TEST_F under one suite name.
class ProjectHelperOnAProjectFile : public ProjectFileTest {};

TEST_F(ProjectHelperOnAProjectFile, SetsAReadProject) {
    ProjectHelper helper;
    // A file that cannot be read gives an empty pointer, which setProject refuses by throwing, so
    // the test cannot pass without a project.
    helper.setProject(readText(JsonFixture("full.json")));
    EXPECT_EQ(helper.currentProjectName(), L"Nordr\u00f6hre");
    EXPECT_EQ(helper.projectSource(), ProjectSourceJson);
    EXPECT_EQ(helper.currentConstructionStage()->id(), L"CS1");
    EXPECT_EQ(helper.axisCalculatorHelper().calculationMode(), AxisCalculationModeTilted);
    EXPECT_TRUE(helper.isStationingInAxisRange(100.0));
    // The last alignment element starts at 150 and is 50 long, so the axis ends at 200, and the
    // end itself counts as outside.
    EXPECT_FALSE(helper.isStationingInAxisRange(200.0));
    helper.setCurrentConstructionStageById(L"P2");
    // P2 is a profile id, so the made-up stage gives its profile at stationing 10 as well.
    EXPECT_EQ(helper.currentConstructionStage()->theoreticalProfileAtHeadingStationing(10.0)->name(), L"Box");
}

} // namespace
