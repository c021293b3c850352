/*
 * Reads a tunnel project from an XML file and builds the project model from it. readProject checks
 * the raw text, parses it and hands the project element to buildProject, which reads the axis,
 * slopes, profiles and sections and assembles one site with one heading. Profiles must be read
 * before sections, because sections find them by id. Most lists in the file are points, which
 * chainOf turns into elements between neighbours. The readers report bad data by throwing, and
 * readProject turns that into a null project.
 */
#include "XmlImportProject.h"

#include "ConstructionStage.h"
#include "FileHelper.h"
#include "StringHelper.h"

#include <JsonValue.h>
#include <OrxDataHelper.h>
#include <OrxProjectConstants.h>
#include <XmlHelper.h>

#include <tinyxml.h>
#include <utf8.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace ORXApplicationsBusiness {

using ORXApplicationsData::OrxDataHelper;
using ORXApplicationsData::OrxSituationElement;
using ORXApplicationsData::OrxThProfPoint;
using ORXApplicationsData::OrxThSectionElement;
using ORXApplicationsData::OrxTransSlopeElement;
using ORXApplicationsData::TLongProfType;
using ORXApplicationsData::TSituationType;
using ORXApplicationsData::TThProfType;
using ORXApplicationsData::XmlHelper;
using C = ORXApplicationsData::OrxProjectConstants;

namespace {

// The shaft of a shaft heading runs vertically through every height a tunnel can reach.
constexpr double kShaftBottom = -10000.0;
constexpr double kShaftTop = 10000.0;

// The ids of the two stages that hold the file's section lists.
constexpr int kFirstSectionsStageId = -9999;
// Differs from the first id so that the two stages can be told apart; the number as text serves as
// both name and id of its stage.
constexpr int kSecondSectionsStageId = -9998;

// Every child element of the name, in file order.
std::vector<const TiXmlElement*> childrenOf(const TiXmlElement* parent, const std::wstring& name) {
    std::vector<const TiXmlElement*> children;
    for (const TiXmlElement* child = XmlHelper::getFirstChildElement(parent, name); child != nullptr;
         child = XmlHelper::getNextChildElement(child)) {
        children.push_back(child);
    }
    return children;
}

// The records of the children of one kind, read with `read`.
template <typename Record, typename Reader>
std::vector<Record> recordsOf(const TiXmlElement* parent, const std::wstring& name, Reader read) {
    std::vector<Record> records;
    for (const TiXmlElement* child : childrenOf(parent, name)) {
        records.push_back(read(child));
    }
    return records;
}

// The chain of a point list: one element from each point to the next, made by `make(prev, cur)`;
// n points give n - 1 elements, the first point only starts the chain.
template <typename Element, typename Record, typename Make>
std::vector<boost::shared_ptr<Element>> chainOf(const std::vector<Record>& points, Make make) {
    std::vector<boost::shared_ptr<Element>> elements;
    // Starting at 1 also covers short lists: no point or a single point gives no element. Points
    // at 0, 50 and 120 give the elements 0 to 50 and 50 to 120.
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The shared_ptr takes over the raw pointer, so `make` must return a newly allocated
        // object that nobody else deletes.
        elements.push_back(boost::shared_ptr<Element>(make(points[i - 1], points[i])));
    }
    return elements;
}

