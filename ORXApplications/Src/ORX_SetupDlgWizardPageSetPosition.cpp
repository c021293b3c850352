/*
 * Ends the wizard in one of two forms, chosen once by the validity flag given to the constructor.
 * The flag decides the caption, the first line, the key labels and what F1 and F6 do, so these
 * have to change together. F5 works the same in both forms and reads the resection result from the
 * setup model when pressed.
 */
#include "ORX_SetupDlgWizardPageSetPosition.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_SetupModel.h"
#include "ORX_SetupPageTools.h"

#include "GuiFormat.h"
#include "GuiKeys.h"

#include <memory>
#include <string>

namespace ORXApplications {

namespace {

// "text: value" and a line feed.
std::wstring deviationLine(int textNumber, const StringC& value) {
    return formatTextString(textNumber, value).StdString() + L"\n";
}

} // namespace

CSetupDlgWizardPageSetPosition::CSetupDlgWizardPageSetPosition(CMainModel* pModel, bool stationValid)
    : CSetupDlgWizardPage(pModel, getAppText(stationValid ? 243 : 244), StringC()),
      m_bStationValid(stationValid) {}

void CSetupDlgWizardPageSetPosition::CreateControls() {
    CSetupDlgWizardPage::CreateControls();
    // Set after the base class has built the page, replacing the empty first line from the
    // constructor; each text names the key to press, 364 or 5275.
    setFirstLine(m_bStationValid ? joinTexts(getAppText(250), getAppText(364))
                                 : joinTexts(getAppText(251), getAppText(5275)));
}

void CSetupDlgWizardPageSetPosition::setFunctionKeys() {
    if (m_bStationValid) {
        setFunctionKey(0, 364);
        setFunctionKey(4, 5275);
        setFunctionKey(5, 5262);
    } else {
        setFunctionKey(4, 5275);
        setFunctionKey(0, 5194);
    }
}

void CSetupDlgWizardPageSetPosition::OnF1Pressed() {
    closeWith(m_bStationValid ? static_cast<int>(TSetupCommand::SetPosition) : GUI::RESULT_OK);
}

void CSetupDlgWizardPageSetPosition::OnF5Pressed() {
    const CResectionResult& result = getMainModel()->getSetupModel()->getResectionResult();
    // The message is one string of four lines: the first three end in a line feed from
    // deviationLine, and the orientation, formatted as an angle, closes it without one.
    std::wstring text = deviationLine(252, GUI::FormatDistance(result.m_positionStdDev.East().Double(), 1));
    text += deviationLine(253, GUI::FormatDistance(result.m_positionStdDev.North().Double(), 1));
    text += deviationLine(254, GUI::FormatDistance(result.m_positionStdDev.Elevation().Double(), 1));
    text += formatTextString(255, GUI::FormatValueEx(result.m_orientationStdDev, GUI::VALUE_KIND_ANGLE, 1))
                .StdString();
    std::unique_ptr<CMessageDialog> deviations(new CMessageDialog(3, 6862, 2, StringC(text)));
    deviations->DoModal();
}

void CSetupDlgWizardPageSetPosition::OnF6Pressed() {
    // F6 has no label without a valid station, so its press is ignored then.
    if (m_bStationValid) {
        askToLeave(6861);
    }
}

} // namespace ORXApplications
