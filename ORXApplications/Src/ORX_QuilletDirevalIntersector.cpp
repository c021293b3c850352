/*
 * Turns a chosen point index into two crossings: intersect looks for a change of side towards
 * either end of the cache, interpolates a place within each pair found, then converts both places
 * to instrument angles and to axis coordinates. The values gather in the member record and reach
 * the caller's record only through the copy at the end, so an early return leaves the caller's
 * values alone. The walks rely on a cache already sorted by deroled distance, since they take
 * neighbouring indices as neighbours on the profile.
 */
#include "ORX_QuilletDirevalIntersector.h"

#include "ORX_MainModel.h"
#include "ORX_MeasGeometry.h"
#include "ORX_QuilletModel.h"

#include "HalAssert.h"
#include "TblAngles.h"

#include "ProjectHelper.h"

#include <cmath>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDirevalIntersector";

double profileDistance(const CPointCache& cache, int index) {
    return cache.getTunnelPointAt(index)->getProfileDistance();
}

double deroledDistance(const CPointCache& cache, int index) {
    return cache.getTunnelPointAt(index)->m_DeroledDistance.Double();
}

// +1 outside the theoretical profile, −1 inside, 0 on it.
int sideOf(const CPointCache& cache, int index) {
    // No tolerance applies: a distance of 0.0001 is already outside, and only exactly 0.0 is on
    // the profile.
    const double d = profileDistance(cache, index);
    return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0);
}

} // namespace

CQuilletDirevalIntersector::CQuilletDirevalIntersector(CMainModel* pModel) : m_pMainModel(pModel) {}

CQuilletDirevalIntersector::~CQuilletDirevalIntersector() = default;

// With sides +1 +1 +1 −1 −1 at indices 0 to 4, a walk from index 1 with direction +1 stops at 3
// and gives {3, 2, true}; with direction −1 it reaches 0 still on side +1 and gives {0, 0, false}.
// The cache must hold at least two points, which intersect checks first.
CQuilletDirevalIntersector::Pair CQuilletDirevalIntersector::changeOfSide(const CPointCache& cache, int index,
                                                                          int direction) const {
    const int n = cache.getCount();
    const int side = sideOf(cache, index);
    if (side == 0) {
        return {index, index, true};
    }
    // From an end point towards the other end the walk starts at the neighbour.
    int j = index;
    if ((index == n - 1 && direction < 0) || (index == 0 && direction > 0)) {
        j = index + direction;
    }
    // The index limits end the walk on an end point, so the side is read only for indices inside
    // the cache.
    while (sideOf(cache, j) == side && j >= 1 && j <= n - 2) {
        j += direction;
    }
    if (j == 0 || j == n - 1) {
        // The end point itself may lie on the other side: then the end pair holds the crossing.
        if (sideOf(cache, j) != side) {
            return {j, j - direction, true};
        }
        return {j, j, false};
    }
    return {j, j - direction, true};
}

void CQuilletDirevalIntersector::crossingOf(const CPointCache& cache, const Pair& pair,
                                            zeplib::CZ3DCoordinate& point, double& deroled) const {
    const zeplib::CZ3DCoordinate& pa = *cache.getCoordinateAt(pair.a);
    const double ua = deroledDistance(cache, pair.a);
    if (pair.a == pair.b) {
        point = pa;
        deroled = ua;
        return;
    }
    const zeplib::CZ3DCoordinate& pb = *cache.getCoordinateAt(pair.b);
    const double ub = deroledDistance(cache, pair.b);
    const double da = profileDistance(cache, pair.a);
    const double db = profileDistance(cache, pair.b);
    // The distances differ in sign or da is 0, so |db − da| spans the gap across the profile and
    // |da| is a's share of it. With ua = 2.0, da = −0.02, ub = 2.3 and db = 0.04 the crossing lies
    // at 2.0 + 0.3 · 0.02 / 0.06 = 2.1. Nearly equal distances would divide by almost 0, so a's
    // own value is taken.
    deroled =
        std::fabs(db - da) >= c_dGeometryEpsilon ? ua + (ub - ua) * std::fabs(da) / std::fabs(db - da) : ua;
    // The same share along the straight line from a to b, 1/3 in that example; it stays 0, which
    // is a itself, when the deroled distances nearly coincide.
    const double t = std::fabs(ub - ua) >= c_dGeometryEpsilon ? (deroled - ua) / (ub - ua) : 0.0;
    zeplib::CZ3DCoordinate between(pb);
    between -= pa;
    pointAlongLine(pa, pb, t * between.Length().Double(), point);
}

