/*
 * Counts references to models and lets a handler hold one model at a time, with switches that make
 * setting a model or guard controllers report refusal. A model deletes itself when its count falls
 * to zero, so each AddRef needs exactly one Release.
 */
#include "GuiModel.h"

#include "GuiCall.h"

namespace PLT {
namespace {

struct Hooks {
    bool refuseSetModel = false;
    bool refuseGuards = false;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

} // namespace

void GuiHooks::refuseSetModel(bool refuse) {
    hooks().refuseSetModel = refuse;
}
bool GuiHooks::setModelRefused() {
    return hooks().refuseSetModel;
}
void GuiHooks::refuseGuardControllers(bool refuse) {
    hooks().refuseGuards = refuse;
}
bool GuiHooks::guardControllersRefused() {
    return hooks().refuseGuards;
}
void GuiHooks::reset() {
    // Assigning a fresh Hooks restores the default of every switch, including any added later.
    hooks() = Hooks();
}

} // namespace PLT

namespace GUI {

using detail::argsOf;
using detail::boolText;
using detail::enter;
using detail::nameOf;

ModelC::ModelC() = default;
ModelC::~ModelC() = default;

void ModelC::AddRef() {
    ++m_refs;
}

void ModelC::Release() {
    if (--m_refs <= 0) {
        delete this;
    }
}

ModelHandlerC::ModelHandlerC() = default;

ModelHandlerC::~ModelHandlerC() {
    if (m_model) {
        ModelC* model = m_model;
        // The member is cleared before Release, since that may delete the model and its destructor
        // could look back at this handler.
        m_model = nullptr;
        model->Release();
    }
}

bool ModelHandlerC::SetModel(ModelC* model) {
    const bool accepted = model && !PLT::GuiHooks::setModelRefused();
    if (!enter("GUI", "ModelHandlerC::SetModel", argsOf(nameOf(*this), detail::named(model)),
               boolText(accepted)) ||
        !accepted) {
        return false;
    }
    // Setting the model already held succeeds without another reference. For a new one, the
    // reference is taken and stored before the old is released, so the handler never points at a
    // deleted model.
    if (model != m_model) {
        model->AddRef();
        ModelC* previous = m_model;
        m_model = model;
        if (previous) {
            previous->Release();
        }
    }
    return true;
}

void ModelHandlerC::ReleaseModel() {
    if (!enter("GUI", "ModelHandlerC::ReleaseModel", nameOf(*this))) {
        return;
    }
    if (m_model) {
        ModelC* model = m_model;
        m_model = nullptr;
        model->Release();
    }
}

} // namespace GUI
