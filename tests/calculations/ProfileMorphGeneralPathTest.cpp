// The general path of the morph engine: profiles of different structure matched by direction,
// their bottoms, niches and silhouettes, the direction check, the bottom shift, and the failures.

#include "MorphGeometryCheck.h"
#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

constexpr double kMm = 1e-3;
constexpr double kDegree = kPi / 180.0;

// The box 6 x 5 on a flat invert, anticlockwise from its lower left corner.
std::vector<Vertex> Box() {
    return Rectangle(-3, 0, 3, 5);
}

// A horseshoe of the box's width on the same invert: vertical walls up to 2 m and a crown of two
// quarter arcs of radius 3 (anticlockwise, so the arcs turn anticlockwise: negative radii).
std::vector<Vertex> Crowned() {
    return {{-3, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 5, -3}, {-3, 2, -3}};
}

// The box with a niche in its right wall from 1 m to 2 m high and `depth` deep.
std::vector<Vertex> NicheBox(double depth) {
    return {{-3, 0, 0},        {3, 0, 0}, {3, 1, 0}, {3 + depth, 1, 0},
            {3 + depth, 2, 0}, {3, 2, 0}, {3, 5, 0}, {-3, 5, 0}};
}

const MorphPolyline& ProfileAt(ProfileMorphEngine& engine, double t) {
    const MorphPolyline* profile = engine.profileAt(100.0 + 100.0 * t);
    EXPECT_NE(profile, nullptr) << t;
    static const MorphPolyline empty;
    return profile != nullptr ? *profile : empty;
}

// The profile at t lies within the tolerance of the outline (Hausdorff distance).
::testing::AssertionResult NearOutline(ProfileMorphEngine& engine, double t,
                                       const std::vector<Vertex>& outline, double tolerance,
                                       double spacing = 2e-3) {
    const double distance = HausdorffDistance(ProfileAt(engine, t), *Loaded(outline), spacing);
    if (distance <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at t = " << t << " the profile lies " << distance << " from the outline";
}

::testing::AssertionResult SimpleAtEveryQuarter(ProfileMorphEngine& engine) {
    for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        ::testing::AssertionResult simple = IsSimple(ProfileAt(engine, t));
        if (!simple) {
            return simple << " at t = " << t;
        }
    }
    return ::testing::AssertionSuccess();
}

int NonStraightSegments(const MorphPolyline& profile, double radius) {
    int count = 0;
    for (int k = 0; k < profile.count(); ++k) {
        count += std::fabs(std::fabs(profile.vertex(k).radius) - radius) <= 1e-6 ? 1 : 0;
    }
    return count;
}

