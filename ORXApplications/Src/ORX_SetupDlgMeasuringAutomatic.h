#pragma once

// The page shown while the instrument searches and measures the targets by itself (page 6): one line
// saying so, no keys. The controller ends it with 5018 when the search is over and with 5019 to search
// again after a failed distance; the back key ends it with 2.

#include "ORX_DialogBaseStandard.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class TextLine;

class CSetupDlgMeasuringAutomatic : public CDialogBaseStandard {
public:
    explicit CSetupDlgMeasuringAutomatic(CMainModel* pModel);
    void CreateControls() override;

private:
    boost::shared_ptr<TextLine> m_pLine;
};

} // namespace ORXApplications
