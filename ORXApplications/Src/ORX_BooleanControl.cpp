/*
 * Builds a two-entry choice line on the base's type 3 and translates between bool and the entry
 * keys. The observer is attached to the choice's subject in the constructor and detached in the
 * destructor, so it must outlive the control. The factory constructs with the default texts and
 * then replaces them with the caller's.
 */
#include "ORX_BooleanControl.h"

#include "GuiComboLine.h"

namespace ORXApplications {

namespace {
constexpr int c_nFalseKey = 0;
constexpr int c_nTrueKey = 1;
} // namespace

BooleanControl::BooleanControl(GUI::BaseDialogC* parent, int controlId, OBS::ObserverI* observer)
    : AbstractBaseControl(parent, controlId, 3), m_pObserver(observer) {
    setTrueText(StringC(L"True"));
    setFalseText(StringC(L"False"));
    if (m_pObserver) {
        m_pControl->GetChoiceCtrl()->GetSubject()->Attach(m_pObserver);
    }
}

// Detaches before the base destructor runs, because that one may delete the line together with its
// choice control.
BooleanControl::~BooleanControl() {
    if (m_pObserver) {
        m_pControl->GetChoiceCtrl()->GetSubject()->Detach(m_pObserver);
    }
}

void BooleanControl::setValue(bool value) {
    m_pControl->GetChoiceCtrl()->SelectKey(value ? c_nTrueKey : c_nFalseKey);
}

// A selected key other than 1 reads as false, so an empty selection cannot be told apart from a
// chosen false entry.
bool BooleanControl::getValue() const {
    return m_pControl->GetChoiceCtrl()->GetSelectedKey() == c_nTrueKey;
}

void BooleanControl::setTrueText(const StringC& text) {
    GUI::ChoiceCtrlC* choice = m_pControl->GetChoiceCtrl();
    choice->RemoveEntry(c_nTrueKey);
    choice->AddEntry(c_nTrueKey, text);
}

void BooleanControl::setFalseText(const StringC& text) {
    GUI::ChoiceCtrlC* choice = m_pControl->GetChoiceCtrl();
    choice->RemoveEntry(c_nFalseKey);
    choice->AddEntry(c_nFalseKey, text);
}

boost::shared_ptr<BooleanControl> createBooleanControl(GUI::BaseDialogC* dialog, const StringC& label,
                                                       int controlId, const StringC& trueText,
                                                       const StringC& falseText, OBS::ObserverI* observer) {
    boost::shared_ptr<BooleanControl> control(new BooleanControl(dialog, controlId, observer));
    control->setLabel(label);
    control->setTrueText(trueText);
    control->setFalseText(falseText);
    return control;
}

} // namespace ORXApplications
