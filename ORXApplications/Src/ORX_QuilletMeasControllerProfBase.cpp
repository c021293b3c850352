/*
 * Runs an automatic profile scan by turning keys, timer ticks and instrument callbacks into events
 * for one state machine, which calls back here to show, store and announce points. Activation
 * builds the machine and starts the timer; the tick applies Init, F1 applies StartMeas, and
 * distance results then move the scan on until it halts. m_bInitPending decides what a tick means.
 * The m_bParallel flags and m_bCloseProfileFirst carry the reason a parallel set-up page was
 * opened to the method that handles its closing, so they must be set before the page is shown.
 */
#include "ORX_QuilletMeasControllerProfBase.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MeasCache.h"
#include "ORX_MessageDialog.h"
#include "ORX_PointCache.h"
#include "ORX_ProfileCache.h"
#include "ORX_QuilletDirevalController.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "GuiKeys.h"
#include "GuiMessageDialog.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "TblMeasurement.h"
#include "TblSurveyModel.h"
#include "UtlTrace.h"

#include "ProjectHelper.h"
#include "QuilletCalculatorHelper.h"

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletMeasControllerProfBase";
constexpr int c_nLevel = 6;

// Both values are 1 but belong to different scales: this one is compared with the current
// application, the next with the scan kind of the model.
constexpr int c_nProfileScanning = 1;
constexpr int c_nHorizontalProfile = 1;

// The first tick comes 10 timer ticks after the start, then every tick until stopped.
constexpr int c_nTimerFirst = 10;
// onTimer stops the timer on entry, so a start is used for a single tick; whoever needs another
// tick starts the timer again.
constexpr int c_nTimerRepeat = 1;

constexpr int c_nTextPositionDone = 67;
constexpr int c_nTextTurning = 68;
constexpr int c_nTextRetry = 69;
constexpr int c_nTextMissed = 70;
constexpr int c_nTextHit = 71;
constexpr int c_nTextCurrentScan = 80;

// Measurement errors.
constexpr int c_nErrorNoReturn = 15;
constexpr int c_nErrorStrongSignal = 16;
constexpr int c_nErrorTooShort = 30;
const wchar_t* const c_wszTooShort = L"Distance too short ignored!";

// The pause of a running scan, and the what-next dialog.
constexpr int c_nMessageType = 3;
constexpr int c_nPauseMessage = 6824;
constexpr int c_nPauseText = 143;
constexpr int c_nWhatNextMessage = 6806;
constexpr int c_nWhatNextWithEvaluation = 87;
constexpr int c_nWhatNextWithoutEvaluation = 133;

// Keys: index and text.
constexpr int c_nKeyF1 = 0;
constexpr int c_nKeyF2 = 1;
constexpr int c_nKeyF3 = 2;
constexpr int c_nKeyF4 = 3;
constexpr int c_nKeyF5 = 4;
// Plain keys use their number less 1 and shifted keys their number plus 5, so F4 is 3 and SHIFT F4
// is 9.
constexpr int c_nKeyShiftF2 = 7;
constexpr int c_nKeyShiftF4 = 9;
constexpr int c_nKeyShiftF6 = 11;
constexpr int c_nTextStop = 5458;
constexpr int c_nTextStart = 4668;
constexpr int c_nTextPause = 47;
constexpr int c_nTextSinglePoint = 194;
constexpr int c_nTextSetup = 363;
constexpr int c_nTextParallel = 161;
constexpr int c_nTextSkip = 134;
constexpr int c_nTextRemark = 193;
constexpr int c_nTextEvaluation = 131;
constexpr int c_nTextEnd = 132;

void setMessageKey(GUI::MessageDialogC& dialog, int key, int text) {
    dialog.SetFunctionKey(key, GUI::FunctionKeyC(getAppText(text), true));
}

} // namespace

// The state machine stays null until OnActivate; isHalted counts that as halted, so a query before
// activation does not reach through the null pointer.
CQuilletMeasControllerProfBase::CQuilletMeasControllerProfBase(CMainModel* pModel)
    : CQuilletMeasController(pModel), m_pMapObserver(nullptr), m_bInitPending(false), m_pMState(nullptr),
      m_bShowPosDone(false), m_bSinglePointActive(false), m_bCloseProfileFirst(false), m_savedHz(0.0),
      m_savedV(0.0), m_bEvalFromWhatNext(false) {
    TBL::MeasErrorHandlerC::Register();
    m_pMapObserver = new OBS::ObserverC<CQuilletMeasControllerProfBase>(
        this, &CQuilletMeasControllerProfBase::onMapCommand);
}

