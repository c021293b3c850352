// The station calculation of the station setup: identification, resection and verification with their
// log blocks and what each failure leaves; the station's stationing in the project; the last target.

#include "SetupTestSupport.h"

#include "ORX_SetupLogWriters.h"

#include "GuiKeys.h"
#include "HalAssert.h"
#include "PltDbFaults.h"
#include "ProjectTypes.h"

#include <gmock/gmock.h>

#include <limits>

using ::testing::ElementsAre;

namespace app_test {
namespace {

using ORXApplications::CResectionResult;
using ORXApplications::CSetupController;

// NaN compares false with everything, so a check written as "deviation above tolerance" would let
// it through; the verification cases below demand that it is refused.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Adds two helpers to the setup fixture: one reads back which log blocks a calculation wrote, the
// other plants deviations straight into the model so that verification can be tested without a
// resection before it.
class SetupCalculationTest : public SetupTest {
protected:
    // The headers of the station-calculation blocks among the log lines from `first` on.
    std::vector<std::string> blocksFrom(std::size_t first) const {
        // Compared against the end of a log line, so the trailing space of "Resection results: "
        // belongs to the text and must stay.
        static const std::vector<std::string> headers = {"Control points from Control Job", "Measurements",
                                                         "Matching results: MeasId, CpId",
                                                         "Resection results: "};
        std::vector<std::string> found;
        const std::vector<std::string> lines = logLines();
        for (std::size_t i = first; i < lines.size(); ++i) {
            for (const std::string& header : headers) {
                // A log line starts with a time stamp, hence the comparison of its end. The size
                // check has to come first: for a shorter line the unsigned subtraction would wrap
                // round and compare would throw.
                if (lines[i].size() >= header.size() &&
                    lines[i].compare(lines[i].size() - header.size(), header.size(), header) == 0) {
                    found.push_back(header);
                }
            }
        }
        // In log order and with repeats kept, so comparing with an expected list also catches a
        // block written twice or in the wrong place.
        return found;
    }
    void setDeviations(double east, double north, double height, double orientation) {
        CResectionResult& result = setupModel().getResectionResult();
        result.m_positionStdDev = zeplib::CZ3DCoordinate(east, north, height);
        result.m_orientationStdDev = orientation;
    }
};

// Each case starts from the same planted state, an old match for MEAS_0 and an earlier position,
// and runs the whole calculation. What survives of that state shows how far the run came: a failed
// identification keeps both, a failed resection keeps the position alone, and a failed
// verification keeps neither.
TEST_F(SetupCalculationTest, EachFailureLeavesTheBlocksWrittenSoFarAndKeepsWhatItDidNotReplace) {
    // Three more prisms stacked at one place in plan: identified, but no station in plan follows.
    const SIM::Prism stack = addPrism(scene(), "S1", gon(60.0), gon(98.0), 30.0);
    scene().prisms.push_back({"S2", stack.east, stack.north, stack.height + 1.5});
    scene().prisms.push_back({"S3", stack.east, stack.north, stack.height + 3.0});
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // The full sequence of a run that gets as far as a resection result. The two shorter lists are
    // its beginnings: a failed identification stops after two blocks, a failed resection after
    // three.
    const std::vector<std::string> all = {"Control points from Control Job", "Measurements",
                                          "Matching results: MeasId, CpId", "Resection results: "};
    const std::vector<std::string> noMatch = {all[0], all[1]};
    const std::vector<std::string> noResection = {all[0], all[1], all[2]};

    struct Case {
        const char* what;
        std::vector<std::string> aimed;
        bool withTargetsFixPoints; // else the control points lack the four targets' fix points
        // With -1.0 even a deviation of 0 is above the tolerance, so verification fails whatever
        // the resection yields.
        double coordTolerance;
        bool result;
        std::vector<std::string> blocks;
        // Whether the matching was replaced. It is separate from the result, because a run may
        // identify its targets and still fail later.
        bool identified;
        // Whether the position was replaced. In the negative tolerance case this is true while the
        // result is false: the new position stays in the model although the station is not valid.
        bool resected;
    };
    const Case cases[] = {
        {"four identified targets", {"P1", "P2", "P3", "P4"}, true, 0.01, true, all, true, true},
        {"deviations above a negative tolerance",
         {"P1", "P2", "P3", "P4"},
         true,
         -1.0,
         false,
         all,
         true,
         true},
        {"targets matching no fix point",
         {"P1", "P2", "P3", "P4"},
         false,
         0.01,
         false,
         noMatch,
         false,
         false},
        {"fewer than three targets", {"P1", "P2"}, true, 0.01, false, noMatch, false, false},
        {"fix points at one place in plan", {"S1", "S2", "S3"}, true, 0.01, false, noResection, true, false},
    };
    const zeplib::CZ3DCoordinate earlier(1.0, 2.0, 3.0);
    const SIM::Vec3 axis = axisOf(scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check after the run expects MEAS_0 to be the first target aimed at in this case, so
        // no measurement of the previous case may remain.
        setupModel().clearMeasurements();
        measureTargets(setup, c.aimed);
        if (!c.withTargetsFixPoints) {
            // Setting a point under an existing id moves it. All four land on one spot away from
            // the prisms, while the other fix points stay as they are.
            for (const char* id : {"P1", "P2", "P3", "P4"}) {
                setupModel().setControlPoint(StringC(PLT::WidenUtf8(id)),
                                             zeplib::CZ3DCoordinate(5.0, 5.0, 5.0));
            }
        } else {
            // Puts every fix point back on its prism, which also undoes the shift made by an
            // earlier case, so the cases do not depend on their order.
            for (const SIM::Prism& p : scene().prisms) {
                setupModel().setControlPoint(StringC(PLT::WidenUtf8(p.id)),
                                             zeplib::CZ3DCoordinate(p.east, p.north, p.height));
            }
        }
        setupModel().setCoordTolerance(c.coordTolerance);
        setupModel().clearMatching();
        // Planted after clearing, so it is the only match when the run begins. If "OLD" is still
        // there afterwards, identification has not touched the matching.
        setupModel().setMatchedControlPointId(StringC(L"OLD"), StringC(L"MEAS_0"));
        setupModel().getResectionResult().m_position = earlier;
        // Taken after measuring and just before the calculation, so that lines logged by the
        // preparation are not counted.
        const std::size_t first = logLines().size();

        // Starts as the opposite of what is expected; if the handler did not run the call, the
        // comparison below would fail instead of passing by chance.
        bool result = !c.result;
        inHandler([&] { result = setup->calculateStation(); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(setup->isStationValid(), c.result);
        EXPECT_EQ(blocksFrom(first), c.blocks);
        EXPECT_EQ(utf8(setupModel().getMatchedControlPointId(StringC(L"MEAS_0"))),
                  c.identified ? c.aimed[0] : "OLD");
        const zeplib::CZ3DCoordinate& position = setupModel().getResectionResult().m_position;
        EXPECT_NEAR(position.East().Double(), c.resected ? axis.x : earlier.East().Double(), kTenthMm);
        EXPECT_NEAR(position.Elevation().Double(), c.resected ? axis.z : earlier.Elevation().Double(),
                    kTenthMm);
    }
}

// The limits are inclusive: 0.01 itself is accepted, and the next larger double, which nextafter
// yields, is refused. The deviations are written into the result directly, so no measurement is
// needed.
TEST_F(SetupCalculationTest, VerificationAcceptsDeviationsUpToTheirTolerancesAndNothingElse) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    setupModel().setCoordTolerance(0.01);
    setupModel().setOriTolerance(0.002);
    const double above = std::nextafter(0.01, 1.0);
    const double oriAbove = std::nextafter(0.002, 1.0);
    struct Case {
        double east, north, height, orientation;
        bool accepted;
    };
    // Each refused row has one bad value and zeros elsewhere, so leaving out the check of a single
    // component makes a row fail. The row with minus infinity needs more than a plain "greater
    // than" comparison, which it would pass.
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.0, true},    {0.01, 0.01, 0.01, 0.002, true}, {above, 0.0, 0.0, 0.0, false},
        {0.0, above, 0.0, 0.0, false}, {0.0, 0.0, above, 0.0, false},   {0.0, 0.0, 0.0, oriAbove, false},
        {kNaN, 0.0, 0.0, 0.0, false},  {0.0, kNaN, 0.0, 0.0, false},    {0.0, 0.0, kInf, 0.0, false},
        {0.0, 0.0, 0.0, kNaN, false},  {0.0, 0.0, 0.0, kInf, false},    {-kInf, 0.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases) {
        setDeviations(c.east, c.north, c.height, c.orientation);
        EXPECT_EQ(setup->verifyResection(), c.accepted)
            << c.east << " " << c.north << " " << c.height << " " << c.orientation;
    }
}

TEST_F(SetupCalculationTest, ATargetWithoutAKnownFixPointStaysOutOfTheResection) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // P4 is aimed at twice, giving MEAS_0 to MEAS_4. The last two are the ones to be left out, and
    // the three that remain are still enough for a resection.
    measureTargets(setup, {"P1", "P2", "P3", "P4", "P4"});
    // MEAS_3 is assigned a fix point the control job does not hold, MEAS_4 none at all.
    setupModel().clearMatching();
    for (int i = 0; i < 3; ++i) {
        setupModel().setMatchedControlPointId(StringC(L"P" + std::to_wstring(i + 1)),
                                              StringC(L"MEAS_" + std::to_wstring(i)));
    }
    setupModel().setMatchedControlPointId(StringC(L"GHOST"), StringC(L"MEAS_3"));

