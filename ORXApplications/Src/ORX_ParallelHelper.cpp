/*
 * Walks through target profiles at signed distances from the station and works out the Hz and V
 * that aim at each. After initialise, m_target holds the current distance (its stationing is
 * m_stationStationing - m_target), and isLastTarget, stepToNextTarget, hasOtherSide and
 * switchSides move it by interval or by a stationing list. calcAnglesFromMeasurement gives the
 * first angles; isCurrentInTolerance then judges a measured distance and, in absolute mode, leaves
 * the tunnel point that calcNextTargetAngles shifts to the target, so it has to run first. Where
 * the absolute calculation fails, the angles come from plain geometry at the station.
 */
#include "ORX_ParallelHelper.h"

#include "ORX_MainModel.h"
#include "ORX_MeasGeometry.h"
#include "ORX_QuilletModel.h"

#include "CpiFileSystem.h"
#include "GmpAngles.h"
#include "HalAssert.h"
#include "TblAngles.h"
#include "TpiObservation.h"
#include "UtlTrace.h"

#include "CalculationResults.h"
#include "ProjectHelper.h"
#include "QuilletCalculatorHelper.h"
#include "TunnelmeterHelper.h"

#include "ZCoordinate.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_ParallelHelper";
const char* const c_szListFile = "orx\\stationing_list.txt";
// A read takes at most this many characters of a line, the rest is read as the next line.
constexpr int c_nLineBuffer = 300;

// The sign of a value, 0 for 0.
double signOf(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

std::string listFilePath() {
    std::vector<char> folder(4096, '\0');
    // Without a data folder from the platform the bare relative path is used. The folder text is
    // joined with no separator added, so it has to bring its own.
    if (!CPI::GetFileSystem()->GetDirectory(CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, folder.data(),
                                            static_cast<unsigned>(folder.size()))) {
        return c_szListFile;
    }
    folder.back() = '\0';
    return std::string(folder.data()) + c_szListFile;
}

// One line of at most c_nLineBuffer - 1 characters, ended by LF or CR (not kept); false at the end of
// the file with nothing read.
bool readLine(std::FILE* file, char (&line)[c_nLineBuffer]) {
    int length = 0;
    bool read = false;
    // One place stays free for the terminator. A CR LF pair ends two lines, the second one empty;
    // loadStationingList skips it because no number can be read from it.
    while (length < c_nLineBuffer - 1) {
        const int c = std::fgetc(file);
        if (c == EOF) {
            break;
        }
        read = true;
        if (c == '\n' || c == '\r') {
            break;
        }
        line[length++] = static_cast<char>(c);
    }
    line[length] = '\0';
    return read;
}

zeplib::CZ3DCoordinate coordinateOf(const ORXApplicationsBusiness::AbsoluteCoordinates& point) {
    return zeplib::CZ3DCoordinate(point.east, point.north, point.height);
}

} // namespace

CParallelHelper::CParallelHelper(CMainModel* pMainModel)
    : m_refHz(0.0), m_planeTilt(0.0), m_firstEnd(0.0), m_secondEnd(0.0), m_limit(0.0), m_interval(0.0),
      m_restartTarget(0.0), m_target(0.0), m_tolerance(0.0), m_nSideState(0), m_nFirstSideState(0),
      m_bAbsolute(false), m_bAbsSuccess(false), m_stationStationing(0.0), m_targetHz(0.0), m_targetV(0.0),
      m_bHorizontal(false), m_bTilted(false), m_pMainModel(pMainModel),
      m_deadZoneLow(2.0 * M_PI / 400.0 * 162.0), m_deadZoneHigh(2.0 * M_PI / 400.0 * 238.0),
      m_bUseList(false), m_nListIndex(0) {}

