/*
 * Determines the position and orientation of an instrument from polar measurements to known
 * points. Measurements and fix points are stored by id, and collectPointPairs() joins them into
 * local and fixed coordinates. computeHelmert2d() solves the plan part in closed form and takes
 * the height from the mean difference. The spatial variant starts from that result and refines
 * seven parameters by repeated linearised least squares. Both variants assemble their results
 * completely and check that they are finite before writing the caller's outputs.
 */
#include "station/ResectionImpl.h"

#include "Utilities.h"

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iostream>
#include <iterator>

namespace ORX {
namespace Calculations {

namespace {

// Three pairs are the fewest that leave a redundancy: 2 * 3 - 4 = 2 in the plan fit and 3 * 3 - 7
// = 2 in the spatial one. Two pairs would make the plan fit divide by zero.
constexpr std::size_t kMinimumPairs = 3;
// Below this spread of the local points in plan (metres squared) no orientation is defined.
constexpr double kSmallestPlanSpread = 1e-10;
// The adjustment stops when the translations and the rotations change by less than this...
constexpr double kConverged = 1e-6;
// ... or after this many passes and one more.
constexpr int kPassLimit = 100;
// A correction that would bring the scale down to this value or below is not applied, which keeps
// the scale positive.
constexpr double kSmallestScale = 1e-15;
constexpr double kOneThird = 1.0 / 3.0;
// A normal matrix whose equilibrated form has a reciprocal condition below this is singular: the
// geometry leaves a parameter undetermined.
constexpr double kSingular = 1e-12;

template <typename Values> bool AllFinite(const Values& values) {
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

// The eight results of a resection, written to the outputs only as a whole.
struct StationResult {
    std::array<double, 8> values;

    // The index order is fixed by the two places that fill values: position, orientation, then the
    // four standard deviations in the same sequence.
    void writeTo(double& x, double& y, double& z, double& orientation, double& sigmaX, double& sigmaY,
                 double& sigmaZ, double& sigmaOrientation) const {
        x = values[0];
        y = values[1];
        z = values[2];
        orientation = values[3];
        sigmaX = values[4];
        sigmaY = values[5];
        sigmaZ = values[6];
        sigmaOrientation = values[7];
    }
};

// The pairs of a resection and the results of their plan fit.
struct PlanFit {
    std::vector<Point3D> local;
    std::vector<Point3D> fix;
    Point3D station;
    double kappa = 0.0;
    double scale = 0.0;
    Point3D sigma;
    double sigmaKappa = 0.0;
    double sigmaRotation = 0.0;

    // Collects the pairs and fits them in one step. The pairs stay in local and fix, so the
    // spatial adjustment works on the same ones.
    bool run(const ResectionImpl& resection) {
        resection.collectPointPairs(local, fix);
        return ResectionImpl::computeHelmert2d(local, fix, station, kappa, scale, sigma, sigmaKappa,
                                               sigmaRotation);
    }
};

// The seven parameters of the spatial similarity transformation T = t + m R p, with
// R = R3(kappa) R2(phi) R1(omega), in the order of the design matrix's columns.
struct Helmert3dParameters {
    // adjustHelmert3d() adds correction(0) to correction(6) to these members in this order. The
    // angles are in radians.
    double tx;
    double ty;
    double tz;
    double omega;
    double phi;
    double kappa;
    double m;
};

// Turns the axes rather than the point: a quarter turn takes (0, 1, 0) to (0, 0, -1). The
// derivative functions must keep the same sign convention.
Eigen::Matrix3d R1(double omega) {
    const double c = std::cos(omega);
    const double s = std::sin(omega);
    Eigen::Matrix3d r;
    r << 1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c;
    return r;
}

// Element by element derivative of R1; the constant first row and column become zero, so the
// result is not a rotation.
Eigen::Matrix3d R1Derivative(double omega) {
    const double c = std::cos(omega);
    const double s = std::sin(omega);
    Eigen::Matrix3d r;
    r << 0.0, 0.0, 0.0, 0.0, -s, c, 0.0, -c, -s;
    return r;
}

// With the same convention a quarter turn takes (1, 0, 0) to (0, 0, 1).
Eigen::Matrix3d R2(double phi) {
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    Eigen::Matrix3d r;
    r << c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c;
    return r;
}

Eigen::Matrix3d R2Derivative(double phi) {
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    Eigen::Matrix3d r;
    r << -s, 0.0, -c, 0.0, 0.0, 0.0, c, 0.0, -s;
    return r;
}

// A quarter turn takes (1, 0, 0) to (0, -1, 0). This agrees with the plan fit, whose kappa can
// therefore serve as a starting value without a change of sign.
Eigen::Matrix3d R3(double kappa) {
    const double c = std::cos(kappa);
    const double s = std::sin(kappa);
    Eigen::Matrix3d r;
    r << c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0;
    return r;
}

Eigen::Matrix3d R3Derivative(double kappa) {
    const double c = std::cos(kappa);
    const double s = std::sin(kappa);
    Eigen::Matrix3d r;
    r << -s, c, 0.0, -c, -s, 0.0, 0.0, 0.0, 0.0;
    return r;
}

Eigen::Vector3d ToVector(const Point3D& p) {
    return Eigen::Vector3d(p.x, p.y, p.z);
}

// The fix points minus the transformed local points, one pair a row.
Eigen::MatrixXd Differences(const std::vector<Point3D>& local, const std::vector<Point3D>& fix,
                            const Helmert3dParameters& p) {
    const Eigen::Matrix3d r = R3(p.kappa) * R2(p.phi) * R1(p.omega);
    const Eigen::Vector3d t(p.tx, p.ty, p.tz);
    Eigen::MatrixXd d(static_cast<Eigen::Index>(local.size()), 3);
    for (std::size_t i = 0; i < local.size(); ++i) {
        d.row(static_cast<Eigen::Index>(i)) =
            (ToVector(fix[i]) - (t + p.m * r * ToVector(local[i]))).transpose();
    }
    return d;
}

// Whether the normal matrix can be inverted: finite, a positive diagonal, and well conditioned
// once its rows and columns are scaled to a unit diagonal (the parameters differ in their units).
bool Invertible(const Eigen::MatrixXd& normal) {
    if (!normal.allFinite()) {
        return false;
    }
    const Eigen::VectorXd diagonal = normal.diagonal();
    if (!(diagonal.minCoeff() > 0.0)) {
        return false;
    }
    // Each entry is divided by the roots of its two diagonal entries: with diagonal 4 and 9 an
    // off-diagonal 2 becomes 2 / (2 * 3) = 0.333. The positive diagonal checked above makes the
    // roots and their inverses valid.
    const Eigen::VectorXd scale = diagonal.cwiseSqrt().cwiseInverse();
    const Eigen::MatrixXd equilibrated = scale.asDiagonal() * normal * scale.asDiagonal();
    // The condition is estimated from the factorisation; the negated sense of the comparison
    // matters little, but a NaN estimate would count as not invertible.
    return equilibrated.partialPivLu().rcond() > kSingular;
}

} // namespace

// Diagnostics go to standard output by default; adjustHelmert3d() writes nothing while the pointer
// is null.
ResectionImpl::ResectionImpl() : m_pDiagnostics(&std::cout) {}

ResectionImpl::~ResectionImpl() = default;

// Clears the data only; the diagnostic stream stays as it was set.
void ResectionImpl::reset() {
    m_FixPoints.clear();
    m_Measurements.clear();
}

// Counts single measurements, not ids, and includes those whose id has no fix point.
int ResectionImpl::getNumFixPointMeasurements() const {
    std::size_t count = 0;
    for (const auto& entry : m_Measurements) {
        count += entry.second.size();
    }
    return static_cast<int>(count);
}

bool ResectionImpl::addFixPoint(const std::wstring& id, double x, double y, double z) {
    if (id.empty()) {
        return false;
    }
    // A repeated id replaces the earlier coordinates, whereas repeated measurements of one id are
    // all kept.
    m_FixPoints[id] = Point3D(x, y, z);
    return true;
}

bool ResectionImpl::addMeasurement(const std::wstring& id, double horAngle, double verAngle,
                                   double slopeDist) {
    if (id.empty()) {
        return false;
    }
    m_Measurements[id].emplace_back(horAngle, verAngle, slopeDist);
    return true;
}

// Pairs follow the id order of the measurements. Three measurements of one point give three pairs
// with the same fix coordinates, so that point weighs three times as much in the fits.
void ResectionImpl::collectPointPairs(std::vector<Point3D>& localPoints,
                                      std::vector<Point3D>& fixPoints) const {
    localPoints.clear();
    fixPoints.clear();
    for (const auto& entry : m_Measurements) {
        const auto fix = m_FixPoints.find(entry.first);
        if (fix == m_FixPoints.end()) {
            continue;
        }
        for (const MeasurementPolar& m : entry.second) {
            localPoints.push_back(Utilities::convertToLocalCoordinates(m));
            fixPoints.push_back(fix->second);
        }
    }
}

// Fits X = X0 + a x + b y and Y = Y0 + a y - b x, where a and b are the scale times the cosine and
// sine of the orientation. The outputs are assigned only after all checks have passed.
bool ResectionImpl::computeHelmert2d(const std::vector<Point3D>& localPoints,
                                     const std::vector<Point3D>& fixPoints, Point3D& station,
                                     double& orientation, double& scale, Point3D& sigma,
                                     double& sigmaOrientation, double& sigmaRotation) {
    const std::size_t n = localPoints.size();
    if (n < kMinimumPairs || fixPoints.size() != n) {
        return false;
    }
    const Point3D c = Utilities::averageCordinates(localPoints);
    const Point3D C = Utilities::averageCordinates(fixPoints);

    double sxx = 0.0;
    double syy = 0.0;
    double sxX = 0.0;
    double syY = 0.0;
    double syX = 0.0;
    double sxY = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = localPoints[i].x - c.x;
        const double dy = localPoints[i].y - c.y;
        sxx += dx * dx;
        syy += dy * dy;
        // The fix coordinates need not be reduced to their centroid: the reduced local coordinates
        // sum to zero, so a constant shift of the fix points cancels.
        sxX += fixPoints[i].x * dx;
        syY += fixPoints[i].y * dy;
        syX += fixPoints[i].x * dy;
        sxY += fixPoints[i].y * dx;
    }
    const double d = sxx + syy;
    // Fails when the local points practically coincide in plan, and, through the negated form,
    // when the spread is NaN.
    if (!(d >= kSmallestPlanSpread)) {
        return false;
    }
    // If the fix points are the local ones with X = y and Y = -x, the sums give a = 0 and b = 1,
    // hence a scale of 1 and an orientation of pi / 2.
    const double a = (sxX + syY) / d;
    const double b = (syX - sxY) / d;

