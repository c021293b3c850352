#pragma once

// The user's setting-out configuration. Only the stationing mode (0 heading stationing, 1 3-D
// tunnel metre) and the positioning mode (0 the platform's station setup, 2 this program's own, any
// other value none) are used; the other fields are kept as they were stored.
//
// Stored as: record version (int), then the fields in member order, each read only from records of
// the version that introduced it (flags A to H from 1, values I and J from 2, K from 3, L from 4, M
// from 5, value N and the two modes from 6). Short fields are ints kept as 16-bit items.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetoutConfigurationUser {
public:
    static constexpr int c_nRecordVersion = 6;

    CSetoutConfigurationUser();
    virtual ~CSetoutConfigurationUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // False when the record stops early; what was not read keeps its value, and the record keeps its
    // own version whatever version was stored.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    bool m_bFlagA;
    int m_nValueB;
    bool m_bFlagC;
    bool m_bFlagD;
    bool m_bFlagE;
    bool m_bFlagF;
    int m_nValueG; // short
    bool m_bFlagH;
    int m_nValueI; // short
    int m_nValueJ; // short
    bool m_bFlagK;
    bool m_bFlagL;
    bool m_bFlagM;
    int m_nValueN;          // short
    int m_nStationingMode;  // short
    int m_nPositioningMode; // short
};

} // namespace ORXApplications
