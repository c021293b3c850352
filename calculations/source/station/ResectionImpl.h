#pragma once

// The body of Resection (internal): the fix points by id, the measurements by id, the pairing of
// the two, and the 2-D and 3-D Helmert resections.

#include "CalculationTypes.h"

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace ORX {
namespace Calculations {

class ResectionImpl {
public:
    ResectionImpl();
    ResectionImpl(const ResectionImpl&) = delete;
    ResectionImpl& operator=(const ResectionImpl&) = delete;
    virtual ~ResectionImpl();

    void reset();
    int getNumFixpoints() const { return static_cast<int>(m_FixPoints.size()); }
    int getNumFixPointMeasurements() const;
    bool addFixPoint(const std::wstring& id, double x, double y, double z);
    bool addMeasurement(const std::wstring& id, double horAngle, double verAngle, double slopeDist);

    // The outputs in the order of Resection's; untouched on false.
    bool calculateResectionHelmert2d(double& x, double& y, double& z, double& orientation, double& sigmaX,
                                     double& sigmaY, double& sigmaZ, double& sigmaOrientation);
    // Refuses fewer than three fix points or measurement ids, then adjusts.
    bool calculateResectionHelmert3d(double& x, double& y, double& z, double& orientation, double& sigmaX,
                                     double& sigmaY, double& sigmaZ, double& sigmaOrientation);
    // The iterated adjustment from the 2-D solution. Every pass writes, each item followed by two
    // line ends and a flush: the design matrix, the misclosures, the weights, the residuals, the
    // standard deviation of unit weight, the cofactor and the covariance matrix; after the last
    // pass the differences of the fix points from the transformed measured points, one pair a row.
    bool adjustHelmert3d(double& x, double& y, double& z, double& orientation, double& sigmaX, double& sigmaY,
                         double& sigmaZ, double& sigmaOrientation);

    // Where the 3-D adjustment writes its text: std::cout unless replaced; null writes nothing.
    void setDiagnosticStream(std::ostream* stream) { m_pDiagnostics = stream; }
    std::ostream* diagnosticStream() const { return m_pDiagnostics; }

    // For each measurement whose id has a fix point (ids ascending, measurements of one id in the
    // order added): its point in the instrument's local frame, and the fix point.
    void collectPointPairs(std::vector<Point3D>& localPoints, std::vector<Point3D>& fixPoints) const;

    // The plan similarity fit X = X0 + a x + b y, Y = Y0 - b x + a y (a = m cos k, b = m sin k) and
    // the height offset Z0 = mean(Z) - mean(z): the station, the orientation k in [0, 2pi), the
    // scale m, the accuracies (sx, sy, sz; sz the mean absolute height residual), the standard
    // deviation of k and of a and b. False, outputs untouched, for fewer than three pairs, pairs
    // whose local points lie at one place in plan (a spread below 1e-10 m^2), or results that are
    // not finite.
    static bool computeHelmert2d(const std::vector<Point3D>& localPoints,
                                 const std::vector<Point3D>& fixPoints, Point3D& station, double& orientation,
                                 double& scale, Point3D& sigma, double& sigmaOrientation,
                                 double& sigmaRotation);

private:
    std::map<std::wstring, Point3D> m_FixPoints;
    std::map<std::wstring, std::vector<MeasurementPolar>> m_Measurements;
    std::ostream* m_pDiagnostics;
};

} // namespace Calculations
} // namespace ORX
