// The key words of the two project-file formats: every constant and its exact word.

#include "JsonProjectConstants.h"
#include "OrxProjectConstants.h"

#include <gtest/gtest.h>

#include <set>

using namespace ORXApplicationsData;

namespace {

// One row of the tables below: a constant of the program and, written out a second time by hand,
// the word it must hold. The word must stay a literal here. If it were taken from the constant,
// each row would compare a string with itself and a changed key word would pass unnoticed.
struct Constant {
    // A pointer and not a copy, for two reasons. The address tells constants with equal words
    // apart, which expectWords relies on. And only the address is taken while the table is being
    // set up; the string itself is read when the test runs, so the order in which static objects
    // are constructed does not matter.
    const std::wstring* constant;
    // Compared by content and with regard to case, so "Arc" and "arc" are different words.
    const wchar_t* word;
};

// The words are the contract with project files that already exist, so changing one means that a
// key or value in such a file is no longer recognised. Case and spelling differ between the groups
// and must not be evened out: the alignment elements use "Arc" and "Straight", the profile
// elements "arc" and "straight"; a section is "constant", a transverse slope "Constant". The key
// "type" occurs in five groups, while the profile elements use "element_type". A constant is
// therefore right only for its own group, even where another one holds the same word.
const Constant kJsonConstants[] = {
    // File head and common keys
    {&JsonProjectConstants::ID, L"id"},
    {&JsonProjectConstants::NAME, L"name"},
    {&JsonProjectConstants::FILENAME, L"filename"},
    {&JsonProjectConstants::APP_VERSION, L"applicationversion"},
    {&JsonProjectConstants::DATA_MINOR_VERSION, L"majorversion"},
    {&JsonProjectConstants::DATA_MAJOR_VERSION, L"minorversion"},
    {&JsonProjectConstants::SAVING_DATETIME, L"savingdatetime"},
    // Structure
    {&JsonProjectConstants::SITES, L"sites"},
    {&JsonProjectConstants::HEADINGS, L"headings"},
    {&JsonProjectConstants::AXIS, L"axis"},
    {&JsonProjectConstants::HORIZONTAL_ALIGNMENT, L"horizontalalignment"},
    {&JsonProjectConstants::VERTICAL_ALIGNMENT, L"verticalalignment"},
    {&JsonProjectConstants::SHAFT_ALIGNMENT, L"shaftalignment"},
    {&JsonProjectConstants::CONSTRUCTION_STAGES, L"constructionstages"},
    {&JsonProjectConstants::THEORETICAL_PROFILES, L"theoreticalprofiles"},
    {&JsonProjectConstants::THEORETICAL_PROFILE_ELEMENTS, L"theoreticalprofileelements"},
    {&JsonProjectConstants::THEORETICAL_SECTIONS, L"theoreticalsection"},
    {&JsonProjectConstants::TRANSVERSE_SLOPE, L"transverseslope"},
    // Heading type
    {&JsonProjectConstants::HEADING_TYPE, L"type"},
    {&JsonProjectConstants::HEADING_TYPE_TUBE, L"tube"},
    {&JsonProjectConstants::HEADING_TYPE_SHAFT, L"shaft"},
    // Horizontal alignment element
    {&JsonProjectConstants::HORAL_TYPE, L"type"},
    {&JsonProjectConstants::HORAL_TYPE_STRAIGHT, L"Straight"},
    {&JsonProjectConstants::HORAL_TYPE_ARC, L"Arc"},
    {&JsonProjectConstants::HORAL_TYPE_CLOTHOID, L"Clothoid"},
    {&JsonProjectConstants::HORAL_STARTSTATIONING, L"stationing"},
    {&JsonProjectConstants::HORAL_STARTEAST, L"starteast"},
    {&JsonProjectConstants::HORAL_STARTNORTH, L"startnorth"},
    {&JsonProjectConstants::HORAL_STARTRADIUS, L"startradius"},
    {&JsonProjectConstants::HORAL_STARTAZIMUTH, L"startazimuth"},
    {&JsonProjectConstants::HORAL_ENDRADIUS, L"endradius"},
    {&JsonProjectConstants::HORAL_LENGTH, L"length"},
    // Vertical alignment element
    {&JsonProjectConstants::VERAL_TYPE, L"type"},
    {&JsonProjectConstants::VERAL_TYPE_KINK, L"Kink"},
    {&JsonProjectConstants::VERAL_TYPE_ARC, L"Arc"},
    {&JsonProjectConstants::VERAL_TYPE_PARABOLA, L"Parabola"},
    {&JsonProjectConstants::VERAL_STATIONING, L"stationing"},
    {&JsonProjectConstants::VERAL_HEIGHT, L"height"},
    {&JsonProjectConstants::VERAL_RADIUS, L"radius"},
    // Shaft alignment
    {&JsonProjectConstants::SHAFTAL_STARTSTATIONING, L"startstationing"},
    {&JsonProjectConstants::SHAFTAL_STARTEAST, L"starteast"},
    {&JsonProjectConstants::SHAFTAL_STARTNORTH, L"startnorth"},
    {&JsonProjectConstants::SHAFTAL_STARTHEIGHT, L"startheight"},
    {&JsonProjectConstants::SHAFTAL_ENDHEIGHT, L"endheight"},
    // Construction stage
    {&JsonProjectConstants::CS_PROFILE_TYPE, L"profileType"},
    {&JsonProjectConstants::CS_PROFILE_TYPE_VERTICAL, L"AlwaysVertical"},
    {&JsonProjectConstants::CS_PROFILE_TYPE_TILTING, L"TiltingWithLongitudinalSlope"},
    // Theoretical profile element
    {&JsonProjectConstants::THPROF_TYPE, L"element_type"},
    {&JsonProjectConstants::THPROF_STARTX, L"start_horizontal_offset"},
    {&JsonProjectConstants::THPROF_STARTY, L"start_vertical_offset"},
    {&JsonProjectConstants::THPROF_ENDX, L"end_horizontal_offset"},
    {&JsonProjectConstants::THPROF_ENDY, L"end_vertical_offset"},
    {&JsonProjectConstants::THPROF_RADIUS, L"end_radius"},
    {&JsonProjectConstants::THPROF_TYPE_ARC, L"arc"},
    {&JsonProjectConstants::THPROF_TYPE_STRAIGHT, L"straight"},
    // Theoretical section
    {&JsonProjectConstants::THSEC_TYPE, L"type"},
    {&JsonProjectConstants::THSEC_TYPE_CONSTANT, L"constant"},
    {&JsonProjectConstants::THSEC_TYPE_UNDEFINED, L"undefined"},
    {&JsonProjectConstants::THSEC_TYPE_INTERPOLATED, L"interpolated"},
    {&JsonProjectConstants::THSEC_STARTSTATIONING, L"startstationing"},
    {&JsonProjectConstants::THSEC_STARTPROFILE, L"startprofile"},
    {&JsonProjectConstants::THSEC_ENDSTATIONING, L"endstationing"},
    {&JsonProjectConstants::THSEC_ENDPROFILE, L"endprofile"},
    // Transverse slope
    {&JsonProjectConstants::TRSLOPE_TYPE, L"type"},
    {&JsonProjectConstants::TRSLOPE_STARTSTATIONING, L"startstationing"},
    {&JsonProjectConstants::TRSLOPE_STARTVALUE, L"startvalue"},
    {&JsonProjectConstants::TRSLOPE_ENDSTATIONING, L"endstationing"},
    {&JsonProjectConstants::TRSLOPE_ENDVALUE, L"endvalue"},
    {&JsonProjectConstants::TRSLOPE_TYPE_CONSTANT, L"Constant"},
    {&JsonProjectConstants::TRSLOPE_TYPE_LINEAR, L"Linear"},
};

// This format has its own vocabulary, so a word cannot be carried over from the table above: the
// type is "Type" here and "type" there, an arc is a "Circle", a straight a "Line". Several words
// repeat within the table. "Line" and "Circle" each serve the situation, the longitudinal profile
// and the profile points, and "Y" is both the yes value and a coordinate attribute. Some words
// also differ slightly from their constants, such as "OperationMode" for OPERATIONSMODE or
// "NumOfIterations" for NUMITERATIONS, so copy a word from a real row instead of deriving it.
const Constant kOrxConstants[] = {
    // Common attributes and values
    {&OrxProjectConstants::NUMELEMENTS_ATTRIBUTE, L"NumElements"},
    {&OrxProjectConstants::STATIONING_ATTRIBUTE, L"Stationing"},
    {&OrxProjectConstants::TYPE_ATTRIBUTE, L"Type"},
    {&OrxProjectConstants::EAST_ATTRIBUTE, L"East"},
    {&OrxProjectConstants::NORTH_ATTRIBUTE, L"North"},
    {&OrxProjectConstants::HEIGHT_ATTRIBUTE, L"Height"},
    {&OrxProjectConstants::RADIUS_ATTRIBUTE, L"Radius"},
    {&OrxProjectConstants::PARAMETER_ATTRIBUTE, L"Parameter"},
    {&OrxProjectConstants::SLOPE_ATTRIBUTE, L"Slope"},
    {&OrxProjectConstants::VALUES_ELEMENT, L"Values"},
    {&OrxProjectConstants::POINT_ELEMENT, L"Point"},
    {&OrxProjectConstants::ID_ATTRIBUTE, L"ID"},
    {&OrxProjectConstants::NAME_ATTRIBUTE, L"Name"},
    {&OrxProjectConstants::ACTIVEELEMENT, L"ActiveElement"},
    {&OrxProjectConstants::YES_VALUE, L"Y"},
    {&OrxProjectConstants::NO_VALUE, L"N"},
    {&OrxProjectConstants::X_ATTRIBUTE, L"X"},
    {&OrxProjectConstants::Y_ATTRIBUTE, L"Y"},
    // Project
    {&OrxProjectConstants::PROJECT_ELEMENT, L"Project"},
    {&OrxProjectConstants::PROJECT_NAME_ATTRIBUTE, L"Name"},
    {&OrxProjectConstants::PROJECT_JOBID_ATTRIBUTE, L"JobID"},
    // Situation (horizontal alignment)
    {&OrxProjectConstants::SITUATION_ELEMENT, L"Situation"},
    {&OrxProjectConstants::SITUATION_ELEMENT_ELEMENT, L"SituationElement"},
    {&OrxProjectConstants::SITUATION_ELEMENT_TYPE_BEGIN, L"BeginPoint"},
    {&OrxProjectConstants::SITUATION_ELEMENT_TYPE_LINE, L"Line"},
    {&OrxProjectConstants::SITUATION_ELEMENT_TYPE_CIRCLE, L"Circle"},
    {&OrxProjectConstants::SITUATION_ELEMENT_TYPE_CLOTHOID, L"Clothoid"},
    {&OrxProjectConstants::SITUATION_ELEMENT_TYPE_CUBICPARABOLA, L"CubicParabola"},
    {&OrxProjectConstants::SITUATION_ELEMENT_TYPE_OPEN, L"Open"},
    // Longitudinal profile (vertical alignment)
    {&OrxProjectConstants::LONGPROF_ELEMENT, L"LongitudinalProfile"},
    {&OrxProjectConstants::LONGPROF_ELEMENT_ELEMENT, L"LongProfElement"},
    {&OrxProjectConstants::LONGPROF_ELEMENT_TYPE_LINE, L"Line"},
    {&OrxProjectConstants::LONGPROF_ELEMENT_TYPE_CIRCLE, L"Circle"},
    {&OrxProjectConstants::LONGPROF_ELEMENT_TYPE_PARABOLA, L"SwissParabola"},
    // Transverse slope
    {&OrxProjectConstants::TRANSSLOPE_ELEMENT, L"TransverseSlope"},
    {&OrxProjectConstants::TRANSSLOPE_ELEMENT_ELEMENT, L"TransSlopeElement"},
    // Theoretical profiles
    {&OrxProjectConstants::THROFILES_ELEMENT, L"TheoreticalProfiles"},
    {&OrxProjectConstants::THROFILE_ELEMENT, L"TheoreticalProfile"},
    {&OrxProjectConstants::THROFILE_PROFILENAME_ATTRIBUTE, L"ProfileName"},
    {&OrxProjectConstants::THROFILE_PROFILEID_ATTRIBUTE, L"ProfileID"},
    {&OrxProjectConstants::THROFPOINT_ELEMENT, L"ThProfPoint"},
    {&OrxProjectConstants::THROFPOINT_DEROLEMENT_ATTRIBUTE, L"Derole"},
    {&OrxProjectConstants::THROFPOINT_TYPE_BEGIN, L"BeginPoint"},
    {&OrxProjectConstants::THROFPOINT_TYPE_LINE, L"Line"},
    {&OrxProjectConstants::THROFPOINT_TYPE_CIRCLE, L"Circle"},
    // Theoretical sections
    {&OrxProjectConstants::THSECTIONS_ELEMENT, L"TheoreticalSections"},
    {&OrxProjectConstants::THSECTIONS2_ELEMENT, L"TheoreticalSections2"},
    {&OrxProjectConstants::THSECTIONS_ELEMENT_ELEMENT, L"SectionElement"},
    {&OrxProjectConstants::THSECTIONS_ELEMENTVALUE_PROFILEID_ATTRIBUTE, L"ProfileID"},
    {&OrxProjectConstants::THSECTIONS_ELEMENTVALUE_INTERPOLATED_ATTRIBUTE, L"Interpolated"},
    // Tunnel headings
    {&OrxProjectConstants::TUNNELHEADINGS_ELEMENT, L"TunnelHeadings"},
    {&OrxProjectConstants::TUNNELHEADING_ELEMENT, L"Heading"},
    {&OrxProjectConstants::TUNNELHEADING_DEFINITION_ELEMENT, L"Definition"},
    {&OrxProjectConstants::TUNNELHEADING_TUNNELMETER_ATTRIBUTE, L"Tunnelmeter"},
    {&OrxProjectConstants::TUNNELHEADING_DIRECTION_ATTRIBUTE, L"SightDirection"},
    {&OrxProjectConstants::TUNNELHEADING_DIRECTION_WITH, L"With"},
    {&OrxProjectConstants::TUNNELHEADING_DIRECTION_AGAINST, L"Against"},
    // Setting-out tasks: elements and attributes
    {&OrxProjectConstants::SETOUT_TASKS_ELEMENT, L"SetoutTasks"},
    {&OrxProjectConstants::SETOUT_TASK_ELEMENT, L"Task"},
    {&OrxProjectConstants::SETOUT_NUMGEOMETRIES_ATTRIBUTE, L"NumGeometries"},
    {&OrxProjectConstants::SETOUT_NUMSECTIONS_ATTRIBUTE, L"NumSections"},
    {&OrxProjectConstants::SETOUT_CONFIGURATION_ELEMENT, L"Configuration"},
    {&OrxProjectConstants::SETOUT_DEVICE_ELEMENT, L"Device"},
    {&OrxProjectConstants::SETOUT_CONTROLMODE_ATTRIBUTE, L"ControlMode"},
    {&OrxProjectConstants::SETOUT_MEASMODE_ATTRIBUTE, L"MeasMode"},
    {&OrxProjectConstants::SETOUT_OPERATIONSMODE_ATTRIBUTE, L"OperationMode"},
    {&OrxProjectConstants::SETOUT_REPEATMODE_ATTRIBUTE, L"RepeatMode"},
    {&OrxProjectConstants::SETOUT_NUMITERATIONS_ATTRIBUTE, L"NumOfIterations"},
    {&OrxProjectConstants::SETOUT_WAITTIME_ATTRIBUTE, L"WaitTime"},
    {&OrxProjectConstants::SETOUT_TOLERANCE_ATTRIBUTE, L"Tolerance"},
    {&OrxProjectConstants::SETOUT_COMPUTATION_ELEMENT, L"Computation"},
    {&OrxProjectConstants::SETOUT_VERTICALMODE_ATTRIBUTE, L"VerticalMode"},
    {&OrxProjectConstants::SETOUT_TRANSLOPEMODE_ATTRIBUTE, L"TransSlopeMode"},
    {&OrxProjectConstants::SETOUT_MANUALSLOPEVALUE_ATTRIBUTE, L"ManualSlope"},
    {&OrxProjectConstants::SETOUT_GEOMETRY_ELEMENT, L"Geometry"},
    {&OrxProjectConstants::SETOUT_NUMGROUPS_ATTRIBUTE, L"NumGroups"},
    {&OrxProjectConstants::SETOUT_GROUP_ELEMENT, L"Group"},
    {&OrxProjectConstants::SETOUT_ISUSED_ATTRIBUTE, L"IsUsed"},
    {&OrxProjectConstants::SETOUT_APPLYOFFSET_ATTRIBUTE, L"ApplyOffset"},
    {&OrxProjectConstants::SETOUT_NUMPOINTS_ATTRIBUTE, L"NumPoints"},
    {&OrxProjectConstants::SETOUT_ORDERNUMBER_ATTRIBUTE, L"OrderNumber"},
    {&OrxProjectConstants::SETOUT_ABSTICH_ELEMENT, L"Abstich"},
    {&OrxProjectConstants::SETOUT_METHOD_ATTRIBUTE, L"Method"},
    {&OrxProjectConstants::SETOUT_VER_ATTRIBUTE, L"Ver"},
    {&OrxProjectConstants::SETOUT_HOR_ATTRIBUTE, L"Hor"},
    {&OrxProjectConstants::SETOUT_RAD_ATTRIBUTE, L"Rad"},
    {&OrxProjectConstants::SETOUT_RADIALVECTOR_ELEMENT, L"RadialVector"},
    {&OrxProjectConstants::SETOUT_SIGNSTANDARD_ELEMENT, L"SignStandard"},
    {&OrxProjectConstants::SETOUT_EXTRAVECTOR_ELEMENT, L"ExtraVector"},
    {&OrxProjectConstants::SETOUT_TASKSECTION_ELEMENT, L"TaskSection"},
    {&OrxProjectConstants::SETOUT_GEOMETRYID_ATTRIBUTE, L"GeometryID"},
    {&OrxProjectConstants::SETOUT_SIGHTDIRECTION_ATTRIBUTE, L"SightDirection"},
    {&OrxProjectConstants::SETOUT_STATIONINGS_ELEMENT, L"Stationings"},
    {&OrxProjectConstants::SETOUT_BEGIN_ATTRIBUTE, L"Begin"},
    {&OrxProjectConstants::SETOUT_END_ATTRIBUTE, L"End"},
    {&OrxProjectConstants::SETOUT_FORJETTING_ATTRIBUTE, L"ForJetting"},
    {&OrxProjectConstants::SETOUT_INTERPOLATIONINFO_ELEMENT, L"InterpolationInfo"},
    {&OrxProjectConstants::SETOUT_POINTREF_ATTRIBUTE, L"PointRef"},
    {&OrxProjectConstants::SETOUT_GROUPREF_ATTRIBUTE, L"GroupRef"},
    {&OrxProjectConstants::SETOUT_VECTOR_ELEMENT, L"Vector"},
    // Setting-out task types
    {&OrxProjectConstants::SETOUT_TASK_TYPE_ARCH, L"Arch"},
    {&OrxProjectConstants::SETOUT_TASK_TYPE_BLAST, L"Blast"},
    {&OrxProjectConstants::SETOUT_TASK_TYPE_CONTOUR, L"Contour"},
    {&OrxProjectConstants::SETOUT_TASK_TYPE_JETTING, L"Jetting"},
    {&OrxProjectConstants::SETOUT_TASK_TYPE_ROCKBOLT, L"Rockbolt"},
    // Setting-out values
    {&OrxProjectConstants::SETOUT_VAL_AGAINST, L"Against"},
    {&OrxProjectConstants::SETOUT_VAL_WITH, L"With"},
    {&OrxProjectConstants::SETOUT_VAL_ACTIVE, L"Active"},
    {&OrxProjectConstants::SETOUT_VAL_PASSIVE, L"Passive"},
    {&OrxProjectConstants::SETOUT_VAL_INFRARED, L"Infrared"},
    {&OrxProjectConstants::SETOUT_VAL_REFLECTORLESS, L"Reflectorless"},
    {&OrxProjectConstants::SETOUT_VAL_AUTOMATIC, L"Automatic"},
    {&OrxProjectConstants::SETOUT_VAL_MANUAL, L"Manual"},
    {&OrxProjectConstants::SETOUT_VAL_NONE, L"None"},
    {&OrxProjectConstants::SETOUT_VAL_REVERSE, L"Reverse"},
    {&OrxProjectConstants::SETOUT_VAL_STANDARD, L"Standard"},
    {&OrxProjectConstants::SETOUT_VAL_PERPENDICULAR, L"Perpendicula"},
    {&OrxProjectConstants::SETOUT_VAL_VERTICAL, L"Vertical"},
    {&OrxProjectConstants::SETOUT_VAL_FROMPROJECT, L"FromProject"},
    {&OrxProjectConstants::SETOUT_VAL_HORIZONTAL, L"Horizontal"},
    {&OrxProjectConstants::SETOUT_VAL_HORANDVER, L"HorAndVer"},
    {&OrxProjectConstants::SETOUT_VAL_RADIAL, L"Radial"},
};

// Checks one table in a single pass: the word of each row, and at the end that no constant was
// listed twice. The range is half-open, so end points behind the last row and is not read. The
// checks are not fatal, so one run reports each wrong word and not just the first. An empty range
// would pass without checking anything.
void expectWords(const char* cls, const Constant* begin, const Constant* end) {
    // Ordered by address, not by text. A set of the strings themselves would merge constants that
    // share a word, such as the five that hold "type", and the count below would come out too
    // small for a correct table.
    std::set<const std::wstring*> distinct;
    for (const Constant* c = begin; c != end; ++c) {
        // The two strings are printed by the test framework when they differ; cls adds which of
        // the two classes the row belongs to, which matters because both have similar words.
        EXPECT_EQ(*c->constant, c->word) << cls;
        // Inserting an address that is already present changes nothing, so a doubled row shows up
        // as a missing entry in the final count.
        distinct.insert(c->constant);
    }
    // Each identifier is its own constant, also where words repeat.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(end - begin)) << cls;
}

} // namespace

