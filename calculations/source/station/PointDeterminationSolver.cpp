/*
 * Searches for the pairings of measured points with fix points that a rigid motion can explain,
 * and ranks them. solve() turns the stored point lists into distances from the first measured
 * point, builds a candidate list for each remaining measurement id, and starts one Search for each
 * fix point that the anchor may have hit. Search extends a partial assignment level by level and
 * passes the complete ones to estimateTransformation(), which tries up to three fits that share
 * one TransformationEstimate record. Accepted pairings gather in a local list that replaces
 * m_Solutions only on success. Both point lists must be set before solve() is called.
 */
#include "station/PointDeterminationSolver.h"

#include "Utilities.h"
#include "station/PointSetMatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numeric>

namespace ORX {
namespace Calculations {

namespace {

// Metres, applied to x and y separately; the same value also limits how far an anchor distance may
// differ between measured and fix points.
constexpr double kDefaultToleranceDistance = 0.05;
constexpr double kDefaultToleranceHeight = 0.02;
// Degrees. The checks compare cosines, so setToleranceTilt() and the constructor convert it; 80
// degrees gives about 0.174.
constexpr double kDefaultToleranceTilt = 80.0;
constexpr int kDefaultMinFixPointMeasurements = 3;
constexpr double kDegreesToRadians = 3.141592653589793 / 180.0;

// The cut-off on pairwise distances allows for the rounding of the fitted rotation, which keeps
// distances to about 1e-15 of their length; this allowance lies far above that and far below any
// tolerance.
constexpr double kCutOffRounding = 1e-9;

Point3D ToPoint(const NamedPoint3D& p) {
    return Point3D(p.X(), p.Y(), p.Z());
}

double Distance(const NamedPoint3D& a, const NamedPoint3D& b) {
    return Utilities::distance3dBetween(ToPoint(a), ToPoint(b));
}

} // namespace

// The depth-first combination of the candidate lists for one fix point of the anchor.
class PointDeterminationSolver::Search {
public:
    // A fix point near the one tried for the anchor: index refers to m_FixPoints, and distance is
    // measured from the anchor's fix point.
    struct Neighbour {
        std::size_t index;
        double distance;
    };

    // One measured point other than the anchor with its candidate fix points; levels are visited
    // in ascending order of measurement id.
    struct Level {
        // Index into m_MeasuredPoints, and so also a row and column of the measured distance
        // matrix.
        std::size_t measured;
        std::vector<Neighbour> candidates;
    };

    // The solver, the counter, pairMeasured and the distance matrix are held by reference and must
    // outlive the search. m_Assigned takes its size from m_Levels rather than from the parameter,
    // which has been moved from by then; this relies on m_Levels being declared before m_Assigned.
    Search(const PointDeterminationSolver& solver, std::size_t anchorFix, std::vector<Level> levels,
           std::vector<std::size_t> levelOfPair, const std::vector<std::size_t>& pairMeasured,
           const Eigen::MatrixXd& measuredDistances, std::uint64_t& tested)
        : m_Solver(solver), m_nTested(tested), m_nAnchorFix(anchorFix), m_Levels(std::move(levels)),
          m_LevelOfPair(std::move(levelOfPair)), m_PairMeasured(pairMeasured),
          m_MeasuredDistances(measuredDistances), m_Assigned(m_Levels.size(), 0),
          m_dCutOff(distanceCutOff(solver.m_dToleranceDistance, solver.m_dToleranceHeight)) {}

    void run(std::vector<DeterminationSolution>& solutions) { descend(0, solutions); }

private:
    // Assigns one level per call and recurses, so the depth equals the number of levels. Nothing
    // has to be undone on return: the next candidate overwrites m_Assigned[level], and deeper
    // entries are not read until they have been set again.
    void descend(std::size_t level, std::vector<DeterminationSolution>& solutions) {
        // With no levels at all, when only the anchor id was measured, this holds at once and the
        // anchor is tested alone.
        if (level == m_Levels.size()) {
            test(solutions);
            return;
        }
        for (const Neighbour& candidate : m_Levels[level].candidates) {
            if (!fitsAssigned(level, candidate.index)) {
                continue;
            }
            m_Assigned[level] = candidate.index;
            descend(level + 1, solutions);
        }
    }

