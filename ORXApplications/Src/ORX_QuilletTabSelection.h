#pragma once

// The pages of the measurement panel and of the evaluation panel shown last.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletTabSelection {
public:
    static constexpr int c_nVersion = 1;

    CQuilletTabSelection();
    CQuilletTabSelection(const CQuilletTabSelection&) = default;
    CQuilletTabSelection& operator=(const CQuilletTabSelection&) = default;
    virtual ~CQuilletTabSelection();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nMeasPanelTab;
    int m_nEvalPanelTab;
};

} // namespace ORXApplications