    double svv = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = localPoints[i].x - c.x;
        const double dy = localPoints[i].y - c.y;
        const double vx = C.x + a * dx + b * dy - fixPoints[i].x;
        const double vy = C.y + a * dy - b * dx - fixPoints[i].y;
        svv += vx * vx + vy * vy;
    }
    const double count = static_cast<double>(n);
    // Two coordinates per pair minus the four unknowns: with three pairs the sum of squares is
    // divided by 2.
    const double s0 = std::sqrt(svv / (2.0 * count - 4.0));

    // The image of the local origin, where the instrument stands. The height is a plain shift
    // between the mean heights, to which the scale is not applied.
    const Point3D origin(C.x - a * c.x - b * c.y, C.y - a * c.y + b * c.x, C.z - c.z);
    const double sigmaXY = s0 * std::sqrt(1.0 / count);
    const double m = std::sqrt(a * a + b * b);
    const double sab = s0 * std::sqrt(1.0 / d);
    double kappa = std::atan2(b, a);
    Utilities::angleAsZeroToTwoPi(kappa);
    // The uncertainty of a and b across the direction, divided by the scale, becomes an angle in
    // radians. A scale of zero gives infinity or NaN here, which the finite check below rejects.
    const double sk = sab / m;

    double heightResiduals = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        heightResiduals += std::fabs(fixPoints[i].z - (origin.z + localPoints[i].z));
    }
    // The mean absolute height residual, not a root mean square: residuals of 0.01, -0.02 and 0.01
    // give 0.04 / 3, about 0.013.
    const double sz = (1.0 / count) * heightResiduals;

