#pragma once

// A position record in the form of the job database's position-XY result: one or two axes with their
// offsets and slopes. Stored with the settings and read back; nothing else uses it.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletXYPosData {
public:
    static constexpr int c_nVersion = 2;

    CQuilletXYPosData();
    CQuilletXYPosData(const CQuilletXYPosData&) = default;
    CQuilletXYPosData& operator=(const CQuilletXYPosData&) = default;
    virtual ~CQuilletXYPosData();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    bool m_bTwoAxes;
    int m_nSightDir;
    double m_stationing;
    double m_x1;
    double m_y1;
    double m_slope1;
    double m_x2;
    double m_y2;
    double m_slope2;
    double m_baseHz;
    double m_longSlope; // from record version 2
};

} // namespace ORXApplications
