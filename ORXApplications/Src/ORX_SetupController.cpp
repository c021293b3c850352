#include "ORX_SetupController.h"

#include "ORX_AppTexts.h"
#include "ORX_DbAccess.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_SetupLogWriters.h"
#include "ORX_SetupModel.h"
#include "ORX_StandInPage.h"

#include "AblGuard.h"
#include "AblStation.h"
#include "GmpDateTime.h"
#include "GuiBusyIndicator.h"
#include "GuiDateTime.h"
#include "HalAssert.h"
#include "OdmReferences.h"
#include "TpiFacade.h"
#include "TpiMeasConfig.h"
#include "TpiObservation.h"

#include "CalculationResults.h"
#include "ProjectHelper.h"

#include <CalculationTypes.h>
#include <PointDetermination.h>
#include <Resection.h>

#include <cmath>
#include <exception>
#include <map>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetupController";
constexpr double c_dPi = 3.141592653589793;

// Point identification: largest differences of distances and heights (metres), and of the tilt.
constexpr double c_dIdentificationDistanceTolerance = 0.1;
constexpr double c_dIdentificationHeightTolerance = 0.05;
constexpr double c_dIdentificationTiltTolerance = 1.0;

constexpr int c_nMaxControlPoints = 500;
constexpr int c_nTextControlPointsRead = 257;
constexpr int c_nTextTooFewControlPoints = 258;
constexpr int c_nTextTooManyControlPoints = 265;
constexpr int c_nTextPositionSet = 256;

const wchar_t* const c_wszNoTarget = L"UNDEFINED";

// A standard deviation is accepted when it is a number not above its tolerance; NaN and infinity
// never are.
bool isWithin(double deviation, double tolerance) {
    return std::isfinite(deviation) && deviation <= tolerance;
}

void showModal(int type, int number, int buttons, const StringC& text) {
    std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(type, number, buttons, text));
    dialog->DoModal();
}

// The backsight observation of the station record, read at the horizontal angle `hz` now; fields 4 to
// 6 come from the instrument's measurement configuration.
TPI::StationObservationC backsightObservation(const TPI::MeasConfigC& config, double hz) {
    int edmType = 0;
    int edmMode = 0;
    int thirdValue = 0;
    config.GetFieldValues(edmType, edmMode, thirdValue);
    TPI::StationObservationC observation;
    observation.AppendInt(1);
    observation.AppendInt(0);
    observation.AppendInt(3);
    observation.AppendInt(edmType);
    observation.AppendText(config.GetReflector());
    observation.AppendInt(thirdValue);
    observation.AppendInt(0);
    observation.AppendInt(0);
    observation.AppendInt(0);
    observation.AppendDateTime(GUI::GetCurrentDateTime());
    observation.AppendDouble(hz);
    observation.AppendBool(false);
    observation.AppendDouble(c_dPi / 2);
    observation.AppendBool(false);
    observation.AppendInt(0);
    observation.AppendInt(0);
    observation.AppendInt(0);
    return observation;
}

} // namespace

CSetupController::CSetupController(CMainModel* pModel, int startMode)
    : CMeasControllerBase(pModel), m_startMode(startMode), m_bStationValid(false), m_bStationingValid(false),
      m_stationing(0.0), m_firstTargetHz(0.0) {
    if (!AddGuardController(TSetupControllerId::SetupController, CreateMeasStartController())) {
        HAL_Assert("AddGuardController( TSetupControllerId::SetupController, CreateMeasStartController() )",
                   0, 0, c_szSource, 69);
    }
    SetTitle(StringC(15700, 223));
    AddPage(0, new CStandInPage(pModel, 223));
    logSetupStarted(*getSetupModel());
}

CSetupController::~CSetupController() {
    resetMeasurements();
}

OBS::SubjectC* CSetupController::getSubject() {
    return &m_notifier;
}

OBS::SubjectC* CSetupController::GetSubject() {
    return &m_notifier;
}

// Lifecycle.

void CSetupController::OnActivate() {
    GUI::BusyIndicatorC busy;
    CMeasControllerBase::OnActivate();
    readControlPoints();
    checkNumberOfControlPoints();
    CMainModel* model = getMainModel();
    model->loadSettings();
    model->loadStoredProject();
}

void CSetupController::start() {
    ShowPage(0);
}

void CSetupController::onDistanceDone(int) {}

void CSetupController::onPositioningDone(int) {}

void CSetupController::OnMeasurementUpdate() {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        dialog->RefreshValues();
    }
}

void CSetupController::showText(const StringC& text) {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        dialog->ShowMsg(text);
    }
}

