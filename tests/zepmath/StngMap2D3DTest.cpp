// The map between 2-D stationing and tunnel metre over an element source.

#include "StngMapTestSupport.h"
#include "ZepmathTestSupport.h"

#include <algorithm>
#include <type_traits>

using namespace zeplib;
using namespace zepmath_test;

namespace {

// The figures below are given to 1e-6 m; the inversion inside a curve stops within 0.1 mm of
// tunnel metre.
constexpr double kGiven = 1e-6;
constexpr double kInversion = 1e-4;
// Written into every output before a call, so a refused call that still touched its output would
// show up in the comparison.
constexpr double kUnset = -777.0;

// Converts with get3DTMFrom2DStng. W true counts the tunnel metre up with the stationing, W false
// counts it down. The success check is non-fatal because a fatal one cannot be used in a function
// that returns a value, so after a refusal the unset marker normally goes back and the caller's
// comparison fails as well.
double To3D(const IStngMap2D3DElements& map, double S0, double T0, bool W, double S) {
    double T = kUnset;
    EXPECT_TRUE(CMathStngMap2D3D::get3DTMFrom2DStng(&map, S0, T0, W, S, T)) << "S0 " << S0 << ", S " << S;
    return T;
}

// The inverse of To3D with the same reference (S0, T0) and the same W. Feeding the result of one
// into the other must give the starting value back.
double To2D(const IStngMap2D3DElements& map, double S0, double T0, bool W, double T) {
    double S = kUnset;
    EXPECT_TRUE(CMathStngMap2D3D::get2DStngFrom3DTM(&map, S0, T0, W, T, S)) << "S0 " << S0 << ", T " << T;
    return S;
}

// Grades through (0, 100), (200, 104) and (400, 98) with a circular curve of radius 2000.
VectorElements ThreeGrades() {
    VectorElements map;
    // Three points have one inner point, so one curve is passed, and the map becomes straight,
    // curve, straight with indices 0, 1 and 2.
    EXPECT_TRUE(BuildAlignment({{0, 100}, {200, 104}, {400, 98}}, {{false, 2000}}, map));
    return map;
}

// P0 (0, 0), P1 (100, 200), P2 (200, 0) with R = 100: a circular crest between grades of +-200 %,
// one curved element from T1 to T2.
VectorElements SteepCurve() {
    VectorElements map;
    const CStngMapCurved3DDef d = CurveDefinition({0, 0}, {100, 200}, {200, 0}, {false, 100});
    CZCoordinate t1, t2;
    double length = 0;
    EXPECT_TRUE(CurveExtent(d, t1, t2, length));
    // No straights are added, so the map begins at T1 and ends at T2, and element 0 is the curve
    // itself.
    map.AddCurve(t1.East().Double(), t2.East().Double(), length, d);
    return map;
}

} // namespace

TEST(StngMap2D3D, RecordsAndTheElementSource) {
    static_assert(std::is_abstract<IStngMap2D3DElements>::value, "only implementations are made");
    static_assert(!std::has_virtual_destructor<IStngMap2D3DElements>::value, "no virtual destructor");
    // The implementing classes are still destructible, so the interface's destructor must be out
    // of reach for outside callers only. A source is destroyed as its concrete type, never through
    // an interface pointer.
    static_assert(!std::is_destructible<IStngMap2D3DElements>::value, "nothing is deleted through it");
    static_assert(std::is_polymorphic<CStngMap2D3DElement>::value == false, "a plain record");
    static_assert(std::is_polymorphic<CStngMapCurved3DDef>::value == false, "a plain record");

    const CStngMap2D3DElement element;
    EXPECT_EQ(element.m_Start2D.Double(), 0.0);
    EXPECT_EQ(element.m_End2D.Double(), 0.0);
    EXPECT_EQ(element.m_Length3D.Double(), 0.0);
    EXPECT_FALSE(element.m_bCurved);
    const CStngMapCurved3DDef curve;
    EXPECT_TRUE(curve.m_PointBefore == CZCoordinate(0, 0) && curve.m_PointPI == CZCoordinate(0, 0) &&
                curve.m_PointAfter == CZCoordinate(0, 0));
    EXPECT_EQ(curve.m_Radius.Double(), 0.0);
    EXPECT_FALSE(curve.m_bParabola);
}

