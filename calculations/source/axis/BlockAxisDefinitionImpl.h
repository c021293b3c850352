#pragma once

// The implementation behind a BlockAxisDefinition handle (internal): the reference axis, the two
// block stationings as given and the own axis that the constructor builds.

#include "BlockAxisDefinition.h"

#include <boost/shared_ptr.hpp>

namespace ORX {
namespace Calculations {

class BlockAxisDefinitionImpl {
public:
    BlockAxisDefinitionImpl(const boost::shared_ptr<const AxisDefinition>& referenceAxis, double blockStart,
                            double blockEnd);
    BlockAxisDefinitionImpl(const BlockAxisDefinitionImpl&) = delete;
    BlockAxisDefinitionImpl& operator=(const BlockAxisDefinitionImpl&) = delete;
    virtual ~BlockAxisDefinitionImpl();

    const boost::shared_ptr<const AxisDefinition>& referenceAxis() const { return m_referenceAxis; }
    double blockStart() const { return m_dBlockStart; }
    double blockEnd() const { return m_dBlockEnd; }
    // Empty when the block has no own axis.
    const boost::shared_ptr<const AxisDefinition>& ownAxis() const { return m_ownAxis; }

    // The values of the handle's getters, computed at each call; 0 where a conversion fails.
    double length2d() const;
    double startStng3d() const;
    double length3d() const;

private:
    boost::shared_ptr<const AxisDefinition> m_referenceAxis;
    double m_dBlockStart;
    double m_dBlockEnd;
    boost::shared_ptr<const AxisDefinition> m_ownAxis;
};

} // namespace Calculations
} // namespace ORX
