// What every transition curve shares: feet that find their way back to the length they came
// from, searches that end within their step caps, outputs that may be inputs, and no heap use.

#include "TransitionTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using namespace zeplib;
using namespace zepmath_test;

namespace {

std::atomic<long> g_allocations{0};

} // namespace

// Counts every allocation of the process, so a test can tell whether a call allocated.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using KleinpunktFn = void (*)(const CAxisComplexSpec&, const CZLength&, CAxisPointSpec*);
using LotFn = TPointMathResult::Type (*)(const CAxisComplexSpec&, const CZCoordinate&, CAxisPointSpec*);
using IterateFn = TPointMathResult::Type (*)(const CAxisComplexSpec&, double, const CZCoordinate&,
                                             CAxisPointSpec*, int*);

struct Kind {
    std::string what;
    CAxisComplexSpec spec;
    KleinpunktFn kleinpunkt;
    LotFn lot;
    IterateFn iterate;
    int cap;

    double Start() const { return spec.m_StartPoint.m_Length.Double(); }
    double End() const { return spec.m_EndPoint.m_Length.Double(); }
    CAxisPointSpec At(double l) const {
        CAxisPointSpec out;
        kleinpunkt(spec, l, &out);
        return out;
    }
};

std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    const auto clothoid = [&](double rs, double re) {
        kinds.push_back(Kind{"clothoid " + std::to_string(rs) + " / " + std::to_string(re),
                             ClothoidRecord(rs, re), &CMathClothoid::Kleinpunkt, &CMathClothoid::Lot,
                             &Probe::ClothoidIterate, 3000});
    };
    for (const double sign : {1.0, -1.0}) {
        clothoid(0, sign * 200);
        clothoid(sign * 200, 0);
        clothoid(sign * 400, sign * 200);
        clothoid(sign * 200, sign * 400);
    }
    const CZCoordinate arcEnd(6400.0 / 1800.0, 80.0);
    const auto parabola = [&](const std::string& what, const CAxisComplexSpec& spec) {
        kinds.push_back(Kind{"cubic parabola " + what, spec, &CMathCbcParabol::Kleinpunkt,
                             &CMathCbcParabol::Lot, &Probe::ParabolIterate, 3000});
    };
    parabola("from a straight, right", Record(0, 1080, 300, arcEnd, 1000, 0, CZCoordinate(0, 0)));
    parabola("from a straight, left",
             Record(0, 1080, -300, arcEnd.mirror(true, false), 1000, 0, CZCoordinate(0, 0)));
    parabola("into a straight, left", Record(0, 1080, 0, CZCoordinate(0, 0), 1000, -300, arcEnd));
    parabola("into a straight, right",
             Record(0, 1080, 0, CZCoordinate(0, 0), 1000, 300, arcEnd.mirror(true, false)));
    const CZCoordinate halfSinEnd(99.909367, -2.971385);
    const auto halfSin = [&](const std::string& what, const CAxisComplexSpec& spec) {
        kinds.push_back(Kind{"half-sine " + what, spec, &CMathHalfSin::Kleinpunkt, &CMathHalfSin::Lot,
                             &Probe::HalfSinIterate, 32766});
    };
    halfSin("from a straight, right", Record(0, 1100, 500, halfSinEnd, 1000, 0, CZCoordinate(0, 0)));
    halfSin("from a straight, left",
            Record(0, 1100, -500, halfSinEnd.mirror(false, true), 1000, 0, CZCoordinate(0, 0)));
    halfSin("into a straight, left", Record(0, 1100, 0, CZCoordinate(0, 0), 1000, -500, halfSinEnd));
    return kinds;
}

} // namespace

// A point up to 5 m across the curve at the length l finds its foot at l again.
TEST(TransitionFoot, RoundTripsAcrossTheCurve) {
    for (const Kind& kind : Kinds()) {
        const double length = kind.End() - kind.Start();
        for (const double fraction : {0.05, 0.3, 0.5, 0.85, 0.97}) {
            const double l = kind.Start() + fraction * length;
            for (const double d : {-5.0, 0.0, 5.0}) {
                CAxisPointSpec foot = Sentinel();
                EXPECT_EQ(kind.lot(kind.spec, Across(kind.At(l), d), &foot), TPointMathResult::OnElement)
                    << kind.what << " at " << l << ", " << d << " m";
                EXPECT_NEAR(foot.m_Length.Double(), l, 0.0004)
                    << kind.what << " at " << l << ", " << d << " m";
            }
        }
    }
}

