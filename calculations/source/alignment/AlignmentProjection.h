#pragma once

// Evaluations on the chains of an alignment model (internal): the point, azimuth and radius of the
// horizontal alignment at a stationing, the foot of a plan point found by global search or by a
// walk from the element found last, the height and longitudinal slope of the vertical alignment
// and the transverse slope at a stationing.
//
// Azimuths clockwise from north; offsets positive to the right of increasing stationing; slopes
// are angles (longitudinal: rising with the stationing; transverse: of the chain's percent value,
// positive clockwise). Nothing here throws; a failure is a false result with the outputs partly
// written.

#include "alignment/AlignmentModel.h"
#include "base/ORX_TunnelPoint.h"

#include "AxisRecords.h"
#include "ZSlope.h"

namespace ORX {
namespace Calculations {

// The point spec of the horizontal alignment at the stationing s, its length s. A stationing equal
// to an element's is evaluated on that element (its end), so the start stationing of the axis is
// evaluated on the first real element at length 0. False before the first or beyond the last
// element, and on an element kind without geometry.
bool horizontalPointAt(const CAlignmentModel& model, const zeplib::CZLength& s, zeplib::CAxisPointSpec& spec);

// The height and longitudinal slope of the vertical alignment at s: on the curve between the
// tangent points of a rounding, on the straight grade elsewhere. A rounded first or last point,
// and a rounding that rounds nothing, act as kinks. False outside the chain, with fewer than two
// points, for a curve that cannot be computed, and on a grade between two points of (nearly) the
// same stationing.
bool heightAndSlopeAt(const CAlignmentModel& model, const zeplib::CZLength& s, zeplib::CZLength& height,
                      zeplib::CZSlope& slope);

// The transverse slope at s, linear in percent between the chain's points; 0 before the first and
// beyond the last point and with a single point. Where two points share the stationing just
// reached, the later point's value holds. Always true.
bool transSlopeAtStationing(const CAlignmentModel& model, const zeplib::CZLength& s, zeplib::CZSlope& slope);

// The foot of the plan point p found by walking from the model's cached element: backwards while
// the elements see p before their start, forwards while they see it beyond their end, accepting
// the element that holds the foot or the one where the direction would reverse. The foot goes into
// tp's axis point spec, whose X then holds the signed offset (its Y keeps the foot's north). A walk
// that reaches the start point fails and keeps the cache; any other failed walk clears it.
bool walkHorizontal(CAlignmentModel& model, const zeplib::CZCoordinate& p, ORXApplications::CTunnelPoint& tp);

// The foot of p by the global search (no cached element, or forceSearch) or by the walk. The
// element found becomes the cached element (null when none was found).
bool projectHorizontal(CAlignmentModel& model, const zeplib::CZCoordinate& p,
                       ORXApplications::CTunnelPoint& tp, bool forceSearch);

} // namespace Calculations
} // namespace ORX
