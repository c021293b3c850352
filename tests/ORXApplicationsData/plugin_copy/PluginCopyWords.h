#pragma once

// The plug-in's job-database words as the plug-in's copy of the access is given them: its own
// class of CDbHelper's form, in its own namespace, with measuring method 2 "String_Profile".

#include "DbWordTable.h"
#include "OrxTypes.h"

namespace plugin_copy_test {

class CDbHelper {
public:
    static StringC getPosMethodString(ORXApplicationsData::TPosMethod::Type method) {
        static const ORXApplicationsData::DbWord words[] = {
            {0, "Rerez_Positioning"}, {1, "No_Positioning"}, {2, "Rerez_Positioning"}};
        return ORXApplicationsData::dbWordOf(words, method);
    }
    static StringC getMeasMethodString(ORXApplicationsData::TMeasMethod::Type method) {
        static const ORXApplicationsData::DbWord words[] = {
            {0, "Vertical_Profile"}, {1, "Horizontal_Profile"}, {2, "String_Profile"}};
        return ORXApplicationsData::dbWordOf(words, method);
    }
    static StringC getSightDirString(ORXApplicationsData::TSightDir::Type direction) {
        static const ORXApplicationsData::DbWord words[] = {{0, "With"}, {1, "Against"}};
        return ORXApplicationsData::dbWordOf(words, direction);
    }
};

} // namespace plugin_copy_test
