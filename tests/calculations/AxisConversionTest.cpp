// The conversions between absolute and axis coordinates on an alignment model: the tilting
// profile, the transverse slope and its modes, 3-D against 2-D, the iteration's limit, the flags
// of the record, bad input, the frame functions, and round trips on a mixed axis.

#include "alignment/AxisConversions.h"
#include "axis/AxisDefinitionImpl.h"

#include "AxisTestSupport.h"
#include "CalculationsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace ORX::Calculations;
using calculations_test::kInf;
using calculations_test::kNaN;
using calculations_test::kPi;
using ORXApplications::CTunnelPoint;

namespace {

// Tests absToAxis2d, absToAxis3d, axisToAbs2d and axisToAbs3d on a CAlignmentModel directly,
// without going through AxisCalculator. StraightModel supplies axes simple enough to derive the
// expected numbers by hand, and a mixed axis covers the other shapes. ToAxis and ToAbs hide the
// record and coordinate types behind plain structs, and take a caller's record where its flags or
// its slope matter. Many tests convert to the axis and back and compare with the starting point.
// The 3-D conversion is a search with a stopping rule, so its round trips on a grade are held to a
// wider tolerance than the 2-D ones.
constexpr double kClose = 1e-9;
// cos(atan 0.1) and sin(atan 0.1) cos(atan 0.1), to the digits given.
constexpr double kCos10 = 0.99503719;
// A point 1 m plumb above a 10 % grade has its perpendicular foot sin(atan 0.1) further along the
// slope, which is sin * cos = 0.1 / 1.01 further in plan.
constexpr double kShift10 = 0.0990099;
// Half a unit in the eighth decimal, the most by which the rounded kCos10 can be off.
constexpr double kFigure = 5e-9;

// A straight axis heading north from (0, 0) at stationing 0 over 200 m, the grade line by its
// kinks, and a constant transverse slope (percent) when not 0.
struct StraightModel {
    // The model is part of this definition, so a reference obtained from model() is valid only as
    // long as the StraightModel lives.
    AxisDefinitionImpl definition;
    explicit StraightModel(const std::vector<std::pair<double, double>>& kinks, double transSlope = 0.0) {
        definition.setAxisType(AxisDefinitionImpl::HoralVeralAxis);
        definition.addHoralSegmentStraight(0.0, 0.0, 0.0, 0.0, 200.0);
        for (const auto& k : kinks) {
            definition.addVeralPointKink(k.first, k.second);
        }
        // A slope of 0 adds no segment at all, so these axes have no transverse slope defined
        // rather than one of zero.
        if (transSlope != 0.0) {
            definition.addTransSlopeSegmentConstant(0.0, 200.0, transSlope);
        }
    }
    CAlignmentModel& model() { return definition.model(); }
};

// Axis3 and Abs3 both hold three doubles but stay separate types, so that the compiler rejects one
// in place of the other and Near can be overloaded.
struct Axis3 {
    double s, x, y;
};

struct Abs3 {
    double e, n, h;
};

// Runs one conversion to the axis and copies stationing and offsets out of the record. A caller
// passes its own record to look at the flags or the slope afterwards.
bool ToAxis(CAlignmentModel& model, const Abs3& q, const CProjectionOptions& options, bool use3d, Axis3& out,
            CTunnelPoint* record = nullptr) {
    // The record is filled in place: its assignment would not pass on the plan-valid flag.
    CTunnelPoint local;
    CTunnelPoint& tp = record != nullptr ? *record : local;
    const zeplib::CZ3DCoordinate c(q.e, q.n, q.h);
    const bool ok = use3d ? absToAxis3d(model, c, tp, options) : absToAxis2d(model, c, tp, options);
    // Copied on failure too, so out means something only when the result is true.
    out = {tp.getStationing(), tp.getAxisX(), tp.getAxisY()};
    return ok;
}

// The counterpart of ToAxis. It sets only the stationing and the offsets of the record, so a
// record passed in from an earlier ToAxis keeps its other fields going into the conversion.
bool ToAbs(CAlignmentModel& model, const Axis3& a, const CProjectionOptions& options, bool use3d, Abs3& out,
           CTunnelPoint* record = nullptr) {
    CTunnelPoint local;
    CTunnelPoint& tp = record != nullptr ? *record : local;
    tp.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(a.s);
    // The coordinate field carries the offsets here, x in the place of east and y in the place of
    // north, not a position in plan.
    tp.m_AxisPoint.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(a.x, a.y);
    zeplib::CZ3DCoordinate c;
    const bool ok = use3d ? axisToAbs3d(model, tp, c, options) : axisToAbs2d(model, tp, c, options);
    out = {c.East().Double(), c.North().Double(), c.Elevation().Double()};
    return ok;
}

::testing::AssertionResult Near(const Axis3& a, double s, double x, double y, double tolerance) {
    return calculations_test::Near3(a.s, a.x, a.y, s, x, y, tolerance);
}

::testing::AssertionResult Near(const Abs3& a, const Abs3& b, double tolerance) {
    return calculations_test::Near3(a.e, a.n, a.h, b.e, b.n, b.h, tolerance);
}

// Both constants take the transverse slope from the model. The last argument is a slope that
// counts only with SlopeFromValue, so its 0 has no effect here.
const CProjectionOptions kVertical(CProjectionOptions::VerticalProfile, CProjectionOptions::SlopeFromChain,
                                   0.0);
const CProjectionOptions kTilting(CProjectionOptions::TiltingProfile, CProjectionOptions::SlopeFromChain,
                                  0.0);

} // namespace

