/*
 * Finds which fix points a set of polar measurements belongs to by trying every combination that
 * the distances from one anchor point allow. The strict and robust entry points both go through
 * Run, which turns the measurements into local points, hands them to ReferenceSolve and collects
 * the solutions if it succeeds. ReferenceSolve builds candidate lists from matching distances,
 * walks their combinations and sorts those the estimate accepts by score. One assignment counter
 * is passed by reference through these calls, and a value above the budget is the sign that a
 * search was cut short.
 */
#include "ReferencePointSearch.h"

#include "Utilities.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>

using namespace ORX::Calculations;

namespace calculations_test {

namespace {

double Distance(const NamedPoint3D& a, const NamedPoint3D& b) {
    return Utilities::distance3dBetween(Point3D(a.X(), a.Y(), a.Z()), Point3D(b.X(), b.Y(), b.Z()));
}

// The name must be present, as the found iterator is dereferenced directly. The reference stays
// valid only as long as the vector passed in.
const NamedPoint3D& ByName(const std::vector<NamedPoint3D>& points, const std::wstring& id) {
    return *std::find_if(points.begin(), points.end(),
                         [&id](const NamedPoint3D& p) { return p.Name() == id; });
}

std::vector<NamedPoint3D> LocalPoints(const std::vector<NamedMeasurementPolar>& measurements) {
    std::vector<NamedPoint3D> local;
    for (const NamedMeasurementPolar& m : measurements) {
        local.emplace_back(m.Name(), Utilities::convertToLocalCoordinates(
                                         MeasurementPolar(m.HorAngle(), m.VerAngle(), m.SlopeDist())));
    }
    return local;
}

// Adds to the count instead of resetting it, so that a caller can spend one budget over several
// runs. A failed run leaves the solution list empty.
ReferenceResult Run(const ReferenceSettings& settings, const std::vector<NamedPoint3D>& fixPoints,
                    const std::vector<NamedMeasurementPolar>& measurements, std::uint64_t& assignments) {
    ReferenceResult result;
    std::vector<PointDeterminationSolver::DeterminationSolution> solutions;
    result.solved = ReferenceSolve(settings, fixPoints, LocalPoints(measurements), solutions, assignments);
    if (result.solved) {
        result.solutions = PointDeterminationImpl::collectSolutions(solutions);
    }
    return result;
}

} // namespace

bool ReferenceSolve(const ReferenceSettings& settings, const std::vector<NamedPoint3D>& fixPoints,
                    const std::vector<NamedPoint3D>& measuredPoints,
                    std::vector<PointDeterminationSolver::DeterminationSolution>& solutions,
                    std::uint64_t& assignments) {
    PointDeterminationSolver estimator;
    estimator.setToleranceDistanceDifference(settings.toleranceDistance);
    estimator.setToleranceHeightDifference(settings.toleranceHeight);
    estimator.setToleranceTilt(settings.toleranceTilt);

    const std::size_t n = measuredPoints.size();
    // With a minimum of 1 or more this also ensures that front() below has a point to return.
    if (settings.minimum > static_cast<int>(fixPoints.size()) || settings.minimum > static_cast<int>(n)) {
        return false;
    }
    const NamedPoint3D& anchor = measuredPoints.front();
    std::vector<PointDistance> anchorDistances;
    double dmax = 0.0;
    for (const NamedPoint3D& p : measuredPoints) {
        if (p.Name() != anchor.Name()) {
            anchorDistances.push_back(PointDistance{anchor.Name(), p.Name(), Distance(anchor, p)});
            dmax = std::max(dmax, anchorDistances.back().distance);
        }
    }
    // A fix point farther away than dmax plus one tolerance matches no anchor distance, so this
    // radius loses no candidate. With dmax 80 and tolerance 0.1 it is 80.2, while a match must lie
    // below 80.1.
    const double reach = 2.0 * settings.toleranceDistance + dmax;

    std::map<std::wstring, std::vector<PointDistance>> fixDistances;
    for (const NamedPoint3D& fi : fixPoints) {
        std::vector<NamedPoint3D> neighbourhood{fi};
        for (const NamedPoint3D& other : fixPoints) {
            if (other.Name() != fi.Name() && Distance(fi, other) < reach) {
                neighbourhood.push_back(other);
            }
        }
        // The fix point itself is the first entry, so n - 1 entries mean n - 2 neighbours: two are
        // enough for four measured points. This is a coarse filter; the candidate lists below
        // decide.
        if (neighbourhood.size() >= n - 1) {
            std::vector<PointDistance> distances;
            for (std::size_t k = 1; k < neighbourhood.size(); ++k) {
                distances.push_back(
                    PointDistance{fi.Name(), neighbourhood[k].Name(), Distance(fi, neighbourhood[k])});
            }
            // The map is walked in name order, not input order, and the stable sort at the end
            // keeps that order among equal scores.
            fixDistances.emplace(fi.Name(), distances);
        }
    }

    std::vector<PointDeterminationSolver::DeterminationSolution> found;
    for (const auto& entry : fixDistances) {
        std::map<std::wstring, std::vector<PointDistance>> candidates;
        bool complete = true;
        for (const PointDistance& a : anchorDistances) {
            std::vector<PointDistance> list;
            for (const PointDistance& f : entry.second) {
                if (std::fabs(f.distance - a.distance) < settings.toleranceDistance) {
                    list.push_back(f);
                }
            }
            // An assignment must cover every measured point, so one point without a candidate
            // rules out this fix point as the anchor's partner.
            if (list.empty()) {
                complete = false;
                break;
            }
            candidates.emplace(a.toId, list);
        }
        if (!complete) {
            continue;
        }
        std::uint64_t total = 1;
        for (const auto& list : candidates) {
            total *= list.second.size();
        }
        // Tested before the enumeration starts, so a too large product costs no estimates. With a
        // budget of 100, 90 already spent and 12 combinations to come, the count is set to 101,
        // which the callers read as over budget.
        if (assignments + total > settings.budget) {
            assignments = settings.budget + 1;
            return false;
        }
        for (std::uint64_t c = 0; c < total; ++c) {
            std::map<std::wstring, std::wstring> assigned;
            std::uint64_t block = total;
            for (const auto& list : candidates) {
                // Takes one digit of c per list. For lists of 2 and 3 entries and c = 4, block is
                // 3 and then 1, giving the indices 4 / 3 % 2 = 1 and 4 / 1 % 3 = 1.
                block /= list.second.size();
                assigned[list.first] = list.second[(c / block) % list.second.size()].toId;
            }
            // Both vectors are filled in the same order, anchor first, because the pairs are
            // formed by index here and again when the transformed points are stored.
            std::vector<NamedPoint3D> measured{anchor};
            std::vector<NamedPoint3D> fix{ByName(fixPoints, entry.first)};
            for (const PointDistance& a : anchorDistances) {
                measured.push_back(ByName(measuredPoints, a.toId));
                fix.push_back(ByName(fixPoints, assigned[a.toId]));
            }
            ++assignments;
            const std::vector<NamedPoint3D> transformed = estimator.estimateTransformation(measured, fix);
            if (transformed.empty()) {
                continue;
            }
            PointDeterminationSolver::DeterminationSolution solution;
            for (std::size_t i = 0; i < transformed.size(); ++i) {
                solution.assignment.emplace(transformed[i], fix[i]);
            }
            solution.score[0] = PointDeterminationSolver::score(solution.assignment);
            found.push_back(solution);
        }
    }
    if (found.empty()) {
        return false;
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.score[0] < b.score[0]; });
    // Written only on success, so the caller's list is unchanged after a false return.
    solutions = found;
    return true;
}

