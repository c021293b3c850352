/*
 * Runs the station setup as a wizard of numbered pages: targets are measured, matched with control
 * points, turned into a position by resection, checked, and set on the instrument. showPage
 * creates a page and starts its work, the page closes with a command, and OnDialogResult chooses
 * the next page from it. Distances and telescope movements finish later in onDistanceDone and
 * onPositioningDone, which check the current page before acting. Measurements, matching and
 * resection result are shared through the setup model, while the controller keeps the first record
 * of a two-face pair. The start mode decides where the wizard begins and returns to.
 */
#include "ORX_SetupController.h"

#include "ORX_AppTexts.h"
#include "ORX_DbAccess.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_SetupDlgConfiguration.h"
#include "ORX_SetupDlgMeasuring.h"
#include "ORX_SetupDlgMeasuringAutomatic.h"
#include "ORX_SetupDlgWizardPageCalculate.h"
#include "ORX_SetupDlgWizardPageMeasure.h"
#include "ORX_SetupDlgWizardPageMeasureAutomatic.h"
#include "ORX_SetupDlgWizardPageSetPosition.h"
#include "ORX_SetupDlgWizardPageVerifyPointID.h"
#include "ORX_SetupDlgWizardPageVerifyPosition.h"
#include "ORX_SetupLogWriters.h"
#include "ORX_SetupMenu.h"
#include "ORX_SetupModel.h"
#include "ORX_SetupPageTools.h"

#include "AblApplication.h"
#include "AblGuard.h"
#include "AblLookup.h"
#include "AblStation.h"
#include "GmpAngles.h"
#include "GmpCombineFaces.h"
#include "GmpDateTime.h"
#include "GuiBusyIndicator.h"
#include "GuiDateTime.h"
#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "HalAssert.h"
#include "OdmReferences.h"
#include "TblMeasurement.h"
#include "TblSurveyModel.h"
#include "TpiFacade.h"
#include "TpiMeasConfig.h"
#include "TpiObservation.h"

#include "CalculationResults.h"
#include "ProjectHelper.h"
#include "TunnelmeterHelper.h"

#include <CalculationTypes.h>
#include <PointDetermination.h>
#include <Resection.h>
#include <Utilities.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetupController";
// Angles in this controller are in radians. A full circle of 400 gon is 2π, so c_dPi / 400.0 is
// about 0.00785, the half gon used as face limit.
constexpr double c_dPi = 3.141592653589793;

// Point identification: largest differences of distances and heights (metres), and of the tilt.
constexpr double c_dIdentificationDistanceTolerance = 0.1;
constexpr double c_dIdentificationHeightTolerance = 0.05;
constexpr double c_dIdentificationTiltTolerance = 1.0;

// Targets closer than this (metres) are one target.
constexpr double c_dDuplicateDistance = 0.05;
// The newest target this close to the first one in Hz (radians) closes the search circle.
constexpr double c_dCircleClosedHz = 0.01;
// Limits of the two-face averaging: Hz and V differences (0.5 gon each), then distance and the two
// further limits of the platform's combination.
constexpr double c_dFaceLimitHz = c_dPi / 400.0;
constexpr double c_dFaceLimitV = c_dPi / 400.0;
constexpr double c_dFaceLimitDistance = 0.5;
constexpr double c_dFaceLimit4 = 0.005;
constexpr double c_dFaceLimit5 = 0.01;

constexpr int c_nTargetSearch = 26;
constexpr int c_nMenuSelection = GUI::MENU_CHOSEN;

constexpr int c_nStartFromMainMenu = 3;
constexpr int c_nStartForProfileScan = 1;
constexpr int c_nStartForSetout = 2;
// The owners' ids for the controller switch.
constexpr int c_nProfileScanOwner = 0;
constexpr int c_nSetoutOwner = 1;

// Measuring modes of the settings.
constexpr int c_nMeasModeReflectorless = 1;

constexpr int c_nCaptionMeasure = 245;
constexpr int c_nCaptionCalculate = 246;
constexpr int c_nCaptionVerifyPosition = 248;
constexpr int c_nCaptionVerifyPointId = 249;
constexpr int c_nTextTargetDuplicate = 259;
constexpr int c_nTextTargetStored = 260;
constexpr int c_nTextDistanceFailed = 261;
constexpr int c_nTextMeasureAgain = 262;

constexpr int c_nMaxControlPoints = 500;
constexpr int c_nTextControlPointsRead = 257;
constexpr int c_nTextTooFewControlPoints = 258;
constexpr int c_nTextTooManyControlPoints = 265;
constexpr int c_nTextPositionSet = 256;

const wchar_t* const c_wszNoTarget = L"UNDEFINED";

// A standard deviation is accepted when it is a number not above its tolerance; NaN and infinity
// never are.
bool isWithin(double deviation, double tolerance) {
    // The limit itself still passes: a deviation of 0.01 against a tolerance of 0.01 is accepted.
    return std::isfinite(deviation) && deviation <= tolerance;
}

void showModal(int type, int number, int buttons, const StringC& text) {
    // The pointer owns the dialog until DoModal has returned and then deletes it.
    std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(type, number, buttons, text));
    dialog->DoModal();
}

