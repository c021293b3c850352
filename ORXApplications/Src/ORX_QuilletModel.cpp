/*
 * Holds the scan data for its whole life and answers questions derived from it. Settings pass
 * straight through to the data record, which does the reading and writing. Set-ups are handed out
 * as pointers or references into that record, so a change made through them is a change to the
 * model itself. The free function at the end keeps no state: it turns one measured point into axis
 * values first and, from these, into profile distances.
 */
#include "ORX_QuilletModel.h"

#include "CpiConfigSetArchive.h"
#include "HalAssert.h"

#include "CalculationResults.h"
#include "QuilletCalculatorHelper.h"

#include "ZCoordinate.h"

#include <new>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletModel";

} // namespace

// The data record is created and deleted here, while the project helper is only kept as a pointer
// and is not deleted by the model.
CQuilletModel::CQuilletModel(ORXApplicationsBusiness::ProjectHelper* projectHelper)
    : m_pData(new (std::nothrow) CQuilletModelData()), m_pProjectHelper(projectHelper) {
    if (!m_pData) {
        HAL_Assert("m_pData", 0, 0, c_szSource, __LINE__);
    }
}

CQuilletModel::~CQuilletModel() {
    delete m_pData;
}

bool CQuilletModel::loadSettings(CPI::ConfigSetArchiveC& archive) {
    return m_pData->read(archive);
}

void CQuilletModel::saveSettings(CPI::ConfigSetArchiveC& archive) const {
    m_pData->write(archive);
}

bool CQuilletModel::isPositioningOption() const {
    // Mode 1 satisfies both this test and isDistanceOption(), so the two options are not
    // opposites: mode 0 gives positioning only, mode 1 both, and mode 2 distance only.
    return getMeasMode() == 0 || getMeasMode() == 1;
}

int CQuilletModel::measModeToEdmMode() const {
    return getMeasMode() == 0 ? 3 : 1;
}

bool CQuilletModel::isDistanceOption() const {
    return getMeasMode() != 0;
}

CQuilletProfileSetupUser* CQuilletModel::getProfileSetup(int index) const {
    // The array has a third element, but index 2 is refused here as well, so callers must be ready
    // for a null result.
    if (index != 0 && index != 1) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        return nullptr;
    }
    return &m_pData->m_profileSetup[index];
}

CQuilletParallelSetupUser* CQuilletModel::getParallelSetup(int index) const {
    if (index != 0 && index != 1) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        return nullptr;
    }
    return &m_pData->m_parallelSetup[index];
}

CQuilletPolarSetupUser& CQuilletModel::getPolarSetup(bool first) const {
    return m_pData->m_polarSetup[first ? 0 : 1];
}

void calculateMeasuredPointResults(const ORXApplicationsBusiness::QuilletCalculatorHelper& calculator,
                                   const zeplib::CZ3DCoordinate& point, CTunnelPoint& tunnelPoint) {
    // Clearing comes first because the early return below must not leave values of an earlier
    // point behind.
    tunnelPoint.invalidate();
    ORXApplicationsBusiness::AxisPointCalculationResults axis;
    if (!calculator.tryCalculateAxisPointFullResults(ORXApplicationsBusiness::AbsoluteCoordinates(point),
                                                     axis)) {
        return;
    }
    CAxisPoint& axisPoint = tunnelPoint.m_AxisPoint;
    axisPoint.m_AxisPointSpec.m_Length = axis.axisCoordinates.stationing;
    axisPoint.m_AxisPointSpec.m_Coordinate =
        zeplib::CZCoordinate(axis.axisCoordinates.x, axis.axisCoordinates.y);
    axisPoint.m_AxisPointSpec.m_Radius = axis.radius;
    axisPoint.m_AxisPointSpec.m_Azimuth = zeplib::CZAzimuth(axis.azimuth);
    axisPoint.m_LongSlope = zeplib::CZSlope(axis.longSlope);
    axisPoint.m_TransSlope = zeplib::CZSlopePercent(axis.transSlopePercent);
    axisPoint.m_bAxisValid = true;
    axisPoint.m_bPlanValid = true;

    ORXApplicationsBusiness::ProfileCalculationResults profile;
    // The profile step takes the axis results as its input, so it can only follow a successful
    // axis step. When it fails, the axis values and their flags set above stay.
    if (calculator.tryCalculateToProfile(axis, profile)) {
        tunnelPoint.m_ProfileDistance = profile.distance;
        tunnelPoint.m_DeroledDistance = profile.deroledDistance;
        tunnelPoint.m_bProfileValid = true;
    }
}

} // namespace ORXApplications