ReferenceResult ReferenceStrict(const ReferenceSettings& settings, const std::vector<NamedPoint3D>& fixPoints,
                                const std::vector<NamedMeasurementPolar>& measurements) {
    std::uint64_t assignments = 0;
    ReferenceResult result = Run(settings, fixPoints, measurements, assignments);
    result.assignments = assignments;
    result.overBudget = assignments > settings.budget;
    return result;
}

ReferenceResult ReferenceRobust(const ReferenceSettings& settings, const std::vector<NamedPoint3D>& fixPoints,
                                const std::vector<NamedMeasurementPolar>& measurements) {
    std::uint64_t assignments = 0;
    std::deque<std::vector<NamedMeasurementPolar>> queue{measurements};
    while (!queue.empty()) {
        // Copied, because pop_front destroys the element and the smaller sets are still built from
        // it.
        const std::vector<NamedMeasurementPolar> subset = queue.front();
        queue.pop_front();
        ReferenceResult result = Run(settings, fixPoints, subset, assignments);
        // Sets leave the queue in order of falling size, so the first one solved has dropped the
        // fewest measurements.
        if (result.solved || assignments > settings.budget) {
            result.assignments = assignments;
            result.overBudget = assignments > settings.budget;
            return result;
        }
        if (static_cast<int>(subset.size()) > settings.minimum) {
            // Four measurements with a minimum of 2 give at most 1 + 4 + 12 runs, each pair
            // arising twice. Dropping the first measurement also changes the anchor.
            for (std::size_t i = 0; i < subset.size(); ++i) {
                std::vector<NamedMeasurementPolar> smaller = subset;
                smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(i));
                queue.push_back(smaller);
            }
        }
    }
    // The loop returns as soon as the budget is exceeded, so overBudget correctly keeps its
    // default of false here.
    ReferenceResult failed;
    failed.assignments = assignments;
    return failed;
}

} // namespace calculations_test
