/*
 * Evaluates measured profiles on a panel with a map and a diagram, and turns the telescope to
 * points chosen there. The usual path is selection, calculation, panel; changing the stage or the
 * profile leads through the calculation again. OnDialogResult decides each next page and forgets
 * the one that ended. The chosen index is shared by map, diagram and telescope, and redraw passes
 * it on to the two delegates. In alternating mode the telescope swings between two crossings,
 * driven in turn by the timer and the positioner's reports, until F1 stops it.
 */
#include "ORX_QuilletDirevalController.h"

#include "ORX_AppTexts.h"
#include "ORX_DlgSelection.h"
#include "ORX_DrawControl.h"
#include "ORX_DrawDialog.h"
#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MeasGeometry.h"
#include "ORX_MessageDialog.h"
#include "ORX_QuilletDlgCalcProgress.h"
#include "ORX_QuilletDlgDirevalPanelBase.h"
#include "ORX_QuilletDlgDirevalSelection.h"
#include "ORX_QuilletDrawDelegate.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "GmpAngles.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "HalTexts.h"
#include "TblAngles.h"
#include "TblPositTelescope.h"
#include "UtlTrace.h"

#include "ConstructionStage.h"
#include "ProjectHelper.h"

#include <exception>
#include <memory>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletDirevalController";

using Observer = OBS::ObserverC<CQuilletDirevalController>;

constexpr int c_nKindStages = 1;
constexpr int c_nKindProfiles = 2;
constexpr int c_nTitleStages = 329;
constexpr int c_nTitleProfiles = 290;
constexpr int c_nResultNoProfile = 2;
// Commands sent by the map, the diagram or the panel, all handled in onCommand.
constexpr int c_nCommandAim = 5005;
constexpr int c_nCommandNextProfile = 5007;
constexpr int c_nCommandPreviousProfile = 5008;
constexpr int c_nMessageNoCrossing = 6851;
constexpr int c_nTextNoCrossing = 7;
// Pause at each crossing while alternating. The constructor converts it to timer ticks: with a
// resolution of 50 it is 3 * (1000 / 50) = 60 ticks.
constexpr int c_nWaitSeconds = 3;

// Function keys: index and text.
constexpr int c_nKeyF1 = 0;
constexpr int c_nKeyF6 = 5;
// Indices 0 to 5 are the plain keys F1 to F6, and the shifted keys follow from 6. Shift F2 is
// therefore 7 and Shift F6 is 11.
constexpr int c_nKeyShiftF2 = 7;
constexpr int c_nKeyShiftF3 = 8;
constexpr int c_nKeyShiftF4 = 9;
struct Key {
    int index;
    int text;
};
// Pairs of key index and text number for the normal state. Shift F1 and Shift F2, indices 6 and 7,
// have no entry and stay empty.
constexpr Key c_keys[] = {{0, 5194}, {1, 127},  {2, 128},  {3, 126},  {4, 125},
                          {5, 124},  {8, 5796}, {9, 5800}, {10, 123}, {11, 350}};
constexpr int c_nTextStop = 5458;
constexpr int c_nTextAim = 124;

// A null owner is accepted, since the map or the diagram may not exist when the keys are arranged.
void disableKey(GUI::FunctionKeyI* owner, int key) {
    if (owner) {
        owner->SetFunctionKey(key, GUI::FunctionKeyC(getAppText(HAL_EMPTY_TEXT), false));
    }
}

} // namespace

