#pragma once

// The calculations of profile scanning for one construction stage: the conversions and axis values
// of StageCalculatorHelper, and the comparison of a point with the theoretical profile valid at its
// stationing (looked up, and morphed where the section is interpolated, at every call; the definition
// of a profile that holds unchanged over its section is built once and shared). A point asked for again
// gets the results kept from the last call where nothing they depend on changed.

#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"
#include "StageCalculatorHelper.h"

#include <boost/shared_ptr.hpp>

namespace ORX {
namespace Calculations {
class ThProfileDefinition;
}
} // namespace ORX

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API QuilletCalculatorHelper : public StageCalculatorHelper {
public:
    QuilletCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage, AxisCalculationMode mode);
    ~QuilletCalculatorHelper();

    // Throws "thprof not defined at stng" where the stage defines no profile.
    ProfileCalculationResults calculateToProfile(const AxisCoordinates& point) const;
    bool tryCalculateToProfile(const AxisCoordinates& point, ProfileCalculationResults& result) const;
    // The same, for the axis coordinates of a full result.
    bool tryCalculateToProfile(const AxisPointCalculationResults& point,
                               ProfileCalculationResults& result) const;

private:
    // The last comparison's distances with its point and profile definition, given again for the same
    // point on the same definition (one thread; each measured point is compared twice). A profile given
    // new elements has a new definition, and a morphed profile is new at every call.
    mutable boost::shared_ptr<const ORX::Calculations::ThProfileDefinition> m_pLastDefinition;
    mutable double m_lastX;
    mutable double m_lastY;
    mutable double m_lastDistance;
    mutable double m_lastDeroledDistance;
};

} // namespace ORXApplicationsBusiness
