#pragma once

// Free-station resection: where does the instrument stand, and how is its horizontal circle
// oriented, given polar measurements to fix points of known coordinates? A measurement belongs to
// the fix point with the same id; a fix point may have no measurement, an id several.
//
// Results of both methods, in argument order: station x (east), y (north), z (height) in metres;
// the orientation in radians in [0, 2pi) (a target seen at horizontal angle Hz lies at bearing
// Hz + orientation, clockwise from north); the standard deviations of x, y and z in metres and of
// the orientation in radians.
//   2-D: a four-parameter similarity fit in plan, the height as mean fix-point height minus mean
//        measured height difference; the z accuracy is the mean absolute height residual.
//   3-D: a seven-parameter spatial similarity adjustment, iterated from the 2-D result; the
//        accuracies come from its covariance matrix. It writes its matrices as diagnostic text.
// Both return false, leaving the outputs as they were, for fewer than three pairs or a geometry
// that determines no station (all measured points at one place in plan, all on one line in 3-D,
// values that are not finite). The scale is estimated but not returned.
//
// No method throws.

#include "CalculationsApi.h"

#include <memory>
#include <string>

namespace ORX {
namespace Calculations {

class ResectionImpl;

class CALCULATIONS_API Resection {
public:
    Resection();
    Resection(const Resection&) = delete;
    Resection& operator=(const Resection&) = delete;
    virtual ~Resection();

    // Removes all fix points and measurements.
    void reset();

    // The number of fix-point ids, and of measurements over all ids.
    int getNumFixpoints() const;
    int getNumFixPointMeasurements() const;

    // False, and nothing stored, for an empty id. A fix point replaces the coordinates its id had;
    // a measurement is appended to the ones of its id.
    bool addFixPoint(const std::wstring& id, double x, double y, double z);
    bool addMeasurement(const std::wstring& id, double horAngle, double verAngle, double slopeDist);

    bool calculateResectionHelmert2d(double& x, double& y, double& z, double& orientation, double& sigmaX,
                                     double& sigmaY, double& sigmaZ, double& sigmaOrientation);
    bool calculateResectionHelmert3d(double& x, double& y, double& z, double& orientation, double& sigmaX,
                                     double& sigmaY, double& sigmaZ, double& sigmaOrientation);

private:
    ResectionImpl* impl() const;

    std::unique_ptr<ResectionImpl> m_pImpl;
};

} // namespace Calculations
} // namespace ORX
