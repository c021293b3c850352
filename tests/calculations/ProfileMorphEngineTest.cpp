// The morph engine: its defaults and texts, the steps of a morph up to the fast paths (bottoms,
// shift, base segment, lines and segments match) and the generation at a stationing.

#include "morph/ProfileMorphEngine.h"
#include "MorphGeometryCheck.h"
#include "morph/MorphStatus.h"
#include "morph/ThProfilePointSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

// Codes 2, 8 and 12 name the profile at fault, so they appear with both values of the flag; codes
// 5 and -1 are looked up with it set and still give one text. Codes outside the table of messages,
// here 19 and -1, fall back to the undefined error. The texts are compared in full, so a change of
// wording in the engine must be repeated here.
TEST(MorphStatusTest, CodesGiveTheirTexts) {
    struct Case {
        int code;
        bool end;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, false, L"Missing profiles data."},
        {1, false, L"Reset morpher please."},
        {2, false, L"Start profile generation failed."},
        {2, true, L"End profile generation failed."},
        {3, false, L"Half circles not allowed."},
        {4, false, L"Shift nor found."},
        {5, true, L"Base segment not found."},
        {6, false, L"Lines match generation failed."},
        {7, false, L"Segments match generation failed."},
        {8, false, L"Start morphed side profile could not be generated."},
        {8, true, L"End morphed side profile could not be generated."},
        {9, false, L"Bottom segments generation failed."},
        {10, false, L"Bottom polyline steps calculation failed."},
        {11, false, L"Bottom polyline generation failed."},
        {12, false, L"Start silhoutte generation failed."},
        {12, true, L"End silhoutte generation failed."},
        {13, false, L"Polyline generation failed."},
        {14, false, L"Niche side polyline generation failed."},
        {15, false, L"Niche interior polyline generation failed."},
        {16, false, L"Segments generation failed."},
        {17, false, L"Niche interior segments generation failed."},
        {18, false, L"Test result generation failed."},
        {101, false, L"Profiles morphed."},
        {19, false, L"Undefined error."},
        {-1, true, L"Undefined error."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(morphStatusText(c.code, c.end)), Text(c.text)) << c.code;
    }
}

// An engine counts as failed until a morph has succeeded, so callers can test failed() without
// knowing whether a morph was ever tried. The 360 steps and the angular step are tied together: 2
// pi / 360 is pi / 180, one degree.
TEST(ProfileMorphEngineTest, StartsUnmorphedWithItsDefaults) {
    ProfileMorphEngine engine;
    EXPECT_TRUE(engine.failed());
    EXPECT_EQ(Text(engine.statusText()), L"Missing profiles data.");
    EXPECT_EQ(Text(engine.generationText()), L"Missing data.");
    // 31 sets the five lowest mode bits. Elsewhere in the tests bits 1 and 8 are cleared to switch
    // off the fast paths, and bit 4 to switch off niche detection.
    EXPECT_EQ(engine.modes(), 31);
    EXPECT_EQ(engine.preferSegments(), 0);
    EXPECT_EQ(engine.shiftOptions(), 0);
    EXPECT_EQ(engine.stepCount(), 360);
    EXPECT_DOUBLE_EQ(engine.angularStep(), kPi / 180.0);
    EXPECT_EQ(engine.referenceX(), 0.0);
    EXPECT_EQ(engine.shiftY(), 0.0);
    // Asking an unmorphed engine for a profile gives null and leaves the generation text at the
    // missing data, not at a stationing out of range.
    EXPECT_EQ(engine.profileAt(150.0), nullptr);
    EXPECT_EQ(Text(engine.generationText()), L"Missing data.");
}

TEST(ProfileMorphEngineTest, ResetAllRestoresTheDefaultsAndEmptiesTheEngine) {
    ProfileMorphEngine engine;
    // The options differ from the defaults checked below (modes 9 against 31, preferSegments 1
    // against 0, 90 steps against 360), so those checks cannot pass on values that were never
    // changed.
    ASSERT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4), 9, 4, 1, 90), 0);
    engine.resetAll();
    EXPECT_EQ(engine.modes(), 31);
    EXPECT_EQ(engine.preferSegments(), 0);
    EXPECT_EQ(engine.stepCount(), 360);
    EXPECT_DOUBLE_EQ(engine.angularStep(), kPi / 180.0);
    EXPECT_TRUE(engine.failed());
    // The reset has to empty the loaded profiles, the matched polylines and the counts as well as
    // the options; otherwise the next morph would start from leftovers of this one.
    EXPECT_EQ(engine.input(kMorphStart).count(), 0);
    EXPECT_EQ(engine.matched(kMorphEnd).count(), 0);
    EXPECT_EQ(engine.results().matchedPoints, 0);
    // An emptied engine morphs again.
    EXPECT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4)), 0);
}