void showTargetMessage(const StringC& text) {
    showModal(3, 6863, 2, text);
}

// The number n of an id "MEAS_n"; ids of another form count as 0.
long measurementNumber(const StringC& id) {
    // For "MEAS_10" the first digit is at index 5, so the conversion starts at "10" and gives 10.
    // Comparing numbers instead of text is what lets isSearchCircleClosed put MEAS_9 before
    // MEAS_10.
    const std::wstring text = id.StdString();
    const std::size_t digits = text.find_first_of(L"0123456789");
    return digits == std::wstring::npos ? 0 : std::wcstol(text.c_str() + digits, nullptr, 10);
}

ORX::Calculations::Point3D localPoint(double hz, double v, double distance) {
    // Converts angles and slope distance to a Cartesian point in the instrument's own frame, so
    // that two targets can be compared by the metres between them. Points from different
    // instrument positions are not comparable this way.
    return ORX::Calculations::Utilities::convertToLocalCoordinates(
        ORX::Calculations::MeasurementPolar(hz, v, distance));
}

// The backsight observation of the station record, read at the horizontal angle `hz` now; fields 4 to
// 6 come from the instrument's measurement configuration.
TPI::StationObservationC backsightObservation(const TPI::MeasConfigC& config, double hz) {
    // The record is built purely by the order of the Append calls, so adding, dropping or moving
    // one shifts the meaning of the fields behind it. edmMode is fetched because GetFieldValues
    // delivers three values together; it is not put into the record.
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
    // A fixed quarter circle; of the instrument's current angles only hz enters the record.
    observation.AppendDouble(c_dPi / 2);
    observation.AppendBool(false);
    observation.AppendInt(0);
    observation.AppendInt(0);
    observation.AppendInt(0);
    return observation;
}

} // namespace

// Starts with no pages and no valid station. The menu observer is created here but attached in
// showPage(0), because the menu it listens to does not exist yet. The setup model must already be
// reachable, since the start of the setup is logged at the end.
CSetupController::CSetupController(CMainModel* pModel, int startMode)
    : CMeasControllerBase(pModel), m_startMode(startMode), m_pMenu(nullptr), m_lastMenuEntry(0),
      m_pDlgConfiguration(nullptr), m_pPageMeasure(nullptr), m_pPageMeasureAutomatic(nullptr),
      m_pDlgMeasuring(nullptr), m_pDlgMeasuringAutomatic(nullptr), m_pPageCalculate(nullptr),
      m_pPageVerifyPosition(nullptr), m_pPageVerifyPointId(nullptr), m_pPageSetPosition(nullptr),
      m_bStationValid(false), m_bStationingValid(false), m_stationing(0.0), m_firstTargetHz(0.0) {
    if (!AddGuardController(TSetupControllerId::SetupController, CreateMeasStartController())) {
        HAL_Assert("AddGuardController( TSetupControllerId::SetupController, CreateMeasStartController() )",
                   0, 0, c_szSource, 69);
    }
    SetTitle(StringC(15700, 223));
    m_pMenuObserver.reset(new OBS::ObserverC<CSetupController>(this, &CSetupController::onMenuSelection));
    logSetupStarted(*getSetupModel());
}

// Clears the model's measurements, so the model has to outlive this controller. The observer is
// detached before it is destroyed, since the menu's subject would otherwise keep a pointer to a
// deleted object. GetSubject returning null means there is nothing to detach.
CSetupController::~CSetupController() {
    resetMeasurements();
    if (OBS::SubjectC* subject = m_pMenuObserver->GetSubject()) {
        subject->Detach(m_pMenuObserver.get());
    }
    m_pMenuObserver.reset();
}

// Both spellings return the same m_notifier, through which finishSetup tells the owner that the
// position has been set.
OBS::SubjectC* CSetupController::getSubject() {
    return &m_notifier;
}

OBS::SubjectC* CSetupController::GetSubject() {
    return &m_notifier;
}

// Lifecycle.

void CSetupController::OnActivate() {
    // The indicator lives until the end of the function and so covers reading the control points
    // and loading the settings and project.
    GUI::BusyIndicatorC busy;
    CMeasControllerBase::OnActivate();
    readControlPoints();
    checkNumberOfControlPoints();
    CMainModel* model = getMainModel();
    model->loadSettings();
    model->loadStoredProject();
}

// From the main menu the wizard opens with its menu. The other start modes go straight to
// measuring: page 3 for automatic search, page 2 for aiming by hand. The laser pointer is switched
// on for the menu and for manual aiming, but not for the automatic page.
void CSetupController::start() {
    if (m_startMode == c_nStartFromMainMenu) {
        showPage(0);
        TPI::LaserPointer::SwitchOn();
    } else if (getSetupModel()->isAutomaticMode()) {
        showPage(3);
    } else {
        showPage(2);
        TPI::LaserPointer::SwitchOn();
    }
}

// Settings are saved whatever the result was, and the pointer is switched off before the result is
// passed on to Close.
void CSetupController::OnSubControllerClosed(int, int result) {
    getMainModel()->saveSettings();
    TPI::LaserPointer::SwitchOff();
    // The closing step of the measuring base runs when the controller ends.
    Close(result);
}

