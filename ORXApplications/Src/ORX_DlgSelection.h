#pragma once

// The list page through which the user changes the project state. Kind 0 lists the loadable project
// files and loads the chosen one; kind 1 lists the construction stages of the current heading and
// makes the chosen one current; kind 2 lists the theoretical profiles of the current stage after a
// row for the whole stage, and makes the single-profile stage of the chosen profile (or the stage
// itself) current. A choice applies at once; the page ends with 1 (F1, Enter) or 1023 (F2, which a
// controller labels when it wants it), also when nothing was chosen.
//
// A project file that cannot be loaded or made current leaves no project, shows "loading failed."
// and keeps the page open for another choice. Without a project the stage and profile lists are
// empty.

#include "ORX_DialogBaseTable.h"

#include <string>

namespace ORXApplications {

class CListCtrl;

class CDlgSelection : public CDialogBaseTable {
public:
    static constexpr int c_nAlternativeResult = 1023;

    CDlgSelection(CMainModel* pModel, int kind);

    void CreateControls() override;
    void OnF1Pressed() override;
    void OnF2Pressed() override;
    // Enter pressed acts as F1 (0, handled); every other key event is left to the platform (1).
    int OnKey(int code, bool pressed) override;

    void fillList();

    int getKind() const { return m_nKind; }
    CListCtrl* getList() const { return m_pList; }

private:
    void applySelection(bool alternative);
    void applyConstructionStage(const std::wstring& id);
    // False when the file gave no project that could be made current; the project is reset then.
    bool loadProjectFile(const std::wstring& fileName);

    CListCtrl* m_pList;
    int m_nKind;
};

} // namespace ORXApplications
