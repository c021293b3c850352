#pragma once

// The calculations of setting-out for one construction stage: the conversions of the profile-scan
// helper (same behaviour and texts) and a search vector, the guidance line along which a target is
// looked for, with the point at a forward distance on it and the offsets of a point from it.
//
// A search vector keeps the 3-D mode it was built with; a later mode change affects later
// conversions and initialisations only. Each initialisation replaces the search vector, except one
// that fails or a radial one where the stage defines no profile: the previous vector stays.

#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <AxisCalculator.h>
#include <GuidanceCalculator.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API SetoutCalculatorHelper {
public:
    SetoutCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage, AxisCalculationMode mode);
    SetoutCalculatorHelper(const SetoutCalculatorHelper&) = delete;
    SetoutCalculatorHelper& operator=(const SetoutCalculatorHelper&) = delete;
    ~SetoutCalculatorHelper();

    AxisCalculationMode calcuationMode() const;
    void calcuationMode(AxisCalculationMode mode);

    AxisCoordinates calculateToAxis(const AbsoluteCoordinates& point) const;
    AbsoluteCoordinates calculateToAbsolute(const AxisCoordinates& point) const;
    AxisPointCalculationResults calculateAxisPointFullResults(const AbsoluteCoordinates& point) const;
    bool tryCalculateToAxis(const AbsoluteCoordinates& point, AxisCoordinates& result) const;
    bool tryCalculateToAbsolute(const AxisCoordinates& point, AbsoluteCoordinates& result) const;
    bool tryCalculateAxisPointFullResults(const AbsoluteCoordinates& point,
                                          AxisPointCalculationResults& result) const;

    // Through the point, parallel to the axis.
    void initializeSearchVectorAxisParallel(const AxisCoordinates& point);
    // From one axis point through another.
    void initializeSearchVectorStraight(const AxisCoordinates& from, const AxisCoordinates& to);
    // From the point, along the outward normal of the theoretical profile at its stationing.
    void initializeSearchVectorRadialToThProf(const AxisCoordinates& point);

    // Both throw "search vector not set" before a search vector has been initialised.
    AbsoluteCoordinates searchVectorToAbsolute(double forward) const;
    SearchVectorOffsets searchVectorToOffsets(const AbsoluteCoordinates& point) const;

private:
    bool is3dMode() const;
    double getAzimuthAngleAtStgn(double stationing) const;
    double getLongSlopeAngleAtStgn(double stationing) const;
    double getTransSlopePercentAtStgn(double stationing) const;
    double getRadiusAtStgn(double stationing) const;
    ORX::Calculations::GuidanceCalculator& searchVector() const;

    boost::shared_ptr<ORX::Calculations::GuidanceCalculator> m_pGuidanceCalculator;
    boost::shared_ptr<ConstructionStage> m_pStage;
    AxisCalculationMode m_calcuationMode;
    std::unique_ptr<ORX::Calculations::AxisCalculator> m_pCalculator;
};

} // namespace ORXApplicationsBusiness