// A step count of 0 or less leaves the engine's 360 steps in place, and 1 is the smallest count
// taken over. The angular step must follow the count that was kept: 90 steps give 2 pi / 90, or 4
// degrees.
TEST(ProfileMorphEngineTest, StepCountBelowOneKeepsTheEngines) {
    struct Case {
        int steps;
        int kept;
    };
    for (const Case& c : {Case{0, 360}, Case{-5, 360}, Case{90, 90}, Case{1, 1}}) {
        // A new engine for each row, because a used one refuses a second morph and would also
        // carry over the step count of the row before.
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4), 31, 7, 1, c.steps), 0);
        EXPECT_EQ(engine.stepCount(), c.kept) << c.steps;
        EXPECT_DOUBLE_EQ(engine.angularStep(), 2.0 * kPi / c.kept) << c.steps;
    }
}

TEST(ProfileMorphEngineTest, UsedEngineAsksForAReset) {
    ProfileMorphEngine engine;
    ASSERT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4)), 0);
    EXPECT_EQ(Text(engine.statusText()), L"Profiles morphed.");
    EXPECT_FALSE(engine.failed());
    // The same two profiles that have just been morphed are passed again, so the refusal comes
    // from the engine's used state and not from its input. The refusal also replaces the earlier
    // success: statusText() and failed() now describe the second call.
    EXPECT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4)), 1);
    EXPECT_EQ(Text(engine.statusText()), L"Reset morpher please.");
    EXPECT_TRUE(engine.failed());
}

// Each row pairs one unusable profile with a good one, and the status text must name the side of
// the unusable one. The return value is 1 for either side, so the side can be read from the text
// alone.
TEST(ProfileMorphEngineTest, BadProfilesFailTheirProfilesLoad) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Vertex> good = Rectangle(-2, 0, 2, 3);
    struct Case {
        const char* name;
        std::vector<Vertex> start;
        std::vector<Vertex> end;
        const wchar_t* text;
    };
    // A radius belongs to the segment that ends at its vertex. In the chord row the arc therefore
    // runs from (2, 3) to (-2, 3): a chord of 4, which no circle of diameter 3 can span. In the
    // 1e-4 row the vertices lie about 2e-5 apart, so they merge into one point.
    const Case cases[] = {
        {"start not a number",
         {{0, 0, 0}, {nan, 0, 0}, {1, 1, 0}},
         good,
         L"Start profile generation failed."},
        {"end within 1e-4",
         good,
         {{1, 1, 0}, {1.00002, 1, 0}, {1, 1.00002, 0}},
         L"End profile generation failed."},
        {"end chord beyond diameter",
         good,
         {{-2, 0, 0}, {2, 0, 0}, {2, 3, 0}, {-2, 3, 1.5}},
         L"End profile generation failed."},
        {"start without area", {{0, 0, 0}, {3, 0, 0}}, good, L"Start profile generation failed."},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        EXPECT_EQ(Morph(engine, c.start, c.end), 1) << c.name;
        EXPECT_EQ(Text(engine.statusText()), Text(c.text)) << c.name;
        EXPECT_TRUE(engine.failed());
    }
}

TEST(ProfileMorphEngineTest, RefusedHalfCirclesFailTheMorph) {
    ProfileMorphEngine engine;
    // The switch has to be set before the morph, since the half circles are refused during it.
    engine.setHalfCirclesAllowed(false);
    EXPECT_EQ(Morph(engine, HalfDisc(2.0, 0.0), HalfDisc(3.0, 0.0)), 1);
    EXPECT_EQ(Text(engine.statusText()), L"Half circles not allowed.");

    // The same half discs pass on an engine whose switch was not touched, which shows that the
    // refusal above came from the switch and not from the shape.
    ProfileMorphEngine allowing;
    EXPECT_EQ(Morph(allowing, HalfDisc(2.0, 0.0), HalfDisc(3.0, 0.0)), 0);
}

