#pragma once

// The words the plug-in writes into the job database for positioning method, measuring method
// (the scan kind: 0 vertical profile, 1 horizontal profile, 2 string) and sight direction. The data
// library has a table class of the same name with another word for measuring method 2; the
// plug-in writes with this one.

#include "HalString.h"
#include "OrxTypes.h"

namespace ORXApplications {

class CDbHelper {
public:
    // 0 and 2 "Rerez_Positioning", 1 "No_Positioning"; other values the empty text.
    static StringC getPosMethodString(ORXApplicationsData::TPosMethod::Type method);
    // 0 "Vertical_Profile", 1 "Horizontal_Profile", 2 "String_Profile"; other values empty.
    static StringC getMeasMethodString(ORXApplicationsData::TMeasMethod::Type method);
    // 0 "With", 1 "Against"; other values empty.
    static StringC getSightDirString(ORXApplicationsData::TSightDir::Type direction);
};

} // namespace ORXApplications