TEST(AxisConversion, TiltingProfileMeasuresTheOffsetPerpendicularToTheGrade) {
    StraightModel axis({{0.0, 100.0}, {200.0, 120.0}}); // 10 %
    // At stationing 50 the axis is at 100 + 0.1 * 50 = 105, and the point at 107.
    const Abs3 q{3.0, 50.0, 107.0};                     // 2 m plumb above the axis
    Axis3 a{};
    ASSERT_TRUE(ToAxis(axis.model(), q, kTilting, false, a));
    // The tilted offset is 2 * cos(atan 0.1) = 1.99007, while the stationing remains that of the
    // plan foot, 50. The error of the rounded constant is doubled along with it, hence twice
    // kFigure.
    EXPECT_TRUE(Near(a, 50.0, 3.0, 2.0 * kCos10, 2.0 * kFigure));
    Axis3 plumb{};
    ASSERT_TRUE(ToAxis(axis.model(), q, kVertical, false, plumb));
    EXPECT_TRUE(Near(plumb, 50.0, 3.0, 2.0, kClose));
    Abs3 back{};
    // The way back has to use the same options: an offset measured perpendicular to the grade and
    // read as a plumb one would give a height about 1 cm too low.
    ASSERT_TRUE(ToAbs(axis.model(), a, kTilting, false, back));
    EXPECT_TRUE(Near(back, q, kClose));
}

TEST(AxisConversion, TransverseSlopeTurnsTheOffsets) {
    struct Case {
        double percent;
        double x, y; // the offsets of the point (2 m right, level with the axis)
    } cases[] = {
        {100.0, std::sqrt(2.0), std::sqrt(2.0)},
        {-100.0, std::sqrt(2.0), -std::sqrt(2.0)},
        {1e-6, 2.0, 0.0}, // its angle lies below 2^-23: not turned at all
    };
    // A slope of 100 % is 45 degrees, so the offsets (2, 0) become (2 cos 45, 2 sin 45) = (1.414,
    // 1.414); with -100 % only y changes its sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "transverse slope " << c.percent << " %");
        StraightModel axis({{0.0, 100.0}, {200.0, 100.0}}, c.percent);
        const Abs3 q{2.0, 50.0, 100.0};
        for (const bool use3d : {false, true}) {
            Axis3 a{};
            ASSERT_TRUE(ToAxis(axis.model(), q, kVertical, use3d, a));
            // The percentage comes unchanged from the table, so the exact comparison picks out
            // that one case.
            if (c.percent == 1e-6) {
                // Turned by its angle of 1e-8 the point would move by 2e-8 m.
                EXPECT_NEAR(a.y, 0.0, 1e-13);
            }
            EXPECT_TRUE(Near(a, 50.0, c.x, c.y, kClose)) << (use3d ? "3-D" : "2-D");
            Abs3 back{};
            ASSERT_TRUE(ToAbs(axis.model(), a, kVertical, use3d, back));
            EXPECT_TRUE(Near(back, q, kClose)) << (use3d ? "3-D" : "2-D");
        }
    }
}

