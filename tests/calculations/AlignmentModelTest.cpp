// The alignment model: chains kept sorted and linked, index access, the stationing range, and the
// stationing map built from the vertical chain with the conversions through it.

#include "alignment/AlignmentModel.h"

#include "MathLongProfCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ORX::Calculations;

namespace {

// For lengths that the test computes itself in double precision, in contrast to the rounded
// figures below.
constexpr double kClose = 1e-9;
// The figures of the map, given to the micrometre.
constexpr double kFigure = 5e-7;

// One point of the vertical chain in short form, so that a whole chain fits on a line of a test
// table.
struct Grade {
    double stationing;
    double height;
    // In these tests 8 is a kink, 9 a circular rounding, and 10 and 11 are parabolic roundings.
    int kind;
    // Radius or parabola value of the rounding; the kinks carry 0.
    double rounding;
};

// Creates the element on the heap because the model takes raw pointers; the result goes straight
// to appendVertical, and no test deletes it.
CVeralElement* Vertical(const Grade& g) {
    auto* e = new CVeralElement();
    e->setStationing(g.stationing);
    e->setHeight(g.height);
    e->setKind(g.kind);
    e->setRoundingValue(g.rounding);
    return e;
}

// Calls update() once after the last element, since appending alone neither sorts nor links. Tests
// that build the map rely on this having been done.
void SetVertical(CAlignmentModel& model, const std::vector<Grade>& grades) {
    for (const Grade& g : grades) {
        model.appendVertical(Vertical(g));
    }
    model.update();
}

// A plain copy of one map element, with doubles in place of the zeplib value types.
struct Stretch {
    double start;
    double end;
    // Length along the slope or curve, so it is at least end - start.
    double length3D;
    bool curved;
};

// Reads the map through its index access. The check inside is an EXPECT because a fatal ASSERT
// cannot be used in a function that returns a value.
std::vector<Stretch> Stretches(const CAlignmentModel& model) {
    std::vector<Stretch> stretches;
    const CAlignmentStngMapElements& map = model.stngMapElements();
    for (int i = 0; i < map.getNumElements(); ++i) {
        zeplib::CStngMap2D3DElement e;
        EXPECT_TRUE(map.getElement(i, e));
        stretches.push_back({e.m_Start2D.Double(), e.m_End2D.Double(), e.m_Length3D.Double(), e.m_bCurved});
    }
    return stretches;
}

// The default tolerance suits expected values typed in with six decimals; tests that compute the
// expected value pass a tighter one.
void ExpectStretch(const Stretch& s, double start, double end, double length3D, bool curved,
                   double tolerance = kFigure) {
    EXPECT_NEAR(s.start, start, tolerance);
    EXPECT_NEAR(s.end, end, tolerance);
    EXPECT_NEAR(s.length3D, length3D, tolerance);
    EXPECT_EQ(s.curved, curved);
}

// A horizontal element that counts its destructions.
class CountedHoral : public CHoralElement {
public:
    // The counter must outlive the element. The tests therefore declare it before the model, so
    // that the model and its elements are destroyed first.
    CountedHoral(double stationing, int kind, int* deaths) : m_pDeaths(deaths) {
        setStationing(stationing);
        setKind(kind);
    }
    // Runs also when the model deletes the element through a base pointer, which is why the
    // counter shows what the model really frees.
    ~CountedHoral() override { ++*m_pDeaths; }

private:
    int* m_pDeaths;
};

// Checks both directions of the links against the array order, with null at both ends, so a chain
// that was sorted but not linked again fails.
template <class T> void ExpectSortedAndLinked(const CPtrArray<T*>& chain) {
    for (int i = 0; i < chain.size(); ++i) {
        const T* e = chain.elementAt(i);
        // Returns from this helper only; the calling test continues.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->previous(), i == 0 ? nullptr : chain.elementAt(i - 1)) << "element " << i;
        EXPECT_EQ(e->next(), i + 1 == chain.size() ? nullptr : chain.elementAt(i + 1)) << "element " << i;
        if (i > 0) {
            // Equal neighbours are allowed, because a start point and the element after it may
            // share a stationing.
            EXPECT_LE(chain.elementAt(i - 1)->stationing(), e->stationing());
        }
    }
}

// Covers sorting, linking and ownership together. The elements are appended out of order, and
// pointers to the horizontal ones are kept to see where each ends up.
TEST(AlignmentModel, UpdateSortsAndLinksEveryChain) {
    int deaths = 0;
    CAlignmentModel model;
    // Out of order, with a start point and a zero-length element sharing a stationing.
    const double stationings[] = {300.0, 100.0, 0.0, 100.0, 200.0};
    std::vector<CHoralElement*> appended;
    for (int i = 0; i < 5; ++i) {
        // The element at stationing 0.0 (i == 2) gets kind 1 and the others 2, so it can be
        // recognised at the front after sorting.
        appended.push_back(new CountedHoral(stationings[i], i == 2 ? 1 : 2, &deaths));
        EXPECT_TRUE(model.appendHorizontal(appended.back()));
    }
    // This already runs update() once, so the call further down also shows that updating again
    // does no harm to chains that are in order.
    SetVertical(model, {{500.0, 10.0, 8, 0.0}, {0.0, 12.0, 8, 0.0}, {250.0, 11.0, 9, 1000.0}});
    // 40.0 occurs twice, so the chain of cross slopes has equal stationings at its end.
    for (const double s : {40.0, 10.0, 40.0, 20.0}) {
        auto* t = new CTransSlopeElement();
        t->setStationing(s);
        t->setKind(12);
        t->setValue(s);
        model.appendTransSlope(t);
    }
    EXPECT_TRUE(model.update());

    ASSERT_EQ(model.horizontalCount(), 5);
    ExpectSortedAndLinked(model.horizontalElements());
    // Equal stationings keep the order of appending.
    EXPECT_EQ(model.horizontalAt(1), appended[1]);
    // The sorted stationings are 0, 100, 100, 200, 300. The two elements at 100 were appended as
    // numbers 1 and 3 and keep that order, so the sort has to be stable.
    EXPECT_EQ(model.horizontalAt(2), appended[3]);
    EXPECT_EQ(model.horizontalAt(0)->kind(), 1);

    ASSERT_EQ(model.verticalCount(), 3);
    // The heights tell the elements apart: 12 belongs to stationing 0, which was appended second.
    EXPECT_EQ(model.verticalAt(0)->height(), 12.0);
    EXPECT_EQ(model.verticalAt(1)->roundingValue(), 1000.0);
    EXPECT_EQ(model.verticalAt(2)->previous(), model.verticalAt(1));
    EXPECT_EQ(model.verticalAt(2)->next(), nullptr);

    ASSERT_EQ(model.transSlopeCount(), 4);
    ExpectSortedAndLinked(model.transSlopeElements());
    EXPECT_EQ(model.transSlopeAt(3)->stationing(), 40.0);
    // Sorting only moves the pointers; no element may be deleted or replaced on the way.
    EXPECT_EQ(deaths, 0);
}

TEST(AlignmentModel, IndexOutsideAChainGivesNull) {
    CAlignmentModel model;
    EXPECT_EQ(model.horizontalAt(0), nullptr);
    model.appendHorizontal(new CHoralElement());
    model.appendVertical(new CVeralElement());
    model.appendTransSlope(new CTransSlopeElement());
    model.update();
    // With one element in each chain, 1 is the first index past the end and -1 the one before the
    // start.
    for (const int index : {-1, 1}) {
        EXPECT_EQ(model.horizontalAt(index), nullptr) << index;
        EXPECT_EQ(model.verticalAt(index), nullptr) << index;
        EXPECT_EQ(model.transSlopeAt(index), nullptr) << index;
    }
    EXPECT_NE(model.horizontalAt(0), nullptr);
}

// A refused null is reported by false and leaves no gap in the chain, so code that walks the
// chains need not expect null entries.
TEST(AlignmentModel, NullElementsAreRefused) {
    CAlignmentModel model;
    EXPECT_FALSE(model.appendHorizontal(nullptr));
    EXPECT_FALSE(model.appendVertical(nullptr));
    EXPECT_FALSE(model.appendTransSlope(nullptr));
    EXPECT_EQ(model.horizontalCount() + model.verticalCount() + model.transSlopeCount(), 0);
}

// Fills each kind of content first, including the map and the cached pointer, so that something
// left over after clear() shows.
TEST(AlignmentModel, ClearDeletesEverything) {
    int deaths = 0;
    CAlignmentModel model;
    for (int i = 0; i < 3; ++i) {
        model.appendHorizontal(new CountedHoral(i, 2, &deaths));
    }
    // The contour owns its elements as well, so this one is the fourth destruction expected below.
    model.profileContour().addElement(new CountedHoral(0.0, 1, &deaths));
    SetVertical(model, {{0.0, 0.0, 8, 0.0}, {100.0, 1.0, 8, 0.0}});
    ASSERT_TRUE(model.buildStationingMap());
    // The cached element belongs to the horizontal chain; clear() must reset it together with the
    // chain, or it would point to a deleted object.
    model.setCachedElement(model.horizontalAt(1));
    model.clear();
    // Three horizontal elements and one contour element. Checked before the model goes out of
    // scope, so the destructor cannot be what freed them.
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(model.cachedElement(), nullptr);
    EXPECT_EQ(model.horizontalCount() + model.verticalCount() + model.transSlopeCount(), 0);
    EXPECT_EQ(model.profileContour().elementCount(), 0);
    EXPECT_EQ(model.stngMapElements().getNumElements(), 0);
    EXPECT_EQ(model.stngMapElements().curveCount(), 0);
}

TEST(AlignmentModel, StationingRangeIsWhereBothChainsReach) {
    struct Case {
        std::vector<double> horizontal;
        std::vector<double> vertical;
        double first;
        double last;
    };
    // With both chains filled, the range is their overlap: horizontal 100 to 900 and vertical 0 to
    // 1000 give max(100, 0) = 100 and min(900, 1000) = 900. The third row has the vertical chain
    // as the shorter one on both sides.
    const Case cases[] = {
        {{100.0, 900.0}, {}, 0.0, 0.0},
        {{100.0, 500.0, 900.0}, {0.0, 1000.0}, 100.0, 900.0},
        {{100.0, 900.0}, {200.0, 400.0, 800.0}, 200.0, 800.0},
        {{}, {50.0, 60.0}, 50.0, 0.0},
        {{}, {}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CAlignmentModel model;
        for (const double s : c.horizontal) {
            auto* e = new CHoralElement();
            e->setStationing(s);
            model.appendHorizontal(e);
        }
        for (const double s : c.vertical) {
            model.appendVertical(Vertical({s, 0.0, 8, 0.0}));
        }
        model.update();
        // Start values that no row expects, so an output left unset is noticed.
        double first = -1.0, last = -1.0;
        model.stationingRange(first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST(AlignmentModel, TwoKinksGiveOneStraightOfTheSlopeLength) {
    CAlignmentModel model;
    SetVertical(model, {{0.0, 100.0, 8, 0.0}, {300.0, 106.0, 8, 0.0}});
    ASSERT_TRUE(model.buildStationingMap());
    const std::vector<Stretch> stretches = Stretches(model);
    ASSERT_EQ(stretches.size(), 1u);
    // 300 along and 6 up give the root of 90036, about 300.05999.
    ExpectStretch(stretches[0], 0.0, 300.0, std::sqrt(300.0 * 300.0 + 36.0), false, 1e-12);
    zeplib::CStngMapCurved3DDef curve;
    // A straight has no curve definition, so the lookup says false although index 0 exists.
    EXPECT_FALSE(model.stngMapElements().getCurved3DDef(0, curve));
}

// The grades are +2 % and -3 %, so the arc turns by atan(0.02) + atan(0.03), about 0.049988, and
// has length 2000 times that, about 99.9767. Its tangent length is about 49.9988; projected on
// each grade, this puts the arc from 150.0112 to 249.9763.
TEST(AlignmentModel, KinkArcKinkGivesGradeCurveGrade) {
    CAlignmentModel model;
    SetVertical(model, {{0.0, 100.0, 8, 0.0}, {200.0, 104.0, 9, 2000.0}, {400.0, 98.0, 8, 0.0}});
    ASSERT_TRUE(model.buildStationingMap());
    const std::vector<Stretch> stretches = Stretches(model);
    ASSERT_EQ(stretches.size(), 3u);
    ExpectStretch(stretches[0], 0.0, 150.011246, 150.041245, false);
    ExpectStretch(stretches[1], 150.011246, 249.976267, 99.976678, true);
    ExpectStretch(stretches[2], 249.976267, 400.0, 150.091229, false);
    // Contiguous: each stretch begins exactly where the one before ends.
    EXPECT_EQ(stretches[1].start, stretches[0].end);
    EXPECT_EQ(stretches[2].start, stretches[1].end);

    zeplib::CStngMapCurved3DDef curve;
    EXPECT_FALSE(model.stngMapElements().getCurved3DDef(0, curve));
    // The index counts the map's elements and not its curves: the only curve is found under 1, the
    // position of the middle stretch.
    ASSERT_TRUE(model.stngMapElements().getCurved3DDef(1, curve));
    // The definition keeps the three points of the chain as pairs of stationing and height, not
    // the tangent points of the arc.
    EXPECT_TRUE(curve.m_PointBefore == zeplib::CZCoordinate(0.0, 100.0));
    EXPECT_TRUE(curve.m_PointPI == zeplib::CZCoordinate(200.0, 104.0));
    EXPECT_TRUE(curve.m_PointAfter == zeplib::CZCoordinate(400.0, 98.0));
    EXPECT_EQ(curve.m_Radius.Double(), 2000.0);
    EXPECT_FALSE(curve.m_bParabola);
    EXPECT_FALSE(model.stngMapElements().getCurved3DDef(3, curve));
    EXPECT_FALSE(model.stngMapElements().getCurved3DDef(-1, curve));

    // Rebuilding starts afresh.
    ASSERT_TRUE(model.buildStationingMap());
    // Without emptying the map first, the second build would leave six stretches and two curves.
    EXPECT_EQ(model.stngMapElements().getNumElements(), 3);
    EXPECT_EQ(model.stngMapElements().curveCount(), 1);
}

// Takes the chain of the previous test and converts stationings to tunnel metres and back, with
// different references.
TEST(AlignmentModel, ConversionsThroughTheMap) {
    CAlignmentModel model;
    SetVertical(model, {{0.0, 100.0, 8, 0.0}, {200.0, 104.0, 9, 2000.0}, {400.0, 98.0, 8, 0.0}});
    ASSERT_TRUE(model.buildStationingMap());
    struct Case {
        CStngReference reference;
        double stationing;
        double tunnelMetre;
    };
    // Stationing 200 lies inside the arc, where slope length does not grow evenly: sharing out the
    // arc length in proportion would give about 200.0358 instead of 200.0327. The fourth row runs
    // against the stationing, which turns the sign. The last starts at 1000 for stationing 200 and
    // adds the difference of the second and first rows, about 200.0764.
    const Case cases[] = {
        {CStngReference(0.0, 0.0, 0), 200.0, 200.032706},
        {CStngReference(0.0, 0.0, 0), 400.0, 400.109152},
        {CStngReference(0.0, 0.0, 0), 100.0, 100.019998},
        {CStngReference(0.0, 0.0, 1), 200.0, -200.032706},
        {CStngReference(200.0, 1000.0, 0), 400.0, 1200.076445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stationing " << c.stationing << ", reference "
                                          << c.reference.stationing2D() << " " << c.reference.against());
        double tunnelMetre = 0.0;
        ASSERT_TRUE(model.stng2dTo3d(c.reference, c.stationing, tunnelMetre));
        EXPECT_NEAR(tunnelMetre, c.tunnelMetre, kFigure);
        double back = 0.0;
        // Goes back from the computed value and not from the rounded figure of the table, so the
        // rounding of the table does not enter the result.
        ASSERT_TRUE(model.stng3dTo2d(c.reference, tunnelMetre, back));
        EXPECT_NEAR(back, c.stationing, 1e-6);
    }
    // A reference made without arguments is recognisable by this name and id.
    EXPECT_EQ(CStngReference().name(), "NONE");
    EXPECT_EQ(CStngReference().id(), -9999);
}

// Kinds 10 and 11 have to give the same map. The expected tangent points come from the library
// function itself, so the test shows that the model passes it the right points and value, not that
// the formula is correct.
TEST(AlignmentModel, ParabolicRoundingsUseTheParabolaTangentPoints) {
    for (const int kind : {10, 11}) {
        SCOPED_TRACE(::testing::Message() << "kind " << kind);
        CAlignmentModel model;
        SetVertical(model, {{0.0, 100.0, 8, 0.0}, {200.0, 104.0, kind, 5000.0}, {400.0, 98.0, 8, 0.0}});
        ASSERT_TRUE(model.buildStationingMap());
        zeplib::CZCoordinate t1, t2;
        zeplib::CZLength length;
        ASSERT_TRUE(zeplib::CMathLongProfCurve::calcPIPointsAndLengthOfParabol(
            zeplib::CZCoordinate(0.0, 100.0), zeplib::CZCoordinate(200.0, 104.0),
            zeplib::CZCoordinate(400.0, 98.0), zeplib::CZLength(5000.0), t1, t2, length));
        const std::vector<Stretch> stretches = Stretches(model);
        ASSERT_EQ(stretches.size(), 3u);
        // Tolerance 0 demands identical doubles, so the model has to store the results of that
        // function unchanged.
        ExpectStretch(stretches[1], t1.East().Double(), t2.East().Double(), length.Double(), true, 0.0);
        // The first grade runs from (0, 100) to the first tangent point, so its length is taken
        // from the coordinates.
        EXPECT_NEAR(stretches[0].length3D, std::hypot(t1.East().Double(), t1.North().Double() - 100.0),
                    kClose);
        zeplib::CStngMapCurved3DDef curve;
        ASSERT_TRUE(model.stngMapElements().getCurved3DDef(1, curve));
        EXPECT_TRUE(curve.m_bParabola);
        EXPECT_EQ(curve.m_Radius.Double(), 5000.0);
    }
}

// Between the grades +2 % and -2 % (or -2 % and +2 %) the radius of the circular rounding that
// reaches this far in stationing on either side of its intersection point.
double RadiusReaching(double reach) {
    // With grades of equal size the half turn is atan(0.02) and the tangent length 0.02 * R.
    // Projected on the stationing it is divided by sqrt(1.0004), and solving for R gives this
    // line: a reach of 50 needs R of about 2500.5.
    return reach * std::sqrt(1.0004) / 0.02;
}

TEST(AlignmentModel, RoundingsMayOverlapByLessThanAMillimetre) {
    struct Case {
        double overlap;
        bool accepted;
    };
    for (const Case c : {Case{0.0005, true}, Case{0.002, false}, Case{0.0, true}}) {
        SCOPED_TRACE(::testing::Message() << "overlap " << c.overlap);
        // The two intersection points are 100 apart, so each rounding takes half of that plus half
        // the overlap. For 0.0005 each reaches 50.00025: the first ends at 150.00025 and the
        // second begins at 149.99975.
        const double R = RadiusReaching((100.0 + c.overlap) / 2.0);
        CAlignmentModel model;
        SetVertical(
            model,
            {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 9, R}, {200.0, 100.0, 9, R}, {300.0, 102.0, 8, 0.0}});
        EXPECT_EQ(model.buildStationingMap(), c.accepted);
        if (c.accepted) {
            const std::vector<Stretch> stretches = Stretches(model);
            // Grade, curve, (no grade between the curves), curve, grade.
            ASSERT_EQ(stretches.size(), 4u);
            // A tolerated overlap stays in the map as it is: the second curve's start is not moved
            // to the first one's end, so stretches need not be exactly contiguous.
            EXPECT_NEAR(stretches[1].end - stretches[2].start, c.overlap, 1e-9);
        }
    }
}

TEST(AlignmentModel, KinkMayLieLessThanAMillimetreBeforeTheRoundingEnds) {
    // The rounding at 100 reaches to 130 on the falling grade; the kink lies on that grade.
    const double R = RadiusReaching(30.0);
    for (const double overlap : {0.0005, 0.002}) {
        SCOPED_TRACE(::testing::Message() << "overlap " << overlap);
        // The height given to the kink below follows the falling grade for this stationing. Off
        // that line, the grade after the rounding would change and R would no longer reach to 130.
        const double s = 130.0 - overlap;
        CAlignmentModel model;
        SetVertical(model, {{0.0, 100.0, 8, 0.0},
                            {100.0, 102.0, 9, R},
                            {s, 102.0 - 0.02 * (s - 100.0), 8, 0.0},
                            {300.0, 101.0, 8, 0.0}});
        // The same limit of a millimetre as between two roundings: 0.0005 passes and 0.002 is
        // refused.
        EXPECT_EQ(model.buildStationingMap(), overlap < 0.001);
    }
}

// A doubled point would give a stretch of length 0; it is left out, and the next grade starts at
// the same stationing.
TEST(AlignmentModel, KinkAtThePrecedingStationingAddsNothing) {
    CAlignmentModel model;
    SetVertical(
        model,
        {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 8, 0.0}, {100.0, 102.0, 8, 0.0}, {200.0, 100.0, 8, 0.0}});
    ASSERT_TRUE(model.buildStationingMap());
    const std::vector<Stretch> stretches = Stretches(model);
    ASSERT_EQ(stretches.size(), 2u);
    ExpectStretch(stretches[1], 100.0, 200.0, std::hypot(100.0, 2.0), false, 1e-12);
}

// The build stops at the first element it cannot use and returns false, but keeps what it had made
// by then. The return value is therefore the only sign of failure; a map with stretches in it may
// be incomplete.
TEST(AlignmentModel, UnusableVerticalChainsAreRefused) {
    struct Case {
        const char* name;
        std::vector<Grade> grades;
        int stretchesLeft; // built before the refusal
    };
    // In the second and third long rows the grade from 0 to 100 is finished before the bad element
    // is met, hence 1. In the last row a radius of 1e6 reaches about 19996 to each side of 100,
    // far before the start at 0, so nothing is built.
    const Case cases[] = {
        {"no element", {}, 0},
        {"one element", {{0.0, 100.0, 8, 0.0}}, 0},
        {"rounded last element",
         {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 8, 0.0}, {200.0, 100.0, 9, 1000.0}},
         1},
        {"rounding at its preceding point's stationing",
         {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 8, 0.0}, {100.0, 103.0, 9, 1000.0}, {200.0, 100.0, 8, 0.0}},
         1},
        {"rounding reaching back before the chain's start",
         {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 9, 1e6}, {200.0, 100.0, 8, 0.0}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAlignmentModel model;
        SetVertical(model, c.grades);
        EXPECT_FALSE(model.buildStationingMap());
        EXPECT_EQ(model.stngMapElements().getNumElements(), c.stretchesLeft);
    }
}

// Where there is no change of grade or no radius, a rounding has no arc. It must then act as a
// kink and still split the grade in two, rather than make the build fail.
TEST(AlignmentModel, RoundingThatRoundsNothingIsAKink) {
    struct Case {
        const char* name;
        std::vector<Grade> grades;
    };
    // The third row has steps of 150 and 250 with rises of 3 and 5. Both are 2 %, so the
    // comparison has to use the grades and not the height differences.
    const Case cases[] = {
        {"circle between equal grades",
         {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 9, 2000.0}, {200.0, 104.0, 8, 0.0}}},
        {"parabola between equal grades",
         {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 10, 2000.0}, {200.0, 104.0, 8, 0.0}}},
        {"equal grades through unequal steps",
         {{0.0, 100.0, 8, 0.0}, {150.0, 103.0, 9, 2000.0}, {400.0, 108.0, 8, 0.0}}},
        {"circle of radius 0", {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 9, 0.0}, {200.0, 104.0, 8, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAlignmentModel model;
        SetVertical(model, c.grades);
        ASSERT_TRUE(model.buildStationingMap());
        const std::vector<Stretch> stretches = Stretches(model);
        ASSERT_EQ(stretches.size(), 2u);
        // No curve is recorded even though the kind of the middle element says rounding.
        EXPECT_EQ(model.stngMapElements().curveCount(), 0);
        const Grade& a = c.grades[0];
        const Grade& b = c.grades[1];
        const Grade& d = c.grades[2];
        // Both stretches meet at the stationing of the middle point itself, with no tangent length
        // taken off.
        ExpectStretch(stretches[0], a.stationing, b.stationing,
                      std::hypot(b.stationing - a.stationing, b.height - a.height), false, 1e-12);
        ExpectStretch(stretches[1], b.stationing, d.stationing,
                      std::hypot(d.stationing - b.stationing, d.height - b.height), false, 1e-12);
    }
    // A rounding of radius 0 at a real change of grade is a kink as well.
    CAlignmentModel model;
    // Here the grade turns from +2 % to -2 %, so the radius alone decides.
    SetVertical(model, {{0.0, 100.0, 8, 0.0}, {100.0, 102.0, 9, 0.0}, {200.0, 100.0, 8, 0.0}});
    ASSERT_TRUE(model.buildStationingMap());
    EXPECT_EQ(model.stngMapElements().getNumElements(), 2);
}

} // namespace