CQuilletMeasControllerProfBase::~CQuilletMeasControllerProfBase() {
    delete m_pMState;
    // The observer has a subject only once attachMap has attached it to a map page. It must leave
    // that subject before it is deleted, or the subject would keep a dangling pointer.
    if (OBS::SubjectC* subject = m_pMapObserver->GetSubject()) {
        subject->Detach(m_pMapObserver);
    }
    delete m_pMapObserver;
    TBL::MeasErrorHandlerC::Withdraw();
}

// ---- lifecycle ----

void CQuilletMeasControllerProfBase::OnActivate() {
    // A controller activated again starts with a new machine; the old one goes first.
    delete m_pMState;
    // Made before the base is activated, so that key arrangement or callbacks during the base's
    // activation already find the new machine instead of the deleted one.
    m_pMState = new CQuilletMeasState(this);
    // Registered again because OnClose withdraws the handler, and a controller can be activated
    // after it was closed.
    TBL::MeasErrorHandlerC::Register();
    CQuilletMeasController::OnActivate();
    CQuilletModel* quillet = getQuilletModel();
    quillet->getPointCache().setName(getAppText(c_nTextCurrentScan));
    // The evaluation covers profiles of this run only, so those of an earlier activation are
    // dropped here.
    quillet->getProfileCache().clear();
    // Marks the coming tick as the initial one. It stays true after that tick and is cleared only
    // by onStepsFinished, which wants the next tick to open the what-next dialog.
    m_bInitPending = true;
    m_Timer.Start(c_nTimerFirst, c_nTimerRepeat);
}

void CQuilletMeasControllerProfBase::OnClose(int result) {
    TBL::MeasErrorHandlerC::Withdraw();
    CQuilletMeasController::OnClose(result);
}

void CQuilletMeasControllerProfBase::onTimer(int, int) {
    // Stopped before anything else: whatNext opens a modal dialog, and a repeating timer could
    // otherwise tick again while it is open.
    m_Timer.Stop();
    if (!m_bInitPending) {
        whatNext();
        return;
    }
    // The message and its flag come before Init, so that an arrival reported quickly still finds
    // m_bShowPosDone set.
    announceStartPosition();
    m_pMState->applyState(TMeasState::Init);
    // Copied after Init, so the model takes the step width the machine holds once that state has
    // been applied.
    copyStepWidth();
}

void CQuilletMeasControllerProfBase::announceStartPosition() {
    m_bShowPosDone = true;
    showMessage(c_nTextTurning);
}

void CQuilletMeasControllerProfBase::copyStepWidth() {
    getQuilletModel()->setCurrentStepAngle(m_pMState->getStepWidth());
}

bool CQuilletMeasControllerProfBase::isHalted() const {
    return !m_pMState || m_pMState->isHalted();
}

// ---- the instrument ----

void CQuilletMeasControllerProfBase::onPositioningDone(int) {
    UTL_Trace(c_szSource, __LINE__, c_nLevel,
              "ORXApplications::CQuilletMeasControllerProfBase::onPositioningDone IN\n");
    // Only a turn announced by announceStartPosition reports its arrival, and only once.
    // Positionings between scan points arrive with the flag cleared and show nothing.
    if (m_bShowPosDone) {
        UTL_Trace(c_szSource, __LINE__, c_nLevel,
                  "GetActiveDialog()->ShowMsg(StringC(nORXAppId, M_INITIAL_POS_DONE_TOK));\n");
        showMessage(c_nTextPositionDone);
        m_bShowPosDone = false;
    }
    UTL_Trace(c_szSource, __LINE__, c_nLevel,
              "ORXApplications::CQuilletMeasControllerProfBase::onPositioningDone OUT\n");
}

