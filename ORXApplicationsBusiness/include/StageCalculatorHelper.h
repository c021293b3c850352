#pragma once

// What the profile-scan and the setting-out calculator helpers share for one construction stage:
// absolute to axis coordinates and back in the stage's profile orientation (2-D while the
// cross-section stands vertical, 3-D while it tilts with the longitudinal slope; the mode is read at
// every call, so the setter changes the very next conversion), and the axis values at a stationing
// (always 2-D, with the stage's transverse slopes, which are part of its axis).
//
// The throwing forms raise std::runtime_error ("absCoordsToAxisCoords failed",
// "axisCoordsToAbsCoords failed", or the name of the axis value that failed); the try forms return
// false instead and leave their out-parameter as it was.

#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <AxisCalculator.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API StageCalculatorHelper {
public:
    StageCalculatorHelper(const StageCalculatorHelper&) = delete;
    StageCalculatorHelper& operator=(const StageCalculatorHelper&) = delete;

    AxisCalculationMode calcuationMode() const;
    void calcuationMode(AxisCalculationMode mode);

    AxisCoordinates calculateToAxis(const AbsoluteCoordinates& point) const;
    AbsoluteCoordinates calculateToAbsolute(const AxisCoordinates& point) const;
    // The axis coordinates, then azimuth, longitudinal slope, transverse slope and radius at their
    // stationing; the first value that cannot be had ends the calculation.
    AxisPointCalculationResults calculateAxisPointFullResults(const AbsoluteCoordinates& point) const;

    bool tryCalculateToAxis(const AbsoluteCoordinates& point, AxisCoordinates& result) const;
    bool tryCalculateToAbsolute(const AxisCoordinates& point, AbsoluteCoordinates& result) const;
    bool tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                          AxisPointCalculationResults& result) const;

protected:
    // Throws "construction stage not set" for an empty stage.
    StageCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage, AxisCalculationMode mode);
    ~StageCalculatorHelper();

    const ConstructionStage& stage() const;
    bool is3dMode() const;

private:
    boost::shared_ptr<ConstructionStage> m_pStage;
    AxisCalculationMode m_calcuationMode;
    std::unique_ptr<ORX::Calculations::AxisCalculator> m_pCalculator;
    // The last full results with their point and mode, given again for the same point in the same mode
    // (one thread): the profile scan asks for each measured point twice, for the point shown and for
    // its cache entry. The calculator's axis is built for this helper alone and never changes, so the
    // results depend on nothing else.
    mutable bool m_bLastFullResults;
    mutable AbsoluteCoordinates m_lastFullPoint;
    mutable AxisCalculationMode m_lastFullMode;
    mutable AxisPointCalculationResults m_lastFullResults;
};

} // namespace ORXApplicationsBusiness
