#pragma once

// A plain reference of the point search, for comparison with the library's: every combination of
// the candidate lists is enumerated by a mixed-radix count (the first list slowest), and the robust
// search queues every subset each time it arises, repeats included. Both use the library's
// transformation estimate and score, and sort the solutions stably. Only for small cases: the
// number of combinations is the product of the list lengths.

#include "station/PointDeterminationImpl.h"
#include "station/PointDeterminationSolver.h"

#include <cstdint>
#include <vector>

namespace calculations_test {

struct ReferenceSettings {
    double toleranceDistance;
    double toleranceHeight;
    double toleranceTilt;
    int minimum;
    // A determination that would hand more assignments to the estimate stops and reports it.
    std::uint64_t budget;
};

struct ReferenceResult {
    bool solved = false;
    std::vector<ORX::Calculations::PointDeterminationImpl::DeterminationSolution> solutions;
    // The assignments handed to the estimate.
    std::uint64_t assignments = 0;
    bool overBudget = false;
};

// One solver run on the measured points (local coordinates, named by measurement id); false when
// the count of assignments would exceed the budget.
bool ReferenceSolve(
    const ReferenceSettings& settings, const std::vector<ORX::Calculations::NamedPoint3D>& fixPoints,
    const std::vector<ORX::Calculations::NamedPoint3D>& measuredPoints,
    std::vector<ORX::Calculations::PointDeterminationSolver::DeterminationSolution>& solutions,
    std::uint64_t& assignments);

ReferenceResult ReferenceStrict(const ReferenceSettings& settings,
                                const std::vector<ORX::Calculations::NamedPoint3D>& fixPoints,
                                const std::vector<ORX::Calculations::NamedMeasurementPolar>& measurements);
ReferenceResult ReferenceRobust(const ReferenceSettings& settings,
                                const std::vector<ORX::Calculations::NamedPoint3D>& fixPoints,
                                const std::vector<ORX::Calculations::NamedMeasurementPolar>& measurements);

} // namespace calculations_test