    if (!AllFinite(
            std::initializer_list<double>{origin.x, origin.y, origin.z, kappa, m, sigmaXY, sz, sk, sab})) {
        return false;
    }
    station = origin;
    orientation = kappa;
    scale = m;
    sigma = Point3D(sigmaXY, sigmaXY, sz);
    sigmaOrientation = sk;
    sigmaRotation = sab;
    return true;
}

bool ResectionImpl::calculateResectionHelmert2d(double& x, double& y, double& z, double& orientation,
                                                double& sigmaX, double& sigmaY, double& sigmaZ,
                                                double& sigmaOrientation) {
    PlanFit fit;
    // The scale and sigmaRotation are computed by the fit too, but are not passed on to the
    // caller.
    if (!fit.run(*this)) {
        return false;
    }
    const StationResult result{{fit.station.x, fit.station.y, fit.station.z, fit.kappa, fit.sigma.x,
                                fit.sigma.y, fit.sigma.z, fit.sigmaKappa}};
    result.writeTo(x, y, z, orientation, sigmaX, sigmaY, sigmaZ, sigmaOrientation);
    return true;
}

bool ResectionImpl::calculateResectionHelmert3d(double& x, double& y, double& z, double& orientation,
                                                double& sigmaX, double& sigmaY, double& sigmaZ,
                                                double& sigmaOrientation) {
    // Counts distinct ids, so three measurements of a single point do not suffice. Whether the ids
    // match each other shows only in the plan fit, which counts the pairs.
    if (m_FixPoints.size() < kMinimumPairs || m_Measurements.size() < kMinimumPairs) {
        return false;
    }
    return adjustHelmert3d(x, y, z, orientation, sigmaX, sigmaY, sigmaZ, sigmaOrientation);
}

