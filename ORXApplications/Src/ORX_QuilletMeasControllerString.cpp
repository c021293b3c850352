/*
 * Measures single points one key press at a time, corrects them for height or profile offset, and
 * stores them on request. A key sets m_bMeasureOnly and m_bBusy and starts a distance; the
 * callback then runs processMeasurement, which computes results, refreshes the display and, unless
 * only measuring, stores and caches the point. F3 enters the same path with the data already
 * present. m_bBusy spans the time from key to callback and keeps a second measurement from
 * starting.
 */
#include "ORX_QuilletMeasControllerString.h"

#include "ORX_MainModel.h"
#include "ORX_MapDlgBase.h"
#include "ORX_MeasCache.h"
#include "ORX_PointCache.h"
#include "ORX_QuilletDirevalController.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "HalAssert.h"
#include "HalTexts.h"
#include "TblMeasurement.h"
#include "TpiMeasData.h"

#include "ProjectHelper.h"
#include "ZCoordinate.h"

#include <new>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletMeasControllerString";

constexpr int c_nWithoutReflector = 1;
// The correction type decides where the value acts: type 0 changes the elevation of the point,
// type 1 leaves the coordinate alone and changes the profile distance.
constexpr int c_nHeightCorrection = 0;
constexpr int c_nProfileCorrection = 1;

// Keys: index and text.
constexpr int c_nKeyF1 = 0;
constexpr int c_nKeyF2 = 1;
constexpr int c_nKeyF3 = 2;
constexpr int c_nKeyF4 = 3;
constexpr int c_nKeyShiftF2 = 7;
constexpr int c_nKeyShiftF4 = 9;
constexpr int c_nKeyShiftF5 = 10;
constexpr int c_nKeyShiftF6 = 11;
constexpr int c_nTextMeasureAndStore = 5453;
constexpr int c_nTextMeasure = 5454;
constexpr int c_nTextStore = 5455;
constexpr int c_nTextSetup = 363;
constexpr int c_nTextRemark = 193;
constexpr int c_nTextNewPosition = 118;
constexpr int c_nTextEvaluation = 131;

// The point lowered by the height correction, or as it is.
zeplib::CZ3DCoordinate corrected(const zeplib::CZ3DCoordinate& point, int correctionType, double value) {
    zeplib::CZ3DCoordinate p = point;
    if (correctionType == c_nHeightCorrection) {
        p.Elevation(zeplib::CZLength(p.Elevation().Double() - value));
    }
    return p;
}

} // namespace

CQuilletMeasControllerString::CQuilletMeasControllerString(CMainModel* pModel)
    : CQuilletMeasController(pModel), m_pMapObserver(nullptr), m_bMeasureOnly(true), m_bBusy(false) {
    m_pMapObserver =
        new OBS::ObserverC<CQuilletMeasControllerString>(this, &CQuilletMeasControllerString::onMapCommand);
}

CQuilletMeasControllerString::~CQuilletMeasControllerString() {
    // The subject is null when no map page was ever attached; otherwise the observer must be
    // detached before it is deleted.
    if (OBS::SubjectC* subject = m_pMapObserver->GetSubject()) {
        subject->Detach(m_pMapObserver);
    }
    delete m_pMapObserver;
}

// ---- lifecycle and the instrument ----

void CQuilletMeasControllerString::OnActivate() {
    CQuilletMeasController::OnActivate();
    applyStringMeasConfig();
}

void CQuilletMeasControllerString::onSetupChanged() {
    applyStringMeasConfig();
}

void CQuilletMeasControllerString::applyStringMeasConfig() {
    const CQuilletModel* quillet = getQuilletModel();
    // Runs on activation and after each confirmed set-up, because the mode can change there;
    // measure then activates the configuration before each distance.
    if (quillet->getStringMeasMode() == c_nWithoutReflector) {
        setMeasConfig(3, 1, 0, quillet->getMeasConfigFlag(), 1);
    } else {
        setMeasConfig(2, 2, 2, quillet->getMeasConfigFlag(), 1);
    }
}

void CQuilletMeasControllerString::onDistanceDone(int returnCode) {
    if (returnCode == TBL::RC_OK) {
        if (getQuilletModel()->getStringMeasMode() == c_nWithoutReflector) {
            // Needed only without reflector, where the laser point shows the operator which spot
            // was measured.
            switchLaserOn();
        }
        processMeasurement();
    }
    // Released after failures too, or the keys would stay blocked after one failed distance.
    m_bBusy = false;
}

void CQuilletMeasControllerString::onPositioningDone(int) {}

void CQuilletMeasControllerString::OnSubControllerClosed(int id, int result) {
    CQuilletMeasController::OnSubControllerClosed(id, result);
    if (id == c_nEvaluationId) {
        RemoveSubController(c_nEvaluationId);
    }
}

// ---- measuring and storing ----

