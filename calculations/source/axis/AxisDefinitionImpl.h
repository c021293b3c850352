#pragma once

// The implementation behind an AxisDefinition handle (internal): the alignment model of the axis,
// its type and the anchor of its stationing map. It decides which elements the add operations
// append and when they refuse.

#include "AxisDefinition.h"
#include "alignment/AlignmentModel.h"

#include <memory>

namespace ORX {
namespace Calculations {

class AxisDefinitionImpl {
public:
    enum AxisType : int { HoralVeralAxis = 0, ShaftAxis = 1, TypeNotSet = 2 };

    // An empty model, type not set, mapping anchor (0, 0).
    AxisDefinitionImpl();
    AxisDefinitionImpl(const AxisDefinitionImpl&) = delete;
    AxisDefinitionImpl& operator=(const AxisDefinitionImpl&) = delete;
    virtual ~AxisDefinitionImpl();

    int axisType() const { return m_axisType; }
    void setAxisType(int type) { m_axisType = type; }
    bool isTypeHoralVeral() const { return m_axisType == HoralVeralAxis; }
    bool isShaftAxis() const { return m_axisType == ShaftAxis; }
    bool isShaftAxisTopDown() const;
    double minimumStng2d() const;
    double maximumStng2d() const;
    // Both ends of the defined range: a shaft's two vertical points; where the horizontal and the
    // vertical alignment both reach; 0 and 0 while a list lacks them.
    void stationingRange(double& first, double& last) const;

    // The model of the axis. The conversions move its cached element and rebuild its stationing
    // map, also in a definition shared as const: calls on one definition must not overlap.
    CAlignmentModel& model() const { return *m_pModel; }

    void resetHoral();
    void resetVeral();
    void resetTransSlope();

    bool addHoralSegmentStraight(double startStationing, double startEast, double startNorth,
                                 double startAzimuth, double length);
    bool addHoralSegmentArc(double startStationing, double startEast, double startNorth, double startAzimuth,
                            double radius, double length);
    bool addHoralSegmentClothoid(double startStationing, double startEast, double startNorth,
                                 double startAzimuth, double startRadius, double endRadius, double length);
    bool addVeralPointKink(double stationing, double height);
    bool addVeralPointArc(double stationing, double height, double parameter);
    bool addVeralPointParabola(double stationing, double height, double parameter);
    bool addTransSlopeSegmentConstant(double startStationing, double endStationing, double value);
    bool addTransSlopeSegmentLinear(double startStationing, double endStationing, double startValue,
                                    double endValue);

    // Append one element to its list (then the model re-sorts and re-links its lists). The radius
    // at the end is the radius at the element's own point.
    void addHoralElement(int kind, double stationing, double east, double north, double endRadius,
                         double startRadius, double parameter);
    void addVeralElement(int kind, double stationing, double height, double roundingValue);
    void addTransSlopeElement(double stationing, double value);
    // The start point of the axis: kind 1, radii and parameter 0.
    void addStartPoint(double stationing, double east, double north);

    // The clothoid parameter A from the start radius R1, the end radius R2 and the length L:
    // sqrt|R2 L| out of a straight, sqrt|R1 L| into one, sqrt|a b L / (a - b)| between the radii
    // of magnitudes a < b, 0 between equal radii (each test to 2^-23).
    static double clothoidParameter(double R1, double R2, double L);

    // The values that a shaft's conversions read: its plan position, the stationing and height of
    // its first vertical point and the height of its second. False when a list lacks them (the
    // shaft was reset).
    bool shaftValues(double& east, double& north, double& stationing, double& topHeight,
                     double& secondHeight) const;

    void setStationingMappingValues(double origin2d, double value3dAtOrigin);
    double stationingMappingOrigin2d() const { return m_stngMappingOrigin2d; }
    double stationingMappingValue3dAtOrigin() const { return m_stngMappingValue3dAtOrigin; }

private:
    std::unique_ptr<CAlignmentModel> m_pModel;
    int m_axisType;
    double m_stngMappingOrigin2d;
    double m_stngMappingValue3dAtOrigin;
};

// The library's way to the implementation behind a definition handle.
class AxisDefinitionAccess {
public:
    static AxisDefinitionImpl* impl(const AxisDefinition& definition) { return definition.getImpl(); }
};

} // namespace Calculations
} // namespace ORX