void CSetupController::OnF1Pressed() {
    // The page index is tested as well because m_pMenu keeps its value after another page has been
    // shown.
    if (m_pMenu && GetCurrentPageIndex() == 0) {
        m_pMenu->StoreValues();
    }
}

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

// Replaces the model's control points with those of the control job. If reading fails, the list is
// emptied first, so the model ends up with no points rather than with some of them or the earlier
// ones, and the message then reports 0. The x, y and z of a point become east, north and
// elevation.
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

// Warns but stops nothing; the wizard goes on after the message. Having fewer points than the
// setup needs is tested first, so one message at most appears. A count of 500 is still accepted,
// 501 brings the second message.
void CSetupController::checkNumberOfControlPoints() {
    const CSetupModel* model = getSetupModel();
    const int count = model->getNumberOfControlPoints();
    if (count < model->getNumberOfPoints()) {
        showModal(3, 6858, 2, getAppText(c_nTextTooFewControlPoints));
    } else if (count > c_nMaxControlPoints) {
        showModal(3, 6858, 2, getAppText(c_nTextTooManyControlPoints));
    }
}

// These four belong together. Ids start again at MEAS_0 after clearing, so a matching left behind
// would pair new targets with old control points, and a leftover first-face record would be
// averaged with a different target. Control points and the last resection result stay in the
// model.
void CSetupController::resetMeasurements() {
    CSetupModel* model = getSetupModel();
    model->clearMeasurements();
    model->clearMatching();
    m_pFirstMeasOfTwoFaceMeasurement.reset();
    m_bStationValid = false;
}

// Pages.

void CSetupController::showPage(int index) {
    if (index < 0 || index > 9) {
        HAL_Assert("false", 0, 0, c_szSource, 456);
        return;
    }
    // A page is built anew each time it is shown, so an earlier one under the same index has to go
    // first. The member pointer of that page is replaced below and must not be used between these
    // two steps.
    if (GetPage(index)) {
        RemovePage(index);
    }
    CMainModel* model = getMainModel();
    GUI::BaseDialogC* page = nullptr;
    switch (index) {
        case 0:
            page = m_pMenu = new CSetupMenu(model);
            break;
        case 1:
            page = m_pDlgConfiguration = new CSetupDlgConfiguration(model);
            break;
        case 2:
            page = m_pPageMeasure = new CSetupDlgWizardPageMeasure(model, c_nCaptionMeasure);
            break;
        case 3:
            page = m_pPageMeasureAutomatic = new CSetupDlgWizardPageMeasureAutomatic(model);
            break;
        case 4:
            page = m_pPageCalculate = new CSetupDlgWizardPageCalculate(model, c_nCaptionCalculate);
            break;
        case 5:
            page = m_pDlgMeasuring = new CSetupDlgMeasuring(model);
            break;
        case 6:
            page = m_pDlgMeasuringAutomatic = new CSetupDlgMeasuringAutomatic(model);
            break;
        case 7:
            page = m_pPageVerifyPosition =
                new CSetupDlgWizardPageVerifyPosition(model, c_nCaptionVerifyPosition);
            break;
        case 8:
            page = m_pPageVerifyPointId =
                new CSetupDlgWizardPageVerifyPointID(model, c_nCaptionVerifyPointId);
            break;
        default:
            // The range test at the top leaves only index 9 for this branch. The page is told
            // whether the calculated station passed, since it is also reached directly after a
            // failed calculation.
            page = m_pPageSetPosition = new CSetupDlgWizardPageSetPosition(model, m_bStationValid);
            break;
    }
    // The page is added and shown before the work in the second switch starts. That order matters
    // for pages 5 and 6, because results arriving while another page is current are dropped.
    AddPage(index, page);
    ShowPage(index);

    const CSetupModel* setup = getSetupModel();
    switch (index) {
        case 0:
            // Each new menu has its own subject, so the observer is attached every time; without
            // this, selections would not reach onMenuSelection. The entry chosen last is
            // highlighted again.
            m_pMenu->GetSubject()->Attach(m_pMenuObserver.get());
            m_pMenu->SetActiveEntry(m_lastMenuEntry);
            break;
        case 2:
            m_pPageMeasure->setProgress(setup->getNumberOfMeasurements(), setup->getNumberOfPoints());
            break;
        case 4:
            m_pPageCalculate->setNumberOfMeasurements(setup->getNumberOfMeasurements());
            break;
        case 5:
            // Measuring starts as soon as the page is up, without a further key; false means the
            // first or only face.
            measureTarget(false);
            break;
        case 6:
            // Starts the search loop: levelling the telescope leads to onPositioningDone, which
            // searches and measures, and each accepted target levels it again.
            aimHorizontally();
            break;
        case 7: {
            const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
            // Without a project this call leaves m_bStationingValid as it was, so the flag is
            // combined with projectSet below. The tunnel metre setting is likewise asked for only
            // when a project is set.
            calculateStationStationing();
            const bool projectSet = project->projectIsSet();
            m_pPageVerifyPosition->setStationing(m_bStationingValid && projectSet, m_stationing,
                                                 projectSet &&
                                                     project->tunnelmeterHelper().is3dTunnelMeterUsed());
            break;
        }
        case 8: {
            // The page shows the control point matched to the last target while the telescope
            // turns to that target, so the user can compare the id with the point in sight.
            StringC id;
            getLastTargetPointId(id);
            m_pPageVerifyPointId->setPointId(id);
            GUI::BusyIndicatorC busy;
            aimAtLastTarget();
            break;
        }
        default:
            break;
    }
}

