#pragma once

// The implementation behind a ThProfileDefinition handle (internal): an alignment model whose
// profile contour holds the chain. Element 0 is the start point (kind 1, stationing 0); segment i
// is element i + 1 (a straight, kind 2, or an arc, kind 3, with both radii the signed radius),
// whose point is the segment's end and whose stationing the unrolled length up to it.

#include "ThProfileDefinition.h"
#include "alignment/AlignmentModel.h"

#include <memory>

namespace ORX {
namespace Calculations {

class ThProfileDefinitionImpl {
public:
    ThProfileDefinitionImpl();
    ThProfileDefinitionImpl(const ThProfileDefinitionImpl&) = delete;
    ThProfileDefinitionImpl& operator=(const ThProfileDefinitionImpl&) = delete;
    virtual ~ThProfileDefinitionImpl();

    const CProfileContour& contour() const { return m_pModel->profileContour(); }

    // Appends a segment (see ThProfileDefinition); false for values that are not finite.
    bool addSegment(bool arc, double startX, double startY, double endX, double endY, double radius);
    void reset();

    unsigned int segmentCount() const;
    ProfilePoint segmentStart(unsigned int index) const;
    ProfilePoint segmentEnd(unsigned int index) const;
    double segmentRadius(unsigned int index) const;
    double circumference() const;

private:
    CProfileContour& chain() { return m_pModel->profileContour(); }

    std::unique_ptr<CAlignmentModel> m_pModel;
};

// The implementation of a definition, for the classes of the library that read its contour.
class ThProfileDefinitionAccess {
public:
    static const ThProfileDefinitionImpl* impl(const ThProfileDefinition& definition) {
        return definition.getImpl();
    }
};

} // namespace Calculations
} // namespace ORX
