/*
 * Runs the pages of a scan and stores its points; kinds of scan plug in through virtual
 * operations. Pages are made on first use, and closing one removes it, clears its field and
 * returns to the measuring panel. Activation sets up the measurement, switches the laser on and
 * opens a new position with empty caches. Store then writes the measurement, raises the point
 * number, writes the results and adds the position, measurement and point records. Numbering must
 * follow that order, since the first point is recognised by its numbers.
 */
#include "ORX_QuilletMeasController.h"

#include "ORX_AppTexts.h"
#include "ORX_DbAccess.h"
#include "ORX_MainModel.h"
#include "ORX_MeasCache.h"
#include "ORX_PointCache.h"
#include "ORX_QuilletDlgMeasPanelBase.h"
#include "ORX_QuilletDlgParallelSetup.h"
#include "ORX_QuilletDlgProfileSetup.h"
#include "ORX_QuilletDlgRemark.h"
#include "ORX_QuilletDlgSinglePoint.h"
#include "ORX_QuilletDlgStringSetup.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "AblGuard.h"
#include "GuiDateTime.h"
#include "GuiKeys.h"
#include "HalAssert.h"
#include "OdmReferences.h"
#include "TblSurveyModel.h"
#include "TpiFacade.h"
#include "UtlTrace.h"

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_QuilletMeasController";
constexpr int c_nLevel = 6;

constexpr int c_nProfileScanning = 1;
constexpr int c_nStringScan = 2;
constexpr int c_nTextPointStored = 72;

// The application reference of the stored points: the plug-in's name, kind 2, number 15000 and the
// program version 6.8.
const char* const c_szApplicationName = "ORXApplications";
constexpr int c_nApplicationKind = 2;
constexpr int c_nApplicationNumber = 15000;
// The major number 6 sits above the lower sixteen bits and the minor number 8 within them: 6 *
// 65536 + 8 is 0x60008.
constexpr unsigned int c_nApplicationVersion = 0x60008;
// What the measurement results are handed with the reference, and as system value.
constexpr int c_nResultsApplication = 130;
constexpr int c_nSystemValue = 0;

} // namespace

// Page fields start null, which pageFor reads as "not made yet". A guard controller that can't be
// added is reported, and construction goes on.
CQuilletMeasController::CQuilletMeasController(CMainModel* pModel)
    : CMeasControllerBase(pModel), m_pDlgMeasPanel(nullptr), m_pDlgProfileSetup(nullptr),
      m_pDlgStringSetup(nullptr), m_pDlgParallelSetup(nullptr), m_pDlgRemark(nullptr),
      m_pDlgSinglePoint(nullptr), m_pCommandObserver(nullptr), m_bCalcPointResults(false),
      m_bPointStored(false), m_bParallelStart(true), m_bParallelContinue(true), m_pMapDelegate(nullptr) {
    if (!AddGuardController(TQuilletControllerId::MeasController, CreateMeasStartController())) {
        HAL_Assert("AddGuardController( TQuilletControllerId::MeasController, CreateMeasStartController() )",
                   0, 0, c_szSource, __LINE__);
    }
    // Made once here and attached later, when pageFor creates the measuring panel.
    m_pCommandObserver = new OBS::ObserverC<CQuilletMeasController>(this, &CQuilletMeasController::onCommand);
    m_pMapDelegate = new CQuilletMapDelegate(pModel);
}

CQuilletMeasController::~CQuilletMeasController() {
    // The observer must leave its subject before it is deleted, or the panel would notify a dead
    // object. The test covers an observer that has no subject.
    if (OBS::SubjectC* subject = m_pCommandObserver->GetSubject()) {
        subject->Detach(m_pCommandObserver);
    }
    delete m_pCommandObserver;
    // The pages go with the platform controller; the delegate forgets its page first.
    m_pMapDelegate->releaseMapDialog();
    delete m_pMapDelegate;
}

// ---- virtual operations of the measuring controllers ----

void CQuilletMeasController::onSinglePointResult(int, bool, const StringC&) {
    // Reaching this body is reported: a controller that opens the single point page has to
    // override the operation. The same holds for the parallel setup below.
    HAL_Assert("false", 0, 0, c_szSource, __LINE__);
}

void CQuilletMeasController::onParallelSetupClosed(int) {
    HAL_Assert("false", 0, 0, c_szSource, __LINE__);
}

// Does nothing by default, so the step width command of the panel has no effect beyond the refresh
// in onCommand.
void CQuilletMeasController::setStepWidthIndex(int) {}

// Called by showPage after a page is shown, so a controller that uses showPage needs its own
// version.
void CQuilletMeasController::arrangeFunctionKeys() {
    HAL_Assert("false", 0, 0, c_szSource, __LINE__);
}