// A box and a crowned horseshoe of one width, in both directions: the ends of the range give both
// profiles, the middle lies between them, polyline-based as straights at least 1 degree and less
// than 2 degrees apart, segment-based with the crown's arcs kept.
TEST(ProfileMorphGeneralPathTest, BoxAndCrownedHorseshoeMorphBothWays) {
    struct Case {
        const char* name;
        std::vector<Vertex> start, end;
        int preferSegments;
    };
    const Case cases[] = {
        {"box to crowned, polyline-based", Box(), Crowned(), 0},
        {"crowned to box, polyline-based", Crowned(), Box(), 0},
        {"box to crowned, segment-based", Box(), Crowned(), 1},
        {"crowned to box, segment-based", Crowned(), Box(), 1},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, c.start, c.end, 31, 7, c.preferSegments), 0) << c.name;
        EXPECT_FALSE(engine.results().linesMatched || engine.results().segmentsMatched) << c.name;
        EXPECT_EQ(ProfileMorphEngineAccess::useSegments(engine), c.preferSegments) << c.name;
        EXPECT_TRUE(MorphInvariantsHold(engine)) << c.name;
        EXPECT_TRUE(SimpleAtEveryQuarter(engine)) << c.name;
        EXPECT_TRUE(NearOutline(engine, 0.0, c.start, kMm)) << c.name;
        EXPECT_TRUE(NearOutline(engine, 1.0, c.end, kMm)) << c.name;
        const double startArea = std::fabs(Loaded(c.start)->signedArea());
        const double endArea = std::fabs(Loaded(c.end)->signedArea());
        const double middleArea = std::fabs(ProfileAt(engine, 0.5).signedArea());
        EXPECT_GT(middleArea, std::min(startArea, endArea)) << c.name;
        EXPECT_LT(middleArea, std::max(startArea, endArea)) << c.name;

        const bool crownedAtEnd = c.end.size() == 5;
        const MorphPolyline& crowned = ProfileAt(engine, crownedAtEnd ? 1.0 : 0.0);
        if (c.preferSegments == 1) {
            EXPECT_GE(NonStraightSegments(crowned, 3.0), 2) << c.name;
            continue;
        }
        for (const double t : {0.0, 0.5, 1.0}) {
            const MorphPolyline& profile = ProfileAt(engine, t);
            double largestGap = 0.0;
            for (int k = 0; k < profile.count(); ++k) {
                EXPECT_EQ(profile.vertex(k).radius, 0.0) << c.name << " at " << t;
                const MorphVertex& a = profile.vertex(k);
                const MorphVertex& b = profile.vertex(a.next);
                const double gap =
                    std::remainder(std::atan2(b.y - engine.referenceY(), b.x - engine.referenceX()) -
                                       std::atan2(a.y - engine.referenceY(), a.x - engine.referenceX()),
                                   2.0 * kPi);
                largestGap = std::max(largestGap, std::fabs(gap));
            }
            EXPECT_LT(largestGap, 2.0 * kDegree + 1e-9) << c.name << " at " << t;
        }
    }
}

// Seen from the reference point, the wall of the start profile turns back under its crown: the
// direction check clears the segment-based way, and the morph goes on polyline-based.
TEST(ProfileMorphGeneralPathTest, OverhangClearsUseSegmentsAndMorphsPolylineBased) {
    const std::vector<Vertex> overhang = {{-3, 0, 0},    {3, 0, 0}, {3, 3, 0}, {1.5, 4, 0},
                                          {2.8, 4.6, 0}, {0, 5, 0}, {-3, 5, 0}};
    for (const bool overhangFirst : {true, false}) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, overhangFirst ? overhang : Crowned(), overhangFirst ? Crowned() : overhang),
                  0);
        EXPECT_EQ(engine.preferSegments(), 1);
        EXPECT_EQ(ProfileMorphEngineAccess::useSegments(engine), 0);
        EXPECT_EQ(engine.results().segmentFlags[0], 0);
        EXPECT_TRUE(MorphInvariantsHold(engine));
        EXPECT_TRUE(SimpleAtEveryQuarter(engine));
        for (int k = 0; k < engine.matched(kMorphStart).count(); ++k) {
            EXPECT_EQ(engine.matched(kMorphEnd).vertex(k).radius, 0.0) << k;
        }
    }
}

