#pragma once

// Stateless conversions of the calculation library: angle units and ranges, slopes, rotations,
// polar measurements, distances and angles between points, the instrument station transform, the
// axis-direction frame and guidance view angles.
//
// Senses: horizontal angles clockwise from north, vertical angles from the zenith. A longitudinal
// slope is an angle, positive rising with the stationing; its percent form is 100 tan. A
// transverse slope in percent is positive clockwise, in radians positive anticlockwise. The
// axis-direction frame of an AxisPoint holds (along the axis, to the right, up).

#include "CalculationTypes.h"
#include "CalculationsApi.h"

#include <vector>

namespace ORX {
namespace Calculations {

class AxisCalculator;

class CALCULATIONS_API Utilities {
public:
    Utilities() = delete;

    // Right-handed rotations of a point about a coordinate axis by a (radians). A positive angle
    // about the height axis turns anticlockwise seen from above, lowering the azimuth by a.
    static Point3D rotateAroundEastXaxis(const Point3D& point, double a);
    static Point3D rotateAroundNorthYaxis(const Point3D& point, double a);
    static Point3D rotateAroundHeightZaxis(const Point3D& point, double a);

    // tan(a) 100 and atan(p 0.01). longSlopeRadToPercent and longSlopePercentToRad are the same
    // two functions under a second name.
    static double angleRadToPercent(double a);
    static double longSlopeRadToPercent(double a);
    static double anglePercentToRad(double p);
    static double longSlopePercentToRad(double p);
    // Percent clockwise to radians anticlockwise, -atan(p 0.01), and back, tan(a) (-100).
    static double transSlopePercentClockwiseToRadAntiClockwise(double p);
    static double transSlopeRadAntiClockwiseToPercentClockwise(double a);

    static double gon2rad(double g);
    static double rad2gon(double r);
    static double deg2rad(double d);
    static double rad2deg(double r);

    // Bring an angle into [0, 2pi) (2pi gives 0) or [-pi, pi) (pi gives -pi) by whole turns. A
    // non-finite angle gives NaN; beyond 1e6 in magnitude the remainder of a division by 2pi is
    // taken first.
    static void angleAsZeroToTwoPi(double& angle);
    static void angleAsMinusPiToPi(double& angle);
    static double getAngleAsZeroToTwoPi(double angle);
    static double getangleAsMinusPiToPi(double angle);

    // The vector from the instrument to the measured point, in the instrument's horizontal frame.
    static Point3D convertToLocalCoordinates(const MeasurementPolar& measurement);
    // The measurement of a vector (horizontal and zenith angle in [0, 2pi)), or of target - station.
    static MeasurementPolar convertToPolarMeasurement(const Point3D& vector);
    static MeasurementPolar convertToPolarMeasurement(const Point3D& station, const Point3D& target);

    static double distance3dBetween(const Point3D& first, const Point3D& second);
    static double heightDiffBetween(const Point3D& first, const Point3D& second);
    // The angle at the vertex between the rays to first and second, and the angle between two
    // vectors, in [0, pi]; 0 when a ray has no length.
    static double angle3dBetween(const Point3D& vertex, const Point3D& first, const Point3D& second);
    static double angle3dBetween(const Point3D& u, const Point3D& v);
    // The bearing from the first point to the second, in [0, 2pi).
    static double horAngleBetween(const Point3D& from, const Point3D& to);
    // The mean of the points; no points give (0, 0, 0).
    static Point3D averageCordinates(const std::vector<Point3D>& points);

    // Station transforms with the orientation o (radians; a local horizontal angle h becomes the
    // azimuth h + o) and the scale k, and the exact inverse.
    static Point3D transformLocalToGlobal(const Point3D& local, const Point3D& station, double o, double k);
    static Point3D transformLocalToGlobal(const MeasurementPolar& measurement, const Point3D& station,
                                          double o, double k);
    static Point3D transformGlobalToLocal(const Point3D& global, const Point3D& station, double o, double k);

    // The orientation from a backsight: (secondAngle - h) + firstAngle in [0, 2pi), h the
    // measurement's horizontal angle, turned by pi for a second-face measurement (zenith angle
    // over pi). The flag adds pi twice, which leaves the result unchanged.
    static double calculateOrientationFromBacksight(const MeasurementPolar& measurement, double firstAngle,
                                                    double secondAngle, bool flag);

    // East/north/height differences to the axis-direction frame of an axis of azimuth a,
    // longitudinal slope l (radians) and transverse slope t (percent clockwise), and back.
    static AxisPoint rotateENHdiffToAxisDirectionComponents(const Point3D& difference, double a, double l,
                                                            double t);
    static AxisPoint rotateENHdiffToAxisDirectionComponentsWithoutTransSlope(const Point3D& difference,
                                                                             double a, double l);
    static Point3D rotateAxisDirectionComponentsToENHdiff(const AxisPoint& components, double a, double l,
                                                          double t);
    static Point3D rotateAxisDirectionComponentsToENHdiffWithoutTransSlope(const AxisPoint& components,
                                                                           double a, double l);

    // View angles of a direction v = (along, right, up): front atan2(right, up) and top
    // atan2(right, along) in [0, 2pi), side atan2(up, along) in [-pi, pi).
    static double getGuidanceAngleInFrontView(const AxisPoint& v);
    static double getGuidanceAngleInTopView(const AxisPoint& v);
    static double getGuidanceAngleInSideView(const AxisPoint& v);

    // The direction of length L with the two view angles. Angle pairs that no direction has give
    // components that are not finite.
    static AxisPoint getGuidanceVectorFromFrontAndTopViewAngles(double front, double top, double L);
    static AxisPoint getGuidanceVectorFromTopAndSideViewAngles(double top, double side, double L);
    static AxisPoint getGuidanceVectorFromFrontAndSideViewAngles(double front, double side, double L);

    // The axis calculator's queries for callers that cannot go on without the value: each throws
    // std::runtime_error ("absCoordsToAxisCoords failed", "axisCoordsToAbsCoords failed",
    // "azimuthAtStng2dRad failed", "longSlopeAtStng2dRad failed",
    // "transSlopeAtStng2dRadAntiClockwise failed") where the calculator reports failure. Points
    // are (east, north, height) and (stationing, x, y); slopes in radians, the transverse one
    // anticlockwise.
    static AxisPoint absPointToAxisPoint(AxisCalculator& calculator, const Point3D& point, bool use3d,
                                         bool withTransverseSlope);
    static Point3D axisPointToAbsPoint(AxisCalculator& calculator, const AxisPoint& point, bool use3d,
                                       bool withTransverseSlope);
    static double azimuthAtStationing2d(AxisCalculator& calculator, double stationing);
    static double longSlopeAtStationing2d(AxisCalculator& calculator, double stationing);
    static double transSlopeAtStationing2d(AxisCalculator& calculator, double stationing);

private:
    static bool angleIsZero(double a);
    static bool angleIsPlusOrMinusPi(double a);
    static bool angleIsPlusOrMinusHalfPi(double a);
    static bool angleInThirdOrFourthQuadrant(double a);
    static bool angleInSecondOrThirdQuadrant(double a);
};

} // namespace Calculations
} // namespace ORX
