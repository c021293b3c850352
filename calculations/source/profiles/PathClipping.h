#pragma once

// The library's use of the polygon clipping (internal): which points its integer units can hold,
// and one boolean operation that turns a failure of the clipping into an empty result.

#include "CalculationTypes.h"
#include "Path.h"

#include <polyclipping/clipper.hpp>

namespace ORX {
namespace Calculations {

// Integer units per metre (0.1 mm units).
constexpr double kUnitsPerMetre = 10000.0;

// Whether the point is finite and its units lie within the range the clipping accepts.
bool IsClipperLibPoint(const ProfilePoint& point);

// The boolean operation on closed subject and clip paths with the fill rules; empty when the
// clipping fails. Only the allocation exception passes. The paths are dense already (a point per
// centimetre): keeping their collinear points keeps the results' edges as short, so that densifying
// them again adds no rounding.
ClipperLib::Paths ClipClosedPaths(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                                  ClipperLib::ClipType operation, ClipperLib::PolyFillType subjectFill,
                                  ClipperLib::PolyFillType clipFill, bool keepCollinear = true);

// The part of the subject (even-odd filled) inside or outside the clip (filled by its rule) as
// paths densified again; a result of one outer path with one hole comes cut into pieces without
// holes.
Pathes ClipToPathes(const ClipperLib::Paths& subject, const ClipperLib::Paths& clip,
                    ClipperLib::ClipType operation, ClipperLib::PolyFillType clipFill);

} // namespace Calculations
} // namespace ORX