// Niches open at an outward turn and close at the next; a candidate whose last vertex is at most
// two after its first is decided by the widened second attempt (its vertices inside the widened
// opening). Every profile still morphs, and comes back at t = 0.
TEST(ProfileMorphNicheTest, NichesAreFoundByTheirTurnsAndTheNicheTest) {
    struct Case {
        const char* name;
        std::vector<Vertex> outline;
        int modes;
        int count;
        int first, last;
        // Without niche detection a niche cannot be seen from the reference point, and is lost.
        bool reproduced;
    };
    const Case cases[] = {
        {"wall niche", NicheBox(0.5), 31, 1, 2, 5, true},
        {"wall niche, niches off", NicheBox(0.5), 31 & ~4, 0, -1, -1, false},
        {"zigzag inside the wall, widened",
         {{-3, 0, 0}, {3.4, 0, 0}, {3, 1, 0}, {3.2, 1.5, 0}, {2.9, 2, 0}, {3.4, 5, 0}, {-3, 5, 0}},
         31,
         1,
         1,
         5,
         true},
        {"pointed notch outside the wall",
         {{-3, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3.5, 1.5, 0}, {3, 2, 0}, {3, 5, 0}, {-3, 5, 0}},
         31,
         0,
         -1,
         -1,
         true},
        {"straight wall with a vertex on it",
         {{-3, 0, 0}, {3, 0, 0}, {3, 2.5, 0}, {3, 5, 0}, {-3, 5, 0}},
         31,
         0,
         -1,
         -1,
         true},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, c.outline, Crowned(), c.modes), 0) << c.name;
        EXPECT_EQ(engine.results().nicheCount[kMorphStart], c.count) << c.name;
        EXPECT_EQ(engine.results().nicheCount[kMorphEnd], 0) << c.name;
        if (c.first >= 0) {
            EXPECT_EQ(engine.vertexMatches(kMorphStart).at(c.first).groupStart, c.first) << c.name;
            EXPECT_EQ(engine.vertexMatches(kMorphStart).at(c.first).groupEnd, c.last) << c.name;
            // The silhouette bridges the niche by one straight segment.
            const MorphPolyline& silhouette = ProfileMorphEngineAccess::silhouette(engine, kMorphStart);
            EXPECT_EQ(silhouette.count(), static_cast<int>(c.outline.size()) - (c.last - c.first - 1))
                << c.name;
        }
        EXPECT_TRUE(MorphInvariantsHold(engine)) << c.name;
        EXPECT_TRUE(SimpleAtEveryQuarter(engine)) << c.name;
        EXPECT_EQ(NearOutline(engine, 0.0, c.outline, kMm), c.reproduced) << c.name;
        EXPECT_TRUE(NearOutline(engine, 1.0, Crowned(), kMm)) << c.name;
    }
}

// The same profile with its niche 0.5 m and 1.0 m deep, through the general path (the fast paths
// switched off): the niche is carried by bridge points on its opening and depth vectors, zero
// everywhere else, and is 0.75 m deep halfway.
TEST(ProfileMorphNicheTest, NicheDeepensWithTheStationing) {
    for (const int preferSegments : {0, 1}) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, NicheBox(0.5), NicheBox(1.0), 2 | 4, 7, preferSegments), 0) << preferSegments;
        EXPECT_EQ(engine.results().nicheCount[kMorphEnd], 1);
        EXPECT_TRUE(MorphInvariantsHold(engine)) << preferSegments;
        EXPECT_TRUE(SimpleAtEveryQuarter(engine)) << preferSegments;
        EXPECT_TRUE(NearOutline(engine, 0.0, NicheBox(0.5), kMm)) << preferSegments;
        EXPECT_TRUE(NearOutline(engine, 0.5, NicheBox(0.75), kMm)) << preferSegments;
        EXPECT_TRUE(NearOutline(engine, 1.0, NicheBox(1.0), kMm)) << preferSegments;
        int offsets = 0;
        for (const MorphSide side : {kMorphStart, kMorphEnd}) {
            for (int k = 0; k < engine.offsets(side).count(); ++k) {
                const MorphVertex& o = engine.offsets(side).vertex(k);
                const MorphVertex& m = engine.matched(side).vertex(k);
                if (o.x != 0.0 || o.y != 0.0) {
                    ++offsets;
                    EXPECT_NEAR(m.x, 3.0, kClose) << k;
                    EXPECT_GT(m.y, 1.0) << k;
                    EXPECT_LT(m.y, 2.0) << k;
                }
            }
        }
        EXPECT_GT(offsets, 0);
    }
}

