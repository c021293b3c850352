/*
 * Defines the element names, attribute names and value words of the project file as wide strings,
 * one constant for each use. The words for types and modes are reached through the tables in
 * OrxDataWords.cpp, which hold the addresses of these constants and use them both to recognize a
 * word and to write it. Changing such a text therefore changes reading and writing together, and
 * files with the former word are then rejected. Several constants carry equal text but are
 * separate objects, so a change to one does not reach its twin. The strings are built during
 * static initialization, so initializers in other source files must not read them.
 */
#include "OrxProjectConstants.h"

namespace ORXApplicationsData {

// Common attributes and values
const std::wstring OrxProjectConstants::NUMELEMENTS_ATTRIBUTE = L"NumElements";
const std::wstring OrxProjectConstants::STATIONING_ATTRIBUTE = L"Stationing";
const std::wstring OrxProjectConstants::TYPE_ATTRIBUTE = L"Type";
const std::wstring OrxProjectConstants::EAST_ATTRIBUTE = L"East";
const std::wstring OrxProjectConstants::NORTH_ATTRIBUTE = L"North";
const std::wstring OrxProjectConstants::HEIGHT_ATTRIBUTE = L"Height";
const std::wstring OrxProjectConstants::RADIUS_ATTRIBUTE = L"Radius";
const std::wstring OrxProjectConstants::PARAMETER_ATTRIBUTE = L"Parameter";
const std::wstring OrxProjectConstants::SLOPE_ATTRIBUTE = L"Slope";
const std::wstring OrxProjectConstants::VALUES_ELEMENT = L"Values";
const std::wstring OrxProjectConstants::POINT_ELEMENT = L"Point";
const std::wstring OrxProjectConstants::ID_ATTRIBUTE = L"ID";
const std::wstring OrxProjectConstants::NAME_ATTRIBUTE = L"Name";
// The identifier ends in neither _ELEMENT nor _ATTRIBUTE as its neighbours do, so it does not tell
// which of the two the text names.
const std::wstring OrxProjectConstants::ACTIVEELEMENT = L"ActiveElement";
// A single capital letter, like NO_VALUE. An exact comparison with "y" or "Yes" fails.
const std::wstring OrxProjectConstants::YES_VALUE = L"Y";
const std::wstring OrxProjectConstants::NO_VALUE = L"N";
const std::wstring OrxProjectConstants::X_ATTRIBUTE = L"X";
const std::wstring OrxProjectConstants::Y_ATTRIBUTE = L"Y";

// Project
const std::wstring OrxProjectConstants::PROJECT_ELEMENT = L"Project";
// Equal in text to NAME_ATTRIBUTE but a separate constant; renaming one leaves the other as it is.
const std::wstring OrxProjectConstants::PROJECT_NAME_ATTRIBUTE = L"Name";
const std::wstring OrxProjectConstants::PROJECT_JOBID_ATTRIBUTE = L"JobID";

// Situation (horizontal alignment)
const std::wstring OrxProjectConstants::SITUATION_ELEMENT = L"Situation";
// The doubled suffix is all that separates this identifier from SITUATION_ELEMENT. Both are wide
// strings, so mixing them up still compiles.
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_ELEMENT = L"SituationElement";
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_TYPE_BEGIN = L"BeginPoint";
// Line and Circle recur for the longitudinal and the theoretical profile. Each has its own
// constant there, so the words of one element kind can change without touching the others.
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_TYPE_LINE = L"Line";
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_TYPE_CIRCLE = L"Circle";
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_TYPE_CLOTHOID = L"Clothoid";
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_TYPE_CUBICPARABOLA = L"CubicParabola";
// A type of its own in the file, although the geometry code computes an open element exactly like
// a line.
const std::wstring OrxProjectConstants::SITUATION_ELEMENT_TYPE_OPEN = L"Open";

// Longitudinal profile (vertical alignment)
const std::wstring OrxProjectConstants::LONGPROF_ELEMENT = L"LongitudinalProfile";
const std::wstring OrxProjectConstants::LONGPROF_ELEMENT_ELEMENT = L"LongProfElement";
const std::wstring OrxProjectConstants::LONGPROF_ELEMENT_TYPE_LINE = L"Line";
const std::wstring OrxProjectConstants::LONGPROF_ELEMENT_TYPE_CIRCLE = L"Circle";
// The text is longer than the identifier suggests: the word Parabola alone is not recognized and
// makes longProfTypeFromString throw.
const std::wstring OrxProjectConstants::LONGPROF_ELEMENT_TYPE_PARABOLA = L"SwissParabola";

// Transverse slope
const std::wstring OrxProjectConstants::TRANSSLOPE_ELEMENT = L"TransverseSlope";
// The text shortens Transverse to Trans, so it cannot be built by appending to TRANSSLOPE_ELEMENT.
const std::wstring OrxProjectConstants::TRANSSLOPE_ELEMENT_ELEMENT = L"TransSlopeElement";

// Theoretical profiles
const std::wstring OrxProjectConstants::THROFILES_ELEMENT = L"TheoreticalProfiles";
// Differs from THROFILES_ELEMENT by the final s only, in the text as well as in the identifier.
const std::wstring OrxProjectConstants::THROFILE_ELEMENT = L"TheoreticalProfile";
const std::wstring OrxProjectConstants::THROFILE_PROFILENAME_ATTRIBUTE = L"ProfileName";
const std::wstring OrxProjectConstants::THROFILE_PROFILEID_ATTRIBUTE = L"ProfileID";
const std::wstring OrxProjectConstants::THROFPOINT_ELEMENT = L"ThProfPoint";
// The identifier contains ELEMENT, yet it is an attribute, and its text is just Derole.
const std::wstring OrxProjectConstants::THROFPOINT_DEROLEMENT_ATTRIBUTE = L"Derole";
const std::wstring OrxProjectConstants::THROFPOINT_TYPE_BEGIN = L"BeginPoint";
const std::wstring OrxProjectConstants::THROFPOINT_TYPE_LINE = L"Line";
const std::wstring OrxProjectConstants::THROFPOINT_TYPE_CIRCLE = L"Circle";

// Theoretical sections
const std::wstring OrxProjectConstants::THSECTIONS_ELEMENT = L"TheoreticalSections";
// Begins with the whole text of THSECTIONS_ELEMENT. Only a full comparison tells the two apart; a
// prefix test would take this one for the other.
const std::wstring OrxProjectConstants::THSECTIONS2_ELEMENT = L"TheoreticalSections2";
const std::wstring OrxProjectConstants::THSECTIONS_ELEMENT_ELEMENT = L"SectionElement";
// Repeats the text of THROFILE_PROFILEID_ATTRIBUTE. If sections refer to profiles by this ID, both
// names have to be considered in a change.
const std::wstring OrxProjectConstants::THSECTIONS_ELEMENTVALUE_PROFILEID_ATTRIBUTE = L"ProfileID";
const std::wstring OrxProjectConstants::THSECTIONS_ELEMENTVALUE_INTERPOLATED_ATTRIBUTE = L"Interpolated";

// Tunnel headings
const std::wstring OrxProjectConstants::TUNNELHEADINGS_ELEMENT = L"TunnelHeadings";
// The text is not the singular of TunnelHeadings: the word Tunnel is dropped.
const std::wstring OrxProjectConstants::TUNNELHEADING_ELEMENT = L"Heading";
const std::wstring OrxProjectConstants::TUNNELHEADING_DEFINITION_ELEMENT = L"Definition";
const std::wstring OrxProjectConstants::TUNNELHEADING_TUNNELMETER_ATTRIBUTE = L"Tunnelmeter";
// Same text as SETOUT_SIGHTDIRECTION_ATTRIBUTE, kept apart for the headings.
const std::wstring OrxProjectConstants::TUNNELHEADING_DIRECTION_ATTRIBUTE = L"SightDirection";
// kSightDirWords points to SETOUT_VAL_WITH and SETOUT_VAL_AGAINST, so changing this pair alone has
// no effect on setoutSightDirectionFromString.
const std::wstring OrxProjectConstants::TUNNELHEADING_DIRECTION_WITH = L"With";
const std::wstring OrxProjectConstants::TUNNELHEADING_DIRECTION_AGAINST = L"Against";

// Setting-out tasks: elements and attributes
const std::wstring OrxProjectConstants::SETOUT_TASKS_ELEMENT = L"SetoutTasks";
const std::wstring OrxProjectConstants::SETOUT_TASK_ELEMENT = L"Task";
const std::wstring OrxProjectConstants::SETOUT_NUMGEOMETRIES_ATTRIBUTE = L"NumGeometries";
const std::wstring OrxProjectConstants::SETOUT_NUMSECTIONS_ATTRIBUTE = L"NumSections";
const std::wstring OrxProjectConstants::SETOUT_CONFIGURATION_ELEMENT = L"Configuration";
const std::wstring OrxProjectConstants::SETOUT_DEVICE_ELEMENT = L"Device";
const std::wstring OrxProjectConstants::SETOUT_CONTROLMODE_ATTRIBUTE = L"ControlMode";
const std::wstring OrxProjectConstants::SETOUT_MEASMODE_ATTRIBUTE = L"MeasMode";
// The text has Operation in the singular, unlike the identifier.
const std::wstring OrxProjectConstants::SETOUT_OPERATIONSMODE_ATTRIBUTE = L"OperationMode";
const std::wstring OrxProjectConstants::SETOUT_REPEATMODE_ATTRIBUTE = L"RepeatMode";
// Spelled with Of, unlike the other counts, such as NumGeometries, NumSections and NumPoints.
const std::wstring OrxProjectConstants::SETOUT_NUMITERATIONS_ATTRIBUTE = L"NumOfIterations";
const std::wstring OrxProjectConstants::SETOUT_WAITTIME_ATTRIBUTE = L"WaitTime";
const std::wstring OrxProjectConstants::SETOUT_TOLERANCE_ATTRIBUTE = L"Tolerance";
const std::wstring OrxProjectConstants::SETOUT_COMPUTATION_ELEMENT = L"Computation";
const std::wstring OrxProjectConstants::SETOUT_VERTICALMODE_ATTRIBUTE = L"VerticalMode";
// The identifier has one S where the text has two: TransSlopeMode.
const std::wstring OrxProjectConstants::SETOUT_TRANSLOPEMODE_ATTRIBUTE = L"TransSlopeMode";
const std::wstring OrxProjectConstants::SETOUT_MANUALSLOPEVALUE_ATTRIBUTE = L"ManualSlope";
const std::wstring OrxProjectConstants::SETOUT_GEOMETRY_ELEMENT = L"Geometry";
const std::wstring OrxProjectConstants::SETOUT_NUMGROUPS_ATTRIBUTE = L"NumGroups";
const std::wstring OrxProjectConstants::SETOUT_GROUP_ELEMENT = L"Group";
const std::wstring OrxProjectConstants::SETOUT_ISUSED_ATTRIBUTE = L"IsUsed";
const std::wstring OrxProjectConstants::SETOUT_APPLYOFFSET_ATTRIBUTE = L"ApplyOffset";
const std::wstring OrxProjectConstants::SETOUT_NUMPOINTS_ATTRIBUTE = L"NumPoints";
const std::wstring OrxProjectConstants::SETOUT_ORDERNUMBER_ATTRIBUTE = L"OrderNumber";
const std::wstring OrxProjectConstants::SETOUT_ABSTICH_ELEMENT = L"Abstich";
const std::wstring OrxProjectConstants::SETOUT_METHOD_ATTRIBUTE = L"Method";
// Ver, Hor and Rad are abbreviated, while the matching method words, Vertical, Horizontal and
// Radial, are written out in full.
const std::wstring OrxProjectConstants::SETOUT_VER_ATTRIBUTE = L"Ver";
const std::wstring OrxProjectConstants::SETOUT_HOR_ATTRIBUTE = L"Hor";
const std::wstring OrxProjectConstants::SETOUT_RAD_ATTRIBUTE = L"Rad";
const std::wstring OrxProjectConstants::SETOUT_RADIALVECTOR_ELEMENT = L"RadialVector";
const std::wstring OrxProjectConstants::SETOUT_SIGNSTANDARD_ELEMENT = L"SignStandard";
const std::wstring OrxProjectConstants::SETOUT_EXTRAVECTOR_ELEMENT = L"ExtraVector";
const std::wstring OrxProjectConstants::SETOUT_TASKSECTION_ELEMENT = L"TaskSection";
// Ends in ID, whereas the references to points and groups further down end in Ref.
const std::wstring OrxProjectConstants::SETOUT_GEOMETRYID_ATTRIBUTE = L"GeometryID";
const std::wstring OrxProjectConstants::SETOUT_SIGHTDIRECTION_ATTRIBUTE = L"SightDirection";
const std::wstring OrxProjectConstants::SETOUT_STATIONINGS_ELEMENT = L"Stationings";
const std::wstring OrxProjectConstants::SETOUT_BEGIN_ATTRIBUTE = L"Begin";
const std::wstring OrxProjectConstants::SETOUT_END_ATTRIBUTE = L"End";
const std::wstring OrxProjectConstants::SETOUT_FORJETTING_ATTRIBUTE = L"ForJetting";
const std::wstring OrxProjectConstants::SETOUT_INTERPOLATIONINFO_ELEMENT = L"InterpolationInfo";
const std::wstring OrxProjectConstants::SETOUT_POINTREF_ATTRIBUTE = L"PointRef";
const std::wstring OrxProjectConstants::SETOUT_GROUPREF_ATTRIBUTE = L"GroupRef";
const std::wstring OrxProjectConstants::SETOUT_VECTOR_ELEMENT = L"Vector";

// Setting-out task types
const std::wstring OrxProjectConstants::SETOUT_TASK_TYPE_ARCH = L"Arch";
const std::wstring OrxProjectConstants::SETOUT_TASK_TYPE_BLAST = L"Blast";
const std::wstring OrxProjectConstants::SETOUT_TASK_TYPE_CONTOUR = L"Contour";
const std::wstring OrxProjectConstants::SETOUT_TASK_TYPE_JETTING = L"Jetting";
const std::wstring OrxProjectConstants::SETOUT_TASK_TYPE_ROCKBOLT = L"Rockbolt";

// Setting-out values
const std::wstring OrxProjectConstants::SETOUT_VAL_AGAINST = L"Against";
const std::wstring OrxProjectConstants::SETOUT_VAL_WITH = L"With";
const std::wstring OrxProjectConstants::SETOUT_VAL_ACTIVE = L"Active";
const std::wstring OrxProjectConstants::SETOUT_VAL_PASSIVE = L"Passive";
const std::wstring OrxProjectConstants::SETOUT_VAL_INFRARED = L"Infrared";
const std::wstring OrxProjectConstants::SETOUT_VAL_REFLECTORLESS = L"Reflectorless";
const std::wstring OrxProjectConstants::SETOUT_VAL_AUTOMATIC = L"Automatic";
// Shared by the operation mode and the slope method; a new text changes both.
const std::wstring OrxProjectConstants::SETOUT_VAL_MANUAL = L"Manual";
// Shared by three tables: repeat mode, slope method and abstich method.
const std::wstring OrxProjectConstants::SETOUT_VAL_NONE = L"None";
const std::wstring OrxProjectConstants::SETOUT_VAL_REVERSE = L"Reverse";
const std::wstring OrxProjectConstants::SETOUT_VAL_STANDARD = L"Standard";
const std::wstring OrxProjectConstants::SETOUT_VAL_PERPENDICULAR = L"Perpendicula";
// Shared by the vertical mode and the abstich method. If one of them needs another word, it needs
// a constant of its own.
const std::wstring OrxProjectConstants::SETOUT_VAL_VERTICAL = L"Vertical";
const std::wstring OrxProjectConstants::SETOUT_VAL_FROMPROJECT = L"FromProject";
const std::wstring OrxProjectConstants::SETOUT_VAL_HORIZONTAL = L"Horizontal";
// One word for the combined method; it is matched as a whole and not split into Hor and Ver.
const std::wstring OrxProjectConstants::SETOUT_VAL_HORANDVER = L"HorAndVer";
const std::wstring OrxProjectConstants::SETOUT_VAL_RADIAL = L"Radial";

} // namespace ORXApplicationsData
