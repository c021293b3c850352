#pragma once

// A distance line: metres in, shown in the user's distance unit.

#include "ORX_AbstractBaseControl.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class DistanceControl : public AbstractBaseControl {
public:
    DistanceControl(GUI::BaseDialogC* parent, int controlId);

    virtual void setInactive() { setInactiveMode(); }
    // Shown, not entered: modes 2 then 1.
    virtual void setReadOnly() { setReadOnlyModes(); }
    virtual void setEditable() { setEditableMode(); }

    void setValue(double value);
    // NaN while the line shows no value.
    double getValue() const;
    // The line shows no value.
    void setInvalid();
};

boost::shared_ptr<DistanceControl> createDistanceControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                         int controlId);
boost::shared_ptr<DistanceControl> createReadOnlyDistanceControl(GUI::BaseDialogC* dialog,
                                                                 const StringC& label, int controlId);

} // namespace ORXApplications
