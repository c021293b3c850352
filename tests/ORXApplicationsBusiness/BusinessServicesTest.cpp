// The business library's services as the applications use them, one case per service, through the
// exported headers only: the model's read accessors (on an imported project), the calculator
// helpers, the project folder and string helpers, the configuration backup, the setting-out job
// configuration and the sortable lists.

#include "BusinessFileTest.h"
#include "BusinessTestSupport.h"

#include "AxisCalculatorHelper.h"
#include "CSetoutJobConfig.h"
#include "ORX_Vectors.h"
#include "ProjectPersistencyHelper.h"
#include "QuilletCalculatorHelper.h"
#include "SetoutCalculatorHelper.h"
#include "StringHelper.h"
#include "TpsMeasConfigBackup.h"
#include "TunnelmeterHelper.h"
#include "XmlImportProject.h"

#include <HalAssert.h>
#include <TpiFacade.h>
#include <TpiMeasConfig.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace business_test;
using namespace ORXApplicationsData;

// Exercises the library along its main paths: importing project files, converting coordinates,
// restoring device settings, copying a job configuration and choosing a sort order. Tests on
// BusinessServicesTest get their own platform data directory, and importFixture puts an XML file
// there before reading it as a project. BusinessCalculatorServicesTest needs no files: it builds a
// flat, straight tube in memory and passes one known point through the calculators. The laser
// pointer and the assertion record are state outside the fixtures, so the tests that use them set
// or clear them first.
constexpr double kMm = 1e-3;