// A niche of the start profile only grows out of the end profile's wall: halfway it is half as deep.
TEST(ProfileMorphNicheTest, NicheOfOneProfileGrowsOutOfTheOthersWall) {
    for (const int preferSegments : {0, 1}) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, NicheBox(0.5), Crowned(), 31, 7, preferSegments), 0) << preferSegments;
        EXPECT_TRUE(MorphInvariantsHold(engine)) << preferSegments;
        EXPECT_TRUE(SimpleAtEveryQuarter(engine)) << preferSegments;
        EXPECT_TRUE(NearOutline(engine, 0.0, NicheBox(0.5), kMm)) << preferSegments;
        EXPECT_TRUE(NearOutline(engine, 1.0, Crowned(), kMm)) << preferSegments;
        const MorphPolyline& middle = ProfileAt(engine, 0.5);
        for (const double y : {1.2, 1.5, 1.8}) {
            EXPECT_LE(DistanceToOutline(middle, 3.25, y), kMm) << preferSegments << " at " << y;
        }
    }
}

// Bottoms whose vertices correspond are copied segment by segment when whole segments are
// preferred; otherwise both are resampled in the start bottom's angular span divided by the
// angular step (truncated, at least one) steps.
TEST(ProfileMorphBottomStageTest, BottomsAreCopiedWhenMatchedAndPreferredElseResampled) {
    const std::vector<Vertex> vBox = {{-3, 0, 0}, {0, -0.3, 0}, {3, 0, 0}, {3, 5, 0}, {-3, 5, 0}};
    const std::vector<Vertex> vCrowned = {{-3, 0, 0}, {0, -0.3, 0}, {3, 0, 0},
                                          {3, 2, 0},  {0, 5, -3},   {-3, 2, -3}};
    struct Case {
        const char* name;
        std::vector<Vertex> end;
        int preferSegments;
        int steps;
        bool copied;
    };
    const Case cases[] = {
        {"matched, segments preferred", vCrowned, 1, 0, true},
        {"matched, polyline-based", vCrowned, 0, 0, false},
        {"not matched, segments preferred", Crowned(), 1, 36, false},
        {"not matched, one step round", Crowned(), 1, 1, false},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, vBox, c.end, 31, 7, c.preferSegments, c.steps), 0) << c.name;
        EXPECT_EQ(engine.results().bottomsMatched, c.end.size() == vCrowned.size()) << c.name;
        EXPECT_EQ(engine.results().segmentFlags[1], c.copied ? 1 : 0) << c.name;
        EXPECT_TRUE(MorphInvariantsHold(engine)) << c.name;
        const MorphPolyline& start = engine.matched(kMorphStart);
        // The matched start polyline begins at the base vertex, the bottom's last.
        EXPECT_EQ(start.vertex(0).x, 3.0) << c.name;
        EXPECT_EQ(start.vertex(0).y, 0.0) << c.name;
        int onBottom = 0, bottomVertex = -1;
        for (int k = 0; k < start.count(); ++k) {
            const MorphVertex& v = start.vertex(k);
            onBottom += v.y <= 1e-12 ? 1 : 0;
            bottomVertex = v.x == 0.0 && v.y == -0.3 ? k : bottomVertex;
        }
        if (c.copied) {
            EXPECT_EQ(onBottom, 3) << c.name;
            ASSERT_GE(bottomVertex, 0) << c.name;
            EXPECT_EQ(engine.matched(kMorphEnd).vertex(bottomVertex).x, 0.0) << c.name;
            EXPECT_EQ(engine.matched(kMorphEnd).vertex(bottomVertex).y, -0.3) << c.name;
            continue;
        }
        const double x = engine.referenceX(), y = engine.referenceY();
        const double span = std::atan2(0.0 - y, 3.0 - x) - std::atan2(0.0 - y, -3.0 - x);
        const int steps = std::max(1, static_cast<int>(span / engine.angularStep()));
        // The resampled steps from the bottom's first vertex, and the base vertex.
        EXPECT_EQ(onBottom, steps + 1) << c.name;
    }
}