void CQuilletMeasControllerProfBase::onDistanceDone(int returnCode) {
    UTL_Trace(c_szSource, __LINE__, c_nLevel,
              "ORXApplications::CQuilletMeasControllerProfBase::onDistanceDone IN\n");
    // Distances measured for the single-point page, or arriving after the scan has halted, must
    // not move the machine; otherwise a single point would count as a step of the profile.
    if (!m_bSinglePointActive && !isHalted()) {
        switch (returnCode) {
            case TBL::RC_OK:
                UTL_Trace(c_szSource, __LINE__, c_nLevel,
                          "m_pMState->applyState(TMeasState::DistanceSuccess)\n");
                m_pMState->applyState(TMeasState::DistanceSuccess);
                break;
            // A stopped distance halts the scan, while other failures go to DistanceFailure, where
            // the machine decides how the scan continues.
            case TBL::RC_STOPPED:
                UTL_Trace(c_szSource, __LINE__, c_nLevel, "m_pMState->applyState(TMeasState::StopAll)\n");
                m_pMState->applyState(TMeasState::StopAll);
                break;
            default:
                UTL_Trace(c_szSource, __LINE__, c_nLevel,
                          "m_pMState->applyState(TMeasState::DistanceFailure)\n");
                m_pMState->applyState(TMeasState::DistanceFailure);
                break;
        }
    }
    UTL_Trace(c_szSource, __LINE__, c_nLevel,
              "ORXApplications::CQuilletMeasControllerProfBase::onDistanceDone OUT\n");
}

bool CQuilletMeasControllerProfBase::OnMeasError(int code) {
    // Both conditions are needed: code 15 with the ignore flag returns true silently, but without
    // the flag it passes the next test too and ends in DefaultHandling.
    if (getQuilletModel()->getIgnoreMeasErrors() &&
        (code == c_nErrorNoReturn || code == c_nErrorStrongSignal)) {
        return true;
    }
    if (code == c_nErrorTooShort) {
        // There may be no active dialog; the error still counts as handled, only the text is
        // dropped.
        if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
            dialog->ShowMsg(StringC(c_wszTooShort));
        }
        return true;
    }
    return DefaultHandling(code);
}

// ---- what the state machine calls ----

void CQuilletMeasControllerProfBase::updateMeasuredPoint() {
    CMainModel* model = getMainModel();
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    // The results go into the model's current point before OnMeasurementUpdate, so that the
    // refresh can show the values of this point and not those of the previous one.
    if (m_bCalcPointResults && project->projectIsSet()) {
        calculateMeasuredPointResults(project->quilletCalculatorHelper(), model->getMeasuredPoint(),
                                      getQuilletModel()->getCurrentPoint());
    }
    OnMeasurementUpdate();
}

void CQuilletMeasControllerProfBase::storeCurrentPoint() {
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "Trying to store...\n");
    // A point that could not be stored must not enter the caches or the map, which would then show
    // points the job does not hold.
    if (!Store()) {
        return;
    }
    CMainModel* model = getMainModel();
    CQuilletModel* quillet = getQuilletModel();
    CPointCache& points = quillet->getPointCache();
    points.addPoint(model->getMeasuredPoint(), 0.0);
    // During a parallel scan the measurement cache keeps the directions gathered before it; points
    // of the parallel profiles are added to the point cache only.
    if (!quillet->getParallelActive()) {
        quillet->getMeasCache().addFromMeasData(getCurrentMeasData());
    }
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    if (m_bCalcPointResults && m_pMapDelegate && project->projectIsSet()) {
        // The last element is the point added above. Its results are written straight into the
        // cached element, and the map is updated afterwards so that it can draw them.
        CPointCacheElement* added = points.getElementAt(points.getCount() - 1);
        calculateMeasuredPointResults(project->quilletCalculatorHelper(), added->m_Coordinate,
                                      added->m_TunnelPoint);
        m_pMapDelegate->updateMeasuredPoint();
    }
}

void CQuilletMeasControllerProfBase::showParallelHitMessage() {
    showMessage(c_nTextHit);
}

void CQuilletMeasControllerProfBase::showParallelFailedMessage() {
    showMessage(c_nTextMissed);
}

void CQuilletMeasControllerProfBase::showParallelRetryMessage(int attempt) {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        // The attempt number follows the text in brackets, so attempt 2 shows the retry text and
        // then " (2)".
        dialog->ShowMsg(
            StringC(getAppText(c_nTextRetry).StdString() + StringC::Format(L" (%d)", attempt).StdString()));
    }
}

void CQuilletMeasControllerProfBase::onStepsFinished() {
    // Outside a parallel scan nothing follows the last step. In one, the dialog is left to a timer
    // tick, so the machine's call returns before a modal dialog opens.
    if (getQuilletModel()->getParallelActive()) {
        m_bInitPending = false;
        m_Timer.Start(c_nTimerFirst, c_nTimerRepeat);
    }
}

