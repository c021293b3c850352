#pragma once

// Reader of the older XML project format into the project model. The file describes one tunnel
// heading: its horizontal alignment as a chain of situation points, its longitudinal profile, its
// transverse slopes (percent, kept as they are), its theoretical profiles as chains of profile
// points, two lists of theoretical sections and its stationing equations. Each element of the model
// runs from one point of a chain to the next.
//
// The model built: one project (source XML, file name = the path after its last backslash) with one
// site and one heading, both named after the project's "Name" and identified by its "JobID". The
// heading is a shaft when "NumElements" of the situation is 1 (the shaft spans the heights -10000 to
// 10000 from the first situation point), a tube otherwise; the axis has no name. Its construction
// stages, all vertical (mode 0) and not artifical, each with every transverse slope: "-9999" with the
// first section list, "-9998" with the second (both with every profile), then one stage per profile,
// named and identified after it, with that profile alone over the axis's defined range. The profiles
// are shared by the stages; their parent is stage "-9999". Stationing equations are read (a heading
// without "Definition" fails the import) and dropped.

#include "ORXBusinessApi.h"
#include "ProjectModel.h"
#include "TheoreticalProfile.h"

#include <OrxTypes.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class TiXmlElement;

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API XmlImportProject {
public:
    XmlImportProject();
    ~XmlImportProject();

    // The project of the XML file at the device path; an empty pointer when the file does not load
    // as XML, an element or attribute is missing or does not scan, a word is unknown, a chain holds
    // an element it cannot have, or a section names an unknown profile. Never throws a
    // std::exception.
    boost::shared_ptr<Project> readProject(const std::wstring& path) const;

private:
    boost::shared_ptr<Project> buildProject(const TiXmlElement* project, const std::wstring& path) const;

    boost::shared_ptr<IAxis> readOrxAxis(const TiXmlElement* situation,
                                         const TiXmlElement* longitudinalProfile) const;
    boost::shared_ptr<IAxis> readOrxTubeAxis(const TiXmlElement* situation,
                                             const TiXmlElement* longitudinalProfile) const;
    boost::shared_ptr<IAxis> readOrxShaftAxis(const TiXmlElement* situation) const;
    std::vector<boost::shared_ptr<HorizontalAlignmentElement>>
    readOrxSituation(const TiXmlElement* situation) const;
    std::vector<boost::shared_ptr<VerticalAlignmentElement>>
    readOrxLongProf(const TiXmlElement* longitudinalProfile) const;
    static VerticalAlignmentType veralTypeFromLongProfType(ORXApplicationsData::TLongProfType::Type type);
    std::vector<boost::shared_ptr<TransverseSlopeElement>>
    readOrxTransSlope(const TiXmlElement* element) const;
    // The profiles get `parent` as their construction stage.
    std::vector<boost::shared_ptr<TheoreticalProfile>>
    readOrxTheoreticalProfiles(const TiXmlElement* element, const ConstructionStage& parent) const;
    std::vector<boost::shared_ptr<TheoreticalSectionElement>>
    readOrxTheoreticalSections(const TiXmlElement* element,
                               const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles) const;
    std::vector<StationingEquation> readOrxTunnelHeadings(const TiXmlElement* element) const;
    // The first profile with the id; throws "theoretical profile id not found".
    static boost::shared_ptr<TheoreticalProfile>
    findTheoreticalProfileById(const std::wstring& id,
                               const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles);
};

} // namespace ORXApplicationsBusiness
