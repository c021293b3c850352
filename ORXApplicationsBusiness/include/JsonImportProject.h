#pragma once

// Reads a JSON project file into a new project model.
//
// The file is UTF-8 (a leading byte-order mark is dropped) holding one JSON object; comments in the
// two C forms may stand wherever white space may. Keys are case-exact, their order is free; arrays
// become the model's vectors in their order. Numbers may be integers or reals, except the two
// version keys, which must be integers. Lengths are metres, azimuths radians; transverse slopes are
// radians in the file and percent in the model. Stages of shaft headings are read without
// "profileType" and tilt with the longitudinal slope; sections of type "undefined" are skipped.

#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectModel.h"
#include "ProjectTypes.h"
#include "TheoreticalProfile.h"

#include <JsonValue.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API JsonImportProject {
public:
    JsonImportProject();
    virtual ~JsonImportProject();

    // The project of the file at the path, its file name the text after the last backslash of the
    // path. Empty, and never an exception, when the file cannot be read, is not UTF-8 or JSON, or
    // misses a key, holds a value of the wrong type or a word that is none of its enumeration.
    boost::shared_ptr<Project> readProject(const std::wstring& path) const;

private:
    using JsonObject = ORXApplicationsData::JsonObject;
    using JsonArray = ORXApplicationsData::JsonArray;

    std::vector<boost::shared_ptr<Site>> readSites(const JsonArray& sites) const;
    std::vector<boost::shared_ptr<Heading>> readHeadings(const JsonArray& headings) const;
    boost::shared_ptr<TubeAxis> readTubeHeadingAxis(const JsonObject& axis) const;
    boost::shared_ptr<ShaftAxis> readShaftHeadingAxis(const JsonObject& axis) const;
    std::vector<boost::shared_ptr<ConstructionStage>> readConstructionStages(const JsonArray& stages,
                                                                             const Heading& heading) const;
    std::vector<boost::shared_ptr<TheoreticalProfile>>
    readTheoreticalProfiles(const JsonArray& profiles, const ConstructionStage& stage) const;
    std::vector<boost::shared_ptr<TheoreticalSectionElement>>
    readTheoreticalSections(const JsonArray& sections, const ConstructionStage& stage) const;
    std::vector<boost::shared_ptr<TransverseSlopeElement>> readTransverseSlope(const JsonArray& slopes) const;
    // The first profile of the stage with the id; throws "theoretical profile id not found".
    boost::shared_ptr<TheoreticalProfile>
    findTheoreticalProfileInConstructionStage(const std::wstring& id, const ConstructionStage& stage) const;

    static HorizontalAlignmentType horAlTypeFromString(const std::wstring& word);
    static VerticalAlignmentType verAlTypeFromString(const std::wstring& word);
    static AxisCalculationMode axisCalcModeFromString(const std::wstring& word);
    // The heading's converter, beside the others; the reader compares the heading's word itself, since its
    // message ("invalid heading type ") differs.
    static HeadingType headingTypeFromString(const std::wstring& word);
    static TheoreticalProfileElementType profileElementTypeFromString(const std::wstring& word);
    static TheoreticalSectionElementType thSectionTypeFromString(const std::wstring& word);
    static TransverseSlopeElementType transSlopeTypeFromString(const std::wstring& word);
};

} // namespace ORXApplicationsBusiness