// A first length at or outside an end is moved 0.0001 m inside before the first evaluation.
TEST(TransitionFoot, FirstLengthOutsideIsMovedInside) {
    for (const Kind& kind : Kinds()) {
        struct Case {
            double first, endLength, expected;
        };
        for (const Case& c : {Case{kind.Start() - 3.0, kind.Start(), kind.Start() + 0.0001},
                              Case{kind.Start(), kind.Start(), kind.Start() + 0.0001},
                              Case{kind.End() + 3.0, kind.End(), kind.End() - 0.0001},
                              Case{kind.End(), kind.End(), kind.End() - 0.0001}}) {
            CAxisPointSpec out;
            int steps = 0;
            EXPECT_EQ(kind.iterate(kind.spec, c.first, kind.At(c.endLength).m_Coordinate, &out, &steps),
                      TPointMathResult::OnElement)
                << kind.what << " from " << c.first;
            EXPECT_EQ(steps, 1) << kind.what << " from " << c.first;
            EXPECT_NEAR(out.m_Length.Double(), c.expected, 1e-9) << kind.what << " from " << c.first;
        }
    }
}

// NaN anywhere ends every search at its step cap with NoResult: never a hang, never a foot.
TEST(TransitionFoot, NaNEndsTheSearchAtItsStepCap) {
    for (const Kind& kind : Kinds()) {
        const double middle = (kind.Start() + kind.End()) / 2;
        const CZCoordinate onCurve = kind.At(middle).m_Coordinate;
        int steps = 0;
        CAxisPointSpec out;
        EXPECT_EQ(kind.iterate(kind.spec, middle, CZCoordinate(kNaN, 1.0), &out, &steps),
                  TPointMathResult::NoResult)
            << kind.what;
        EXPECT_EQ(steps, kind.cap) << kind.what;
        steps = 0;
        EXPECT_EQ(kind.iterate(kind.spec, kNaN, onCurve, &out, &steps), TPointMathResult::NoResult)
            << kind.what;
        EXPECT_EQ(steps, kind.cap) << kind.what;

        EXPECT_EQ(kind.lot(kind.spec, CZCoordinate(1.0, kNaN), &out), TPointMathResult::NoResult)
            << kind.what;
        CAxisComplexSpec broken(kind.spec);
        broken.m_EndPoint.m_Coordinate = CZCoordinate(kNaN, kNaN);
        EXPECT_EQ(kind.lot(broken, onCurve, &out), TPointMathResult::NoResult) << kind.what;
    }
}

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

bool SameSpec(const CAxisPointSpec& a, const CAxisPointSpec& b) {
    return SameBits(a.m_Length.Double(), b.m_Length.Double()) &&
           SameBits(a.m_Azimuth.Double(), b.m_Azimuth.Double()) &&
           SameBits(a.m_Radius.Double(), b.m_Radius.Double()) &&
           SameBits(a.m_Coordinate.X().Double(), b.m_Coordinate.X().Double()) &&
           SameBits(a.m_Coordinate.Y().Double(), b.m_Coordinate.Y().Double());
}

// The damped search step by step until it ends: evaluate at the length (0.0001 m inside an end it
// reached), turn the point into the tangent frame there, move by the distance along the tangent
// over the divisor of the offset; OnElement once that distance is at most 0.0004 m, NoResult at
// the step cap or for a divisor that is not positive.
TPointMathResult::Type SearchStepByStep(const Kind& kind, double first, const CZCoordinate& p,
                                        CAxisPointSpec& out, int& steps) {
    const bool halfSine = kind.iterate == static_cast<IterateFn>(&Probe::HalfSinIterate);
    const auto divisor = [halfSine](double offset) {
        if (halfSine) {
            return std::max(offset / 125.0, 2.1);
        }
        return offset > 2000.0 ? 0.0 : offset > 1000.0 ? 8.0 : offset > 500.0 ? 4.0 : 2.0;
    };
    double l = first;
    steps = 0;
    for (;;) {
        if (l <= kind.Start()) {
            l = kind.Start() + 0.0001;
        }
        if (l >= kind.End()) {
            l = kind.End() - 0.0001;
        }
        kind.kleinpunkt(kind.spec, l, &out);
        CZCoordinate w = p - out.m_Coordinate;
        w.Rotate(CZAngle(CZPidiv2) + CZAngle(CZPi) + out.m_Azimuth);
        const double by = divisor(std::fabs(w.Y().Double()));
        if (by <= 0.0) {
            return TPointMathResult::NoResult;
        }
        l += w.X().Double() / by;
        if (++steps >= kind.cap) {
            return TPointMathResult::NoResult;
        }
        if (std::fabs(w.X().Double()) <= 0.0004) {
            return TPointMathResult::OnElement;
        }
    }
}

} // namespace