// Each mode is run in both directions. The axis is level, so plumb and perpendicular offsets
// coincide and the cases differ only in the transverse slope. The value -7 is passed in all of
// them and may take effect only with SlopeFromValue.
TEST(AxisConversion, TransverseSlopeModesInBothDirections) {
    StraightModel axis({{0.0, 100.0}, {200.0, 100.0}}, 4.0);
    const Abs3 q{2.0, 50.0, 101.0};
    struct Case {
        CProjectionOptions options;
        double percent; // the slope used and reported
    } cases[] = {
        {CProjectionOptions(1, CProjectionOptions::SlopeFromChain, -7.0), 4.0},
        {CProjectionOptions(1, CProjectionOptions::NoSlope, -7.0), 0.0},
        {CProjectionOptions(1, CProjectionOptions::SlopeFromValue, -7.0), -7.0},
    };
    for (const Case& c : cases) {
        for (const bool use3d : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << c.options.m_nTransSlopeMode << (use3d ? ", 3-D" : ", 2-D"));
            double x = 2.0, y = 1.0;
            // The expected offsets are (2, 1) turned by the angle of the slope. For 4 % the angle
            // is atan(0.04), with cos 0.9992 and sin 0.03997, which gives x = 1.9584 and y =
            // 1.0791.
            const double turn = std::atan2(c.percent, 100.0);
            // Kept in a variable of its own because the next line still needs the unturned x.
            const double rx = x * std::cos(turn) - y * std::sin(turn);
            y = x * std::sin(turn) + y * std::cos(turn);
            x = rx;
            Axis3 a{};
            CTunnelPoint record;
            ASSERT_TRUE(ToAxis(axis.model(), q, c.options, use3d, a, &record));
            EXPECT_TRUE(Near(a, 50.0, x, y, kClose));
            EXPECT_NEAR(record.getTransSlopePercent(), c.percent, kClose);
            Abs3 back{};
            // Uses the record that ToAxis has just filled, so the conversion back starts from a
            // complete record and not from a fresh one.
            ASSERT_TRUE(ToAbs(axis.model(), a, c.options, use3d, back, &record));
            EXPECT_TRUE(Near(back, q, kClose));
            EXPECT_NEAR(record.getTransSlopePercent(), c.percent, kClose);
        }
    }
}

// Without a grade the 3-D cross-section is vertical and meets the axis at the plan foot, so the
// search has nothing to correct. The points lie above, below and beside the axis, and the last one
// exactly at its end, which still belongs to it.
TEST(AxisConversion, LevelStraightGivesTheSameIn3dAsIn2d) {
    StraightModel axis({{0.0, 100.0}, {200.0, 100.0}}, 3.0);
    const Abs3 points[] = {{0.0, 10.0, 100.0}, {4.0, 77.7, 95.5}, {-9.5, 150.0, 108.0}, {2.0, 200.0, 100.0}};
    for (const Abs3& q : points) {
        Axis3 a2{}, a3{};
        ASSERT_TRUE(ToAxis(axis.model(), q, kVertical, false, a2));
        ASSERT_TRUE(ToAxis(axis.model(), q, kVertical, true, a3));
        EXPECT_TRUE(Near(a3, a2.s, a2.x, a2.y, kClose)) << "point " << q.e << ", " << q.n << ", " << q.h;
    }
}

