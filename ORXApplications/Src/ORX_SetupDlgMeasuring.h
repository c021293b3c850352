#pragma once

// The page shown while one target aimed at by hand is measured (page 5): one line saying so, no keys.
// The controller ends it with 5016 when the target is measured or its distance failed; the back key
// ends it with 2.

#include "ORX_DialogBaseStandard.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class TextLine;

class CSetupDlgMeasuring : public CDialogBaseStandard {
public:
    explicit CSetupDlgMeasuring(CMainModel* pModel);
    void CreateControls() override;

private:
    boost::shared_ptr<TextLine> m_pLine;
};

} // namespace ORXApplications
