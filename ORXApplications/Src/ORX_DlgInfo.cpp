/*
 * Shows a display-only page about the application and the instrument, filled from the main model.
 * CreateControls adds the lines that suit the way the dialog was opened and the device type, then
 * RefreshValues builds the texts and setText writes them. Lines left out stay null pointers and
 * setText skips those, so RefreshValues needs no conditions of its own.
 */
#include "ORX_DlgInfo.h"

#include "ORX_AppTexts.h"
#include "ORX_LogWriters.h"
#include "ORX_MainModel.h"

#include "GuiComboLine.h"
#include "GuiDateTime.h"
#include "HalAssert.h"

namespace ORXApplications {

namespace {

// Values other than 1 and 2 give text 354, the same one deviceTypeName falls back to.
StringC currentApplicationName(int application) {
    switch (application) {
        case 1:
            return getAppText(352);
        case 2:
            return getAppText(351);
        default:
            return getAppText(354);
    }
}

StringC deviceTypeName(int deviceType) {
    static const wchar_t* const c_names[] = {L"CS", L"TS", L"GS", L"GR"};
    // Types count from 1 and the array from 0: type 2 reads index 1, "TS". The range test keeps 0
    // and 5 from reading outside the array.
    if (deviceType >= 1 && deviceType <= 4) {
        return StringC(c_names[deviceType - 1]);
    }
    return getAppText(354);
}

} // namespace

CDlgInfo::CDlgInfo(CMainModel* pModel, bool fromMainMenu)
    : CDialogBaseStandard(pModel), m_bFromMainMenu(fromMainMenu), m_pApplication(nullptr),
      m_pVersion(nullptr), m_pCurrentApplication(nullptr), m_pInstrumentNumber(nullptr),
      m_pInstrumentVersion(nullptr), m_pControllerNumber(nullptr), m_pDeviceType(nullptr) {
    SetTitle(StringC(c_nAppTextTable, 66));
}

// The line gets its label and display-only mode before it joins the dialog. From AddLine on the
// dialog holds it and deletes it with itself, so the returned pointer is for updating the text,
// not for deleting.
GUI::ComboLineCtrlC* CDlgInfo::addLine(int label) {
    auto* line = new GUI::ComboLineCtrlC(GUI::COMBO_TEXT);
    line->SetLabel(getAppText(label));
    line->SetLineMode(1);
    AddLine(line);
    return line;
}

void CDlgInfo::CreateControls() {
    CDialogBaseStandard::CreateControls();
    // Each line is made only while its pointer is null, so a repeated call adds no duplicates. The
    // order of these blocks is the order in which the lines are added.
    if (!m_pApplication) {
        m_pApplication = addLine(65);
    }
    if (!m_pVersion) {
        m_pVersion = addLine(64);
    }
    if (!m_bFromMainMenu && !m_pCurrentApplication) {
        m_pCurrentApplication = addLine(62);
    }
    if (!m_pInstrumentNumber) {
        m_pInstrumentNumber = addLine(63);
    }
    if (!m_pInstrumentVersion) {
        m_pInstrumentVersion = addLine(59);
    }
    // Device type 1, shown as "CS", is the one that gets a controller number line.
    if (getMainModel()->getDeviceType() == 1 && !m_pControllerNumber) {
        m_pControllerNumber = addLine(268);
    }
    if (!m_pDeviceType) {
        m_pDeviceType = addLine(269);
    }
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    updateFunctionKeys();
    RefreshValues();
}

void CDlgInfo::setText(GUI::ComboLineCtrlC* line, const StringC& text) {
    if (line) {
        line->GetTextCtrl()->SetText(text);
    }
}

void CDlgInfo::RefreshValues() {
    CMainModel* model = getMainModel();
    if (!model->getQuilletModel()) {
        HAL_Assert("m_pQuilletModel", 0, 0, "ORX_DlgInfo", 0);
    }
    const TPI::VersionC version = model->getInstrumentVersion();
    setText(m_pApplication, getAppText(330));
    // The minor number is not padded: major 2 and minor 5 give "2.5", followed by the release date
    // in brackets.
    setText(m_pVersion, StringC::Format(L"%d.%d (%s)", c_nVersionMajor, c_nVersionMinor,
                                        GUI::FormatDate(model->getReleaseDate()).Data()));
    setText(m_pCurrentApplication, currentApplicationName(model->getCurrentApplication()));
    setText(m_pInstrumentNumber, StringC::Format(L"%d", model->getInstrumentNumber()));
    setText(m_pInstrumentVersion, StringC::Format(L"%d.%d", version.GetMajor(), version.GetMinor()));
    setText(m_pControllerNumber, StringC::Format(L"%d", model->getControllerNumber()));
    setText(m_pDeviceType, deviceTypeName(model->getDeviceType()));
    CDialogBaseStandard::RefreshValues();
}

void CDlgInfo::OnF1Pressed() {
    StoreValues();
    Close(1);
}

} // namespace ORXApplications