// A bottom is a run of flat straights through the lowest vertex (steeper straights inside the
// bottom zone passed over), reaching from the lower left into the lower right quarter as seen
// from the profile's centroid.
TEST(ProfileMorphEngineBottomTest, FindsBottomsOnlyWhereAFlatStraightLiesLowest) {
    struct Case {
        const char* name;
        std::vector<Vertex> outline;
        // Vertex indices of the run's two ends, both -1 with a count of 0 when there is no bottom.
        int first;
        int last;
        int count;
    };
    // The tilted straight rises 0.3 over 6, a slope of 0.05, and still counts as flat; the sides
    // of the pointed outline rise 1 over 2 and do not. In the step row the straight from (-1, 0)
    // to (-0.8, 0.2) climbs at 45 degrees but stays inside the bottom zone, so the run goes on
    // across it to vertex 3 and holds four vertices.
    const Case cases[] = {
        {"flat", Rectangle(-2, 0, 2, 3), 0, 1, 2},
        {"flat with a step inside the zone",
         {{-3, 0, 0}, {-1, 0, 0}, {-0.8, 0.2, 0}, {3, 0.2, 0}, {3, 4, 0}, {-3, 4, 0}},
         0,
         3,
         4},
        {"slightly tilted", {{-3, 0, 0}, {3, 0.3, 0}, {3, 4, 0}, {-3, 4, 0}}, 0, 1, 2},
        {"pointed", {{-2, 1, 0}, {0, 0, 0}, {2, 1, 0}, {2, 3, 0}, {-2, 3, 0}}, -1, -1, 0},
        {"round", {{0, 2, 2}, {2, 0, 2}, {0, -2, 2}, {-2, 0, 2}}, -1, -1, 0},
        // The flat foot of an arch lies to the lower left of the arch's centroid only.
        {"arch",
         {{-3, 0, 0}, {-2, 0, 0}, {-2, 2, 0}, {2, 2, 0}, {2, 0, 0}, {3, 0, 0}, {3, 3, 0}, {-3, 3, 0}},
         -1,
         -1,
         0},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        // The return value is left unchecked on purpose of the table: the arch has no base segment
        // and its morph fails, yet the findings on the bottom are already in the results by then.
        Morph(engine, c.outline, c.outline);
        const MorphResults& r = engine.results();
        EXPECT_EQ(r.bottomFirst[kMorphStart], c.first) << c.name;
        EXPECT_EQ(r.bottomLast[kMorphStart], c.last) << c.name;
        EXPECT_EQ(r.bottomCount[kMorphStart], c.count) << c.name;
        // The flag is shared by both sides. With one outline used as start and end, it must agree
        // with what was found on the start side.
        EXPECT_EQ(r.bottomPresent, c.first >= 0) << c.name;
    }
}

TEST(ProfileMorphEngineBottomTest, BottomsOfLikeWidthAndCountCorrespond) {
    struct Case {
        const char* name;
        std::vector<Vertex> end;
        bool matched;
    };
    // The start bottom is 4 wide. A width of 2.4 is exactly 40 % less and still corresponds, while
    // 2.38 does not. The last row keeps the width of 4 but has three bottom vertices against two,
    // and the count alone parts the bottoms.
    const Case cases[] = {
        {"40 % narrower", Rectangle(-1.2, 0, 1.2, 3), true},
        {"more than 40 % narrower", Rectangle(-1.19, 0, 1.19, 3), false},
        {"wider", Rectangle(-3, 0, 3, 5), true},
        {"one more vertex", {{-2, 0, 0}, {0, 0.1, 0}, {2, 0, 0}, {2, 3, 0}, {-2, 3, 0}}, false},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        Morph(engine, Rectangle(-2, 0, 2, 3), c.end, 31, 7, 1);
        const MorphResults& r = engine.results();
        EXPECT_TRUE(r.bottomPresent) << c.name;
        EXPECT_EQ(r.bottomsMatched, c.matched) << c.name;
    }
}

// Straights and arcs in the same order, but one arc turning the other way: neither fast path
// applies, so the bottom's pairing stays as the bottom comparison made it, and the general path
// morphs the profiles.
TEST(ProfileMorphEngineBottomTest, FailedFastPathsKeepTheBottomPairing) {
    std::vector<Vertex> end = Horseshoe();
    // Changing the radius to a positive one turns the crown's arc clockwise, against the
    // anticlockwise run of the outline. The vertices stay where they are, so the bottoms still
    // correspond while the segments no longer do.
    end[3].radius = 2.5;
    ProfileMorphEngine engine;
    EXPECT_EQ(Morph(engine, Horseshoe(), Moved(end, 0.5, 0.0)), 0);
    const MorphResults& r = engine.results();
    ASSERT_TRUE(r.bottomsMatched);
    EXPECT_FALSE(r.linesMatched);
    EXPECT_FALSE(r.segmentsMatched);
    // Vertices 0 and 1 are the two ends of the bottom and keep their partners. Vertex 2 lies above
    // it and must read -1, meaning unpaired; a partner there would be left over from a fast path
    // that began pairing and then gave up.
    EXPECT_EQ(engine.vertexMatches(kMorphStart).at(0).partner, 0);
    EXPECT_EQ(engine.vertexMatches(kMorphStart).at(1).partner, 1);
    EXPECT_EQ(engine.vertexMatches(kMorphStart).at(2).partner, -1);
    EXPECT_EQ(engine.vertexMatches(kMorphEnd).at(1).partner, 1);
}

