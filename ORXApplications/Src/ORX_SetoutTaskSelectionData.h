#pragma once

// A task selection of setting-out; stored and restored only.
// Stored as: record version (int), then (from version 1) three ints, a double and two ints.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetoutTaskSelectionData {
public:
    static constexpr int c_nRecordVersion = 1;

    // Three times -1, then 0, 0 and -1.
    CSetoutTaskSelectionData();
    virtual ~CSetoutTaskSelectionData();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when the record stops early; what was not read keeps its value.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    int m_nValue1;
    int m_nValue2;
    int m_nValue3;
    double m_dValue4;
    int m_nValue5;
    int m_nValue6;
};

} // namespace ORXApplications
