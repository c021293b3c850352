#pragma once

// One state of the excavation of a heading: which theoretical profile holds over which heading
// stationings, and the transverse slope there. The stage answers for a heading stationing the
// profile (morphed where a section is interpolated between two different profiles) and the
// transverse slope, and builds the heading's axis definition with its slopes.
//
// A stage keeps a reference to its heading, which must outlive it. Nothing is cached: every query
// builds its result anew.

#include "ORXBusinessApi.h"
#include "ProjectModel.h"
#include "ProjectTypes.h"
#include "TheoreticalProfile.h"

#include <AxisDefinition.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API ConstructionStage {
public:
    // artifical: a stage made up for a theoretical-profile id rather than read from a project file.
    ConstructionStage(const Heading& parent, bool artifical);
    ~ConstructionStage();

    const Heading& parentHeading() const;
    bool artifical() const;
    const std::wstring& name() const;
    void name(const std::wstring& name);
    const std::wstring& id() const;
    void id(const std::wstring& id);
    // Vertical until set.
    AxisCalculationMode calculationMode() const;
    void calculationMode(AxisCalculationMode mode);
    const std::vector<boost::shared_ptr<TheoreticalProfile>>& theoreticalProfiles() const;
    void theoreticalProfiles(const std::vector<boost::shared_ptr<TheoreticalProfile>>& profiles);
    const std::vector<boost::shared_ptr<TheoreticalSectionElement>>& theoreticalSectionsDefinition() const;
    void
    theoreticalSectionsDefinition(const std::vector<boost::shared_ptr<TheoreticalSectionElement>>& sections);
    const std::vector<boost::shared_ptr<TransverseSlopeElement>>& transverseSlopeDefinition() const;
    void transverseSlopeDefinition(const std::vector<boost::shared_ptr<TransverseSlopeElement>>& slopes);

    // The profile of the first section whose range holds the stationing (bounds included): the
    // stored start profile, or for an interpolated section between profiles of different ids a new
    // profile morphed to the stationing, named "<start name> - <end name>", with an empty id and
    // not added to the stage. Empty where no section holds the stationing or the profile cannot be
    // built; never throws a std::exception.
    const boost::shared_ptr<TheoreticalProfile>
    theoreticalProfileAtHeadingStationing(double stationing) const;
    // Percent, clockwise positive, of the first slope element whose range holds the stationing:
    // interpolated on a linear element, the start value on a constant one; 0.0 where none holds it.
    double transverseSlopeAtHeadingStationing(double stationing) const;
    // A new definition of the heading's axis; a tube's carries every slope element as a linear
    // run from its start to its end value. Throws "invalid heading type", "axis not set" and the
    // axis's own errors.
    boost::shared_ptr<const ORX::Calculations::AxisDefinition> axisDefinition() const;

private:
    boost::shared_ptr<TheoreticalProfile> morphedProfile(const TheoreticalSectionElement& section,
                                                         double stationing) const;

    const Heading& m_parent;
    bool m_artifical;
    std::wstring m_name;
    std::wstring m_id;
    AxisCalculationMode m_calculationMode;
    std::vector<boost::shared_ptr<TheoreticalProfile>> m_theoreticalProfiles;
    std::vector<boost::shared_ptr<TheoreticalSectionElement>> m_theoreticalSectionsDefinition;
    std::vector<boost::shared_ptr<TransverseSlopeElement>> m_transverseSlopeDefinition;
};

class ORXBUSINESS_API MathHelper {
public:
    // The value at x on the line through (x1, y1) and (x2, y2), extrapolated outside [x1, x2];
    // (y1 + y2) / 2 when x1 equals x2.
    static double interpolate(double x, double x1, double x2, double y1, double y2);
};

} // namespace ORXApplicationsBusiness