// How deep elements nest at most, counted as the XML parser meets them: an element opens at '<' followed
// by anything but '/', '!' or '?', and closes at "/>" or "</"; comments, CDATA sections, declarations and
// other markup are passed over as the parser passes over them, and a quote counts only where it opens an
// attribute value. Any error of the text makes the count larger, never smaller, than the parser's nesting.
std::size_t elementDepthOf(const std::string& text) {
    // For `<a><b/><c></c></a>` the depth goes to 1 at a, stays there at the self-closing b, goes
    // to 2 at c and back to 0 at the end, so the result is 2.
    std::size_t depth = 0;
    std::size_t deepest = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto skipPast = [&](const char* end) {
        // With no end mark the rest of the text is skipped, which also ends the outer loop.
        const std::size_t at = text.find(end, i);
        i = at == std::string::npos ? n : at + std::strlen(end);
    };
    while (i < n) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (text.compare(i, 4, "<!--") == 0) {
            i += 4;
            skipPast("-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i += 9;
            skipPast("]]>");
        } else if (i + 1 < n && (text[i + 1] == '!' || text[i + 1] == '?')) {
            // Declarations and unknown markup end at the first '>'.
            i += 2;
            skipPast(">");
        } else if (i + 1 < n && text[i + 1] == '/') {
            // The floor at 0 keeps a stray closing tag from wrapping the unsigned depth round to a
            // huge value.
            depth = depth > 0 ? depth - 1 : 0;
            i += 2;
            skipPast(">");
        } else {
            // A start tag: up to its '>', past quoted attribute values.
            ++i;
            bool empty = false;
            while (i < n && text[i] != '>') {
                // Only a quote after '=' opens a value. The whole value is jumped over, so the '>'
                // in `<a b="x>y">` does not end the tag early.
                if (text[i] == '=') {
                    ++i;
                    while (i < n &&
                           (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
                        ++i;
                    }
                    if (i < n && (text[i] == '"' || text[i] == '\'')) {
                        const std::size_t close = text.find(text[i], i + 1);
                        i = close == std::string::npos ? n : close + 1;
                    }
                    continue;
                }
                // Set anew at each character outside the values, so it ends up true only if the
                // slash stands directly before '>'. The slash in `<a b="/">` is skipped with its
                // value, and that tag counts as open.
                empty = text[i] == '/' && i + 1 < n && text[i + 1] == '>';
                ++i;
            }
            // Steps over the '>'. If the tag was never closed, this moves past the end of the
            // text, the outer loop stops, and the tag still counts as opened.
            ++i;
            if (!empty) {
                deepest = std::max(deepest, ++depth);
            }
        }
    }
    return deepest;
}

// The text as the parser is given it: CR LF and a lone CR become LF, as when the parser loads a file.
std::string withUnixLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // The LF of a CR LF pair is skipped because its line end is already written:
            // "a\r\n\rb" becomes "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

// A text the parser may be given: UTF-8 throughout (nothing cut off at the end), no NUL byte, elements
// nested no deeper than the JSON reader allows. The parser itself would read past a cut-off character
// and recurse once per level.
bool isParseable(const std::string& text) {
    // The NUL test matters because the parser receives a C string and would take the first NUL for
    // the end of the text. A depth equal to the limit still passes.
    return utf8::is_valid(text.begin(), text.end()) && text.find('\0') == std::string::npos &&
           elementDepthOf(text) <= static_cast<std::size_t>(ORXApplicationsData::kJsonMaxDepth);
}

// Gives the stages of this import their common setup. The caller still has to set profiles,
// sections and slopes and pass the stage on to the heading.
boost::shared_ptr<ConstructionStage> newStage(const Heading& heading, const std::wstring& name,
                                              const std::wstring& id) {
    boost::shared_ptr<ConstructionStage> stage(new ConstructionStage(heading, false));
    stage->name(name);
    stage->id(id);
    stage->calculationMode(AxisCalculationModeVertical);
    return stage;
}

} // namespace

XmlImportProject::XmlImportProject() = default;
XmlImportProject::~XmlImportProject() = default;

// A null result stands for each failure alike: an empty or unparseable file, a missing project
// element, or a std::exception thrown while reading. Callers must test the pointer and cannot
// learn the cause from it. There is no partly read project.
boost::shared_ptr<Project> XmlImportProject::readProject(const std::wstring& path) const {
    try {
        const std::string text = FileHelper::readFileContents(path);
        if (text.empty() || !isParseable(text)) {
            return boost::shared_ptr<Project>();
        }
        TiXmlDocument document;
        // The temporary string lives until Parse returns, which is long enough because the
        // document keeps its own copies. Changing line ends after the check cannot undo it, since
        // only CR and LF characters are touched.
        document.Parse(withUnixLineEnds(text).c_str(), nullptr, TIXML_DEFAULT_ENCODING);
        if (document.Error()) {
            return boost::shared_ptr<Project>();
        }
        // A document without a project element carries no project.
        const TiXmlElement* project = document.FirstChildElement(XmlHelper::w2c(C::PROJECT_ELEMENT));
        if (project == nullptr) {
            return boost::shared_ptr<Project>();
        }
        // The element belongs to the local document and dies with it, so the model must hold
        // values taken from the XML and no pointers into it.
        return buildProject(project, path);
    } catch (const std::exception&) {
        return boost::shared_ptr<Project>();
    }
}

