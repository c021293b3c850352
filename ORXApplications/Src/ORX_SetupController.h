#pragma once

// The station-setup controller: a measuring controller that reads the fix points of the control job,
// has the measured targets identified among them, computes the free station by resection, checks it
// against the tolerances and makes it the instrument's station.
//
// Start modes: 3 from the main menu, 1 as the positioner of profile scanning, 2 as the positioner of
// setting-out. An owner in mode 1 or 2 observes getSubject(); after the position was set the
// controller sends it command 5014 with the value 1.
//
// Creating the controller writes the "started" block to the station-setup log; the station
// calculation writes the control points, measurements, matching and resection blocks, setting the
// position the backsight block.
//
// The last target is the last measurement id in text order (MEAS_9 after MEAS_10): the backsight,
// the point id shown for checking and the target the telescope is turned to all take it, so they
// agree with each other.

#include "ORX_MeasControllerBase.h"

#include "HalString.h"
#include "ObsSubject.h"
#include "TpiMeasData.h"

#include <memory>

namespace ORXApplications {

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
    void start() override;
    void onDistanceDone(int returnCode) override;
    void onPositioningDone(int returnCode) override;
    bool usePositioningOption() override { return true; }
    bool useDistanceOption() override { return false; }
    // Refreshes the active dialog's values.
    void OnMeasurementUpdate() override;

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

    OBS::SubjectC m_notifier;
    int m_startMode;
    std::unique_ptr<TPI::MeasDataC> m_pFirstMeasOfTwoFaceMeasurement;
    bool m_bStationValid;
    bool m_bStationingValid;
    double m_stationing;
    double m_firstTargetHz;
};

} // namespace ORXApplications