TEST(AxisConversion, PointAboveAGradeLiesAheadOfItsPlanFootIn3d) {
    StraightModel axis({{0.0, 100.0}, {200.0, 120.0}}); // 10 %
    const Abs3 q{0.0, 50.0, 106.0};                     // 1 m plumb above the axis at 50
    Axis3 a{};
    ASSERT_TRUE(ToAxis(axis.model(), q, kVertical, true, a));
    // The axis height at 50 is 105, so the point is 1 m above it. The perpendicular foot lies at
    // 50.0990, and the offset shrinks from 1 to cos(atan 0.1) = 0.99504.
    EXPECT_TRUE(Near(a, 50.0 + kShift10, 0.0, kCos10, 1e-6));
    Abs3 back{};
    ASSERT_TRUE(ToAbs(axis.model(), a, kVertical, true, back));
    // Wider than the check above: the search may stop while a small correction along the axis
    // remains, and that remainder shows up in the point computed back.
    EXPECT_TRUE(Near(back, q, 3e-4));
}

TEST(AxisConversion, ThreeDimensionalSearchGivesUpAfterAHundredCorrections) {
    // Above a sharp crest the cross-sections of both grades miss the point: the corrections jump
    // across the kink and back.
    StraightModel axis({{0.0, 100.0}, {100.0, 110.0}, {200.0, 100.0}});
    // The point is 10 m above the crest at 110. Seen from the rising grade its foot is at about
    // 100.99, already on the falling side; seen from the falling grade it is at about 99.01, back
    // on the rising side. No stationing satisfies both.
    CTunnelPoint record;
    Axis3 a{};
    EXPECT_FALSE(ToAxis(axis.model(), {0.0, 100.0, 120.0}, kVertical, true, a, &record));
    // The plan foot was found before the search failed, and the flags keep the two stages apart.
    EXPECT_TRUE(record.m_AxisPoint.m_bPlanValid);
    EXPECT_FALSE(record.m_AxisPoint.m_bAxisValid);
    // Off the crest the same axis converts.
    EXPECT_TRUE(ToAxis(axis.model(), {0.0, 40.0, 106.0}, kVertical, true, a));
}

TEST(AxisConversion, FlagsTellHowFarTheConversionCame) {
    // The grade line covers 0 to 100 of the 200 m straight.
    StraightModel axis({{0.0, 100.0}, {100.0, 101.0}});
    struct Case {
        Abs3 q;
        bool result, planValid;
    } cases[] = {
        {{1.0, 50.0, 100.0}, true, true},
        {{1.0, 150.0, 100.0}, false, true}, // no height there
        {{1.0, -30.0, 100.0}, false, false} // before the axis: no foot
    };
    for (const Case& c : cases) {
        for (const bool use3d : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "north " << c.q.n << (use3d ? ", 3-D" : ", 2-D"));
            CTunnelPoint tp;
            // Both flags start as the opposite of what is expected, so a conversion that did not
            // set them would fail the test.
            tp.m_AxisPoint.m_bAxisValid = !c.result;
            tp.m_AxisPoint.m_bPlanValid = !c.planValid;
            tp.m_bProfileValid = true;
            const zeplib::CZ3DCoordinate q(c.q.e, c.q.n, c.q.h);
            const bool ok = use3d ? absToAxis3d(axis.model(), q, tp, kVertical)
                                  : absToAxis2d(axis.model(), q, tp, kVertical);
            EXPECT_EQ(ok, c.result);
            EXPECT_EQ(tp.m_AxisPoint.m_bAxisValid, c.result);
            EXPECT_EQ(tp.m_AxisPoint.m_bPlanValid, c.planValid);
            EXPECT_EQ(tp.m_bProfileValid, !use3d); // only the 3-D conversion clears it
        }
    }
    // A failed conversion to absolute leaves the record as it was.
    for (const bool use3d : {false, true}) {
        // Stationing 150 is on the straight but past the end of the grade line, so no height can
        // be computed. Azimuth 1.25 and slope 0.5 are far from the axis's own 0 and 0.01, so a
        // partial write would be noticed.
        CTunnelPoint tp;
        tp.m_AxisPoint.m_AxisPointSpec.m_Length = zeplib::CZLength(150.0);
        tp.m_AxisPoint.m_AxisPointSpec.m_Azimuth = zeplib::CZAzimuth(1.25);
        tp.m_AxisPoint.m_LongSlope = zeplib::CZSlope(0.5);
        zeplib::CZ3DCoordinate q(1.0, 2.0, 3.0);
        EXPECT_FALSE(use3d ? axisToAbs3d(axis.model(), tp, q, kVertical)
                           : axisToAbs2d(axis.model(), tp, q, kVertical));
        EXPECT_EQ(tp.getAzimuth(), 1.25);
        EXPECT_EQ(tp.m_AxisPoint.m_LongSlope.Double(), 0.5);
        // The output coordinate is untouched as well, so a caller still holds its previous point
        // after a failure.
        EXPECT_EQ(q.East().Double(), 1.0);
    }
}