// The command becomes the dialog's result and comes back through OnDialogResult, which is how
// measuring callbacks and menu selections move the wizard on. Without an active dialog nothing
// happens.
void CSetupController::endActivePage(int command) {
    if (GUI::BaseDialogC* dialog = GetActiveDialog()) {
        dialog->Close(command);
    }
}

// Notifications other than a chosen entry are ignored. The entry is remembered before the page
// closes, so that the next menu opens with it highlighted.
void CSetupController::onMenuSelection(int command, int) {
    if (command != c_nMenuSelection || !m_pMenu) {
        return;
    }
    switch (m_pMenu->GetActiveEntry()) {
        case 0:
            m_lastMenuEntry = 0;
            endActivePage(TSetupCommand::OpenConfiguration);
            break;
        case 1:
            m_lastMenuEntry = 1;
            endActivePage(TSetupCommand::StartSetup);
            break;
        default:
            HAL_Assert("false", 0, 0, c_szSource, 478);
            break;
    }
}

// The flow of the wizard.

bool CSetupController::isClosingResult(int result) {
    // OK is among the leaving results, so a handler that gives OK a meaning of its own must test
    // for it before calling this, as dialogResultOfConfiguration does.
    return result == GUI::RESULT_OK || result == GUI::RESULT_CANCEL || result == GUI::RESULT_ABORT;
}

void CSetupController::OnDialogResult(int page, int result) {
    switch (page) {
        case 0:
            dialogResultOfMenu(result);
            break;
        case 1:
            dialogResultOfConfiguration(result);
            break;
        case 2:
        case 3:
            // Both measuring start pages leave the setup in the same way but accept only their own
            // command: StartSearch coming from page 2 ends in the assertion.
            if (page == 2 && result == TSetupCommand::MeasureTarget) {
                showPage(5);
            } else if (page == 3 && result == TSetupCommand::StartSearch) {
                showPage(6);
            } else if (isClosingResult(result)) {
                leaveSetup();
            } else {
                HAL_Assert("false", 0, 0, c_szSource, page == 2 ? 177 : 190);
            }
            break;
        case 4:
            dialogResultOfCalculation(result);
            break;
        case 5:
            dialogResultOfMeasuring(result);
            break;
        case 6:
            dialogResultOfSearching(result);
            break;
        case 7:
        case 8:
            dialogResultOfVerification(page, result);
            break;
        case 9:
            dialogResultOfSetPosition(result);
            break;
        default:
            HAL_Assert("false", 0, 0, c_szSource, 313);
            break;
    }
}

void CSetupController::dialogResultOfMenu(int result) {
    if (result == TSetupCommand::OpenConfiguration) {
        showPage(1);
    } else if (result == TSetupCommand::StartSetup) {
        // The separator and the options are logged before the first target, so each run in the log
        // begins with the settings it used.
        CSetupModel& model = *getSetupModel();
        logSetupSeparator(model);
        logSetupOptions(model);
        showPage(model.isAutomaticMode() ? 3 : 2);
    } else if (isClosingResult(result)) {
        getMainModel()->saveSettings();
    } else {
        HAL_Assert("false", 0, 0, c_szSource, 150);
    }
}

void CSetupController::dialogResultOfConfiguration(int result) {
    // OK has to be tested before isClosingResult, which also accepts it. Only this branch saves;
    // cancel and abort return to the menu without saving.
    if (result == GUI::RESULT_OK) {
        getMainModel()->saveSettings();
        showPage(0);
    } else if (isClosingResult(result)) {
        showPage(0);
    } else {
        HAL_Assert("false", 0, 0, c_szSource, 164);
    }
}

void CSetupController::dialogResultOfMeasuring(int result) {
    if (result == TSetupCommand::TargetMeasured) {
        // TargetMeasured also arrives after a failed distance or a duplicate, so the stored count
        // decides, not the command. With three points required and two stored, a duplicate leads
        // back to page 2, and the third stored target leads to page 4.
        showPage(getSetupModel()->getNumberOfMeasurements() >= getSetupModel()->getNumberOfPoints() ? 4 : 2);
    } else if (isClosingResult(result)) {
        stopMeasuring();
        showPage(2);
    } else {
        HAL_Assert("false", 0, 0, c_szSource, 210);
    }
}