// R3's bottom shift with profiles of different structure: the end horseshoe's bottom lies (0.3,
// 0.2) from the start box's. Halfway every generated point lies midway between its start point and
// its end point where the end profile stands, and the end of the range gives the end profile there.
TEST(ProfileMorphBottomShiftTest, DifferentStructuresMorphWithoutDistortion) {
    const std::vector<Vertex> start = Rectangle(-2, 0, 2, 3);
    const std::vector<Vertex> end =
        Moved({{-2.5, 0, 0}, {2.5, 0, 0}, {2.5, 2, 0}, {0, 4.5, -2.5}, {-2.5, 2, -2.5}}, 0.3, 0.2);
    for (const int preferSegments : {0, 1}) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, start, end, 31, 7, preferSegments), 0);
        ASSERT_EQ(engine.results().shiftKind, kShiftByBottoms);
        EXPECT_FALSE(engine.results().segmentsMatched);
        EXPECT_NEAR(engine.shiftX(), 0.3, kTight);
        EXPECT_NEAR(engine.shiftY(), 0.2, kTight);
        EXPECT_TRUE(MorphInvariantsHold(engine));
        const std::unique_ptr<MorphPolyline> endInPlace = Loaded(end);
        const MorphPolyline& a = engine.matched(kMorphStart);
        const MorphPolyline& b = engine.matched(kMorphEnd);
        const MorphPolyline& middle = ProfileAt(engine, 0.5);
        ASSERT_EQ(middle.count(), a.count());
        for (int k = 0; k < a.count(); ++k) {
            const double ex = b.vertex(k).x + engine.shiftX(), ey = b.vertex(k).y + engine.shiftY();
            EXPECT_LE(DistanceToOutline(*endInPlace, ex, ey), kTight) << k;
            EXPECT_NEAR(middle.vertex(k).x, 0.5 * (a.vertex(k).x + ex), kTight) << k;
            EXPECT_NEAR(middle.vertex(k).y, 0.5 * (a.vertex(k).y + ey), kTight) << k;
        }
        EXPECT_TRUE(NearOutline(engine, 1.0, end, kMm));
        EXPECT_TRUE(NearOutline(engine, 0.0, start, kMm));
    }
}

// The end profile's niche opens and closes 1e-13 m apart: the silhouette cannot bridge it.
std::vector<Vertex> Keyhole() {
    return {{-3, 0, 0}, {3, 0, 0}, {3, 1, 0}, {4, 1, 0}, {4, 2, 0}, {3, 1 + 1e-13, 0}, {3, 5, 0}, {-3, 5, 0}};
}

TEST(ProfileMorphGeneralPathFailureTest, FailuresGiveTheirTextsAndNoProfile) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vertex> start, end;
        double from, to;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"start silhouette", Keyhole(), Crowned(), 100, 200, L"Start silhoutte generation failed."},
        {"end silhouette", Crowned(), Keyhole(), 100, 200, L"End silhoutte generation failed."},
        // Seen from the triangle's centroid the box lies far to the right: rays miss it.
        {"rays missing a profile",
         Rectangle(7, 0, 13, 4),
         {{-3, 0, 0}, {3, 0, 0}, {0, 4, 0}},
         100,
         200,
         L"Polyline generation failed."},
        {"range of no length", Box(), Crowned(), 100, 100, L"Test result generation failed."},
        {"range not a number", Box(), Crowned(), 100, nan, L"Test result generation failed."},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        EXPECT_EQ(Morph(engine, c.start, c.end, 31, 7, 1, 0, c.from, c.to), 1) << c.name;
        EXPECT_TRUE(engine.failed()) << c.name;
        EXPECT_EQ(Text(engine.statusText()), Text(c.text)) << c.name;
        EXPECT_EQ(Text(engine.generationText()), L"Missing data.") << c.name;
        EXPECT_EQ(engine.results().nicheCount[kMorphStart], 0) << c.name;
        EXPECT_EQ(engine.results().nicheCount[kMorphEnd], 0) << c.name;
        EXPECT_EQ(engine.profileAt(c.from), nullptr) << c.name;
    }
}

} // namespace

