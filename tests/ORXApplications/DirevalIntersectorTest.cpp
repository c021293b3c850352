// The crossings of a measured profile with the theoretical one around a chosen point (the intersector),
// on point caches made in the test: each point a cross-section point of the straight tunnel at stationing
// 50 with its distance to the profile and its deroled distance as given. Expected crossings are written
// as a point of the cache or as a fraction of the way between two of them.

#include "EvaluationTestSupport.h"

#include "ORX_QuilletDirevalIntersector.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using ORXApplications::CQuilletDirevalIntersector;
using ORXApplications::CQuilletDirevalResult;

namespace app_test {
namespace {

struct CachePoint {
    double x, y;              // axis offsets of the point
    double distance, deroled; // its profile results
};

// A crossing: the point `from` moved the fraction t of the way to the point `to`, with a deroled distance.
struct Crossing {
    int from;
    int to;
    double t;
    double deroled;
};

std::vector<CachePoint> pointsWith(const std::vector<double>& distances, const std::vector<double>& deroled) {
    std::vector<CachePoint> points;
    for (std::size_t k = 0; k < distances.size(); ++k) {
        points.push_back(
            {0.5 * static_cast<double>(k), 1.0 + 0.1 * static_cast<double>(k), distances[k], deroled[k]});
    }
    return points;
}

class DirevalIntersectorTest : public EvaluationTest {
protected:
    void SetUp() override {
        EvaluationTest::SetUp();
        ASSERT_TRUE(start());
        mainModel()->setProject(straightTunnel());
        knowStation();
    }

    static void fill(const std::vector<CachePoint>& points, double stationing = kStationing) {
        pointCache().clear();
        for (const CachePoint& p : points) {
            pointCache().addPoint(tunnelPoint(p.x, p.y, stationing), 0.0);
            ORXApplications::CTunnelPoint& t = *pointCache().getTunnelPointAt(pointCache().getCount() - 1);
            t.m_AxisPoint.m_bAxisValid = true;
            t.m_bProfileValid = true;
            t.m_ProfileDistance = p.distance;
            t.m_DeroledDistance = p.deroled;
        }
    }

    // Hz and V from the station on the axis at stationing 50 towards a point of the tunnel.
    static void anglesTowards(double x, double y, double& hz, double& v) {
        const double de = x, dn = 0.0, dh = y;
        hz = std::atan2(de, dn);
        if (hz < 0) {
            hz += 2 * kPi;
        }
        v = std::acos(dh / std::sqrt(de * de + dn * dn + dh * dh));
    }