TEST(StngMap2D3D, TheReferenceMapsOntoItself) {
    VectorElements map = ThreeGrades();
    // Compared exactly: with S equal to S0 the reference tunnel metre must come back without any
    // rounding.
    EXPECT_EQ(To3D(map, 200, 1234.5, true, 200), 1234.5);
    // The conversion above may have fetched elements, so the count restarts for the one call that
    // is checked.
    map.m_ElementFetches = 0;
    EXPECT_EQ(To2D(map, 200, 1234.5, false, 1234.5), 200.0);
    EXPECT_EQ(map.m_ElementFetches, 0) << "no element is consulted";
}

TEST(StngMap2D3D, StretchesOutsideTheMapCountOneToOne) {
    VectorElements map;
    map.AddStraight(100, 200, 100.5);
    struct Case {
        const char* what;
        double S0, T0, S, T;
    };
    // Inside the map 1 m of stationing is 1.005 m of tunnel metre, outside it is 1 m. From 50 to
    // 150 that gives 50 + 50 * 1.005 = 100.25. Backwards from 150 to 60 it gives -(50.25 + 40) =
    // -90.25.
    for (const Case& c : {
             Case{"both before the map", 20, 500, 70, 550},
             Case{"both after the map", 230, 500, 260, 530},
             Case{"from before into the map", 50, 0, 150, 100.25},
             Case{"from the map to beyond it", 150, 0, 250, 100.25},
             Case{"across the whole map", 50, 0, 250, 200.5},
             Case{"backwards out of the map", 150, 0, 60, -90.25},
         }) {
        EXPECT_NEAR(To3D(map, c.S0, c.T0, true, c.S), c.T, kClose) << c.what;
        EXPECT_NEAR(To2D(map, c.S0, c.T0, true, c.T), c.S, kClose) << c.what;
    }
}

TEST(StngMap2D3D, StraightGradeIsProportional) {
    VectorElements map;
    map.AddStraight(0, 100, 100.5);
    EXPECT_NEAR(To3D(map, 0, 0, true, 50), 50.25, kClose);
    EXPECT_NEAR(To2D(map, 0, 0, true, 50.25), 50, kClose);
    // The reference lies at the far end here, so the same half element counts negative.
    EXPECT_NEAR(To3D(map, 100, 0, true, 50), -50.25, kClose);
}

TEST(StngMap2D3D, ThreeGradesWithACircularCurve) {
    const VectorElements map = ThreeGrades();
    ASSERT_EQ(map.getNumElements(), 3);
    struct Element {
        double start, end, length3D;
        bool curved;
    };
    const Element expected[] = {
        {0, 150.011246, 150.041245, false},
        {150.011246, 249.976267, 99.976678, true},
        {249.976267, 400, 150.091229, false},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(map.Element(i).m_Start2D.Double(), expected[i].start, kGiven) << i;
        EXPECT_NEAR(map.Element(i).m_End2D.Double(), expected[i].end, kGiven) << i;
        EXPECT_NEAR(map.Element(i).m_Length3D.Double(), expected[i].length3D, kGiven) << i;
        EXPECT_EQ(map.Element(i).m_bCurved, expected[i].curved) << i;
    }
    struct Case {
        double S, T;
    };
    // At 400 the tunnel metre is 1000 plus the three spatial lengths, 150.041245 + 99.976678 +
    // 150.091229 = 400.109152. At 450 another 50 m beyond the map are added one to one. At 200 the
    // range ends inside the curve, so the curve definition is needed.
    for (const Case& c : {Case{200, 1200.032706}, Case{400, 1400.109152}, Case{450, 1450.109152}}) {
        EXPECT_NEAR(To3D(map, 0, 1000, true, c.S), c.T, kGiven) << c.S;
        EXPECT_NEAR(To2D(map, 0, 1000, true, c.T), c.S, kGiven) << c.S;
    }
    EXPECT_NEAR(To2D(map, 0, 1000, true, 1200.032706423), 200, kGiven);
    // Within the curve, from a reference on it, both ways: the curve's own length.
    CStngMapCurved3DDef curve;
    ASSERT_TRUE(map.getCurved3DDef(1, curve));
    CZLength onCurve;
    // The length between 180 and 220 is taken straight from the curve function. Both stationings
    // lie within the curve, so no straight contributes and the map has to give the same figure.
    ASSERT_TRUE(CMathLongProfCurve::calcCircleLengthBetween(
        curve.m_PointBefore, curve.m_PointPI, curve.m_PointAfter, curve.m_Radius, 180, 220, onCurve));
    EXPECT_NEAR(To3D(map, 180, 0, true, 220), onCurve.Double(), kClose);
    EXPECT_NEAR(To2D(map, 220, 0, true, -onCurve.Double()), 180, kGiven);
}

