/*
 * Answers for a block, a stretch of a reference axis between two stationings, through an
 * implementation that builds the block's own axis once, at construction. Lengths and 3-D values
 * are computed anew on each call, and a failed conversion gives 0.
 */
#include "BlockAxisDefinition.h"

#include "axis/BlockAxisDefinitionImpl.h"

namespace ORX {
namespace Calculations {

BlockAxisDefinition::BlockAxisDefinition(const boost::shared_ptr<const AxisDefinition>& referenceAxis,
                                         double blockStart, double blockEnd)
    : m_pImpl(new BlockAxisDefinitionImpl(referenceAxis, blockStart, blockEnd)) {}

BlockAxisDefinition::~BlockAxisDefinition() = default;

BlockAxisDefinitionImpl* BlockAxisDefinition::getImpl() const {
    return m_pImpl.get();
}

// Null if the own axis could not be built, as without a reference axis.
boost::shared_ptr<const AxisDefinition> BlockAxisDefinition::asAxisDefinition() const {
    return m_pImpl->ownAxis();
}

double BlockAxisDefinition::blockStartStng2d() const {
    return m_pImpl->blockStart();
}

double BlockAxisDefinition::blockEndStng2dOnRefAxis() const {
    return m_pImpl->blockEnd();
}

double BlockAxisDefinition::blockLength2d() const {
    return m_pImpl->length2d();
}

// The end on the block's own axis, not on the reference. A block from 100 to 150 on a curve with a
// chord of 49.5 ends here at 149.5.
double BlockAxisDefinition::blockEndStng2d() const {
    return blockStartStng2d() + blockLength2d();
}

double BlockAxisDefinition::blockStartStng3d() const {
    return m_pImpl->startStng3d();
}

double BlockAxisDefinition::blockLength3d() const {
    return m_pImpl->length3d();
}

double BlockAxisDefinition::blockEndStng3d() const {
    return blockStartStng3d() + blockLength3d();
}

} // namespace Calculations
} // namespace ORX
