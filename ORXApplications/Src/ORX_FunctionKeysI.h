#pragma once

// Labels the twelve soft keys of a platform owner from texts of the table 15700: indices 0 to 5
// are F1 to F6, 6 to 11 SHIFT F1 to SHIFT F6. Text 65535 is the empty key.

namespace GUI {
class FunctionKeyI;
}

namespace ORXApplications {

class CFunctionKeysI {
public:
    CFunctionKeysI();
    virtual ~CFunctionKeysI();

    // Binds the owner and gives every key the empty, inactive label; a null owner sets nothing.
    void clearFunctionKeys(GUI::FunctionKeyI* owner);
    // An active key labelled with the text; nothing while no owner is bound.
    void setFunctionKey(int key, int textNumber);
    // The same for the given owner (a null owner sets nothing).
    void setFunctionKey(int key, int textNumber, GUI::FunctionKeyI* owner);
    // Redraws the bound owner's key bar.
    void updateFunctionKeys();

private:
    GUI::FunctionKeyI* m_pOwner;
};

} // namespace ORXApplications
