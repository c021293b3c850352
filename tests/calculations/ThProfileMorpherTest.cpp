// The profile morpher through the library's interface: its refusals of bad arguments, profiles it
// cannot morph, and the definitions it builds.

#include "ThProfileMorpher.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace ORX::Calculations;
using namespace calculations_test;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTight = 1e-9;

using ConstProfilePtr = boost::shared_ptr<const ThProfileDefinition>;

std::string ErrorOf(ThProfileMorpher& morpher, double atStationing) {
    try {
        morpher.getMorphedProfile(atStationing);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

ConstProfilePtr RectangleProfile(double x0, double y0, double x1, double y1) {
    return Outline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
}

// The circle about the origin as four quarter arcs between the diagonals, clockwise.
ConstProfilePtr DiagonalCircle(double r) {
    const double c = r * std::cos(kPi / 4.0);
    return Outline({{-c, c, r}, {c, c, r}, {c, -c, r}, {-c, -c, r}});
}

// The signed area of the definition's chain, its arcs' circular segments included.
double AreaOf(const ThProfileDefinition& profile) {
    double area = 0.0;
    for (unsigned int i = 0; i < profile.getNumSegments(); ++i) {
        const ProfilePoint a = profile.getSegmentStartAt(i);
        const ProfilePoint b = profile.getSegmentEndAt(i);
        area += 0.5 * (a.x * b.y - b.x * a.y);
        const double r = profile.getSegmentRadiusAt(i);
        if (r != 0.0) {
            const double half = 0.5 * std::hypot(b.x - a.x, b.y - a.y);
            const double angle = 2.0 * std::asin(std::min(1.0, half / std::fabs(r)));
            // A clockwise arc takes its segment off an anticlockwise area.
            area -= std::copysign(0.5 * r * r * (angle - std::sin(angle)), r);
        }
    }
    return area;
}

TEST(ThProfileMorpherTest, BadArgumentsThrowInTheirOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ConstProfilePtr a = RectangleProfile(-2, 0, 2, 3);
    const ConstProfilePtr b = RectangleProfile(-3, 0, 3, 4);
    struct Case {
        const char* name;
        ConstProfilePtr from, to;
        double fromStationing, toStationing, at;
        const char* error;
    };
    const Case cases[] = {
        {"no start profile", ConstProfilePtr(), b, 200, 100, 500, "input profiles not set"},
        {"no end profile", a, ConstProfilePtr(), 100, 200, 150, "input profiles not set"},
        {"reversed range", a, b, 200, 100, 500, "fromStationing must be less than toStationing"},
        {"empty range", a, b, 100, 100, 100, "fromStationing must be less than toStationing"},
        {"range end not a number", a, b, nan, 200, 150, "fromStationing must be less than toStationing"},
        {"just before the range", a, b, 100, 200, 100 - 1e-9, "atStationing is out of range"},
        {"just after the range", a, b, 100, 200, 200 + 1e-9, "atStationing is out of range"},
        {"stationing not a number", a, b, 100, 200, nan, "atStationing is out of range"},
        {"start of the range", a, b, 100, 200, 100, ""},
        {"end of the range", a, b, 100, 200, 200, ""},
    };
    for (const Case& c : cases) {
        ThProfileMorpher morpher(c.from, c.to, c.fromStationing, c.toStationing);
        EXPECT_EQ(ErrorOf(morpher, c.at), c.error) << c.name;
    }
}

TEST(ThProfileMorpherTest, RectanglesMorphCornerForCorner) {
    // The end rectangle is given from another corner and the other way round.
    ThProfileMorpher morpher(RectangleProfile(-2, 0, 2, 3),
                             Outline({{3, 4, 0}, {3, 0, 0}, {-3, 0, 0}, {-3, 4, 0}}), 100.0, 200.0);
    const ConstProfilePtr middle = morpher.getMorphedProfile(150.0);
    ASSERT_TRUE(middle);
    ASSERT_EQ(middle->getNumSegments(), 4u);
    EXPECT_NEAR(AreaOf(*middle), 17.5, kTight);
    for (unsigned int i = 0; i < 4; ++i) {
        const ProfilePoint p = middle->getSegmentStartAt(i);
        EXPECT_NEAR(std::fabs(p.x), 2.5, kTight) << i;
        EXPECT_TRUE(std::fabs(p.y) < kTight || std::fabs(p.y - 3.5) < kTight) << i;
        EXPECT_EQ(middle->getSegmentRadiusAt(i), 0.0) << i;
    }
    // The chain closes where it began.
    EXPECT_TRUE(NearProfilePoint(middle->getSegmentEndAt(3), middle->getSegmentStartAt(0).x,
                                 middle->getSegmentStartAt(0).y, kTight));
}

TEST(ThProfileMorpherTest, ConcentricCirclesMorphArcForArc) {
    ThProfileMorpher morpher(DiagonalCircle(2.0), DiagonalCircle(3.0), 0.0, 10.0);
    const ConstProfilePtr middle = morpher.getMorphedProfile(5.0);
    ASSERT_TRUE(middle);
    ASSERT_EQ(middle->getNumSegments(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(middle->getSegmentRadiusAt(i)), 2.5, kTight) << i;
        const ProfilePoint p = middle->getSegmentStartAt(i);
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.5, kTight) << i;
    }
    // Point 0 ends an arc, so the closing segment is the arc of its radius.
    EXPECT_NE(middle->getSegmentRadiusAt(3), 0.0);
    EXPECT_NEAR(std::fabs(AreaOf(*middle)), kPi * 2.5 * 2.5, 1e-6);
}

TEST(ThProfileMorpherTest, ClosingSegmentFollowsTheRadiusAtPointZero) {
    ThProfileMorpher rectangles(RectangleProfile(-2, 0, 2, 3), RectangleProfile(-3, 0, 3, 4), 0.0, 1.0);
    const ConstProfilePtr straight = rectangles.getMorphedProfile(0.5);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->getSegmentRadiusAt(straight->getNumSegments() - 1), 0.0);

    ThProfileMorpher circles(DiagonalCircle(2.0), DiagonalCircle(3.0), 0.0, 1.0);
    const ConstProfilePtr arc = circles.getMorphedProfile(0.5);
    ASSERT_TRUE(arc);
    EXPECT_NEAR(std::fabs(arc->getSegmentRadiusAt(arc->getNumSegments() - 1)), 2.5, kTight);
}