TEST(StngMap2D3D, GapAddsNothingAndRefusesAReferenceInIt) {
    VectorElements map;
    map.AddStraight(0, 150);
    map.AddStraight(160, 300);
    // The elements leave 150 to 160 uncovered, so 150 + 40 = 190 m are counted for 200 m of
    // stationing.
    EXPECT_NEAR(To3D(map, 0, 1000, true, 200), 1190, kClose);
    // From a reference inside the gap only the 40 m from 160 onwards count. This direction accepts
    // such a reference, while the inverse below refuses it.
    EXPECT_NEAR(To3D(map, 155, 1000, true, 200), 1040, kClose);
    EXPECT_NEAR(To2D(map, 0, 1000, true, 1190), 200, kClose) << "the walk steps over the gap";
    double S = kUnset;
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&map, 155, 1000, true, 1040, S));
    EXPECT_EQ(S, kUnset);
}

TEST(StngMap2D3D, AgainstTheStationingTheTunnelMetreFalls) {
    const VectorElements map = ThreeGrades();
    EXPECT_NEAR(To3D(map, 0, 1000, false, 200), 799.967294, kGiven);
    // Stationing 200 lies 200.076446 m of tunnel metre before 400. Counting against the stationing
    // turns that into a positive value.
    EXPECT_NEAR(To3D(map, 400, 0, false, 200), 200.076446, kGiven);
    EXPECT_NEAR(To2D(map, 0, 1000, false, 799.967294), 200, kGiven);
    EXPECT_NEAR(To2D(map, 400, 0, false, 200.076446), 200, kGiven);
    // The tunnel metre grows by 10 while the stationing falls, which leads 10 m out of the map at
    // its start, where the count is one to one.
    EXPECT_NEAR(To2D(map, 0, 1000, false, 1010), -10, kClose) << "backwards before the map";
}

// An element without 2-D extent adds its spatial length only to a range that passes it.
TEST(StngMap2D3D, ElementWithoutExtent) {
    VectorElements map;
    map.AddStraight(0, 100);
    map.AddStraight(100, 100, 5);
    map.AddStraight(100, 200);
    // 100 + 5 + 100: the range passes stationing 100 and takes the 5 m with it. The next two
    // ranges only touch 100, at their end or at their start, and leave the 5 m out.
    EXPECT_NEAR(To3D(map, 0, 0, true, 200), 205, kClose);
    EXPECT_NEAR(To3D(map, 0, 0, true, 100), 100, kClose);
    EXPECT_NEAR(To3D(map, 100, 0, true, 200), 100, kClose);
    // Every tunnel metre from 100 to 105 belongs to the single stationing 100, so the inverse
    // stands still there, and it must return exactly that value. Half a metre further on it moves
    // again.
    for (const double T : {100.0, 101.0, 102.5, 105.0}) {
        EXPECT_EQ(To2D(map, 0, 0, true, T), 100.0) << T;
    }
    EXPECT_NEAR(To2D(map, 0, 0, true, 105.5), 100.5, kClose);
}

