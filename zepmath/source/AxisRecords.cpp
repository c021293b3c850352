/*
 * Classifies an element by the radii at its two ends and stores the shape type in its record,
 * where CMathHalfSin finds which end is the straight.
 */
#include "AxisRecords.h"
#include "AxisRecordsInline.h"

#include <cmath>

ZEPLIB_NAMESPACE_BEGIN

// --- Result classes and the shape classifier -------------------------------------------------

TPointMathResult& TPointMathResult::operator=(const TPointMathResult&) = default;
TIntersectionResult& TIntersectionResult::operator=(const TIntersectionResult&) = default;
CMathComplexShape& CMathComplexShape::operator=(const CMathComplexShape&) = default;

namespace {

// Radii below 0.2 m in magnitude count as a straight.
constexpr double kStraightRadius = 0.2;

double AsStraightWhenSmall(double radius) {
    return std::fabs(radius) < kStraightRadius ? 0.0 : radius;
}

} // namespace

void CMathComplexShape::GetComplextype(CAxisComplexSpec* spec) {
    if (spec == nullptr) {
        return;
    }
    // Remains the result when both ends count as straight.
    spec->m_ShapeType = 0;
    // Only the local copies are zeroed; the record keeps its radii. 0.15 becomes 0, while exactly
    // 0.2 stays curved.
    const double rs = AsStraightWhenSmall(spec->m_StartPoint.m_Radius.Double());
    const double re = AsStraightWhenSmall(spec->m_EndPoint.m_Radius.Double());
    if (rs == 0.0 && re != 0.0) {
        spec->m_ShapeType = 0;
    } else if (re == 0.0 && rs != 0.0) {
        spec->m_ShapeType = 1;
    } else if (rs != 0.0 && re != 0.0) {
        // Signs are ignored: 500 to -300 gives 2, and equal magnitudes give 3.
        spec->m_ShapeType = std::fabs(rs) > std::fabs(re) ? 2 : 3;
    }
}

ZEPLIB_NAMESPACE_END