CQuilletDirevalController::CQuilletDirevalController(CMainModel* pModel, bool selectionFirst)
    : CControllerBase(pModel), m_pMapObserver(new Observer(this, &CQuilletDirevalController::onCommand)),
      m_pDrawObserver(new Observer(this, &CQuilletDirevalController::onCommand)),
      m_pPanelObserver(new Observer(this, &CQuilletDirevalController::onCommand)),
      m_pTimerObserver(new Observer(this, &CQuilletDirevalController::onTimer)),
      m_pPositionerObserver(new Observer(this, &CQuilletDirevalController::onPositioned)),
      m_pPositioner(new TBL::PositTelescopeControllerC()), m_pDlgSelection(nullptr),
      m_pDlgCalcProgress(nullptr), m_pDlgListSelection(nullptr), m_pDlgDirevalPanel(nullptr),
      m_pMapDelegate(new CQuilletMapDelegate(pModel)), m_pDrawDelegate(new CQuilletDrawDelegate(pModel)),
      m_intersector(pModel), m_bSelectionFirst(selectionFirst), m_bAlternating(false), m_bBusy(false),
      m_bFirstCrossing(true), m_nChosenIndex(0),
      m_nWaitTicks(c_nWaitSeconds * (1000 / GUI::GetTimerResolution())) {
    // Unlike the pages, the positioner is made and registered once and then reused for each turn,
    // so its observer is attached here for good.
    m_pPositioner->SetMode(0, 1);
    AddSubController(c_nPositionerId, m_pPositioner);
    m_Timer.GetSubject()->Attach(m_pTimerObserver);
    m_pPositioner->GetSubject()->Attach(m_pPositionerObserver);
}

CQuilletDirevalController::~CQuilletDirevalController() {
    // With the timer stopped no tick can start another turn during the clean-up. Each observer is
    // then detached before it is deleted, so that no subject keeps a pointer to freed memory.
    m_Timer.Stop();
    for (Observer* observer :
         {m_pMapObserver, m_pDrawObserver, m_pPanelObserver, m_pTimerObserver, m_pPositionerObserver}) {
        // An observer without a subject is normal here: those of the map, the diagram and the
        // panel are not attached until the panel has been shown.
        if (OBS::SubjectC* subject = observer->GetSubject()) {
            subject->Detach(observer);
        }
        delete observer;
    }
    // The pages go with the platform controller; the delegates forget them first.
    m_pMapDelegate->releaseMapDialog();
    delete m_pMapDelegate;
    delete m_pDrawDelegate;
}

// ---- lifecycle and pages ----

void CQuilletDirevalController::OnActivate() {
    GUI::ControllerC::OnActivate();
    showPage(m_bSelectionFirst ? PageSelection : PageCalculation);
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    if (project->projectIsSet()) {
        // Keeps the stage in force at the start, because the stage list reached from the panel can
        // choose another one. OnClose puts this one back.
        m_constructionStageId = project->currentConstructionStage()->id();
    }
}

void CQuilletDirevalController::OnClose(int result) {
    // No alternation step after the end.
    m_Timer.Stop();
    m_bAlternating = false;
    CMainModel* model = getMainModel();
    ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    // An empty id means that no stage was remembered, so there is nothing to restore.
    if (!m_constructionStageId.empty() && project->projectIsSet()) {
        try {
            // This call comes first because it may throw. In that case the model's id, the labels
            // and the saved settings are left as they were, the error is traced, and the
            // controller still closes.
            project->setCurrentConstructionStageById(m_constructionStageId);
            model->setConstructionStageId(StringC(m_constructionStageId));
            model->updateLabelProvider();
            model->saveSettings();
        } catch (const std::exception& error) {
            UTL_Trace(c_szSource, 1, 6, "ORXApplications::CQuilletDirevalController::OnClose: %s\n",
                      error.what());
        }
    }
    GUI::ControllerC::OnClose(result);
}

