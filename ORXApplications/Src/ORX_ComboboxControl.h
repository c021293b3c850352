#pragma once

// A choice line of keyed entries. With nothing selected (none yet, or a key it does not offer) it
// answers −1, and callers keep their model's value. An optional observer (not owned) hears the
// user's changes of the choice.

#include "ORX_AbstractBaseControl.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace OBS {
class ObserverI;
}

namespace ORXApplications {

class ComboboxControl : public AbstractBaseControl {
public:
    ComboboxControl(GUI::BaseDialogC* parent, int controlId, OBS::ObserverI* observer);
    ~ComboboxControl() override;

    virtual void setInactive() { setInactiveMode(); }
    // Shown, not entered: mode 2.
    virtual void setReadOnly() { setReadOnlyChoiceMode(); }
    virtual void setEditable() { setEditableMode(); }

    void addEntry(int key, const StringC& text);
    void setValue(int key);
    // The selected key, −1 when none is selected.
    int getValue() const;

private:
    OBS::ObserverI* m_pObserver;
};

// The entries in ascending key order.
boost::shared_ptr<ComboboxControl> createComboboxControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                         int controlId, const std::map<int, StringC>& entries,
                                                         OBS::ObserverI* observer);

} // namespace ORXApplications
