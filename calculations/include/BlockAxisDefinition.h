#pragma once

// A block: the stretch of a reference axis between two 2-D stationings s1 and s2, replaced by a
// simple axis of its own, 2 m longer at either end. On a horizontal/vertical reference the own
// axis is the straight chord from the reference axis point at s1 to that at s2, with the grade
// of the chord and the transverse slope changing linearly from its value at s1 to that at s2;
// its stationing starts at s1 - 2 and its 3-D stationings continue those of the reference axis
// at s1. On a shaft the own axis is a shaft between the two heights, with the stationing of the
// reference at s1.
//
// The block has no own axis (asAxisDefinition gives an empty pointer) when the reference axis
// is neither kind, when it cannot give its axis points at s1 and s2 (or, horizontal/vertical,
// the 3-D stationing at s1), or when the chord has no length. Calculators and mappers built on
// such a block fail at every call.

#include "AxisDefinition.h"
#include "CalculationsApi.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORX {
namespace Calculations {

class BlockAxisDefinitionImpl;

class CALCULATIONS_API BlockAxisDefinition {
public:
    // Builds the own axis at once; blockStart and blockEnd are 2-D stationings of the reference.
    BlockAxisDefinition(const boost::shared_ptr<const AxisDefinition>& referenceAxis, double blockStart,
                        double blockEnd);
    BlockAxisDefinition(const BlockAxisDefinition&) = delete;
    BlockAxisDefinition& operator=(const BlockAxisDefinition&) = delete;
    virtual ~BlockAxisDefinition();

    // The own axis (empty when the block has none).
    boost::shared_ptr<const AxisDefinition> asAxisDefinition() const;

    // s1, where the block starts on both axes, and s2 on the reference axis.
    double blockStartStng2d() const;
    double blockEndStng2dOnRefAxis() const;
    // The length on the own axis between the reference axis points at s1 and s2 (the chord of a
    // horizontal/vertical reference), and s1 plus that, where the block ends on the own axis.
    double blockLength2d() const;
    double blockEndStng2d() const;
    // The reference axis's 3-D stationing at s1, the spatial distance between its axis points at
    // s1 and s2, and their sum.
    double blockStartStng3d() const;
    double blockLength3d() const;
    double blockEndStng3d() const;
    // Each getter computes its value afresh; one whose conversions fail gives 0 (the lengths and
    // the 3-D start) or adds 0 (the ends).

    BlockAxisDefinitionImpl* getImpl() const;

private:
    std::unique_ptr<BlockAxisDefinitionImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