void CSetupController::dialogResultOfSearching(int result) {
    if (result == TSetupCommand::SearchFinished) {
        // The search ends when it comes round to known targets, which can happen before enough
        // have been found. In that case leaveSetup discards what was stored.
        if (getSetupModel()->getNumberOfMeasurements() >= getSetupModel()->getNumberOfPoints()) {
            showPage(4);
        } else {
            showTargetMessage(StringC(L"Not enough targets found!"));
            leaveSetup();
        }
    } else if (result == TSetupCommand::RestartSearch) {
        // Showing the page again restarts the loop without clearing the model, so targets found
        // before a failed distance still count.
        showPage(6);
    } else if (isClosingResult(result)) {
        stopMeasuring();
        leaveSetup();
    } else {
        HAL_Assert("false", 0, 0, c_szSource, 239);
    }
}

void CSetupController::dialogResultOfCalculation(int result) {
    if (result == TSetupCommand::CalculateStation) {
        bool valid = false;
        {
            // The inner block ends the busy indicator before the next page is shown.
            GUI::BusyIndicatorC busy;
            valid = calculateStation();
        }
        // A valid station goes through the two verification pages, 7 and 8. Otherwise they are
        // skipped and page 9 opens with the station marked as not valid.
        showPage(valid ? 7 : 9);
    } else if (isClosingResult(result)) {
        leaveSetup();
    } else {
        HAL_Assert("false", 0, 0, c_szSource, 261);
    }
}

void CSetupController::dialogResultOfVerification(int page, int result) {
    if (result == TSetupCommand::Confirmed) {
        // Confirming page 7 leads to 8, and confirming 8 leads to 9, so the page numbers must stay
        // consecutive.
        showPage(page + 1);
    } else if (result == TSetupCommand::LeaveSetup || isClosingResult(result)) {
        leaveSetup();
    } else {
        HAL_Assert("false", 0, 0, c_szSource, page == 7 ? 274 : 287);
    }
}

void CSetupController::dialogResultOfSetPosition(int result) {
    if (result == TSetupCommand::SetPosition) {
        const bool set = setInstrumentPosition();
        if (set) {
            showText(getAppText(c_nTextPositionSet));
        }
        // The setup ends here whether or not the position could be set; the flag only decides if
        // the owner is notified.
        finishSetup(set);
    } else if (result == TSetupCommand::LeaveSetup || isClosingResult(result)) {
        leaveSetup();
    } else {
        HAL_Assert("false", 0, 0, c_szSource, 309);
    }
}

// The way out without a new position: measured data is dropped and control goes to the menu or
// back to the owner that started the setup. No notification is sent, which is the difference from
// finishSetup after a success.
void CSetupController::leaveSetup() {
    resetMeasurements();
    switch (m_startMode) {
        case c_nStartFromMainMenu:
            showPage(0);
            break;
        case c_nStartForProfileScan:
            ABL::SwitchController(c_nProfileScanOwner, false);
            break;
        case c_nStartForSetout:
            ABL::SwitchController(c_nSetoutOwner, false);
            break;
        default:
            HAL_Assert("false", 0, 0, c_szSource, 334);
            break;
    }
}

// The reset clears measurements and matching, so anything that needs them has to be done before
// this call. Started from the main menu, the setup returns to its menu without a notification.
void CSetupController::finishSetup(bool success) {
    resetMeasurements();
    switch (m_startMode) {
        case c_nStartFromMainMenu:
            showPage(0);
            break;
        case c_nStartForProfileScan:
        case c_nStartForSetout:
            // The switch ends this controller only after the running handler, so the owner hears of
            // the position first.
            ABL::SwitchController(
                m_startMode == c_nStartForProfileScan ? c_nProfileScanOwner : c_nSetoutOwner, false);
            if (success) {
                m_notifier.Notify(TSetupCommand::SetPosition, 1);
            }
            break;
        default:
            HAL_Assert("false", 0, 0, c_szSource, 370);
            break;
    }
}

// Measuring.

bool CSetupController::isMeasuringPageShown() const {
    // Page 5 is the manual measurement and page 6 the automatic search; onDistanceDone accepts
    // results for these two.
    const int page = GetCurrentPageIndex();
    return page == 5 || page == 6;
}

void CSetupController::stopMeasuring() {
    // Nothing is stopped unless a distance or a movement is still pending.
    if (isDistancePending() || isPositioningPending()) {
        stopAll();
    }
}

