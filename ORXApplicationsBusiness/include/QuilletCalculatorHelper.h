#pragma once

// The calculations of profile scanning for one construction stage: the conversions and axis values
// of StageCalculatorHelper, and the comparison of a point with the theoretical profile valid at its
// stationing (looked up, and morphed where the section is interpolated, at every call).

#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"
#include "StageCalculatorHelper.h"

#include <boost/shared_ptr.hpp>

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
};

} // namespace ORXApplicationsBusiness