// Hook for handing the map page to the delegate. showMeasPanel calls it after the rebuild, when
// the earlier page has been released.
void CQuilletMeasController::attachMap() {}

// Hook called after a profile or string setup is confirmed and the settings are saved, before the
// panel is shown again.
void CQuilletMeasController::onSetupChanged() {}

// Makes a setup page without keeping it; pageFor stores and registers it. For another page number
// the null result leaves the field empty, and showPage then stops.
GUI::BaseDialogC* CQuilletMeasController::newSetupPage(int page) {
    CMainModel* model = getMainModel();
    const int scanKind = getQuilletModel()->getScanKind();
    switch (page) {
        case PageProfileSetup:
            return new CQuilletDlgProfileSetup(model, scanKind, this);
        case PageStringSetup:
            return new CQuilletDlgStringSetup(model);
        case PageParallelSetup:
            return new CQuilletDlgParallelSetup(model, scanKind, m_bParallelStart, m_bParallelContinue);
        default:
            return nullptr;
    }
}

// ---- pages ----

GUI::BaseDialogC* CQuilletMeasController::pageFor(int page, int flag) {
    CMainModel* model = getMainModel();
    GUI::BaseDialogC* dialog = nullptr;
    bool made = false;
    // Creates a page if its field is null and otherwise reuses the one held. The flag records a
    // new page, so that one-time steps are not repeated on reuse.
    const auto makeOnce = [&](auto*& field, auto make) {
        if (!field) {
            field = make();
            made = field != nullptr;
        }
        dialog = field;
    };
    switch (page) {
        case PageMeasPanel:
            makeOnce(m_pDlgMeasPanel, [&] { return new CQuilletDlgMeasPanelBase(model, GetSurveyModel()); });
            if (!m_pDlgMeasPanel) {
                HAL_Assert("pDlg", 0, 0, c_szSource, __LINE__);
            } else if (made) {
                // Attached just when the panel is new; a second attachment on reuse would double
                // the registration.
                m_pDlgMeasPanel->getSubject()->Attach(m_pCommandObserver);
            }
            break;
        case PageProfileSetup:
            makeOnce(m_pDlgProfileSetup, [&] { return newSetupPage(page); });
            break;
        case PageStringSetup:
            makeOnce(m_pDlgStringSetup, [&] { return newSetupPage(page); });
            break;
        case PageParallelSetup:
            makeOnce(m_pDlgParallelSetup, [&] { return newSetupPage(page); });
            break;
        case PageRemark:
            makeOnce(m_pDlgRemark, [&] { return new CQuilletDlgRemark(model); });
            break;
        case PageSinglePoint:
            makeOnce(m_pDlgSinglePoint, [&] { return new CQuilletDlgSinglePoint(model, this); });
            break;
        default:
            break;
    }
    // A page is registered with the controller once, when made. The page returned may be new or
    // reused.
    if (made) {
        AddPage(page, dialog, flag);
    }
    return dialog;
}

// Creates the page if needed and rebuilds the panel's contents before it is shown. The function
// keys come last, when the page is on display.
void CQuilletMeasController::showPage(int page, int flag) {
    if (!pageFor(page, flag)) {
        return;
    }
    if (page == PageMeasPanel) {
        showMeasPanel();
    }
    ShowPage(page);
    arrangeFunctionKeys();
}

void CQuilletMeasController::showMeasPanel() {
    // The panel deletes its pages when it rebuilds them: the delegate lets go of the map page first.
    m_pMapDelegate->releaseMapDialog();
    m_pDlgMeasPanel->rebuildPages();
    attachMap();
}

// What is needed from a page is read before RemovePage, because the page must not be used
// afterwards. The field is then set to null, so pageFor makes a fresh page next time, and the
// panel comes back.
void CQuilletMeasController::OnDialogResult(int page, int result) {
    CMainModel* model = getMainModel();
    switch (page) {
        case PageProfileSetup:
        case PageStringSetup:
            // Any other result skips both the saving and the hook, yet the page is still removed.
            if (result == GUI::RESULT_OK) {
                model->saveSettings();
                onSetupChanged();
            }
            RemovePage(page);
            m_pDlgProfileSetup = nullptr;
            m_pDlgStringSetup = nullptr;
            showPage(PageMeasPanel);
            break;
        case PageParallelSetup:
            RemovePage(page);
            m_pDlgParallelSetup = nullptr;
            // The result is handed on before the panel is shown, so changes made by the override
            // are in place when the panel is rebuilt.
            onParallelSetupClosed(result);
            showPage(PageMeasPanel);
            break;
        case PageRemark:
            // The remark and its target are taken from the page while it still exists.
            if (result == GUI::RESULT_OK && m_pDlgRemark) {
                model->getDbAccess()->updateComment(m_pDlgRemark->isForPosition(), m_pDlgRemark->getRemark());
            }
            RemovePage(page);
            m_pDlgRemark = nullptr;
            showPage(PageMeasPanel);
            break;
        case PageSinglePoint: {
            // Both values are copied first, with false and an empty remark if no page is held. The
            // page itself stays until onSinglePointResult has returned.
            const bool measured = m_pDlgSinglePoint && m_pDlgSinglePoint->wasMeasured();
            const StringC remark = m_pDlgSinglePoint ? m_pDlgSinglePoint->getRemark() : StringC();
            onSinglePointResult(result, measured, remark);
            RemovePage(page);
            m_pDlgSinglePoint = nullptr;
            showPage(PageMeasPanel);
            break;
        }
        default:
            // The panel left with the back key ends the controller with its result.
            break;
    }
}