    // Whether the fix point, given to the measured point of the level, keeps every distance to the
    // points assigned on the levels above within the cut-off. The anchor needs no test: each
    // candidate keeps its distance from the anchor within the distance tolerance.
    bool fitsAssigned(std::size_t level, std::size_t fix) const {
        // A fix point already used above is not excluded by its index. Its fixed distance is then
        // zero, so it passes only if the two measured points themselves lie within the cut-off of
        // each other.
        const std::vector<NamedPoint3D>& fixPoints = m_Solver.m_FixPoints;
        for (std::size_t above = 0; above < level; ++above) {
            const double measured = m_MeasuredDistances(m_Levels[level].measured, m_Levels[above].measured);
            const double fixed = Distance(fixPoints[fix], fixPoints[m_Assigned[above]]);
            // The allowance grows with the length: at a measured distance of 100 m it adds about
            // 1e-7 m to the cut-off.
            if (std::fabs(measured - fixed) > m_dCutOff + kCutOffRounding * (1.0 + measured)) {
                return false;
            }
        }
        return true;
    }

    // Builds two parallel lists, the anchor first and then the pairs in the order of the measured
    // points, not of the levels. m_LevelOfPair translates between the two orders.
    void test(std::vector<DeterminationSolution>& solutions) {
        const PointDeterminationSolver& s = m_Solver;
        std::vector<NamedPoint3D> measured;
        std::vector<NamedPoint3D> fix;
        measured.reserve(m_PairMeasured.size() + 1);
        fix.reserve(m_PairMeasured.size() + 1);
        measured.push_back(s.m_MeasuredPoints.front());
        fix.push_back(s.m_FixPoints[m_nAnchorFix]);
        for (std::size_t pair = 0; pair < m_PairMeasured.size(); ++pair) {
            measured.push_back(s.m_MeasuredPoints[m_PairMeasured[pair]]);
            fix.push_back(s.m_FixPoints[m_Assigned[m_LevelOfPair[pair]]]);
        }
        // Counted before the estimate, so rejected assignments are included in the figure.
        ++m_nTested;
        const std::vector<NamedPoint3D> transformed = s.estimateTransformation(measured, fix);
        if (transformed.empty()) {
            return;
        }
        DeterminationSolution solution;
        for (std::size_t i = 0; i < transformed.size(); ++i) {
            // The estimate returns the points in input order, so index i still refers to the same
            // pair in both lists.
            solution.assignment.emplace(transformed[i], fix[i]);
        }
        solution.score[0] = score(solution.assignment);
        solutions.push_back(solution);
    }