    // Called directly instead of through calculateStation, whose identification would replace the
    // matches set by hand above. A target wrongly included with a default coordinate would pull
    // the position away from the true axis by far more than the tolerance.
    ASSERT_TRUE(setup->calculateResection());
    const SIM::Vec3 axis = axisOf(scene());
    const zeplib::CZ3DCoordinate& position = setupModel().getResectionResult().m_position;
    EXPECT_NEAR(position.East().Double(), axis.x, kTenthMm);
    EXPECT_NEAR(position.North().Double(), axis.y, kTenthMm);
    EXPECT_NEAR(angleDifference(setupModel().getResectionResult().m_orientation, omega()), 0.0, gon(1e-5));
    // The lookups made during the resection must not insert anything: the control job still has
    // its six points, and the matches are the three good ones plus GHOST, with no empty entry for
    // MEAS_4.
    EXPECT_EQ(setupModel().getNumberOfControlPoints(), 6);
    EXPECT_FALSE(setupModel().hasControlPoint(StringC(L"GHOST")));
    EXPECT_EQ(setupModel().getNumberOfMatches(), 4);

    const std::size_t first = logLines().size();
    ORXApplications::logSetupMatching(setupModel());
    const std::vector<std::string> lines = logLines();
    // One header and five measurements make six lines, so MEAS_3 is at offset 4 and MEAS_4 at
    // offset 5. An unmatched measurement is listed too, with nothing after the arrow.
    ASSERT_EQ(lines.size(), first + 6);
    EXPECT_EQ(lines[first + 4], stampNow() + "MEAS_3 -> GHOST");
    EXPECT_EQ(lines[first + 5], stampNow() + "MEAS_4 -> ");
}

TEST_F(SetupCalculationTest, TheStationingIsTheDisplayedOneOfTheProjectAndAFailedConversionHidesIt) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    // On the fixture's axis: 50 m along the straight heading north from (2000, 5000), where the gradient
    // is a constant 1 %, so the 3-D tunnel metre is 50 · √(1 + 0.01²).
    CResectionResult& result = setupModel().getResectionResult();
    // The reference leads into the model, so assigning here and in the loop below changes the
    // position that the controller converts.
    result.m_position = zeplib::CZ3DCoordinate(2000.5, 5050.0, 401.0);
    EXPECT_FALSE(setup->calculateStationStationing()) << "no project";
    EXPECT_FALSE(setup->isStationingValid());
    EXPECT_EQ(setup->getStationing(), 0.0);

