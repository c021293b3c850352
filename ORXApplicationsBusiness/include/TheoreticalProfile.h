#pragma once

// The profile records of a construction stage: theoretical profiles (closed chains of straight and
// arc elements in the cross-section), the sections that say which profile holds over which heading
// stationings, and the transverse slopes. The element records are immutable.
//
// Cross-section plane: x to the right, y up, metres, origin on the axis. An arc radius is positive
// for an arc turning clockwise and 0 for a straight. Transverse slopes are in percent, positive
// clockwise.

#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <ThProfileDefinition.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ConstructionStage;

class ORXBUSINESS_API TheoreticalProfileElement {
public:
    TheoreticalProfileElement(TheoreticalProfileElementType type, double startX, double startY, double endX,
                              double endY, double radius);

    TheoreticalProfileElementType type() const;
    double startX() const;
    double startY() const;
    double endX() const;
    double endY() const;
    double radius() const;

private:
    TheoreticalProfileElementType m_type;
    double m_startX;
    double m_startY;
    double m_endX;
    double m_endY;
    double m_radius;
};

// A theoretical profile of a construction stage, which must outlive it. Its id is the key by which
// sections and stage selection refer to it.
class ORXBUSINESS_API TheoreticalProfile {
public:
    explicit TheoreticalProfile(const ConstructionStage& parent);
    ~TheoreticalProfile();

    const ConstructionStage& parentConstructionStage() const;
    const std::wstring& name() const;
    void name(const std::wstring& name);
    const std::wstring& id() const;
    void id(const std::wstring& id);
    const std::vector<boost::shared_ptr<TheoreticalProfileElement>>& elements() const;
    void elements(const std::vector<boost::shared_ptr<TheoreticalProfileElement>>& elements);

    // A new definition of the chain, element by element in vector order; the definition works out
    // the orientation. Throws "invalid theoretical profile element type".
    boost::shared_ptr<const ORX::Calculations::ThProfileDefinition> profileDefinition() const;
    // The same definition, built on the first call and shared by the later ones until the elements are
    // set again: for the calculations that compare every measured point with the profile. A definition
    // that cannot be built throws at every call.
    boost::shared_ptr<const ORX::Calculations::ThProfileDefinition> sharedProfileDefinition() const;

private:
    const ConstructionStage& m_parent;
    std::wstring m_name;
    std::wstring m_id;
    std::vector<boost::shared_ptr<TheoreticalProfileElement>> m_elements;
    mutable boost::shared_ptr<const ORX::Calculations::ThProfileDefinition> m_pSharedDefinition;
};

// The profile over the heading stationings from start to end, both included: the start profile
// throughout (constant), or morphed from the start into the end profile (interpolated).
class ORXBUSINESS_API TheoreticalSectionElement {
public:
    TheoreticalSectionElement(TheoreticalSectionElementType type, double startStationing,
                              double endStationing, const boost::shared_ptr<TheoreticalProfile>& startProfile,
                              const boost::shared_ptr<TheoreticalProfile>& endProfile);

    TheoreticalSectionElementType type() const;
    double startStationing() const;
    double endStationing() const;
    const boost::shared_ptr<TheoreticalProfile> startProfile() const;
    const boost::shared_ptr<TheoreticalProfile> endProfile() const;

private:
    TheoreticalSectionElementType m_type;
    double m_startStationing;
    double m_endStationing;
    boost::shared_ptr<TheoreticalProfile> m_startProfile;
    boost::shared_ptr<TheoreticalProfile> m_endProfile;
};

// The transverse slope (percent, clockwise positive) from start to end stationing: startValue
// throughout (constant), or changing linearly from startValue to endValue.
class ORXBUSINESS_API TransverseSlopeElement {
public:
    TransverseSlopeElement(TransverseSlopeElementType type, double startStationing, double endStationing,
                           double startValue, double endValue);

    TransverseSlopeElementType type() const;
    double startStationing() const;
    double endStationing() const;
    double startValue() const;
    double endValue() const;

private:
    TransverseSlopeElementType m_type;
    double m_startStationing;
    double m_endStationing;
    double m_startValue;
    double m_endValue;
};

} // namespace ORXApplicationsBusiness