class BusinessServicesTest : public BusinessFileTest {
protected:
    // Copies the XML file unchanged, in binary mode, into the test's own data directory and
    // imports it from there by its wide device path. The result may be null, so callers assert it
    // before use.
    boost::shared_ptr<Project> importFixture(const std::string& name) {
        std::ifstream in(std::string(ORX_BUSINESS_HELPERS_FIXTURES) + "/xml/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        writeFile("orx/" + name, text.str());
        // The file was written under orx/ and is read under ORX\, so this relies on the platform
        // resolving both spellings to the same folder.
        return XmlImportProject().readProject(data() + L"ORX\\" + StringHelper::toStdWString(name));
    }
};

TEST_F(BusinessServicesTest, ModelReadAccessorsOfAnImportedProject) {
    const boost::shared_ptr<Project> project = importFixture("tube.xml");
    ASSERT_TRUE(project);
    EXPECT_EQ(project->fileName(), L"tube.xml");
    // These references point into the project's object tree, so project must stay alive while they
    // are used.
    const Heading& heading = *project->sites()[0]->headings()[0];
    const ConstructionStage& stage = *heading.constructionStages()[0];
    EXPECT_EQ(stage.id(), L"-9999");
    EXPECT_EQ(stage.name(), L"-9999");
    EXPECT_EQ(stage.calculationMode(), AxisCalculationModeVertical);
    EXPECT_FALSE(stage.artifical());
    const TheoreticalProfile& round = *stage.theoreticalProfiles()[0];
    EXPECT_EQ(round.id(), L"P1");
    EXPECT_EQ(round.name(), L"Round");
    const TheoreticalProfileElement& arc = *round.elements()[0];
    EXPECT_EQ(arc.type(), TheoreticalProfileElementArc);
    // Start (-3, 0), end (3, 0) and radius 3: the chord of 6 equals the diameter, so the arc is a
    // half circle. Comparing vectors checks the five numbers at once.
    EXPECT_EQ(std::vector<double>({arc.startX(), arc.startY(), arc.endX(), arc.endY(), arc.radius()}),
              std::vector<double>({-3.0, 0.0, 3.0, 0.0, 3.0}));
    EXPECT_EQ(round.elements()[1]->radius(), 0.0) << "a straight";
    EXPECT_EQ(stage.theoreticalSectionsDefinition()[1]->startStationing(), 100.0);
    EXPECT_EQ(stage.theoreticalSectionsDefinition()[1]->endStationing(), 200.0);
    EXPECT_EQ(stage.transverseSlopeDefinition()[0]->startStationing(), 0.0);
    EXPECT_EQ(stage.transverseSlopeDefinition()[0]->endStationing(), 150.0);

    // Where the stage holds a profile, and the slope in percent, interpolated on a linear run.
    EXPECT_EQ(stage.theoreticalProfileAtHeadingStationing(50.0), stage.theoreticalProfiles()[0]);
    EXPECT_FALSE(stage.theoreticalProfileAtHeadingStationing(250.0)) << "no section there";
    // 75 is the middle of the element from 0 to 150, so 2.75 is the mean of its two end slopes.
    EXPECT_NEAR(stage.transverseSlopeAtHeadingStationing(75.0), 2.75, 1e-12);
    EXPECT_EQ(stage.transverseSlopeAtHeadingStationing(400.0), 0.0) << "outside every element";

    const auto tube = boost::dynamic_pointer_cast<TubeAxis>(heading.axis());
    // The cast gives null for an axis of another kind, and the assertion then stops the test
    // before the pointer is used.
    ASSERT_TRUE(tube);
    EXPECT_EQ(tube->name(), L"");
    EXPECT_EQ(tube->horizontalAlignment()[1]->startStationing(), 100.0);
    EXPECT_NEAR(tube->horizontalAlignment()[0]->length(), 100.0, kMm);
    EXPECT_EQ(tube->verticalAlignment()[2]->stationing(), 307.0796326794897);
    EXPECT_NEAR(tube->definedRangeStart(), 0.0, kMm);
    EXPECT_GT(tube->definedRangeEnd(), 257.0);

    // The second import goes into the same data directory under another name, and the first
    // project stays loaded beside it.
    const boost::shared_ptr<Project> shaftProject = importFixture("shaft.xml");
    ASSERT_TRUE(shaftProject);
    const auto shaft =
        boost::dynamic_pointer_cast<ShaftAxis>(shaftProject->sites()[0]->headings()[0]->axis());
    ASSERT_TRUE(shaft);
    EXPECT_EQ(shaft->shaftAlignment()->startEast(), 601000.25);
    EXPECT_EQ(shaft->shaftAlignment()->startNorth(), 5201000.75);
    EXPECT_EQ(shaft->shaftAlignment()->startHeight(), -10000.0);
}

// A level axis from 1000 to 1200 m with one circular profile, radius 2.5 about a centre 1.5 above
// the axis, over the whole length. The point called inside is within the stationing range but
// outside the circle; behind lies 100 m before the start and makes conversions fail.
class BusinessCalculatorServicesTest : public ::testing::Test {
protected:
    BusinessCalculatorServicesTest() {
        fixture = TubeStage(axis);
        ConstructionStage& stage = *fixture.stage;
        profile = CircleProfile(stage, L"Round", L"R", 2.5, 1.5);
        stage.theoreticalProfiles({profile});
        stage.theoreticalSectionsDefinition(
            {Section(TheoreticalSectionConstant, 1000, 1200, profile, profile)});
        axis.absoluteOf(1080.0, 1.5, 4.0, inside.east, inside.north, inside.height);
        axis.absoluteOf(900.0, 0.0, 0.0, behind.east, behind.north, behind.height);
    }

    static void expectNear(const AxisCoordinates& a, const AxisCoordinates& b) {
        EXPECT_NEAR(a.stationing, b.stationing, kTight);
        EXPECT_NEAR(a.x, b.x, kTight);
        EXPECT_NEAR(a.y, b.y, kTight);
    }
    static void expectNear(const AbsoluteCoordinates& a, const AbsoluteCoordinates& b) {
        EXPECT_NEAR(a.east, b.east, kTight);
        EXPECT_NEAR(a.north, b.north, kTight);
        EXPECT_NEAR(a.height, b.height, kTight);
    }