// A search that comes back to a trial length repeats itself up to its step cap: it ends with the
// steps, the result and the last point of the search run step by step, held at an inset end
// (0.00045 m past either end) or taking turns between trial lengths (a point hundreds of metres
// off); a search that converges is the same as before. Of the clothoid's searches, those that would
// reach the cap evaluate a few dozen times at most.
TEST(TransitionFoot, RepeatingSearchEndsAsAtItsStepCap) {
    int capped = 0;
    for (const Kind& kind : Kinds()) {
        const CAxisPointSpec start = kind.At(kind.Start()), end = kind.At(kind.End());
        const double middle = (kind.Start() + kind.End()) / 2;
        struct Case {
            double first;
            CZCoordinate p;
        };
        const std::vector<Case> cases = {
            {kind.End() + 0.00045, Along(end.m_Coordinate, end.m_Azimuth.Double(), 0.00045)},
            {kind.Start() - 0.00045, Along(start.m_Coordinate, start.m_Azimuth.Double() + kPi, 0.00045)},
            {middle, Along(kind.At(middle).m_Coordinate, 2.0, 700.0)},
            {middle, Along(kind.At(middle).m_Coordinate, 0.1, 30.0)},
        };
        for (const Case& c : cases) {
            CAxisPointSpec expected = Sentinel(), out = Sentinel();
            int expectedSteps = 0, steps = 0, evaluations = 0;
            const TPointMathResult::Type result =
                SearchStepByStep(kind, c.first, c.p, expected, expectedSteps);
            const bool clothoid = kind.iterate == static_cast<IterateFn>(&Probe::ClothoidIterate);
            EXPECT_EQ(clothoid ? Probe::ClothoidIterate(kind.spec, c.first, c.p, &out, &steps, &evaluations)
                               : kind.iterate(kind.spec, c.first, c.p, &out, &steps),
                      result)
                << kind.what << " at " << c.p.X().Double() << ", " << c.p.Y().Double();
            EXPECT_EQ(steps, expectedSteps)
                << kind.what << " at " << c.p.X().Double() << ", " << c.p.Y().Double();
            EXPECT_TRUE(SameSpec(out, expected))
                << kind.what << " at " << c.p.X().Double() << ", " << c.p.Y().Double();
            if (expectedSteps == kind.cap) {
                ++capped;
                if (clothoid) {
                    EXPECT_LT(evaluations, 50)
                        << kind.what << " at " << c.p.X().Double() << ", " << c.p.Y().Double();
                }
            }
        }
    }
    // The stuck ends of every kind at least.
    EXPECT_GE(capped, 2 * static_cast<int>(Kinds().size()));
}

// Huge and infinite lengths and points: every call returns (angle folds of huge values included).
TEST(TransitionFoot, HugeValuesReturn) {
    for (const Kind& kind : Kinds()) {
        for (const double v : {1e300, -1e300, kInf, -kInf}) {
            CAxisPointSpec out;
            kind.kleinpunkt(kind.spec, v, &out);
            const TPointMathResult::Type result = kind.lot(kind.spec, CZCoordinate(v, 3.0), &out);
            EXPECT_NE(result, TPointMathResult::OnElement) << kind.what << " " << v;
        }
    }
    CZCoordinate P;
    CZAzimuth az;
    CZLength R;
    CMathClothoid::Kleinpunkt(kP0, CZAzimuth(1e300), 0.0, 1e-300, 1e300, 1e299, P, az, R);
    CMathClothoid::Kleinpunkt(kP0, CZAzimuth(kAz0), 300.0, -kInf, 80.0, 40.0, P, az, R);
}

