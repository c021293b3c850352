#pragma once

// Synthetic station scenes for the point determination and resection tests: the polar measurement
// of a fix point from a station whose horizontal circle has the orientation kappa (a target at
// horizontal angle hz lies at bearing hz + kappa, clockwise from north), and the outputs of a
// resection.

#include "CalculationsTestSupport.h"

#include "CalculationTypes.h"
#include "Utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace calculations_test {

// The measurement of the target from the station; every distance times the scale.
inline ORX::Calculations::MeasurementPolar Measure(const ORX::Calculations::Point3D& station, double kappa,
                                                   const ORX::Calculations::Point3D& target,
                                                   double scale = 1.0) {
    const double dx = target.x - station.x;
    const double dy = target.y - station.y;
    const double dz = target.z - station.z;
    double hz = std::atan2(dx, dy) - kappa;
    hz = std::fmod(hz + 8.0 * 3.141592653589793, 2.0 * 3.141592653589793);
    const double v = std::atan2(std::hypot(dx, dy), dz);
    return ORX::Calculations::MeasurementPolar(hz, v, scale * std::sqrt(dx * dx + dy * dy + dz * dz));
}

// The same measurement from an instrument whose vertical axis leans by the tilt (radians) about its
// local x axis.
inline ORX::Calculations::MeasurementPolar MeasureTilted(const ORX::Calculations::Point3D& station,
                                                         double kappa, double tilt,
                                                         const ORX::Calculations::Point3D& target) {
    const ORX::Calculations::Point3D p =
        ORX::Calculations::Utilities::convertToLocalCoordinates(Measure(station, kappa, target));
    const double c = std::cos(tilt);
    const double s = std::sin(tilt);
    return ORX::Calculations::Utilities::convertToPolarMeasurement(
        ORX::Calculations::Point3D(p.x, c * p.y + s * p.z, -s * p.y + c * p.z));
}

inline std::wstring Id(const wchar_t* prefix, int number) {
    return prefix + std::to_wstring(number);
}

// The difference of two angles folded into [-pi, pi].
inline double AngleDifference(double a, double b) {
    return std::remainder(a - b, 2.0 * kPi);
}

// The eight outputs of a resection, all set to a value no calculation gives, so that a refusal
// can be seen to leave them untouched.
template <typename ResectionType> struct ResectionOutputs {
    static constexpr double kUntouched = -12345.0;
    std::array<double, 8> v{
        {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}};

    bool calculate2d(ResectionType& r) {
        return r.calculateResectionHelmert2d(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
    bool calculate3d(ResectionType& r) {
        return r.calculateResectionHelmert3d(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
    bool untouched() const {
        return std::all_of(v.begin(), v.end(), [](double x) { return x == kUntouched; });
    }
};

// A random order of the items (Fisher-Yates on the seeded source).
template <typename T> void Shuffle(Random& random, std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::size_t j =
            std::min(i - 1, static_cast<std::size_t>(random.Uniform(0.0, static_cast<double>(i))));
        std::swap(items[i - 1], items[j]);
    }
}

} // namespace calculations_test
