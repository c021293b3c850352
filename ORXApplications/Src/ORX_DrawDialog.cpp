/*
 * Combines the diagram and a text line on one page and passes F6 on to observers. The constructor
 * creates both controls through layoutControls, which setText and getText rely on.
 */
#include "ORX_DrawDialog.h"

#include "ORX_DrawControl.h"
#include "ORX_TextLine.h"

#include "GuiEditString.h"

namespace ORXApplications {

namespace {
// Height left below the drawing for the text line.
constexpr int c_nTextHeight = 84;
} // namespace

CDrawDialog::CDrawDialog(CMainModel* pModel)
    : CDialogBaseStandard(pModel), m_pDrawControl(nullptr), m_pTextLine(nullptr) {
    layoutControls();
}

CDrawDialog::~CDrawDialog() = default;

void CDrawDialog::layoutControls() {
    const GUI::RectC client = GetClientRect();
    // The null checks let layoutControls run again without adding a second control; an existing
    // one keeps its rectangle.
    if (!m_pDrawControl) {
        m_pDrawControl = new CDrawControl();
        // A client height of 320 leaves 236 for the drawing.
        m_pDrawControl->SetRect(client.x, client.y, client.width, client.height - c_nTextHeight);
        m_pDrawControl->setMainModel(getMainModel());
        AddLine(m_pDrawControl);
    }
    if (!m_pTextLine) {
        m_pTextLine = newDisplayTextLine();
        AddLine(m_pTextLine);
    }
}

void CDrawDialog::RefreshValues() {
    CDialogBaseStandard::RefreshValues();
    // Invalidate marks the dialog for painting, and Update has it painted without waiting.
    Invalidate();
    Update();
}

void CDrawDialog::OnF6Pressed() {
    m_notifier.Notify(c_nCommandAim, 0);
}

void CDrawDialog::setText(const StringC& text) {
    m_pTextLine->SetText(text);
}

StringC CDrawDialog::getText() const {
    return m_pTextLine->GetText();
}

} // namespace ORXApplications
