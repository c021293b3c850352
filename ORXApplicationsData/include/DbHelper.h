#pragma once

// The words under which the job database stores the positioning method, the measuring method and
// the sight direction of a profile-scan position. A value without a word gives the empty string,
// which is then what gets stored.

#include "ORXDataApi.h"
#include "OrxTypes.h"

#include "HalString.h"

namespace ORXApplicationsData {

class ORXDATA_API CDbHelper {
public:
    // 0 "Rerez_Positioning", 1 "No_Positioning", 2 "Rerez_Positioning" (the word of 0).
    static StringC getPosMethodString(TPosMethod::Type method);
    // 0 "Vertical_Profile" to 6 "Surface".
    static StringC getMeasMethodString(TMeasMethod::Type method);
    // 0 "With", 1 "Against".
    static StringC getSightDirString(TSightDir::Type direction);
};

} // namespace ORXApplicationsData
