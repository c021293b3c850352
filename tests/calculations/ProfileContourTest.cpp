// The profile contour's data: elements kept sorted and linked, the turning angle, and the
// orientation taken from the turns along the outline, arcs included by their midpoints.

#include "alignment/ProfileContour.h"

#include "MathCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ORX::Calculations;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kClose = 1e-12;

struct Vertex {
    double x;
    double y;
    int kind;      // 1 start point, 2 straight, 3 arc
    double radius; // of an arc, signed: positive turns clockwise
};

// A contour through the vertices in order, each element's stationing the unrolled length.
void Fill(CProfileContour& contour, const std::vector<Vertex>& vertices) {
    double stationing = 0.0;
    zeplib::CZCoordinate previous;
    for (const Vertex& v : vertices) {
        const zeplib::CZCoordinate point(v.x, v.y);
        if (v.kind == 2) {
            stationing += (point - previous).Length().Double();
        } else if (v.kind == 3) {
            stationing += zeplib::CMathCircle::Length(previous, point, zeplib::CZLength(v.radius)).Double();
        }
        auto* e = new CHoralElement();
        e->setKind(v.kind);
        e->point() = point;
        e->setStationing(stationing);
        e->setEndRadius(v.radius);
        e->setStartRadius(v.radius);
        contour.addElement(e);
        contour.update();
        previous = point;
    }
}

// The same outline run the other way round: the points reversed, arcs with the opposite sign.
std::vector<Vertex> Reversed(const std::vector<Vertex>& vertices) {
    std::vector<Vertex> reversed;
    for (std::size_t i = vertices.size(); i-- > 0;) {
        const Vertex& v = vertices[i];
        // The element ending at v in reverse is the one that started at v going forwards.
        const Vertex& segment = i + 1 < vertices.size() ? vertices[i + 1] : vertices[0];
        reversed.push_back({v.x, v.y, reversed.empty() ? 1 : segment.kind, -segment.radius});
    }
    return reversed;
}

const std::vector<Vertex> kSquare{{-1, 0, 1, 0}, {-1, 2, 2, 0}, {1, 2, 2, 0}, {1, 0, 2, 0}, {-1, 0, 2, 0}};

TEST(ProfileContour, TurningAngleIsPositiveClockwise) {
    struct Case {
        zeplib::CZCoordinate a, b, c;
        double turn;
    };
    const Case cases[] = {
        {{-1, 0}, {-1, 2}, {1, 2}, kPi / 2.0},
        {{-1, 2}, {1, 2}, {1, 0}, kPi / 2.0},
        {{1, 0}, {-1, 0}, {-1, 2}, kPi / 2.0},
        {{0, 0}, {0, 1}, {-1, 1}, -kPi / 2.0},
        {{0, 0}, {0, 1}, {0, 3}, 0.0},
        {{0, 0}, {1, 1}, {3, 1}, kPi / 4.0},
        {{0, 1}, {0, 0}, {-1, -0.001}, kPi / 2.0 - std::atan(0.001)},
        {{0, 0}, {-1, 1}, {0, 2}, kPi / 2.0}, // the azimuths 7pi/4 and pi/4 differ by -3pi/2
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CProfileContour::turningAngle(c.a, c.b, c.c), c.turn, kClose);
    }
    // Turning straight back: a half turn, within [-pi, pi].
    EXPECT_NEAR(std::fabs(CProfileContour::turningAngle({0, 0}, {0, 1}, {0, 0})), kPi, kClose);
}

TEST(ProfileContour, UpdateSortsAndLinksTheElements) {
    CProfileContour contour;
    const double stationings[] = {4.0, 0.0, 2.0, 8.0, 6.0};
    for (const double s : stationings) {
        auto* e = new CHoralElement();
        e->setStationing(s);
        e->setKind(s == 0.0 ? 1 : 2);
        EXPECT_TRUE(contour.addElement(e));
    }
    EXPECT_FALSE(contour.addElement(nullptr));
    contour.update();
    ASSERT_EQ(contour.elementCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const CHoralElement* e = contour.elementAt(i);
        EXPECT_EQ(e->stationing(), 2.0 * i);
        EXPECT_EQ(e->previous(), contour.elementAt(i - 1));
        EXPECT_EQ(e->next(), contour.elementAt(i + 1));
    }
    EXPECT_EQ(contour.elementAt(-1), nullptr);
    EXPECT_EQ(contour.elementAt(5), nullptr);
    contour.clearElements();
    EXPECT_EQ(contour.elementCount(), 0);
}