// Seen from the reference point, the end profile is the start profile moved by v: it is moved back
// before matching, and every profile generated is the start profile moved by t v.
TEST(ProfileMorphEngineFrameTest, ReferencePointShiftMovesTheStartProfileAlong) {
    const std::vector<Vertex> start = Horseshoe();
    // The second vector is zero: profiles already in place must still report a shift by reference
    // points, of length 0, and not the kind that stands for no shift found.
    for (const auto& v : {std::pair<double, double>{0.4, -0.3}, std::pair<double, double>{0.0, 0.0}}) {
        ProfileMorphEngine engine;
        // Shift option 4 on its own selects the shift by reference points, so the bottoms, which
        // would also correspond here, do not decide it.
        ASSERT_EQ(Morph(engine, start, Moved(start, v.first, v.second), 31, 4, 1), 0);
        EXPECT_EQ(engine.results().shiftKind, kShiftByReferencePoints);
        EXPECT_TRUE(engine.results().segmentsMatched);
        EXPECT_NEAR(engine.shiftX(), v.first, kTight);
        EXPECT_NEAR(engine.shiftY(), v.second, kTight);
        for (const double t : {0.0, 0.25, 0.5, 1.0}) {
            // The morph runs from stationing 100 to 200, so t = 0.25 is stationing 125, where the
            // first vector has moved the profile by (0.1, -0.075).
            const MorphPolyline* profile = engine.profileAt(100.0 + 100.0 * t);
            ASSERT_NE(profile, nullptr) << t;
            EXPECT_EQ(Text(engine.generationText()), L"Profile generated.");
            EXPECT_TRUE(SameVerticesFromSomeStart(*profile, Moved(start, t * v.first, t * v.second), kTight))
                << t;
        }
    }
}

// The start profile is the smaller one; the end profile's bottom lies v from the start's. The shift
// by the bottoms brings the bottoms together, and the ends of the range keep both profiles where
// they stand.
TEST(ProfileMorphEngineFrameTest, BottomShiftBringsTheEndBottomOntoTheStartBottom) {
    const std::vector<Vertex> start = Rectangle(-2, 0, 2, 3);
    const std::vector<Vertex> end = Moved(Rectangle(-2.5, 0, 2.5, 4), 0.3, 0.2);
    // Option 1 allows the shift by bottoms alone. With 7 the shift by reference points is allowed
    // too, and the bottoms must still take precedence.
    for (const int options : {1, 7}) {
        ProfileMorphEngine engine;
        ASSERT_EQ(Morph(engine, start, end, 31, options, 1), 0);
        ASSERT_EQ(engine.results().shiftKind, kShiftByBottoms);
        EXPECT_NEAR(engine.shiftX(), 0.3, kTight);
        EXPECT_NEAR(engine.shiftY(), 0.2, kTight);
        const MorphBox& s = engine.bottomBox(kMorphStart);
        const MorphBox& e = engine.bottomBox(kMorphEnd);
        EXPECT_NEAR(e.centreX(), s.centreX(), kTight);
        EXPECT_NEAR(e.centreY(), s.centreY(), kTight);
        // The engine's input for the end side holds the profile after it was moved back: its
        // bottom was loaded at y = 0.2 and now lies at 0. Code that needs the end profile where it
        // really stands has to add the shift again.
        EXPECT_NEAR(engine.input(kMorphEnd).minY(), 0.0, kTight);
        // The smaller profile's centroid is the reference point.
        EXPECT_NEAR(engine.referenceX(), 0.0, kTight);
        EXPECT_NEAR(engine.referenceY(), 1.5, kTight);

        const MorphPolyline* first = engine.profileAt(100.0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(SameVerticesFromSomeStart(*first, start, kTight));
        const MorphPolyline* last = engine.profileAt(200.0);
        ASSERT_NE(last, nullptr);
        EXPECT_TRUE(SameVerticesFromSomeStart(*last, end, kTight));
        const MorphPolyline* middle = engine.profileAt(150.0);
        ASSERT_NE(middle, nullptr);
        // The shapes are interpolated in the common frame and the shift is added in proportion
        // afterwards. The half widths 2 and 2.5 give 2.25, the heights 3 and 4 give 3.5, and half
        // of (0.3, 0.2) is (0.15, 0.1).
        EXPECT_TRUE(
            SameVerticesFromSomeStart(*middle, Moved(Rectangle(-2.25, 0, 2.25, 3.5), 0.15, 0.1), kTight));
    }
}

// The end profile lies beyond the reach of the start profile's downward ray: no shift is found,
// the smaller profile's centroid stays the reference point and the morph goes on unshifted.
TEST(ProfileMorphEngineFrameTest, ShiftNotFoundLeavesTheSmallerCentroidUnshifted) {
    ProfileMorphEngine engine;
    ASSERT_EQ(Morph(engine, Moved(Rectangle(-3, 0, 3, 4), 10.0, 0.0), Rectangle(-2, 0, 2, 3), 31, 7, 1), 0);
    // A missing shift does not end the morph: the status finishes at the success text. The shift
    // is compared exactly with 0, as the profiles must stay where they were loaded.
    EXPECT_EQ(engine.results().shiftKind, kShiftNone);
    EXPECT_EQ(engine.shiftX(), 0.0);
    EXPECT_EQ(engine.shiftY(), 0.0);
    EXPECT_NEAR(engine.referenceX(), 0.0, kTight);
    EXPECT_NEAR(engine.referenceY(), 1.5, kTight);
    EXPECT_EQ(Text(engine.statusText()), L"Profiles morphed.");
}

TEST(ProfileMorphEngineFrameTest, BaseVertexIsTheBottomsLastVertexOrLiesBelowTheReferencePoint) {
    ProfileMorphEngine withBottom;
    ASSERT_EQ(Morph(withBottom, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4)), 0);
    // The bottom runs from vertex 0 to vertex 1. The walk round the profile starts at its right
    // end, vertex 1, and goes anticlockwise over the crown to its left end, vertex 0, so the
    // bottom itself is left out of the walk.
    EXPECT_EQ(withBottom.results().baseVertex[kMorphStart], 1);
    EXPECT_EQ(withBottom.results().walkEnd[kMorphEnd], 0);
    // From the reference point (0, 1.5) the corner (2, 0) is seen at -36.87 degrees, given as
    // 323.13, and (-2, 0) at 216.87. The range's end is thus the smaller number here, because the
    // walk passes through direction 0 on its way.
    EXPECT_NEAR(withBottom.rangeFrom(kMorphStart), std::atan2(-1.5, 2.0) + 2.0 * kPi, kTight);
    EXPECT_NEAR(withBottom.rangeTo(kMorphStart), std::atan2(-1.5, -2.0) + 2.0 * kPi, kTight);

    // Without bottoms: the forward end of the arc below the centre, walked anticlockwise.
    const double c = std::cos(kPi / 4.0);
    // The vertices stand at 45, 135, 225 and 315 degrees on a circle of radius 2. The lowest arc
    // runs from vertex 2 to vertex 3, so vertex 3 becomes the base vertex and vertex 2 the end of
    // the walk. The range then starts straight below the reference point, at -90 degrees, and
    // covers a full turn to 270.
    const std::vector<Vertex> round = {
        {2 * c, 2 * c, 0}, {-2 * c, 2 * c, -2}, {-2 * c, -2 * c, -2}, {2 * c, -2 * c, -2}};
    ProfileMorphEngine withoutBottom;
    ASSERT_EQ(Morph(withoutBottom, round, round), 0);
    EXPECT_FALSE(withoutBottom.results().bottomPresent);
    EXPECT_EQ(withoutBottom.results().baseVertex[kMorphStart], 3);
    EXPECT_EQ(withoutBottom.results().walkEnd[kMorphStart], 2);
    EXPECT_NEAR(withoutBottom.rangeFrom(kMorphEnd), -kPi / 2.0, kClose);
    EXPECT_NEAR(withoutBottom.rangeTo(kMorphEnd), 3.0 * kPi / 2.0, kClose);
}

