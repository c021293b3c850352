#pragma once

// The program state: its stored and its volatile half.

#include "ORX_ProgramPersistance.h"
#include "ORX_ProgramVolatile.h"

namespace ORXApplications {

class CMainModelData {
public:
    CMainModelData();
    virtual ~CMainModelData();

    CProgramPersistance m_persistance;
    CProgramVolatile m_volatile;
};

} // namespace ORXApplications