bool CQuilletDirevalIntersector::anglesTo(const zeplib::CZ3DCoordinate& point, double& hz, double& v) const {
    double direction = 0.0;
    double slopeDistance = 0.0;
    if (!calcPolarToPoint(m_pMainModel->getStationPosition(), point, direction, v, slopeDistance)) {
        return false;
    }
    hz = TBL::ComputedToInstrumentHz(direction);
    return true;
}

bool CQuilletDirevalIntersector::intersect(CQuilletDirevalResult& result, int chosenIndex) {
    CQuilletModel* model = m_pMainModel->getQuilletModel();
    ORXApplicationsBusiness::ProjectHelper* project = m_pMainModel->getProjectHelper();
    if (!model || !project) {
        return false;
    }
    const CPointCache& cache = model->getPointCache();
    const int n = cache.getCount();
    if (n < 2 || chosenIndex < 0 || chosenIndex >= n) {
        return false;
    }
    const Pair lower = changeOfSide(cache, chosenIndex, -1);
    const Pair upper = changeOfSide(cache, chosenIndex, +1);
    CQuilletDirevalResult& c = m_crossings;
    zeplib::CZ3DCoordinate crossing1;
    zeplib::CZ3DCoordinate crossing2;
    // Neither walk met a change of side, so the two ends of the profile stand in for the crossings
    // and the call can still succeed.
    if (lower.a == 0 && upper.b == n - 1 && !lower.found && !upper.found) {
        crossing1 = *cache.getCoordinateAt(0);
        c.m_deroledDistance1 = deroledDistance(cache, 0);
        crossing2 = *cache.getCoordinateAt(n - 1);
        c.m_deroledDistance2 = deroledDistance(cache, n - 1);
    } else {
        crossingOf(cache, lower, crossing1, c.m_deroledDistance1);
        crossingOf(cache, upper, crossing2, c.m_deroledDistance2);
    }

    if (!anglesTo(crossing1, c.m_hz1, c.m_v1)) {
        HAL_Assert("false", 0, 0, c_szSource, 1);
    } else if (!anglesTo(crossing2, c.m_hz2, c.m_v2)) {
        HAL_Assert("false", 0, 0, c_szSource, 2);
    }

    if (!project->projectIsSet()) {
        return false;
    }
    ORXApplicationsBusiness::AxisCoordinates axis1;
    ORXApplicationsBusiness::AxisCoordinates axis2;
    const ORXApplicationsBusiness::AxisCalculatorHelper& axis = project->axisCalculatorHelper();
    // Both crossings must convert before an axis value is stored, so the axis fields of the two
    // always come from the same intersection.
    if (!axis.tryCalculateToAxis(ORXApplicationsBusiness::AbsoluteCoordinates(crossing1), axis1) ||
        !axis.tryCalculateToAxis(ORXApplicationsBusiness::AbsoluteCoordinates(crossing2), axis2)) {
        return false;
    }
    c.m_stationing1 = axis1.stationing;
    c.m_x1 = axis1.x;
    c.m_y1 = axis1.y;
    c.m_stationing2 = axis2.stationing;
    c.m_x2 = axis2.x;
    c.m_y2 = axis2.y;
    result = c;
    return true;
}

} // namespace ORXApplications