    loadTunnel();
    struct Case {
        ORXApplicationsBusiness::StationingCalculationMode mode;
        zeplib::CZ3DCoordinate position;
        bool valid;
        double stationing;
    };
    // The two modes differ by only 2.5 mm here, 50.0025 against 50, which the tolerance of 1e-6
    // still tells apart. The point far from the axis comes last, so the validity left by the
    // successful cases has to be withdrawn.
    const Case cases[] = {
        {ORXApplicationsBusiness::StationingCalculationModeHeading, {2000.5, 5050.0, 401.0}, true, 50.0},
        {ORXApplicationsBusiness::StationingCalculationModeTunnelmeter3d,
         {2000.5, 5050.0, 401.0},
         true,
         50.0 * std::sqrt(1.0001)},
        {ORXApplicationsBusiness::StationingCalculationModeHeading, {9000.0, 9000.0, 0.0}, false, 0.0},
    };
    for (const Case& c : cases) {
        projectHelper().setCurrentStationingCalculationMode(c.mode);
        result.m_position = c.position;
        EXPECT_EQ(setup->calculateStationStationing(), c.valid);
        EXPECT_EQ(setup->isStationingValid(), c.valid);
        if (c.valid) {
            EXPECT_NEAR(setup->getStationing(), c.stationing, 1e-6);
        }
    }
}

