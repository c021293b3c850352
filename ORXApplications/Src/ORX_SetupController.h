#pragma once

// The station-setup controller: a measuring controller that reads the fix points of the control job,
// has the targets measured (aimed at by hand or found by the automatic target search, in one or both
// faces), identifies them among the fix points, computes the free station by resection, checks it
// against the tolerances and makes it the instrument's station.
//
// Start modes: 3 from the main menu (leaving or finishing returns to the setup menu), 1 as the
// positioner of profile scanning, 2 as the positioner of setting-out. A positioner hands control back
// through the framework's controller switch (0 or 1, false), which ends the controller once the running
// handler has returned; after the position was set it first sends command 5014 with the value 1 to the
// owners observing getSubject(). Leaving without a position sends nothing.
//
// Pages: 0 menu, 1 configuration, 2 measure by hand, 3 start the automatic search, 4 calculate,
// 5 measuring one target, 6 searching, 7 verify the position, 8 verify the point id, 9 set the position.
// Each is made anew when shown. The instrument's callbacks of a distance act only while page 5 or 6 is
// shown, and leaving one of them stops the instrument, so nothing the user left is stored.
//
// Creating the controller writes the "started" block to the station-setup log; starting a setup from
// the menu the separator and the options; the station calculation the control points, measurements,
// matching and resection blocks; setting the position the backsight block.
//
// The last target is the last measurement id in text order (MEAS_9 after MEAS_10): the backsight,
// the point id shown for checking and the target the telescope is turned to all take it, so they
// agree with each other. The search circle alone goes by the numbers of the ids, so that it always
// looks at the newest targets.

#include "ORX_MeasControllerBase.h"

#include "HalString.h"
#include "ObsSubject.h"
#include "TpiMeasData.h"

#include <memory>

namespace ORXApplications {

class CSetupDlgConfiguration;
class CSetupDlgMeasuring;
class CSetupDlgMeasuringAutomatic;
class CSetupDlgWizardPageCalculate;
class CSetupDlgWizardPageMeasure;
class CSetupDlgWizardPageMeasureAutomatic;
class CSetupDlgWizardPageSetPosition;
class CSetupDlgWizardPageVerifyPointID;
class CSetupDlgWizardPageVerifyPosition;
class CSetupMenu;

struct TSetupControllerId {
    enum Type { SetupController = 0 };
};

class CSetupController : public CMeasControllerBase {
public:
    CSetupController(CMainModel* pModel, int startMode);
    ~CSetupController() override;

    // The notifier owners attach to; the controller's own subject is the same.
    OBS::SubjectC* getSubject();
    OBS::SubjectC* GetSubject() override;
    int getStartMode() const { return m_startMode; }

    // Becoming active: the measuring base's steps (ending with start), the fix points of the control
    // job, the check of their number, then the settings and the stored project.
    void OnActivate() override;
    // Mode 3: the menu, with the laser pointer on. Modes 1 and 2: page 3 in automatic mode, else page 2
    // with the laser pointer on.
    void start() override;
    void onDistanceDone(int returnCode) override;
    // Only while page 6 is shown in automatic mode: the target search, then the distance.
    void onPositioningDone(int returnCode) override;
    bool usePositioningOption() override { return true; }
    bool useDistanceOption() override { return false; }
    // Refreshes the active dialog's values.
    void OnMeasurementUpdate() override;
    void OnDialogResult(int page, int result) override;
    // The measurement-start guard closed: settings saved, laser pointer off, the controller ends with
    // the guard's result.
    void OnSubControllerClosed(int id, int result) override;
    // F1 of the menu ("CONT") chooses its active entry.
    void OnF1Pressed() override;

    // Makes the page of the index anew, registers and shows it, then does its entry step.
    void showPage(int index);
    // The menu's choice (command 7): entry 0 the configuration, entry 1 a new setup.
    void onMenuSelection(int command, int value);
    // Back to the menu (mode 3) or to the owner, without a position.
    void leaveSetup();
    // After setting the position: as leaving, and in modes 1 and 2 on success command 5014 to the owner.
    void finishSetup(bool success);

    // Measures the target the telescope points at (face one), or face two of the waiting face-one
    // measurement, turning the telescope over in the same request.
    void measureTarget(bool secondFace);
    // Whether a measurement lies within 0.05 m of a stored target.
    bool isDuplicateTarget(double hz, double v, double distance) const;
    // Whether the automatic search has come round: the newest target is back at the first, or the two
    // newest lie on either side of the first target's direction.
    bool isSearchCircleClosed() const;
    // a − b brought into [−π, π).
    static double normalizeAngleDifference(double a, double b);
    // Levels the telescope in its present face, keeping Hz, for the next search step.
    void aimHorizontally();
    // The instrument's automatic target search from the present direction.
    void startTargetSearch();