    const PointDeterminationSolver& m_Solver;
    std::uint64_t& m_nTested;
    std::size_t m_nAnchorFix;
    std::vector<Level> m_Levels;
    // For every anchor distance (pair after the anchor's), the level that assigns its point.
    std::vector<std::size_t> m_LevelOfPair;
    // For each pair after the anchor's, the index of its measured point in m_MeasuredPoints.
    const std::vector<std::size_t>& m_PairMeasured;
    const Eigen::MatrixXd& m_MeasuredDistances;
    // Index of the chosen fix point by level; during the descent only the entries above the
    // current level are meaningful.
    std::vector<std::size_t> m_Assigned;
    double m_dCutOff;
};

// Starts with the same defaults that reset() restores, including the cosine, so
// checkTransformation() works before a setter has been called.
PointDeterminationSolver::PointDeterminationSolver()
    : m_dToleranceDistance(kDefaultToleranceDistance), m_dToleranceHeight(kDefaultToleranceHeight),
      m_dToleranceTilt(kDefaultToleranceTilt),
      m_dCosToleranceTilt(std::cos(kDefaultToleranceTilt * kDegreesToRadians)),
      m_nMinFixPointMeasurements(kDefaultMinFixPointMeasurements), m_nAssignmentsTested(0),
      m_dAssignmentsWithoutCutOff(0.0) {}

PointDeterminationSolver::~PointDeterminationSolver() = default;

void PointDeterminationSolver::reset() {
    m_FixPoints.clear();
    m_MeasuredPoints.clear();
    m_Solutions.clear();
    m_dToleranceDistance = kDefaultToleranceDistance;
    m_dToleranceHeight = kDefaultToleranceHeight;
    // Goes through the setter so that the angle and its stored cosine stay in step.
    setToleranceTilt(kDefaultToleranceTilt);
    m_nMinFixPointMeasurements = kDefaultMinFixPointMeasurements;
    m_nAssignmentsTested = 0;
    m_dAssignmentsWithoutCutOff = 0.0;
}

void PointDeterminationSolver::setToleranceTilt(double degrees) {
    m_dToleranceTilt = degrees;
    m_dCosToleranceTilt = std::cos(degrees * kDegreesToRadians);
}

double PointDeterminationSolver::distanceCutOff(double toleranceDistance, double toleranceHeight) {
    // With the defaults 0.05 and 0.02 this is 2 * sqrt(0.005 + 0.0004), about 0.147 m. The factor
    // 2 covers both end points deviating in opposite directions.
    return 2.0 * std::sqrt(2.0 * toleranceDistance * toleranceDistance + toleranceHeight * toleranceHeight);
}

// The keys must already be transformed into the frame of the fix points. A single entry with dx =
// 0.01, dy = 0.02 and dz = 0.01 scores 0.0001 + 0.0004 + 0.0002 = 0.0007.
double PointDeterminationSolver::score(const std::map<NamedPoint3D, NamedPoint3D>& assignment) {
    double sum = 0.0;
    for (const auto& entry : assignment) {
        const double dx = entry.first.X() - entry.second.X();
        const double dy = entry.first.Y() - entry.second.Y();
        const double dz = entry.first.Z() - entry.second.Z();
        sum += dx * dx + dy * dy + 2.0 * dz * dz;
    }
    return sum;
}

bool PointDeterminationSolver::solve() {
    // The figures are cleared before the early return, so after a refused call they read zero
    // while the earlier solutions remain.
    m_nAssignmentsTested = 0;
    m_dAssignmentsWithoutCutOff = 0.0;
    // Widened to a signed type so that a negative minimum compares as negative with the list sizes
    // instead of wrapping to a huge unsigned value.
    const long long minimum = m_nMinFixPointMeasurements;
    if (m_MeasuredPoints.empty() || minimum > static_cast<long long>(m_FixPoints.size()) ||
        minimum > static_cast<long long>(m_MeasuredPoints.size())) {
        return false;
    }
    const std::size_t n = m_MeasuredPoints.size();

    // Distances from the anchor to the other measured points (pairs after the anchor's), and the
    // reach around a fix point within which the anchor's partners must lie.
    const NamedPoint3D& anchor = m_MeasuredPoints.front();
    const std::wstring anchorId = anchor.Name();
    std::vector<PointDistance> anchorDistances;
    std::vector<std::size_t> pairMeasured;
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Compares ids rather than indices, which leaves out the anchor itself and anything else
        // that carries its id.
        if (m_MeasuredPoints[i].Name() == anchorId) {
            continue;
        }
        const double d = Distance(anchor, m_MeasuredPoints[i]);
        anchorDistances.push_back(PointDistance{anchorId, m_MeasuredPoints[i].Name(), d});
        pairMeasured.push_back(i);
        if (d > largest) {
            largest = d;
        }
    }
    // A candidate's distance from the anchor's fix point is below the largest anchor distance plus
    // one tolerance, so this radius loses none. With a largest distance of 10 m and a tolerance of
    // 0.05 m it is 10.1 m.
    const double reach = 2.0 * m_dToleranceDistance + largest;

