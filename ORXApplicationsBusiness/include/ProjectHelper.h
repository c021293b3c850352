#pragma once

// The project of the run: the loaded project, its current construction stage, the stationing mode,
// and the calculator helpers built for that stage and mode.
//
// The current site is the project's first site and the current heading that site's first heading;
// only the construction stage is chosen, by id. An id may also be the id of a theoretical profile of
// a stage: the helper then makes up a stage that applies that one profile over the whole axis.
//
// A new project or stage is built completely (stage, all four helpers) before it replaces the
// current one: when building fails, the exception passes on and the previous project, stage and
// helpers stay as they were. The helpers refer into the project, which the helper keeps alive as
// long as they exist.
//
// Queries that need a project throw std::runtime_error "project not set" while none is set; the
// helper getters throw "... helper not set" while their helper is not built. The stationing mode is
// kept across projects and resetProject.

#include "Axis.h"
#include "AxisCalculatorHelper.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectModel.h"
#include "ProjectTypes.h"
#include "QuilletCalculatorHelper.h"
#include "SetoutCalculatorHelper.h"
#include "TunnelmeterHelper.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API ProjectHelper {
public:
    ProjectHelper();
    ProjectHelper(const ProjectHelper&) = delete;
    ProjectHelper& operator=(const ProjectHelper&) = delete;
    ~ProjectHelper();

    bool projectIsSet() const;
    // Makes the project current with the first construction stage of its first heading. Throws
    // "project not set" for an empty pointer and "project has no construction stage" for a project
    // without a site, a heading in its first site or a stage in that heading.
    void setProject(const boost::shared_ptr<Project>& project);
    // Empty while none is set.
    boost::shared_ptr<Project> currentProject() const;
    // Releases the helpers, the stage and the project; the stationing mode stays.
    void resetProject();
    ProjectSource projectSource() const;
    // The names are empty while no project is set.
    std::wstring currentProjectName() const;
    std::wstring currentProjectFileName() const;
    std::wstring currentSiteName() const;

    HeadingType currentHeadingType() const;
    std::wstring currentHeadingName() const;
    boost::shared_ptr<IAxis> currentAxis() const;
    // Strictly inside the axis range: false at both of its bounds.
    bool isStationingInAxisRange(double stationing) const;

    // A copy of the current heading's stages.
    std::vector<boost::shared_ptr<ConstructionStage>> constructionStages() const;
    // The first stage, in vector order, whose id is the id, or whose theoretical profile has it (a
    // made-up stage, built anew on every call and not added to the heading). Throws "construction
    // stage id not found".
    boost::shared_ptr<ConstructionStage> constructionStageForId(const std::wstring& id) const;
    bool projectContainsConstructionStageId(const std::wstring& id) const;
    // Makes the stage for the id current and builds all four helpers anew, also for the current
    // stage (a search vector of the setting-out helper is gone then).
    void setCurrentConstructionStageById(const std::wstring& id);
    boost::shared_ptr<ConstructionStage> currentConstructionStage() const;

    // Stores the mode and, while a project is set, rebuilds the tunnel-metre helper for it. When the
    // rebuild throws, mode and helper stay as they were.
    void setCurrentStationingCalculationMode(StationingCalculationMode mode);

    // Valid until the next change of project or stage (or of stationing mode, for the tunnel-metre
    // helper) and until resetProject.
    const AxisCalculatorHelper& axisCalculatorHelper() const;
    const TunnelmeterHelper& tunnelmeterHelper() const;
    const QuilletCalculatorHelper& quilletCalculatorHelper() const;
    SetoutCalculatorHelper& setoutCalculatorHelper() const;

private:
    struct Selection;

    boost::shared_ptr<Heading> currentHeading() const;
    void currentAxisRange(double& start, double& end) const;
    Selection select(const boost::shared_ptr<Project>& project, const std::wstring& id) const;
    void install(Selection& selection);

    // Declared in the order of building, so that members go in the reverse order: helpers, then the
    // stage, then the project they refer into.
    boost::shared_ptr<Project> m_pProject;
    boost::shared_ptr<ConstructionStage> m_pCurrentConstructionStage;
    StationingCalculationMode m_stationingCalculationMode;
    std::unique_ptr<AxisCalculatorHelper> m_pAxisCalculatorHelper;
    std::unique_ptr<TunnelmeterHelper> m_pTunnelmeterHelper;
    std::unique_ptr<QuilletCalculatorHelper> m_pQuilletCalculatorHelper;
    std::unique_ptr<SetoutCalculatorHelper> m_pSetoutCalculatorHelper;
};

} // namespace ORXApplicationsBusiness
