#pragma once

// Function keys: F1 to F6 are keys 0 to 5, SHIFT F1 to SHIFT F6 keys 6 to 11. Every dialog, controller and
// message dialog owns twelve records (label, active). A pressed key goes along the chain current tab page,
// shown dialog, the controller that registered it, to the first whose record for the key is active; a key
// active nowhere is not delivered. A dialog handler that is not overridden passes the key on to the next
// member of the chain; a controller's does nothing. The key bar shows the same merge per key.

#include "HalString.h"
#include "PlatformApi.h"

namespace GUI {

constexpr int FUNCTION_KEY_COUNT = 12;

struct PLATFORM_API FunctionKeyC {
    FunctionKeyC() = default;
    FunctionKeyC(const StringC& label_, bool active_) : label(label_), active(active_) {}

    StringC label;
    bool active = false;
};

// The twelve key handlers.
class PLATFORM_API FunctionKeyEventI {
public:
    virtual ~FunctionKeyEventI();

    virtual void OnF1Pressed();
    virtual void OnF2Pressed();
    virtual void OnF3Pressed();
    virtual void OnF4Pressed();
    virtual void OnF5Pressed();
    virtual void OnF6Pressed();
    virtual void OnShiftF1Pressed();
    virtual void OnShiftF2Pressed();
    virtual void OnShiftF3Pressed();
    virtual void OnShiftF4Pressed();
    virtual void OnShiftF5Pressed();
    virtual void OnShiftF6Pressed();

    // Calls the handler of key 0 to 11.
    void DeliverFunctionKey(int key);

protected:
    // What a handler does when not overridden (dialogs pass the key on).
    virtual void OnUnhandledFunctionKey(int key);
};

// The function-key records of one owner, with the handlers.
class PLATFORM_API FunctionKeyI : public FunctionKeyEventI {
public:
    FunctionKeyI();
    ~FunctionKeyI() override;

    // Keys outside 0 to 11 are ignored with a trace.
    void SetFunctionKey(int key, const FunctionKeyC& record);
    // An inactive empty record for keys outside 0 to 11.
    FunctionKeyC GetFunctionKey(int key) const;
    bool IsFunctionKeyActive(int key) const;
    // Redraws the key bar with the current records.
    void UpdateFunctionKeys();

    FunctionKeyI* GetFunctionKeyI() { return this; }

private:
    FunctionKeyC m_keys[FUNCTION_KEY_COUNT];
};

} // namespace GUI