TEST(ProfileMorphEngineFrameTest, ReferencePointWhoseDownwardRayMissesHasNoBaseSegment) {
    // The area centroid of this arch is (0, 1.9): 18 at height 1.5 less the opening's 8 at height
    // 1, over an area of 10. It lies in the opening, and a ray straight down passes between the
    // feet, which begin at x = -2 and x = 2. Without a bottom to supply the base vertex, the morph
    // has to stop.
    const std::vector<Vertex> arch = {{-3, 0, 0}, {-2, 0, 0}, {-2, 2, 0}, {2, 2, 0},
                                      {2, 0, 0},  {3, 0, 0},  {3, 3, 0},  {-3, 3, 0}};
    ProfileMorphEngine engine;
    EXPECT_EQ(Morph(engine, arch, arch), 1);
    EXPECT_FALSE(engine.results().bottomPresent);
    EXPECT_EQ(Text(engine.statusText()), L"Base segment not found.");
}

TEST(ProfileMorphEngineMatchTest, LinesMatchPairsTheVerticesFromTheMostSimilarDirections) {
    // The end rectangle begins at another corner and runs the other way.
    const std::vector<Vertex> end = {{3, 4, 0}, {3, 0, 0}, {-3, 0, 0}, {-3, 4, 0}};
    ProfileMorphEngine engine;
    ASSERT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), end), 0);
    EXPECT_TRUE(engine.results().linesMatched);
    EXPECT_FALSE(engine.results().segmentsMatched);
    EXPECT_EQ(engine.results().segmentFlags[0], 1);
    EXPECT_EQ(engine.results().matchedPoints, 4);
    EXPECT_EQ(engine.results().matchedArcPoints, 0);
    // Start corner (-2, 0) with end corner (-3, 0), and so on round.
    EXPECT_EQ(engine.vertexMatches(kMorphStart).at(0).partner, 2);
    EXPECT_EQ(engine.vertexMatches(kMorphStart).at(1).partner, 1);
    EXPECT_EQ(engine.vertexMatches(kMorphStart).at(2).partner, 0);
    // Pairs are stored on both sides, here read from the end side. The end outline runs clockwise,
    // so its indices fall as the start's rise: 0 to 2, 1 to 1, 2 to 0, and 3 to 3 after wrapping
    // round.
    EXPECT_EQ(engine.vertexMatches(kMorphEnd).at(3).partner, 3);
    const MorphPolyline* middle = engine.profileAt(150.0);
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(SameVerticesFromSomeStart(*middle, Rectangle(-2.5, 0, 2.5, 3.5), kTight));
    // The offsets run parallel to the matched points, one entry for each, even where no niche
    // gives them a value.
    EXPECT_EQ(engine.offsets(kMorphEnd).count(), 4);
}