// countTargets walks on a copy, so the list entries are cloned rather than shared. m_nListIndex is
// a position in the sorted list; sorting the clones the same way keeps it on the same value.
CParallelHelper::CParallelHelper(const CParallelHelper& other)
    : m_refHz(other.m_refHz), m_planeTilt(other.m_planeTilt), m_firstEnd(other.m_firstEnd),
      m_secondEnd(other.m_secondEnd), m_limit(other.m_limit), m_interval(other.m_interval),
      m_restartTarget(other.m_restartTarget), m_target(other.m_target), m_tolerance(other.m_tolerance),
      m_nSideState(other.m_nSideState), m_nFirstSideState(other.m_nFirstSideState),
      m_bAbsolute(other.m_bAbsolute), m_bAbsSuccess(other.m_bAbsSuccess),
      m_stationStationing(other.m_stationStationing), m_targetHz(other.m_targetHz),
      m_targetV(other.m_targetV), m_bHorizontal(other.m_bHorizontal), m_bTilted(other.m_bTilted),
      m_pMainModel(other.m_pMainModel), m_tunnelPoint(other.m_tunnelPoint),
      m_deadZoneLow(other.m_deadZoneLow), m_deadZoneHigh(other.m_deadZoneHigh), m_bUseList(other.m_bUseList),
      m_nListIndex(other.m_nListIndex) {
    for (const CStationingValue* value : other.m_stationingList.m_VECTOR) {
        m_stationingList.add(new CStationingValue(*value));
    }
    m_stationingList.sort(CMP_ARRAY_ELEMENT::StngAsc);
}

CParallelHelper::~CParallelHelper() = default;

// ---- set-up ----

bool CParallelHelper::initialise(double start, double end, double interval, double tolerance, double refHz,
                                 bool absolute, double stationStationing, bool horizontal, bool tilted,
                                 double planeTilt, bool useList) {
    // Decides below whether horizontal profiles may keep the absolute calculation. A missing
    // project or an exception while asking for it counts as no shaft.
    bool shaft = false;
    try {
        ORXApplicationsBusiness::ProjectHelper* project =
            m_pMainModel ? m_pMainModel->getProjectHelper() : nullptr;
        shaft = project && project->projectIsSet() &&
                project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft;
    } catch (const std::exception&) {
        shaft = false;
    }
    m_planeTilt = planeTilt;
    m_bTilted = tilted;
    m_bHorizontal = horizontal;
    m_refHz = refHz;
    m_interval = std::fabs(interval);
    m_tolerance = std::fabs(tolerance);
    m_nSideState = 0;
    m_bAbsolute = absolute;
    m_bAbsSuccess = false;
    m_bUseList = useList;
    m_restartTarget = 0.0;
    m_nListIndex = -1;
    // Outside a shaft, horizontal profiles are told apart by height alone, so absolute mode and
    // tilt are dropped. This has to come before the list decision, which depends on m_bAbsolute.
    if (horizontal && !shaft) {
        m_bAbsolute = false;
        m_bTilted = false;
    }
    m_stationStationing = stationStationing;
    if (!m_bAbsolute) {
        m_bUseList = false;
    }
    // The request is remembered because findListStationing switches m_bUseList off when it finds
    // nothing. Loading needs m_stationStationing, set above, to turn stationings into distances.
    const bool listRequested = m_bUseList;
    loadStationingList();

    bool found = true;
    // A range with 0 as one end gives the product 0 and is handled as one-sided below. In side
    // states 1 and 2 the positive side is under way, limited by start or by end; 3 is the second
    // side, 0 a one-sided range.
    if (signOf(start) * signOf(end) < 0.0) {
        // The range spans the station: the positive side first, from the station outwards.
        m_firstEnd = start;
        m_secondEnd = end;
        m_target = 0.0;
        if (start > 0.0) {
            m_nSideState = 1;
            m_limit = start;
        } else {
            m_nSideState = 2;
            m_limit = end;
        }
        found = findListStationing();
        if (listRequested && !found) {
            // List mode was just switched off by the failed search. It must be on again here, or
            // hasOtherSide would answer true for a two-sided range without looking into the list.
            m_bUseList = true;
            if (hasOtherSide()) {
                switchSides();
                found = true;
            } else {
                m_bUseList = false;
            }
        }
        if (!m_bUseList) {
            // A negative start leaves a negative remainder, so one step is needed to reach the
            // positive side, which is measured first.
            setFirstTarget(start, start < 0.0);
        }
    } else {
        // A one-sided range runs from its nearer end outwards, whichever way round it is given: 10
        // and 4 are measured from 4 to 10.
        const bool startNearer = std::fabs(start) < std::fabs(end);
        m_firstEnd = startNearer ? start : end;
        m_secondEnd = startNearer ? end : start;
        m_target = m_firstEnd;
        m_limit = m_secondEnd;
        found = findListStationing();
        if (!m_bUseList && m_target == 0.0 && m_limit != 0.0) {
            // The station's own cross-section is not measured.
            stepToNextTarget();
        }
    }
    m_nFirstSideState = m_nSideState;
    // False means that a requested list has no entry in the range; the helper is then already set
    // up for stepping by interval.
    return found;
}

