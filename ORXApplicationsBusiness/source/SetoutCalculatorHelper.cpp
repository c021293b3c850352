/*
 * Sets out points relative to a search vector on the stage's axis. One of the initialize methods
 * has to create the vector first; replaceSearchVector then builds a guidance calculator on it,
 * which stays in use until the next vector. After that, a forward value can be turned into an
 * absolute point, or an absolute point into forward, right and up offsets.
 */
#include "SetoutCalculatorHelper.h"

#include <GuidanceVectorFactory.h>

#include <stdexcept>

using ORX::Calculations::AxisPoint;
using ORX::Calculations::GuidanceCalculator;
using ORX::Calculations::GuidanceOffsets;
using ORX::Calculations::GuidanceVectorDefinition;
using ORX::Calculations::GuidanceVectorFactory;
using ORX::Calculations::Point3D;

namespace ORXApplicationsBusiness {

namespace {

AxisPoint AxisPointOf(const AxisCoordinates& point) {
    return AxisPoint(point.stationing, point.x, point.y);
}

} // namespace

SetoutCalculatorHelper::SetoutCalculatorHelper(const boost::shared_ptr<ConstructionStage>& stage,
                                               AxisCalculationMode mode)
    : StageCalculatorHelper(stage, mode) {}

SetoutCalculatorHelper::~SetoutCalculatorHelper() = default;

void SetoutCalculatorHelper::replaceSearchVector(GuidanceVectorDefinition* created) {
    // Owned at once; the new calculator keeps the mode it is built with.
    const boost::shared_ptr<const GuidanceVectorDefinition> vector(created);
    // If the constructor throws, the previous calculator stays and the new vector is freed. A
    // later change of the calculation mode takes effect here only when a search vector is
    // initialized again.
    m_pGuidanceCalculator.reset(new GuidanceCalculator(vector, stage().axisDefinition(), is3dMode()));
}

void SetoutCalculatorHelper::initializeSearchVectorAxisParallel(const AxisCoordinates& point) {
    replaceSearchVector(GuidanceVectorFactory::createAsAxisParallelFromAxisCoordinate(AxisPointOf(point)));
}

void SetoutCalculatorHelper::initializeSearchVectorStraight(const AxisCoordinates& from,
                                                            const AxisCoordinates& to) {
    // The mode already matters for creating the vector from the two points, and again for the
    // calculator built on it.
    replaceSearchVector(GuidanceVectorFactory::createAsStraightFromPairOfAxisCoordinates(
        stage().axisDefinition(), AxisPointOf(from), AxisPointOf(to), is3dMode(), true));
}

void SetoutCalculatorHelper::initializeSearchVectorRadialToThProf(const AxisCoordinates& point) {
    const boost::shared_ptr<TheoreticalProfile> profile =
        stage().theoreticalProfileAtHeadingStationing(point.stationing);
    if (!profile) {
        return; // no profile here: the previous search vector stays
    }
    replaceSearchVector(GuidanceVectorFactory::createAsStraightRadialFromAxisCoordinateAndProfile(
        profile->profileDefinition(), AxisPointOf(point)));
}

// The reference is meant for immediate use, since the next initialize call replaces the calculator
// behind it.
GuidanceCalculator& SetoutCalculatorHelper::searchVector() const {
    if (!m_pGuidanceCalculator) {
        throw std::runtime_error("search vector not set");
    }
    return *m_pGuidanceCalculator;
}

AbsoluteCoordinates SetoutCalculatorHelper::searchVectorToAbsolute(double forward) const {
    const Point3D p = searchVector().absolutePointAtForwardValue(forward);
    // The calculator's x, y and z are east, north and height, the same order in which
    // searchVectorToOffsets passes its point.
    return AbsoluteCoordinates(p.x, p.y, p.z);
}

SearchVectorOffsets SetoutCalculatorHelper::searchVectorToOffsets(const AbsoluteCoordinates& point) const {
    const GuidanceOffsets offsets =
        searchVector().calculateOffsets(Point3D(point.east, point.north, point.height));
    return SearchVectorOffsets(offsets.forward, offsets.right, offsets.up);
}

} // namespace ORXApplicationsBusiness
