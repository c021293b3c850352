/*
 * Constructors of the plain result and coordinate records, which start at zero so that no field is
 * ever indeterminate. In the initializers that repeat a name, such as east(east), the outer name
 * is the member and the inner one the parameter.
 */
#include "CalculationResults.h"

namespace ORXApplicationsBusiness {

AbsoluteCoordinates::AbsoluteCoordinates() : east(0.0), north(0.0), height(0.0) {}
AbsoluteCoordinates::AbsoluteCoordinates(double east, double north, double height)
    : east(east), north(north), height(height) {}
// Takes the plain doubles out of the coordinate; its elevation becomes the height.
AbsoluteCoordinates::AbsoluteCoordinates(const zeplib::CZ3DCoordinate& coordinate)
    : east(coordinate.East().Double()), north(coordinate.North().Double()),
      height(coordinate.Elevation().Double()) {}

AxisCoordinates::AxisCoordinates() : stationing(0.0), x(0.0), y(0.0) {}
AxisCoordinates::AxisCoordinates(double stationing, double x, double y)
    : stationing(stationing), x(x), y(y) {}

// The axis coordinates are not listed because their own default constructor sets them to zero.
AxisPointCalculationResults::AxisPointCalculationResults()
    : azimuth(0.0), longSlope(0.0), transSlopePercent(0.0), radius(0.0) {}

ProfileCalculationResults::ProfileCalculationResults() : distance(0.0), deroledDistance(0.0) {}

SearchVectorOffsets::SearchVectorOffsets() : x(0.0), y(0.0), z(0.0) {}
SearchVectorOffsets::SearchVectorOffsets(double x, double y, double z) : x(x), y(y), z(z) {}

} // namespace ORXApplicationsBusiness
