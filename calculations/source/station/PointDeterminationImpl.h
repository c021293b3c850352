#pragma once

// The body of PointDetermination (internal): the fix points and measurements by id, the settings,
// the solver, and the solutions of the last determination.

#include "CalculationTypes.h"
#include "station/PointDeterminationSolver.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ORX {
namespace Calculations {

class PointDeterminationImpl {
public:
    // One accepted assignment as the point determination keeps it: by measurement id, the fix
    // point assigned to it. The key also carries the polar form of the measured point after the
    // transformation, as seen from the fix-point frame's origin (kept, never read).
    struct DeterminationSolution {
        std::map<NamedMeasurementPolar, NamedPoint3D> assignment;
        std::array<double, 3> score{{0.0, 0.0, 0.0}};
    };

    PointDeterminationImpl();
    PointDeterminationImpl(const PointDeterminationImpl&) = delete;
    PointDeterminationImpl& operator=(const PointDeterminationImpl&) = delete;
    virtual ~PointDeterminationImpl();

    void reset();

    unsigned int getNumPoints() const { return static_cast<unsigned int>(m_FixPoints.size()); }
    unsigned int getNumMeasurements() const { return static_cast<unsigned int>(m_Measurements.size()); }
    bool addPoint(const std::wstring& id, double x, double y, double z);
    bool addMeasurement(const std::wstring& id, double horAngle, double verAngle, double slopeDist);

    void setToleranceDistanceDifference(double tolerance);
    void setToleranceHeightDifference(double tolerance);
    void setToleranceTilt(double degrees);
    double getToleranceDistanceDifference() const { return m_dToleranceDistance; }
    double getToleranceHeightDifference() const { return m_dToleranceHeight; }
    double getToleranceTilt() const { return m_dToleranceTilt; }
    void setMinNumberOfFixPointMeasurementsRequired(int count);
    int getMinNumberOfFixPointMeasurementsRequired() const { return m_nMinFixPointMeasurements; }

    bool determineMeasuredPointsStrict();
    bool determineMeasuredPointsRobust();

    std::wstring getFixPointIdForMeasurementId(const std::wstring& measurementId) const;
    bool isBestSolutionSignificantlyBetter() const;

    // Best first.
    const std::vector<DeterminationSolution>& solutions() const { return m_Solutions; }
    // The assignments handed to the estimate over all solver runs of the last determination.
    std::uint64_t assignmentsTested() const { return m_nAssignmentsTested; }

    // The solver's solutions in the form kept here, in the solver's order.
    static std::vector<DeterminationSolution>
    collectSolutions(const std::vector<PointDeterminationSolver::DeterminationSolution>& solverSolutions);
    // The significance test on a solution list (for a determination that holds fix points).
    static bool isSignificantlyBetter(const std::vector<DeterminationSolution>& solutions);

private:
    // One solver run on the measurements at these positions of the list, in list order.
    bool runSolver(const std::vector<std::size_t>& measurementIndices);
    void takeSolverDefaults();

    std::unique_ptr<PointDeterminationSolver> m_pSolver;
    std::vector<NamedPoint3D> m_FixPoints;
    std::vector<NamedMeasurementPolar> m_Measurements;
    std::vector<DeterminationSolution> m_Solutions;
    double m_dToleranceDistance;
    double m_dToleranceHeight;
    double m_dToleranceTilt;
    int m_nMinFixPointMeasurements;
    std::uint64_t m_nAssignmentsTested;
};

} // namespace Calculations
} // namespace ORX