bool CSetupController::readControlPoints() {
    std::map<StringC, ORX::Calculations::Point3D> points;
    const bool read = getMainModel()->getDbAccess()->readAllPointsFromControlJob(points);
    if (!read) {
        HAL_Assert("false", 0, 0, c_szSource, 571);
        points.clear();
    }
    CSetupModel* model = getSetupModel();
    model->clearControlPoints();
    for (const auto& point : points) {
        model->setControlPoint(point.first,
                               zeplib::CZ3DCoordinate(point.second.x, point.second.y, point.second.z));
    }
    showText(StringC(std::to_wstring(model->getNumberOfControlPoints()) + L" " +
                     getAppText(c_nTextControlPointsRead).StdString()));
    return read;
}

void CSetupController::checkNumberOfControlPoints() {
    const CSetupModel* model = getSetupModel();
    const int count = model->getNumberOfControlPoints();
    if (count < model->getNumberOfPoints()) {
        showModal(3, 6858, 2, getAppText(c_nTextTooFewControlPoints));
    } else if (count > c_nMaxControlPoints) {
        showModal(3, 6858, 2, getAppText(c_nTextTooManyControlPoints));
    }
}

void CSetupController::resetMeasurements() {
    CSetupModel* model = getSetupModel();
    model->clearMeasurements();
    model->clearMatching();
    m_pFirstMeasOfTwoFaceMeasurement.reset();
    m_bStationValid = false;
}

// Station calculation.

bool CSetupController::calculateStation() {
    CSetupModel& model = *getSetupModel();
    logSetupControlPoints(model);
    logSetupMeasurements(model);
    m_bStationValid = false;
    if (!identifyMeasuredPoints()) {
        return false;
    }
    logSetupMatching(model);
    if (!calculateResection()) {
        return false;
    }
    logSetupResection(model);
    if (!verifyResection()) {
        return false;
    }
    m_bStationValid = true;
    return true;
}

bool CSetupController::identifyMeasuredPoints() {
    CSetupModel& model = *getSetupModel();
    ORX::Calculations::PointDetermination determination;
    determination.setToleranceDistanceDifference(c_dIdentificationDistanceTolerance);
    determination.setToleranceHeightDifference(c_dIdentificationHeightTolerance);
    determination.setToleranceTilt(c_dIdentificationTiltTolerance);
    const std::vector<StringC> measurementIds = model.getMeasurementIds();
    for (const StringC& id : measurementIds) {
        const TPI::MeasDataC& measurement = model.getMeasurement(id);
        determination.addMeasurement(id.StdString(), measurement.GetHz(), measurement.GetV(),
                                     measurement.GetSlopeDistance());
    }
    for (const StringC& id : model.getControlPointIds()) {
        const zeplib::CZ3DCoordinate& point = model.getControlPoint(id);
        determination.addPoint(id.StdString(), point.East().Double(), point.North().Double(),
                               point.Elevation().Double());
    }
    if (!determination.determineMeasuredPointsStrict()) {
        return false;
    }
    model.clearMatching();
    for (const StringC& id : measurementIds) {
        model.setMatchedControlPointId(StringC(determination.getFixPointIdForMeasurementId(id.StdString())),
                                       id);
    }
    return true;
}

bool CSetupController::calculateResection() {
    CSetupModel& model = *getSetupModel();
    ORX::Calculations::Resection resection;
    for (const StringC& id : model.getMeasurementIds()) {
        // Only a target paired with a fix point the control points hold takes part.
        const StringC fixPointId = model.getMatchedControlPointId(id);
        if (fixPointId.Length() == 0 || !model.hasControlPoint(fixPointId)) {
            continue;
        }
        const TPI::MeasDataC& measurement = model.getMeasurement(id);
        const zeplib::CZ3DCoordinate& point = model.getControlPoint(fixPointId);
        resection.addMeasurement(fixPointId.StdString(), measurement.GetHz(), measurement.GetV(),
                                 measurement.GetSlopeDistance());
        resection.addFixPoint(fixPointId.StdString(), point.East().Double(), point.North().Double(),
                              point.Elevation().Double());
    }
    double east = 0.0, north = 0.0, height = 0.0, orientation = 0.0;
    double sigmaEast = 0.0, sigmaNorth = 0.0, sigmaHeight = 0.0, sigmaOrientation = 0.0;
    if (!resection.calculateResectionHelmert2d(east, north, height, orientation, sigmaEast, sigmaNorth,
                                               sigmaHeight, sigmaOrientation)) {
        return false;
    }
    CResectionResult& result = model.getResectionResult();
    result.m_position = zeplib::CZ3DCoordinate(east, north, height);
    result.m_positionStdDev = zeplib::CZ3DCoordinate(sigmaEast, sigmaNorth, sigmaHeight);
    result.m_orientation = orientation;
    result.m_orientationStdDev = sigmaOrientation;
    result.m_scale = 1.0;
    result.m_scaleStdDev = 0.0;
    return true;
}

