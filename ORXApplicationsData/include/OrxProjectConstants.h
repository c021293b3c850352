/*
 * Declares one shared set of wide words, as static members of a class that has no state of its
 * own. They are grouped by the part of the project they belong to, from the shared attributes
 * through alignments, slopes, profiles, sections and tunnel headings to the setting-out tasks.
 * Their type, std::wstring, is the one that the lookups of XmlHelper take for a name, so a
 * constant can be passed to them as it is. The type, mode and direction words have their numeric
 * counterparts in the enumerations of OrxTypes.h.
 */
#pragma once

// The element and attribute names and the enumeration words of the XML project file and of the
// setting-out vocabulary. Several names share a word ("Line", "Type", "With" ...); each is still
// its own constant. SETOUT_VAL_PERPENDICULAR is "Perpendicula", twelve letters.

#include "ORXDataApi.h"

#include <string>

namespace ORXApplicationsData {

// The members are objects with constructors, not compile-time constants, so they cannot serve as
// case labels. Code that runs while the static objects of another source file are being
// initialised may meet them before they are constructed.
class ORXDATA_API OrxProjectConstants {
public:
    // Common attributes and values
    static const std::wstring NUMELEMENTS_ATTRIBUTE;
    static const std::wstring STATIONING_ATTRIBUTE;
    static const std::wstring TYPE_ATTRIBUTE;
    static const std::wstring EAST_ATTRIBUTE;
    static const std::wstring NORTH_ATTRIBUTE;
    static const std::wstring HEIGHT_ATTRIBUTE;
    static const std::wstring RADIUS_ATTRIBUTE;
    static const std::wstring PARAMETER_ATTRIBUTE;
    static const std::wstring SLOPE_ATTRIBUTE;
    static const std::wstring VALUES_ELEMENT;
    static const std::wstring POINT_ELEMENT;
    static const std::wstring ID_ATTRIBUTE;
    static const std::wstring NAME_ATTRIBUTE;
    static const std::wstring ACTIVEELEMENT;
    static const std::wstring YES_VALUE;
    static const std::wstring NO_VALUE;
    static const std::wstring X_ATTRIBUTE;
    static const std::wstring Y_ATTRIBUTE;

    // Project
    static const std::wstring PROJECT_ELEMENT;
    static const std::wstring PROJECT_NAME_ATTRIBUTE;
    static const std::wstring PROJECT_JOBID_ATTRIBUTE;

    // Situation (horizontal alignment)
    static const std::wstring SITUATION_ELEMENT;
    static const std::wstring SITUATION_ELEMENT_ELEMENT;
    static const std::wstring SITUATION_ELEMENT_TYPE_BEGIN;
    static const std::wstring SITUATION_ELEMENT_TYPE_LINE;
    static const std::wstring SITUATION_ELEMENT_TYPE_CIRCLE;
    static const std::wstring SITUATION_ELEMENT_TYPE_CLOTHOID;
    static const std::wstring SITUATION_ELEMENT_TYPE_CUBICPARABOLA;
    // In TSituationType the counterpart Open is 6 and the number 5 is left out, so a number cannot
    // be taken from a word's place in this list, where Open would come out as 5.
    static const std::wstring SITUATION_ELEMENT_TYPE_OPEN;

    // Longitudinal profile (vertical alignment)
    static const std::wstring LONGPROF_ELEMENT;
    static const std::wstring LONGPROF_ELEMENT_ELEMENT;
    // Line and Circle occur in three groups with different numbers behind them: 1 and 2 in
    // TSituationType and TThProfType, but 0 and 1 in TLongProfType. A word must be converted by
    // the group of the element it was read from.
    static const std::wstring LONGPROF_ELEMENT_TYPE_LINE;
    static const std::wstring LONGPROF_ELEMENT_TYPE_CIRCLE;
    // The counterpart in TLongProfType is named SwissParabola and has the number 2.
    static const std::wstring LONGPROF_ELEMENT_TYPE_PARABOLA;

