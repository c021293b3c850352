/*
 * Turns enum values into database words by looking them up in small static tables of value and
 * word pairs.
 */
#include "ORX_DbHelper.h"

#include "DbWordTable.h"

namespace ORXApplications {

using ORXApplicationsData::DbWord;
using ORXApplicationsData::dbWordOf;

StringC CDbHelper::getPosMethodString(ORXApplicationsData::TPosMethod::Type method) {
    // Methods 0 and 2 share one word, so the stored text alone cannot tell which of the two was
    // used.
    static const DbWord words[] = {{0, "Rerez_Positioning"}, {1, "No_Positioning"}, {2, "Rerez_Positioning"}};
    return dbWordOf(words, method);
}

StringC CDbHelper::getMeasMethodString(ORXApplicationsData::TMeasMethod::Type method) {
    static const DbWord words[] = {{0, "Vertical_Profile"}, {1, "Horizontal_Profile"}, {2, "String_Profile"}};
    return dbWordOf(words, method);
}

StringC CDbHelper::getSightDirString(ORXApplicationsData::TSightDir::Type direction) {
    static const DbWord words[] = {{0, "With"}, {1, "Against"}};
    return dbWordOf(words, direction);
}

} // namespace ORXApplications
