// The result caches of the profile scan: the measurement cache (checked indices, resetting, the
// directions along the floor line, checked against the geometry of the line), the point cache (sorting
// by deroled distance in every sort mode, random lists included) and the profile cache (deep copies, the
// current index).

#include "AppFixture.h"

#include "ORX_MeasCache.h"
#include "ORX_PointCache.h"
#include "ORX_ProfileCache.h"

#include "HalAssert.h"
#include "TpiMeasData.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using ORXApplications::CMeasCache;
using ORXApplications::CPointCache;
using ORXApplications::CPointCacheElement;
using ORXApplications::CPointCacheMeasurement;
using ORXApplications::CProfileCache;
using ORXApplications::CTunnelPoint;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace app_test {
namespace {

// Compared verbatim with the expression of every recorded assertion, so it has to match the
// checked condition character by character. If that condition is reworded, indexAssertions()
// counts 0.
constexpr const char* kIndexAssertion = "nIndex>=0&&nIndex<m_VECTOR.size()";

struct Vec {
    double x, y, z;
};

// fmod keeps the sign of its first argument, so a negative angle needs one more full turn: -π/2
// stays -π/2 and becomes 3π/2. Angles of several turns are reduced first, which makes a single
// addition enough.
double wrap(double angle) {
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// The polar measurement from s to p as the instrument reads it (the circle reading azimuths): Hz, V and
// the slope distance, in face two when asked.
CPointCacheMeasurement polar(const Vec& s, const Vec& p, bool faceTwo) {
    const double dx = p.x - s.x, dy = p.y - s.y, dz = p.z - s.z;
    // East goes in first, so the angle counts clockwise from north: a point due east (dx 3, dy 0)
    // gets π/2, or 100 gon, and one due west gets -π/2, which wrap() turns into 300 gon.
    const double hz = wrap(std::atan2(dx, dy));
    // The zenith angle runs from 0 straight up to π straight down. For a point 1.2 m aside and 0.9
    // m below, atan2(1.2, -0.9) gives about 141 gon.
    const double zenith = std::atan2(std::hypot(dx, dy), dz);
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The constructor takes V before Hz. Face two mirrors V to the far half of the circle and
    // turns Hz by π, so a point due west reads Hz 100 gon instead of 300.
    return faceTwo ? CPointCacheMeasurement(2 * kPi - zenith, wrap(hz + kPi), distance)
                   : CPointCacheMeasurement(zenith, hz, distance);
}

// The point a measurement sees from s, in either face.
Vec seen(const Vec& s, const CPointCacheMeasurement& m) {
    double hz = m.m_Hz, v = m.m_V;
    // V beyond π marks face two. Both changes made by polar() are undone here; Hz needs no
    // wrapping afterwards, as sine and cosine accept any angle.
    if (v > kPi) {
        hz += kPi;
        v = 2 * kPi - v;
    }
    return {s.x + m.m_SlopeDistance * std::sin(v) * std::sin(hz),
            s.y + m.m_SlopeDistance * std::sin(v) * std::cos(hz), s.z + m.m_SlopeDistance * std::cos(v)};
}

// Supplies the tests with input whose right answer is known beforehand: a profile built from plain
// coordinates, and elements whose validity flags and sort key are chosen one by one.
class ResultCachesTest : public AppFixture {
protected:
    // A vertical profile across a tunnel heading north, seen from s: face-one points on the east side
    // (Hz 100 gon), face-two points on the west side, the two lowest ones A and B on a floor 0.9 m below
    // the instrument, `gap` metres apart.
    static void scanProfile(CMeasCache& cache, const Vec& s, double gap) {
        // The points run from the upper east side over the floor to the upper west side. With a
        // gap of 2 m, V grows all the way while Hz stays at 100 gon, because the western points
        // are read in face two. B is then 0.8 m west of s; a gap below 1.2 m would put it on the
        // east side while still reading it in face two.
        cache.addMeasurement(polar(s, {s.x + 3, s.y, s.z + 1.5}, false));
        cache.addMeasurement(polar(s, {s.x + 3.2, s.y, s.z}, false));
        cache.addMeasurement(polar(s, {s.x + 1.2, s.y, s.z - 0.9}, false));      // A, V 141 gon
        cache.addMeasurement(polar(s, {s.x + 1.2 - gap, s.y, s.z - 0.9}, true)); // B
        cache.addMeasurement(polar(s, {s.x - 3.2, s.y, s.z}, true));
        cache.addMeasurement(polar(s, {s.x - 2.5, s.y, s.z + 2}, true));
    }
    static zeplib::CZ3DCoordinate coordinate(const Vec& v) { return zeplib::CZ3DCoordinate(v.x, v.y, v.z); }
    // Counts the matching reports since the last PLT::Assertions::clear(); assertions with another
    // expression are ignored.
    static std::size_t indexAssertions() {
        std::size_t count = 0;
        for (const auto& a : PLT::Assertions::all()) {
            count += a.expression == kIndexAssertion ? 1 : 0;
        }
        return count;
    }
    // A point cache element with the given results; `east` tells the elements apart.
    static CPointCacheElement* element(double east, bool axisValid, bool profileValid, double deroled) {
        // The flags and the distance are written straight into the tunnel point, so no tunnel
        // project has to be loaded to obtain an element with results.
        auto* e = new CPointCacheElement(zeplib::CZ3DCoordinate(east, 0.0, 0.0), 0.0);
        e->m_TunnelPoint.m_AxisPoint.m_bAxisValid = axisValid;
        e->m_TunnelPoint.m_bProfileValid = profileValid;
        e->m_TunnelPoint.m_DeroledDistance = deroled;
        return e;
    }
};

TEST_F(ResultCachesTest, IndicesOutsideTheCachesAreReportedAndYieldNone) {
    // Each cache receives exactly one entry, which leaves 0 as the only good index and puts 1 and
    // -1 directly outside the range on either side.
    CMeasCache measurements;
    TPI::MeasDataC data;
    data.SetHz(1.0);
    data.SetV(1.5);
    data.SetSlopeDistance(7.5);
    measurements.addFromMeasData(data);
    CPointCache points;
    points.addPoint(zeplib::CZ3DCoordinate(1, 2, 3), 0.25);
    CProfileCache profiles;
    profiles.addProfile(points);

    // Anything reported while the caches were filled must not enter the count below.
    PLT::Assertions::clear();
    EXPECT_EQ(measurements.getMeasurementAt(1), nullptr); // the count: the end of the directions
    EXPECT_EQ(measurements.getMeasurementAt(-1), nullptr);
    EXPECT_EQ(points.getCoordinateAt(1), nullptr);
    EXPECT_EQ(points.getTunnelPointAt(-1), nullptr);
    // A getter that returns a number has no null to give, so it answers 0.0. The stored value is
    // 0.25, which keeps the two apart.
    EXPECT_EQ(points.getCorrectionValueAt(1), 0.0);
    EXPECT_EQ(profiles.getProfileAt(1), nullptr);
    // Six calls above, six reports: each bad access is reported once, and none goes unnoticed.
    EXPECT_EQ(indexAssertions(), 6u);

    // The good index still works after the failed accesses. Hz and V were given different values,
    // so swapping them in addFromMeasData would show here.
    const CPointCacheMeasurement* first = measurements.getMeasurementAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Hz, 1.0);
    EXPECT_EQ(first->m_V, 1.5);
    EXPECT_EQ(first->m_SlopeDistance, 7.5);
    EXPECT_TRUE(first->m_bValid);
    EXPECT_EQ(points.getCorrectionValueAt(0), 0.25);
    // A point that was just added carries no tunnel results; both flags stay false until somebody
    // sets them.
    EXPECT_FALSE(points.getTunnelPointAt(0)->isAxisValid());
    EXPECT_FALSE(points.getTunnelPointAt(0)->isProfileValid());
}

TEST_F(ResultCachesTest, ResetAllRestoresTheDirectionsAsFirstMeasured) {
    CMeasCache cache;
    // The order is V, Hz, slope distance, as the checks at the end confirm: 1.0 comes back as V
    // and 2.0 as Hz.
    cache.addMeasurement({1.0, 2.0, 3.0});
    cache.addMeasurement({1.1, 2.1, 3.1});
    // The pointer leads to the entry inside the cache, so assigning through it replaces what the
    // cache holds. The reset therefore has to draw on values kept apart from this entry.
    CPointCacheMeasurement* updated = cache.getMeasurementAt(0);
    *updated = CPointCacheMeasurement(1.4, 2.4, 3.4);
    // The second entry loses only its valid flag, which shows that the reset restores the flag as
    // well as the angles and the distance.
    cache.getMeasurementAt(1)->m_bValid = false;
    cache.resetAll();
    EXPECT_EQ(cache.getMeasurementAt(0)->m_V, 1.0);
    EXPECT_EQ(cache.getMeasurementAt(0)->m_Hz, 2.0);
    EXPECT_EQ(cache.getMeasurementAt(0)->m_SlopeDistance, 3.0);
    EXPECT_TRUE(cache.getMeasurementAt(1)->m_bValid);
    EXPECT_EQ(cache.getMeasurementAt(1)->m_V, 1.1);
}

TEST_F(ResultCachesTest, FloorLineTargetsLieOneSpacingApartBetweenTheLowestPoints) {
    const Vec s{1000.0, 2000.0, 401.5};
    CMeasCache cache;
    scanProfile(cache, s, 2.0);
    // New directions are appended behind the scanned ones, so this count is also the index of the
    // first target.
    const int before = cache.getCount();
    cache.addLineTargets(0.5, coordinate(s));
    ASSERT_EQ(cache.getCount(), before + 3);
    // A lies 1.2 m east of the instrument and B 0.8 m west. Steps of 0.5 m give 1.2 - 0.5 = 0.7,
    // then 0.2 and -0.3; the next would be -0.8, which is B itself and is left out.
    const double offsets[] = {0.7, 0.2, -0.3}; // east of the instrument: 0.5, 1.0, 1.5 m from A
    for (int n = 0; n < 3; ++n) {
        const CPointCacheMeasurement& m = *cache.getMeasurementAt(before + n);
        EXPECT_TRUE(m.m_bValid);
        // Turning the direction back into a point checks the geometry without regard to the face
        // in which it was stored.
        const Vec p = seen(s, m);
        EXPECT_NEAR(p.x - s.x, offsets[n], 1e-9) << n;
        EXPECT_NEAR(p.y - s.y, 0.0, 1e-9) << n;
        EXPECT_NEAR(p.z - s.z, -0.9, 1e-9) << n;
        // Past the point below the instrument the direction is taken in face two.
        EXPECT_EQ(m.m_V > kPi, offsets[n] < 0) << n;
        // Hz is the same for all three: the target west of the instrument has azimuth 300 gon, and
        // face two turns that to 100 gon.
        EXPECT_NEAR(m.m_Hz, gon(100.0), 1e-9) << n;
        EXPECT_GE(m.m_V, 0.0);
        EXPECT_LT(m.m_V, 2 * kPi);
    }
}

TEST_F(ResultCachesTest, FloorLineTargetsStopBeforeTheFarPointAndNeedAPositiveSpacing) {
    struct Case {
        double spacing;
        double gap;
        int added;
    };
    // A target counts when it lies before B by more than a small tolerance. With spacing 0.5 the
    // fourth one is at 2.0 m: it is dropped when B is only 5e-10 m further and added when B is
    // 3e-9 m further. Spacing 0.7 gives targets at 0.7 and 1.4 m. A spacing of at least the gap
    // gives none, and neither does zero, a negative number, NaN or infinity.
    const Case cases[] = {
        {0.5, 2.0, 3},
        {0.5, 2.0 + 5e-10, 3},
        {0.5, 2.0 + 3e-9, 4},
        {0.5, 2.0 - 1e-6, 3},
        {0.7, 2.0, 2},
        {2.0, 2.0, 0},
        {2.5, 2.0, 0},
        {0.0, 2.0, 0},
        {-0.5, 2.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 2.0, 0},
        {std::numeric_limits<double>::infinity(), 2.0, 0},
    };
    // Stations of different offsets, so rounding of the reconstructed points goes either way.
    const Vec stations[] = {{1000.0, 2000.0, 401.5}, {601234.567, 5201987.654, 412.345}, {0.1, 0.2, 0.3}};
    for (const Vec& s : stations) {
        for (const Case& c : cases) {
            // Every case needs a fresh cache, since addLineTargets extends the list it works on.
            CMeasCache cache;
            scanProfile(cache, s, c.gap);
            const int before = cache.getCount();
            cache.addLineTargets(c.spacing, coordinate(s));
            EXPECT_EQ(cache.getCount() - before, c.added) << "spacing " << c.spacing << ", gap " << c.gap;
        }
    }
    // Without measurements there are no two lowest points to draw a line between, and the cache
    // stays empty.
    CMeasCache empty;
    empty.addLineTargets(0.5, coordinate(stations[0]));
    EXPECT_EQ(empty.getCount(), 0);
}

TEST_F(ResultCachesTest, SortingByDeroledDistanceKeepsTheValidPointsInOrder) {
    CPointCache cache;
    // Results are written after the point is in the cache, through the last index. The reference
    // is fetched anew for each point and is not kept across the next addPoint.
    const auto add = [&cache](double east, bool axis, bool profile, double deroled) {
        cache.addPoint(zeplib::CZ3DCoordinate(east, 0.0, 0.0), 0.0);
        CTunnelPoint& t = *cache.getTunnelPointAt(cache.getCount() - 1);
        t.m_AxisPoint.m_bAxisValid = axis;
        t.m_bProfileValid = profile;
        t.m_DeroledDistance = deroled;
    };
    // The points lacking one or both flags have the smallest distances, 0.1 to 0.5, and would lead
    // the list if the sort kept them. Points 3 and 7 share the distance 1.0 to test the order of
    // equal keys.
    add(1, true, true, 3.0);
    add(2, false, false, 0.5);
    add(3, true, true, 1.0);
    add(4, true, false, 0.1); // axis values only
    add(5, true, true, 2.0);
    add(6, false, true, 0.2);
    add(7, true, true, 1.0);
    cache.sortByDeroledDistance();
    std::vector<double> order;
    for (int i = 0; i < cache.getCount(); ++i) {
        order.push_back(cache.getCoordinateAt(i)->East().Double());
    }
    // The distances behind this order are 1.0, 1.0, 2.0 and 3.0, with 3 ahead of 7 because it was
    // added first. The three incomplete points are gone from the cache, not moved to its end.
    EXPECT_THAT(order, ElementsAre(3, 7, 5, 1));

    // When no point has results, sorting leaves nothing over.
    CPointCache withoutResults;
    withoutResults.addPoint(zeplib::CZ3DCoordinate(1, 1, 1), 0.0);
    withoutResults.addPoint(zeplib::CZ3DCoordinate(2, 2, 2), 0.0);
    withoutResults.sortByDeroledDistance();
    EXPECT_EQ(withoutResults.getCount(), 0);
}

TEST_F(ResultCachesTest, RandomPointListsSortInEveryModeWithEqualKeysInTheirOrder) {
    // The fixed seed makes a failing list come up again on the next run.
    std::mt19937 random(20200303);
    // Just 21 different keys for 1000 elements guarantee many ties. Dividing them by 4 is exact in
    // binary, so the equality test on the distances below is reliable.
    std::uniform_int_distribution<int> key(0, 20);
    std::bernoulli_distribution valid(0.7);
    for (int mode = 1; mode <= 3; ++mode) {
        ORXApplications::CPtrArray<CPointCacheElement*> list;
        for (int n = 0; n < 1000; ++n) {
            const bool v = valid(random);
            // The running number becomes the east coordinate and so records the original position.
            // An element with a valid axis also gets a valid profile; without one the profile flag
            // is drawn separately, so some elements have a profile flag alone.
            list.add(element(n, v, v || valid(random), key(random) / 4.0));
        }
        list.sort(static_cast<ORXApplications::CMP_ARRAY_ELEMENT::SortModeT>(mode));
        ASSERT_EQ(list.size(), 1000) << mode;
        bool invalidSeen = false;
        for (int n = 0; n < list.size(); ++n) {
            const CPointCacheElement* e = list.elementAt(n);
            invalidSeen = invalidSeen || !e->hasProfileResults();
            EXPECT_TRUE(e->hasProfileResults() || invalidSeen) << "mode " << mode;
            if (n == 0) {
                continue;
            }
            const CPointCacheElement* p = list.elementAt(n - 1);
            const bool bothValid = p->hasProfileResults() && e->hasProfileResults();
            const double a = p->m_TunnelPoint.m_DeroledDistance.Double();
            const double b = e->m_TunnelPoint.m_DeroledDistance.Double();
            // What counts as a tie depends on the mode: mode 1 ignores the distance, while modes 2
            // and 3 compare it. Elements without results tie with each other in every mode,
            // whatever their distance.
            const bool sameKey = !bothValid || mode == 1 || a == b;
            // Mode 2 rises and mode 3 falls. Comparing neighbours is enough, as the order carries
            // over from one pair to the next.
            if (bothValid && mode == 2) {
                EXPECT_LE(a, b) << n;
            }
            if (bothValid && mode == 3) {
                EXPECT_GE(a, b) << n;
            }
            // A pair of one valid and one invalid element is no tie and is left out. For a real
            // tie the east value must rise, since it is the position at which the element was
            // added.
            if (sameKey && p->hasProfileResults() == e->hasProfileResults()) {
                EXPECT_LT(p->m_Coordinate.East().Double(), e->m_Coordinate.East().Double())
                    << "mode " << mode << ": equal keys keep their order at " << n;
            }
        }
    }
}

TEST_F(ResultCachesTest, AddedProfilesAreCopiesAndTheCurrentIndexIsKept) {
    CPointCache current;
    // Name, coordinate, correction and tunnel results each get a recognisable value before the
    // profile is added, so that any part shared with the source instead of copied would show.
    current.setName(StringC(L"48.000"));
    current.addPoint(zeplib::CZ3DCoordinate(1, 2, 3), 0.5);
    current.getTunnelPointAt(0)->m_DeroledDistance = 4.5;
    current.getTunnelPointAt(0)->m_bProfileValid = true;
    CProfileCache profiles;
    // -1 stands for no current profile.
    EXPECT_EQ(profiles.getCurrentIndex(), -1);
    profiles.addProfile(current);

    *current.getCoordinateAt(0) = zeplib::CZ3DCoordinate(9, 9, 9);
    // The source is now changed in every respect: coordinate, result, name and number of points.
    // The stored profile must still show the earlier values.
    current.getTunnelPointAt(0)->m_DeroledDistance = 0.0;
    current.setName(StringC(L"other"));
    current.addPoint(zeplib::CZ3DCoordinate(4, 5, 6), 0.0);
    const CPointCache* stored = profiles.getProfileAt(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->getName(), StringC(L"48.000"));
    ASSERT_EQ(stored->getCount(), 1);
    EXPECT_EQ(stored->getCoordinateAt(0)->East().Double(), 1.0);
    EXPECT_EQ(stored->getCorrectionValueAt(0), 0.5);
    EXPECT_EQ(stored->getTunnelPointAt(0)->m_DeroledDistance.Double(), 4.5);
    EXPECT_TRUE(stored->getTunnelPointAt(0)->isProfileValid());
    // Emptying the source must not take the points of the stored profile with it.
    current.clear();
    EXPECT_EQ(profiles.getProfileAt(0)->getCount(), 1);

    // The source is empty by now and is still accepted as a profile of its own, which makes 1 a
    // usable index.
    profiles.addProfile(current);
    profiles.setCurrentIndex(1);
    EXPECT_EQ(profiles.getCurrentIndex(), 1);
    EXPECT_EQ(profiles.getCount(), 2);
    // Clearing drops the current index together with the profiles; otherwise it would point at an
    // entry that no longer exists.
    profiles.clear();
    EXPECT_EQ(profiles.getCurrentIndex(), -1);
    EXPECT_EQ(profiles.getCount(), 0);
}

} // namespace
} // namespace app_test