    // Transverse slope
    static const std::wstring TRANSSLOPE_ELEMENT;
    static const std::wstring TRANSSLOPE_ELEMENT_ELEMENT;

    // Theoretical profiles
    static const std::wstring THROFILES_ELEMENT;
    static const std::wstring THROFILE_ELEMENT;
    static const std::wstring THROFILE_PROFILENAME_ATTRIBUTE;
    static const std::wstring THROFILE_PROFILEID_ATTRIBUTE;
    static const std::wstring THROFPOINT_ELEMENT;
    // Goes with derole of OrxThProfPoint, the distance along the profile, which is separate from
    // the x and y offsets.
    static const std::wstring THROFPOINT_DEROLEMENT_ATTRIBUTE;
    static const std::wstring THROFPOINT_TYPE_BEGIN;
    static const std::wstring THROFPOINT_TYPE_LINE;
    static const std::wstring THROFPOINT_TYPE_CIRCLE;

    // Theoretical sections
    static const std::wstring THSECTIONS_ELEMENT;
    static const std::wstring THSECTIONS2_ELEMENT;
    static const std::wstring THSECTIONS_ELEMENT_ELEMENT;
    // OrxThSectionElement keeps the profile id as text, so ids are matched as strings: "1" and
    // "01" are different profiles.
    static const std::wstring THSECTIONS_ELEMENTVALUE_PROFILEID_ATTRIBUTE;
    static const std::wstring THSECTIONS_ELEMENTVALUE_INTERPOLATED_ATTRIBUTE;

    // Tunnel headings
    static const std::wstring TUNNELHEADINGS_ELEMENT;
    static const std::wstring TUNNELHEADING_ELEMENT;
    static const std::wstring TUNNELHEADING_DEFINITION_ELEMENT;
    static const std::wstring TUNNELHEADING_TUNNELMETER_ATTRIBUTE;
    static const std::wstring TUNNELHEADING_DIRECTION_ATTRIBUTE;
    static const std::wstring TUNNELHEADING_DIRECTION_WITH;
    static const std::wstring TUNNELHEADING_DIRECTION_AGAINST;

    // Setting-out tasks: elements and attributes
    static const std::wstring SETOUT_TASKS_ELEMENT;
    static const std::wstring SETOUT_TASK_ELEMENT;
    static const std::wstring SETOUT_NUMGEOMETRIES_ATTRIBUTE;
    static const std::wstring SETOUT_NUMSECTIONS_ATTRIBUTE;
    static const std::wstring SETOUT_CONFIGURATION_ELEMENT;
    static const std::wstring SETOUT_DEVICE_ELEMENT;
    static const std::wstring SETOUT_CONTROLMODE_ATTRIBUTE;
    static const std::wstring SETOUT_MEASMODE_ATTRIBUTE;
    static const std::wstring SETOUT_OPERATIONSMODE_ATTRIBUTE;
    static const std::wstring SETOUT_REPEATMODE_ATTRIBUTE;
    static const std::wstring SETOUT_NUMITERATIONS_ATTRIBUTE;
    static const std::wstring SETOUT_WAITTIME_ATTRIBUTE;
    static const std::wstring SETOUT_TOLERANCE_ATTRIBUTE;
    static const std::wstring SETOUT_COMPUTATION_ELEMENT;
    static const std::wstring SETOUT_VERTICALMODE_ATTRIBUTE;
    static const std::wstring SETOUT_TRANSLOPEMODE_ATTRIBUTE;
    static const std::wstring SETOUT_MANUALSLOPEVALUE_ATTRIBUTE;
    static const std::wstring SETOUT_GEOMETRY_ELEMENT;
    static const std::wstring SETOUT_NUMGROUPS_ATTRIBUTE;
    static const std::wstring SETOUT_GROUP_ELEMENT;
    static const std::wstring SETOUT_ISUSED_ATTRIBUTE;
    static const std::wstring SETOUT_APPLYOFFSET_ATTRIBUTE;
    static const std::wstring SETOUT_NUMPOINTS_ATTRIBUTE;
    static const std::wstring SETOUT_ORDERNUMBER_ATTRIBUTE;
    static const std::wstring SETOUT_ABSTICH_ELEMENT;
    static const std::wstring SETOUT_METHOD_ATTRIBUTE;
    static const std::wstring SETOUT_VER_ATTRIBUTE;
    static const std::wstring SETOUT_HOR_ATTRIBUTE;
    static const std::wstring SETOUT_RAD_ATTRIBUTE;
    static const std::wstring SETOUT_RADIALVECTOR_ELEMENT;
    static const std::wstring SETOUT_SIGNSTANDARD_ELEMENT;
    static const std::wstring SETOUT_EXTRAVECTOR_ELEMENT;
    static const std::wstring SETOUT_TASKSECTION_ELEMENT;
    static const std::wstring SETOUT_GEOMETRYID_ATTRIBUTE;
    static const std::wstring SETOUT_SIGHTDIRECTION_ATTRIBUTE;
    static const std::wstring SETOUT_STATIONINGS_ELEMENT;
    static const std::wstring SETOUT_BEGIN_ATTRIBUTE;
    static const std::wstring SETOUT_END_ATTRIBUTE;
    static const std::wstring SETOUT_FORJETTING_ATTRIBUTE;
    static const std::wstring SETOUT_INTERPOLATIONINFO_ELEMENT;
    static const std::wstring SETOUT_POINTREF_ATTRIBUTE;
    static const std::wstring SETOUT_GROUPREF_ATTRIBUTE;
    static const std::wstring SETOUT_VECTOR_ELEMENT;