void CQuilletDirevalController::showPage(int index) {
    // The panel is handled apart because an existing one is kept and its inner pages are rebuilt,
    // whereas the other pages are made when their pointer is null.
    if (index == PagePanel) {
        showPanel();
        return;
    }
    CMainModel* model = getMainModel();
    // A page is made and registered on first use.
    const auto registered = [this, index](auto*& page, auto make) {
        // The page parameter is a reference to the member pointer, so the assignment records the
        // new page in the controller and a second call does not register it twice.
        if (!page) {
            page = make();
            AddPage(index, page);
        }
    };
    switch (index) {
        case PageSelection:
            registered(m_pDlgSelection, [model] { return new CQuilletDlgDirevalSelection(model); });
            break;
        case PageCalculation:
            registered(m_pDlgCalcProgress, [model] { return new CQuilletDlgCalcProgress(model); });
            break;
        case PageStages:
        case PageProfiles: {
            // Both lists share m_pDlgListSelection. The pointer must be null before switching from
            // stages to profiles, or the old list would be shown under the new title;
            // OnDialogResult sees to that.
            const bool stages = index == PageStages;
            registered(m_pDlgListSelection, [model, stages] {
                return new CDlgSelection(model, stages ? c_nKindStages : c_nKindProfiles);
            });
            m_pDlgListSelection->SetTitle(stages ? c_nTitleStages : c_nTitleProfiles);
            break;
        }
        default:
            return;
    }
    // The evaluation's own keys are off while another page than the panel is shown.
    clearKeys();
    ShowPage(index);
}

void CQuilletDirevalController::showPanel() {
    if (m_pDlgDirevalPanel) {
        // Observers and delegates still refer to the panel's earlier map and diagram, so they are
        // released before the panel rebuilds them.
        releasePanelPages();
        m_pDlgDirevalPanel->rebuildPages();
    } else {
        m_pDlgDirevalPanel = new CQuilletDlgDirevalPanelBase(getMainModel());
        m_pDlgDirevalPanel->rebuildPages();
        // The panel itself survives a rebuild, so its observer is attached once, when the panel is
        // made.
        m_pDlgDirevalPanel->getSubject()->Attach(m_pPanelObserver);
        AddPage(PagePanel, m_pDlgDirevalPanel);
    }
    // Fetched after the rebuild, because pointers taken earlier could refer to the pages that were
    // replaced.
    CMapDlgBase* map = m_pDlgDirevalPanel->getMapDialog();
    CDrawDialog* diagram = m_pDlgDirevalPanel->getDrawDialog();
    if (!map) {
        HAL_Assert("m_pDlgDirevalPanel->getMapDialog()", 0, 0, c_szSource, 2);
    } else if (!diagram) {
        HAL_Assert("m_pDlgDirevalPanel->getDrawDialog()", 0, 0, c_szSource, 3);
    } else {
        // The delegates and observers are connected if both parts exist. A map without a diagram,
        // or the reverse, is reported and left unconnected.
        m_pMapDelegate->setMapDialog(map);
        m_pDrawDelegate->setDrawDialog(diagram);
        map->getSubject()->Attach(m_pMapObserver);
        diagram->getSubject()->Attach(m_pDrawObserver);
    }
    ShowPage(PagePanel);
    m_pMapDelegate->showEvaluation();
    if (diagram) {
        m_pDrawDelegate->refresh();
    }
    m_pDlgDirevalPanel->updateTitle();
    arrangeFunctionKeys();
}

// Undoes the connections made in showPanel. It is used before a rebuild and when the panel ends,
// and a part that was never connected is skipped.
void CQuilletDirevalController::releasePanelPages() {
    if (OBS::SubjectC* subject = m_pDrawObserver->GetSubject()) {
        subject->Detach(m_pDrawObserver);
    }
    if (OBS::SubjectC* subject = m_pMapObserver->GetSubject()) {
        subject->Detach(m_pMapObserver);
    }
    m_pMapDelegate->releaseMapDialog();
    m_pDrawDelegate->releaseDrawDialog();
}

