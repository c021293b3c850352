#pragma once

// The calculations of setting-out for one construction stage: the conversions and axis values of
// StageCalculatorHelper, and a search vector, the guidance line along which a target is looked for,
// with the point at a forward distance on it and the offsets of a point from it.
//
// A search vector keeps the 3-D mode it was built with; a later mode change affects later
// conversions and initialisations only. Each initialisation replaces the search vector, except one
// that fails or a radial one where the stage defines no profile: the previous vector stays.

#include "CalculationResults.h"
#include "ConstructionStage.h"
#include "ORXBusinessApi.h"
#include "ProjectTypes.h"
#include "StageCalculatorHelper.h"

#include <GuidanceCalculator.h>
#include <GuidanceVectorDefinition.h>

#include <boost/shared_ptr.hpp>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API SetoutCalculatorHelper : public StageCalculatorHelper {
public:
    SetoutCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage, AxisCalculationMode mode);
    ~SetoutCalculatorHelper();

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
    void replaceSearchVector(ORX::Calculations::GuidanceVectorDefinition* created);
    ORX::Calculations::GuidanceCalculator& searchVector() const;

    boost::shared_ptr<ORX::Calculations::GuidanceCalculator> m_pGuidanceCalculator;
};

} // namespace ORXApplicationsBusiness