    // The levels of the combination: one per measurement id after the anchor, ascending.
    std::map<std::wstring, std::size_t> levelOfId;
    // The map sorts the ids and keeps the first pair of a repeated id. If the pairs have the ids 3
    // and 2 in that order, levelPairs becomes {1, 0}: level 0 handles pair 1 (id 2) and level 1
    // handles pair 0 (id 3).
    for (std::size_t pair = 0; pair < anchorDistances.size(); ++pair) {
        levelOfId.emplace(anchorDistances[pair].toId, pair);
    }
    std::vector<std::size_t> levelPairs;
    for (const auto& entry : levelOfId) {
        levelPairs.push_back(entry.second);
    }
    std::vector<std::size_t> levelOfPair(anchorDistances.size());
    for (std::size_t pair = 0; pair < anchorDistances.size(); ++pair) {
        // The position of the id in the sorted map is its level number. Search::test() needs this
        // direction of the mapping to return from levels to pairs.
        levelOfPair[pair] = static_cast<std::size_t>(
            std::distance(levelOfId.begin(), levelOfId.find(anchorDistances[pair].toId)));
    }

    // Computed once for all anchors, because fitsAssigned() asks for the same measured distances
    // again in many branches of the search.
    Eigen::MatrixXd measuredDistances(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            measuredDistances(i, j) = Distance(m_MeasuredPoints[i], m_MeasuredPoints[j]);
        }
    }

    // The fix points the anchor may have hit, in ascending order of id (of equal ids the first in
    // the list whose neighbourhood is large enough).
    std::vector<std::size_t> byId(m_FixPoints.size());
    std::iota(byId.begin(), byId.end(), std::size_t(0));
    std::vector<std::wstring> fixIds;
    fixIds.reserve(m_FixPoints.size());
    for (const NamedPoint3D& p : m_FixPoints) {
        fixIds.push_back(p.Name());
    }
    // Sorting indices leaves m_FixPoints in its own order, and the stable sort keeps equal ids in
    // list order, side by side, as the lastTaken test below requires.
    std::stable_sort(byId.begin(), byId.end(),
                     [&fixIds](std::size_t a, std::size_t b) { return fixIds[a] < fixIds[b]; });

    std::vector<DeterminationSolution> found;
    // Points into fixIds, which must not be resized during the loop.
    const std::wstring* lastTaken = nullptr;
    for (const std::size_t fi : byId) {
        if (lastTaken != nullptr && *lastTaken == fixIds[fi]) {
            continue;
        }
        std::vector<Search::Neighbour> neighbours;
        for (std::size_t j = 0; j < m_FixPoints.size(); ++j) {
            if (fixIds[j] == fixIds[fi]) {
                continue;
            }
            const double d = Distance(m_FixPoints[fi], m_FixPoints[j]);
            // Collected once for this anchor position; each level below filters this shorter list
            // by its own anchor distance.
            if (d < reach) {
                neighbours.push_back(Search::Neighbour{j, d});
            }
        }
        if (neighbours.size() + 1 < n - 1) {
            continue;
        }
        // Set before the candidate lists are built, so a later entry with the same id is skipped
        // even if this one turns out to have an empty list.
        lastTaken = &fixIds[fi];

        std::vector<Search::Level> levels;
        bool complete = true;
        double combinations = 1.0;
        for (const std::size_t pair : levelPairs) {
            Search::Level level{pairMeasured[pair], {}};
            for (const Search::Neighbour& nb : neighbours) {
                // With a tolerance of 0.05 m and an anchor distance of 12.00 m, a neighbour at
                // 12.04 m qualifies and one at 12.06 m does not.
                if (std::fabs(nb.distance - anchorDistances[pair].distance) < m_dToleranceDistance) {
                    level.candidates.push_back(nb);
                }
            }
            // One measured point without a candidate rules out a complete assignment for this
            // anchor position, so the other levels need no work and nothing is added to the count
            // of combinations.
            if (level.candidates.empty()) {
                complete = false;
                break;
            }
            // Lists of 4, 2 and 5 candidates give 40 combinations.
            combinations *= static_cast<double>(level.candidates.size());
            levels.push_back(std::move(level));
        }
        if (!complete) {
            continue;
        }
        m_dAssignmentsWithoutCutOff += combinations;
        // The search is a temporary that ends with this statement, so its references to the local
        // vectors stay valid. Its results are appended to those of earlier anchors.
        Search(*this, fi, std::move(levels), levelOfPair, pairMeasured, measuredDistances,
               m_nAssignmentsTested)
            .run(found);
    }