TEST(ThProfileMorpherTest, TwoRequestsForOneStationingGiveEqualDefinitions) {
    ThProfileMorpher morpher(DiagonalCircle(2.0), DiagonalCircle(3.0), 0.0, 10.0);
    const ConstProfilePtr first = morpher.getMorphedProfile(3.0);
    const ConstProfilePtr second = morpher.getMorphedProfile(3.0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    ASSERT_EQ(first->getNumSegments(), second->getNumSegments());
    for (unsigned int i = 0; i < first->getNumSegments(); ++i) {
        EXPECT_EQ(first->getSegmentStartAt(i).x, second->getSegmentStartAt(i).x);
        EXPECT_EQ(first->getSegmentStartAt(i).y, second->getSegmentStartAt(i).y);
        EXPECT_EQ(first->getSegmentEndAt(i).x, second->getSegmentEndAt(i).x);
        EXPECT_EQ(first->getSegmentRadiusAt(i), second->getSegmentRadiusAt(i));
    }
}

// The ends of the range give the two profiles as the morph matched them: the end profile where it
// stands, moved by the full shift.
TEST(ThProfileMorpherTest, EndsOfTheRangeGiveBothProfilesInPlace) {
    const ConstProfilePtr end = Outline({{-2.2, 0.2, 0}, {2.8, 0.2, 0}, {2.8, 4.2, 0}, {-2.2, 4.2, 0}});
    ThProfileMorpher morpher(RectangleProfile(-2, 0, 2, 3), end, 0.0, 1.0);
    const ConstProfilePtr atEnd = morpher.getMorphedProfile(1.0);
    ASSERT_TRUE(atEnd);
    for (unsigned int i = 0; i < atEnd->getNumSegments(); ++i) {
        const ProfilePoint p = atEnd->getSegmentStartAt(i);
        EXPECT_TRUE(std::fabs(p.x + 2.2) < kTight || std::fabs(p.x - 2.8) < kTight) << p.x;
        EXPECT_TRUE(std::fabs(p.y - 0.2) < kTight || std::fabs(p.y - 4.2) < kTight) << p.y;
    }
    EXPECT_NEAR(AreaOf(*atEnd), 20.0, kTight);
    const ConstProfilePtr atStart = morpher.getMorphedProfile(0.0);
    ASSERT_TRUE(atStart);
    EXPECT_NEAR(AreaOf(*atStart), 12.0, kTight);
}

// A half circle whose chord comes out longer than its diameter by rounding (the crown turned a
// little) is the half circle: it morphs, and its radius stays a number.
TEST(ThProfileMorpherTest, TurnedHalfCircleCrownsMorph) {
    const auto disc = [](double r, double degrees) {
        const double c = std::cos(degrees * kPi / 180.0), s = std::sin(degrees * kPi / 180.0);
        const double x0 = -r * c, y0 = -r * s, x1 = r * c, y1 = r * s;
        EXPECT_LT(r * r - 0.25 * ((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0)), 0.0)
            << "the fixture's chord must exceed the diameter by rounding";
        return Outline({{x0, y0, 0}, {x1, y1, r}});
    };
    ThProfileMorpher morpher(disc(2.0, 2.5), disc(3.0, 1.0), 0.0, 1.0);
    for (const double t : {0.0, 0.5, 1.0}) {
        const ConstProfilePtr profile = morpher.getMorphedProfile(t);
        ASSERT_TRUE(profile) << t;
        ASSERT_EQ(profile->getNumSegments(), 2u) << t;
        double radius = 0.0;
        for (unsigned int i = 0; i < 2; ++i) {
            if (profile->getSegmentRadiusAt(i) != 0.0) {
                radius = profile->getSegmentRadiusAt(i);
            }
        }
        EXPECT_TRUE(std::isfinite(radius)) << t;
        EXPECT_NEAR(std::fabs(radius), 2.0 + t, 1e-3) << t;
    }
}

// Profiles of different structure: a box and a horseshoe crowned by two quarter arcs of radius 3.
// The morpher keeps whole segments, so the crown's arcs come back at the end of the range.
TEST(ThProfileMorpherTest, ProfilesOfDifferentStructureMorphKeepingTheirArcs) {
    const ConstProfilePtr crowned = Outline({{-3, 0, 0}, {3, 0, 0}, {3, 2, 0}, {0, 5, -3}, {-3, 2, -3}});
    ThProfileMorpher morpher(RectangleProfile(-3, 0, 3, 5), crowned, 0.0, 1.0);
    const ConstProfilePtr atEnd = morpher.getMorphedProfile(1.0);
    ASSERT_TRUE(atEnd);
    int arcs = 0;
    for (unsigned int i = 0; i < atEnd->getNumSegments(); ++i) {
        const double radius = atEnd->getSegmentRadiusAt(i);
        if (radius != 0.0) {
            EXPECT_NEAR(std::fabs(radius), 3.0, 1e-6) << i;
            ++arcs;
        }
    }
    EXPECT_GE(arcs, 2);
    EXPECT_NEAR(std::fabs(AreaOf(*atEnd)), std::fabs(AreaOf(*crowned)), 1e-6);
    const ConstProfilePtr middle = morpher.getMorphedProfile(0.5);
    ASSERT_TRUE(middle);
    EXPECT_GT(std::fabs(AreaOf(*middle)), std::fabs(AreaOf(*crowned)));
    EXPECT_LT(std::fabs(AreaOf(*middle)), 30.0);
}

TEST(ThProfileMorpherTest, ProfilesThatCannotBeMorphedGiveAnEmptyPointer) {
    const ConstProfilePtr rectangle = RectangleProfile(-2, 0, 2, 3);
    // All points within 1e-4 of each other.
    const ConstProfilePtr speck = Outline({{1, 1, 0}, {1.00003, 1, 0}, {1, 1.00003, 0}});
    struct Case {
        const char* name;
        ConstProfilePtr from, to;
    };
    const Case cases[] = {
        {"empty start profile", ConstProfilePtr(new ThProfileDefinition()), rectangle},
        {"end profile of one point", rectangle, speck},
        // Seen from the triangle's centroid, the rays miss the rectangle far to its right.
        {"different chains far apart", RectangleProfile(7, 0, 13, 4),
         Outline({{-3, 0, 0}, {3, 0, 0}, {0, 4, 0}})},
    };
    for (const Case& c : cases) {
        ThProfileMorpher morpher(c.from, c.to, 0.0, 1.0);
        ConstProfilePtr result;
        EXPECT_NO_THROW(result = morpher.getMorphedProfile(0.5)) << c.name;
        EXPECT_FALSE(result) << c.name;
    }
}

} // namespace