// ---- lifecycle ----

void CQuilletMeasController::start() {
    showPage(PageMeasPanel);
}

// Each activation begins a new position, so numbers and caches start over. The measurement
// configuration is set after the base class activation and takes its mode and flag from the model.
void CQuilletMeasController::OnActivate() {
    CQuilletModel* quillet = getQuilletModel();
    quillet->setParallelActive(false);
    CMeasControllerBase::OnActivate();
    setMeasConfig(3, quillet->measModeToEdmMode(), 0, quillet->getMeasConfigFlag(), 1);
    switchLaserOn();
    newPosition();
}

// The single point page stops observing before the base class closes the controller. The laser
// goes off here, as the counterpart to OnActivate.
void CQuilletMeasController::OnClose(int result) {
    if (m_pDlgSinglePoint) {
        m_pDlgSinglePoint->detachObservers();
    }
    TPI::LaserPointer::SwitchOff();
    CMeasControllerBase::OnClose(result);
}

// Takes the next position number and moves the counter on. With next number 7, the position
// becomes 7 and the counter 8, and the first stored point gets the id "ZEP_7_1_1".
void CQuilletMeasController::newPosition() {
    CQuilletModel* quillet = getQuilletModel();
    quillet->setPositionNumber(quillet->getNextPosNumber());
    quillet->setNextPosNumber(quillet->getNextPosNumber() + 1);
    quillet->setMeasNumber(1);
    quillet->setMeasInfoNumber(1);
    // Zero means nothing stored yet: setNextPointId raises the number before using it, and Store
    // looks for 0 to set up the application reference.
    quillet->setPointNumber(0);
    quillet->getPointCache().clear();
    quillet->getMeasCache().clear();
}

bool CQuilletMeasController::usePositioningOption() {
    return getQuilletModel()->isPositioningOption();
}

bool CQuilletMeasController::useDistanceOption() {
    return getQuilletModel()->isDistanceOption();
}

void CQuilletMeasController::switchLaserOn() {
    TPI::LaserPointer::SwitchOn();
}

void CQuilletMeasController::refreshActiveDialog() {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        dialog->RefreshValues();
    }
}

void CQuilletMeasController::OnMeasurementUpdate() {
    refreshActiveDialog();
}

// ---- commands of the panel ----

void CQuilletMeasController::onCommand(int command, int value) {
    switch (command) {
        case c_nCommandPageChanged:
            // Axis and profile results are computed only while the axis or the map tab is shown.
            m_bCalcPointResults = value != 0 && getMainModel()->getCurrentApplication() == c_nProfileScanning;
            refreshActiveDialog();
            break;
        case c_nCommandStepWidth:
            setStepWidthIndex(value);
            refreshActiveDialog();
            break;
        default:
            break;
    }
}

// ---- storing ----