TEST(ProfileContour, SquareIsClockwiseAndItsReverseAnticlockwise) {
    CProfileContour clockwise;
    Fill(clockwise, kSquare);
    EXPECT_TRUE(clockwise.isClockwise());
    CProfileContour anticlockwise;
    Fill(anticlockwise, Reversed(kSquare));
    EXPECT_FALSE(anticlockwise.isClockwise());
}

TEST(ProfileContour, FewerThanThreeElementsLeaveTheOrientation) {
    CProfileContour contour;
    EXPECT_TRUE(contour.isClockwise());
    Fill(contour, {{0, 0, 1, 0}, {0, -1, 2, 0}});
    EXPECT_TRUE(contour.isClockwise());

    // Once anticlockwise, a refill with two elements keeps it so.
    CProfileContour other;
    Fill(other, Reversed(kSquare));
    ASSERT_FALSE(other.isClockwise());
    other.clearElements();
    Fill(other, {{0, 0, 1, 0}, {1, 0, 2, 0}});
    EXPECT_FALSE(other.isClockwise());
}

TEST(ProfileContour, ArcsTurnTheOrientationByTheirTrueSense) {
    struct Case {
        const char* name;
        std::vector<Vertex> outline; // clockwise
    };
    const Case cases[] = {
        // A crown over a flat invert: the arc's chord runs straight back along the invert.
        {"crown over a flat invert", {{-2, 0, 1, 0}, {2, 0, 3, 2.0}, {-2, 0, 2, 0}}},
        {"circle of two half circles", {{-2, 0, 1, 0}, {2, 0, 3, 2.0}, {-2, 0, 3, 2.0}}},
        {"circle of four quarter arcs",
         {{-2, 0, 1, 0}, {0, 2, 3, 2.0}, {2, 0, 3, 2.0}, {0, -2, 3, 2.0}, {-2, 0, 3, 2.0}}},
        {"horseshoe", {{-3, 0, 1, 0}, {-3, 2, 2, 0}, {3, 2, 3, 3.0}, {3, 0, 2, 0}, {-3, 0, 2, 0}}},
        {"crown with a shallow invert arc", {{-2, 0, 1, 0}, {2, 0, 3, 2.0}, {-2, 0, 3, 20.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProfileContour clockwise;
        Fill(clockwise, c.outline);
        EXPECT_TRUE(clockwise.isClockwise());
        CProfileContour mirrored;
        Fill(mirrored, Reversed(c.outline));
        EXPECT_FALSE(mirrored.isClockwise());
    }
}

TEST(ProfileContour, MirroredCrownIsAnticlockwise) {
    // The crown arc with the opposite radius bends down: the same chords, the other sense.
    CProfileContour contour;
    Fill(contour, {{-2, 0, 1, 0}, {2, 0, 3, -2.0}, {-2, 0, 2, 0}});
    EXPECT_FALSE(contour.isClockwise());
}

TEST(ProfileContour, ContoursOrderByNumber) {
    CPtrArray<CProfileContour*> contours;
    for (const int number : {3, 1, 2}) {
        auto* c = new CProfileContour();
        c->setNumber(number);
        contours.add(c);
    }
    contours.sort(CMP_ARRAY_ELEMENT::NumAsc);
    EXPECT_EQ(contours.elementAt(0)->number(), 1);
    EXPECT_EQ(contours.elementAt(2)->number(), 3);
    contours.sort(CMP_ARRAY_ELEMENT::NumDesc);
    EXPECT_EQ(contours.elementAt(0)->number(), 3);
    EXPECT_TRUE(contours.elementAt(0)->compareNumAsc(nullptr));
}

} // namespace
