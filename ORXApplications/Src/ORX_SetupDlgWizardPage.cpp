/*
 * Builds the common frame of the wizard pages and gives derived pages their ways to end.
 * CreateControls makes the lines, lets the derived class label its keys, and refreshes last. The
 * line setters may run before or after that, because each first calls createLines, which does its
 * work once. A derived page ends through closeWith, either directly or after the question in
 * askToLeave.
 */
#include "ORX_SetupDlgWizardPage.h"

#include "ORX_AppTexts.h"
#include "ORX_MessageDialog.h"
#include "ORX_SetupPageTools.h"
#include "ORX_TextLine.h"

#include "GuiKeys.h"

#include <memory>

namespace ORXApplications {

namespace {
constexpr int c_nWizardCaptionWidth = 380;
constexpr int c_nTextLeaveSetup = 237;
constexpr int c_nButtonsYesNo = 12;
} // namespace

CSetupDlgWizardPage::CSetupDlgWizardPage(CMainModel* pModel, const StringC& caption, const StringC& firstLine)
    : CDialogBaseStandard(pModel), m_caption(caption), m_firstLine(firstLine) {
    SetTitle(getAppText(234));
}

void CSetupDlgWizardPage::createLines() {
    // The first line stands for both, as they are made together. A text set before CreateControls
    // therefore survives the later call.
    if (m_pLine1) {
        return;
    }
    SetCaption(m_caption, c_nWizardCaptionWidth);
    SetLineSpacing(c_nSetupLineSpacing);
    m_pLine1 = createTextLine(this, m_firstLine);
    SetLineSpacing(c_nSetupLineSpacing);
    m_pLine2 = createTextLine(this, StringC(L" "));
}

void CSetupDlgWizardPage::CreateControls() {
    CDialogBaseStandard::CreateControls();
    createLines();
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKeys();
    updateFunctionKeys();
    RefreshValues();
}

// The controller hands a page its values right after showing it; the lines are made first if the page
// was not displayed yet.
void CSetupDlgWizardPage::setFirstLine(const StringC& text) {
    createLines();
    m_pLine1->setText(text);
}

void CSetupDlgWizardPage::setSecondLine(const StringC& text) {
    createLines();
    m_pLine2->setText(text);
}

void CSetupDlgWizardPage::closeWith(int command) {
    StoreValues();
    Close(command);
}

void CSetupDlgWizardPage::askToLeave(int messageNumber) {
    std::unique_ptr<CMessageDialog> question(
        new CMessageDialog(2, messageNumber, c_nButtonsYesNo, c_nTextLeaveSetup));
    // Any answer but Yes returns to the page without storing or closing.
    if (question->DoModal() == GUI::MSGRES_YES) {
        closeWith(TSetupCommand::LeaveSetup);
    }
}

} // namespace ORXApplications