// Without its curve definition a curved element can only be passed whole.
TEST(StngMap2D3D, MissingCurveDefinition) {
    VectorElements map = ThreeGrades();
    VectorElements broken;
    broken.AddStraight(0, 100);
    broken.AddCurve(100, 200, 100.5, CStngMapCurved3DDef());
    broken.AddStraight(200, 300);
    // Only the curve definition fails. getElement still delivers the element with its ends and its
    // spatial length of 100.5, which is all that passing it whole requires.
    broken.m_FailingCurves = {1};
    struct Case {
        const char* what;
        double S0, S;
        bool ok;
        double T;
    };
    // The range has to reach beyond the curve on both sides. Touching one of its ends is already
    // refused, even though the range covers the whole curve. From 50 to 250 the sum is 50 + 100.5
    // + 50 = 200.5.
    for (const Case& c : {
             Case{"across the whole curve", 0, 300, true, 300.5},
             Case{"across it from inside a straight", 50, 250, true, 200.5},
             Case{"ending inside it", 0, 150, false, 0},
             Case{"beginning at its start", 100, 250, false, 0},
             Case{"ending at its end", 50, 200, false, 0},
         }) {
        double T = kUnset;
        EXPECT_EQ(CMathStngMap2D3D::get3DTMFrom2DStng(&broken, c.S0, 0, true, c.S, T), c.ok) << c.what;
        EXPECT_NEAR(T, c.ok ? c.T : kUnset, kClose) << c.what;
    }
    double S = kUnset;
    // Tunnel metre 150 falls 50 m into the curve and needs the definition. 250.5 is 100 + 100.5 +
    // 50, so the walk passes the curve by its length alone and ends at 250 in the last straight.
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&broken, 0, 0, true, 150, S));
    EXPECT_TRUE(CMathStngMap2D3D::get2DStngFrom3DTM(&broken, 0, 0, true, 250.5, S));
    EXPECT_NEAR(S, 250, kClose);

    map.m_FailingCurves = {1};
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&map, 0, 1000, true, 1200.032706, S));
}

TEST(StngMap2D3D, BadInputIsRefusedAndKeepsTheResult) {
    const VectorElements empty;
    VectorElements map = ThreeGrades();
    double out = kUnset;
    EXPECT_FALSE(CMathStngMap2D3D::get3DTMFrom2DStng(nullptr, 0, 0, true, 10, out));
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(nullptr, 0, 0, true, 10, out));
    // An empty map is refused before the shortcut for a value equal to its reference can apply.
    EXPECT_FALSE(CMathStngMap2D3D::get3DTMFrom2DStng(&empty, 0, 0, true, 0, out)) << "even S = S0";
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&empty, 0, 0, true, 0, out)) << "even T = T0";
    EXPECT_EQ(out, kUnset);

    struct Case {
        const char* what;
        double S0, T0, value;
    };
    // Each value is tried both as a stationing and as a tunnel metre. The output is shared by all
    // cases and not reset, so a single write by any of them would remain visible.
    for (const Case& c : {
             Case{"NaN reference stationing", kNaN, 0, 100},
             Case{"NaN reference tunnel metre", 0, kNaN, 100},
             Case{"NaN value", 0, 0, kNaN},
             Case{"infinite value", 0, 0, kInf},
             Case{"infinite reference", -kInf, 0, 100},
         }) {
        EXPECT_FALSE(CMathStngMap2D3D::get3DTMFrom2DStng(&map, c.S0, c.T0, true, c.value, out)) << c.what;
        EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&map, c.S0, c.T0, true, c.value, out)) << c.what;
        EXPECT_EQ(out, kUnset) << c.what;
    }

    // One element fails at a time. Both 300 m of stationing and 300 m of tunnel metre end in the
    // third element, as the first two hold only about 250.02 m, so each of the three is needed.
    for (const int failing : {0, 1, 2}) {
        map.m_FailingElements = {failing};
        EXPECT_FALSE(CMathStngMap2D3D::get3DTMFrom2DStng(&map, 0, 0, true, 300, out)) << failing;
        EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&map, 0, 0, true, 300, out)) << failing;
        EXPECT_EQ(out, kUnset) << failing;
    }

    // A curve definition that the curve functions refuse.
    VectorElements nonsense;
    // The element itself is well formed. Its definition is only evaluated because 5 lies inside
    // the curve.
    nonsense.AddCurve(0, 10, 10.1, CurveDefinition({0, 0}, {kNaN, 1}, {20, 0}, {false, 100}));
    EXPECT_FALSE(CMathStngMap2D3D::get3DTMFrom2DStng(&nonsense, 0, 0, true, 5, out));
    EXPECT_FALSE(CMathStngMap2D3D::get2DStngFrom3DTM(&nonsense, 0, 0, true, 5, out));
    EXPECT_EQ(out, kUnset);
}

