/*
 * Offers the caller's keyed entries on a choice line, type 3 of the base, and hands keys through
 * unchanged in both directions. An entry has to be added before setValue can select it; the
 * factory adds them right after construction and selects nothing itself.
 */
#include "ORX_ComboboxControl.h"

#include "GuiComboLine.h"

namespace ORXApplications {

ComboboxControl::ComboboxControl(GUI::BaseDialogC* parent, int controlId, OBS::ObserverI* observer)
    : AbstractBaseControl(parent, controlId, 3), m_pObserver(observer) {
    if (m_pObserver) {
        m_pControl->GetChoiceCtrl()->GetSubject()->Attach(m_pObserver);
    }
}

// The observer is taken off here, ahead of the base destructor that may delete the line.
ComboboxControl::~ComboboxControl() {
    if (m_pObserver) {
        m_pControl->GetChoiceCtrl()->GetSubject()->Detach(m_pObserver);
    }
}

void ComboboxControl::addEntry(int key, const StringC& text) {
    m_pControl->GetChoiceCtrl()->AddEntry(key, text);
}

void ComboboxControl::setValue(int key) {
    m_pControl->GetChoiceCtrl()->SelectKey(key);
}

int ComboboxControl::getValue() const {
    return m_pControl->GetChoiceCtrl()->GetSelectedKey();
}

boost::shared_ptr<ComboboxControl> createComboboxControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                         int controlId, const std::map<int, StringC>& entries,
                                                         OBS::ObserverI* observer) {
    boost::shared_ptr<ComboboxControl> control(new ComboboxControl(dialog, controlId, observer));
    control->setLabel(label);
    // The map holds each key once and iterates in ascending order, so keys given as 5, 1, 3 are
    // added as 1, 3, 5.
    for (const auto& entry : entries) {
        control->addEntry(entry.first, entry.second);
    }
    return control;
}

} // namespace ORXApplications