// The two checks complement each other: the sizes are fixed while compiling, the words and the
// addresses are compared when the test runs. Together they show that the table holds the stated
// number of different constants, each with its exact word.
TEST(ProjectConstants, EveryWordExact) {
    // A row that is deleted by accident stops the build here instead of silently reducing what is
    // tested. Whoever adds a constant to the class has to add its row and raise this number as
    // well; the compiler cannot tell that a new constant has no row.
    static_assert(std::size(kJsonConstants) == 70);
    static_assert(std::size(kOrxConstants) == 122);
    // Both ends are passed because an array handed over as a pointer loses its length.
    expectWords("JsonProjectConstants", std::begin(kJsonConstants), std::end(kJsonConstants));
    expectWords("OrxProjectConstants", std::begin(kOrxConstants), std::end(kOrxConstants));
}

// Repeats rows of the tables on purpose. These are words that a reader would guess wrongly from
// the name of the constant, or that a tidy-up might change in the constant and in the table at
// once. Such a change then still fails here, with a test name that says why the word looks as it
// does.
TEST(ProjectConstants, WordsThatDoNotFollowTheirNames) {
    using J = JsonProjectConstants;
    using O = OrxProjectConstants;
    EXPECT_EQ(J::DATA_MINOR_VERSION, L"majorversion");
    EXPECT_EQ(J::DATA_MAJOR_VERSION, L"minorversion");
    // The name is plural but the word is singular, whereas the profiles in the next line keep
    // their final s. Neither word can be worked out from the other.
    EXPECT_EQ(J::THEORETICAL_SECTIONS, L"theoreticalsection");
    EXPECT_EQ(J::THEORETICAL_PROFILES, L"theoreticalprofiles");
    // The start of a horizontal element is stored as plain "stationing", the same word that a
    // vertical element uses, although the constant has START in its name. The shaft in the next
    // line does write "startstationing". Swapping the two would make the lookup miss its key,
    // since keys must match in full.
    EXPECT_EQ(J::HORAL_STARTSTATIONING, L"stationing");
    EXPECT_EQ(J::SHAFTAL_STARTSTATIONING, L"startstationing");
    // The capital T counts. The other keys in the JSON table are written in lower case, and a
    // lookup for "profiletype" would not find this one.
    EXPECT_EQ(J::CS_PROFILE_TYPE, L"profileType");
    EXPECT_EQ(O::SETOUT_VAL_PERPENDICULAR, L"Perpendicula");
    // A single capital letter, not "Yes" or "true". The Y_ATTRIBUTE constant holds the same letter
    // with another meaning, so the two must not be used for one another.
    EXPECT_EQ(O::YES_VALUE, L"Y");
    EXPECT_EQ(O::NO_VALUE, L"N");
}
