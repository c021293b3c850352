#pragma once

// A yes/no choice line: key 1 for true, key 0 for false, with texts the caller gives. An optional
// observer (not owned) hears the user's changes of the choice.

#include "ORX_AbstractBaseControl.h"

#include <boost/shared_ptr.hpp>

namespace OBS {
class ObserverI;
}

namespace ORXApplications {

class BooleanControl : public AbstractBaseControl {
public:
    // The entries start as "True" (key 1) and "False" (key 0).
    BooleanControl(GUI::BaseDialogC* parent, int controlId, OBS::ObserverI* observer);
    ~BooleanControl() override;

    virtual void setInactive() { setInactiveMode(); }
    // Shown, not entered: mode 2.
    virtual void setReadOnly() { setReadOnlyChoiceMode(); }
    virtual void setEditable() { setEditableMode(); }

    void setValue(bool value);
    // True exactly when the entry of key 1 is selected.
    bool getValue() const;
    // Replace the text of key 1 or key 0 (the entry is removed and added again).
    void setTrueText(const StringC& text);
    void setFalseText(const StringC& text);

private:
    OBS::ObserverI* m_pObserver;
};

boost::shared_ptr<BooleanControl> createBooleanControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                       int controlId, const StringC& trueText,
                                                       const StringC& falseText, OBS::ObserverI* observer);

} // namespace ORXApplications