TEST(ProfileMorphEngineMatchTest, SegmentsMatchNeedsTheSameTurnsInTheSameOrder) {
    std::vector<Vertex> inward = Horseshoe();
    inward[3].radius = 2.5;
    struct Case {
        const char* name;
        std::vector<Vertex> end;
        bool matched;
    };
    // The kind of each segment and the sense of its turn decide, not the size: the larger row has
    // a crown radius of 3.5 and still matches. The last row has an arc where the horseshoe has a
    // straight.
    const Case cases[] = {
        {"same turns", Moved(Horseshoe(), 0.0, 0.0), true},
        {"larger", {{-3, 0, 0}, {3, 0, 0}, {3, 2.5, 0}, {-3, 2.5, -3.5}}, true},
        {"arc turning the other way", inward, false},
        {"arc for a straight", {{-2, 0, 0}, {2, 0, 0}, {2, 2, -3}, {-2, 2, -2.5}}, false},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        // The rows without a match succeed as well, because the general path takes over when the
        // fast paths do not apply.
        EXPECT_EQ(Morph(engine, Horseshoe(), c.end), 0) << c.name;
        EXPECT_EQ(engine.results().segmentsMatched, c.matched) << c.name;
        EXPECT_FALSE(engine.results().linesMatched) << c.name;
        if (c.matched) {
            EXPECT_EQ(engine.results().matchedArcPoints, 1) << c.name;
        }
    }
}

// Profiles that neither fast path completes take the general path; its test generation leaves
// the generation text as it was before any generation.
TEST(ProfileMorphEngineMatchTest, ProfilesNeitherFastPathMatchesTakeTheGeneralPath) {
    struct Case {
        const char* name;
        std::vector<Vertex> end;
        int modes;
    };
    // The first row has four vertices against three, so no pairing one to one exists. The second
    // has two rectangles that the lines match would pair; clearing bits 1 and 8 of 31 leaves modes
    // 22 and keeps both fast paths out.
    const Case cases[] = {
        {"different vertex counts", {{-3, 0, 0}, {3, 0, 0}, {0, 4, 0}}, 31},
        {"fast paths switched off", Rectangle(-3, 0, 3, 4), 31 & ~(1 | 8)},
    };
    for (const Case& c : cases) {
        ProfileMorphEngine engine;
        EXPECT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), c.end, c.modes), 0) << c.name;
        EXPECT_FALSE(engine.results().linesMatched) << c.name;
        EXPECT_FALSE(engine.results().segmentsMatched) << c.name;
        EXPECT_EQ(Text(engine.statusText()), L"Profiles morphed.") << c.name;
        EXPECT_EQ(Text(engine.generationText()), L"Missing data.") << c.name;
        EXPECT_TRUE(MorphInvariantsHold(engine)) << c.name;
        EXPECT_NE(engine.profileAt(150.0), nullptr) << c.name;
    }
}

// Tests generate() on its own: Feed() writes the state that a morph would leave behind, and no
// morph is run. The shift is not part of Feed() and stays 0 unless a test sets it. Each test gets
// a new fixture and engine, so a shift set in one does not reach the next.
class ProfileMorphGenerationTest : public ::testing::Test {
protected:
    // Fills the matched and offset polylines and the range 0 to 10 directly.
    void Feed(const std::vector<Vertex>& a, const std::vector<Vertex>& b, const std::vector<Vertex>& da = {},
              const std::vector<Vertex>& db = {}) {
        // Indexed by side, then 0 for the matched points and 1 for the offsets. This relies on
        // kMorphStart being 0 and kMorphEnd being 1.
        const std::vector<Vertex>* sources[2][2] = {{&a, &da}, {&b, &db}};
        for (const MorphSide side : {kMorphStart, kMorphEnd}) {
            MorphPolyline& matched = ProfileMorphEngineAccess::matched(engine, side);
            MorphPolyline& offsets = ProfileMorphEngineAccess::offsets(engine, side);
            // Cleared first, so that a test can call Feed() repeatedly on one engine without
            // points piling up.
            matched.clear();
            offsets.clear();
            const std::vector<Vertex>& points = *sources[side][0];
            const std::vector<Vertex>& offsetPoints = *sources[side][1];
            for (std::size_t k = 0; k < points.size(); ++k) {
                matched.appendVertex(points[k].x, points[k].y, points[k].radius);
                // No offsets at all means zero offsets for all points. A list that is given must
                // be at least as long as the points, since it is read by the same index without a
                // check.
                const Vertex o = offsetPoints.empty() ? Vertex{0, 0, 0} : offsetPoints[k];
                offsets.appendVertex(o.x, o.y, o.radius);
            }
        }
        ProfileMorphEngineAccess::setRange(engine, 0.0, 10.0);
    }