void CQuilletMeasControllerProfBase::onHaltedChanged() {
    // The machine reports each change between running and halted here because F1 to F4 and the
    // shifted keys have different meanings in the two states.
    arrangeFunctionKeys();
}

// ---- operations of the measuring controller ----

void CQuilletMeasControllerProfBase::setStepWidthIndex(int index) {
    // A negative index means no choice; cast to unsigned it would become a huge index, -1 for
    // example the largest unsigned value.
    if (index < 0) {
        return;
    }
    m_pMState->setStepWidthIndex(static_cast<unsigned int>(index));
    copyStepWidth();
}

void CQuilletMeasControllerProfBase::onSetupChanged() {
    if (m_bPointStored) {
        // The scan goes on from where it is with the new set-up.
        m_pMState->applyState(TMeasState::SetupChange);
    } else {
        // No point is stored yet, so the new set-up may move the start direction and the scan is
        // initialised as after activation.
        announceStartPosition();
        m_pMState->applyState(TMeasState::Init);
    }
    // The new set-up may have changed the machine's step width, so the model's copy is renewed in
    // both cases.
    copyStepWidth();
}

void CQuilletMeasControllerProfBase::onParallelSetupClosed(int result) {
    if (result != GUI::RESULT_OK) {
        return;
    }
    CMainModel* model = getMainModel();
    // F4 and the what-next dialog set both flags to start a series; F3 during a parallel scan
    // clears m_bParallelStart, which leads to the other branch.
    if (m_bParallelStart && m_bParallelContinue) {
        model->saveSettings();
        // True only when the page was opened by F4, directly after a base profile. That profile is
        // moved into the profile cache here, before StartParallelMeas lets parallel points arrive;
        // a further series from the what-next dialog skips this step.
        if (m_bCloseProfileFirst) {
            if (m_pDlgMeasPanel) {
                m_pDlgMeasPanel->setAlternativeTitle();
            }
            CQuilletModel* quillet = getQuilletModel();
            quillet->getProfileCache().addProfile(quillet->getPointCache());
        }
        m_pMState->applyState(TMeasState::StartParallelMeas);
    } else if (!m_bParallelStart) {
        // The running parallel scan takes the changed range, interval and tolerance.
        model->saveSettings();
        m_pMState->updateParallelSetup();
    }
}

void CQuilletMeasControllerProfBase::onSinglePointResult(int result, bool measured, const StringC& remark) {
    // An OK alone is not enough: the page must have measured, and the current data must carry a
    // horizontal distance, or there is no point to store.
    if (result == GUI::RESULT_OK && measured &&
        (getCurrentMeasData().GetValidity() & TPI::VALID_HORIZONTAL_DISTANCE)) {
        CQuilletModel* quillet = getQuilletModel();
        // The remark and the single-point mark reach the stored record through the model, so they
        // are set before storing and reset after it; otherwise the next scan point would inherit
        // them.
        quillet->getComment() = remark;
        quillet->setSinglePoint(true);
        storeCurrentPoint();
        quillet->getComment() = StringC();
        quillet->setSinglePoint(false);
    }
    // Cleared on every way out, also after a cancel, because onDistanceDone ignores all distances
    // while it is set.
    m_bSinglePointActive = false;
}

void CQuilletMeasControllerProfBase::attachMap() {
    // The panel can exist without a map page, and the map delegate can be absent; then there is
    // nothing to connect.
    CMapDlgBase* map = m_pDlgMeasPanel ? m_pDlgMeasPanel->getMapPage() : nullptr;
    if (!map || !m_pMapDelegate) {
        return;
    }
    // The delegate needs the dialog before initMap can work on it, and each rebuilt panel brings a
    // new map page, so this runs again for each.
    m_pMapDelegate->setMapDialog(map);
    m_pMapDelegate->initMap(true);
    map->getSubject()->Attach(m_pMapObserver);
}

void CQuilletMeasControllerProfBase::onMapCommand(int command, int) {
    if (command == CMapDlgBase::c_nCommandShiftF2) {
        // The map page receives its own keys, so its SHIFT F2 is passed on to the same method that
        // serves the panel and keeps the halted check in one place.
        OnShiftF2Pressed();
    }
}

