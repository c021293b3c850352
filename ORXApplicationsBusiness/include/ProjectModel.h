#pragma once

// The in-memory tunnel project: a Project holds sites, a Site headings, a Heading its axis and its
// construction stages. Children are shared pointers kept in the order in which the reader added
// them (the order of the file), which is the order every search visits them in. A construction
// stage keeps a reference to its heading, so a heading must outlive its stages.

#include "Axis.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ConstructionStage;

class ORXBUSINESS_API Heading {
public:
    Heading();
    ~Heading();

    const std::wstring& name() const;
    void name(const std::wstring& name);
    const std::wstring& id() const;
    void id(const std::wstring& id);
    // A tube until a reader sets it.
    HeadingType headingType() const;
    void headingType(HeadingType type);
    // A TubeAxis for a tube heading, a ShaftAxis for a shaft heading.
    const boost::shared_ptr<IAxis> axis() const;
    void axis(const boost::shared_ptr<IAxis>& axis);
    const std::vector<boost::shared_ptr<ConstructionStage>>& constructionStages() const;
    void constructionStages(const std::vector<boost::shared_ptr<ConstructionStage>>& stages);

private:
    std::wstring m_name;
    std::wstring m_id;
    HeadingType m_headingType;
    boost::shared_ptr<IAxis> m_axis;
    std::vector<boost::shared_ptr<ConstructionStage>> m_constructionStages;
};

class ORXBUSINESS_API Site {
public:
    Site();
    ~Site();

    const std::wstring& name() const;
    void name(const std::wstring& name);
    const std::wstring& id() const;
    void id(const std::wstring& id);
    const std::vector<boost::shared_ptr<Heading>>& headings() const;
    void headings(const std::vector<boost::shared_ptr<Heading>>& headings);

private:
    std::wstring m_name;
    std::wstring m_id;
    std::vector<boost::shared_ptr<Heading>> m_headings;
};

class ORXBUSINESS_API Project {
public:
    Project();
    ~Project();

    const std::wstring& name() const;
    void name(const std::wstring& name);
    // The project's file name, without folder.
    const std::wstring& fileName() const;
    void fileName(const std::wstring& fileName);
    ProjectSource projectSource() const;
    void projectSource(ProjectSource source);
    const std::vector<boost::shared_ptr<Site>>& sites() const;
    void sites(const std::vector<boost::shared_ptr<Site>>& sites);

private:
    std::wstring m_name;
    std::wstring m_fileName;
    ProjectSource m_projectSource;
    std::vector<boost::shared_ptr<Site>> m_sites;
};

// A heading stationing paired with a tunnel metre and a counting direction, as an XML project
// import carries it.
class ORXBUSINESS_API StationingEquation {
public:
    StationingEquation(const std::wstring& name, const std::wstring& id, double headingStationing,
                       double tunnelmeter, bool isAgainstHeadingStationing);

    std::wstring name() const;
    std::wstring id() const;
    double headingStationing() const;
    double orxTunnelmeter() const;
    bool isAgainstHeadingStationing() const;

private:
    std::wstring m_name;
    std::wstring m_id;
    double m_headingStationing;
    double m_tunnelmeter;
    bool m_isAgainstHeadingStationing;
};

} // namespace ORXApplicationsBusiness
