#pragma once

// The base of the measurement panel's value pages. Above a page's own lines it puts a common block: the
// position line ("Position p Measurement m Point n"), then outside a parallel scan the step width (a
// distance in constant point spacing, else an angle, negative for a decreasing scan) or, for a string,
// its remark line and its correction value; during a parallel scan the progress (aims made × 100 / aims of
// the whole scan, 100 % while there are none) and the current parallel target.
//
// Every value line is display-only, created once per page, and shows no value when its value is not
// valid. A page's lines exist from its construction on (each page builds them at once).
//
// The remark line is the one line the user edits while values keep arriving: from the start of an edit
// (notification 4, or 5) until it is confirmed (1) or cancelled (6) the page is not refreshed, so typed
// text survives arriving values; the end of the edit stores the text as the remark of the next point.

#include "ORX_DialogBaseStandard.h"

#include "HalString.h"
#include "ObsSubject.h"

namespace GUI {
class ComboLineCtrlC;
class EditStringCtrlC;
} // namespace GUI
namespace TBL {
class SurveyModelC;
}
namespace TPI {
class MeasDataC;
}

namespace ORXApplications {

// The editing flag of a remark line after one of its edit notifications: set when an edit starts (4, or 5
// where the platform sends it), cleared when it is confirmed (1) or cancelled (6). True when an edit ended,
// so that the text is to be stored.
bool followRemarkEdit(int command, bool& editing);

class CQuilletDlgMeasurementBase : public OBS::CommandC, public CDialogBaseStandard {
public:
    // The control id of the remark line, the page's one line that takes the focus.
    static constexpr int c_nRemarkLineId = 0;

    // The survey model is the measuring controller's (not owned).
    CQuilletDlgMeasurementBase(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel);
    ~CQuilletDlgMeasurementBase() override;

    // The page's own lines; nothing in the base.
    virtual void updatePageValues();
    virtual void updateCommonValues();

    // The page is shown again (after another tab or page): its remark edits count again.
    void OnShow() override;
    void OnHide() override;
    // Nothing while the remark is being edited; else the platform's refresh, the common and the page's
    // values.
    void RefreshValues() override;
    // The remark line's text becomes the remark of the next point.
    void StoreValues() override;

    GUI::ComboLineCtrlC* getRemarkLine() const { return m_pRemarkLine; }
    bool isEditing() const { return m_bEditing; }

    // Shows a distance or an angle on a line, or no value.
    static void showNumber(GUI::ComboLineCtrlC* line, bool valid, double value);

protected:
    // The common block; run first whenever a page creates its controls.
    void createCommonControls();
    // A display-only value line of the kind with the text's label, added to the page.
    GUI::ComboLineCtrlC* addValueLine(int kind, const StringC& label);
    // The same for a page's own line, made only while the pointer is null.
    void ensureValueLine(GUI::ComboLineCtrlC*& line, int kind, int labelText);
    // A height or height difference as shown: a string scan with correction type 0 takes the correction
    // value off.
    double correctedValue(double value) const;
    TPI::MeasDataC currentMeasData() const;
    TBL::SurveyModelC* surveyModel() const { return m_pSurveyModel; }

private:
    void onRemarkEdit(int command, int value);
    int scanKind() const;
    // The step width is shown as a distance.
    bool stepIsDistance() const;

    GUI::EditStringCtrlC* m_pPositionLine;
    GUI::ComboLineCtrlC* m_pStepLine;
    GUI::ComboLineCtrlC* m_pParallelTargetLine;
    GUI::ComboLineCtrlC* m_pProgressLine;
    GUI::ComboLineCtrlC* m_pCorrectionLine;
    GUI::ComboLineCtrlC* m_pRemarkLine;
    OBS::ObserverC<CQuilletDlgMeasurementBase> m_remarkObserver;
    bool m_bEditing;
    TBL::SurveyModelC* m_pSurveyModel;
    StringC m_strPositionWord;
    StringC m_strMeasurementWord;
    StringC m_strPointWord;
    bool m_bShown;
    bool m_bSpacingApplied;
};

} // namespace ORXApplications
