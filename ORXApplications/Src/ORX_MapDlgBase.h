#pragma once

// The map page of the profile scan: the platform's map dialog with a notifier through which its keys
// reach the owning controller. F6 sends command 5005 (turn the telescope to the chosen point), SHIFT F2
// command 5006; SHIFT F3 and SHIFT F4 do nothing (they replace the platform's own zoom); every other key
// keeps the platform's behaviour. What the map shows is drawn by a map draw wrapper.

#include "ORX_FunctionKeysI.h"

#include "AblMapDialog.h"
#include "ObsSubject.h"

namespace ORXApplications {

class CMapDlgBase : public ABL::MapDialogC, private CFunctionKeysI {
public:
    static constexpr int c_nCommandAim = 5005;
    static constexpr int c_nCommandShiftF2 = 5006;

    CMapDlgBase();
    ~CMapDlgBase() override;

    OBS::SubjectC* getSubject() { return &m_notifier; }

    void OnF6Pressed() override;
    void OnShiftF2Pressed() override;
    void OnShiftF3Pressed() override;
    void OnShiftF4Pressed() override;

private:
    OBS::SubjectC m_notifier;
};

} // namespace ORXApplications
