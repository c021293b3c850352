#pragma once

// Writes a project model as a JSON project file, in the format JsonImportProject reads: UTF-8
// without a byte-order mark, indented, object keys in ascending order, no comments; transverse
// slopes in radians. The head is fixed: "applicationversion" "Korvex Tunnel", both versions 0,
// "savingdatetime" "2000-00-00T00:00:00". "profileType" is written for every stage, those of shaft
// headings too.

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

class ORXBUSINESS_API JsonExportProject {
public:
    JsonExportProject();
    virtual ~JsonExportProject();

    // Replaces the file at the path with the project. False, and the file untouched, for an empty
    // pointer, a value without a word, an axis that is not of its heading's kind, or a model part
    // missing; false also when the file cannot be written completely.
    bool writeProject(const std::wstring& path, const boost::shared_ptr<Project>& project) const;

private:
    using JsonValue = ORXApplicationsData::JsonValue;

    JsonValue writeSites(const std::vector<boost::shared_ptr<Site>>& sites) const;
    JsonValue writeHeadings(const std::vector<boost::shared_ptr<Heading>>& headings) const;
    JsonValue writeTubeHeadingAxis(const TubeAxis& axis) const;
    JsonValue writeShaftHeadingAxis(const ShaftAxis& axis) const;
    JsonValue writeConstructionStages(const std::vector<boost::shared_ptr<ConstructionStage>>& stages) const;
    JsonValue
    writeTheoreticalProfiles(const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles) const;
    JsonValue
    writeTheoreticalSections(const std::vector<boost::shared_ptr<TheoreticalSectionElement>>& sections) const;
    JsonValue
    writeTransverseSlope(const std::vector<boost::shared_ptr<TransverseSlopeElement>>& slopes) const;

    static std::wstring horAlTypeToString(HorizontalAlignmentType type);
    static std::wstring verAlTypeToString(VerticalAlignmentType type);
    static std::wstring axisCalcModeToString(AxisCalculationMode mode);
    static std::wstring headingTypeToString(HeadingType type);
    static std::wstring profileElementTypeToString(TheoreticalProfileElementType type);
    static std::wstring thSectionTypeToString(TheoreticalSectionElementType type);
    static std::wstring transSlopeTypeToString(TransverseSlopeElementType type);
};

} // namespace ORXApplicationsBusiness