// The build difference of the inversion. The plain correction moves the guess by the whole miss of
// tunnel metre; where the curve is steeper than 60 degrees that overshoots. The calculation
// library's build scales the correction by the cosine of the slope.
TEST(StngMap2D3D, SteepCurveInversionFollowsTheBuild) {
    const VectorElements map = SteepCurve();
    const double t1 = map.Element(0).m_Start2D.Double();
    // The deflection is twice atan 2, so the tangent length is 100 * 2 = 200 on a grade 223.607
    // long. T1 is therefore 23.607 along the slope from P0, or 23.607 / 2.236 = 10.557 in
    // stationing.
    ASSERT_NEAR(t1, 10.557281, kGiven);
    struct Case {
        const char* what;
        double T;
        double S; // in the calculation library's build
    };
    // One metre of stationing is 1/cos(slope) metres of tunnel metre, so moving by the whole miss
    // multiplies the remaining error by about 1 - 1/cos. At 60 degrees that is -1. At T1, with
    // 1/cos = 2.236, it is about -1.24, so the error changes sign and grows.
    for (const Case& c : {
             Case{"1 m past T1: the plain correction falls below T1", 1.0, 11.008959},
             Case{"6.05 m past T1: the plain correction does not settle in 3001 steps", 6.05, 0},
         }) {
        double S = kUnset;
        EXPECT_EQ(CMathStngMap2D3D::get2DStngFrom3DTM(&map, t1, 0, true, c.T, S), kCalcBuild) << c.what;
        if (!kCalcBuild) {
            EXPECT_EQ(S, kUnset) << c.what;
            continue;
        }
        // Zero marks a case without a given stationing, which cannot be a real result since the
        // curve begins at 10.557. Such a case is judged by the way back alone.
        if (c.S != 0) {
            EXPECT_NEAR(S, c.S, kInversion) << c.what;
        }
        EXPECT_NEAR(To3D(map, t1, 0, true, S), c.T, kInversion) << c.what;
    }
    // 2-D -> 3-D is the same in both builds.
    EXPECT_NEAR(To3D(map, t1, 0, true, 11.008959), 1.0, 1e-5);
}

// A tunnel metre that falls within 0.1 mm of a curve's end, from a reference in that band: the
// calculation library's build clamps its first guess into the curve, but never below the
// reference, so it still converts.
TEST(StngMap2D3D, ConversionNearACurveEndSucceeds) {
    const VectorElements map = SteepCurve();
    const double end = map.Element(0).m_End2D.Double();
    const double start = map.Element(0).m_Start2D.Double();
    struct Case {
        const char* what;
        double S0, T;
    };
    // At the ends 5e-5 m of stationing is 5e-5 * 2.236 = 1.12e-4 m of tunnel metre. A step of 8e-5
    // m therefore stays within the curve, although it is smaller than the 0.1 mm at which the
    // inversion stops.
    for (const Case& c :
         {Case{"forward to the end", end - 5e-5, 8e-5}, Case{"backward to the start", start + 5e-5, -8e-5}}) {
        const double S = To2D(map, c.S0, 0, true, c.T);
        EXPECT_NEAR(To3D(map, c.S0, 0, true, S), c.T, kInversion) << c.what;
        EXPECT_GE(S, start) << c.what;
        EXPECT_LE(S, end) << c.what;
    }
}

// --- Random chains ---------------------------------------------------------------------------

