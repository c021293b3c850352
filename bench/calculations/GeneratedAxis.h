#pragma once

// Generated tube axes of any number of horizontal elements, shared by the axis benchmarks and the
// foot search's equivalence tests: a regular one (straights, clothoids and arcs of both senses in
// turn, 35 m each) and a mixed one drawn from a seed (straights, arcs of 30 m to 2 km radius with
// clothoids between them, tight ones among them). Both lie over a grade line rounded by circles and
// parabolas in turn and a changing transverse slope.

#include "AxisCalculator.h"
#include "AxisDefinition.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace axis_fixture {

using ORX::Calculations::AxisCalculator;
using ORX::Calculations::AxisDefinition;
using ORX::Calculations::AxisDefinitionFactory;

// The grade line and the transverse slope of an axis of the given length: intersection points
// every 200 m, the grade changing between +1 % and -1 %, rounded by circles and parabolas in turn;
// the transverse slope from 2.5 % to -2.5 % over every 100 m.
inline void AddGradeLineAndSlopes(AxisDefinition& d, double length) {
    const int grades = static_cast<int>(length / 200.0) + 2;
    d.addVeralPointKink(-10.0, 500.0);
    for (int i = 1; i < grades; ++i) {
        const double height = 500.0 + (i % 2 == 1 ? 2.0 : 0.0);
        if (i % 2 == 1) {
            d.addVeralPointArc(200.0 * i, height, 3000.0);
        } else {
            d.addVeralPointParabola(200.0 * i, height, 3000.0);
        }
    }
    d.addVeralPointKink(200.0 * grades, 500.0 + (grades % 2 == 1 ? 2.0 : 0.0));
    for (double s = 0.0; s < length; s += 100.0) {
        d.addTransSlopeSegmentLinear(s, s + 100.0, 2.5, -2.5);
    }
}

// Straight, clothoid into the arc, arc, clothoid out of it: the arcs turn right and left in turn.
inline boost::shared_ptr<AxisDefinition> Generate(int elements, double& length) {
    boost::shared_ptr<AxisDefinition> d(AxisDefinitionFactory::createHoralVeralAxis());
    const double pieceLength = 35.0;
    length = pieceLength * elements;
    AddGradeLineAndSlopes(*d, length);

    AxisCalculator calculator(d);
    double s = 0.0, east = 10000.0, north = 50000.0, azimuth = 0.4;
    for (int i = 0; i < elements; ++i) {
        const double radius = (i / 4) % 2 == 0 ? 400.0 : -400.0;
        switch (i % 4) {
            case 0:
                d->addHoralSegmentStraight(s, east, north, azimuth, pieceLength);
                break;
            case 1:
                d->addHoralSegmentClothoid(s, east, north, azimuth, 0.0, radius, pieceLength);
                break;
            case 2:
                d->addHoralSegmentArc(s, east, north, azimuth, radius, pieceLength);
                break;
            default:
                d->addHoralSegmentClothoid(s, east, north, azimuth, radius, 0.0, pieceLength);
                break;
        }
        s += pieceLength;
        double height = 0.0;
        calculator.axisCoordsToAbsCoords2d(s, 0.0, 0.0, east, north, height);
        calculator.azimuthAtStng2dRad(s, azimuth);
    }
    return d;
}

// One horizontal element of a mixed axis: a straight (both radii 0), an arc (both radii equal) or
// a clothoid between its two radii.
struct Segment {
    double startRadius, endRadius, length;
};