bool CQuilletMeasControllerProfBase::evaluationSuitsHeading() const {
    CMainModel* model = getMainModel();
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    // The heading type is read only when a project is set. Without one, shaft is false and a
    // horizontal profile gets no evaluation, while other scan kinds still do.
    const bool shaft =
        project->projectIsSet() && project->currentHeadingType() == ORXApplicationsBusiness::HeadingTypeShaft;
    return model->getCurrentApplication() == c_nProfileScanning &&
           (getQuilletModel()->getScanKind() != c_nHorizontalProfile || shaft);
}

bool CQuilletMeasControllerProfBase::evaluationOffered() const {
    return evaluationSuitsHeading() && getMainModel()->getStationTunnelPoint().isAxisValid();
}

void CQuilletMeasControllerProfBase::arrangeFunctionKeys() {
    // An active sub-controller has its own keys, which must not be overwritten by a late change of
    // the scan state.
    if (HasActiveSubController()) {
        return;
    }
    // Cleared first because the branches below set only the keys that apply; a key left from the
    // former state would stay visible.
    clearFunctionKeys(GetFunctionKeyI());
    CMapDlgBase* map = m_pMapDelegate ? m_pMapDelegate->getMapDialog() : nullptr;
    // The remark and single-point pages offer their own keys only.
    if (GetCurrentPageIndex() != PageMeasPanel) {
        updateFunctionKeys();
        return;
    }
    const bool halted = isHalted();
    if (!halted) {
        setFunctionKey(c_nKeyF1, c_nTextStop);
        setFunctionKey(c_nKeyF2, c_nTextPause);
    } else {
        const CQuilletModel* quillet = getQuilletModel();
        setFunctionKey(c_nKeyF1, c_nTextStart);
        setFunctionKey(c_nKeyF2, c_nTextSinglePoint);
        setFunctionKey(c_nKeyF3, c_nTextSetup);
        // F4 has three cases while halted: a parallel scan can start once a point is stored, a
        // running series can skip to its next profile, and otherwise, as before the first point or
        // after the last parallel profile, it stays empty.
        if (!quillet->getParallelActive() && m_bPointStored) {
            setFunctionKey(c_nKeyF4, c_nTextParallel);
        } else if (quillet->getParallelActive() && !m_pMState->isState(TMeasState::Finished)) {
            setFunctionKey(c_nKeyF4, c_nTextSkip);
        }
        setFunctionKey(c_nKeyShiftF2, c_nTextRemark);
        if (evaluationSuitsHeading()) {
            setFunctionKey(c_nKeyShiftF6, c_nTextEvaluation);
        }
    }
    if (map) {
        // The map page has a separate key set that is not cleared above, so the remark key is
        // emptied explicitly while scanning.
        setFunctionKey(c_nKeyShiftF2, halted ? c_nTextRemark : HAL_EMPTY_TEXT, map->GetFunctionKeyI());
        setFunctionKey(c_nKeyShiftF4, HAL_EMPTY_TEXT, map->GetFunctionKeyI());
    }
    updateFunctionKeys();
}

// ---- keys ----

void CQuilletMeasControllerProfBase::OnF1Pressed() {
    UTL_Trace(c_szSource, __LINE__, c_nLevel,
              "ORXApplications::CQuilletMeasControllerProfBase::OnF1Pressed IN\n");
    if (!isHalted()) {
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "m_pMState->applyState(TMeasState::StopAll)\n");
        m_pMState->applyState(TMeasState::StopAll);
        switchLaserOn();
    } else {
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "m_pMState->applyState(TMeasState::StartMeas)\n");
        // The single point may have used other settings, so the scan's measuring configuration is
        // activated before the first distance.
        activateMeasConfig();
        m_pMState->applyState(TMeasState::StartMeas);
    }
    UTL_Trace(c_szSource, __LINE__, c_nLevel,
              "ORXApplications::CQuilletMeasControllerProfBase::OnF1Pressed OUT\n");
}

void CQuilletMeasControllerProfBase::OnF2Pressed() {
    if (isHalted()) {
        // Set before the page opens, so that its first distance is already kept away from the
        // state machine.
        m_bSinglePointActive = true;
        showPage(PageSinglePoint);
        return;
    }
    // The scan is halted before the modal dialog opens, so no points are measured during the
    // pause; ReStartMeas resumes it as soon as the dialog closes.
    m_pMState->applyState(TMeasState::StopAll);
    switchLaserOn();
    CMessageDialog* pause =
        new CMessageDialog(c_nMessageType, c_nPauseMessage, GUI::MSGBUTTONS_OK, c_nPauseText);
    pause->DoModal();
    delete pause;
    m_pMState->applyState(TMeasState::ReStartMeas);
}

