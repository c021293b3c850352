/*
 * Turns three enumerations of the profile scan into the words stored in the job database, each
 * function handing its own table and the value to the shared lookup dbWordOf.
 */
#include "DbHelper.h"

#include "DbWordTable.h"

namespace ORXApplicationsData {

namespace {

// The words cannot be turned back into values without loss: 0 and 2 both give "Rerez_Positioning",
// so a reader cannot tell them apart.
const DbWord kPosMethodWords[] = {
    {TPosMethod::RerezPositioning, "Rerez_Positioning"},
    {TPosMethod::NoPositioning, "No_Positioning"},
    {TPosMethod::StationSetup, "Rerez_Positioning"},
};

const DbWord kMeasMethodWords[] = {
    {TMeasMethod::VerticalProfile, "Vertical_Profile"},
    {TMeasMethod::HorizontalProfile, "Horizontal_Profile"},
    {TMeasMethod::TiltedProfile, "Tilted_Profile"},
    {TMeasMethod::StringProfile, "String_Profile"},
    {TMeasMethod::PolarVertical, "Polar_Vertical"},
    {TMeasMethod::PolarHorizontal, "Polar_Horizontal"},
    {TMeasMethod::Surface, "Surface"},
};

const DbWord kSightDirWords[] = {
    {TSightDir::With, "With"},
    {TSightDir::Against, "Against"},
};

} // namespace

StringC CDbHelper::getPosMethodString(TPosMethod::Type method) {
    return dbWordOf(kPosMethodWords, method);
}

StringC CDbHelper::getMeasMethodString(TMeasMethod::Type method) {
    return dbWordOf(kMeasMethodWords, method);
}

StringC CDbHelper::getSightDirString(TSightDir::Type direction) {
    return dbWordOf(kSightDirWords, direction);
}

} // namespace ORXApplicationsData
