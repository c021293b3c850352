#pragma once

// Axes for the tests of the axis definition, the projections and the calculator, built through
// the public interface: a mixed axis of straights, arcs of both senses and clothoids over a grade
// line with kinks, a circular and a parabolic rounding and a changing transverse slope, and
// simple straight axes.

#include "AxisCalculator.h"
#include "AxisDefinition.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace calculations_test {

// One horizontal segment of the mixed axis: its kind (2 straight, 3 arc, 4 clothoid) and its
// stationing range.
struct AxisSegment {
    int kind;
    double start;
    double end;
};

struct MixedAxis {
    boost::shared_ptr<ORX::Calculations::AxisDefinition> definition;
    std::vector<AxisSegment> segments;
    // Interior kinks of the grade line, where two 3-D cross-sections meet.
    std::vector<double> kinks;
};

// The grade line and the transverse slope first, so that each horizontal segment can start where
// the calculator finds the end of the one before.
inline MixedAxis BuildMixedAxis() {
    using ORX::Calculations::AxisCalculator;
    using ORX::Calculations::AxisDefinitionFactory;
    MixedAxis axis;
    axis.definition.reset(AxisDefinitionFactory::createHoralVeralAxis());
    ORX::Calculations::AxisDefinition& d = *axis.definition;
    d.addVeralPointKink(-10.0, 400.0);
    d.addVeralPointArc(250.0, 405.0, 4000.0);
    d.addVeralPointParabola(550.0, 397.0, 5000.0);
    d.addVeralPointKink(750.0, 399.0);
    d.addVeralPointKink(1100.0, 403.0);
    axis.kinks = {750.0};
    d.addTransSlopeSegmentConstant(-10.0, 300.0, 2.5);
    d.addTransSlopeSegmentLinear(300.0, 500.0, 2.5, -3.0);
    d.addTransSlopeSegmentConstant(500.0, 1100.0, -3.0);

    struct Piece {
        int kind;
        double startRadius;
        double endRadius;
        double length;
    };
    const Piece pieces[] = {
        {2, 0.0, 0.0, 100.0},       {4, 0.0, 300.0, 80.0},     {3, 300.0, 300.0, 150.0},
        {4, 300.0, 0.0, 80.0},      {2, 0.0, 0.0, 60.0},       {4, 0.0, -250.0, 70.0},
        {3, -250.0, -250.0, 120.0}, {4, -250.0, -500.0, 60.0}, {3, -500.0, -500.0, 80.0},
        {4, -500.0, 0.0, 50.0},     {2, 0.0, 0.0, 100.0},
    };
    AxisCalculator calculator(axis.definition);
    double s = 0.0, east = 1000.0, north = 5000.0, azimuth = 0.3;
    for (const Piece& p : pieces) {
        if (p.kind == 2) {
            d.addHoralSegmentStraight(s, east, north, azimuth, p.length);
        } else if (p.kind == 3) {
            d.addHoralSegmentArc(s, east, north, azimuth, p.startRadius, p.length);
        } else {
            d.addHoralSegmentClothoid(s, east, north, azimuth, p.startRadius, p.endRadius, p.length);
        }
        axis.segments.push_back({p.kind, s, s + p.length});
        s += p.length;
        double height = 0.0;
        calculator.axisCoordsToAbsCoords2d(s, 0.0, 0.0, east, north, height);
        calculator.azimuthAtStng2dRad(s, azimuth);
    }
    return axis;
}

// A straight axis from (east, north) with the azimuth over the length, and a constant grade from
// height h0 (percent), without transverse slope.
inline boost::shared_ptr<ORX::Calculations::AxisDefinition>
StraightAxis(double east, double north, double azimuth, double length, double h0, double gradePercent) {
    boost::shared_ptr<ORX::Calculations::AxisDefinition> d(
        ORX::Calculations::AxisDefinitionFactory::createHoralVeralAxis());
    d->addHoralSegmentStraight(0.0, east, north, azimuth, length);
    d->addVeralPointKink(0.0, h0);
    d->addVeralPointKink(length, h0 + length * gradePercent / 100.0);
    return d;
}

} // namespace calculations_test