TEST(AxisConversion, NonFiniteInputFails) {
    StraightModel axis({{0.0, 100.0}, {200.0, 104.0}}, 2.0);
    const double bad[] = {kNaN, kInf, -kInf};
    for (const double v : bad) {
        // One index serves both directions: the bad value replaces in turn east, north and height
        // of the absolute point, and stationing, x and y of the axis point. The other components
        // would convert.
        for (int i = 0; i < 3; ++i) {
            for (const bool use3d : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << "value " << v << " at " << i << (use3d ? ", 3-D" : ", 2-D"));
                double abs[3] = {1.0, 50.0, 101.0};
                double ax[3] = {50.0, 1.0, 1.0};
                abs[i] = v;
                ax[i] = v;
                Axis3 a{};
                CTunnelPoint record;
                EXPECT_FALSE(ToAxis(axis.model(), {abs[0], abs[1], abs[2]}, kVertical, use3d, a, &record));
                // The flag has to agree with the returned bool, since the record may be read later
                // without it.
                EXPECT_FALSE(record.m_AxisPoint.m_bAxisValid);
                Abs3 q{};
                EXPECT_FALSE(ToAbs(axis.model(), {ax[0], ax[1], ax[2]}, kVertical, use3d, q));
            }
        }
    }
    // Far away but finite: an answer, in bounded time.
    Axis3 a{};
    // The results are not checked, only that the calls return. In the second one the point is
    // about 1000 km above a 2 % grade, so its perpendicular foot would lie some 20 km ahead, far
    // past the end at 200.
    ToAxis(axis.model(), {1e300, -1e300, 1e300}, kVertical, true, a);
    ToAxis(axis.model(), {3e5, 50.0, 1e6}, kVertical, true, a);
}

TEST(AxisConversion, FrameFunctionsOnVerticalAndDegenerateLines) {
    const zeplib::CZ3DCoordinate A(10.0, 20.0, 30.0);
    struct Case {
        zeplib::CZ3DCoordinate B;
        double d;
        Abs3 expected;
    } cases[] = {
        {zeplib::CZ3DCoordinate(10.0, 20.0, 40.0), 2.0, {10.0, 20.0, 32.0}}, // vertical, upwards
        {zeplib::CZ3DCoordinate(10.0, 20.0, 20.0), 2.0, {10.0, 20.0, 28.0}}, // vertical, downwards
        {zeplib::CZ3DCoordinate(10.0, 20.0, 30.0), 2.0, {10.0, 20.0, 30.0}}, // no line
        {zeplib::CZ3DCoordinate(13.0, 24.0, 30.0), 5.0, {13.0, 24.0, 30.0}}, // plan line
        {zeplib::CZ3DCoordinate(13.0, 24.0, 30.0), 1e-9, {10.0, 20.0, 30.0}} // no distance
    };
    for (const Case& c : cases) {
        zeplib::CZ3DCoordinate out;
        // Goes the distance d from A towards B. Straight down, 2 m from height 30 gives 28; along
        // the plan line (3, 4, 0) has length 5, so d = 5 lands on B. When A and B coincide there
        // is no direction, and A itself is expected.
        pointAlong3dLine(A, c.B, c.d, out);
        EXPECT_TRUE(Near(Abs3{out.East().Double(), out.North().Double(), out.Elevation().Double()},
                         c.expected, kClose));
    }
    // A vertical tangent shifts the cross-section point in plan only.
    ORXApplications::CAxisPoint at, ahead, result;
    at.m_AxisPointSpec.m_Coordinate = zeplib::CZCoordinate(10.0, 20.0);
    at.m_Height = zeplib::CZLength(30.0);
    // Copying first and then changing only the height makes the line from at to ahead exactly
    // vertical, with no azimuth to derive from it.
    ahead = at;
    ahead.m_Height = zeplib::CZLength(130.0);
    // 5 m along the vertical raises 30 to 35. With no direction in plan, x goes to the east and y
    // to the north: 10 + 1.5 = 11.5 and 20 - 2 = 18. The 5 also becomes the length of the result.
    crossSectionPoint(result, at, ahead, 5.0, 1.5, -2.0);
    EXPECT_NEAR(result.m_AxisPointSpec.m_Coordinate.East().Double(), 11.5, kClose);
    EXPECT_NEAR(result.m_AxisPointSpec.m_Coordinate.North().Double(), 18.0, kClose);
    EXPECT_NEAR(result.m_Height.Double(), 35.0, kClose);
    EXPECT_EQ(result.m_AxisPointSpec.m_Length.Double(), 5.0);
}