    if (found.empty()) {
        return false;
    }
    // Stability keeps equal scores in the order found: by the anchor's fix id first, then by the
    // order of the depth-first search.
    std::stable_sort(found.begin(), found.end(),
                     [](const DeterminationSolution& a, const DeterminationSolution& b) {
                         return a.score[0] < b.score[0];
                     });
    m_Solutions = std::move(found);
    return true;
}

// --- The transformation estimate ----------------------------------------------------------------

std::vector<NamedPoint3D>
PointDeterminationSolver::estimateTransformation(const std::vector<NamedPoint3D>& measuredPoints,
                                                 const std::vector<NamedPoint3D>& fixPoints) const {
    // Returns an empty list, the same answer as for a rejected assignment, so callers see a single
    // form of failure.
    if (measuredPoints.empty() || measuredPoints.size() != fixPoints.size()) {
        return {};
    }
    const Eigen::Index n = static_cast<Eigen::Index>(measuredPoints.size());
    TransformationEstimate estimate;
    estimate.measuredPoints.resize(n, 3);
    estimate.fixPoints.resize(n, 3);
    for (Eigen::Index i = 0; i < n; ++i) {
        const NamedPoint3D& a = measuredPoints[static_cast<std::size_t>(i)];
        const NamedPoint3D& f = fixPoints[static_cast<std::size_t>(i)];
        estimate.measuredPoints.row(i) << a.X(), a.Y(), a.Z();
        estimate.fixPoints.row(i) << f.X(), f.Y(), f.Z();
    }

    int code = fitRigid(estimate);
    // Only an excessive tilt leads to the levelled fits. If the free fit misses a point, the
    // assignment is rejected straight away.
    if (code == TiltExceeded) {
        code = fitLevelled(estimate);
        // The levelled rotation has 1 in its vertical entry, which no cosine exceeds, so a refusal
        // here means that a point was missed.
        if (code != Accepted) {
            code = fitLevelledTiltCorrected(estimate);
        }
    }
    if (code != Accepted) {
        return {};
    }
    std::vector<NamedPoint3D> transformed;
    transformed.reserve(measuredPoints.size());
    for (Eigen::Index i = 0; i < n; ++i) {
        // transformedPoints was filled by the last check, which is the one that accepted.
        const auto row = estimate.transformedPoints.row(i);
        transformed.emplace_back(measuredPoints[static_cast<std::size_t>(i)].Name(),
                                 Point3D(row(0), row(1), row(2)));
    }
    return transformed;
}

int PointDeterminationSolver::fitRigid(TransformationEstimate& estimate) const {
    // The matcher expects one point per column while the record holds one per row, hence the
    // transposes. If it yields NaN, the comparisons in checkTransformation() fail and the result
    // is PointMissed.
    const PointSetMatcher matcher(estimate.measuredPoints.transpose(), estimate.fixPoints.transpose());
    estimate.rotation = matcher.rotation();
    estimate.translation = matcher.translation();
    return checkTransformation(estimate);
}

// Fits only a turn about the vertical axis, from the plan coordinates relative to the centroids.
// Heights affect the translation alone, as the difference of the mean heights.
int PointDeterminationSolver::fitLevelled(TransformationEstimate& estimate) const {
    const Eigen::RowVector3d centroidA = estimate.measuredPoints.colwise().mean();
    const Eigen::RowVector3d centroidF = estimate.fixPoints.colwise().mean();
    const Eigen::MatrixXd planA = (estimate.measuredPoints.rowwise() - centroidA).leftCols<2>().transpose();
    const Eigen::MatrixXd planF = (estimate.fixPoints.rowwise() - centroidF).leftCols<2>().transpose();
    const PointSetMatcher matcher(planA, planF);
    // Clears the tilted rotation left by fitRigid(); the 2 x 2 plan rotation then fills the upper
    // left corner, and the vertical axis maps to itself.
    estimate.rotation.setIdentity();
    estimate.rotation.topLeftCorner<2, 2>() = matcher.rotation();
    // Derived from the spatial centroids, since the matcher saw only centred plan coordinates and
    // its own translation has no height.
    estimate.translation = centroidF.transpose() - estimate.rotation * centroidA.transpose();
    return checkTransformation(estimate);
}

