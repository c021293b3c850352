/*
 * Finds out which fix point each measurement belongs to, by running a solver on the measured
 * points and keeping the assignments it accepts, best first. The strict determination makes one
 * run with all measurements; the robust one repeats the run on ever smaller subsets until one
 * succeeds. Both go through runSolver, which loads the solver afresh from the lists and settings
 * held here and converts the polar measurements to coordinates. The queries read the solutions of
 * the last determination, which stay until the next determination or a reset, even if points or
 * settings change in between.
 */
#include "station/PointDeterminationImpl.h"

#include "Utilities.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <set>

namespace ORX {
namespace Calculations {

namespace {

constexpr int kSmallestMinimum = 3;
// Scores closer than this do not set the best solution apart.
constexpr double kSignificantScoreDifference = 0.01;
// Fix points closer than this (metres) count as the same place.
constexpr double kSamePlace = 0.001;

template <typename Named> bool HasId(const std::vector<Named>& list, const std::wstring& id) {
    return std::any_of(list.begin(), list.end(), [&id](const Named& item) { return item.Name() == id; });
}

// A tolerance must be a finite number of at least 0.
bool IsTolerance(double value) {
    // The finite test also turns away infinity, which would pass the comparison with 0.
    return std::isfinite(value) && value >= 0.0;
}

Point3D ToPoint(const NamedPoint3D& p) {
    return Point3D(p.X(), p.Y(), p.Z());
}

// Whether the other solution assigns every measurement of the best to the same place.
bool SameAssignment(const PointDeterminationImpl::DeterminationSolution& best,
                    const PointDeterminationImpl::DeterminationSolution& other) {
    // With equal sizes, finding every key of the best in the other proves that both hold the same
    // measurements, so one direction of search is enough.
    if (best.assignment.size() != other.assignment.size()) {
        return false;
    }
    for (const auto& entry : best.assignment) {
        const auto found = other.assignment.find(entry.first);
        if (found == other.assignment.end()) {
            return false;
        }
        // Places are compared, not ids, so two fix points with different ids at the same spot
        // count as equal. The negated comparison makes a NaN distance count as different.
        if (!(Utilities::distance3dBetween(ToPoint(entry.second), ToPoint(found->second)) <= kSamePlace)) {
            return false;
        }
    }
    return true;
}

} // namespace

PointDeterminationImpl::PointDeterminationImpl()
    : m_pSolver(new PointDeterminationSolver()), m_dToleranceDistance(0.0), m_dToleranceHeight(0.0),
      m_dToleranceTilt(0.0), m_nMinFixPointMeasurements(kSmallestMinimum), m_nAssignmentsTested(0) {
    // Replaces the starting values above, so that the getters show the solver's own defaults from
    // the beginning.
    takeSolverDefaults();
}

PointDeterminationImpl::~PointDeterminationImpl() = default;

void PointDeterminationImpl::takeSolverDefaults() {
    m_dToleranceDistance = m_pSolver->getToleranceDistanceDifference();
    m_dToleranceHeight = m_pSolver->getToleranceHeightDifference();
    m_dToleranceTilt = m_pSolver->getToleranceTilt();
    m_nMinFixPointMeasurements = m_pSolver->getMinNumberOfFixPointMeasurementsRequired();
}

void PointDeterminationImpl::reset() {
    m_FixPoints.clear();
    m_Measurements.clear();
    m_Solutions.clear();
    m_nAssignmentsTested = 0;
    // Has to come before takeSolverDefaults, because the solver may still hold the settings that
    // the last run gave it.
    m_pSolver->reset();
    takeSolverDefaults();
}

bool PointDeterminationImpl::addPoint(const std::wstring& id, double x, double y, double z) {
    // Ids must be unique and not empty, because results are looked up by id and the empty string
    // means that nothing was found.
    if (id.empty() || HasId(m_FixPoints, id)) {
        return false;
    }
    m_FixPoints.emplace_back(id, Point3D(x, y, z));
    return true;
}

bool PointDeterminationImpl::addMeasurement(const std::wstring& id, double horAngle, double verAngle,
                                            double slopeDist) {
    if (id.empty() || HasId(m_Measurements, id)) {
        return false;
    }
    m_Measurements.emplace_back(id, MeasurementPolar(horAngle, verAngle, slopeDist));
    return true;
}

void PointDeterminationImpl::setToleranceDistanceDifference(double tolerance) {
    if (IsTolerance(tolerance)) {
        m_dToleranceDistance = tolerance;
    }
}

void PointDeterminationImpl::setToleranceHeightDifference(double tolerance) {
    if (IsTolerance(tolerance)) {
        m_dToleranceHeight = tolerance;
    }
}

void PointDeterminationImpl::setToleranceTilt(double degrees) {
    if (IsTolerance(degrees)) {
        m_dToleranceTilt = degrees;
    }
}

void PointDeterminationImpl::setMinNumberOfFixPointMeasurementsRequired(int count) {
    m_nMinFixPointMeasurements = std::max(count, kSmallestMinimum);
}

bool PointDeterminationImpl::runSolver(const std::vector<std::size_t>& measurementIndices) {
    PointDeterminationSolver& solver = *m_pSolver;
    // Each run starts from a cleared solver, so nothing of the subset tried before carries over.
    // The settings have to follow the reset, and all of them are passed again on every run.
    solver.reset();
    solver.setToleranceDistanceDifference(m_dToleranceDistance);
    solver.setToleranceHeightDifference(m_dToleranceHeight);
    solver.setToleranceTilt(m_dToleranceTilt);
    solver.setMinNumberOfFixPointMeasurementsRequired(m_nMinFixPointMeasurements);
    solver.setFixPoints(m_FixPoints);
    std::vector<NamedPoint3D> measured;
    measured.reserve(measurementIndices.size());
    for (const std::size_t i : measurementIndices) {
        const NamedMeasurementPolar& m = m_Measurements[i];
        // The solver works on points, so each polar measurement becomes local coordinates first;
        // the id goes along and later leads back to the measurement.
        measured.emplace_back(m.Name(), Utilities::convertToLocalCoordinates(
                                            MeasurementPolar(m.HorAngle(), m.VerAngle(), m.SlopeDist())));
    }
    solver.setMeasuredPoints(measured);
    const bool solved = solver.solve();
    // Added before the result is looked at, so failed runs count as well; the determinations set
    // the sum to 0 when they begin.
    m_nAssignmentsTested += solver.assignmentsTested();
    // A failed run leaves m_Solutions alone. The list is empty at that moment because both
    // determinations clear it before their first run.
    if (solved) {
        m_Solutions = collectSolutions(solver.solutions());
    }
    return solved;
}

bool PointDeterminationImpl::determineMeasuredPointsStrict() {
    m_Solutions.clear();
    m_nAssignmentsTested = 0;
    std::vector<std::size_t> all(m_Measurements.size());
    std::iota(all.begin(), all.end(), std::size_t(0));
    return runSolver(all);
}

// Breadth-first over subsets of the measurements: the full list first, then every list with one
// more measurement left out, each subset queued once (at its first occurrence), so the first
// subset that matches leaves out the fewest measurements, and of those it is the first in queue
// order.
bool PointDeterminationImpl::determineMeasuredPointsRobust() {
    m_Solutions.clear();
    m_nAssignmentsTested = 0;
    std::vector<std::size_t> all(m_Measurements.size());
    // The positions start in rising order and leaving one out keeps that order. The same subset is
    // therefore always the same vector, which the search for duplicates in the set relies on.
    std::iota(all.begin(), all.end(), std::size_t(0));
    std::deque<std::vector<std::size_t>> queue;
    queue.push_back(all);
    // The subsets queued of the next smaller size; the queue holds one size after the other, so
    // older sizes need not be remembered.
    std::set<std::vector<std::size_t>> queued;
    std::size_t currentSize = all.size();
    while (!queue.empty()) {
        const std::vector<std::size_t> subset = std::move(queue.front());
        queue.pop_front();
        if (subset.size() != currentSize) {
            currentSize = subset.size();
            // The queue has moved on to the next smaller size, and the lists made from here on are
            // smaller still, so the remembered ones can no longer recur.
            queued.clear();
        }
        if (runSolver(subset)) {
            return true;
        }
        // A subset at the minimum size is tried but not shrunk further. The full list is tried
        // even when it is shorter than the minimum. The number of runs grows fast: 10 measurements
        // with a minimum of 3 can take up to 968.
        if (static_cast<long long>(subset.size()) <= m_nMinFixPointMeasurements) {
            continue;
        }
        // From {0, 1, 2, 3} this makes {1, 2, 3}, {0, 2, 3}, {0, 1, 3} and {0, 1, 2}, in this
        // order, so among subsets of equal size the ones without the earlier measurements are
        // tried first.
        for (std::size_t leftOut = 0; leftOut < subset.size(); ++leftOut) {
            std::vector<std::size_t> smaller;
            smaller.reserve(subset.size() - 1);
            for (std::size_t i = 0; i < subset.size(); ++i) {
                if (i != leftOut) {
                    smaller.push_back(subset[i]);
                }
            }
            // Different paths reach the same subset: out of five measurements, leaving out 0 then
            // 1 or 1 then 0 both give {2, 3, 4}. The set takes a copy, so the list can still be
            // moved into the queue afterwards.
            if (queued.insert(smaller).second) {
                queue.push_back(std::move(smaller));
            }
        }
    }
    return false;
}

std::vector<PointDeterminationImpl::DeterminationSolution> PointDeterminationImpl::collectSolutions(
    const std::vector<PointDeterminationSolver::DeterminationSolution>& solverSolutions) {
    std::vector<DeterminationSolution> collected;
    collected.reserve(solverSolutions.size());
    for (const PointDeterminationSolver::DeterminationSolution& s : solverSolutions) {
        DeterminationSolution solution;
        for (const auto& entry : s.assignment) {
            // The solver's key is a point, so it is turned back into polar form to fit the map
            // kept here; the name is what later lookups go by.
            const NamedMeasurementPolar key(entry.first.Name(),
                                            Utilities::convertToPolarMeasurement(ToPoint(entry.first)));
            solution.assignment.emplace(key, entry.second);
        }
        solution.score = s.score;
        collected.push_back(solution);
    }
    return collected;
}

std::wstring PointDeterminationImpl::getFixPointIdForMeasurementId(const std::wstring& measurementId) const {
    if (m_Solutions.empty()) {
        return std::wstring();
    }
    const auto& best = m_Solutions.front().assignment;
    // The empty measurement only fills up the key. The lookup depends on the map telling its keys
    // apart by name alone.
    const auto found = best.find(NamedMeasurementPolar(measurementId, MeasurementPolar()));
    return found == best.end() ? std::wstring() : found->second.Name();
}

bool PointDeterminationImpl::isBestSolutionSignificantlyBetter() const {
    // Without fix points the answer is false, whatever the list holds.
    return !m_FixPoints.empty() && isSignificantlyBetter(m_Solutions);
}

bool PointDeterminationImpl::isSignificantlyBetter(const std::vector<DeterminationSolution>& solutions) {
    if (solutions.empty() || solutions.front().assignment.empty()) {
        return false;
    }
    // A single solution has no rival and counts as clearly better, whatever its score.
    if (solutions.size() == 1) {
        return true;
    }
    const DeterminationSolution& best = solutions.front();
    // Only the first score value counts, and only against the runner-up, which relies on the list
    // being sorted best first. Scores of 0.500 and 0.515 differ by 0.015 and settle it; 0.500 and
    // 0.505 do not.
    if (std::fabs(best.score[0] - solutions[1].score[0]) > kSignificantScoreDifference) {
        return true;
    }
    // With scores this close, the best still stands if every other solution in the list, however
    // far its score, puts the measurements at the same places; the choice between them then makes
    // no difference to the positions.
    return std::all_of(solutions.begin() + 1, solutions.end(),
                       [&best](const DeterminationSolution& other) { return SameAssignment(best, other); });
}

} // namespace Calculations
} // namespace ORX
