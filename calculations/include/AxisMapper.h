#pragma once

// Carries a stationing from one axis (or block) to another through the absolute position of the
// axis point: the source's axis point (stationing, 0, 0) is converted to absolute coordinates and
// projected on the target in 2-D. A block takes part with its own axis. Stationings are 2-D, or
// 3-D (tunnel metre) where the flags say so, converted by the source's and the target's
// stationing conversions.
//
// mapStationing gives 0.0 when any step fails, which cannot be told from a mapped stationing 0:
// canMap with the same stationing and input flag tells whether it succeeds.

#include "AxisDefinition.h"
#include "BlockAxisDefinition.h"
#include "CalculationsApi.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORX {
namespace Calculations {

class AxisMapperImpl;

class CALCULATIONS_API AxisMapper {
public:
    AxisMapper(const boost::shared_ptr<const AxisDefinition>& source,
               const boost::shared_ptr<const AxisDefinition>& target);
    AxisMapper(const boost::shared_ptr<const AxisDefinition>& source, const BlockAxisDefinition& target);
    AxisMapper(const BlockAxisDefinition& source, const boost::shared_ptr<const AxisDefinition>& target);
    AxisMapper(const BlockAxisDefinition& source, const BlockAxisDefinition& target);
    AxisMapper(const AxisMapper&) = delete;
    AxisMapper& operator=(const AxisMapper&) = delete;
    virtual ~AxisMapper();

    // Whether the source's stationing (3-D when is3d) has a point on the source that the target
    // can project.
    bool canMap(double stationing, bool is3d) const;
    // The target's stationing (3-D when outputIs3d) of the source's stationing (3-D when
    // inputIs3d); 0.0 on failure.
    double mapStationing(double stationing, bool inputIs3d, bool outputIs3d) const;

private:
    AxisMapperImpl* getImpl() const;

    std::unique_ptr<AxisMapperImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