bool CQuilletMeasController::Store() {
    // Two stores must succeed, the measurement and then its results, with the new point id set in
    // between. After that the attribute records are written. Failures past the model check go
    // through one helper that puts the model back.
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "Meas Store Enter\n");
    TBL::SurveyModelC* surveyModel = GetSurveyModel();
    if (!surveyModel) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "Store() returning FALSE (pModel==NULL)\n");
        return false;
    }
    CQuilletModel* quillet = getQuilletModel();
    // Copied before the model's comment may be emptied, since the copy is needed for the point
    // record and for restoring after a failure.
    const StringC comment = quillet->getComment();
    // A string point's comment goes with that one point.
    if (quillet->getScanKind() == c_nStringScan) {
        quillet->getComment() = StringC();
    }
    // What a failed store hands back: the comment, and the point number it raised.
    const auto fail = [&](bool numberRaised) {
        quillet->getComment() = comment;
        // Taking the number back lets a retry use the same id. If point 5 fails after the raise,
        // the number returns to 4 and the next attempt is 5 again.
        if (numberRaised) {
            quillet->setPointNumber(static_cast<short>(quillet->getPointNumber() - 1));
        }
        return false;
    };

    TBL::MeasResultsC* results = GetMeasResults();
    results->SetSystemValue(c_nSystemValue);
    // True for the first point of a position's first measurement. The test has to come before
    // setNextPointId, which turns 0 into 1.
    if (quillet->getMeasNumber() == 1 && quillet->getPointNumber() == 0) {
        ODM::DbApplicationRefC reference(c_szApplicationName, c_nApplicationKind, c_nApplicationNumber,
                                         c_nApplicationVersion);
        getMainModel()->getDbAccess()->setApplicationInstance(reference);
        results->SetApplication(c_nResultsApplication, reference);
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "Appl Ref created\n");
        reference.Release();
    }
    if (!TBL::MeasurementC::Store()) {
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "TBL::MeasurementC::Store() FAILED!\n");
        // The point number has not been raised yet, so just the comment is restored.
        return fail(false);
    }
    setNextPointId();
    // The id is read back from the survey model, and an empty one stops the store before results
    // are written.
    if (surveyModel->GetPointId().IsEmpty()) {
        HAL_Assert("false", 0, 0, c_szSource, __LINE__);
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "Store() returning FALSE (empty point id)\n");
        return fail(true);
    }
    results->SetDateTime(GUI::GetCurrentDateTime());
    if (!results->Store()) {
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "GetMeasResults()->Store() FAILED!\n");
        return fail(true);
    }
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "GetMeasResults()->Store() SUCCESS!\n");
    // Set after both stores have succeeded, so a failed attempt leaves the flag as it was.
    m_bPointStored = true;
    showMessage(c_nTextPointStored);
    // Gets the saved copy, because the model's own comment is already empty for a string scan. It
    // runs before Finish and uses the technical point of the results.
    storeResults(comment);
    results->Finish();
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "Store() returning TRUE\n");
    return true;
}

// Raises the number first and then builds the id from position, measurement and point. Position 3,
// measurement 1 and old number 4 give "ZEP_3_1_5".
void CQuilletMeasController::setNextPointId() {
    CQuilletModel* quillet = getQuilletModel();
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "Set Point ID Old: %d\n", quillet->getPointNumber());
    quillet->setPointNumber(static_cast<short>(quillet->getPointNumber() + 1));
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "Set Point ID New: %d\n", quillet->getPointNumber());
    const StringC pointId = StringC::Format(L"ZEP_%d_%d_%d", quillet->getPositionNumber(),
                                            quillet->getMeasNumber(), quillet->getPointNumber());
    GetSurveyModel()->SetPointId(pointId);
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "GetSurveyModel()->SetPointId(strPointID)\n");
}

// Writes the records from the outermost level inwards, using the number already raised by
// setNextPointId. Point 1 of measurement 1 writes position, measurement and point records; point 1
// of measurement 2 skips the position; point 2 writes the point record alone.
void CQuilletMeasController::storeResults(const StringC& comment) {
    using namespace ORXApplicationsData;
    const CQuilletModel* quillet = getQuilletModel();
    CDbAccess* access = getMainModel()->getDbAccess();
    TBL::MeasResultsC* results = GetMeasResults();
    const int position = quillet->getPositionNumber();
    const int measurement = quillet->getMeasNumber();
    const int point = quillet->getPointNumber();
    if (point == 1 && measurement == 1) {
        // The model's plain numbers are cast straight to the data enumerations, so the values on
        // both sides must agree.
        access->storePosInfoAttributes(results->GetTechnicalPoint(), position,
                                       static_cast<TPosMethod::Type>(quillet->getSetupMode()), StringC(),
                                       static_cast<TMeasMethod::Type>(quillet->getScanKind()),
                                       getQuilletModel()->getSurveyor(), false);
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "storePosInfoAttributes\n");
    }
    if (point == 1) {
        access->storeMeasInfoAttributes(results->GetTechnicalPoint(), quillet->getMeasInfoNumber(),
                                        measurement, StringC(), position);
        UTL_Trace(c_szSource, __LINE__, c_nLevel, "storeMeasInfoAttributes\n");
    }
    // A correction value belongs to a string scan; for other kinds 0.0 is stored, while the
    // correction type is written as the model holds it.
    const bool stringScan = quillet->getScanKind() == c_nStringScan;
    access->storeQuilletMeasPointAttributes(results->GetTechnicalPoint(), measurement, point, comment,
                                            quillet->getSinglePoint(),
                                            static_cast<TCorrection::Type>(quillet->getCorrectionType()),
                                            stringScan ? quillet->getCorrectionValue() : 0.0);
    UTL_Trace(c_szSource, __LINE__, c_nLevel, "storeQuilletMeasPointAttributes\n");
}

} // namespace ORXApplications
