/*
 * Runs the life of an instrument controller and its measuring requests. A request method notes
 * what is expected and starts one measurement; when that ends, OnMeasurementFinished hands the
 * outcome to a handler of the derived controller. m_nPendingKind links the two halves: it is
 * written before the start and selects the handler at the end, and it holds one value, so a
 * request has to end before the next one starts. Configuration changes are collected in
 * m_CurMeasConfig, from which activateMeasConfig sends them to the instrument.
 */
#include "ORX_MeasControllerBase.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"

#include "GmpAngles.h"
#include "HalAssert.h"
#include "TblSurveyModel.h"
#include "UtlTrace.h"

#include "ProjectHelper.h"
#include "TpsMeasConfigBackup.h"

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_MeasControllerBase";
constexpr int c_nLevel = 6;
constexpr double c_dPi = 3.141592653589793;

// Status texts of a finished distance.
constexpr int c_nTextStopped = 73;
constexpr int c_nTextFailed = 74;
constexpr int c_nTextMeasured = 75;
constexpr int c_nTextStationOffAxis = 76;
constexpr int c_nTextStationOnAxis = 77;

// Face I up to V = π, face II beyond.
int positioningAction(double v) {
    return v <= c_dPi ? TBL::ACTION_POSITION_FACE_I : TBL::ACTION_POSITION_FACE_II;
}

// The mode the instrument is asked for when it refuses one; 0 when there is none.
int replacementEdmMode(int mode) {
    // Modes 1 and 2 stand in for each other, but 3 leads only to 4: a refused 4 falls to the
    // default and gets no second attempt.
    switch (mode) {
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 4;
        default:
            return 0;
    }
}

} // namespace

// Shared by all instances: set in the constructor, cleared by OnClose or by the destructor of an
// instance that never closed.
bool CMeasControllerBase::m_bOnce = false;

CMeasControllerBase::CMeasControllerBase(CMainModel* pModel)
    : CControllerBase(pModel), m_pTimerObserver(nullptr), m_nPendingKind(c_nKindPositioning),
      m_bPositioningPending(false), m_bDistancePending(false), m_bClosed(false) {
    if (m_bOnce) {
        HAL_Assert("!m_bOnce", 0, 0, c_szSource, 44);
    }
    m_bOnce = true;
    SetSurveyModel(new TBL::SurveyModelC());
    createTimerObserver();
}

CMeasControllerBase::~CMeasControllerBase() {
    // A controller that never closed (removed before it ran, or dropped at the end of the
    // application) gives up the timer observer and the one-instance period here.
    deleteTimerObserver();
    // After OnClose a successor may already have been constructed and have set the flag again;
    // clearing it here as well would end the successor's period.
    if (!m_bClosed) {
        m_bOnce = false;
    }
}

void CMeasControllerBase::createTimerObserver() {
    m_pTimerObserver = new OBS::ObserverC<CMeasControllerBase>(this, &CMeasControllerBase::onTimer);
    if (!m_pTimerObserver) {
        HAL_Assert("m_pTimerObserver", 0, 0, c_szSource, 53);
    }
}

// Runs from OnClose and again from the destructor; the pointer set to null makes the second call
// do nothing. Detaching has to come before the delete, or the timer's subject would be left with a
// pointer to a destroyed observer.
void CMeasControllerBase::deleteTimerObserver() {
    if (m_pTimerObserver) {
        m_Timer.GetSubject()->Detach(m_pTimerObserver);
        delete m_pTimerObserver;
        m_pTimerObserver = nullptr;
    }
}

void CMeasControllerBase::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

void CMeasControllerBase::onTimer(int, int) {}

void CMeasControllerBase::onDistanceDone(int) {
    HAL_Assert("false", 0, 0, c_szSource, 224);
}

void CMeasControllerBase::onPositioningDone(int) {
    HAL_Assert("false", 0, 0, c_szSource, 230);
}

void CMeasControllerBase::OnMeasurementUpdate() {
    HAL_Assert("false", 0, 0, c_szSource, 343);
}

bool CMeasControllerBase::Store() {
    HAL_Assert("false", 0, 0, c_szSource, 349);
    return true;
}

bool CMeasControllerBase::NegateFlag(bool flag) {
    return !flag;
}

void CMeasControllerBase::showMessage(int textNumber) {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        dialog->ShowMsg(getAppText(textNumber));
    }
}

// Lifecycle.

