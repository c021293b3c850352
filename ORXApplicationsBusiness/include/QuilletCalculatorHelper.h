#pragma once

// The calculations of profile scanning for one construction stage: absolute to axis coordinates
// and back in the stage's profile orientation (2-D while the cross-section stands vertical, 3-D
// while it tilts with the longitudinal slope; the mode is read at every call), the axis values at
// a stationing (always 2-D, with the stage's transverse slopes), and the comparison of a point with
// the theoretical profile at its stationing.
//
// The throwing forms raise std::runtime_error; the try forms return false instead and leave their
// out-parameter as it was.

#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <AxisCalculator.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API QuilletCalculatorHelper {
public:
    QuilletCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage, AxisCalculationMode mode);
    QuilletCalculatorHelper(const QuilletCalculatorHelper&) = delete;
    QuilletCalculatorHelper& operator=(const QuilletCalculatorHelper&) = delete;
    ~QuilletCalculatorHelper();

    AxisCalculationMode calcuationMode() const;
    // Takes effect with the next conversion.
    void calcuationMode(AxisCalculationMode mode);

    AxisCoordinates calculateToAxis(const AbsoluteCoordinates& point) const;
    AbsoluteCoordinates calculateToAbsolute(const AxisCoordinates& point) const;
    AxisPointCalculationResults calculateAxisPointFullResults(const AbsoluteCoordinates& point) const;
    // Throws "thprof not defined at stng" where the stage defines no profile.
    ProfileCalculationResults calculateToProfile(const AxisCoordinates& point) const;

    bool tryCalculateToAxis(const AbsoluteCoordinates& point, AxisCoordinates& result) const;
    bool tryCalculateToAbsolute(const AxisCoordinates& point, AbsoluteCoordinates& result) const;
    bool tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                          AxisPointCalculationResults& result) const;
    bool tryCalculateToProfile(const AxisCoordinates& point, ProfileCalculationResults& result) const;
    // The same, for the axis coordinates of a full result.
    bool tryCalculateToProfile(const AxisPointCalculationResults& point,
                               ProfileCalculationResults& result) const;

private:
    bool is3dMode() const;
    double getAzimuthAngleAtStgn(double stationing) const;
    double getLongSlopeAngleAtStgn(double stationing) const;
    double getTransSlopePercentAtStgn(double stationing) const;
    double getRadiusAtStgn(double stationing) const;

    boost::shared_ptr<ConstructionStage> m_pStage;
    AxisCalculationMode m_calcuationMode;
    std::unique_ptr<ORX::Calculations::AxisCalculator> m_pCalculator;
};

} // namespace ORXApplicationsBusiness