    // Setting-out task types
    static const std::wstring SETOUT_TASK_TYPE_ARCH;
    // The task words stand in alphabetical order, not in that of TTask, where Contour is 1,
    // Jetting 2, Blast 3, Rockbolt 4 and Arch 5.
    static const std::wstring SETOUT_TASK_TYPE_BLAST;
    static const std::wstring SETOUT_TASK_TYPE_CONTOUR;
    static const std::wstring SETOUT_TASK_TYPE_JETTING;
    static const std::wstring SETOUT_TASK_TYPE_ROCKBOLT;

    // Setting-out values
    static const std::wstring SETOUT_VAL_AGAINST;
    // With is 0 and Against is 1 in TSightDir. The tunnel headings have their own two direction
    // constants, so a change to this pair does not reach them.
    static const std::wstring SETOUT_VAL_WITH;
    static const std::wstring SETOUT_VAL_ACTIVE;
    static const std::wstring SETOUT_VAL_PASSIVE;
    static const std::wstring SETOUT_VAL_INFRARED;
    static const std::wstring SETOUT_VAL_REFLECTORLESS;
    static const std::wstring SETOUT_VAL_AUTOMATIC;
    // Manual is 0 in TOperationMode but 2 in TSlopeMethod, so the word alone does not decide the
    // number.
    static const std::wstring SETOUT_VAL_MANUAL;
    // Three enumerations have a None: 0 in TRepeatMode, 1 in TSlopeMethod and 4 in TAbstichMethod.
    // The attribute being read has to select the conversion.
    static const std::wstring SETOUT_VAL_NONE;
    static const std::wstring SETOUT_VAL_REVERSE;
    static const std::wstring SETOUT_VAL_STANDARD;
    // Strings compare character by character, so a text with the word spelled in full does not
    // equal this constant.
    static const std::wstring SETOUT_VAL_PERPENDICULAR;
    // Vertical is 0 in TVerticalMode and 1 in TAbstichMethod.
    static const std::wstring SETOUT_VAL_VERTICAL;
    static const std::wstring SETOUT_VAL_FROMPROJECT;
    static const std::wstring SETOUT_VAL_HORIZONTAL;
    static const std::wstring SETOUT_VAL_HORANDVER;
    static const std::wstring SETOUT_VAL_RADIAL;
};

} // namespace ORXApplicationsData