void CMeasControllerBase::OnActivate() {
    GUI::ControllerC::OnActivate();
    // The constructor has already made an observer, so one is missing here only after
    // deleteTimerObserver has run.
    if (!m_pTimerObserver) {
        createTimerObserver();
    }
    m_Timer.GetSubject()->Attach(m_pTimerObserver);
    CMainModel* model = getMainModel();
    model->loadSettings();
    // The backup has to be taken before start(), where a derived controller may change the
    // configuration; taken later, it would make OnClose restore this controller's own settings.
    backupMeasConfig();
    PrepareMeasurement();
    SetTriggerKeyEnabled(false);

    // Adding the instrument height puts the position at the instrument's centre instead of the
    // ground mark: a station height of 400.0 with an instrument height of 1.6 gives 401.6.
    const TBL::StationC station = GetSurveyModel()->GetStationRecord();
    model->setStationPosition(
        zeplib::CZ3DCoordinate(station.GetEast(), station.GetNorth(),
                               station.GetHeight() + static_cast<double>(station.GetInstrumentHeight())));
    if (model->getProjectHelper()->projectIsSet()) {
        model->updateStationTunnelPoint();
    }
    start();
    // Without a project the tunnel point was not updated above, so the text then follows the point
    // the model already held.
    showMessage(model->getStationTunnelPoint().isAxisValid() ? c_nTextStationOnAxis : c_nTextStationOffAxis);
}

// The configuration is restored only once the measurement object is closed. The one-instance flag
// falls before the platform's close, so a controller constructed during that step passes the check
// in the constructor.
void CMeasControllerBase::OnClose(int result) {
    TBL::MeasurementC::Close(result);
    restoreMeasConfig();
    m_bOnce = false;
    m_bClosed = true;
    deleteTimerObserver();
    GUI::ControllerC::OnClose(result);
}

// Requests.

void CMeasControllerBase::startRequest(const TBL::MeasRequestC& request, double hz, double v) {
    StartMeasurement(request, hz, v, 1);
}

// Both angles are changed in place because the caller sends them on to startRequest. The face has
// to be chosen after wrapping: V = −0.5 becomes about 5.78 and gives face II, while the unwrapped
// value would have passed as face I.
void CMeasControllerBase::beginPositioning(TBL::MeasRequestC& request, double& hz, double& v) {
    hz = GMP::AngleRange0To2Pi(hz);
    v = GMP::AngleRange0To2Pi(v);
    request.AddAction(positioningAction(v));
    request.SetPositioningSwitch(true);
}

void CMeasControllerBase::setBothangles(double hz, double v) {
    UTL_Trace(c_szSource, 257, c_nLevel, "ORXApplications::CMeasControllerBase::setBothangles IN\n");
    // The flag and the kind are set before the request starts, so that they are already right if
    // its end arrives before startRequest returns; set afterwards, the flag would stay up for a
    // finished request.
    m_bPositioningPending = true;
    m_nPendingKind = c_nKindPositioning;
    TBL::MeasRequestC request;
    beginPositioning(request, hz, v);
    request.SetPositioningOption(usePositioningOption());
    startRequest(request, hz, v);
    UTL_Trace(c_szSource, 274, c_nLevel, "ORXApplications::CMeasControllerBase::setBothangles OUT\n");
}

void CMeasControllerBase::setVangle(double v) {
    setBothangles(getCurrentMeasData().GetHz(), v);
}

void CMeasControllerBase::setHzangle(double hz) {
    setBothangles(hz, getCurrentMeasData().GetV());
}

void CMeasControllerBase::measDistance() {
    UTL_Trace(c_szSource, 284, c_nLevel, "ORXApplications::CMeasControllerBase::measDistance IN\n");
    m_bDistancePending = true;
    m_nPendingKind = c_nKindDistance;
    TBL::MeasRequestC request;
    request.AddAction(TBL::ACTION_DISTANCE);
    request.SetDistanceOption(!useDistanceOption());
    // No positioning action was added, so the zeros are not a direction to turn to.
    startRequest(request, 0.0, 0.0);
    UTL_Trace(c_szSource, 292, c_nLevel, "ORXApplications::CMeasControllerBase::measDistance OUT\r\n");
}

void CMeasControllerBase::positionAndMeasDistance(double hz, double v) {
    UTL_Trace(c_szSource, 315, c_nLevel,
              "ORXApplications::CMeasControllerBase::positionAndMeasDistance() IN\n");
    m_bPositioningPending = true;
    m_bDistancePending = true;
    // The combined request has a single end, which goes to onDistanceDone; onPositioningDone is
    // not called for its turning part.
    m_nPendingKind = c_nKindPositioningAndDistance;
    TBL::MeasRequestC request;
    beginPositioning(request, hz, v);
    request.SetDistanceOption(!useDistanceOption());
    request.SetPositioningOption(usePositioningOption());
    request.AddAction(TBL::ACTION_DISTANCE);
    startRequest(request, hz, v);
    UTL_Trace(c_szSource, 336, c_nLevel,
              "ORXApplications::CMeasControllerBase::positionAndMeasDistance() OUT\r\n");
}