// Sets up the distance meter and starts one measurement; the result arrives in onDistanceDone.
// With secondFace false it measures where the telescope points. With true it first turns to the
// same target in the other face, which needs the first record that takeMeasurement has just kept.
void CSetupController::measureTarget(bool secondFace) {
    CSetupModel* model = getSetupModel();
    if (!model) {
        HAL_Assert("pSU", 0, 0, c_szSource, 735);
        return;
    }
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, c_szSource, 739);
    }
    // Every mode except reflectorless measures to a prism: the configured reflector is set and the
    // laser pointer is switched off for the measurement. onDistanceDone switches it on again in
    // manual mode.
    if (model->getMeasMode() != c_nMeasModeReflectorless) {
        setMeasConfig(TPI::EDM_TYPE_PRISM, 1, 1, true, 1);
        setReflector(model->getReflector());
        TPI::LaserPointer::SwitchOff();
    } else {
        setMeasConfig(TPI::EDM_TYPE_REFLECTORLESS, 1, 0, true, 1);
    }
    if (!secondFace) {
        measDistance();
        return;
    }
    GUI::BusyIndicatorC busy;
    if (!m_pFirstMeasOfTwoFaceMeasurement) {
        HAL_Assert("m_pFirstMeasOfTwoFaceMeasurement != 0", 0, 0, c_szSource, 757);
        return;
    }
    // The same target in the other face lies half a circle further in Hz and at the full circle
    // minus V. Example: Hz 5.0 and V 1.5 become Hz 1.858 (8.142 less 2π) and V 4.783. Applying it
    // to a face-two record leads back to face one, so either face may come first.
    const double hz = GMP::AngleRange0To2Pi(m_pFirstMeasOfTwoFaceMeasurement->GetHz() + c_dPi);
    const double v = 2.0 * c_dPi - m_pFirstMeasOfTwoFaceMeasurement->GetV();
    positionAndMeasDistance(hz, v);
}

// Receives the end of every distance measurement, including the second of a two-face pair, and
// hands it to the manual or automatic branch.
void CSetupController::onDistanceDone(int returnCode) {
    // A distance of a page the user has left counts no more.
    if (!isMeasuringPageShown()) {
        return;
    }
    const bool automatic = getSetupModel()->isAutomaticMode();
    if (returnCode != TBL::RC_OK) {
        onDistanceFailed();
        // After a failure the automatic mode shows the search page again, while the manual mode
        // closes as if measured and lets the stored count choose the next page.
        endActivePage(automatic ? TSetupCommand::RestartSearch : TSetupCommand::TargetMeasured);
        return;
    }
    if (automatic) {
        onAutomaticDistanceDone();
    } else {
        TPI::LaserPointer::SwitchOn();
        onManualDistanceDone();
    }
}

void CSetupController::onDistanceFailed() {
    showText(getAppText(c_nTextDistanceFailed));
    // Drops a waiting first-face record, so the next distance starts a new pair instead of being
    // averaged with the target that failed.
    m_pFirstMeasOfTwoFaceMeasurement.reset();
    showTargetMessage(getAppText(c_nTextMeasureAgain));
}

// Delivers a finished target, averaged from both faces if that mode is on. False has two meanings,
// which callers tell apart by m_pFirstMeasOfTwoFaceMeasurement: still set means the second face is
// being measured, empty means the two records could not be combined.
bool CSetupController::takeMeasurement(TPI::MeasDataC& measurement) {
    measurement = GetSurveyModel()->GetCurrentMeasData();
    if (!getSetupModel()->isTwoFacesMode()) {
        return true;
    }
    if (!m_pFirstMeasOfTwoFaceMeasurement) {
        // The first record must be kept before measureTarget(true) is called, because the angles
        // of the second face are computed from it.
        m_pFirstMeasOfTwoFaceMeasurement.reset(new TPI::MeasDataC(measurement));
        measureTarget(true);
        return false;
    }
    // The records go to the averaging by the face they were measured in: the first one is in face two
    // when the telescope was there (the search goes on in the face of the last target, and a hand aims in
    // the telescope's face). The average is a face-one record either way, like every other target.
    const bool firstInFaceTwo = m_pFirstMeasOfTwoFaceMeasurement->GetFace() == 2;
    const TPI::MeasDataC& faceTwo = firstInFaceTwo ? *m_pFirstMeasOfTwoFaceMeasurement : measurement;
    const TPI::MeasDataC& faceOne = firstInFaceTwo ? measurement : *m_pFirstMeasOfTwoFaceMeasurement;
    TPI::MeasDataC combined;
    int status = 0;
    const bool joined = GMP::CombineFaces(faceTwo, faceOne, status, c_dFaceLimitHz, c_dFaceLimitV,
                                          c_dFaceLimitDistance, c_dFaceLimit4, c_dFaceLimit5, combined);
    // faceOne or faceTwo refers to this record, so it can be released only after the combination.
    // Releasing it also on failure is what tells the callers that no second face is pending.
    m_pFirstMeasOfTwoFaceMeasurement.reset();
    measurement = combined;
    return joined;
}

// Compares in space rather than by angles, so the limit is the same number of metres at any range.
// On level sights of 10 m, two targets 0.004 rad apart in Hz are about 0.04 m apart and count as
// one; at 0.006 rad they are about 0.06 m apart and count as two.
bool CSetupController::isDuplicateTarget(double hz, double v, double distance) const {
    const ORX::Calculations::Point3D target = localPoint(hz, v, distance);
    const CSetupModel& model = *getSetupModel();
    for (const StringC& id : model.getMeasurementIds()) {
        const TPI::MeasDataC& stored = model.getMeasurement(id);
        const ORX::Calculations::Point3D other =
            localPoint(stored.GetHz(), stored.GetV(), stored.GetSlopeDistance());
        if (ORX::Calculations::Utilities::distance3dBetween(target, other) < c_dDuplicateDistance) {
            return true;
        }
    }
    return false;
}

