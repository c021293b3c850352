#pragma once

// The third page of a running setting-out job: the measured point's east, north and elevation
// (control ids 0 to 2).

#include "ORX_SetoutDlgJobBase.h"

#include <array>

namespace ORXApplications {

class CSetoutDlgJob3 : public CSetoutDlgJobBase {
public:
    static constexpr int c_nLineCount = 3;

    CSetoutDlgJob3(CMainModel* pModel, CSOMeasJob* job);
    ~CSetoutDlgJob3() override;

    void CreateControls() override;
    void updatePageValues() override;

private:
    std::array<boost::shared_ptr<DistanceControl>, c_nLineCount> m_lines;
    bool m_bPageLinesCreated;
};

} // namespace ORXApplications
