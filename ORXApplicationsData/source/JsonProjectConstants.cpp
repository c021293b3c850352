/*
 * Holds the exact strings that serve as member keys and as type values in the project JSON,
 * grouped by the kind of element they belong to. A constant ending in TYPE gives a key, and the
 * constants that extend its name give the texts stored under that key. Several groups use the same
 * text, so a string such as "type" has its meaning from the element it stands in. The strings are
 * built during static initialization, whose order across source files is unspecified, so
 * initializers of other static objects must not rely on them.
 */
#include "JsonProjectConstants.h"

namespace ORXApplicationsData {

// File head and common keys
const std::wstring JsonProjectConstants::ID = L"id";
const std::wstring JsonProjectConstants::NAME = L"name";
const std::wstring JsonProjectConstants::FILENAME = L"filename";
const std::wstring JsonProjectConstants::APP_VERSION = L"applicationversion";
const std::wstring JsonProjectConstants::DATA_MINOR_VERSION = L"majorversion";
const std::wstring JsonProjectConstants::DATA_MAJOR_VERSION = L"minorversion";
const std::wstring JsonProjectConstants::SAVING_DATETIME = L"savingdatetime";

// Structure
const std::wstring JsonProjectConstants::SITES = L"sites";
const std::wstring JsonProjectConstants::HEADINGS = L"headings";
const std::wstring JsonProjectConstants::AXIS = L"axis";
const std::wstring JsonProjectConstants::HORIZONTAL_ALIGNMENT = L"horizontalalignment";
const std::wstring JsonProjectConstants::VERTICAL_ALIGNMENT = L"verticalalignment";
const std::wstring JsonProjectConstants::SHAFT_ALIGNMENT = L"shaftalignment";
const std::wstring JsonProjectConstants::CONSTRUCTION_STAGES = L"constructionstages";
const std::wstring JsonProjectConstants::THEORETICAL_PROFILES = L"theoreticalprofiles";
const std::wstring JsonProjectConstants::THEORETICAL_PROFILE_ELEMENTS = L"theoreticalprofileelements";
const std::wstring JsonProjectConstants::THEORETICAL_SECTIONS = L"theoreticalsection";
const std::wstring JsonProjectConstants::TRANSVERSE_SLOPE = L"transverseslope";

// Heading type
const std::wstring JsonProjectConstants::HEADING_TYPE = L"type";
// Values stored under the "type" key of a heading, not keys themselves.
const std::wstring JsonProjectConstants::HEADING_TYPE_TUBE = L"tube";
const std::wstring JsonProjectConstants::HEADING_TYPE_SHAFT = L"shaft";

// Horizontal alignment element
const std::wstring JsonProjectConstants::HORAL_TYPE = L"type";
// These values are capitalized, unlike the "straight" and "arc" of the profile elements, so the
// two sets cannot stand in for each other in an exact comparison.
const std::wstring JsonProjectConstants::HORAL_TYPE_STRAIGHT = L"Straight";
const std::wstring JsonProjectConstants::HORAL_TYPE_ARC = L"Arc";
const std::wstring JsonProjectConstants::HORAL_TYPE_CLOTHOID = L"Clothoid";
// The key is plain "stationing", as for the vertical elements; shaft alignments, sections and
// slopes use "startstationing".
const std::wstring JsonProjectConstants::HORAL_STARTSTATIONING = L"stationing";
const std::wstring JsonProjectConstants::HORAL_STARTEAST = L"starteast";
const std::wstring JsonProjectConstants::HORAL_STARTNORTH = L"startnorth";
const std::wstring JsonProjectConstants::HORAL_STARTRADIUS = L"startradius";
const std::wstring JsonProjectConstants::HORAL_STARTAZIMUTH = L"startazimuth";
const std::wstring JsonProjectConstants::HORAL_ENDRADIUS = L"endradius";
const std::wstring JsonProjectConstants::HORAL_LENGTH = L"length";

// Vertical alignment element
const std::wstring JsonProjectConstants::VERAL_TYPE = L"type";
const std::wstring JsonProjectConstants::VERAL_TYPE_KINK = L"Kink";
// Same text as the horizontal arc. Which kind of arc is meant follows from the alignment list that
// holds the element.
const std::wstring JsonProjectConstants::VERAL_TYPE_ARC = L"Arc";
const std::wstring JsonProjectConstants::VERAL_TYPE_PARABOLA = L"Parabola";
const std::wstring JsonProjectConstants::VERAL_STATIONING = L"stationing";
const std::wstring JsonProjectConstants::VERAL_HEIGHT = L"height";
const std::wstring JsonProjectConstants::VERAL_RADIUS = L"radius";

// Shaft alignment
const std::wstring JsonProjectConstants::SHAFTAL_STARTSTATIONING = L"startstationing";
// Start east and north share their key texts with the horizontal elements, so changing one group
// does not change the other: each constant is a separate string.
const std::wstring JsonProjectConstants::SHAFTAL_STARTEAST = L"starteast";
const std::wstring JsonProjectConstants::SHAFTAL_STARTNORTH = L"startnorth";
const std::wstring JsonProjectConstants::SHAFTAL_STARTHEIGHT = L"startheight";
const std::wstring JsonProjectConstants::SHAFTAL_ENDHEIGHT = L"endheight";

// Construction stage
const std::wstring JsonProjectConstants::CS_PROFILE_TYPE = L"profileType";
// Values for "profileType", whose capital T matters because JsonHelper looks keys up
// case-sensitively.
const std::wstring JsonProjectConstants::CS_PROFILE_TYPE_VERTICAL = L"AlwaysVertical";
const std::wstring JsonProjectConstants::CS_PROFILE_TYPE_TILTING = L"TiltingWithLongitudinalSlope";

// Theoretical profile element
const std::wstring JsonProjectConstants::THPROF_TYPE = L"element_type";
// Keys in this group separate their words with underscores, unlike the joined words of the other
// groups.
const std::wstring JsonProjectConstants::THPROF_STARTX = L"start_horizontal_offset";
const std::wstring JsonProjectConstants::THPROF_STARTY = L"start_vertical_offset";
const std::wstring JsonProjectConstants::THPROF_ENDX = L"end_horizontal_offset";
const std::wstring JsonProjectConstants::THPROF_ENDY = L"end_vertical_offset";
const std::wstring JsonProjectConstants::THPROF_RADIUS = L"end_radius";
const std::wstring JsonProjectConstants::THPROF_TYPE_ARC = L"arc";
const std::wstring JsonProjectConstants::THPROF_TYPE_STRAIGHT = L"straight";

// Theoretical section
const std::wstring JsonProjectConstants::THSEC_TYPE = L"type";
// The three values of a section's "type" are lower case, whereas those of a transverse slope begin
// with a capital: "constant" here, "Constant" there.
const std::wstring JsonProjectConstants::THSEC_TYPE_CONSTANT = L"constant";
const std::wstring JsonProjectConstants::THSEC_TYPE_UNDEFINED = L"undefined";
const std::wstring JsonProjectConstants::THSEC_TYPE_INTERPOLATED = L"interpolated";
const std::wstring JsonProjectConstants::THSEC_STARTSTATIONING = L"startstationing";
const std::wstring JsonProjectConstants::THSEC_STARTPROFILE = L"startprofile";
const std::wstring JsonProjectConstants::THSEC_ENDSTATIONING = L"endstationing";
const std::wstring JsonProjectConstants::THSEC_ENDPROFILE = L"endprofile";

// Transverse slope
const std::wstring JsonProjectConstants::TRSLOPE_TYPE = L"type";
// Start and end stationing use the same key texts as a theoretical section; the values at the two
// ends have keys of their own.
const std::wstring JsonProjectConstants::TRSLOPE_STARTSTATIONING = L"startstationing";
const std::wstring JsonProjectConstants::TRSLOPE_STARTVALUE = L"startvalue";
const std::wstring JsonProjectConstants::TRSLOPE_ENDSTATIONING = L"endstationing";
const std::wstring JsonProjectConstants::TRSLOPE_ENDVALUE = L"endvalue";
const std::wstring JsonProjectConstants::TRSLOPE_TYPE_CONSTANT = L"Constant";
const std::wstring JsonProjectConstants::TRSLOPE_TYPE_LINEAR = L"Linear";

} // namespace ORXApplicationsData
