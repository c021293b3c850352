#pragma once

// The set-up of a surface scan: two spacings in metres, stored with the settings and used by no scan.

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CQuilletSurfaceSetupUser {
public:
    static constexpr int c_nVersion = 1;

    CQuilletSurfaceSetupUser();
    CQuilletSurfaceSetupUser(const CQuilletSurfaceSetupUser&) = default;
    CQuilletSurfaceSetupUser& operator=(const CQuilletSurfaceSetupUser&) = default;
    virtual ~CQuilletSurfaceSetupUser();

    void write(CPI::ConfigSetArchiveC& archive) const;
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_nVersion;
    double m_spacing1;
    double m_spacing2;
};

} // namespace ORXApplications
