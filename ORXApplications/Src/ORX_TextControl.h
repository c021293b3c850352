/*
 * Extends the common control base with text access and three modes, each forwarding to a base
 * class helper. The modes are virtual, so a derived control can change how it reacts to them.
 */
#pragma once

// A text line with a label.

#include "ORX_AbstractBaseControl.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class TextControl : public AbstractBaseControl {
public:
    TextControl(GUI::BaseDialogC* parent, int controlId);

    virtual void setInactive() { setInactiveMode(); }
    // Shown, not entered: modes 2 then 1.
    virtual void setReadOnly() { setReadOnlyModes(); }
    virtual void setEditable() { setEditableMode(); }

    void setText(const StringC& text);
    StringC getText() const;
};

// The control lives until the last copy of the returned pointer is gone.
boost::shared_ptr<TextControl> createTextControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                 int controlId, const StringC& text);
boost::shared_ptr<TextControl> createReadOnlyTextControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                         int controlId, const StringC& text);

} // namespace ORXApplications