void CSetupController::storeMeasurement(const TPI::MeasDataC& measurement) {
    CSetupModel& model = *getSetupModel();
    // The number is the count before storing, so the first target is MEAS_0, while the message
    // afterwards shows the new count, 1. Ids stay unique as long as measurements are cleared all
    // together; removing a single one would let a number repeat.
    model.setMeasurement(StringC(L"MEAS_" + std::to_wstring(model.getNumberOfMeasurements())), measurement);
    showText(StringC(getAppText(c_nTextTargetStored).StdString() + L" (" +
                     std::to_wstring(model.getNumberOfMeasurements()) + L")"));
}

// Each outcome other than a pending second face closes the page with TargetMeasured; whether the
// target was stored shows only in the model's count.
void CSetupController::onManualDistanceDone() {
    TPI::MeasDataC measurement;
    if (!takeMeasurement(measurement)) {
        if (m_pFirstMeasOfTwoFaceMeasurement) {
            return; // face two is being measured
        }
        onDistanceFailed();
    } else if (isDuplicateTarget(measurement.GetHz(), measurement.GetV(), measurement.GetSlopeDistance())) {
        showTargetMessage(getAppText(c_nTextTargetDuplicate));
    } else {
        storeMeasurement(measurement);
    }
    endActivePage(TSetupCommand::TargetMeasured);
}

// Takes one target of the search loop and either ends the search, restarts it after a failed
// combination, or stores the target and levels the telescope for the next search.
void CSetupController::onAutomaticDistanceDone() {
    TPI::MeasDataC measurement;
    if (!takeMeasurement(measurement)) {
        if (m_pFirstMeasOfTwoFaceMeasurement) {
            return; // face two is being measured
        }
        onDistanceFailed();
        endActivePage(TSetupCommand::RestartSearch);
        return;
    }
    // Meeting a stored target again means the search has come round, so here a duplicate ends the
    // search instead of bringing a message as in manual mode.
    if (isDuplicateTarget(measurement.GetHz(), measurement.GetV(), measurement.GetSlopeDistance()) ||
        isSearchCircleClosed()) {
        endActivePage(TSetupCommand::SearchFinished);
        return;
    }
    // Has to be read before storing, which raises the count to 1. The Hz kept for the first target
    // is the reference for the circle test.
    const bool first = getSetupModel()->getNumberOfMeasurements() == 0;
    storeMeasurement(measurement);
    if (first) {
        m_firstTargetHz = measurement.GetHz();
    }
    // Continues the loop; onPositioningDone takes over once the telescope is level.
    aimHorizontally();
}

// Brings a difference into the range from -π up to but not including π, so directions on both
// sides of zero compare correctly. Example: 0.1 less 6.2 is -6.1, and adding 2π gives 0.183, the
// short way round. A difference of exactly π becomes -π.
double CSetupController::normalizeAngleDifference(double a, double b) {
    double d = a - b;
    while (d >= c_dPi) {
        d -= 2.0 * c_dPi;
    }
    while (d < -c_dPi) {
        d += 2.0 * c_dPi;
    }
    return d;
}

bool CSetupController::isSearchCircleClosed() const {
    const CSetupModel& model = *getSetupModel();
    std::vector<StringC> ids = model.getMeasurementIds();
    // A single target would be compared with itself and close the circle at once.
    if (ids.size() < 2) {
        return false;
    }
    // By the numbers of the ids, not their text: MEAS_10 is newer than MEAS_9.
    std::stable_sort(ids.begin(), ids.end(), [](const StringC& a, const StringC& b) {
        return measurementNumber(a) < measurementNumber(b);
    });
    const double firstHz = model.getMeasurement(ids.front()).GetHz();
    const double secondLastHz = model.getMeasurement(ids[ids.size() - 2]).GetHz();
    const double lastHz = model.getMeasurement(ids.back()).GetHz();
    if (std::fabs(normalizeAngleDifference(lastHz, firstHz)) < c_dCircleClosedHz) {
        return true;
    }
    // Also closed when the last two targets lie on either side of the first one's direction, for a
    // search that steps past it without hitting it. Example: with the first target at Hz 0.5, a
    // target at 0.3 gives -0.2 and the next at 0.6 gives 0.1, so the direction was crossed.
    return normalizeAngleDifference(secondLastHz, m_firstTargetHz) < 0.0 &&
           normalizeAngleDifference(lastHz, m_firstTargetHz) > 0.0;
}

// Keeps Hz and only levels the telescope. The level V depends on the face: π/2 in face one, 3π/2
// in face two. Using π/2 in both would turn the telescope over into the other face.
void CSetupController::aimHorizontally() {
    GUI::BusyIndicatorC busy;
    const TPI::MeasDataC current = getCurrentMeasData();
    setBothangles(current.GetHz(), current.GetFace() == 1 ? c_dPi / 2.0 : 3.0 * c_dPi / 2.0);
}

void CSetupController::startTargetSearch() {
    ABL::RunFunction(c_nTargetSearch);
}

