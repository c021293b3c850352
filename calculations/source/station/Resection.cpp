// The exported resection: a handle that forwards to its implementation and lets no exception out
// (a failure to allocate or to write the diagnostic text gives false).

#include "Resection.h"

#include "station/ResectionImpl.h"

namespace ORX {
namespace Calculations {

// The handle creates its implementation at once, so the forwarding methods need no null check.
Resection::Resection() : m_pImpl(new ResectionImpl()) {}

Resection::~Resection() = default;

ResectionImpl* Resection::impl() const {
    return m_pImpl.get();
}

// Forwards without a guard, unlike the adding and calculating methods below, which turn exceptions
// into false.
void Resection::reset() {
    impl()->reset();
}

int Resection::getNumFixpoints() const {
    return impl()->getNumFixpoints();
}

int Resection::getNumFixPointMeasurements() const {
    return impl()->getNumFixPointMeasurements();
}

bool Resection::addFixPoint(const std::wstring& id, double x, double y, double z) {
    try {
        return impl()->addFixPoint(id, x, y, z);
    } catch (...) {
        // The caller gets the same false as for an empty id and cannot tell the two causes apart.
        return false;
    }
}

bool Resection::addMeasurement(const std::wstring& id, double horAngle, double verAngle, double slopeDist) {
    try {
        return impl()->addMeasurement(id, horAngle, verAngle, slopeDist);
    } catch (...) {
        return false;
    }
}

// The implementation writes the eight outputs only as its last step, so they keep their values
// when the result is false, including after an exception.
bool Resection::calculateResectionHelmert2d(double& x, double& y, double& z, double& orientation,
                                            double& sigmaX, double& sigmaY, double& sigmaZ,
                                            double& sigmaOrientation) {
    try {
        return impl()->calculateResectionHelmert2d(x, y, z, orientation, sigmaX, sigmaY, sigmaZ,
                                                   sigmaOrientation);
    } catch (...) {
        return false;
    }
}

// Besides allocation, the diagnostic stream can throw here if its exceptions are enabled. That
// ends the adjustment with false, before an output has been written.
bool Resection::calculateResectionHelmert3d(double& x, double& y, double& z, double& orientation,
                                            double& sigmaX, double& sigmaY, double& sigmaZ,
                                            double& sigmaOrientation) {
    try {
        return impl()->calculateResectionHelmert3d(x, y, z, orientation, sigmaX, sigmaY, sigmaZ,
                                                   sigmaOrientation);
    } catch (...) {
        return false;
    }
}

} // namespace Calculations
} // namespace ORX
