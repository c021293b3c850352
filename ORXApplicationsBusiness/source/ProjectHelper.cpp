/*
 * Keeps one project and one construction stage current, together with four calculation helpers
 * built for them. Setting a project or a stage id first runs select, which finds the stage and
 * builds everything into a Selection, and then install, which moves it into the members; a failure
 * in select throws before any member has changed. Heading queries use the first heading of the
 * first site, looked up anew on each call. An id may name a stage or a profile within a stage, and
 * for a profile a stage is made up.
 */
#include "ProjectHelper.h"

#include <stdexcept>
#include <utility>

namespace ORXApplicationsBusiness {

namespace {

const char* const kProjectNotSet = "project not set";
const char* const kNoConstructionStage = "project has no construction stage";

// The first heading of the first site; a project without one has no stage to work with.
boost::shared_ptr<Heading> firstHeading(const Project& project) {
    // The tests run from left to right, so front() is reached only on a list that is not empty,
    // and a null site is not dereferenced.
    if (project.sites().empty() || !project.sites().front() || project.sites().front()->headings().empty() ||
        !project.sites().front()->headings().front()) {
        throw std::runtime_error(kNoConstructionStage);
    }
    return project.sites().front()->headings().front();
}

const IAxis& axisOf(const Heading& heading) {
    if (!heading.axis()) {
        throw std::runtime_error("axis not set");
    }
    // The reference relies on the heading keeping its axis, because the pointer returned by axis()
    // is a temporary copy that ends here.
    return *heading.axis();
}

// Where an id was found: the stage, and the profile of that stage when it was a profile's id.
struct StageMatch {
    boost::shared_ptr<ConstructionStage> stage;
    // Null when the id was the stage's own; stageForId uses this to decide whether a stage has to
    // be made up.
    boost::shared_ptr<TheoreticalProfile> profile;
};

// Stages in vector order; within a stage its own id before its profiles' ids.
bool findStage(const Heading& heading, const std::wstring& id, StageMatch& match) {
    // If the first stage A has a profile P and the next stage's own id is also P, a search for P
    // gives A with its profile, because A's profiles are tried before the next stage is looked at.
    for (const boost::shared_ptr<ConstructionStage>& stage : heading.constructionStages()) {
        if (!stage) {
            continue;
        }
        if (stage->id() == id) {
            match = StageMatch{stage, boost::shared_ptr<TheoreticalProfile>()};
            return true;
        }
        for (const boost::shared_ptr<TheoreticalProfile>& profile : stage->theoreticalProfiles()) {
            if (profile && profile->id() == id) {
                match = StageMatch{stage, profile};
                return true;
            }
        }
    }
    return false;
}

// A stage that applies the one profile over the whole axis, with the name, calculation mode and
// transverse slopes of the stage holding the profile.
boost::shared_ptr<ConstructionStage> madeUpStage(const Heading& heading, const ConstructionStage& holder,
                                                 const boost::shared_ptr<TheoreticalProfile>& profile) {
    const IAxis& axis = axisOf(heading);
    boost::shared_ptr<ConstructionStage> stage(new ConstructionStage(heading, true));
    // The profile's id and not the holder's, so a later search with this stage's id leads to the
    // profile again.
    stage->id(profile->id());
    stage->name(holder.name());
    stage->calculationMode(holder.calculationMode());
    stage->theoreticalProfiles({profile});
    stage->transverseSlopeDefinition(holder.transverseSlopeDefinition());
    // One constant section with the same profile at both ends replaces the holder's sections. For
    // an axis defined from 100 to 250 it runs from 100 to 250.
    stage->theoreticalSectionsDefinition({boost::shared_ptr<TheoreticalSectionElement>(
        new TheoreticalSectionElement(TheoreticalSectionConstant, axis.definedRangeStart(),
                                      axis.definedRangeEnd(), profile, profile))});
    return stage;
}

boost::shared_ptr<ConstructionStage> stageForId(const Heading& heading, const std::wstring& id) {
    StageMatch match;
    if (!findStage(heading, id, match)) {
        throw std::runtime_error("construction stage id not found");
    }
    // A stage id gives the project's own stage, but a profile id gives a new stage on each call,
    // so two results for the same profile id are different objects.
    return match.profile ? madeUpStage(heading, *match.stage, match.profile) : match.stage;
}

// A const unique_ptr still gives access to a changeable object, which is how the const getter of
// the setout helper can return a reference that is not const.
template <class T> T& builtHelper(const std::unique_ptr<T>& helper, const char* notSet) {
    if (!helper) {
        throw std::runtime_error(notSet);
    }
    return *helper;
}

} // namespace

// Everything a current project and stage consist of, built before any of it becomes current.
struct ProjectHelper::Selection {
    boost::shared_ptr<Project> project;
    boost::shared_ptr<ConstructionStage> stage;
    std::unique_ptr<AxisCalculatorHelper> axisCalculatorHelper;
    std::unique_ptr<TunnelmeterHelper> tunnelmeterHelper;
    std::unique_ptr<QuilletCalculatorHelper> quilletCalculatorHelper;
    std::unique_ptr<SetoutCalculatorHelper> setoutCalculatorHelper;
};

// The mode needs a value before the first project arrives, because select passes it to the
// tunnelmeter helper.
ProjectHelper::ProjectHelper() : m_stationingCalculationMode(StationingCalculationModeHeading) {}

ProjectHelper::~ProjectHelper() = default;

bool ProjectHelper::projectIsSet() const {
    return static_cast<bool>(m_pProject);
}

// Makes the project's first stage current. That stage must not be null, while later null stages
// are merely skipped in searches. It is the first one findStage tries, so its id leads to it even
// if a profile or a later stage has the same id.
void ProjectHelper::setProject(const boost::shared_ptr<Project>& project) {
    if (!project) {
        throw std::runtime_error(kProjectNotSet);
    }
    const boost::shared_ptr<Heading> heading = firstHeading(*project);
    if (heading->constructionStages().empty() || !heading->constructionStages().front()) {
        throw std::runtime_error(kNoConstructionStage);
    }
    Selection selection = select(project, heading->constructionStages().front()->id());
    install(selection);
}

boost::shared_ptr<Project> ProjectHelper::currentProject() const {
    return m_pProject;
}

// The stationing calculation mode survives the reset and applies to the next project.
void ProjectHelper::resetProject() {
    m_pAxisCalculatorHelper.reset();
    m_pTunnelmeterHelper.reset();
    m_pQuilletCalculatorHelper.reset();
    m_pSetoutCalculatorHelper.reset();
    m_pCurrentConstructionStage.reset();
    m_pProject.reset();
}

ProjectSource ProjectHelper::projectSource() const {
    if (!m_pProject) {
        throw std::runtime_error(kProjectNotSet);
    }
    return m_pProject->projectSource();
}

// Gives an empty name without a project, whereas projectSource has no neutral answer and throws.
std::wstring ProjectHelper::currentProjectName() const {
    return m_pProject ? m_pProject->name() : std::wstring();
}

std::wstring ProjectHelper::currentProjectFileName() const {
    return m_pProject ? m_pProject->fileName() : std::wstring();
}

std::wstring ProjectHelper::currentSiteName() const {
    if (!m_pProject || m_pProject->sites().empty() || !m_pProject->sites().front()) {
        return std::wstring();
    }
    return m_pProject->sites().front()->name();
}

HeadingType ProjectHelper::currentHeadingType() const {
    return currentHeading()->headingType();
}

std::wstring ProjectHelper::currentHeadingName() const {
    // Only a missing project gives an empty name; a project that has lost its first heading throws
    // in currentHeading.
    return m_pProject ? currentHeading()->name() : std::wstring();
}

boost::shared_ptr<IAxis> ProjectHelper::currentAxis() const {
    return currentHeading()->axis();
}

bool ProjectHelper::isStationingInAxisRange(double stationing) const {
    double start = 0.0;
    double end = 0.0;
    currentAxisRange(start, end);
    // Both ends are excluded: with a range of 100 to 250, a stationing of 100 gives false and
    // 100.1 gives true.
    return start < stationing && stationing < end;
}

std::vector<boost::shared_ptr<ConstructionStage>> ProjectHelper::constructionStages() const {
    return currentHeading()->constructionStages();
}

boost::shared_ptr<ConstructionStage> ProjectHelper::constructionStageForId(const std::wstring& id) const {
    return stageForId(*currentHeading(), id);
}

// True for a profile's id as well as a stage's. Nothing is built, so constructionStageForId can
// still throw for a profile id when the heading has no axis.
bool ProjectHelper::projectContainsConstructionStageId(const std::wstring& id) const {
    StageMatch match;
    return findStage(*currentHeading(), id, match);
}

// All four helpers are built anew, so a search vector set on the previous setout helper is gone
// afterwards. An unknown id throws and leaves the current stage in place.
void ProjectHelper::setCurrentConstructionStageById(const std::wstring& id) {
    if (!m_pProject) {
        throw std::runtime_error(kProjectNotSet);
    }
    Selection selection = select(m_pProject, id);
    install(selection);
}

boost::shared_ptr<ConstructionStage> ProjectHelper::currentConstructionStage() const {
    if (!m_pProject) {
        throw std::runtime_error(kProjectNotSet);
    }
    // After a profile id was selected this is the made-up stage, which is not among those returned
    // by constructionStages().
    return m_pCurrentConstructionStage;
}

// Of the helpers, only the tunnelmeter helper is given this mode, so the others stay. It is built
// before anything is stored: if that throws, the old helper and the old mode still match. Without
// a project the mode is just kept for the next select.
void ProjectHelper::setCurrentStationingCalculationMode(StationingCalculationMode mode) {
    if (m_pProject) {
        std::unique_ptr<TunnelmeterHelper> helper(
            new TunnelmeterHelper(axisOf(*currentHeading()).axisDefinition(), mode));
        m_pTunnelmeterHelper = std::move(helper);
    }
    m_stationingCalculationMode = mode;
}

// The reference ends with the helper, which a new project, a new stage or a reset replaces or
// destroys.
const AxisCalculatorHelper& ProjectHelper::axisCalculatorHelper() const {
    return builtHelper(m_pAxisCalculatorHelper, "axis calculator helper not set");
}

// A change of the stationing calculation mode replaces this helper too, so its reference can end
// earlier than the others.
const TunnelmeterHelper& ProjectHelper::tunnelmeterHelper() const {
    return builtHelper(m_pTunnelmeterHelper, "tunnelmeter helper not set");
}

const QuilletCalculatorHelper& ProjectHelper::quilletCalculatorHelper() const {
    return builtHelper(m_pQuilletCalculatorHelper, "quillet calculator helper not set");
}

SetoutCalculatorHelper& ProjectHelper::setoutCalculatorHelper() const {
    return builtHelper(m_pSetoutCalculatorHelper, "setout calculator helper not set");
}

boost::shared_ptr<Heading> ProjectHelper::currentHeading() const {
    if (!m_pProject) {
        throw std::runtime_error(kProjectNotSet);
    }
    return firstHeading(*m_pProject);
}

void ProjectHelper::currentAxisRange(double& start, double& end) const {
    start = axisOf(*currentHeading()).definedRangeStart();
    end = axisOf(*currentHeading()).definedRangeEnd();
}

ProjectHelper::Selection ProjectHelper::select(const boost::shared_ptr<Project>& project,
                                               const std::wstring& id) const {
    const boost::shared_ptr<Heading> heading = firstHeading(*project);
    const IAxis& axis = axisOf(*heading);
    Selection selection;
    selection.project = project;
    selection.stage = stageForId(*heading, id);
    // A made-up stage has taken this mode from its holder, so choosing a profile calculates in the
    // mode of the stage around it.
    const AxisCalculationMode mode = selection.stage->calculationMode();
    // The axis calculator and the tunnel metres work on the plain axis, without the stage's slopes.
    selection.axisCalculatorHelper.reset(new AxisCalculatorHelper(axis.axisDefinition(), mode));
    selection.quilletCalculatorHelper.reset(new QuilletCalculatorHelper(selection.stage, mode));
    selection.setoutCalculatorHelper.reset(new SetoutCalculatorHelper(selection.stage, mode));
    selection.tunnelmeterHelper.reset(
        new TunnelmeterHelper(axis.axisDefinition(), m_stationingCalculationMode));
    return selection;
}

// The old helpers go first, then the old stage, then the old project they refer into.
void ProjectHelper::install(Selection& selection) {
    // Nothing is built here; ownership only moves and pointers are copied, so the switch cannot
    // stop halfway with helpers of two different stages.
    m_pAxisCalculatorHelper = std::move(selection.axisCalculatorHelper);
    m_pQuilletCalculatorHelper = std::move(selection.quilletCalculatorHelper);
    m_pSetoutCalculatorHelper = std::move(selection.setoutCalculatorHelper);
    m_pTunnelmeterHelper = std::move(selection.tunnelmeterHelper);
    m_pCurrentConstructionStage = selection.stage;
    m_pProject = selection.project;
}

} // namespace ORXApplicationsBusiness