// The elements of a mixed axis, drawn from the seed: a straight of 20 to 150 m, then a curve of one
// sense whose arcs have radii of 30 m to 2 km (evenly in their logarithm), entered and left by
// clothoids from and to the straight; one curve in three has a second, tighter or wider arc of the
// same sense joined by a clothoid between the two radii. Every fifth curve is the tight one of
// 120 m and 60 m arcs: clothoids 0 -> 120, 120 -> 60 and 60 -> 0. Clothoids are 20 to 150 m long
// and turn by at most 0.5 rad (their series stays well within its range), arcs turn by 0.1 to
// 1 rad over at most 400 m, so no curve doubles back.
inline std::vector<Segment> MixedSegments(int elements, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto between = [&](double from, double to) { return from + (to - from) * unit(engine); };
    const auto radius = [&]() { return 30.0 * std::exp(unit(engine) * std::log(2000.0 / 30.0)); };
    std::vector<Segment> segments;
    const auto add = [&](double rs, double re, double length) {
        if (static_cast<int>(segments.size()) < elements) {
            segments.push_back(Segment{rs, re, length});
        }
    };
    // A clothoid from rs to re (one of them may be 0) that turns by the angle has the length
    // angle * 2 rs re / (rs + re), or angle * 2 R out of or into a straight.
    const auto turnLength = [](double rs, double re, double angle) {
        const double a = std::fabs(rs), b = std::fabs(re);
        return a == 0.0 || b == 0.0 ? angle * 2.0 * (a + b) : angle * 2.0 * a * b / (a + b);
    };
    const auto clothoidTurning = [&](double rs, double re, double angle) {
        add(rs, re, turnLength(rs, re, angle));
    };
    const auto clothoid = [&](double rs, double re) {
        add(rs, re, std::min(between(20.0, 150.0), turnLength(rs, re, 0.5)));
    };
    const auto arc = [&](double r) { add(r, r, std::min(between(0.1, 1.0) * std::fabs(r), 400.0)); };
    for (int curve = 0; static_cast<int>(segments.size()) < elements; ++curve) {
        add(0.0, 0.0, between(20.0, 150.0));
        const double sense = unit(engine) < 0.5 ? -1.0 : 1.0;
        if (curve % 5 == 0) {
            clothoidTurning(0.0, sense * 120.0, 0.25);
            arc(sense * 120.0);
            clothoidTurning(sense * 120.0, sense * 60.0, 0.3);
            arc(sense * 60.0);
            clothoidTurning(sense * 60.0, 0.0, 0.5);
            continue;
        }
        const double first = sense * radius();
        clothoid(0.0, first);
        arc(first);
        double last = first;
        if (curve % 3 == 1) {
            double second = sense * radius();
            if (std::fabs(std::fabs(second) - std::fabs(first)) < 10.0) {
                second = std::fabs(first) > 1000.0 ? first / 2.0 : first * 2.0;
            }
            clothoid(first, second);
            arc(second);
            last = second;
        }
        clothoid(last, 0.0);
    }
    return segments;
}

// A mixed axis of the given number of horizontal elements (MixedSegments) from (10 km, 50 km),
// azimuth 0.4.
inline boost::shared_ptr<AxisDefinition> GenerateMixed(int elements, std::uint64_t seed, double& length) {
    const std::vector<Segment> segments = MixedSegments(elements, seed);
    length = 0.0;
    for (const Segment& segment : segments) {
        length += segment.length;
    }
    boost::shared_ptr<AxisDefinition> d(AxisDefinitionFactory::createHoralVeralAxis());
    AddGradeLineAndSlopes(*d, length);
    AxisCalculator calculator(d);
    double s = 0.0, east = 10000.0, north = 50000.0, azimuth = 0.4;
    for (const Segment& segment : segments) {
        if (segment.startRadius == 0.0 && segment.endRadius == 0.0) {
            d->addHoralSegmentStraight(s, east, north, azimuth, segment.length);
        } else if (segment.startRadius == segment.endRadius) {
            d->addHoralSegmentArc(s, east, north, azimuth, segment.startRadius, segment.length);
        } else {
            d->addHoralSegmentClothoid(s, east, north, azimuth, segment.startRadius, segment.endRadius,
                                       segment.length);
        }
        s += segment.length;
        double height = 0.0;
        calculator.axisCoordsToAbsCoords2d(s, 0.0, 0.0, east, north, height);
        calculator.azimuthAtStng2dRad(s, azimuth);
    }
    return d;
}

} // namespace axis_fixture
