#pragma once

// Two switches of setting-out that live for the run only; nothing reads them.

namespace ORXApplications {

class CSetoutVolatile {
public:
    // Both true.
    CSetoutVolatile();
    virtual ~CSetoutVolatile();

    bool m_bFlag1;
    bool m_bFlag2;
};

} // namespace ORXApplications
