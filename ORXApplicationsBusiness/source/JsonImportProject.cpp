/*
 * Reads a JSON project file and builds the object tree of a project from it. readProject checks
 * the encoding, parses the text and calls readers that go down through sites, headings and axes to
 * construction stages with their profiles, sections and slopes. Order matters on the way: a
 * heading needs its type before its stages are read, and a stage needs its profiles before its
 * sections, which find them by id. Problems are reported by exceptions that readProject turns into
 * an empty pointer, so the caller gets either a complete project or none.
 */
#include "JsonImportProject.h"

#include "FileHelper.h"
#include "JsonProjectWords.h"

#include <JsonHelper.h>
#include <JsonProjectConstants.h>
#include <Utilities.h>
#include <utf8.h>

#include <exception>
#include <stdexcept>

namespace ORXApplicationsBusiness {

namespace {

using ORXApplicationsData::JsonArray;
using ORXApplicationsData::JsonHelper;
using ORXApplicationsData::JsonObject;
using K = ORXApplicationsData::JsonProjectConstants;

// The nested object and array lookups of JsonHelper, without the copy of the whole subtree that
// its by-value forms make at every level: a missing key throws "not found", a value of another
// type throws as the typed getters do.
const ORXApplicationsData::JsonValue& valueAt(const JsonObject& object, const std::wstring& key) {
    // Uses find because the object is const and a missing key must be reported, not inserted.
    const JsonObject::const_iterator found = object.find(key);
    if (found == object.end()) {
        throw std::runtime_error("not found");
    }
    // The reference points into the parent object and is valid only as long as that object lives.
    // In this class the parsed tree is held by readProject for the whole read.
    return found->second;
}

const JsonObject& objectAt(const JsonObject& object, const std::wstring& key) {
    return valueAt(object, key).getObject();
}

const JsonArray& arrayAt(const JsonObject& object, const std::wstring& key) {
    return valueAt(object, key).getArray();
}

// Undoes the percent to radians conversion of the exporter, since the model works in percent while
// the file stores radians.
double percentOfRadians(double radians) {
    return ORX::Calculations::Utilities::angleRadToPercent(radians);
}

} // namespace

JsonImportProject::JsonImportProject() = default;

JsonImportProject::~JsonImportProject() = default;

// An unreadable file, bad encoding, malformed JSON, a missing key and an unknown word all give the
// same empty pointer. The exception text is dropped, so the reason does not reach the caller.
boost::shared_ptr<Project> JsonImportProject::readProject(const std::wstring& path) const {
    try {
        // A file that cannot be opened arrives here as empty text. That passes the UTF-8 check, so
        // it is left to the parser.
        const std::string bytes = FileHelper::readFileContents(path);
        // The whole text must be UTF-8, comments included, which the JSON parser does not look
        // into; the parser then reads the same bytes (it skips a byte-order mark itself).
        if (!utf8::is_valid(bytes.begin(), bytes.end())) {
            return boost::shared_ptr<Project>();
        }
        // This local owns the parsed tree. The object and array references handed to the readers
        // below point into it, so it must stay alive until they return.
        const JsonObject top = ORXApplicationsData::readJsonObject(bytes);

        // The results of this and the next two calls are discarded on purpose of the check alone:
        // the keys must exist with the right type, but no version is accepted or refused by its
        // value.
        JsonHelper::findString(top, K::APP_VERSION);
        JsonHelper::findInteger(top, K::DATA_MAJOR_VERSION);
        JsonHelper::findInteger(top, K::DATA_MINOR_VERSION);
        const std::wstring name = JsonHelper::findString(top, K::NAME);
        JsonHelper::findDateTime(top, K::SAVING_DATETIME);
        std::vector<boost::shared_ptr<Site>> sites = readSites(arrayAt(top, K::SITES));

        // The project is created only after the sites were read, so a failure further down never
        // leaves a half-filled one.
        boost::shared_ptr<Project> project(new Project());
        project->name(name);
        // Taken from the path, not from the file's contents. Only backslashes separate folders
        // here: "data\a.json" gives "a.json", while "data/a.json" stays whole.
        project->fileName(FileHelper::fileNameWithoutDirectory(path));
        project->projectSource(ProjectSourceJson);
        project->sites(sites);
        return project;
    } catch (const std::exception&) {
        return boost::shared_ptr<Project>();
    }
}

// Keeps the order of the file. An empty array gives a project without sites, while an element that
// is not an object throws and ends the import. Duplicate ids are not checked.
std::vector<boost::shared_ptr<Site>> JsonImportProject::readSites(const JsonArray& sites) const {
    std::vector<boost::shared_ptr<Site>> result;
    for (const ORXApplicationsData::JsonValue& element : sites) {
        const JsonObject& object = element.getObject();
        boost::shared_ptr<Site> site(new Site());
        site->name(JsonHelper::findString(object, K::NAME));
        site->id(JsonHelper::findString(object, K::ID));
        site->headings(readHeadings(arrayAt(object, K::HEADINGS)));
        result.push_back(site);
    }
    return result;
}

// Builds each heading in steps, because the axis layout depends on the type word and the stages
// depend on the finished type.
std::vector<boost::shared_ptr<Heading>> JsonImportProject::readHeadings(const JsonArray& headings) const {
    std::vector<boost::shared_ptr<Heading>> result;
    for (const ORXApplicationsData::JsonValue& element : headings) {
        const JsonObject& object = element.getObject();
        boost::shared_ptr<Heading> heading(new Heading());
        heading->name(JsonHelper::findString(object, K::NAME));
        heading->id(JsonHelper::findString(object, K::ID));
        const std::wstring type = JsonHelper::findString(object, K::HEADING_TYPE);
        const JsonObject& axis = objectAt(object, K::AXIS);
        // The word picks both the axis reader and the enum value, which keeps the two in
        // agreement. The exporter relies on the same pairing and refuses a heading whose axis is
        // of the other kind.
        if (type == K::HEADING_TYPE_TUBE) {
            heading->axis(readTubeHeadingAxis(axis));
            heading->headingType(HeadingTypeTube);
        } else if (type == K::HEADING_TYPE_SHAFT) {
            heading->axis(readShaftHeadingAxis(axis));
            heading->headingType(HeadingTypeShaft);
        } else {
            throw std::runtime_error("invalid heading type ");
        }
        // Must come after headingType is set: the stage reader asks the heading for its type to
        // choose the calculation mode, and each stage is constructed with this heading.
        heading->constructionStages(
            readConstructionStages(arrayAt(object, K::CONSTRUCTION_STAGES), *heading));
        result.push_back(heading);
    }
    return result;
}

// Reads the two alignments independently. Either array may be empty, but both keys must be
// present, and one bad element rejects the whole project.
boost::shared_ptr<TubeAxis> JsonImportProject::readTubeHeadingAxis(const JsonObject& axis) const {
    const std::wstring name = JsonHelper::findString(axis, K::NAME);
    std::vector<boost::shared_ptr<HorizontalAlignmentElement>> horizontal;
    for (const ORXApplicationsData::JsonValue& element : arrayAt(axis, K::HORIZONTAL_ALIGNMENT)) {
        const JsonObject& object = element.getObject();
        const HorizontalAlignmentType type =
            horAlTypeFromString(JsonHelper::findString(object, K::HORAL_TYPE));
        // The arguments after the type are all doubles, so the compiler would not notice two of
        // them swapped. Their order must follow the constructor: stationing, east, north, azimuth,
        // both radii, length.
        horizontal.push_back(boost::shared_ptr<HorizontalAlignmentElement>(
            new HorizontalAlignmentElement(type, JsonHelper::findDouble(object, K::HORAL_STARTSTATIONING),
                                           JsonHelper::findDouble(object, K::HORAL_STARTEAST),
                                           JsonHelper::findDouble(object, K::HORAL_STARTNORTH),
                                           JsonHelper::findDouble(object, K::HORAL_STARTAZIMUTH),
                                           JsonHelper::findDouble(object, K::HORAL_STARTRADIUS),
                                           JsonHelper::findDouble(object, K::HORAL_ENDRADIUS),
                                           JsonHelper::findDouble(object, K::HORAL_LENGTH))));
    }
    std::vector<boost::shared_ptr<VerticalAlignmentElement>> vertical;
    for (const ORXApplicationsData::JsonValue& element : arrayAt(axis, K::VERTICAL_ALIGNMENT)) {
        const JsonObject& object = element.getObject();
        const VerticalAlignmentType type = verAlTypeFromString(JsonHelper::findString(object, K::VERAL_TYPE));
        // Here too the position alone tells the values apart: stationing, then height, then
        // radius.
        vertical.push_back(boost::shared_ptr<VerticalAlignmentElement>(
            new VerticalAlignmentElement(type, JsonHelper::findDouble(object, K::VERAL_STATIONING),
                                         JsonHelper::findDouble(object, K::VERAL_HEIGHT),
                                         JsonHelper::findDouble(object, K::VERAL_RADIUS))));
    }
    boost::shared_ptr<TubeAxis> result(new TubeAxis());
    result->name(name);
    result->horizontalAlignment(horizontal);
    result->verticalAlignment(vertical);
    return result;
}

// Expects a single nested alignment object where the tube reader expects two arrays. That is why
// the heading's type word must be known before the axis is read.
boost::shared_ptr<ShaftAxis> JsonImportProject::readShaftHeadingAxis(const JsonObject& axis) const {
    const std::wstring name = JsonHelper::findString(axis, K::NAME);
    const JsonObject& shaft = objectAt(axis, K::SHAFT_ALIGNMENT);
    boost::shared_ptr<ShaftAlignment> alignment(
        new ShaftAlignment(JsonHelper::findDouble(shaft, K::SHAFTAL_STARTSTATIONING),
                           JsonHelper::findDouble(shaft, K::SHAFTAL_STARTEAST),
                           JsonHelper::findDouble(shaft, K::SHAFTAL_STARTNORTH),
                           JsonHelper::findDouble(shaft, K::SHAFTAL_STARTHEIGHT),
                           JsonHelper::findDouble(shaft, K::SHAFTAL_ENDHEIGHT)));
    boost::shared_ptr<ShaftAxis> result(new ShaftAxis());
    result->name(name);
    result->shaftAlignment(alignment);
    return result;
}

// Requires a heading whose type is already set. Profiles go into the stage as soon as they are
// read, whereas the other values are gathered in locals and set at the end.
std::vector<boost::shared_ptr<ConstructionStage>>
JsonImportProject::readConstructionStages(const JsonArray& stages, const Heading& heading) const {
    std::vector<boost::shared_ptr<ConstructionStage>> result;
    for (const ORXApplicationsData::JsonValue& element : stages) {
        const JsonObject& object = element.getObject();
        const std::wstring name = JsonHelper::findString(object, K::NAME);
        const std::wstring id = JsonHelper::findString(object, K::ID);
        // A shaft's cross-section always tilts with its (vertical) axis.
        const AxisCalculationMode mode =
            heading.headingType() == HeadingTypeShaft
                ? AxisCalculationModeTilted
                : axisCalcModeFromString(JsonHelper::findString(object, K::CS_PROFILE_TYPE));
        // The stage has to exist before its profiles, because each profile is constructed with a
        // reference to its stage.
        boost::shared_ptr<ConstructionStage> stage(new ConstructionStage(heading, false));
        // The profiles first, so that the sections can refer to them.
        stage->theoreticalProfiles(readTheoreticalProfiles(arrayAt(object, K::THEORETICAL_PROFILES), *stage));
        // The lookup goes through the stage's own profile list, not through a separate argument.
        // Reading the sections before that list is set would make every profile id fail.
        const std::vector<boost::shared_ptr<TheoreticalSectionElement>> sections =
            readTheoreticalSections(arrayAt(object, K::THEORETICAL_SECTIONS), *stage);
        const std::vector<boost::shared_ptr<TransverseSlopeElement>> slopes =
            readTransverseSlope(arrayAt(object, K::TRANSVERSE_SLOPE));
        stage->name(name);
        stage->id(id);
        stage->calculationMode(mode);
        stage->theoreticalSectionsDefinition(sections);
        stage->transverseSlopeDefinition(slopes);
        result.push_back(stage);
    }
    return result;
}

// The stage is needed only to construct the profiles; storing the returned list in it is left to
// the caller. Repeated ids are accepted here, and the first one wins when sections look them up.
std::vector<boost::shared_ptr<TheoreticalProfile>>
JsonImportProject::readTheoreticalProfiles(const JsonArray& profiles, const ConstructionStage& stage) const {
    std::vector<boost::shared_ptr<TheoreticalProfile>> result;
    for (const ORXApplicationsData::JsonValue& element : profiles) {
        const JsonObject& object = element.getObject();
        const std::wstring name = JsonHelper::findString(object, K::NAME);
        const std::wstring id = JsonHelper::findString(object, K::ID);
        std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements;
        for (const ORXApplicationsData::JsonValue& item : arrayAt(object, K::THEORETICAL_PROFILE_ELEMENTS)) {
            const JsonObject& e = item.getObject();
            const TheoreticalProfileElementType type =
                profileElementTypeFromString(JsonHelper::findString(e, K::THPROF_TYPE));
            // After the type come start x, start y, end x, end y and radius, again plain doubles
            // that only their order tells apart.
            elements.push_back(boost::shared_ptr<TheoreticalProfileElement>(new TheoreticalProfileElement(
                type, JsonHelper::findDouble(e, K::THPROF_STARTX),
                JsonHelper::findDouble(e, K::THPROF_STARTY), JsonHelper::findDouble(e, K::THPROF_ENDX),
                JsonHelper::findDouble(e, K::THPROF_ENDY), JsonHelper::findDouble(e, K::THPROF_RADIUS))));
        }
        boost::shared_ptr<TheoreticalProfile> profile(new TheoreticalProfile(stage));
        profile->name(name);
        profile->id(id);
        profile->elements(elements);
        result.push_back(profile);
    }
    return result;
}

// Turns the profile ids of each section back into pointers to the stage's profiles. The stage must
// already hold them.
std::vector<boost::shared_ptr<TheoreticalSectionElement>>
JsonImportProject::readTheoreticalSections(const JsonArray& sections, const ConstructionStage& stage) const {
    std::vector<boost::shared_ptr<TheoreticalSectionElement>> result;
    for (const ORXApplicationsData::JsonValue& element : sections) {
        const JsonObject& object = element.getObject();
        const std::wstring word = JsonHelper::findString(object, K::THSEC_TYPE);
        // Skipped before the other keys are read, so such an entry may lack stationings and
        // profile ids. The result can be shorter than the array: three entries with one undefined
        // give two sections.
        if (word == K::THSEC_TYPE_UNDEFINED) {
            continue;
        }
        const TheoreticalSectionElementType type = thSectionTypeFromString(word);
        const double start = JsonHelper::findDouble(object, K::THSEC_STARTSTATIONING);
        const double end = JsonHelper::findDouble(object, K::THSEC_ENDSTATIONING);
        const std::wstring startId = JsonHelper::findString(object, K::THSEC_STARTPROFILE);
        const std::wstring endId = JsonHelper::findString(object, K::THSEC_ENDPROFILE);
        // The section shares the profile object with the stage instead of getting a copy. With the
        // same id at both ends, start and end point to one object.
        const boost::shared_ptr<TheoreticalProfile> startProfile =
            findTheoreticalProfileInConstructionStage(startId, stage);
        const boost::shared_ptr<TheoreticalProfile> endProfile =
            findTheoreticalProfileInConstructionStage(endId, stage);
        // The constructor takes both stationings first and then both profiles, unlike the
        // exporter, which writes each stationing next to its profile.
        result.push_back(boost::shared_ptr<TheoreticalSectionElement>(
            new TheoreticalSectionElement(type, start, end, startProfile, endProfile)));
    }
    return result;
}

// Needs no stage, since slopes refer to no profile. Stationings are taken over unchanged and only
// the values are converted.
std::vector<boost::shared_ptr<TransverseSlopeElement>>
JsonImportProject::readTransverseSlope(const JsonArray& slopes) const {
    std::vector<boost::shared_ptr<TransverseSlopeElement>> result;
    for (const ORXApplicationsData::JsonValue& element : slopes) {
        const JsonObject& object = element.getObject();
        const TransverseSlopeElementType type =
            transSlopeTypeFromString(JsonHelper::findString(object, K::TRSLOPE_TYPE));
        const double start = JsonHelper::findDouble(object, K::TRSLOPE_STARTSTATIONING);
        const double startValue = percentOfRadians(JsonHelper::findDouble(object, K::TRSLOPE_STARTVALUE));
        const double end = JsonHelper::findDouble(object, K::TRSLOPE_ENDSTATIONING);
        const double endValue = percentOfRadians(JsonHelper::findDouble(object, K::TRSLOPE_ENDVALUE));
        // Both stationings precede both values. A slope from stationing 0 to 50 with values 2 and
        // 3 percent is passed as 0, 50, 2, 3; the order of the file's keys would mix them up
        // without a compiler error.
        result.push_back(boost::shared_ptr<TransverseSlopeElement>(
            new TransverseSlopeElement(type, start, end, startValue, endValue)));
    }
    return result;
}

// Searches in list order with an exact, case-sensitive comparison, so "p1" does not find "P1" and
// the first of several equal ids is returned. It never returns an empty pointer for an unknown id
// but throws, which makes the whole import fail.
boost::shared_ptr<TheoreticalProfile>
JsonImportProject::findTheoreticalProfileInConstructionStage(const std::wstring& id,
                                                             const ConstructionStage& stage) const {
    for (const boost::shared_ptr<TheoreticalProfile>& profile : stage.theoreticalProfiles()) {
        if (profile->id() == id) {
            return profile;
        }
    }
    throw std::runtime_error("theoretical profile id not found");
}

// This and the conversions below search the exporter's word tables from word to value. The last
// argument is the error text for a word that is not in the table.
HorizontalAlignmentType JsonImportProject::horAlTypeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::horizontalAlignmentWords(), word,
                               "invalid horizontal alignment type string");
}

VerticalAlignmentType JsonImportProject::verAlTypeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::verticalAlignmentWords(), word,
                               "invalid vertical alignment type string");
}

// Called for tube stages only, as shaft stages get a fixed mode.
AxisCalculationMode JsonImportProject::axisCalcModeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::calculationModeWords(), word, "invalid calculation mode string");
}

HeadingType JsonImportProject::headingTypeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::headingTypeWords(), word, "invalid heading type string");
}

TheoreticalProfileElementType JsonImportProject::profileElementTypeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::profileElementWords(), word, "invalid profile element type string");
}

// Words equal to THSEC_TYPE_UNDEFINED are filtered out by readTheoreticalSections before this is
// called.
TheoreticalSectionElementType JsonImportProject::thSectionTypeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::sectionWords(), word,
                               "invalid theoretical section element type string");
}

TransverseSlopeElementType JsonImportProject::transSlopeTypeFromString(const std::wstring& word) {
    return detail::valueOfWord(detail::transverseSlopeWords(), word,
                               "invalid transverse slope element type string");
}

} // namespace ORXApplicationsBusiness