void CMeasControllerBase::positionVAndMeasDistance(double v) {
    positionAndMeasDistance(getCurrentMeasData().GetHz(), v);
}

void CMeasControllerBase::stopAll() {
    UTL_Trace(c_szSource, 297, c_nLevel, "ORXApplications::CMeasControllerBase::stopAll() IN\n");
    StopMeasurement();
    // m_nPendingKind stays as it is, so an end that arrives after the stop still goes to the
    // handler of the stopped request.
    m_bDistancePending = false;
    UTL_Trace(c_szSource, 300, c_nLevel, "ORXApplications::CMeasControllerBase::stopAll() OUT\r\n");
}

TPI::MeasDataC CMeasControllerBase::getCurrentMeasData() const {
    return GetSurveyModel()->GetCurrentMeasData();
}

void CMeasControllerBase::OnMeasurementFinished(int result) {
    m_bPositioningPending = false;
    m_bDistancePending = false;
    // A pure positioning leaves here, before the status texts and before the measured point in the
    // model could be replaced.
    if (m_nPendingKind == c_nKindPositioning) {
        onPositioningDone(result);
        return;
    }
    switch (result) {
        case TBL::MEAS_STOPPED:
            showMessage(c_nTextStopped);
            onDistanceDone(TBL::RC_STOPPED);
            break;
        case TBL::MEAS_FAILED:
            showMessage(c_nTextFailed);
            onDistanceDone(TBL::RC_FAILED);
            break;
        case TBL::MEAS_OK: {
            SetMeasResult(GetInstrumentInterface()->GetResultValue());
            const TPI::ObservationC observation = GetSurveyModel()->GetCoordinateObservation();
            // The point is stored before onDistanceDone runs, so the handler can already read it
            // from the model.
            getMainModel()->setMeasuredPoint(zeplib::CZ3DCoordinate(
                observation.GetEast(), observation.GetNorth(), observation.GetHeight()));
            showMessage(c_nTextMeasured);
            onDistanceDone(TBL::RC_OK);
            break;
        }
        // For any other result no text is shown and no handler runs; only the pending flags have
        // been cleared.
        default:
            break;
    }
}

// Measurement configuration.

void CMeasControllerBase::setReflector(const StringC& name) {
    // Starting from the instrument's current configuration, not from m_CurMeasConfig, keeps
    // settings that were changed elsewhere in the meantime.
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 143);
    }
    oConfig.SetReflector(name);
    m_CurMeasConfig = oConfig;
    activateMeasConfig();
}

void CMeasControllerBase::setReflectorHeight(double height) {
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 134);
    }
    oConfig.SetReflectorHeight(static_cast<float>(height), 2);
    m_CurMeasConfig = oConfig;
    activateMeasConfig();
}

void CMeasControllerBase::setMeasConfig(int edmType, int edmMode, int thirdValue, bool on, int fifthValue) {
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 157);
    }
    oConfig.SetSwitch(on);
    oConfig.SetEdmType(edmType);
    // A refused 3 is tried again as 4; for a mode without a replacement no second call is made.
    if (!oConfig.SetEdmMode(edmMode)) {
        const int replacement = replacementEdmMode(edmMode);
        if (replacement != 0) {
            oConfig.SetEdmMode(replacement);
        }
    }
    oConfig.SetThirdValue(thirdValue);
    oConfig.SetFifthValue(fifthValue);
    // This overwrites a height set earlier, so a caller that needs both has to call
    // setReflectorHeight after this method.
    oConfig.SetReflectorHeight(0.0f, 2);
    m_CurMeasConfig = oConfig;
    activateMeasConfig();
}

void CMeasControllerBase::activateMeasConfig() {
    const int edmType = m_CurMeasConfig.GetEdmType();
    const int edmMode = m_CurMeasConfig.GetEdmMode();
    // What counts is the mode the configuration ended up with, not the one asked for: type 3 with
    // mode 3 gives 2, but type 3 whose mode 3 was replaced by 4 gives 0.
    GetInstrumentInterface()->SetMode(edmType == 3 && edmMode == 3 ? 2 : 0);
    if (!m_CurMeasConfig.Activate()) {
        HAL_Assert("m_CurMeasConfig.Activate()", 0, 0, c_szSource, 201);
    }
}

void CMeasControllerBase::backupMeasConfig() {
    getMainModel()->setMeasConfigBackup(ORXApplicationsBusiness::TpsMeasConfigBackup::backup());
}

void CMeasControllerBase::restoreMeasConfig() {
    // The backup belongs to the program state, not to this controller; when the model has none,
    // the instrument keeps its present configuration.
    if (ORXApplicationsBusiness::TpsMeasConfigBackup* backup = getMainModel()->getMeasConfigBackup()) {
        backup->restore();
    }
}

} // namespace ORXApplications