    ProfileMorphEngine engine;
};

TEST_F(ProfileMorphGenerationTest, EndsOfTheRangeGiveTheMatchedProfilesWithOffsetsAndShift) {
    const std::vector<Vertex> a = Rectangle(0, 0, 2, 2);
    const std::vector<Vertex> b = Rectangle(0, 0, 4, 3);
    const std::vector<Vertex> da = {{0, 0, 0}, {0.5, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const std::vector<Vertex> db = {{0, 0, 0}, {0, 0, 0}, {0, 0.5, 0}, {0, 0, 0}};
    Feed(a, b, da, db);
    ProfileMorphEngineAccess::setShift(engine, 1.0, -2.0);
    // At the start of the range the shift has no share yet: the result is the start profile plus
    // its own offsets, with (2, 0) moved to (2.5, 0).
    ASSERT_TRUE(engine.generate(0.0));
    EXPECT_TRUE(
        SameVerticesFromSomeStart(engine.result(), {{0, 0, 0}, {2.5, 0, 0}, {2, 2, 0}, {0, 2, 0}}, kClose));
    // At the end the full shift applies: (4, 3) plus the offset (0, 0.5) plus (1, -2) gives (5,
    // 1.5).
    ASSERT_TRUE(engine.generate(10.0));
    EXPECT_TRUE(
        SameVerticesFromSomeStart(engine.result(), {{1, -2, 0}, {5, -2, 0}, {5, 1.5, 0}, {1, 1, 0}}, kClose));
    // Halfway, the second point is the mean of (2.5, 0) and (4, 0), which is (3.25, 0), plus half
    // the shift, (0.5, -1), giving (3.75, -1).
    ASSERT_TRUE(engine.generate(5.0));
    EXPECT_TRUE(SameVerticesFromSomeStart(
        engine.result(), {{0.5, -1, 0}, {3.75, -1, 0}, {3.5, 1.75, 0}, {0.5, 1.5, 0}}, kClose));
}

// Points closer than 1e-3 in x and in y to the previous point are dropped; the first point is
// compared with the last.
TEST_F(ProfileMorphGenerationTest, PointsNearThePreviousOneAreDropped) {
    const std::vector<Vertex> a = {{0, 0, 0}, {2, 0, 0}, {2.0009, 0.0009, 0},
                                   {2, 2, 0}, {0, 2, 0}, {0.0005, -0.0005, 0}};
    // The third point is 0.0009 from the second in both directions and goes. The first lies 0.0005
    // from the last in both, so the first is dropped and the last stays. Feeding one outline to
    // both sides keeps the distances the same at any stationing.
    Feed(a, a);
    ASSERT_TRUE(engine.generate(5.0));
    EXPECT_TRUE(SameVerticesFromSomeStart(engine.result(),
                                          {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0.0005, -0.0005, 0}}, kClose));
    // Just over 1e-3 apart in x is far enough.
    Feed({{0, 0, 0}, {2, 0, 0}, {2.0011, 0, 0}, {2, 2, 0}},
         {{0, 0, 0}, {2, 0, 0}, {2.0011, 0, 0}, {2, 2, 0}});
    ASSERT_TRUE(engine.generate(5.0));
    EXPECT_EQ(engine.result().count(), 4);
}

// The arc heights are interpolated and rebuilt over the new chord; low arcs and radii beyond
// 0.3 to 100 come out straight.
TEST_F(ProfileMorphGenerationTest, ArcsComeOutStraightWhenLowOrOutsideTheRadiusLimits) {
    struct Case {
        const char* name;
        // Of the arc closing the rectangle of width 2 halfChord and height 3 on each side.
        double radiusA, radiusB;
        double halfChord;
        double expected;
    };
    // Halfway between the heights of radii 2 and 4 over a half chord of 1.
    const double height = 0.5 * ((2.0 - std::sqrt(3.0)) + (4.0 - std::sqrt(15.0)));
    // The expected radii follow from the height h over half chord c, as (c c + h h) / (2 h). Radii
    // 2 and 4 over c = 1 have heights 0.268 and 0.127, mean 0.197, so the radius is about 2.63 and
    // not the mean 3. Radius 50 over 0.2 is 0.0004 high and falls to the height limit. Radius 150
    // over 1 is 0.0033 high and radius 0.25 over 0.2 is 0.1 high, so there the radius limits
    // decide.
    const Case cases[] = {
        {"kept", -2.0, -2.0, 1.0, -2.0},
        {"interpolated heights", -2.0, -4.0, 1.0, -(1.0 + height * height) / (2.0 * height)},
        {"straights", 0.0, 0.0, 1.0, 0.0},
        {"height below 1e-3", -50.0, -50.0, 0.2, 0.0},
        {"radius above 100", -150.0, -150.0, 1.0, 0.0},
        {"radius below 0.3", -0.25, -0.25, 0.2, 0.0},
        {"half circle", -1.0, -1.0, 1.0, -1.0},
    };
    for (const Case& c : cases) {
        const double w = 2.0 * c.halfChord;
        Feed({{0, 0, 0}, {w, 0, 0}, {w, 3, 0}, {0, 3, c.radiusA}},
             {{0, 0, 0}, {w, 0, 0}, {w, 3, 0}, {0, 3, c.radiusB}});
        ASSERT_TRUE(engine.generate(5.0)) << c.name;
        const MorphPolyline& r = engine.result();
        ASSERT_EQ(r.count(), 4) << c.name;
        // Preset to a value that no row expects, so a call that leaves the variable unwritten
        // cannot pass.
        double radius = 7.0;
        ASSERT_TRUE(r.getRadius(3, radius));
        EXPECT_NEAR(radius, c.expected, kTight) << c.name;
        // A straight has height 0, and a centre computed by dividing by that height would not be
        // finite.
        EXPECT_TRUE(std::isfinite(r.vertex(3).centreX)) << c.name;
    }
}

// A half circle whose chord comes out longer than its diameter by rounding keeps its height
// (the radius) and gives a finite radius.
TEST_F(ProfileMorphGenerationTest, HalfCircleWithRoundedChordKeepsAFiniteRadius) {
    const std::vector<Vertex> disc = HalfDisc(1.5, 1.0 * kPi / 180.0);
    // The radius sits on the first vertex, so the arc is the segment closing the outline from the
    // second vertex back to it; the other segment is the straight diameter.
    const std::vector<Vertex> a = {{disc[0].x, disc[0].y, -1.5}, {disc[1].x, disc[1].y, 0.0}};
    const double dx = disc[1].x - disc[0].x, dy = disc[1].y - disc[0].y;
    // Guards the test's own premise. If the chord did not exceed the diameter, the square root of
    // r r - c c would never see a negative number, and the test would pass without reaching the
    // case it is meant for.
    ASSERT_GT(0.5 * std::sqrt(dx * dx + dy * dy), 1.5)
        << "the fixture's chord must exceed the diameter by rounding";
    Feed(a, a);
    ASSERT_TRUE(engine.generate(5.0));
    double radius = 0.0;
    ASSERT_TRUE(engine.result().getRadius(0, radius));
    EXPECT_NEAR(radius, -1.5, kTight);
}

TEST_F(ProfileMorphGenerationTest, MatchedPolylinesOfDifferentLengthsGiveNoProfile) {
    // Four points against three: generation pairs points by index, so the lengths have to agree
    // before any are interpolated.
    Feed(Rectangle(0, 0, 2, 2), {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}});
    EXPECT_FALSE(engine.generate(5.0));
    EXPECT_EQ(Text(engine.generationText()), L"Morphed profile generation failed.");
}