    // Replaces the model's fix points with those of the control job; false, no fix points left, when
    // the job cannot be read.
    bool readControlPoints();
    // Warns (without stopping) about fewer fix points than targets to measure, or more than 500.
    void checkNumberOfControlPoints();
    // Drops the measurements, the matching, a waiting face-one measurement and the station's validity;
    // fix points, resection record and settings stay.
    void resetMeasurements();

    // Identification, resection and verification, with their log blocks; the result is also the
    // station's validity.
    bool calculateStation();
    // Which fix point each target is. On success the matching is replaced; on failure it stays.
    bool identifyMeasuredPoints();
    // The free station from the targets with an identified fix point that the control points hold;
    // a target without one stays out. On failure the resection record stays as it was.
    bool calculateResection();
    // Whether each standard deviation is finite and not above its tolerance.
    bool verifyResection();
    // The station's stationing as displayed in the current project; false without a project or when
    // the station cannot be converted (the stationing is then marked invalid).
    bool calculateStationStationing();
    // The fix-point id of the last target; "UNDEFINED" without measurements.
    void getLastTargetPointId(StringC& id) const;
    // Switches the laser pointer on and turns the telescope to the last target.
    void aimAtLastTarget();

    // Stores the station as a technical point of the measurement job and hands it, with the last
    // target as backsight, to the framework. False when the point cannot be stored or found, the
    // configuration cannot be read, or the framework refuses the station (the user is told then; the
    // stored point stays).
    bool setInstrumentPosition();
    // The current date and time as year, month, day, hour, minute and second run together without
    // leading zeros ("202634567" on 2026-03-04 05:06:07). Two stations in one second share it.
    static void makeStationIdFromTime(StringC& id);

    bool isStationValid() const { return m_bStationValid; }
    bool isStationingValid() const { return m_bStationingValid; }
    double getStationing() const { return m_stationing; }

private:
    // The last measurement id of the model's list; empty without measurements.
    StringC lastMeasurementId() const;
    // Shows a text on the active dialog, when there is one.
    void showText(const StringC& text);
    // Ends the shown page with a command.
    void endActivePage(int command);
    // Whether a measuring page (5 or 6) is shown, the only pages whose distances count.
    bool isMeasuringPageShown() const;
    // Stops a request still running when a measuring page is left.
    void stopMeasuring();

    // The distance handlers: the measurement just taken, combined with its face-one partner in two-face
    // mode; false when it still waits for face two (then being measured) or could not be combined.
    bool takeMeasurement(TPI::MeasDataC& measurement);
    void onManualDistanceDone();
    void onAutomaticDistanceDone();
    void onDistanceFailed();
    // Stores a measurement under "MEAS_" and the number of those stored before it and says so.
    void storeMeasurement(const TPI::MeasDataC& measurement);

    void dialogResultOfMenu(int result);
    void dialogResultOfConfiguration(int result);
    void dialogResultOfMeasuring(int result);
    void dialogResultOfSearching(int result);
    void dialogResultOfCalculation(int result);
    void dialogResultOfVerification(int page, int result);
    void dialogResultOfSetPosition(int result);
    // The framework's closing results 1 (OK), 2 (the back key) and 3 (ended from above).
    static bool isClosingResult(int result);

    OBS::SubjectC m_notifier;
    std::unique_ptr<OBS::ObserverC<CSetupController>> m_pMenuObserver;
    int m_startMode;
    CSetupMenu* m_pMenu;
    int m_lastMenuEntry;
    CSetupDlgConfiguration* m_pDlgConfiguration;
    CSetupDlgWizardPageMeasure* m_pPageMeasure;
    CSetupDlgWizardPageMeasureAutomatic* m_pPageMeasureAutomatic;
    CSetupDlgMeasuring* m_pDlgMeasuring;
    CSetupDlgMeasuringAutomatic* m_pDlgMeasuringAutomatic;
    CSetupDlgWizardPageCalculate* m_pPageCalculate;
    CSetupDlgWizardPageVerifyPosition* m_pPageVerifyPosition;
    CSetupDlgWizardPageVerifyPointID* m_pPageVerifyPointId;
    CSetupDlgWizardPageSetPosition* m_pPageSetPosition;
    std::unique_ptr<TPI::MeasDataC> m_pFirstMeasOfTwoFaceMeasurement;
    bool m_bStationValid;
    bool m_bStationingValid;
    double m_stationing;
    double m_firstTargetHz;
};

} // namespace ORXApplications