void CQuilletDirevalController::OnDialogResult(int page, int result) {
    // The page that ended goes (deleted after this handler) and is forgotten.
    RemovePage(page);
    switch (page) {
        case PageSelection: {
            m_pDlgSelection = nullptr;
            if (result != GUI::RESULT_OK) {
                Close(result);
                break;
            }
            CQuilletModel* quillet = getQuilletModel();
            const CProfileCache& profiles = quillet->getProfileCache();
            const int current = profiles.getCurrentIndex();
            // The current index may lie outside the cache, for instance when no profile has been
            // measured, so it is checked before the access. Without a profile the evaluation ends
            // with its own result code.
            const CPointCache* profile =
                current >= 0 && current < profiles.getCount() ? profiles.getProfileAt(current) : nullptr;
            if (!profile) {
                Close(c_nResultNoProfile);
                break;
            }
            // Calculation and panel work on the model's point cache, so the selected profile is
            // put there before the calculation page opens.
            quillet->getPointCache().assign(*profile);
            showPage(PageCalculation);
            break;
        }
        case PageCalculation:
            m_pDlgCalcProgress = nullptr;
            // A calculation that does not end with OK leads back to the selection if the
            // evaluation began there. Otherwise there is no earlier page, and the controller
            // closes.
            if (result == GUI::RESULT_OK) {
                showPage(PagePanel);
            } else if (m_bSelectionFirst) {
                showPage(PageSelection);
            } else {
                Close(result);
            }
            break;
        case PagePanel:
            // Left with the back key: the evaluation ends with the panel's result.
            releasePanelPages();
            m_pDlgDirevalPanel = nullptr;
            Close(result);
            break;
        case PageStages:
            m_pDlgListSelection = nullptr;
            // Choosing a stage leads on to the profiles and from there to a new calculation.
            // Cancelling either list returns to the panel.
            showPage(result == GUI::RESULT_OK ? PageProfiles : PagePanel);
            break;
        case PageProfiles:
            m_pDlgListSelection = nullptr;
            showPage(result == GUI::RESULT_OK ? PageCalculation : PagePanel);
            break;
        default:
            break;
    }
}

// ---- function keys ----

void CQuilletDirevalController::clearKeys() {
    clearFunctionKeys(GetFunctionKeyI());
    updateFunctionKeys();
}

// Starts from cleared keys, so nothing remains from the other mode. It has to run after each
// change of m_bAlternating, which selects the set of keys.
void CQuilletDirevalController::arrangeFunctionKeys() {
    clearFunctionKeys(GetFunctionKeyI());
    CMapDlgBase* map = m_pMapDelegate->getMapDialog();
    CDrawDialog* diagram = m_pDlgDirevalPanel ? m_pDlgDirevalPanel->getDrawDialog() : nullptr;
    if (!m_bAlternating) {
        for (const Key& key : c_keys) {
            setFunctionKey(key.index, key.text);
        }
        if (map) {
            for (const int key : {c_nKeyShiftF2, c_nKeyShiftF3, c_nKeyShiftF4}) {
                setFunctionKey(key, HAL_EMPTY_TEXT, map);
            }
            // F6 is set on the diagram and the map themselves because the alternating state blanks
            // it on both. Without these lines it would stay off after a stop.
            setFunctionKey(c_nKeyF6, c_nTextAim, diagram);
            setFunctionKey(c_nKeyF6, c_nTextAim, map);
        }
    } else {
        setFunctionKey(c_nKeyF1, c_nTextStop);
        // Only F1 while the telescope alternates: the pages' F6 is off as well.
        disableKey(diagram, c_nKeyF6);
        disableKey(map, c_nKeyF6);
    }
    updateFunctionKeys();
}

void CQuilletDirevalController::OnF1Pressed() {
    if (m_bAlternating) {
        // A turn may still be under way when F1 stops the alternation. With the flag already
        // false, onPositioned does not start the timer again when that turn ends. The redraw then
        // brings back the normal keys.
        m_Timer.Stop();
        m_bAlternating = false;
        m_pMapDelegate->clearIntersectionResult();
        redraw();
    } else {
        Close(GUI::RESULT_OK);
    }
}

void CQuilletDirevalController::OnF2Pressed() {
    movePoint(-5);
}

void CQuilletDirevalController::OnF3Pressed() {
    movePoint(-1);
}

void CQuilletDirevalController::OnF4Pressed() {
    movePoint(1);
}

void CQuilletDirevalController::OnF5Pressed() {
    movePoint(5);
}

void CQuilletDirevalController::OnF6Pressed() {
    aimAtChosenPoint();
}

void CQuilletDirevalController::OnShiftF3Pressed() {
    zoom(2.0);
}

void CQuilletDirevalController::OnShiftF4Pressed() {
    zoom(0.5);
}

