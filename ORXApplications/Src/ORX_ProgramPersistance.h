#pragma once

// The stored half of the program state: the project file and construction stage chosen last.

#include "HalString.h"

namespace ORXApplications {

class CProgramPersistance {
public:
    CProgramPersistance();
    virtual ~CProgramPersistance();

    int m_nVersion;            // the record version written
    StringC m_firstText;       // kept with the record, used by nothing else
    StringC m_projectFileName; // the project file loaded last
    StringC m_constructionStageId;
};

} // namespace ORXApplications