TEST(AxisConversion, RoundTripsOnAMixedAxis) {
    const calculations_test::MixedAxis mixed = calculations_test::BuildMixedAxis();
    // The model belongs to the definition that mixed holds, so mixed has to outlive this
    // reference.
    CAlignmentModel& model = AxisDefinitionAccess::impl(*mixed.definition)->model();
    const double offsets[][2] = {{-10.0, -4.0}, {-3.7, 10.0}, {0.0, 0.0}, {6.2, 5.5}, {10.0, -10.0}};
    struct Mode {
        const char* name;
        CProjectionOptions options;
        bool use3d;
    } modes[] = {{"2-D tilting", kTilting, false}, {"2-D plumb", kVertical, false}, {"3-D", kVertical, true}};
    for (const Mode& mode : modes) {
        for (const calculations_test::AxisSegment& segment : mixed.segments) {
            // Straights and arcs exactly, clothoids to their foot's stopping rule; in 3-D the
            // corrections stop at 0.2 mm.
            const double tolerance = mode.use3d ? 3e-4 : (segment.kind == 4 ? 5e-4 : 1e-9);
            // Fractions inside the segment keep the samples away from the joints, where a foot
            // could be found on either neighbour.
            for (const double f : {0.15, 0.5, 0.85}) {
                // Stationings are interpolated between the ends of the segment, so 0.15 on one
                // from 100 to 200 gives 115.
                const double s = segment.start + f * (segment.end - segment.start);
                // Where two cross-sections of a grade meet, a 3-D point belongs to either.
                if (mode.use3d && std::fabs(s - mixed.kinks[0]) < 1.0) {
                    continue;
                }
                for (const auto& o : offsets) {
                    SCOPED_TRACE(::testing::Message()
                                 << mode.name << ", s " << s << ", x " << o[0] << ", y " << o[1]);
                    Abs3 q{};
                    // The conversions are asserted, not just expected: after a failure the
                    // following comparison would read values that mean nothing.
                    ASSERT_TRUE(ToAbs(model, {s, o[0], o[1]}, mode.options, mode.use3d, q));
                    Axis3 a{};
                    ASSERT_TRUE(ToAxis(model, q, mode.options, mode.use3d, a));
                    EXPECT_TRUE(Near(a, s, o[0], o[1], tolerance));
                    // And from absolute: a point beside the axis, back to absolute.
                    const Abs3 p{q.e + 0.37 * o[1], q.n - 0.21 * o[0], q.h + 0.5};
                    ASSERT_TRUE(ToAxis(model, p, mode.options, mode.use3d, a));
                    Abs3 back{};
                    ASSERT_TRUE(ToAbs(model, a, mode.options, mode.use3d, back));
                    EXPECT_TRUE(Near(back, p, tolerance));
                }
            }
        }
    }
}