// Movements are also started elsewhere, for example by aimAtLastTarget on page 8. The test for
// automatic mode and page 6 keeps those from starting a search and a measurement.
void CSetupController::onPositioningDone(int) {
    if (!getSetupModel()->isAutomaticMode() || GetCurrentPageIndex() != 6) {
        return;
    }
    // The search comes first, so that the distance is measured to what it has aimed at.
    startTargetSearch();
    measureTarget(false);
}

// Station calculation.

bool CSetupController::calculateStation() {
    // Runs identification, resection and verification in that order, since each uses what the one
    // before left in the model. The valid flag is cleared first and set only at the end, so each
    // early return leaves the station marked as not valid.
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
    // Logged before the verification, so a result rejected for its deviations can still be found
    // in the log.
    logSetupResection(model);
    if (!verifyResection()) {
        return false;
    }
    m_bStationValid = true;
    return true;
}

// Finds out which control point each target is by giving the measurements and the control points
// to the determination and storing the pairs it finds in the model. The user does not name
// targets, so the resection depends on this matching.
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
    // Cleared only after a successful determination; when it fails, the model's earlier matching
    // is left as it was.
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
        // The measurement is entered under the id of its control point, not its MEAS id, so that
        // both calls use the same key and the resection can pair them.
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
    // The model is written only after a successful calculation. On failure it keeps its earlier
    // result, so callers must go by the return value.
    CResectionResult& result = model.getResectionResult();
    result.m_position = zeplib::CZ3DCoordinate(east, north, height);
    result.m_positionStdDev = zeplib::CZ3DCoordinate(sigmaEast, sigmaNorth, sigmaHeight);
    result.m_orientation = orientation;
    result.m_orientationStdDev = sigmaOrientation;
    // The calculation delivers no scale, so it is recorded as exactly 1 with no deviation.
    result.m_scale = 1.0;
    result.m_scaleStdDev = 0.0;
    return true;
}

// All four deviations must pass; one is enough to reject the station. With a coordinate tolerance
// of 0.01, deviations of 0.004, 0.006 and 0.012 are rejected because of the height alone.
bool CSetupController::verifyResection() {
    const CSetupModel& model = *getSetupModel();
    const CResectionResult& result = model.getResectionResult();
    const double coordTolerance = model.getCoordTolerance();
    return isWithin(result.m_positionStdDev.East().Double(), coordTolerance) &&
           isWithin(result.m_positionStdDev.North().Double(), coordTolerance) &&
           isWithin(result.m_positionStdDev.Elevation().Double(), coordTolerance) &&
           isWithin(result.m_orientationStdDev, model.getOriTolerance());
}

// Projects the resection position onto the project's axis and keeps the stationing in the form the
// project displays. It therefore needs a finished resection. Without a project it returns false
// and changes neither m_stationing nor its flag.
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
        // An exception from the axis calculation ends here as an invalid stationing, so the
        // verification page can still be shown.
        m_bStationingValid = false;
    }
    return m_bStationingValid;
}

StringC CSetupController::lastMeasurementId() const {
    const std::vector<StringC> ids = getSetupModel()->getMeasurementIds();
    // back() on an empty list is undefined, so an empty id is returned when nothing has been
    // measured.
    return ids.empty() ? StringC() : ids.back();
}

// Gives the id of the matched control point, not the MEAS id, and a fixed placeholder text when no
// target exists.
void CSetupController::getLastTargetPointId(StringC& id) const {
    if (getSetupModel()->getNumberOfMeasurements() == 0) {
        id = StringC(c_wszNoTarget);
        return;
    }
    id = getSetupModel()->getMatchedControlPointId(lastMeasurementId());
}

void CSetupController::aimAtLastTarget() {
    // The pointer is switched on even when there is no target; the telescope then stays where it
    // is.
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
    // The parts are joined without leading zeros: 7 March 2024, 9:05:02 gives "202437952", so the
    // length of an id varies.
    id = StringC::Format(L"%d%d%d%d%d%d", year, month, day, hour, minute, second);
}

// Stores the calculated position as a point, fetches it again as a database reference, and hands
// it to the platform as a station with its backsight. The matching and the resection result must
// still be in the model, so this runs before finishSetup resets the measurements.
bool CSetupController::setInstrumentPosition() {
    CSetupModel& model = *getSetupModel();
    CDbAccess* access = getMainModel()->getDbAccess();
    StringC stationId;
    makeStationIdFromTime(stationId);
    // The control point matched to the last measured target serves as backsight.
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
    // Read once and used for both the observation and the azimuth. The azimuth is the orientation
    // plus exactly this reading, so a second reading after a movement would make the two disagree.
    // Example: orientation 1.2 and Hz 0.5 give an azimuth of 1.7.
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
    // Up to here the instrument's station has not been touched. A refusal is shown in a dialog the
    // user must close, and false keeps finishSetup from notifying the owner.
    if (!ABL::ApplyStation(station)) {
        showModal(0, 6802, 2, StringC(L"Setting position failed. Instrument is not positioned!"));
        showText(StringC(L"Position not set!"));
        return false;
    }
    // The backsight is logged only for a station the platform has accepted.
    logSetupBacksight(model, stationId, hz, backsightAzimuth);
    showText(getAppText(c_nTextPositionSet));
    return true;
}

} // namespace ORXApplications