// Changes the range during a run: the ends take new magnitudes but keep the signs found by
// initialise, so an end that was 0 stays 0. m_target is not moved, the new limit takes effect with
// the next isLastTarget or step.
void CParallelHelper::setRange(double start, double end, double interval, double tolerance) {
    m_tolerance = tolerance;
    m_interval = interval;
    m_firstEnd = std::fabs(start) * signOf(m_firstEnd);
    m_secondEnd = std::fabs(end) * signOf(m_secondEnd);
    switch (m_nSideState) {
        case 1:
            m_limit = m_firstEnd;
            break;
        case 3:
            // A run begun on side 1 used up m_firstEnd and finishes at m_secondEnd; one begun on
            // side 2 finishes at m_firstEnd.
            m_limit = m_nFirstSideState != 1 ? m_firstEnd : m_secondEnd;
            break;
        default:
            m_limit = m_secondEnd;
            break;
    }
}

// With an interval of 0 or a non-finite one, stepping goes straight to the limit, so just the
// range ends are measured. It also keeps fmod from dividing by 0, which would make the target NaN.
bool CParallelHelper::hasUsableInterval() const {
    return std::isfinite(m_interval) && m_interval != 0.0;
}

void CParallelHelper::setFirstTarget(double start, bool step) {
    const double interval = std::fabs(m_interval);
    // The remainder puts the targets on a grid counted from start. From 5 to -5 with interval 2 it
    // is 1, giving 1, 3, 5; from -5 to 5 it is -1, and the step makes it 1. A remainder of 0 would
    // be the station's own cross-section, so it is stepped over.
    m_target = hasUsableInterval() ? std::fmod(start, interval) : start;
    if (m_target == 0.0 || step) {
        stepToNextTarget();
    }
    // switchSides steps once from this value towards the second side. From 1 with interval 2 that
    // gives -1; a first target of 2 would give 0, the station itself, so the restart is put at 0
    // and the step gives -2.
    m_restartTarget = m_target == interval ? 0.0 : m_target;
}

// ---- stepping ----

void CParallelHelper::stepToNextTarget() {
    // In list mode the step does not compare the entry with m_limit; isLastTarget does, so ask it
    // before stepping. Running off the list parks the index just outside and takes the limit as
    // target.
    if (m_bUseList) {
        const int size = m_stationingList.size();
        m_nListIndex += isPositiveDirection() ? 1 : -1;
        if (m_nListIndex >= 0 && m_nListIndex < size) {
            m_target = m_stationingList.m_VECTOR[static_cast<unsigned>(m_nListIndex)]->m_value;
        } else {
            m_nListIndex = m_nListIndex < 0 ? -1 : size;
            m_target = m_limit;
        }
        return;
    }
    if (!hasUsableInterval()) {
        m_target = m_limit;
        return;
    }
    const double interval = std::fabs(m_interval);
    m_target += isPositiveDirection() ? interval : -interval;
    // The last step is shortened to the limit, so the end of the range is measured even off the
    // grid: from 4 with interval 2 and limit 5 the target becomes 5, not 6.
    if (std::fabs(m_target) > std::fabs(m_limit)) {
        m_target = m_limit;
    }
}

