#pragma once

// Models and model handlers. A model is reference-counted: every handler that holds it keeps it alive, and
// the last release deletes it. Applications, controllers and dialogs reach their model through a handler.

#include "PlatformApi.h"

namespace GUI {

class PLATFORM_API ModelC {
public:
    ModelC();
    virtual ~ModelC();
    ModelC(const ModelC&) = delete;
    ModelC& operator=(const ModelC&) = delete;

    void AddRef();
    // Deletes the model when the count reaches 0.
    void Release();
    int GetRefCount() const { return m_refs; }

private:
    int m_refs = 0;
};

class PLATFORM_API ModelHandlerC {
public:
    ModelHandlerC();
    virtual ~ModelHandlerC();
    ModelHandlerC(const ModelHandlerC&) = delete;
    ModelHandlerC& operator=(const ModelHandlerC&) = delete;

    // Holds the model (and lets go of the previous one); false for a null model or when the test hook
    // refuses, the held model unchanged.
    bool SetModel(ModelC* model);
    ModelC* GetModel() const { return m_model; }
    // Lets go of the model.
    void ReleaseModel();

private:
    ModelC* m_model = nullptr;
};

} // namespace GUI

namespace PLT {

// Test hooks of the GUI framework; the platform reset switches them off.
struct PLATFORM_API GuiHooks {
    static void refuseSetModel(bool refuse);
    static bool setModelRefused();
    static void refuseGuardControllers(bool refuse);
    static bool guardControllersRefused();
    static void reset();
};

} // namespace PLT
