#pragma once

// Three measured values kept with a setting-out control point; stored and restored only.
// Stored as: record version (int), then the three doubles (from version 1).

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetoutMeasValues {
public:
    static constexpr int c_nRecordVersion = 1;

    CSetoutMeasValues();
    virtual ~CSetoutMeasValues();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when the record stops early; what was not read keeps its value.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    double m_dValue1;
    double m_dValue2;
    double m_dValue3;
};

} // namespace ORXApplications