void CQuilletDirevalController::OnShiftF5Pressed() {
    // Both crossings are computed once for the chosen point and kept in m_result, from which each
    // later step reads its angles. If there are none, the message is shown and the mode stays
    // unchanged.
    if (!m_intersector.intersect(m_result, m_nChosenIndex)) {
        std::unique_ptr<CMessageDialog> message(
            new CMessageDialog(0, c_nMessageNoCrossing, GUI::MSGBUTTONS_OK, c_nTextNoCrossing));
        message->DoModal();
        return;
    }
    // The flag is set before the keys are arranged, since arrangeFunctionKeys reads it to leave F1
    // as the sole key, now meaning stop.
    m_bAlternating = true;
    arrangeFunctionKeys();
    m_pMapDelegate->setIntersectionMode(true);
    m_pMapDelegate->setIntersectionResult(&m_result);
    // The first turn starts at once. Later ones follow from the timer that onPositioned starts.
    alternate();
}

void CQuilletDirevalController::OnShiftF6Pressed() {
    showPage(PageStages);
}

void CQuilletDirevalController::onCommand(int command, int) {
    // Aiming or changing the profile would interfere with the running alternation, so page
    // commands are dropped until F1 has ended it.
    if (m_bAlternating) {
        return;
    }
    switch (command) {
        case c_nCommandAim:
            aimAtChosenPoint();
            break;
        case c_nCommandNextProfile:
            changeProfile(1);
            break;
        case c_nCommandPreviousProfile:
            changeProfile(-1);
            break;
        default:
            break;
    }
}

// ---- the chosen point, the diagram and the telescope ----

CDrawControl* CQuilletDirevalController::drawControl() const {
    // Null while there is no panel or the panel has no diagram, so callers must test the result.
    CDrawDialog* diagram = m_pDlgDirevalPanel ? m_pDlgDirevalPanel->getDrawDialog() : nullptr;
    return diagram ? diagram->getDrawControl() : nullptr;
}

// Brings map, diagram and keys into line with the chosen index and the mode. Both are handed to
// the delegates before the views are updated, otherwise the old point would be drawn.
void CQuilletDirevalController::redraw() {
    m_pMapDelegate->setChosenIndex(m_nChosenIndex);
    m_pMapDelegate->setIntersectionMode(m_bAlternating);
    m_pMapDelegate->updateCursor();
    m_pDrawDelegate->setChosenIndex(m_nChosenIndex);
    if (m_pDrawDelegate->getDrawDialog()) {
        m_pDrawDelegate->refresh();
    }
    arrangeFunctionKeys();
}

// Moves by one or five points. The jump at an end is not a modulo step: with 100 points, index 2
// moved by -5 goes to 99, and index 97 moved by 5 goes to 0. With an empty cache the index stays
// and the views are just redrawn.
void CQuilletDirevalController::movePoint(int step) {
    const CPointCache& cache = getQuilletModel()->getPointCache();
    const int count = cache.getCount();
    if (count > 0) {
        // Past either end the index jumps to the other end.
        m_nChosenIndex += step;
        if (m_nChosenIndex < 0) {
            m_nChosenIndex = count - 1;
        } else if (m_nChosenIndex > count - 1) {
            m_nChosenIndex = 0;
        }
        // The marker is placed by the point's distance along the unrolled profile, not by its
        // index.
        if (CDrawControl* control = drawControl()) {
            control->setMarkerPosition(cache.getTunnelPointAt(m_nChosenIndex)->m_DeroledDistance.Double());
        }
    }
    redraw();
}

void CQuilletDirevalController::zoom(double factor) {
    if (CDrawControl* control = drawControl()) {
        control->zoom(factor);
    }
    redraw();
}

