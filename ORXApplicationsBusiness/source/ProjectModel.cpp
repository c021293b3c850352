/*
 * Holds the project in memory as a tree: a project has sites, a site has headings, and a heading
 * has an axis and construction stages, linked by shared pointers. Getter and setter have the same
 * name, and the call with an argument stores. Nothing is checked on storing, so lists can be empty
 * and entries null, and code that walks the tree has to test for both, as ProjectHelper does.
 */
#include "ProjectModel.h"

#include "ConstructionStage.h"

namespace ORXApplicationsBusiness {

// A heading counts as a tube until another type is set, and its axis is null until one is given.
Heading::Heading() : m_headingType(HeadingTypeTube) {}
Heading::~Heading() = default;

const std::wstring& Heading::name() const {
    return m_name;
}
void Heading::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& Heading::id() const {
    return m_id;
}
void Heading::id(const std::wstring& id) {
    m_id = id;
}
HeadingType Heading::headingType() const {
    return m_headingType;
}
void Heading::headingType(HeadingType type) {
    m_headingType = type;
}
// Returned by value, so the caller's pointer keeps the axis alive even if the heading is given
// another one.
const boost::shared_ptr<IAxis> Heading::axis() const {
    return m_axis;
}
void Heading::axis(const boost::shared_ptr<IAxis>& axis) {
    m_axis = axis;
}
const std::vector<boost::shared_ptr<ConstructionStage>>& Heading::constructionStages() const {
    // This is the member itself, so storing new stages changes what the caller sees and ends its
    // iterators.
    return m_constructionStages;
}
void Heading::constructionStages(const std::vector<boost::shared_ptr<ConstructionStage>>& stages) {
    // Copies the list but not the stages, so a change to a stage made through another pointer is
    // visible here as well.
    m_constructionStages = stages;
}

Site::Site() = default;
Site::~Site() = default;

const std::wstring& Site::name() const {
    return m_name;
}
void Site::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& Site::id() const {
    return m_id;
}
void Site::id(const std::wstring& id) {
    m_id = id;
}
const std::vector<boost::shared_ptr<Heading>>& Site::headings() const {
    return m_headings;
}
void Site::headings(const std::vector<boost::shared_ptr<Heading>>& headings) {
    m_headings = headings;
}

Project::Project() : m_projectSource(ProjectSourceJson) {}
Project::~Project() = default;

const std::wstring& Project::name() const {
    return m_name;
}
void Project::name(const std::wstring& name) {
    m_name = name;
}
const std::wstring& Project::fileName() const {
    return m_fileName;
}
void Project::fileName(const std::wstring& fileName) {
    m_fileName = fileName;
}
ProjectSource Project::projectSource() const {
    return m_projectSource;
}
void Project::projectSource(ProjectSource source) {
    m_projectSource = source;
}
const std::vector<boost::shared_ptr<Site>>& Project::sites() const {
    return m_sites;
}
void Project::sites(const std::vector<boost::shared_ptr<Site>>& sites) {
    m_sites = sites;
}

StationingEquation::StationingEquation(const std::wstring& name, const std::wstring& id,
                                       double headingStationing, double tunnelmeter,
                                       bool isAgainstHeadingStationing)
    : m_name(name), m_id(id), m_headingStationing(headingStationing), m_tunnelmeter(tunnelmeter),
      m_isAgainstHeadingStationing(isAgainstHeadingStationing) {}

std::wstring StationingEquation::name() const {
    return m_name;
}
std::wstring StationingEquation::id() const {
    return m_id;
}
double StationingEquation::headingStationing() const {
    return m_headingStationing;
}
double StationingEquation::orxTunnelmeter() const {
    return m_tunnelmeter;
}
bool StationingEquation::isAgainstHeadingStationing() const {
    return m_isAgainstHeadingStationing;
}

} // namespace ORXApplicationsBusiness
