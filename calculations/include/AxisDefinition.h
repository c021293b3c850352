#pragma once

// The description of one tunnel axis: a horizontal/vertical axis (a horizontal alignment of
// straights, circular arcs and clothoids, a vertical alignment of kinks and rounded intersection
// points, and a transverse-slope course) or a vertical shaft. Definitions come from
// AxisDefinitionFactory, are filled by the add operations and are then shared, read-only, with
// the calculators (boost::shared_ptr<const AxisDefinition>).
//
// Units: metres for stationings, coordinates, heights, lengths and radii; radians for azimuths
// (clockwise from north). Radii are signed: positive for a right-hand curve (centre to the right
// of travel), negative for a left-hand one, 0 for a straight. Transverse-slope values are stored
// as given (the project's percent, positive clockwise).
//
// Elements are kept sorted by stationing, whatever the order in which they are added. A segment
// need not continue the one before: its end point is computed from its own start values. Zero or
// negative lengths and radii are stored as they are; an arc that cannot be computed (radius 0, or
// a length beyond its full circle) and a clothoid between equal radii end at their start point
// while their stationing advances by the length.

#include "CalculationsApi.h"

#include <memory>

namespace ORX {
namespace Calculations {

class AxisDefinitionImpl;
class AxisDefinitionAccess;

class CALCULATIONS_API AxisDefinition {
public:
    AxisDefinition(const AxisDefinition&) = delete;
    AxisDefinition& operator=(const AxisDefinition&) = delete;
    virtual ~AxisDefinition();

    bool isTypeHoralVeral() const;
    bool isShaftAxis() const;
    // A shaft whose start height is not below its end height (equal heights count as top-down);
    // false for every other axis.
    bool isShaftAxisTopDown() const;

    // The defined 2-D stationing range. A shaft: from its top to its bottom stationing. Otherwise
    // where both the horizontal and the vertical alignment reach (the transverse slope does not
    // limit it); 0 to 0 while either holds fewer than two elements.
    double minimumStng2d() const;
    double maximumStng2d() const;

    // Empty one list (its elements are deleted).
    void resetHoral();
    void resetVeral();
    void resetTransSlope();

    // Append a horizontal segment that starts at the given stationing, point and azimuth. The first
    // segment of an axis also appends its start point. False, with nothing appended, on a shaft
    // (except the shaft's own start point), and for a clothoid whose radii have opposite signs (0
    // on either side is allowed).
    bool addHoralSegmentStraight(double startStationing, double startEast, double startNorth,
                                 double startAzimuth, double length);
    bool addHoralSegmentArc(double startStationing, double startEast, double startNorth, double startAzimuth,
                            double radius, double length);
    bool addHoralSegmentClothoid(double startStationing, double startEast, double startNorth,
                                 double startAzimuth, double startRadius, double endRadius, double length);

    // Append a vertical intersection point: a kink, or one rounded by a circle of the radius or a
    // parabola of the parameter. A shaft takes two kinks and nothing else.
    bool addVeralPointKink(double stationing, double height);
    bool addVeralPointArc(double stationing, double height, double parameter);
    bool addVeralPointParabola(double stationing, double height, double parameter);

    // Append the transverse slope of a stretch: two points, one at either end. Not on a shaft.
    bool addTransSlopeSegmentConstant(double startStationing, double endStationing, double value);
    bool addTransSlopeSegmentLinear(double startStationing, double endStationing, double startValue,
                                    double endValue);

    // The anchor of the 2-D/3-D stationing conversions: the 2-D stationing origin2d has the 3-D
    // stationing value3dAtOrigin (0 and 0 unless set).
    void setStationingMappingValues(double origin2d, double value3dAtOrigin);
    double getStationingMappingOrigin2d() const;
    double getStationingMappingValue3dAtOrigin() const;

private:
    friend class AxisDefinitionFactory;
    friend class AxisDefinitionAccess;

    AxisDefinition();
    AxisDefinitionImpl* getImpl() const;

    std::unique_ptr<AxisDefinitionImpl> m_pImpl;
};

// Creates axis definitions. The caller owns the definition returned and wraps it at once (in a
// boost::shared_ptr<const AxisDefinition> to share it with calculators).
class CALCULATIONS_API AxisDefinitionFactory {
public:
    AxisDefinitionFactory() = delete;

    // An empty horizontal/vertical axis.
    static AxisDefinition* createHoralVeralAxis();
    // A vertical shaft at (startEast, startNorth) from startHeight to endHeight. Its stationing
    // runs from startStationing over the depth |endHeight - startHeight|, a metre of stationing per
    // metre of height, downwards for a top-down shaft (start height not below the end height) and
    // upwards otherwise.
    static AxisDefinition* createShaftAxis(double startEast, double startNorth, double startHeight,
                                           double endHeight, double startStationing);
};

} // namespace Calculations
} // namespace ORX