void CQuilletDirevalController::aimAtChosenPoint() {
    const CPointCache& cache = getQuilletModel()->getPointCache();
    // The index is tested against the present cache, which may have been refilled from another
    // profile with fewer points since the index was chosen.
    if (!drawControl() || m_nChosenIndex < 0 || m_nChosenIndex >= cache.getCount()) {
        return;
    }
    double hz = 0.0;
    double v = 0.0;
    double slopeDistance = 0.0;
    if (!calcPolarToPoint(getMainModel()->getStationPosition(), *cache.getCoordinateAt(m_nChosenIndex), hz, v,
                          slopeDistance)) {
        HAL_Assert("false", 0, 0, c_szSource, 4);
        return;
    }
    // The direction computed from coordinates is converted to the instrument's horizontal circle
    // before it becomes a target. The vertical angle needs no such step.
    activatePositioner(TBL::ComputedToInstrumentHz(hz), v);
}

void CQuilletDirevalController::activatePositioner(double hz, double v) {
    UTL_Trace(c_szSource, 5, 6, "Activate Positioner ------>NOW\n");
    // Both angles are brought into one full circle, so a direction of -0.5 rad becomes about 5.78
    // rad.
    m_pPositioner->SetTarget(GMP::AngleRange0To2Pi(hz), GMP::AngleRange0To2Pi(v));
    ActivateSubController(c_nPositionerId);
}

// ---- alternation between the two crossings ----

void CQuilletDirevalController::alternate() {
    // The timer keeps repeating during a turn. A tick that arrives before the positioner has
    // reported is ignored, so no second target is set meanwhile.
    if (m_bBusy) {
        return;
    }
    // The choice is copied because the member is switched below, before the angles are used. From
    // true, this step aims at crossing 1 and leaves crossing 2 for the next.
    const bool first = m_bFirstCrossing;
    const double hz = first ? m_result.m_hz1 : m_result.m_hz2;
    const double v = first ? m_result.m_v1 : m_result.m_v2;
    if (CDrawControl* control = drawControl()) {
        control->setMarkerPosition(first ? m_result.m_deroledDistance1 : m_result.m_deroledDistance2);
    }
    // The map shows the crossing of the next step while the telescope turns to this one.
    m_bFirstCrossing = !m_bFirstCrossing;
    m_pMapDelegate->setShowFirstCrossing(m_bFirstCrossing);
    redraw();
    // Set before the positioner is activated. If it were set afterwards, a report arriving during
    // the activation would be overwritten and the alternation would stall.
    m_bBusy = true;
    activatePositioner(hz, v);
}

void CQuilletDirevalController::onTimer(int, int) {
    alternate();
}

// Called after each turn, including a single aim at a point. While alternating, the timer is
// started anew here, so the pause counts from the arrival and not from the start of the turn.
// After a single aim or a stop it is switched off.
void CQuilletDirevalController::onPositioned(int, int) {
    if (m_bAlternating) {
        m_Timer.Start(m_nWaitTicks, m_nWaitTicks);
    } else {
        m_Timer.Stop();
    }
    m_bBusy = false;
}

// ---- measured profiles ----

void CQuilletDirevalController::changeProfile(int step) {
    CQuilletModel* quillet = getQuilletModel();
    CProfileCache& profiles = quillet->getProfileCache();
    const int count = profiles.getCount();
    const int current = profiles.getCurrentIndex();
    // Profiles do not wrap round as points do. With three profiles, a step forward from index 2 or
    // back from index 0 does nothing.
    if (count < 2 || (step > 0 && current >= count - 1) || (step < 0 && current < 1)) {
        return;
    }
    const int next = current + step;
    // Catches a current index that was already out of range: 5 in a cache of three passes the test
    // above with step -1 and gives 4, which is rejected here.
    if (!(next < count && next >= 0)) {
        HAL_Assert("currentMeasprofIndex<numProfilesInCache && currentMeasprofIndex >=0", 0, 0, c_szSource,
                   6);
        return;
    }
    profiles.setCurrentIndex(next);
    const CPointCache* profile = profiles.getProfileAt(next);
    if (!profile) {
        HAL_Assert("pPointCache", 0, 0, c_szSource, 7);
        return;
    }
    // The new profile replaces the points being evaluated, so the results are calculated again
    // before the panel returns.
    quillet->getPointCache().assign(*profile);
    showPage(PageCalculation);
}

} // namespace ORXApplications