// The heading ends up with two stages for the two section lists of the file, followed by one stage
// for each profile. With three profiles that makes five stages. Slopes are read once and given to
// all of them.
boost::shared_ptr<Project> XmlImportProject::buildProject(const TiXmlElement* projectElement,
                                                          const std::wstring& path) const {
    const std::wstring name = XmlHelper::findStringAttribute(projectElement, C::PROJECT_NAME_ATTRIBUTE);
    const std::wstring jobId = XmlHelper::findStringAttribute(projectElement, C::PROJECT_JOBID_ATTRIBUTE);

    boost::shared_ptr<Heading> heading(new Heading());
    heading->name(name);
    heading->id(jobId);
    const boost::shared_ptr<IAxis> axis =
        readOrxAxis(XmlHelper::findChildElement(projectElement, C::SITUATION_ELEMENT),
                    XmlHelper::findChildElement(projectElement, C::LONGPROF_ELEMENT));
    heading->axis(axis);
    // Follows the kind of axis that readOrxAxis chose, so heading type and axis cannot disagree.
    heading->headingType(axis->isShaft() ? HeadingTypeShaft : HeadingTypeTube);

    const std::vector<boost::shared_ptr<TransverseSlopeElement>> slopes =
        readOrxTransSlope(XmlHelper::findChildElement(projectElement, C::TRANSSLOPE_ELEMENT));

    // The first stage exists before the profiles, so that they have a parent that the heading keeps
    // as long as the project lives.
    const boost::shared_ptr<ConstructionStage> first =
        newStage(*heading, StringHelper::toStdWString(kFirstSectionsStageId),
                 StringHelper::toStdWString(kFirstSectionsStageId));
    const TiXmlElement* profilesElement = XmlHelper::findChildElement(projectElement, C::THROFILES_ELEMENT);
    const std::vector<boost::shared_ptr<TheoreticalProfile>> profiles =
        readOrxTheoreticalProfiles(profilesElement, *first);
    XmlHelper::findStringAttribute(profilesElement, C::ACTIVEELEMENT);

    // Both section lists look up their profiles in the same vector, so the profiles have to be
    // complete by now. An id that is not among them throws and ends the import.
    const std::vector<boost::shared_ptr<TheoreticalSectionElement>> firstSections =
        readOrxTheoreticalSections(XmlHelper::findChildElement(projectElement, C::THSECTIONS_ELEMENT),
                                   profiles);
    const std::vector<boost::shared_ptr<TheoreticalSectionElement>> secondSections =
        readOrxTheoreticalSections(XmlHelper::findChildElement(projectElement, C::THSECTIONS2_ELEMENT),
                                   profiles);

    // Only the checks of the equations count; the model has no place for them.
    const TiXmlElement* headingsElement =
        XmlHelper::findChildElement(projectElement, C::TUNNELHEADINGS_ELEMENT);
    readOrxTunnelHeadings(headingsElement);
    XmlHelper::findStringAttribute(headingsElement, C::ACTIVEELEMENT);

    first->theoreticalProfiles(profiles);
    first->theoreticalSectionsDefinition(firstSections);
    first->transverseSlopeDefinition(slopes);
    const boost::shared_ptr<ConstructionStage> second =
        newStage(*heading, StringHelper::toStdWString(kSecondSectionsStageId),
                 StringHelper::toStdWString(kSecondSectionsStageId));
    // The second stage gets the same profile objects and slopes as the first; only the section
    // list differs.
    second->theoreticalProfiles(profiles);
    second->theoreticalSectionsDefinition(secondSections);
    second->transverseSlopeDefinition(slopes);
    std::vector<boost::shared_ptr<ConstructionStage>> stages{first, second};

    const double rangeStart = axis->definedRangeStart();
    const double rangeEnd = axis->definedRangeEnd();
    // Each profile also gets a stage of its own, named after it, in which it applies along the
    // whole axis regardless of the section lists.
    for (const boost::shared_ptr<TheoreticalProfile>& profile : profiles) {
        const boost::shared_ptr<ConstructionStage> stage = newStage(*heading, profile->name(), profile->id());
        stage->theoreticalProfiles({profile});
        // A single constant section over the defined range of the axis, with the same profile at
        // both ends.
        stage->theoreticalSectionsDefinition(
            {boost::shared_ptr<TheoreticalSectionElement>(new TheoreticalSectionElement(
                TheoreticalSectionConstant, rangeStart, rangeEnd, profile, profile))});
        stage->transverseSlopeDefinition(slopes);
        stages.push_back(stage);
    }
    heading->constructionStages(stages);

    // The file describes one heading, so the site takes over its name and job id. The project gets
    // the name too, but the job id stays with heading and site.
    boost::shared_ptr<Site> site(new Site());
    site->name(name);
    site->id(jobId);
    site->headings({heading});

    boost::shared_ptr<Project> project(new Project());
    project->name(name);
    project->fileName(FileHelper::fileNameWithoutDirectory(path));
    project->projectSource(ProjectSourceXml);
    project->sites({site});
    return project;
}

