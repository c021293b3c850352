#pragma once

// Generated tube axes of any number of horizontal elements: straights, clothoids and arcs of both
// senses in turn, 35 m each, over a grade line rounded by circles and parabolas in turn and a
// changing transverse slope. Shared by the axis benchmark and the foot search's equivalence test.

#include "AxisCalculator.h"
#include "AxisDefinition.h"

#include <boost/shared_ptr.hpp>

namespace axis_fixture {

using ORX::Calculations::AxisCalculator;
using ORX::Calculations::AxisDefinition;
using ORX::Calculations::AxisDefinitionFactory;

// Straight, clothoid into the arc, arc, clothoid out of it: the arcs turn right and left in turn.
inline boost::shared_ptr<AxisDefinition> Generate(int elements, double& length) {
    boost::shared_ptr<AxisDefinition> d(AxisDefinitionFactory::createHoralVeralAxis());
    const double pieceLength = 35.0;
    length = pieceLength * elements;
    // The grade line: intersection points every 200 m, the grade changing between +1 % and -1 %,
    // rounded by circles and parabolas in turn.
    const int grades = static_cast<int>(length / 200.0) + 2;
    d->addVeralPointKink(-10.0, 500.0);
    for (int i = 1; i < grades; ++i) {
        const double height = 500.0 + (i % 2 == 1 ? 2.0 : 0.0);
        if (i % 2 == 1) {
            d->addVeralPointArc(200.0 * i, height, 3000.0);
        } else {
            d->addVeralPointParabola(200.0 * i, height, 3000.0);
        }
    }
    d->addVeralPointKink(200.0 * grades, 500.0 + (grades % 2 == 1 ? 2.0 : 0.0));
    for (double s = 0.0; s < length; s += 100.0) {
        d->addTransSlopeSegmentLinear(s, s + 100.0, 2.5, -2.5);
    }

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

} // namespace axis_fixture
