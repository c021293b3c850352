#pragma once

// The remark page of a profile scan: the user types a remark and chooses whether it belongs to the stored
// position (entry 1) or to the stored measurement (entry 0, the first choice). F1 confirms (result 1); the
// measuring controller then replaces the comment of the last position-info or measurement-info record.
// Each showing is a new page, so it starts with an empty remark and entry 0.

#include "ORX_DialogBaseStandard.h"

#include "HalString.h"

namespace GUI {
class ComboLineCtrlC;
}

namespace ORXApplications {

class CQuilletDlgRemark : public CDialogBaseStandard {
public:
    static constexpr int c_nRemarkLineId = 0;
    static constexpr int c_nChoiceLineId = 1;

    explicit CQuilletDlgRemark(CMainModel* pModel);
    ~CQuilletDlgRemark() override;

    void CreateControls() override;
    void RefreshValues() override;
    void StoreValues() override;
    void OnF1Pressed() override;

    const StringC& getRemark() const { return m_strRemark; }
    bool isForPosition() const { return m_bForPosition; }

private:
    GUI::ComboLineCtrlC* m_pRemarkLine;
    GUI::ComboLineCtrlC* m_pChoiceLine;
    bool m_bForPosition;
    StringC m_strRemark;
};

} // namespace ORXApplications