int PointDeterminationSolver::fitLevelledTiltCorrected(TransformationEstimate& estimate) const {
    const Eigen::RowVector3d centroidA = estimate.measuredPoints.colwise().mean();
    const Eigen::RowVector3d centroidF = estimate.fixPoints.colwise().mean();
    const Eigen::MatrixX3d reducedF = estimate.fixPoints.rowwise() - centroidF;
    // Points are rows here, so turning them by R means multiplying by the transpose of R from the
    // right.
    const Eigen::MatrixX3d turned =
        (estimate.measuredPoints.rowwise() - centroidA) * estimate.rotation.transpose();

    // The measured point farthest from the centroid (the first on ties).
    Eigen::Index farthest = 0;
    // The farthest point gives the best-defined direction, as a given offset turns a long arm by a
    // smaller angle than a short one.
    double largest = turned.row(0).squaredNorm();
    for (Eigen::Index i = 1; i < turned.rows(); ++i) {
        const double squared = turned.row(i).squaredNorm();
        if (squared > largest) {
            largest = squared;
            farthest = i;
        }
    }
    Eigen::Matrix3d correction;
    if (!alignmentRotation(turned.row(farthest).transpose(), reducedF.row(farthest).transpose(),
                           correction)) {
        // Without a defined axis there is no correction to apply, and the levelled fit has already
        // missed a point.
        return PointMissed;
    }
    // The correction acts on points that are already levelled, so it stands on the left. The
    // translation must then be recomputed so that the centroids coincide again.
    estimate.rotation = correction * estimate.rotation;
    estimate.translation = centroidF.transpose() - estimate.rotation * centroidA.transpose();
    return checkTransformation(estimate);
}

int PointDeterminationSolver::checkTransformation(TransformationEstimate& estimate) const {
    estimate.transformedPoints = (estimate.measuredPoints * estimate.rotation.transpose()).rowwise() +
                                 estimate.translation.transpose();
    for (Eigen::Index i = 0; i < estimate.transformedPoints.rows(); ++i) {
        const Eigen::RowVector3d d = estimate.transformedPoints.row(i) - estimate.fixPoints.row(i);
        // Written as a test for inside, so that a NaN difference counts as a miss. Points are
        // checked before the tilt, which is why TiltExceeded implies that they all fit.
        const bool inside = std::fabs(d(0)) < m_dToleranceDistance &&
                            std::fabs(d(1)) < m_dToleranceDistance && std::fabs(d(2)) < m_dToleranceHeight;
        if (!inside) {
            return PointMissed;
        }
    }
    // Row 3, column 3: the cosine of the angle between the turned local vertical and the vertical.
    return estimate.rotation(2, 2) >= m_dCosToleranceTilt ? Accepted : TiltExceeded;
}

// The lengths of the vectors do not matter: from (1, 0, 0) to (0, 2, 0) the normal is (0, 0, 2)
// and the cosine 0, giving a quarter turn about the z axis.
bool PointDeterminationSolver::alignmentRotation(const Eigen::Vector3d& from, const Eigen::Vector3d& to,
                                                 Eigen::Matrix3d& rotation) {
    const Eigen::Vector3d normal = from.cross(to);
    const double length = normal.norm();
    if (!(length > 0.0) || !std::isfinite(length)) {
        return false;
    }
    const double cosine = to.dot(from) / (to.norm() * from.norm());
    // Rounding can push the quotient slightly past 1 for nearly parallel vectors, where acos would
    // return NaN. The negated form also rejects a cosine that is NaN itself.
    if (!(cosine >= -1.0 && cosine <= 1.0)) {
        return false;
    }
    rotation = Eigen::AngleAxisd(std::acos(cosine), normal / length).toRotationMatrix();
    return true;
}

} // namespace Calculations
} // namespace ORX
