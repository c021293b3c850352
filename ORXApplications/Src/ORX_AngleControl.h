#pragma once

// An angle line: radians in, shown in the user's angle unit.

#include "ORX_AbstractBaseControl.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class AngleControl : public AbstractBaseControl {
public:
    AngleControl(GUI::BaseDialogC* parent, int controlId);

    virtual void setInactive() { setInactiveMode(); }
    // Shown, not entered: modes 2 then 1.
    virtual void setReadOnly() { setReadOnlyModes(); }
    virtual void setEditable() { setEditableMode(); }

    void setValue(double value);
    double getValue() const;
};

boost::shared_ptr<AngleControl> createAngleControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                   int controlId);

} // namespace ORXApplications