// A single situation point cannot form an alignment element, so a declared count of 1 is read as a
// shaft, and the longitudinal profile is then ignored. The count attribute decides, not the number
// of point elements present.
boost::shared_ptr<IAxis> XmlImportProject::readOrxAxis(const TiXmlElement* situation,
                                                       const TiXmlElement* longitudinalProfile) const {
    if (XmlHelper::findIntegerAttribute(situation, C::NUMELEMENTS_ATTRIBUTE) == 1) {
        return readOrxShaftAxis(situation);
    }
    return readOrxTubeAxis(situation, longitudinalProfile);
}

boost::shared_ptr<IAxis> XmlImportProject::readOrxTubeAxis(const TiXmlElement* situation,
                                                           const TiXmlElement* longitudinalProfile) const {
    boost::shared_ptr<TubeAxis> axis(new TubeAxis());
    axis->horizontalAlignment(readOrxSituation(situation));
    axis->verticalAlignment(readOrxLongProf(longitudinalProfile));
    return axis;
}

// Only the first situation point is needed: it fixes the stationing and the plan position, and the
// two height constants supply the vertical extent.
boost::shared_ptr<IAxis> XmlImportProject::readOrxShaftAxis(const TiXmlElement* situation) const {
    const OrxSituationElement start = OrxDataHelper::situationElementFromXml(
        XmlHelper::findChildElement(situation, C::SITUATION_ELEMENT_ELEMENT));
    boost::shared_ptr<ShaftAxis> axis(new ShaftAxis());
    axis->shaftAlignment(boost::shared_ptr<ShaftAlignment>(
        new ShaftAlignment(start.stationing, start.east, start.north, kShaftBottom, kShaftTop)));
    return axis;
}

// Each element starts at the previous point, while its type comes from the point where it ends.
// The type of the first point is therefore not looked at.
std::vector<boost::shared_ptr<HorizontalAlignmentElement>>
XmlImportProject::readOrxSituation(const TiXmlElement* situation) const {
    const std::vector<OrxSituationElement> points = recordsOf<OrxSituationElement>(
        situation, C::SITUATION_ELEMENT_ELEMENT, &OrxDataHelper::situationElementFromXml);
    return chainOf<HorizontalAlignmentElement>(points, [](const OrxSituationElement& prev,
                                                          const OrxSituationElement& cur) {
        HorizontalAlignmentType type = HorizontalAlignmentStraight;
        switch (cur.type) {
            case TSituationType::Line:
                type = HorizontalAlignmentStraight;
                break;
            case TSituationType::Circle:
                type = HorizontalAlignmentArc;
                break;
            case TSituationType::Clothoid:
                type = HorizontalAlignmentClothoid;
                break;
            default:
                throw std::runtime_error("invalid situation type");
        }
        // A clothoid runs from the radius at the previous point into its own; straights and arcs
        // keep the radius of their end point throughout.
        const double startRadius = type == HorizontalAlignmentClothoid ? prev.radius : cur.radius;
        // The element stores no end point, only azimuth and length, which the helper derives from
        // both points. A clothoid between points of radius 0 and 500 gets 0 and 500; an arc ending
        // at the second point gets 500 twice.
        return new HorizontalAlignmentElement(
            type, prev.stationing, prev.east, prev.north, OrxDataHelper::azimuthAtSituationElement(prev, cur),
            startRadius, cur.radius, OrxDataHelper::lengthAtSituationElement(prev, cur));
    });
}

