#pragma once

// The measuring controller of a string of single points (scan kind 2): the user aims the telescope by hand
// and measures each point with a key; there is no stepper. Keys on the measurement panel: F1 measures and
// stores, F2 measures and shows only, F3 stores the measurement shown (only one with a distance), F4 the
// string set-up (page 3), SHIFT F2 the remark (page 5); after the first point stored also SHIFT F5 a new
// position and SHIFT F6 the evaluation of the run (sub-controller 99). While a distance is measured every
// key but SHIFT F5 is ignored.
//
// The string set-up's correction goes with each point stored: type 0 lowers the point by the value in the
// point cache (and in the results shown), type 1 keeps it, records the value with the cache element and
// adds it to the profile distance shown, type 2 corrects nothing; the point records carry the type and
// value. The instrument measures with a reflector (EDM type 2, mode 2) or without (type 3, mode 1, the
// laser pointer on after each distance).

#include "ORX_QuilletMeasController.h"

namespace ORXApplications {

class CQuilletMeasControllerString : public CQuilletMeasController {
public:
    static constexpr int c_nEvaluationId = 99;

    explicit CQuilletMeasControllerString(CMainModel* pModel);
    ~CQuilletMeasControllerString() override;

    // A new position, then the measurement configuration of the string's measuring mode.
    void OnActivate() override;
    void onSetupChanged() override;
    void onDistanceDone(int returnCode) override;
    void onPositioningDone(int returnCode) override;
    void OnSubControllerClosed(int id, int result) override;
    void attachMap() override;
    void arrangeFunctionKeys() override;

    void OnF1Pressed() override;
    void OnF2Pressed() override;
    void OnF3Pressed() override;
    void OnF4Pressed() override;
    void OnShiftF2Pressed() override;
    void OnShiftF5Pressed() override;
    void OnShiftF6Pressed() override;

    // The measured point's results shown and, unless only measured, the point stored into the job and
    // the caches.
    void processMeasurement();

    bool isBusy() const { return m_bBusy; }
    bool isMeasureOnly() const { return m_bMeasureOnly; }

private:
    void applyStringMeasConfig();
    // Measures a distance; with `storing` the point is stored when it arrives.
    void measure(bool storing);
    // The map page reported (its SHIFT F2).
    void onMapCommand(int command, int value);

    OBS::ObserverC<CQuilletMeasControllerString>* m_pMapObserver;
    bool m_bMeasureOnly;
    bool m_bBusy;
};

} // namespace ORXApplications
