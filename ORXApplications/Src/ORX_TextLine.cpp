/*
 * Creates a display-only edit line, adds it to the dialog and forwards text to it. The wrapper
 * keeps raw pointers to both, which its destructor needs to release the line.
 */
#include "ORX_TextLine.h"

#include "ORX_AbstractBaseControl.h"

#include "GuiDialog.h"
#include "GuiEditString.h"

namespace ORXApplications {

GUI::EditStringCtrlC* newDisplayTextLine() {
    auto* line = new GUI::EditStringCtrlC(0, 0, 320, 50);
    line->SetDisplaySetting(0);
    line->SetLineMode(GUI::LINE_DISPLAY_ONLY);
    return line;
}

TextLine::TextLine(GUI::BaseDialogC* parent) : m_pParent(parent), m_pControl(newDisplayTextLine()) {
    // Without a parent the line stays unattached, but its text can still be set and read.
    if (m_pParent) {
        m_pParent->AddLine(m_pControl);
    }
}

TextLine::~TextLine() {
    // The dialog goes along because it may still hold the line.
    releaseLine(m_pParent, m_pControl);
    m_pControl = nullptr;
}

void TextLine::setText(const StringC& text) {
    m_pControl->SetText(text);
}

StringC TextLine::getText() const {
    return m_pControl->GetText();
}

boost::shared_ptr<TextLine> createTextLine(GUI::BaseDialogC* dialog, const StringC& text) {
    boost::shared_ptr<TextLine> line(new TextLine(dialog));
    line->setText(text);
    return line;
}

} // namespace ORXApplications