    static void expectCrossing(const std::vector<CachePoint>& points, const Crossing& expected,
                               double stationing, double x, double y, double deroled,
                               const std::string& what) {
        const CachePoint& a = points[static_cast<std::size_t>(expected.from)];
        const CachePoint& b = points[static_cast<std::size_t>(expected.to)];
        EXPECT_NEAR(deroled, expected.deroled, 1e-9) << what;
        EXPECT_NEAR(stationing, kStationing, kMm) << what;
        EXPECT_NEAR(x, a.x + expected.t * (b.x - a.x), 1e-9) << what;
        EXPECT_NEAR(y, a.y + expected.t * (b.y - a.y), 1e-9) << what;
    }
};

TEST_F(DirevalIntersectorTest, CrossingsAroundTheChosenPoint) {
    struct Case {
        const char* name;
        std::vector<CachePoint> points;
        int chosen;
        Crossing first, second;
    };
    const std::vector<Case> cases = {
        // Pair (4, 3): u = 2.4 + (2.0 − 2.4) · 0.30 / 0.40, a quarter of the way from point 3 to point 4.
        {"change between points 3 and 4",
         pointsWith({0.3, 0.25, 0.2, 0.1, -0.3, -0.2}, {1.0, 1.5, 1.8, 2.0, 2.4, 2.8}),
         2,
         {0, 0, 0.0, 1.0},
         {3, 4, 0.25, 2.1}},
        {"no change of side: the end points",
         pointsWith({0.1, 0.2, 0.3, 0.2}, {0.5, 1.0, 1.5, 2.0}),
         1,
         {0, 0, 0.0, 0.5},
         {3, 3, 0.0, 2.0}},
        {"a chosen point on the profile is its own crossing",
         pointsWith({0.1, 0.0, -0.2}, {0.5, 1.0, 1.5}),
         1,
         {1, 1, 0.0, 1.0},
         {1, 1, 0.0, 1.0}},
        {"equal distances give the first of the pair",
         pointsWith({1e-9, -1e-9, -0.2}, {0.5, 1.0, 1.5}),
         0,
         {0, 0, 0.0, 0.5},
         {1, 1, 0.0, 1.0}},
        {"the last point chosen, a change only below",
         pointsWith({0.3, -0.1, 0.1, 0.2}, {0.5, 1.0, 1.5, 2.0}),
         3,
         {1, 2, 0.5, 1.25},
         {3, 3, 0.0, 2.0}},
        // Changes between the end pairs (0, 1) and (3, 4) are interpolated like any other.
        {"changes between the end pairs",
         pointsWith({-0.1, 0.2, 0.3, 0.2, -0.3}, {0.0, 1.0, 2.0, 3.0, 4.0}),
         2,
         {0, 1, 1.0 / 3.0, 1.0 / 3.0},
         {4, 3, 0.6, 3.4}},
        {"two points, the change between them",
         pointsWith({0.2, -0.2}, {1.0, 2.0}),
         0,
         {0, 0, 0.0, 1.0},
         {1, 0, 0.5, 1.5}},
    };
    for (const Case& c : cases) {
        fill(c.points);
        CQuilletDirevalIntersector intersector(mainModel());
        CQuilletDirevalResult r;
        ASSERT_TRUE(intersector.intersect(r, c.chosen)) << c.name;
        expectCrossing(c.points, c.first, r.m_stationing1, r.m_x1, r.m_y1, r.m_deroledDistance1,
                       std::string(c.name) + ", crossing 1");
        expectCrossing(c.points, c.second, r.m_stationing2, r.m_x2, r.m_y2, r.m_deroledDistance2,
                       std::string(c.name) + ", crossing 2");
        // The telescope angles point at the crossings from the station.
        double hz = 0.0, v = 0.0;
        anglesTowards(r.m_x2, r.m_y2, hz, v);
        EXPECT_NEAR(r.m_hz2, hz, 1e-9) << c.name;
        EXPECT_NEAR(r.m_v2, v, 1e-9) << c.name;
        anglesTowards(r.m_x1, r.m_y1, hz, v);
        EXPECT_NEAR(r.m_hz1, hz, 1e-9) << c.name;
        EXPECT_NEAR(r.m_v1, v, 1e-9) << c.name;
    }
}

TEST_F(DirevalIntersectorTest, TheDistanceInterpolatedAtTheCrossingIsZero) {
    const std::vector<double> distances = {0.35, 0.12, -0.07, -0.4, -0.2, 0.05, 0.3};
    const std::vector<double> deroled = {0.0, 0.4, 0.9, 1.1, 1.6, 2.3, 2.5};
    fill(pointsWith(distances, deroled));
    CQuilletDirevalIntersector intersector(mainModel());
    CQuilletDirevalResult r;
    ASSERT_TRUE(intersector.intersect(r, 3));
    // Crossing 1 between points 1 and 2, crossing 2 between points 4 and 5: the distance to the profile,
    // linear in the deroled distance between them, vanishes there.
    const auto at = [&](int a, int b, double u) {
        return distances[a] + (distances[b] - distances[a]) * (u - deroled[a]) / (deroled[b] - deroled[a]);
    };
    EXPECT_GT(r.m_deroledDistance1, deroled[1]);
    EXPECT_LT(r.m_deroledDistance1, deroled[2]);
    EXPECT_NEAR(at(1, 2, r.m_deroledDistance1), 0.0, 1e-12);
    EXPECT_GT(r.m_deroledDistance2, deroled[4]);
    EXPECT_LT(r.m_deroledDistance2, deroled[5]);
    EXPECT_NEAR(at(4, 5, r.m_deroledDistance2), 0.0, 1e-12);
}

TEST_F(DirevalIntersectorTest, TooFewPointsABadIndexOrNoAxisGiveFalseAndKeepTheRecord) {
    struct Case {
        const char* name;
        std::vector<CachePoint> points;
        int chosen;
        double stationing = kStationing;
        bool withProject = true;
    };
    const std::vector<CachePoint> three = pointsWith({0.2, -0.1, 0.3}, {0.0, 1.0, 2.0});
    const Case cases[] = {
        {"an empty cache", {}, 0},
        {"one point", pointsWith({0.2}, {1.0}), 0},
        {"an index below the cache", three, -1},
        {"an index past the cache", three, 3},
        {"crossings beyond the axis", three, 1, 150.0},
        {"no project", three, 1, kStationing, false},
    };
    for (const Case& c : cases) {
        if (!c.withProject) {
            mainModel()->resetProject();
        }
        fill(c.points, c.stationing);
        CQuilletDirevalIntersector intersector(mainModel());
        CQuilletDirevalResult r;
        r.m_hz1 = r.m_x2 = r.m_deroledDistance2 = 7.0;
        EXPECT_FALSE(intersector.intersect(r, c.chosen)) << c.name;
        EXPECT_EQ(r.m_hz1, 7.0) << c.name;
        EXPECT_EQ(r.m_x2, 7.0) << c.name;
        EXPECT_EQ(r.m_deroledDistance2, 7.0) << c.name;
        EXPECT_EQ(r.m_v1, 0.0) << c.name;
    }
}

} // namespace
} // namespace app_test