namespace {

constexpr int kChains = 200;
constexpr int kSamples = 20;

// Three to eight grade points 40 to 400 m apart with grades up to +-8 % (changing by at least
// 0.5 %), and a curve of either kind at each inner point whose tangents reach at most 40 % of the
// way to its neighbours.
VectorElements RandomChain(Random& random) {
    // A chain that BuildAlignment refuses is thrown away and a new one drawn, so the caller only
    // receives complete maps.
    for (;;) {
        std::vector<GradePoint> points{{random.Uniform(-1000, 1000), random.Uniform(0, 500)}};
        // The cast cuts off the fraction, so the upper bound has to be 9 for eight points to
        // occur.
        const int n = static_cast<int>(random.Uniform(3, 9));
        double grade = random.Uniform(-0.08, 0.08);
        std::vector<double> grades, gaps;
        for (int i = 1; i < n; ++i) {
            if (i > 1) {
                double next = random.Uniform(-0.08, 0.08);
                // The grade difference is the divisor of the radius below. Nearly equal grades
                // would make that radius grow without bound.
                while (std::fabs(next - grade) < 0.005) {
                    next = random.Uniform(-0.08, 0.08);
                }
                grade = next;
            }
            const double gap = random.Uniform(40, 400);
            points.push_back({points.back().s + gap, points.back().h + grade * gap});
            grades.push_back(grade);
            gaps.push_back(gap);
        }
        std::vector<CurveAt> curves;
        for (size_t i = 0; i + 1 < grades.size(); ++i) {
            // Measured on the shorter of the two neighbouring gaps, so two curves sharing a gap
            // take at most 80 % of it and cannot overlap.
            const double reach = random.Uniform(0.05, 0.4) * std::min(gaps[i], gaps[i + 1]);
            const bool parabola = random.Uniform(0, 1) < 0.5;
            // Solves the tangent length for the radius: R * |difference of grades| / 2 for the
            // parabola, R * tan(half the deflection) for the circle. With a reach of 20 m between
            // +2 % and -3 % the parabola gets 40 / 0.05 = 800 and the circle just over 800.
            const double R =
                parabola ? 2 * reach / std::fabs(grades[i + 1] - grades[i])
                         : reach / std::tan(std::fabs(std::atan(grades[i + 1]) - std::atan(grades[i])) / 2);
            curves.push_back({parabola, R});
        }
        VectorElements map;
        if (BuildAlignment(points, curves, map)) {
            return map;
        }
    }
}

} // namespace

TEST(StngMap2D3DRandom, ChainsMapConsistently) {
    Random random;
    for (int chain = 0; chain < kChains; ++chain) {
        const VectorElements map = RandomChain(random);
        const double first = map.Element(0).m_Start2D.Double();
        const double last = map.Element(map.getNumElements() - 1).m_End2D.Double();
        for (int sample = 0; sample < kSamples; ++sample) {
            double S[3];
            for (double& s : S) {
                // The 50 m on either side bring the one-to-one stretches outside the map into the
                // samples.
                s = random.Uniform(first - 50, last + 50);
            }
            const double T0 = random.Uniform(-1000, 1000);
            // All chains draw from one generator, so both the seed and the chain number are needed
            // to find a failing sample again.
            const std::string where =
                "chain " + std::to_string(chain) + ", seed " + std::to_string(random.Seed());

            // Additive, and growing at least as fast as the stationing.
            const double t01 = To3D(map, S[0], 0, true, S[1]);
            const double t12 = To3D(map, S[1], 0, true, S[2]);
            EXPECT_NEAR(To3D(map, S[0], 0, true, S[2]), t01 + t12, kInvariant) << where;
            // The product is negative only if the tunnel metre runs the opposite way to the
            // stationing.
            EXPECT_GE(t01 * (S[1] - S[0]), 0.0) << where;
            // A slope length is at least its horizontal length. This relies on chains without
            // gaps, since a gap would add stationing but no tunnel metre.
            EXPECT_GE(std::fabs(t01) - std::fabs(S[1] - S[0]), -kInvariant) << where;

            // Against the stationing the tunnel metre mirrors about T0.
            const double with = To3D(map, S[0], T0, true, S[1]);
            EXPECT_NEAR(To3D(map, S[0], T0, false, S[1]) - T0, T0 - with, kInvariant) << where;

            // There and back again, in both directions of counting.
            EXPECT_NEAR(To2D(map, S[0], T0, true, with), S[1], kInversion) << where;
            // 2 * T0 - with is the tunnel metre mirrored about T0. For T0 = 1000 and 1200 with the
            // stationing it is 800 against it, and both must lead to the same S[1].
            EXPECT_NEAR(To2D(map, S[0], T0, false, 2 * T0 - with), S[1], kInversion) << where;
        }
    }
}