// Unlike the situation, this list is not chained: each point becomes an element of its own with
// stationing, height and radius, so n points give n elements.
std::vector<boost::shared_ptr<VerticalAlignmentElement>>
XmlImportProject::readOrxLongProf(const TiXmlElement* longitudinalProfile) const {
    std::vector<boost::shared_ptr<VerticalAlignmentElement>> elements;
    for (const TiXmlElement* child : childrenOf(longitudinalProfile, C::LONGPROF_ELEMENT_ELEMENT)) {
        const ORXApplicationsData::OrxLongProfElement record = OrxDataHelper::longProfElementFromXml(child);
        elements.push_back(boost::shared_ptr<VerticalAlignmentElement>(new VerticalAlignmentElement(
            veralTypeFromLongProfType(record.type), record.stationing, record.height, record.radius)));
    }
    return elements;
}

// A Line point becomes a kink, while circle and Swiss parabola points become the arc and the
// parabola. Any other value drops out of the switch and throws, which ends the import.
VerticalAlignmentType XmlImportProject::veralTypeFromLongProfType(TLongProfType::Type type) {
    switch (type) {
        case TLongProfType::Line:
            return VerticalAlignmentKink;
        case TLongProfType::Circle:
            return VerticalAlignmentArc;
        case TLongProfType::SwissParabola:
            return VerticalAlignmentParabola;
    }
    throw std::runtime_error("invalid longitudinal profile type");
}

// Neighbouring points become linear stretches. Points with slope 2.0 at 100 and 4.0 at 150 give
// one element from 100 to 150 that runs from 2.0 to 4.0. One point alone gives no slope element.
std::vector<boost::shared_ptr<TransverseSlopeElement>>
XmlImportProject::readOrxTransSlope(const TiXmlElement* element) const {
    const std::vector<OrxTransSlopeElement> points = recordsOf<OrxTransSlopeElement>(
        element, C::TRANSSLOPE_ELEMENT_ELEMENT, &OrxDataHelper::transSlopeElementFromXml);
    return chainOf<TransverseSlopeElement>(
        points, [](const OrxTransSlopeElement& prev, const OrxTransSlopeElement& cur) {
            return new TransverseSlopeElement(TransverseSlopeLinear, prev.stationing, cur.stationing,
                                              prev.slope, cur.slope);
        });
}

// Builds each outline from its points in file order. Nothing joins the last point to the first, so
// four corners give three sides; a closed outline needs the first point repeated at the end. The
// parent stage is passed on to each profile and has to outlive this call.
std::vector<boost::shared_ptr<TheoreticalProfile>>
XmlImportProject::readOrxTheoreticalProfiles(const TiXmlElement* element,
                                             const ConstructionStage& parent) const {
    std::vector<boost::shared_ptr<TheoreticalProfile>> profiles;
    for (const TiXmlElement* profileElement : childrenOf(element, C::THROFILE_ELEMENT)) {
        const std::wstring name =
            XmlHelper::findStringAttribute(profileElement, C::THROFILE_PROFILENAME_ATTRIBUTE);
        const std::wstring id =
            XmlHelper::findStringAttribute(profileElement, C::THROFILE_PROFILEID_ATTRIBUTE);
        const std::vector<OrxThProfPoint> points = recordsOf<OrxThProfPoint>(
            profileElement, C::THROFPOINT_ELEMENT, &OrxDataHelper::thProfPointFromXml);
        const std::vector<boost::shared_ptr<TheoreticalProfileElement>> elements =
            chainOf<TheoreticalProfileElement>(
                points, [](const OrxThProfPoint& prev, const OrxThProfPoint& cur) {
                    // The type comes from the point where the element ends. Whatever is not a
                    // circle counts as straight here, whereas the situation reader throws on an
                    // unknown type.
                    const TheoreticalProfileElementType type = cur.type == TThProfType::Circle
                                                                   ? TheoreticalProfileElementArc
                                                                   : TheoreticalProfileElementStraight;
                    return new TheoreticalProfileElement(type, prev.x, prev.y, cur.x, cur.y, cur.radius);
                });
        boost::shared_ptr<TheoreticalProfile> profile(new TheoreticalProfile(parent));
        profile->name(name);
        profile->id(id);
        profile->elements(elements);
        profiles.push_back(profile);
    }
    return profiles;
}