    StraightAxis axis;
    StageFixture fixture;
    boost::shared_ptr<TheoreticalProfile> profile;
    AbsoluteCoordinates inside;
    AbsoluteCoordinates behind;
    // Must match the numbers the constructor passes to absoluteOf for inside, because the tests
    // treat the two as the same point.
    const AxisCoordinates insideAxis{1080.0, 1.5, 4.0};
};

TEST_F(BusinessCalculatorServicesTest, AxisCalculatorHelper) {
    const AxisCalculatorHelper helper(fixture.stage->axisDefinition(), AxisCalculationModeVertical);
    expectNear(helper.calculateToAxis(inside), insideAxis);
    EXPECT_EQ(ErrorOf([&] { helper.calculateToAxis(behind); }), "absCoordsToAxisCoords2d failed");
    AxisCoordinates untouched(1.0, 2.0, 3.0);
    EXPECT_FALSE(helper.tryCalculateToAxis(behind, untouched));
    AxisPointCalculationResults full;
    // Asserted, not just expected, because the checks below read the record this call fills.
    ASSERT_TRUE(helper.tryCalculateAxisPointFullResults(inside, full));
    expectNear(full.axisCoordinates, insideAxis);
    EXPECT_NEAR(full.azimuth, axis.azimuth, kTight);
    EXPECT_EQ(full.transSlopePercent, 0.0);
    EXPECT_EQ(full.radius, 0.0);
    EXPECT_FALSE(helper.tryCalculateAxisPointFullResults(behind, full));
}

TEST_F(BusinessCalculatorServicesTest, QuilletCalculatorHelper) {
    const QuilletCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    EXPECT_EQ(helper.calcuationMode(), AxisCalculationModeVertical);
    AxisPointCalculationResults full;
    ASSERT_TRUE(helper.tryCalculateAxisPointFullResults(inside, full));
    ProfileCalculationResults toProfile;
    // Takes the full result from the step before, so the axis conversion must have succeeded
    // first.
    ASSERT_TRUE(helper.tryCalculateToProfile(full, toProfile));
    // The point is 1.5 to the side and 4.0 - 1.5 = 2.5 above the centre: hypot(1.5, 2.5) is about
    // 2.915, which leaves about 0.415 m outside the radius of 2.5.
    EXPECT_NEAR(toProfile.distance, std::hypot(1.5, 2.5) - 2.5, kMm) << "positive outside";
    EXPECT_EQ(toProfile.profileName, L"Round");
    AbsoluteCoordinates back;
    // The way back starts from the known axis coordinates, not from the result above, so an error
    // in one direction cannot cancel one in the other.
    ASSERT_TRUE(helper.tryCalculateToAbsolute(insideAxis, back));
    expectNear(back, inside);
    EXPECT_FALSE(helper.tryCalculateAxisPointFullResults(behind, full));
}

TEST_F(BusinessCalculatorServicesTest, SetoutCalculatorHelper) {
    const SetoutCalculatorHelper helper(fixture.stage, AxisCalculationModeVertical);
    AxisCoordinates onAxis;
    ASSERT_TRUE(helper.tryCalculateToAxis(inside, onAxis));
    expectNear(onAxis, insideAxis);
    AbsoluteCoordinates back;
    ASSERT_TRUE(helper.tryCalculateToAbsolute(insideAxis, back));
    expectNear(back, inside);
    EXPECT_FALSE(helper.tryCalculateToAxis(behind, onAxis));
}

TEST_F(BusinessCalculatorServicesTest, TunnelmeterHelper) {
    // In heading mode the values pass through unchanged, negative ones included, which is why the
    // checks compare exactly.
    TunnelmeterHelper helper(fixture.stage->axisDefinition(), StationingCalculationModeHeading);
    EXPECT_FALSE(helper.is3dTunnelMeterUsed());
    EXPECT_EQ(helper.displayStngValue(1050.0), 1050.0);
    EXPECT_EQ(helper.internalStngValue(1050.0), 1050.0);
    EXPECT_EQ(helper.displaySignSensitiveValue(-3.25), -3.25);
    EXPECT_EQ(helper.internalSignSensitiveValue(-3.25), -3.25);
    helper.setStationingCalculationMode(StationingCalculationModeTunnelmeter3d);
    EXPECT_TRUE(helper.is3dTunnelMeterUsed());
    // Display and internal conversion must undo each other; the tunnel metre value itself is not
    // checked here.
    EXPECT_NEAR(helper.internalStngValue(helper.displayStngValue(1050.0)), 1050.0, kMm);
    // The setter accepts a value outside the known modes without complaint. The error appears only
    // at the next conversion.
    helper.setStationingCalculationMode(static_cast<StationingCalculationMode>(7));
    EXPECT_EQ(ErrorOf([&] { helper.displayStngValue(1050.0); }), "invalid stationing mode");
}

TEST_F(BusinessServicesTest, ProjectFolderAndStringHelpers) {
    writeFile("orx/Tunnel.qv7mm", "{}");
    writeFile("orx/notes.txt", "");
    // Comparing the whole list also shows that notes.txt is left out and that names come without
    // their folder.
    EXPECT_EQ(ProjectPersistencyHelper::loadableProjects(), std::vector<std::wstring>{L"Tunnel.qv7mm"});

    // The literal is split because a hex escape takes in every hex digit that follows: the b of
    // "bergang" would otherwise become part of \xbc. The expected bytes are the UTF-8 form of the
    // u umlaut.
    EXPECT_EQ(StringHelper::toStdString(StringC(L"Ost\u00fcbergang")), "Ost\xc3\xbc"
                                                                       "bergang");
    EXPECT_EQ(StringHelper::toStdWString(StringC(L"Portal")), L"Portal");
    EXPECT_EQ(StringHelper::toStdWString(-9999), L"-9999");
    EXPECT_EQ(StringHelper::toRerezString(std::wstring(L"Firste")).StdString(), L"Firste");
}

TEST_F(BusinessServicesTest, BackupHoldsTheLaserPointerAndRestoreSetsItBack) {
    TPI::LaserPointer::SwitchOn();
    // backup() returns a raw pointer that the caller owns, hence the unique_ptr.
    const std::unique_ptr<TpsMeasConfigBackup> backup(TpsMeasConfigBackup::backup());
    // Switching off in between is what gives the test its meaning: without it the pointer would
    // still be on even if restore did nothing.
    TPI::LaserPointer::SwitchOff();
    backup->restore();
    EXPECT_TRUE(TPI::LaserPointer::IsOn());
}

TEST_F(BusinessServicesTest, SetoutJobConfigurationDefaultsAndCopy) {
    CSetoutJobConfig config;
    EXPECT_TRUE(config.getName().IsEmpty());
    EXPECT_EQ(config.getControlMode(), TControlMode::Active);
    EXPECT_EQ(config.getMeasKind(), TEdmKind::Reflectorless);
    EXPECT_EQ(config.getOperationMode(), TOperationMode::Manual);
    EXPECT_EQ(config.getRepeatMode(), TRepeatMode::Standard);
    EXPECT_EQ(config.getVerticalMode(), TVerticalMode::Vertical);
    EXPECT_EQ(config.getXSlopeMode(), TSlopeMethod::None);
    EXPECT_EQ(config.getNumberOfIterations(), 2);
    EXPECT_EQ(config.getWaitTime(), 5);
    EXPECT_EQ(config.getTolerance(), 0.02);
    EXPECT_EQ(config.getXManualSlope(), 0.0);
    EXPECT_EQ(config.getPrismHeight(), 0.0);
    EXPECT_EQ(config.getConfigCPReflector().StdString(), L"Rerez Circ Prism");

    // Each value set here differs from the default checked above, for example wait time 30 against
    // 5 and tolerance 0.01 against 0.02, so a member forgotten by the assignment would show its
    // old value.
    CSetoutJobConfig edited;
    edited.setMeasKind(TEdmKind::Infrared);
    edited.setOperationMode(TOperationMode::Automatic);
    edited.setNumberOfIterations(4);
    edited.setWaitTime(30);
    edited.setTolerance(0.01);
    edited.setPrismHeight(1.8);
    edited.setConfigCPReflector(StringC(L"Tape"));
    // Assigns over an existing object, so this tests copy assignment and not the copy constructor.
    config = edited;
    EXPECT_EQ(config.getMeasKind(), TEdmKind::Infrared);
    EXPECT_EQ(config.getOperationMode(), TOperationMode::Automatic);
    EXPECT_EQ(config.getNumberOfIterations(), 4);
    EXPECT_EQ(config.getWaitTime(), 30);
    EXPECT_EQ(config.getTolerance(), 0.01);
    EXPECT_EQ(config.getPrismHeight(), 1.8);
    EXPECT_EQ(config.getConfigCPReflector().StdString(), L"Tape");
}

// An element that names the compare operation it was asked for.
struct Named : ORXApplications::CArrayElement {
    // Not owned: the string must outlive the element, and several elements may write to the same
    // one.
    std::string* asked;
    explicit Named(std::string* record) : asked(record) {}
    bool compareInvalidAtEnd(CArrayElement*) override { return note("InvalidAtEnd"); }
    bool compareDeroleAscInvalidAtEnd(CArrayElement*) override { return note("DeroleAscInvalidAtEnd"); }
    bool compareDeroleDescInvalidAtEnd(CArrayElement*) override { return note("DeroleDescInvalidAtEnd"); }
    bool compareStngAsc(CArrayElement*) override { return note("StngAsc"); }
    // The compare operations all end here. They answer false, so the recorded name is the only
    // thing that tells them apart.
    bool note(const char* name) {
        *asked = name;
        return false;
    }
};

TEST_F(BusinessServicesTest, SortableListsPickTheirCompareByModeAndCheckIndices) {
    using ORXApplications::CMP_ARRAY_ELEMENT;
    // Declared before the elements that keep its address, so it is destroyed after them.
    std::string asked;
    Named a(&asked);
    Named b(&asked);
    const struct {
        CMP_ARRAY_ELEMENT::SortModeT mode;
        const char* compare;
    } cases[] = {{CMP_ARRAY_ELEMENT::InvalidAtEnd, "InvalidAtEnd"},
                 {CMP_ARRAY_ELEMENT::DeroleAscInvalidAtEnd, "DeroleAscInvalidAtEnd"},
                 {CMP_ARRAY_ELEMENT::DeroleDescInvalidAtEnd, "DeroleDescInvalidAtEnd"},
                 {CMP_ARRAY_ELEMENT::StngAsc, "StngAsc"}};
    for (const auto& c : cases) {
        // Without this, a mode that called no compare operation could pass on the name left by the
        // round before.
        asked.clear();
        // Builds the comparator for one mode and calls it at once, the way a sort would, with
        // pointers to two elements.
        CMP_ARRAY_ELEMENT(c.mode)(&a, &b);
        EXPECT_EQ(asked, c.compare) << c.mode;
    }

    // Reports from earlier code would upset the exact count and the positions checked below.
    PLT::Assertions::clear();
    ORXApplications::CArrayElement base;
    // The base class has no ordering of its own: the call reports an assertion and answers true.
    // That is the first of the three reports.
    EXPECT_TRUE(base.compareStngAsc(&a));
    ORXApplications::CPtrArray<Named*> list;
    EXPECT_EQ(list.add(new Named(&asked)), 0);
    // The list holds one element, so index 1 is just past the end: the call reports and returns
    // null instead of reading beyond it.
    EXPECT_EQ(list.elementAt(1), nullptr);
    // A negative index is refused with a report as well, the third one.
    EXPECT_FALSE(list.removeAt(-1));
    const std::vector<PLT::AssertionRecord> reports = PLT::Assertions::all();
    // Has to stop the test on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].expression, "false");
    // The report holds the source text of the checked condition, so renaming a variable or
    // changing the spacing in that condition breaks this comparison.
    EXPECT_EQ(reports[1].expression, "nIndex>=0&&nIndex<m_VECTOR.size()");
    EXPECT_EQ(reports[2].expression, "nIndex>=0&&nIndex<m_VECTOR.size()");
    // The refused removal left the one element in place.
    EXPECT_EQ(list.size(), 1);
}

} // namespace