void CQuilletMeasControllerProfBase::OnF3Pressed() {
    if (!isHalted()) {
        return;
    }
    switchLaserOn();
    if (!getQuilletModel()->getParallelActive()) {
        showPage(PageProfileSetup);
        return;
    }
    // The set-up of the running parallel scan: its range may change, no new scan starts.
    m_bParallelStart = false;
    m_bParallelContinue = m_pMState->canContinueParallel();
    m_bCloseProfileFirst = false;
    showPage(PageParallelSetup);
}

void CQuilletMeasControllerProfBase::OnF4Pressed() {
    if (!isHalted()) {
        return;
    }
    if (getQuilletModel()->getParallelActive()) {
        // On to the next parallel profile.
        m_pMState->applyState(TMeasState::NextChild);
        return;
    }
    m_bParallelStart = true;
    m_bParallelContinue = true;
    m_bCloseProfileFirst = true;
    showPage(PageParallelSetup);
}

void CQuilletMeasControllerProfBase::OnShiftF2Pressed() {
    if (isHalted()) {
        showPage(PageRemark);
    }
}

void CQuilletMeasControllerProfBase::OnShiftF6Pressed() {
    startEvaluation(true);
}

// ---- what next, evaluation ----

void CQuilletMeasControllerProfBase::whatNext() {
    switchLaserOn();
    // Evaluated once, so the text, the F5 key and the handling of the answer agree with each
    // other.
    const bool offered = evaluationOffered();
    CMessageDialog* dialog =
        new CMessageDialog(c_nMessageType, c_nWhatNextMessage, GUI::MSGBUTTONS_KEYS_ONLY,
                           offered ? c_nWhatNextWithEvaluation : c_nWhatNextWithoutEvaluation);
    setMessageKey(*dialog, c_nKeyF1, c_nTextEnd);
    setMessageKey(*dialog, c_nKeyF3, c_nTextParallel);
    if (offered) {
        setMessageKey(*dialog, c_nKeyF5, c_nTextEvaluation);
    }
    const int answer = dialog->DoModal();
    delete dialog;
    switch (answer) {
        case GUI::MSGRES_F1:
            Close(c_nResultEnd);
            break;
        case GUI::MSGRES_F3:
            m_bParallelStart = true;
            m_bParallelContinue = true;
            // The profile that began this run was added when the first series started, so it is
            // not added a second time.
            m_bCloseProfileFirst = false;
            showPage(PageParallelSetup);
            break;
        case GUI::MSGRES_F5:
            if (offered) {
                startEvaluation(false);
            } else {
                Close(c_nResultEnd);
            }
            break;
        default:
            break;
    }
}

void CQuilletMeasControllerProfBase::startEvaluation(bool fromShiftF6) {
    if (!isHalted() || getMainModel()->getCurrentApplication() != c_nProfileScanning) {
        return;
    }
    const TPI::MeasDataC present = getCurrentMeasData();
    // The evaluation may turn the telescope; the angles are kept so that OnSubControllerClosed can
    // turn it back after a start by SHIFT F6.
    m_savedHz = present.GetHz();
    m_savedV = present.GetV();
    m_bEvalFromWhatNext = !fromShiftF6;
    switchLaserOn();
    auto* evaluation = new CQuilletDirevalController(getMainModel(), !fromShiftF6);
    AddSubController(c_nEvaluationId, evaluation);
    ActivateSubController(c_nEvaluationId);
}

void CQuilletMeasControllerProfBase::OnSubControllerClosed(int id, int result) {
    CQuilletMeasController::OnSubControllerClosed(id, result);
    if (id != c_nEvaluationId) {
        return;
    }
    RemoveSubController(c_nEvaluationId);
    if (m_bEvalFromWhatNext) {
        // Returns to the what-next dialog through the timer, so that the closing of the
        // sub-controller is complete before the dialog opens.
        onStepsFinished();
        return;
    }
    // Back to the panel and to where the telescope pointed before the evaluation.
    ShowPage(PageMeasPanel);
    // Called before the turn so that its arrival is announced like that of the start direction.
    announceStartPosition();
    setBothangles(m_savedHz, m_savedV);
}

} // namespace ORXApplications