namespace {

std::string Narrow(const wchar_t* text) {
    std::string narrow;
    for (; *text != L'\0'; ++text) {
        narrow += static_cast<char>(*text);
    }
    return narrow;
}

std::string Describe(const std::vector<Vertex>& outline) {
    std::ostringstream text;
    text.precision(17);
    for (const Vertex& v : outline) {
        text << "{" << v.x << ", " << v.y << ", " << v.radius << "}, ";
    }
    return text.str();
}

// A random tunnel profile: a flat invert of random width, then vertices at growing angles round a
// centre above it, at random distances, joined by straights or by arcs bulging outwards.
std::vector<Vertex> RandomProfile(std::mt19937& random) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double half = 1.5 + 1.5 * unit(random);
    const double cx = 0.0, cy = 2.5;
    std::vector<Vertex> outline = {{-half, 0, 0}, {half, 0, 0}};
    const double first = std::atan2(0.0 - cy, half - cx) + 0.2;
    const double last = std::atan2(0.0 - cy, -half - cx) + 2.0 * kPi - 0.2;
    const int count = 3 + static_cast<int>(unit(random) * 10);
    std::vector<double> angles;
    for (int k = 0; k < count; ++k) {
        angles.push_back(first + (last - first) * unit(random));
    }
    std::sort(angles.begin(), angles.end());
    for (const double angle : angles) {
        const double distance = 2.6 + 1.5 * unit(random);
        outline.push_back({cx + distance * std::cos(angle), cy + distance * std::sin(angle), 0.0});
    }
    outline.push_back(outline.front());
    for (std::size_t k = 2; k < outline.size(); ++k) {
        const double chord = std::hypot(outline[k].x - outline[k - 1].x, outline[k].y - outline[k - 1].y);
        if (unit(random) < 0.4) {
            outline[k].radius = -0.5 * chord * (1.5 + 3.0 * unit(random));
        }
    }
    const double closing = outline.back().radius;
    outline.pop_back();
    outline.front().radius = closing;
    return outline;
}

} // namespace

// Random profiles of different structure, seeded (the seed is printed on failure): every morph
// succeeds, keeps the invariants and gives a simple profile halfway. Profiles that the reference
// point sees whole (no niche, no wall turning back) lie on their profiles and come back at the ends
// of the range.
TEST(ProfileMorphGeneralPathTest, RandomProfilesMorphSoundly) {
    const unsigned int seed = 20240613u;
    std::mt19937 random(seed);
    int seenWhole = 0;
    for (int round = 0; round < 40; ++round) {
        const std::vector<Vertex> start = RandomProfile(random);
        const std::vector<Vertex> end = RandomProfile(random);
        bool whole = false;
        for (const int preferSegments : {1, 0}) {
            ProfileMorphEngine engine;
            engine.setOptions(31, 7, preferSegments);
            PointListSource startSource = ClosedSource(start, start.front().radius);
            PointListSource endSource = ClosedSource(end, end.front().radius);
            const std::string name = "seed " + std::to_string(seed) + ", round " + std::to_string(round) +
                                     ", preferSegments " + std::to_string(preferSegments) + "\n" +
                                     Describe(start) + "\n" + Describe(end);
            ASSERT_EQ(engine.morph(100.0, 200.0, startSource, endSource, 0), 0)
                << name << ": " << Narrow(engine.statusText());
            if (preferSegments == 1) {
                whole = ProfileMorphEngineAccess::useSegments(engine) == 1 &&
                        engine.results().nicheCount[kMorphStart] == 0 &&
                        engine.results().nicheCount[kMorphEnd] == 0;
                seenWhole += whole ? 1 : 0;
            }
            EXPECT_TRUE(MorphInvariantsHold(engine, kTight, whole)) << name;
            EXPECT_TRUE(IsSimple(ProfileAt(engine, 0.5))) << name;
            if (whole) {
                // Rays at angular steps cut the arcs that they meet at a glancing angle by more.
                const double tolerance = preferSegments == 1 ? kMm : 0.1;
                EXPECT_TRUE(NearOutline(engine, 0.0, start, tolerance, 1e-2)) << name;
                EXPECT_TRUE(NearOutline(engine, 1.0, end, tolerance, 1e-2)) << name;
            }
        }
    }
    EXPECT_GE(seenWhole, 10);
}