// Magnitudes are compared, so the same test serves both sides of the station. In list mode it
// looks one entry ahead: the current target is the last when there is no next entry or that entry
// lies beyond the limit. An entry exactly at the limit still counts.
bool CParallelHelper::isLastTarget() const {
    if (!m_bUseList) {
        return std::fabs(m_target) >= std::fabs(m_limit);
    }
    const int size = m_stationingList.size();
    const int next = m_nListIndex + (isPositiveDirection() ? 1 : -1);
    if (m_nListIndex < 0 || m_nListIndex >= size || next < 0 || next >= size) {
        return true;
    }
    return std::fabs(m_stationingList.m_VECTOR[static_cast<unsigned>(next)]->m_value) > std::fabs(m_limit);
}

// Picks the first entry between m_target and m_limit, both included, in the direction of travel.
// This relies on the ascending order: searched from the front for the positive direction and from
// the back for the negative one, the hit is the entry nearest to m_target.
bool CParallelHelper::findListStationing() {
    m_nListIndex = -1;
    if (!m_bUseList) {
        return true;
    }
    const std::vector<CStationingValue*>& list = m_stationingList.m_VECTOR;
    const int size = m_stationingList.size();
    if (isPositiveDirection()) {
        for (int i = 0; i < size && m_nListIndex < 0; ++i) {
            const double value = list[static_cast<unsigned>(i)]->m_value;
            if (value >= m_target && value <= m_limit) {
                m_nListIndex = i;
            }
        }
    } else {
        for (int i = size - 1; i >= 0 && m_nListIndex < 0; --i) {
            const double value = list[static_cast<unsigned>(i)]->m_value;
            if (value <= m_target && value >= m_limit) {
                m_nListIndex = i;
            }
        }
    }
    // A miss turns list mode off and leaves m_target as it was, so the caller can carry on by
    // interval.
    if (m_nListIndex < 0) {
        m_bUseList = false;
        return false;
    }
    m_target = list[static_cast<unsigned>(m_nListIndex)]->m_value;
    return true;
}

// Tells whether a second side remains. After switchSides the state is 3 and the answer is false,
// which ends the run.
bool CParallelHelper::hasOtherSide() {
    const bool twoSided = m_nSideState == 1 || m_nSideState == 2;
    if (!twoSided || !m_bUseList) {
        return twoSided;
    }
    const double limit = m_limit;
    const double target = m_target;
    // The search reads m_limit and m_target, so they are set to the other side for its duration
    // and then put back. m_nListIndex is not put back: a hit leaves it on the other side's entry,
    // and switchSides searches again anyway.
    m_limit = m_nSideState == 2 ? m_firstEnd : m_secondEnd;
    m_target = 0.0;
    const bool found = findListStationing();
    m_limit = limit;
    m_target = target;
    return found;
}

void CParallelHelper::switchSides() {
    // The limit must be chosen before the state becomes 3, since the old state tells which end is
    // still open.
    m_limit = m_nSideState == 1 ? m_secondEnd : m_firstEnd;
    m_nSideState = 3;
    if (m_bUseList) {
        m_target = 0.0;
        if (findListStationing()) {
            return;
        }
    }
    // By interval, the grid continues across the station: after 1, 3, 5 with interval 2 the second
    // side starts at 1 - 2 = -1.
    m_target = m_restartTarget;
    stepToNextTarget();
}

// Counts the current target and those still to come by walking a copy, so the real position is
// untouched. Called right after initialise with -5 to 5 and interval 2 it passes 1, 3, 5, -1, -3,
// -5 and returns 6. The cap ends the walk for very small intervals.
int CParallelHelper::countTargets() const {
    CParallelHelper copy(*this);
    int count = 0;
    while (count < c_nMaxTargets) {
        ++count;
        if (!copy.isLastTarget()) {
            copy.stepToNextTarget();
        } else if (copy.hasOtherSide()) {
            copy.switchSides();
        } else {
            break;
        }
    }
    return count;
}