TEST(ProfileMorphEngineProfileAtTest, StationingOutsideTheRangeGivesNoProfile) {
    ProfileMorphEngine engine;
    ASSERT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4)), 0);
    // Both limits belong to the range, so 1e-9 beyond either is already outside. Not-a-number
    // needs its own row because it is neither below 100 nor above 200, and a check made of those
    // two comparisons alone would let it in.
    for (const double stationing : {100.0 - 1e-9, 200.0 + 1e-9, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(engine.profileAt(stationing), nullptr) << stationing;
        EXPECT_EQ(Text(engine.generationText()), L"Stationing out of range.");
    }
    // The same engine still generates after the refusals: a stationing out of range affects the
    // generation text and leaves the morph intact.
    for (const double stationing : {100.0, 200.0}) {
        EXPECT_NE(engine.profileAt(stationing), nullptr) << stationing;
        EXPECT_EQ(Text(engine.generationText()), L"Profile generated.");
    }
}

// A shift that the generated profile cannot take (it collapses the profile) is reported as such.
TEST(ProfileMorphEngineProfileAtTest, FailedShiftOfTheGeneratedProfileIsReported) {
    ProfileMorphEngine engine;
    ASSERT_EQ(Morph(engine, Rectangle(-2, 0, 2, 3), Rectangle(-3, 0, 3, 4)), 0);
    // Set after the morph, which determines a shift of its own. Halfway, 5e299 is added to every
    // x; the few metres between the vertices are lost in rounding and the profile has no width
    // left.
    ProfileMorphEngineAccess::setShift(engine, 1e300, 0.0);
    EXPECT_EQ(engine.profileAt(150.0), nullptr);
    EXPECT_EQ(Text(engine.generationText()), L"Morphed profile shift failed.");
    // At the start of the range the share of the shift is 0, so the same engine still gives a
    // profile and the failure above has left no lasting state.
    EXPECT_NE(engine.profileAt(100.0), nullptr);
}

} // namespace
