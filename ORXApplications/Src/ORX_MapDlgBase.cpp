/*
 * Forwards keys as notifications with value 0 to observers attached through getSubject; the empty
 * overrides swallow their keys.
 */
#include "ORX_MapDlgBase.h"

namespace ORXApplications {

CMapDlgBase::CMapDlgBase() : ABL::MapDialogC(0) {}

CMapDlgBase::~CMapDlgBase() = default;

void CMapDlgBase::OnF6Pressed() {
    m_notifier.Notify(c_nCommandAim, 0);
}

void CMapDlgBase::OnShiftF2Pressed() {
    m_notifier.Notify(c_nCommandShiftF2, 0);
}

void CMapDlgBase::OnShiftF3Pressed() {}

void CMapDlgBase::OnShiftF4Pressed() {}

} // namespace ORXApplications