// Elements without length or without radius take the largest double for the zero divisor: the
// numbers are meaningless, but every call returns, the searches within their caps.
TEST(TransitionFoot, DegenerateElementsReturn) {
    for (const Kind& kind : Kinds()) {
        const CZCoordinate p = Across(kind.At((kind.Start() + kind.End()) / 2), 2.0);
        CAxisComplexSpec noLength(kind.spec);
        noLength.m_EndPoint.m_Length = noLength.m_StartPoint.m_Length;
        CAxisComplexSpec noRadius(kind.spec);
        noRadius.m_EndPoint.m_Radius = 0.0;
        noRadius.m_StartPoint.m_Radius = 0.0;
        CAxisComplexSpec noChord(kind.spec);
        noChord.m_EndPoint.m_Coordinate = noChord.m_StartPoint.m_Coordinate;
        for (const CAxisComplexSpec* spec : {&noLength, &noRadius, &noChord}) {
            CAxisPointSpec out;
            kind.kleinpunkt(*spec, kind.Start() + 1.0, &out);
            const TPointMathResult::Type result = kind.lot(*spec, p, &out);
            EXPECT_GE(result, TPointMathResult::OnElement) << kind.what;
            EXPECT_LE(result, TPointMathResult::NoResult) << kind.what;
        }
    }
}

// A record's own point spec, or the point's own record, may take the result.
TEST(TransitionFoot, OutputsMayBeInputs) {
    for (const Kind& kind : Kinds()) {
        const double l = kind.Start() + 0.4 * (kind.End() - kind.Start());
        const CAxisPointSpec expected = kind.At(l);

        kind.kleinpunkt(kind.spec, l, nullptr);
        CAxisPointSpec inPlace = expected;
        kind.kleinpunkt(kind.spec, inPlace.m_Length, &inPlace);
        EXPECT_TRUE(NearPoint(inPlace.m_Coordinate, expected.m_Coordinate, 0.0)) << kind.what;

        CAxisComplexSpec own(kind.spec);
        kind.kleinpunkt(own, own.m_EndPoint.m_Length, &own.m_EndPoint);
        EXPECT_TRUE(NearPoint(own.m_EndPoint.m_Coordinate, kind.At(kind.End()).m_Coordinate, 0.0))
            << kind.what;

        CAxisPointSpec foot;
        const CZCoordinate p = Across(expected, 2.0);
        const TPointMathResult::Type result = kind.lot(kind.spec, p, &foot);
        CAxisPointSpec aliased = Sentinel();
        aliased.m_Coordinate = p;
        EXPECT_EQ(kind.lot(kind.spec, aliased.m_Coordinate, &aliased), result) << kind.what;
        EXPECT_TRUE(NearPoint(aliased.m_Coordinate, foot.m_Coordinate, 0.0)) << kind.what;
        EXPECT_EQ(kind.lot(kind.spec, p, nullptr), result) << kind.what << ": no output";

        CAxisComplexSpec writesItself(kind.spec);
        EXPECT_EQ(kind.lot(writesItself, p, &writesItself.m_StartPoint), result) << kind.what;
        EXPECT_EQ(writesItself.m_StartPoint.m_Length.Double(), foot.m_Length.Double()) << kind.what;
    }
}

TEST(TransitionFoot, NoCallAllocates) {
    const std::vector<Kind> kinds = Kinds();
    const CAxisComplexSpec clothoid = ClothoidRecord(400, 200);
    const long before = g_allocations.load();
    for (const Kind& kind : kinds) {
        const double middle = (kind.Start() + kind.End()) / 2;
        CAxisPointSpec out;
        kind.kleinpunkt(kind.spec, middle, &out);
        kind.lot(kind.spec, Across(out, 3.0), &out);
        kind.lot(kind.spec, CZCoordinate(kNaN, 0.0), &out);
    }
    CMathCbcParabol::Length(kinds.back().spec);
    CMathClothoid::Length(clothoid);
    CMathClothoid::GetLocalCoordinate(100.0, 50.0);
    CZCoordinate P;
    CZAzimuth az;
    CZLength R;
    CMathClothoid::Kleinpunkt(kP0, CZAzimuth(kAz0), 300.0, -200.0, 80.0, 60.0, P, az, R);
    CMathClothoid::Kleinpunkt(kP0, CZAzimuth(kAz0), 400.0, 200.0, 80.0, 60.0, P, az, R);
    EXPECT_EQ(g_allocations.load(), before);
}
