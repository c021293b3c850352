/*
 * Declares a dialog control for one whole number, with three mode switches that forward to the
 * base class and a factory that ties the control to a dialog, a label and a control id and returns
 * it in a shared pointer.
 */
#pragma once

// An integer line.

#include "ORX_AbstractBaseControl.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class IntegerControl : public AbstractBaseControl {
public:
    IntegerControl(GUI::BaseDialogC* parent, int controlId);

    virtual void setInactive() { setInactiveMode(); }
    // Shown, not entered: modes 2 then 1.
    virtual void setReadOnly() { setReadOnlyModes(); }
    virtual void setEditable() { setEditableMode(); }

    void setValue(int value);
    int getValue() const;
};

boost::shared_ptr<IntegerControl> createIntegerControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                       int controlId);

} // namespace ORXApplications
