#pragma once

// A display-only text line without label (an edit line of 320 × 50 pixels). Like the typed
// controls, it leaves its platform line to the dialog while the dialog holds it.

#include "HalString.h"

#include <boost/shared_ptr.hpp>

namespace GUI {
class BaseDialogC;
class EditStringCtrlC;
} // namespace GUI

namespace ORXApplications {

// A new display-only edit line as the pages place them below their values: at (0, 0), 320 × 50
// pixels, display setting 0, mode 1. Not yet added to a dialog.
GUI::EditStringCtrlC* newDisplayTextLine();

class TextLine {
public:
    // Creates the line and adds it to the dialog.
    explicit TextLine(GUI::BaseDialogC* parent);
    virtual ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    void setText(const StringC& text);
    StringC getText() const;

    GUI::EditStringCtrlC* getControl() const { return m_pControl; }

private:
    GUI::BaseDialogC* m_pParent;
    GUI::EditStringCtrlC* m_pControl;
};

boost::shared_ptr<TextLine> createTextLine(GUI::BaseDialogC* dialog, const StringC& text);

} // namespace ORXApplications