bool CSetupController::verifyResection() {
    const CSetupModel& model = *getSetupModel();
    const CResectionResult& result = model.getResectionResult();
    const double coordTolerance = model.getCoordTolerance();
    return isWithin(result.m_positionStdDev.East().Double(), coordTolerance) &&
           isWithin(result.m_positionStdDev.North().Double(), coordTolerance) &&
           isWithin(result.m_positionStdDev.Elevation().Double(), coordTolerance) &&
           isWithin(result.m_orientationStdDev, model.getOriTolerance());
}

bool CSetupController::calculateStationStationing() {
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    if (!project->projectIsSet()) {
        return false;
    }
    try {
        const ORXApplicationsBusiness::AxisCoordinates axis = project->axisCalculatorHelper().calculateToAxis(
            ORXApplicationsBusiness::AbsoluteCoordinates(getSetupModel()->getResectionResult().m_position));
        m_stationing = project->tunnelmeterHelper().displayStngValue(axis.stationing);
        m_bStationingValid = true;
    } catch (const std::exception&) {
        m_bStationingValid = false;
    }
    return m_bStationingValid;
}

StringC CSetupController::lastMeasurementId() const {
    const std::vector<StringC> ids = getSetupModel()->getMeasurementIds();
    return ids.empty() ? StringC() : ids.back();
}

void CSetupController::getLastTargetPointId(StringC& id) const {
    if (getSetupModel()->getNumberOfMeasurements() == 0) {
        id = StringC(c_wszNoTarget);
        return;
    }
    id = getSetupModel()->getMatchedControlPointId(lastMeasurementId());
}

void CSetupController::aimAtLastTarget() {
    TPI::LaserPointer::SwitchOn();
    const CSetupModel* model = getSetupModel();
    if (model->getNumberOfMeasurements() == 0) {
        return;
    }
    const TPI::MeasDataC& target = model->getMeasurement(lastMeasurementId());
    setBothangles(target.GetHz(), target.GetV());
}

// Setting the position.

void CSetupController::makeStationIdFromTime(StringC& id) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    GMP::SplitDateTime(GUI::GetCurrentDateTime(), year, month, day, hour, minute, second);
    id = StringC::Format(L"%d%d%d%d%d%d", year, month, day, hour, minute, second);
}

bool CSetupController::setInstrumentPosition() {
    CSetupModel& model = *getSetupModel();
    CDbAccess* access = getMainModel()->getDbAccess();
    StringC stationId;
    makeStationIdFromTime(stationId);
    const StringC backsightId = model.getMatchedControlPointId(lastMeasurementId());
    const CResectionResult& result = model.getResectionResult();

    if (!access->storeTechnicalPointPointForSimplifiedSetup(
            result.m_position.East().Double(), result.m_position.North().Double(),
            result.m_position.Elevation().Double(), stationId, true)) {
        HAL_Assert("false", 0, 0, c_szSource, 960);
        return false;
    }
    // The newest point of the id: a station set earlier in the same second has the same id.
    const ODM::DbTechnicalPointRefC stationPoint = access->findTechnicalPointForSimplifiedSetup(stationId);
    if (stationPoint.IsNull()) {
        HAL_Assert("false", 0, 0, c_szSource, 968);
        return false;
    }
    TPI::MeasConfigC config;
    if (!config.Get()) {
        HAL_Assert("false", 0, 0, c_szSource, 979);
        return false;
    }
    const double hz = getCurrentMeasData().GetHz();
    const TPI::StationObservationC observation = backsightObservation(config, hz);
    if (stationPoint.IsNull()) {
        HAL_Assert("false", 0, 0, c_szSource, 1008);
        return false;
    }
    // Not brought into [0, 2π): the framework takes the azimuth as it is.
    const double backsightAzimuth = result.m_orientation + hz;
    ABL::StationRecordC station;
    station.SetMethod(1);
    station.SetBacksightPointId(backsightId);
    station.SetObservation(observation);
    station.SetBacksightAzimuth(backsightAzimuth);
    station.SetStationPoint(stationPoint);
    station.SetFlag(0);
    if (!ABL::ApplyStation(station)) {
        showModal(0, 6802, 2, StringC(L"Setting position failed. Instrument is not positioned!"));
        showText(StringC(L"Position not set!"));
        return false;
    }
    logSetupBacksight(model, stationId, hz, backsightAzimuth);
    showText(getAppText(c_nTextPositionSet));
    return true;
}

} // namespace ORXApplications
