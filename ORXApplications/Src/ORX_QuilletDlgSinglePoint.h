#pragma once

// The single-point page of a profile scan: the vertical angle, the horizontal angle and the slope distance
// of the instrument's current measurement (shown while validity bits 1, 2 and 8 are set), a remark for the
// point, F2 to measure one distance and F1 to confirm (result 1). The measuring controller reads the remark
// and whether F2 was pressed when the page ends; a measurement that failed counts as taken.
//
// Typed text in the remark line survives arriving values: from the start of an edit until it is confirmed
// or cancelled the page is not refreshed.

#include "ORX_DialogBaseStandard.h"

#include "HalString.h"
#include "ObsSubject.h"

namespace GUI {
class ComboLineCtrlC;
}

namespace ORXApplications {

class CMeasControllerBase;

class CQuilletDlgSinglePoint : public OBS::CommandC, public CDialogBaseStandard {
public:
    static constexpr int c_nRemarkLineId = 3;

    // The controller is not owned; it measures for the page.
    CQuilletDlgSinglePoint(CMainModel* pModel, CMeasControllerBase* pController);
    ~CQuilletDlgSinglePoint() override;

    // The three value lines.
    virtual void updateValues();

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    // The page is shown again (after another tab or page): its remark edits count again.
    void OnShow() override;
    void OnHide() override;
    void OnF1Pressed() override;
    void OnF2Pressed() override;

    const StringC& getRemark() const { return m_strRemark; }
    bool wasMeasured() const { return m_bMeasured; }
    // The controller closes while the page exists: no more edit notifications.
    void detachObservers();

private:
    void createLines();
    void onRemarkEdit(int command, int value);

    bool m_bShown;
    bool m_bEditing;
    GUI::ComboLineCtrlC* m_pVLine;
    GUI::ComboLineCtrlC* m_pHzLine;
    GUI::ComboLineCtrlC* m_pDistanceLine;
    GUI::ComboLineCtrlC* m_pRemarkLine;
    CMeasControllerBase* m_pController;
    StringC m_strRemark;
    bool m_bMeasured;
    OBS::ObserverC<CQuilletDlgSinglePoint> m_remarkObserver;
};

} // namespace ORXApplications