// ---- stationing list ----

void CParallelHelper::loadStationingList() {
    // Old entries go first, so a second initialise doesn't mix two lists. If the file can't be
    // opened the list stays empty, findListStationing misses and the run falls back to the
    // interval.
    m_stationingList.removeAll();
    if (m_bUseList) {
        if (std::FILE* file = CPI::OpenFile(listFilePath(), "rb")) {
            char line[c_nLineBuffer];
            while (readLine(file, line)) {
                double stationing = 0.0;
                // Lines that don't start with a number are skipped, and so are infinities and NaN,
                // which sscanf accepts but which would upset sorting and range tests.
                if (std::sscanf(line, "%lf", &stationing) != 1 || !std::isfinite(stationing)) {
                    continue;
                }
                if (m_stationingList.size() >= c_nMaxStationings) {
                    UTL_Trace(
                        c_szSource, __LINE__, 6,
                        "ORXApplications::CParallelHelper::loadStationingList more than %d stationings, "
                        "the rest is not read\n",
                        c_nMaxStationings);
                    break;
                }
                // Entries are stored as distances from the station, the same measure as m_target:
                // with the station at 100, a line of 95 becomes 5 and 103 becomes -3.
                m_stationingList.add(new CStationingValue(m_stationStationing - stationing));
            }
            std::fclose(file);
        }
    }
    // findListStationing and the stepping by index both depend on this ascending order, whatever
    // the order in the file.
    m_stationingList.sort(CMP_ARRAY_ELEMENT::StngAsc);
}

// Returns the stored distance from the station, not the stationing as written in the file. A
// result of 0 can also mean that there is no such entry.
double CParallelHelper::getStationingAt(int index) const {
    const CStationingValue* value = m_stationingList.elementAt(index);
    return value ? value->m_value : 0.0;
}

// ---- angles and tolerance ----

bool CParallelHelper::isAbsolute() const {
    // True once absolute angles were really computed for the current target. After a fall-back to
    // relative angles it is false, so isCurrentInTolerance judges the shot by the same geometry
    // that aimed it.
    return m_bAbsolute && m_bAbsSuccess;
}

// Depends on the requested mode, not on isAbsolute, so the display stays a stationing even while
// the angles are relative. Without a project, or after an exception, the unconverted value is
// returned.
double CParallelHelper::getTargetDisplayValue() const {
    const double stationing = m_stationStationing - m_target;
    try {
        ORXApplicationsBusiness::ProjectHelper* project =
            m_pMainModel ? m_pMainModel->getProjectHelper() : nullptr;
        if (project) {
            const ORXApplicationsBusiness::TunnelmeterHelper& tunnelmeter = project->tunnelmeterHelper();
            return m_bAbsolute ? tunnelmeter.displayStngValue(stationing)
                               : tunnelmeter.displaySignSensitiveValue(m_target);
        }
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CParallelHelper::getTargetDisplayValue %s\n",
                  error.what());
    }
    return m_bAbsolute ? stationing : m_target;
}

