/*
 * Counts nested busy scopes in one shared depth and asks for a repaint only when it rises from 0
 * to 1 or falls back to 0, so inner scopes cause none.
 */
#include "GuiBusyIndicator.h"

#include "GuiInternal.h"

namespace GUI {

BusyIndicatorC::BusyIndicatorC() {
    detail::enter("GUI", "BusyIndicatorC::BusyIndicatorC", PLT::journalText(detail::busyDepth() + 1));
    if (++detail::busyDepth() == 1) {
        PLT::EventQueue::requestRepaint();
    }
}

BusyIndicatorC::~BusyIndicatorC() {
    detail::enter("GUI", "BusyIndicatorC::~BusyIndicatorC", PLT::journalText(detail::busyDepth() - 1));
    if (detail::busyDepth() > 0 && --detail::busyDepth() == 0) {
        PLT::EventQueue::requestRepaint();
    }
}

int BusyIndicatorC::Depth() {
    return detail::busyDepth();
}

} // namespace GUI
