#pragma once

// The series of profiles of a parallel scan, each at its own parallel distance from the station (the
// stationing of the station's tunnel point minus that of the profile; positive towards decreasing
// stationing): the first where the scan starts, the next ones at a fixed interval or at the stationings
// of the list file "orx\stationing_list.txt", up to the far end, on one side of the station or on both
// (the positive side first). It steps through the targets, counts them, tells whether a measured point
// lies close enough to the wanted distance and computes the Hz and V with which the telescope reaches
// the next target:
//
// - relative mode: from the last measurement alone, in the instrument's frame: the point with the same
//   position across the profile plane (through the reference direction) moved to the target distance
//   along the tunnel (or, for a horizontal profile, to the target height above the instrument);
// - absolute mode (the station lies on the axis of the current project): the point with the same axis X
//   and Y as the measured point at the target's stationing. When that cannot be computed the relative
//   computation is used for that target.
//
// An interval of zero or one that is no number steps straight to the end of each side. Angles in
// radians, distances in metres.

#include "ORX_PointCacheMeasurement.h"
#include "ORX_StationingValue.h"
#include "ORX_TunnelPoint.h"

#include "ORX_Vectors.h"

namespace TPI {
class ObservationC;
}
namespace ORXApplicationsBusiness {
struct AbsoluteCoordinates;
class QuilletCalculatorHelper;
} // namespace ORXApplicationsBusiness

namespace ORXApplications {

class CMainModel;

class CParallelHelper {
public:
    explicit CParallelHelper(CMainModel* pMainModel);
    // Copies every field, the list element by element.
    CParallelHelper(const CParallelHelper& other);
    CParallelHelper& operator=(const CParallelHelper&) = delete;
    virtual ~CParallelHelper();

    // Sets up a scan from `start` to `end` (signed parallel distances). The result is that of the first
    // search in the stationing list, true without a list. A horizontal profile outside a shaft heading
    // is never absolute nor tilted; without the absolute mode there is no list.
    bool initialise(double start, double end, double interval, double tolerance, double refHz, bool absolute,
                    double stationStationing, bool horizontal, bool tilted, double planeTilt, bool useList);
    // Changed set-up values during a scan; the sides keep their signs.
    void setRange(double start, double end, double interval, double tolerance);

    double getTarget() const { return m_target; }
    double getTargetHz() const { return m_targetHz; }
    double getTargetV() const { return m_targetV; }
    // Absolute mode requested and the last angle computation succeeded in it.
    bool isAbsolute() const;
    // The current target as shown: the distance in relative mode, its stationing in absolute mode, in
    // the stationing mode of the project; the plain value when the project cannot convert it.
    double getTargetDisplayValue() const;

    void stepToNextTarget();
    bool isLastTarget() const;
    // Whether a second side follows; with a list, whether the list has a value there.
    bool hasOtherSide();
    void switchSides();
    // The number of targets from the current one on, both sides.
    int countTargets() const;
    // The list value of the current target on the side being scanned; without one the list is
    // switched off (false). True without a list.
    bool findListStationing();
    // Empties the list and, when it is switched on, reads the file, sorted by parallel distance.
    void loadStationingList();
    int getStationingCount() const { return m_stationingList.size(); }
    double getStationingAt(int index) const;

    // Whether the measured point lies within the tolerance of the target distance. In absolute mode a
    // point without axis values is not.
    bool isCurrentInTolerance(double slopeDistance, const TPI::ObservationC& coordinate);
    // The aim for the target from the last aim and the distance measured there; false when it would
    // point into the dead zone below the instrument.
    bool calcNextTargetAngles(double slopeDistance);
    // The aim for the target from a measured direction.
    bool calcAnglesFromMeasurement(const CPointCacheMeasurement& measurement);
    void calcAnglesWith(double hz, double v, double slopeDistance);
    void calcAnglesWithAbsolute(double hz, double v, double slopeDistance);
    void calcAnglesWithRelative(double hz, double v, double slopeDistance);
    // V at or above 238 gon, or at or below 162 gon.
    bool isAngleAllowed(double v) const;

    // At most this many targets are counted: the range and interval come from the stored settings.
    static constexpr int c_nMaxTargets = 100000;
    // At most this many stationings are read from the list file.
    static constexpr int c_nMaxStationings = 100000;

private:
    void setFirstTarget(double start, bool step);
    bool isPositiveDirection() const { return m_limit >= 0.0; }
    bool hasUsableInterval() const;
    // The project's profile-scan calculator; null while there is none.
    const ORXApplicationsBusiness::QuilletCalculatorHelper* quilletCalculator() const;
    // The absolute position of the point with the tunnel point's axis X and Y at the target's
    // stationing; false when it cannot be had.
    bool toTargetStationing(const CTunnelPoint& tunnelPoint,
                            ORXApplicationsBusiness::AbsoluteCoordinates& target) const;
    // The angles from the station to the position; the absolute computation succeeded.
    void aimAt(const ORXApplicationsBusiness::AbsoluteCoordinates& target);

    double m_refHz;
    double m_planeTilt;
    double m_firstEnd;
    double m_secondEnd;
    double m_limit; // end of the side being scanned; its sign gives the stepping direction
    double m_interval;
    double m_restartTarget; // where the second side starts from
    double m_target;
    double m_tolerance;
    int m_nSideState; // 0 one side, 1 both and the start side first, 2 both and the end side first, 3 second
    int m_nFirstSideState;
    bool m_bAbsolute;
    bool m_bAbsSuccess;
    double m_stationStationing;
    double m_targetHz;
    double m_targetV;
    bool m_bHorizontal;
    bool m_bTilted;
    CMainModel* m_pMainModel;
    CTunnelPoint m_tunnelPoint; // of the last measured point (absolute mode)
    double m_deadZoneLow;
    double m_deadZoneHigh;
    CPtrArray<CStationingValue*> m_stationingList;
    bool m_bUseList;
    int m_nListIndex;
};

} // namespace ORXApplications