TEST_F(SetupCalculationTest, TheLastTargetIsTheLastIdInTextOrderForTheCheckAndTheTelescope) {
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    StringC id;
    setup->getLastTargetPointId(id);
    EXPECT_EQ(utf8(id), "UNDEFINED");

    // Eleven targets are needed to tell text order from numeric order: MEAS_10 sorts before
    // MEAS_2, which leaves MEAS_9 as the last id although MEAS_10 was stored last.
    for (int i = 0; i <= 10; ++i) {
        TPI::MeasDataC target;
        target.SetHz(0.5 + 0.1 * i);
        target.SetV(gon(95.0 + i));
        const StringC measurement(L"MEAS_" + std::to_wstring(i));
        setupModel().setMeasurement(measurement, target);
        setupModel().setMatchedControlPointId(StringC(L"F" + std::to_wstring(i)), measurement);
    }
    setup->getLastTargetPointId(id);
    EXPECT_EQ(utf8(id), "F9");
    const auto mark = PLT::Journal::mark();
    inHandler([setup] { setup->aimAtLastTarget(); });
    EXPECT_THAT(steps(mark, "MeasRequestC::SetPositioningOption"),
                ElementsAre("MeasRequestC::SetPositioningOption(true)"));
    // Gives the telescope time to finish its turn. It must then point at target 9: Hz 0.5 + 0.1 ·
    // 9 = 1.4 and V 95 + 9 = 104 gon.
    driver().advance(10000);
    EXPECT_TRUE(TPI::LaserPointer::IsOn());
    EXPECT_NEAR(SIM::Instrument::telescopeHz(), 0.5 + 0.9, 1e-9);
    EXPECT_NEAR(SIM::Instrument::telescopeV(), gon(104.0), 1e-9);
}

TEST_F(SetupCalculationTest, TheControlJobReplacesTheFixPointsAndAnUnreadableOneLeavesNone) {
    // Set before the setup is opened, because opening it already reads the control job and shows
    // the message with the number of points.
    const auto mark = PLT::Journal::mark();
    CSetupController* setup = openSetup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setupModel().getNumberOfControlPoints(), 6);
    EXPECT_THAT(steps(mark, "BaseDialogC::ShowMsg"),
                ::testing::Contains("BaseDialogC::ShowMsg(CSetupMenu, \"6 " + appText(257) + "\")"));
    EXPECT_TRUE(driver().modals().empty()) << "six fix points are enough";

    // Drops earlier assertions, so that the count of one below belongs to the failed read alone.
    PLT::Assertions::clear();
    PLT::DbFaults::failAvailability(2);
    bool read = true;
    inHandler([&] { read = setup->readControlPoints(); });
    EXPECT_FALSE(read);
    // The six points from the successful read are gone as well: a failed read does not fall back
    // on the old ones.
    EXPECT_EQ(setupModel().getNumberOfControlPoints(), 0);
    ASSERT_EQ(PLT::Assertions::count(), 1u);
    EXPECT_EQ(PLT::Assertions::all()[0].source, "ORX_SetupController");
    // Pins the assertion to its line in the controller's source, so an edit there that moves this
    // line needs the number changed here too.
    EXPECT_EQ(PLT::Assertions::all()[0].line, 571);

    // Too few fix points, or too many, are only warned of.
    struct Case {
        int fixPoints;
        int text;
    };
    // Three points are too few and 501 too many, each with a text of its own; the six of the
    // control job raised no message.
    for (const Case c : {Case{3, 258}, Case{501, 265}}) {
        setupModel().clearControlPoints();
        for (int i = 0; i < c.fixPoints; ++i) {
            setupModel().setControlPoint(StringC(L"F" + std::to_wstring(i)),
                                         zeplib::CZ3DCoordinate(i, 0.0, 0.0));
        }
        // The answer is given in advance because the message is modal and opens inside the handler
        // call that follows.
        driver().answer(GUI::MSGRES_OK);
        inHandler([setup] { setup->checkNumberOfControlPoints(); });
        ASSERT_FALSE(driver().modals().empty());
        const PLT::Driver::Modal& shown = driver().modals().back();
        EXPECT_EQ(shown.type, 3);
        EXPECT_EQ(shown.number, 6858);
        EXPECT_EQ(shown.buttons, 2);
        EXPECT_EQ(shown.text, appText(c.text));
    }
}

} // namespace
} // namespace app_test