bool ResectionImpl::adjustHelmert3d(double& x, double& y, double& z, double& orientation, double& sigmaX,
                                    double& sigmaY, double& sigmaZ, double& sigmaOrientation) {
    PlanFit fit;
    if (!fit.run(*this)) {
        return false;
    }
    // The two tilt angles start at zero, so the iteration sets out from a level instrument; the
    // other five values come from the plan fit.
    Helmert3dParameters p{fit.station.x, fit.station.y, fit.station.z, 0.0, 0.0, fit.kappa, fit.scale};
    const std::vector<Point3D>& local = fit.local;
    const std::vector<Point3D>& fix = fit.fix;

    const auto write = [this](const auto& item) {
        if (m_pDiagnostics != nullptr) {
            *m_pDiagnostics << item << std::endl << std::endl;
        }
    };
    const Eigen::Index n = static_cast<Eigen::Index>(local.size());
    const Eigen::Index rows = 3 * n;
    // Three rows for each pair and one column for each parameter: four pairs give a 12 x 7 matrix.
    // Both arrays are reused and refilled on each pass.
    Eigen::MatrixXd a(rows, 7);
    Eigen::VectorXd l(rows);
    Eigen::MatrixXd kxx;
    int passes = 0;
    while (true) {
        const Eigen::Matrix3d r1 = R1(p.omega);
        const Eigen::Matrix3d r2 = R2(p.phi);
        const Eigen::Matrix3d r3 = R3(p.kappa);
        const Eigen::Matrix3d r = r3 * r2 * r1;
        // For each angle only its own factor is replaced by the derivative, and the order of the
        // product must stay that of r.
        const Eigen::Matrix3d dOmega = r3 * r2 * R1Derivative(p.omega);
        const Eigen::Matrix3d dPhi = r3 * R2Derivative(p.phi) * r1;
        const Eigen::Matrix3d dKappa = R3Derivative(p.kappa) * r2 * r1;
        const Eigen::Vector3d t(p.tx, p.ty, p.tz);

        // Rows of the negated derivatives of the transformed points; misclosures fix - transformed.
        a.setZero();
        for (Eigen::Index i = 0; i < n; ++i) {
            const Eigen::Vector3d local_i = ToVector(local[static_cast<std::size_t>(i)]);
            const Eigen::Vector3d turned = r * local_i;
            // The signs are negative because the rows differentiate fix minus transformed, in
            // which the parameters enter with a minus.
            a.block<3, 3>(3 * i, 0) = -Eigen::Matrix3d::Identity();
            a.block<3, 1>(3 * i, 3) = -p.m * (dOmega * local_i);
            a.block<3, 1>(3 * i, 4) = -p.m * (dPhi * local_i);
            a.block<3, 1>(3 * i, 5) = -p.m * (dKappa * local_i);
            // The derivative with respect to the scale is the turned point itself, without the
            // factor m.
            a.block<3, 1>(3 * i, 6) = -turned;
            l.segment<3>(3 * i) = ToVector(fix[static_cast<std::size_t>(i)]) - (t + p.m * turned);
        }
        write(a);
        write(l);
        // Computed minus observed.
        l = -l;
        // All observations have unit weight.
        const Eigen::MatrixXd w = Eigen::MatrixXd::Identity(rows, rows);
        write(w);

        const Eigen::MatrixXd normal = a.transpose() * w * a;
        // Fails, for instance, when the points lie on one line, since a turn about that line then
        // leaves the transformed points unchanged.
        if (!Invertible(normal)) {
            return false;
        }
        const Eigen::MatrixXd qxx = normal.partialPivLu().inverse();
        const Eigen::VectorXd correction = qxx * (a.transpose() * w * l);
        // The misclosures that the linearised model predicts after the correction; s0 below is
        // computed from these, not from a new transformation.
        const Eigen::VectorXd v = a * correction - l;
        write(v);
        // 3n coordinates minus seven unknowns is the redundancy, which is 2 for three pairs.
        const double s0 = std::sqrt(v.dot(w * v) / static_cast<double>(rows - 7));
        write(s0);
        write(qxx);
        kxx = s0 * s0 * qxx;
        write(kxx);
        // Checked before the parameters are touched, so a failed pass cannot feed NaN into the
        // next one.
        if (!correction.allFinite() || !std::isfinite(s0)) {
            return false;
        }

        // Root mean squares of the corrections of the translations and of the rotations.
        const double dT = std::sqrt(correction.head<3>().squaredNorm() * kOneThird);
        // Translations and rotations are judged separately because one is in metres and the other
        // in radians. The change of the scale does not enter the stop test.
        const double dR = std::sqrt(correction.segment<3>(3).squaredNorm() * kOneThird);
        p.tx += correction(0);
        p.ty += correction(1);
        p.tz += correction(2);
        p.omega += correction(3);
        p.phi += correction(4);
        p.kappa += correction(5);
        if (p.m + correction(6) > kSmallestScale) {
            p.m += correction(6);
        }
        ++passes;
        // The corrections have been added by now, so the final small ones are part of the result,
        // while kxx stems from the linearisation just before them.
        if ((dT < kConverged && dR < kConverged) || passes > kPassLimit) {
            break;
        }
    }
    write(Differences(local, fix, p));

    // Normalises a copy, as the iteration puts no bounds on kappa.
    double kappaOut = p.kappa;
    Utilities::angleAsZeroToTwoPi(kappaOut);
    // Diagonal entries 0, 1, 2 and 5 belong to the translations and kappa. Omega, phi and the
    // scale are adjusted as well but not returned.
    const StationResult result{{p.tx, p.ty, p.tz, kappaOut, std::sqrt(kxx(0, 0)), std::sqrt(kxx(1, 1)),
                                std::sqrt(kxx(2, 2)), std::sqrt(kxx(5, 5))}};
    // A negative variance would show up as NaN after the square root and end here, with the
    // outputs untouched.
    if (!AllFinite(result.values)) {
        return false;
    }
    result.writeTo(x, y, z, orientation, sigmaX, sigmaY, sigmaZ, sigmaOrientation);
    return true;
}

} // namespace Calculations
} // namespace ORX
