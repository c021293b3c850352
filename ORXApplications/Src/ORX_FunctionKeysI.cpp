/*
 * Sets soft key labels on an owner that clearFunctionKeys remembers, so it has to run before the
 * two-argument setFunctionKey or updateFunctionKeys can have an effect.
 */
#include "ORX_FunctionKeysI.h"

#include "ORX_AppTexts.h"

#include "GuiFunctionKeys.h"
#include "HalTexts.h"

namespace ORXApplications {

CFunctionKeysI::CFunctionKeysI() : m_pOwner(nullptr) {}

CFunctionKeysI::~CFunctionKeysI() = default;

void CFunctionKeysI::clearFunctionKeys(GUI::FunctionKeyI* owner) {
    // Bound before the null check, so a null owner also releases the previous one and later calls
    // do nothing.
    m_pOwner = owner;
    const GUI::FunctionKeyC empty(getAppText(HAL_EMPTY_TEXT), false);
    if (!owner) {
        return;
    }
    for (int key = 0; key < GUI::FUNCTION_KEY_COUNT; ++key) {
        owner->SetFunctionKey(key, empty);
    }
}

void CFunctionKeysI::setFunctionKey(int key, int textNumber) {
    setFunctionKey(key, textNumber, m_pOwner);
}

void CFunctionKeysI::setFunctionKey(int key, int textNumber, GUI::FunctionKeyI* owner) {
    if (owner) {
        owner->SetFunctionKey(key, GUI::FunctionKeyC(getAppText(textNumber), true));
    }
}

void CFunctionKeysI::updateFunctionKeys() {
    if (m_pOwner) {
        m_pOwner->UpdateFunctionKeys();
    }
}

} // namespace ORXApplications