// Null stands for no model, no project or an exception, and callers test for it. The pointer is
// borrowed from the project helper, so it is fetched for each calculation and not stored.
const ORXApplicationsBusiness::QuilletCalculatorHelper* CParallelHelper::quilletCalculator() const {
    try {
        ORXApplicationsBusiness::ProjectHelper* project =
            m_pMainModel ? m_pMainModel->getProjectHelper() : nullptr;
        return project ? &project->quilletCalculatorHelper() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Compares the distance of the measured point with m_target. The absolute branch uses the
// coordinate; the relative ones use the slope distance along the angles aimed at, m_targetHz and
// m_targetV.
bool CParallelHelper::isCurrentInTolerance(double slopeDistance, const TPI::ObservationC& coordinate) {
    double distance = 0.0;
    if (isAbsolute()) {
        const zeplib::CZ3DCoordinate point(coordinate.GetEast(), coordinate.GetNorth(),
                                           coordinate.GetHeight());
        // Cleared first, so that without a calculator the result of an earlier shot can't pass for
        // this one. The new point is kept for calcNextTargetAngles.
        m_tunnelPoint.invalidate();
        if (const ORXApplicationsBusiness::QuilletCalculatorHelper* calculator = quilletCalculator()) {
            calculateMeasuredPointResults(*calculator, point, m_tunnelPoint);
        }
        const double stationing = m_tunnelPoint.getStationing();
        UTL_Trace(c_szSource, __LINE__, 6,
                  "MORX::CParallelHelper::isCurrentInTolerance Original Stationing: %.3f\n", stationing);
        if (m_bTilted) {
            UTL_Trace(c_szSource, __LINE__, 6,
                      "MORX::CParallelHelper::isCurrentInTolerance Corrected: %.3f\n", stationing);
        }
        if (!m_tunnelPoint.isAxisValid()) {
            // Off the axis the point's parallel distance is unknown: not the wanted profile.
            return false;
        }
        // With the station at 100 and the point at 95.02 the distance is 4.98, which meets a
        // target of 5 with a tolerance of 0.05.
        distance = m_stationStationing - stationing;
        UTL_Trace(c_szSource, __LINE__, 6, "MORX::CParallelHelper::isCurrentInTolerance DParadist: %.3f\n",
                  distance);
    } else if (m_bHorizontal) {
        distance = slopeDistance * std::cos(m_targetV);
    } else {
        // The part of the horizontal distance at right angles to the reference direction, that is
        // along the tunnel: 10 m at V = pi/2 and pi/6 from the reference gives 5 m.
        distance = slopeDistance * std::sin(m_targetV) * std::sin(m_targetHz - m_refHz);
        if (m_bTilted) {
            // Distance along the normal of the tilted plane. It undoes the rotation in
            // calcAnglesWithRelative: putting that target's along and height values in here gives
            // m_target back.
            distance = distance * std::cos(m_planeTilt) -
                       slopeDistance * std::cos(m_targetV) * std::sin(m_planeTilt);
        }
    }
    return std::fabs(distance - m_target) <= m_tolerance;
}

bool CParallelHelper::toTargetStationing(const CTunnelPoint& tunnelPoint,
                                         ORXApplicationsBusiness::AbsoluteCoordinates& target) const {
    // Keeps the point's place in the cross-section, its axis X and Y, and swaps its stationing for
    // the target's. False without a calculator or when the conversion fails.
    const ORXApplicationsBusiness::QuilletCalculatorHelper* calculator = quilletCalculator();
    return calculator &&
           calculator->tryCalculateToAbsolute(
               ORXApplicationsBusiness::AxisCoordinates(m_stationStationing - m_target,
                                                        tunnelPoint.getAxisX(), tunnelPoint.getAxisY()),
               target);
}

void CParallelHelper::aimAt(const ORXApplicationsBusiness::AbsoluteCoordinates& target) {
    double direction = 0.0;
    double v = 0.0;
    double distance = 0.0;
    // On failure the angles and m_bAbsSuccess stay as they were; callers clear the flag beforehand
    // and read it afterwards to learn whether aiming worked.
    if (!m_pMainModel ||
        !calcPolarToPoint(m_pMainModel->getStationPosition(), coordinateOf(target), direction, v, distance)) {
        return;
    }
    m_targetHz = TBL::ComputedToInstrumentHz(direction);
    m_targetV = v;
    m_bAbsSuccess = true;
    GMP::NormalizeAngle(m_targetHz);
    GMP::NormalizeAngle(m_targetV);
}

// Call it after stepping, with the slope distance of the last shot. The result tells whether V is
// outside the dead zone, not whether the absolute calculation succeeded.
bool CParallelHelper::calcNextTargetAngles(double slopeDistance) {
    if (isAbsolute()) {
        m_bAbsSuccess = false;
        // A measured point without axis values gives no cross-section position to carry over.
        ORXApplicationsBusiness::AbsoluteCoordinates target;
        if (m_tunnelPoint.isAxisValid()) {
            m_tunnelPoint.m_AxisPoint.m_AxisPointSpec.m_Length = m_stationStationing - m_target;
            if (toTargetStationing(m_tunnelPoint, target)) {
                aimAt(target);
            }
        }
    }
    // Reached in relative mode and also when the shortcut above failed. calcAnglesWith then starts
    // again from the present angles and, if absolute mode is set, tries that calculation once more
    // before going relative.
    if (!isAbsolute()) {
        calcAnglesWith(m_targetHz, m_targetV, slopeDistance);
    }
    return isAngleAllowed(m_targetV);
}

bool CParallelHelper::calcAnglesFromMeasurement(const CPointCacheMeasurement& measurement) {
    // Starts from the measurement's own angles and distance, so no earlier target angles or tunnel
    // point are needed.
    calcAnglesWith(measurement.m_Hz, measurement.m_V, measurement.m_SlopeDistance);
    return isAngleAllowed(m_targetV);
}

void CParallelHelper::calcAnglesWith(double hz, double v, double slopeDistance) {
    UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CParallelHelper::calcAnglesWith\n");
    // Cleared before either calculation, so a success from the previous target can't make
    // isAbsolute true for this one.
    m_bAbsSuccess = false;
    if (m_bAbsolute) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CParallelHelper::calcAnglesWith ABSOLUT\n");
        calcAnglesWithAbsolute(hz, v, slopeDistance);
    } else {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CParallelHelper::calcAnglesWith RELATIVE\n");
        calcAnglesWithRelative(hz, v, slopeDistance);
    }
}

void CParallelHelper::calcAnglesWithAbsolute(double hz, double v, double slopeDistance) {
    m_bAbsSuccess = false;
    // The station position is in the absolute system, so the instrument's Hz is converted before
    // the point is computed; aimAt converts the other way.
    const double direction = TBL::InstrumentHzToComputed(hz);
    UTL_Trace(
        c_szSource, __LINE__, 6,
        "ORXApplications::CParallelHelper::calcAnglesWithAbsolute Traverse Points with=%.3f %.3f %.3f\n",
        direction, v, slopeDistance);
    zeplib::CZ3DCoordinate point;
    const ORXApplicationsBusiness::QuilletCalculatorHelper* calculator = quilletCalculator();
    if (m_pMainModel && calculator &&
        calcPointFromPolar(point, m_pMainModel->getStationPosition(), direction, v, slopeDistance)) {
        UTL_Trace(c_szSource, __LINE__, 6,
                  "ORXApplications::CParallelHelper::calcAnglesWithAbsolute AbsPoint=%.3f %.3f %.3f\n",
                  point.East().Double(), point.North().Double(), point.Elevation().Double());
        CTunnelPoint tunnelPoint;
        calculateMeasuredPointResults(*calculator, point, tunnelPoint);
        if (tunnelPoint.isAxisValid()) {
            UTL_Trace(c_szSource, __LINE__, 6,
                      "ORXApplications::CParallelHelper::calcAnglesWithAbsolute TP-Stng Before=%.3f\n",
                      tunnelPoint.getStationing());
            // From here the point stands for the wanted one: same cross-section position, but at
            // the target's stationing.
            tunnelPoint.m_AxisPoint.m_AxisPointSpec.m_Length = m_stationStationing - m_target;
            UTL_Trace(c_szSource, __LINE__, 6,
                      "ORXApplications::CParallelHelper::calcAnglesWithAbsolute TP-Stng After=%.3f\n",
                      tunnelPoint.getStationing());
            UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CParallelHelper::calcAnglesWithAbsolute\n");
            ORXApplicationsBusiness::AbsoluteCoordinates target;
            if (toTargetStationing(tunnelPoint, target)) {
                UTL_Trace(
                    c_szSource, __LINE__, 6,
                    "ORXApplications::CParallelHelper::calcAnglesWithAbsolute New AbsPoint=%.3f %.3f %.3f\n",
                    target.east, target.north, target.height);
                aimAt(target);
            }
            if (m_bAbsSuccess) {
                UTL_Trace(
                    c_szSource, __LINE__, 6,
                    "ORXApplications::CParallelHelper::calcAnglesWithAbsolute Angles (hz,v)=%.3f %.3f\n",
                    m_targetHz, m_targetV);
            }
        }
    }
    // One fall-back covers every failure above: no model or calculator, no valid axis values, or
    // no absolute position. hz and v still hold the starting angles because they were passed by
    // value.
    if (!m_bAbsSuccess) {
        UTL_Trace(c_szSource, __LINE__, 6,
                  "ORXApplications::CParallelHelper::calcAnglesWithAbsolute m_bAbsSuccess==false so "
                  "calcAnglesWithRelative\n");
        calcAnglesWithRelative(hz, v, slopeDistance);
    }
}

void CParallelHelper::calcAnglesWithRelative(double hz, double v, double slopeDistance) {
    const double d = slopeDistance;
    zeplib::CZ3DCoordinate target;
    if (m_bHorizontal) {
        UTL_Trace(c_szSource, __LINE__, 6,
                  "ORXApplications::CParallelHelper::calcAnglesWithRelative - horizontal Hz=%.3f V=%.3f "
                  "Dist=%.3f\n",
                  hz, v, d);
        // The measured point's horizontal position at the target height.
        target =
            zeplib::CZ3DCoordinate(d * std::sin(v) * std::sin(hz), d * std::sin(v) * std::cos(hz), m_target);
    } else {
        UTL_Trace(
            c_szSource, __LINE__, 6,
            "ORXApplications::CParallelHelper::calcAnglesWithRelative - vertical Hz=%.3f V=%.3f Dist=%.3f\n",
            hz, v, d);
        // In a frame whose second axis runs along the tunnel (the reference direction turned by a right
        // angle): the point keeps its place across the profile plane and moves along to the target.
        const double a = hz - m_refHz;
        // For 10 m at V = pi/2 and a = pi/6, across is 8.66, along 5 and height 0. With a target
        // of 7 and no tilt the new point is (-8.66, 7, 0): only the distance along the tunnel
        // changes.
        const double across = d * std::sin(v) * std::cos(a);
        const double along = d * std::sin(v) * std::sin(a);
        const double height = d * std::cos(v);
        if (!m_bTilted) {
            target = zeplib::CZ3DCoordinate(-across, m_target, height);
        } else {
            const double t = m_planeTilt;
            // The point's coordinate up the tilted plane, which must survive the move. The target
            // is then put together from m_target along the plane's normal and this value; with a
            // tilt of 0 it equals the untilted case.
            const double heightInPlane = along * std::sin(t) + height * std::cos(t);
            target = zeplib::CZ3DCoordinate(-across, m_target * std::cos(t) + heightInPlane * std::sin(t),
                                            -m_target * std::sin(t) + heightInPlane * std::cos(t));
        }
    }
    double direction = 0.0;
    double distance = 0.0;
    if (!calcPolarToPoint(zeplib::CZ3DCoordinate(0.0, 0.0, 0.0), target, direction, m_targetV, distance)) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
    }
    m_targetHz = TBL::ComputedToInstrumentHz(direction);
    // Turns the direction back out of the tunnel frame, whose second axis lies a right angle
    // clockwise from the reference direction. The horizontal case never entered that frame.
    if (!m_bHorizontal) {
        m_targetHz += M_PI / 2.0 + m_refHz;
    }
    if (!GMP::NormalizeAngle(m_targetHz) || !GMP::NormalizeAngle(m_targetV)) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
    }
}

bool CParallelHelper::isAngleAllowed(double v) const {
    // Both limits themselves are allowed. A V of 2.0 passes; 3.0, close to straight down, does
    // not.
    return v >= m_deadZoneHigh || v <= m_deadZoneLow;
}

} // namespace ORXApplications
