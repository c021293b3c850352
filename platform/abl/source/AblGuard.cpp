/*
 * Defines an empty measurement start controller and the factory that journals each call and
 * allocates a new one.
 */
#include "AblGuard.h"

#include "PltJournal.h"

namespace ABL {

MeasStartControllerC::MeasStartControllerC() = default;
MeasStartControllerC::~MeasStartControllerC() = default;

} // namespace ABL

ABL::MeasStartControllerC* CreateMeasStartController() {
    PLT::Journal::record("ABL", "CreateMeasStartController", {});
    return new ABL::MeasStartControllerC();
}
