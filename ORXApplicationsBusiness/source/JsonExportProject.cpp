/*
 * Turns a project into JSON text and writes it to a file. The walk goes from writeProject through
 * sites, headings, axes and construction stages down to profiles, sections and slopes, and each
 * writer returns a JsonValue that its caller stores under a key from JsonProjectConstants. A
 * failure anywhere in the walk is thrown and ends in writeProject, which answers false.
 * JsonImportProject reads the same keys and uses the same word tables and the opposite slope
 * conversion, so a change of key, word or unit must be made on both sides.
 */
#include "JsonExportProject.h"

#include "FileHelper.h"
#include "JsonProjectWords.h"

#include <JsonProjectConstants.h>
#include <Utilities.h>

#include <exception>
#include <stdexcept>
#include <utility>

namespace ORXApplicationsBusiness {

namespace {

using ORXApplicationsData::JsonArray;
using ORXApplicationsData::JsonObject;
using ORXApplicationsData::JsonValue;
using K = ORXApplicationsData::JsonProjectConstants;

// The model part an element pointer holds; an empty pointer ends the writing.
template <class T> const T& part(const boost::shared_ptr<T>& pointer) {
    if (!pointer) {
        // writeProject catches this, so one empty pointer anywhere in the tree makes the whole
        // export return false instead of leaving a gap in the file.
        throw std::runtime_error("project holds an empty element");
    }
    return *pointer;
}

// The model holds slope values in percent and the file holds them in radians. The importer
// converts back with angleRadToPercent, so the two calls must stay a pair.
double radiansOfPercent(double percent) {
    return ORX::Calculations::Utilities::anglePercentToRad(percent);
}

} // namespace

JsonExportProject::JsonExportProject() = default;

JsonExportProject::~JsonExportProject() = default;

// Returns false for an empty project, for a standard exception raised while the tree is converted,
// and for a failed write. The caller does not learn which of these happened.
bool JsonExportProject::writeProject(const std::wstring& path,
                                     const boost::shared_ptr<Project>& project) const {
    // Declared outside the try block because the text is still needed after it, when the file is
    // written.
    std::string text;
    try {
        if (!project) {
            return false;
        }
        JsonObject top;
        // The importer requires this key and the two version keys below to be present with the
        // right type, but does not compare their values.
        top[K::APP_VERSION] = L"Korvex Tunnel";
        top[K::DATA_MINOR_VERSION] = 0;
        top[K::DATA_MAJOR_VERSION] = 0;
        top[K::NAME] = project->name();
        top[K::SAVING_DATETIME] = L"2000-00-00T00:00:00";
        // This call builds everything below the project, so an exception from the deepest element
        // passes through here.
        top[K::SITES] = writeSites(project->sites());
        // The whole text is made before the file is touched.
        text = ORXApplicationsData::writeJson(JsonValue(std::move(top)));
    } catch (const std::exception&) {
        return false;
    }
    // Opening the file truncates it, so when this step fails the former contents may already be
    // gone.
    return FileHelper::writeFileContents(path, text);
}

// Keeps the order of the list. An empty list becomes an empty array, not a missing key, which
// matters because the importer throws when the key is absent.
JsonValue JsonExportProject::writeSites(const std::vector<boost::shared_ptr<Site>>& sites) const {
    JsonArray result;
    for (const boost::shared_ptr<Site>& pointer : sites) {
        const Site& site = part(pointer);
        JsonObject object;
        object[K::NAME] = site.name();
        object[K::ID] = site.id();
        object[K::HEADINGS] = writeHeadings(site.headings());
        result.push_back(std::move(object));
    }
    return JsonValue(std::move(result));
}

// Writes each heading with its type word, its axis and its stages. The type word tells the
// importer which axis layout to expect, so the word and the axis object must agree.
JsonValue JsonExportProject::writeHeadings(const std::vector<boost::shared_ptr<Heading>>& headings) const {
    JsonArray result;
    for (const boost::shared_ptr<Heading>& pointer : headings) {
        const Heading& heading = part(pointer);
        JsonObject object;
        object[K::NAME] = heading.name();
        object[K::ID] = heading.id();
        object[K::HEADING_TYPE] = headingTypeToString(heading.headingType());
        // An empty axis pointer ends the export here, before its kind is looked at.
        const IAxis& axis = part(heading.axis());
        // The axis must be of its heading's kind; anything else has no form in the file.
        if (heading.headingType() == HeadingTypeTube) {
            // The pointer form of dynamic_cast gives null on a mismatch, so a shaft axis stored in
            // a tube heading is caught here instead of being written with the wrong keys.
            const TubeAxis* tube = dynamic_cast<const TubeAxis*>(&axis);
            if (!tube) {
                throw std::runtime_error("axis of a tube heading is no tube axis");
            }
            object[K::AXIS] = writeTubeHeadingAxis(*tube);
        } else {
            // Every heading type other than tube takes this branch, so a new type would be
            // expected to carry a shaft axis until it gets a case of its own.
            const ShaftAxis* shaft = dynamic_cast<const ShaftAxis*>(&axis);
            if (!shaft) {
                throw std::runtime_error("axis of a shaft heading is no shaft axis");
            }
            object[K::AXIS] = writeShaftHeadingAxis(*shaft);
        }
        object[K::CONSTRUCTION_STAGES] = writeConstructionStages(heading.constructionStages());
        result.push_back(std::move(object));
    }
    return JsonValue(std::move(result));
}

// The horizontal and vertical alignments are written as separate arrays and may differ in length.
// Nothing pairs their elements by index; each vertical element carries its own stationing.
JsonValue JsonExportProject::writeTubeHeadingAxis(const TubeAxis& axis) const {
    JsonArray horizontal;
    for (const boost::shared_ptr<HorizontalAlignmentElement>& pointer : axis.horizontalAlignment()) {
        const HorizontalAlignmentElement& element = part(pointer);
        JsonObject object;
        object[K::HORAL_TYPE] = horAlTypeToString(element.type());
        object[K::HORAL_STARTSTATIONING] = element.startStationing();
        object[K::HORAL_STARTEAST] = element.startEast();
        object[K::HORAL_STARTNORTH] = element.startNorth();
        object[K::HORAL_STARTAZIMUTH] = element.startAzimuth();
        object[K::HORAL_STARTRADIUS] = element.startRadius();
        object[K::HORAL_ENDRADIUS] = element.endRadius();
        object[K::HORAL_LENGTH] = element.length();
        horizontal.push_back(std::move(object));
    }
    JsonArray vertical;
    for (const boost::shared_ptr<VerticalAlignmentElement>& pointer : axis.verticalAlignment()) {
        const VerticalAlignmentElement& element = part(pointer);
        JsonObject object;
        object[K::VERAL_TYPE] = verAlTypeToString(element.type());
        object[K::VERAL_STATIONING] = element.stationing();
        object[K::VERAL_HEIGHT] = element.height();
        object[K::VERAL_RADIUS] = element.radius();
        vertical.push_back(std::move(object));
    }
    JsonObject result;
    result[K::NAME] = axis.name();
    // The arrays are complete at this point and are not used again, so they are moved to avoid
    // copying their elements.
    result[K::HORIZONTAL_ALIGNMENT] = std::move(horizontal);
    result[K::VERTICAL_ALIGNMENT] = std::move(vertical);
    return JsonValue(std::move(result));
}

// A shaft has one alignment object where a tube has arrays of elements. A missing alignment makes
// part throw, so a shaft axis is never written without one.
JsonValue JsonExportProject::writeShaftHeadingAxis(const ShaftAxis& axis) const {
    const ShaftAlignment& alignment = part(axis.shaftAlignment());
    JsonObject shaft;
    shaft[K::SHAFTAL_STARTSTATIONING] = alignment.startStationing();
    shaft[K::SHAFTAL_STARTEAST] = alignment.startEast();
    shaft[K::SHAFTAL_STARTNORTH] = alignment.startNorth();
    shaft[K::SHAFTAL_STARTHEIGHT] = alignment.startHeight();
    shaft[K::SHAFTAL_ENDHEIGHT] = alignment.endHeight();
    JsonObject result;
    result[K::NAME] = axis.name();
    result[K::SHAFT_ALIGNMENT] = std::move(shaft);
    return JsonValue(std::move(result));
}

// Each stage carries its own profiles, and the ids in its sections are looked up only among these
// when the file is read. Sections therefore cannot share a profile with another stage through the
// file.
JsonValue JsonExportProject::writeConstructionStages(
    const std::vector<boost::shared_ptr<ConstructionStage>>& stages) const {
    JsonArray result;
    for (const boost::shared_ptr<ConstructionStage>& pointer : stages) {
        const ConstructionStage& stage = part(pointer);
        JsonObject object;
        object[K::NAME] = stage.name();
        object[K::ID] = stage.id();
        // Written for tube and shaft stages alike, although the importer ignores this word for a
        // shaft and sets the tilted mode itself.
        object[K::CS_PROFILE_TYPE] = axisCalcModeToString(stage.calculationMode());
        object[K::THEORETICAL_PROFILES] = writeTheoreticalProfiles(stage.theoreticalProfiles());
        object[K::THEORETICAL_SECTIONS] = writeTheoreticalSections(stage.theoreticalSectionsDefinition());
        object[K::TRANSVERSE_SLOPE] = writeTransverseSlope(stage.transverseSlopeDefinition());
        result.push_back(std::move(object));
    }
    return JsonValue(std::move(result));
}

// Writes profiles in full, with their elements nested inside. The profile id is what the sections
// of the same stage store, so it has to be written unchanged.
JsonValue JsonExportProject::writeTheoreticalProfiles(
    const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles) const {
    JsonArray result;
    for (const boost::shared_ptr<TheoreticalProfile>& pointer : profiles) {
        const TheoreticalProfile& profile = part(pointer);
        JsonArray elements;
        for (const boost::shared_ptr<TheoreticalProfileElement>& elementPointer : profile.elements()) {
            const TheoreticalProfileElement& element = part(elementPointer);
            JsonObject object;
            object[K::THPROF_TYPE] = profileElementTypeToString(element.type());
            object[K::THPROF_STARTX] = element.startX();
            object[K::THPROF_STARTY] = element.startY();
            object[K::THPROF_ENDX] = element.endX();
            object[K::THPROF_ENDY] = element.endY();
            object[K::THPROF_RADIUS] = element.radius();
            elements.push_back(std::move(object));
        }
        // The elements were collected first, in objects local to the inner loop. This object is
        // the profile around them, a separate variable of the same name.
        JsonObject object;
        object[K::NAME] = profile.name();
        object[K::ID] = profile.id();
        object[K::THEORETICAL_PROFILE_ELEMENTS] = std::move(elements);
        result.push_back(std::move(object));
    }
    return JsonValue(std::move(result));
}

// Stores the two profiles of a section as ids, not as nested objects. Ids should be unique within
// a stage: if two profiles both have the id "P1", a section that uses the second one gets the
// first one after import.
JsonValue JsonExportProject::writeTheoreticalSections(
    const std::vector<boost::shared_ptr<TheoreticalSectionElement>>& sections) const {
    JsonArray result;
    for (const boost::shared_ptr<TheoreticalSectionElement>& pointer : sections) {
        const TheoreticalSectionElement& section = part(pointer);
        JsonObject object;
        object[K::THSEC_TYPE] = thSectionTypeToString(section.type());
        object[K::THSEC_STARTSTATIONING] = section.startStationing();
        // Only an empty pointer is caught here. A profile that does not belong to the stage is
        // written without complaint, but its id then matches nothing on import and the whole
        // project fails to load.
        object[K::THSEC_STARTPROFILE] = part(section.startProfile()).id();
        object[K::THSEC_ENDSTATIONING] = section.endStationing();
        object[K::THSEC_ENDPROFILE] = part(section.endProfile()).id();
        result.push_back(std::move(object));
    }
    return JsonValue(std::move(result));
}

// Stationings are written as they are; only the start and end values change unit, from percent to
// radians.
JsonValue JsonExportProject::writeTransverseSlope(
    const std::vector<boost::shared_ptr<TransverseSlopeElement>>& slopes) const {
    JsonArray result;
    for (const boost::shared_ptr<TransverseSlopeElement>& pointer : slopes) {
        const TransverseSlopeElement& slope = part(pointer);
        JsonObject object;
        object[K::TRSLOPE_TYPE] = transSlopeTypeToString(slope.type());
        object[K::TRSLOPE_STARTSTATIONING] = slope.startStationing();
        object[K::TRSLOPE_STARTVALUE] = radiansOfPercent(slope.startValue());
        object[K::TRSLOPE_ENDSTATIONING] = slope.endStationing();
        object[K::TRSLOPE_ENDVALUE] = radiansOfPercent(slope.endValue());
        result.push_back(std::move(object));
    }
    return JsonValue(std::move(result));
}

// This and the conversions below look up the word in a table that the importer searches in the
// opposite direction. A new enum value needs its entry in that shared table, and the last argument
// is the error text for a value without one.
std::wstring JsonExportProject::horAlTypeToString(HorizontalAlignmentType type) {
    return detail::wordOfValue(detail::horizontalAlignmentWords(), type, "invalid horizontal alignment type");
}

std::wstring JsonExportProject::verAlTypeToString(VerticalAlignmentType type) {
    return detail::wordOfValue(detail::verticalAlignmentWords(), type, "invalid vertical alignment type");
}

std::wstring JsonExportProject::axisCalcModeToString(AxisCalculationMode mode) {
    return detail::wordOfValue(detail::calculationModeWords(), mode, "invalid axis calculation mode");
}

// The importer compares heading words with HEADING_TYPE_TUBE and HEADING_TYPE_SHAFT directly, so
// the words in this table must equal those constants or exported headings are rejected.
std::wstring JsonExportProject::headingTypeToString(HeadingType type) {
    return detail::wordOfValue(detail::headingTypeWords(), type, "invalid heading type");
}

std::wstring JsonExportProject::profileElementTypeToString(TheoreticalProfileElementType type) {
    return detail::wordOfValue(detail::profileElementWords(), type,
                               "invalid theoretical profile element type");
}

// A section written with the word THSEC_TYPE_UNDEFINED does not come back on import, because the
// reader skips such entries.
std::wstring JsonExportProject::thSectionTypeToString(TheoreticalSectionElementType type) {
    return detail::wordOfValue(detail::sectionWords(), type, "invalid theoretical section type");
}

std::wstring JsonExportProject::transSlopeTypeToString(TransverseSlopeElementType type) {
    return detail::wordOfValue(detail::transverseSlopeWords(), type, "invalid transverse slope type");
}

} // namespace ORXApplicationsBusiness