void CQuilletMeasControllerString::processMeasurement() {
    CMainModel* model = getMainModel();
    CQuilletModel* quillet = getQuilletModel();
    // Read from the model each time, so a correction changed in the set-up also applies when F3
    // processes a measurement already taken.
    const int correctionType = quillet->getCorrectionType();
    const double correctionValue = quillet->getCorrectionValue();
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    const bool results = m_bCalcPointResults && project->projectIsSet();
    if (results) {
        CTunnelPoint& current = quillet->getCurrentPoint();
        calculateMeasuredPointResults(project->quilletCalculatorHelper(),
                                      corrected(model->getMeasuredPoint(), correctionType, correctionValue),
                                      current);
        // The offset is added after the calculation, since it concerns the distance to the profile
        // and not the point. A distance of 0.30 with a value of 0.05 becomes 0.35.
        if (correctionType == c_nProfileCorrection) {
            current.m_ProfileDistance =
                zeplib::CZLength(current.m_ProfileDistance.Double() + correctionValue);
        }
    }
    OnMeasurementUpdate();
    // Store is not even tried when only measuring, and a failed store leaves both caches as they
    // were.
    if (!m_bMeasureOnly && Store()) {
        // The cache gets the corrected coordinate and, beside it, the profile offset. A height
        // correction of 1.5 is already in the coordinate, so 0.0 is passed with it; a profile
        // correction of 0.05 is passed as 0.05.
        quillet->getPointCache().addPoint(
            corrected(model->getMeasuredPoint(), correctionType, correctionValue),
            correctionType == c_nProfileCorrection ? correctionValue : 0.0);
        quillet->getMeasCache().addFromMeasData(getCurrentMeasData());
        // The first stored point of a position makes the keys for a new position and the
        // evaluation available.
        arrangeFunctionKeys();
    }
    // Also done when only measuring, so the map follows the latest result whether or not it was
    // stored.
    if (results && m_pMapDelegate) {
        m_pMapDelegate->updateMeasuredPoint();
    }
}

void CQuilletMeasControllerString::measure(bool storing) {
    if (m_bBusy) {
        return;
    }
    // The callback comes later, so the choice of the key is kept here for processMeasurement to
    // read.
    m_bMeasureOnly = !storing;
    m_bBusy = true;
    activateMeasConfig();
    measDistance();
}

// ---- keys ----

void CQuilletMeasControllerString::arrangeFunctionKeys() {
    if (HasActiveSubController()) {
        return;
    }
    clearFunctionKeys(GetFunctionKeyI());
    // The set-up and remark pages offer their own keys only.
    if (GetCurrentPageIndex() != PageMeasPanel) {
        updateFunctionKeys();
        return;
    }
    setFunctionKey(c_nKeyF1, c_nTextMeasureAndStore);
    setFunctionKey(c_nKeyF2, c_nTextMeasure);
    setFunctionKey(c_nKeyF3, c_nTextStore);
    setFunctionKey(c_nKeyF4, c_nTextSetup);
    setFunctionKey(c_nKeyShiftF2, c_nTextRemark);
    // Both keys work on stored points, so they are offered only once the position has one.
    if (m_bPointStored) {
        setFunctionKey(c_nKeyShiftF5, c_nTextNewPosition);
        setFunctionKey(c_nKeyShiftF6, c_nTextEvaluation);
    }
    if (CMapDlgBase* map = m_pMapDelegate ? m_pMapDelegate->getMapDialog() : nullptr) {
        setFunctionKey(c_nKeyShiftF2, c_nTextRemark, map->GetFunctionKeyI());
        setFunctionKey(c_nKeyShiftF4, HAL_EMPTY_TEXT, map->GetFunctionKeyI());
    }
    updateFunctionKeys();
}

void CQuilletMeasControllerString::OnF1Pressed() {
    measure(true);
}

void CQuilletMeasControllerString::OnF2Pressed() {
    measure(false);
}

void CQuilletMeasControllerString::OnF3Pressed() {
    // Only a measurement with a distance is a point to store.
    if (m_bBusy || !(getCurrentMeasData().GetValidity() & TPI::VALID_HORIZONTAL_DISTANCE)) {
        return;
    }
    m_bMeasureOnly = false;
    processMeasurement();
}

void CQuilletMeasControllerString::OnF4Pressed() {
    if (!m_bBusy) {
        showPage(PageStringSetup);
    }
}

void CQuilletMeasControllerString::OnShiftF2Pressed() {
    if (!m_bBusy) {
        showPage(PageRemark);
    }
}

void CQuilletMeasControllerString::onMapCommand(int command, int) {
    if (command == CMapDlgBase::c_nCommandShiftF2) {
        OnShiftF2Pressed();
    }
}

void CQuilletMeasControllerString::OnShiftF5Pressed() {
    newPosition();
    // Without this the panel would go on showing the results of the last point of the former
    // position after the refresh.
    getQuilletModel()->getCurrentPoint().invalidate();
    refreshActiveDialog();
}

void CQuilletMeasControllerString::OnShiftF6Pressed() {
    if (m_bBusy) {
        return;
    }
    auto* evaluation = new (std::nothrow) CQuilletDirevalController(getMainModel(), false);
    if (!evaluation) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        return;
    }
    // Until the framework accepts the evaluation it belongs to this method, which deletes it on
    // refusal. Once added, it is given up through RemoveSubController and not deleted here.
    if (!AddSubController(c_nEvaluationId, evaluation)) {
        delete evaluation;
        return;
    }
    // One activation; an evaluation the framework did not make active is given up, not tried again.
    ActivateSubController(c_nEvaluationId);
    if (GetActiveSubController() != evaluation) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        RemoveSubController(c_nEvaluationId);
    }
}

// ---- the map ----

void CQuilletMeasControllerString::attachMap() {
    CMapDlgBase* map = m_pDlgMeasPanel ? m_pDlgMeasPanel->getMapPage() : nullptr;
    if (!map || !m_pMapDelegate) {
        return;
    }
    // The dialog is handed over before initMap, which prepares the map on it; this is repeated for
    // each rebuilt panel.
    m_pMapDelegate->setMapDialog(map);
    m_pMapDelegate->initMap(false);
    map->getSubject()->Attach(m_pMapObserver);
}

} // namespace ORXApplications