// Turns the section points into stretches between neighbours, each with the profile of its start
// point and that of its end point. Points at 0 with profile A and at 80 with profile B give one
// section from 0 to 80, from A to B. The profile of a lone point is not looked up at all.
std::vector<boost::shared_ptr<TheoreticalSectionElement>> XmlImportProject::readOrxTheoreticalSections(
    const TiXmlElement* element, const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles) const {
    const std::vector<OrxThSectionElement> points = recordsOf<OrxThSectionElement>(
        element, C::THSECTIONS_ELEMENT_ELEMENT, &OrxDataHelper::thSectionElementFromXml);
    return chainOf<TheoreticalSectionElement>(points, [&profiles](const OrxThSectionElement& prev,
                                                                  const OrxThSectionElement& cur) {
        const boost::shared_ptr<TheoreticalProfile> startProfile =
            findTheoreticalProfileById(prev.profileId, profiles);
        const boost::shared_ptr<TheoreticalProfile> endProfile =
            findTheoreticalProfileById(cur.profileId, profiles);
        // The flag of the section's end point says how the section runs into it.
        const TheoreticalSectionElementType type =
            cur.interpolated ? TheoreticalSectionInterpolated : TheoreticalSectionConstant;
        return new TheoreticalSectionElement(type, prev.stationing, cur.stationing, startProfile, endProfile);
    });
}

// The list begins with a fixed "<NONE>" entry that carries the id of the first section stage, so
// it has one entry even if the file names no tunnel heading.
std::vector<StationingEquation> XmlImportProject::readOrxTunnelHeadings(const TiXmlElement* element) const {
    std::vector<StationingEquation> equations{
        StationingEquation(L"<NONE>", StringHelper::toStdWString(kFirstSectionsStageId), 0.0, 0.0, false)};
    for (const TiXmlElement* headingElement : childrenOf(element, C::TUNNELHEADING_ELEMENT)) {
        const std::wstring name = XmlHelper::findStringAttribute(headingElement, C::NAME_ATTRIBUTE);
        const std::wstring id = XmlHelper::findStringAttribute(headingElement, C::ID_ATTRIBUTE);
        const std::wstring direction =
            XmlHelper::findStringAttribute(headingElement, C::TUNNELHEADING_DIRECTION_ATTRIBUTE);
        const TiXmlElement* definition =
            XmlHelper::findChildElement(headingElement, C::TUNNELHEADING_DEFINITION_ELEMENT);
        const double stationing = XmlHelper::findDoubleAttribute(definition, C::STATIONING_ATTRIBUTE);
        const double tunnelmeter =
            XmlHelper::findDoubleAttribute(definition, C::TUNNELHEADING_TUNNELMETER_ATTRIBUTE);
        // The last argument is true only if the direction text equals the constant exactly; any
        // other text gives false.
        equations.emplace_back(name, id, stationing, tunnelmeter,
                               direction == C::TUNNELHEADING_DIRECTION_AGAINST);
    }
    return equations;
}

// Compares ids exactly, including case, and returns the first match, so with duplicate ids the
// later profile is never used by a section. An unknown id throws instead of giving null, which
// keeps sections without a profile out of the model.
boost::shared_ptr<TheoreticalProfile> XmlImportProject::findTheoreticalProfileById(
    const std::wstring& id, const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles) {
    for (const boost::shared_ptr<TheoreticalProfile>& profile : profiles) {
        if (profile->id() == id) {
            return profile;
        }
    }
    throw std::runtime_error("theoretical profile id not found");
}

} // namespace ORXApplicationsBusiness
