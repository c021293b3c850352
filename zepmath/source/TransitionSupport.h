#pragma once

// Helpers shared by the transition curves (cubic parabola, clothoid, half-sine). Internal to the
// library: nothing here is exported.

#include "AxisRecords.h"

#include <cmath>
#include <limits>

ZEPLIB_NAMESPACE_BEGIN
namespace transition {

// Stands in for an infinite value wherever a divisor is exactly 0.
constexpr double kHuge = std::numeric_limits<double>::max();

// A foot search moves a trial length this far inside an end it reached,
constexpr double kEndInset = 0.0001;
// and ends once the point lies at most this far along the tangent from the trial point.
constexpr double kConverged = 0.0004;

// The vector turned into the tangent frame of the azimuth az: east is the distance along the
// tangent, north the offset to its left. (Turning by az + 3pi/2, taken as pi/2 + pi + az.)
inline CZCoordinate ToTangentFrame(CZCoordinate v, const CZAngle& az) {
    return v.Rotate(CZAngle(CZPidiv2) + CZAngle(CZPi) + az);
}

// A vector of the frame whose x axis has the azimuth az (y to its left) turned into the world.
inline CZCoordinate FromFrame(CZCoordinate v, const CZAngle& az) {
    return v.Rotate(CZAngle(CZPidiv2) - az);
}

// FromFrame for one azimuth and many vectors: the sine and cosine of the turn are taken once, the
// results are those of FromFrame.
class FromFixedFrame {
public:
    FromFixedFrame() = default;
    explicit FromFixedFrame(const CZAngle& az) {
        const CZAngle turn = CZAngle(CZPidiv2) - az;
        m_Sin = turn.Sin();
        m_Cos = turn.Cos();
    }
    CZCoordinate operator()(const CZCoordinate& v) const {
        const double x = v.X().Double();
        const double y = v.Y().Double();
        return CZCoordinate(x * m_Cos - y * m_Sin, x * m_Sin + y * m_Cos);
    }

private:
    double m_Sin = 0.0;
    double m_Cos = 1.0;
};

// The record a foot search writes into: the caller's, or a scratch one when the caller passed none.
class OutOrScratch {
public:
    explicit OutOrScratch(CAxisPointSpec* out) : m_Out(out != nullptr ? out : &m_Scratch) {}
    OutOrScratch(const OutOrScratch&) = delete;
    OutOrScratch& operator=(const OutOrScratch&) = delete;
    CAxisPointSpec* get() const { return m_Out; }

private:
    CAxisPointSpec m_Scratch;
    CAxisPointSpec* m_Out;
};

// The foot search of the transitions: from the first length, evaluate the point spec there
// (0.0001 m inside an end it reached), bring the point into its tangent frame and move the length
// by the distance along the tangent over a divisor that the offset decides. The search ends with
// OnElement once that distance is at most 0.0004 m, with NoResult after maxSteps steps or when
// the divisor is not positive (the point lies too far off). out holds the point spec of the last
// evaluated length, never of the corrected one. A NaN distance never counts as converged, so
// NaN input ends as at the step cap. evaluate(length, out) writes the point spec;
// divisor(|offset|) gives the divisor. steps, when given, receives the steps, evaluations the
// evaluations actually made.
//
// Each trial length follows from the one before alone, so a trial length met before starts a
// cycle that the search repeats unchanged until its step cap (a length held at an inset end, or
// two lengths taking turns): none of its evaluations ended the search the first time round, and
// none will. Such a search jumps ahead by whole cycles to the last one before the cap and runs
// out from there, with the steps, the result and the last evaluation of the search that runs to
// the cap. Repeats are found by comparing each trial length with one kept at the steps 1, 2, 4, 8,
// ... (a cycle is seen within about twice its start and its length).
template <class Evaluate, class Divisor>
TPointMathResult::Type SearchFoot(double first, double startLength, double endLength,
                                  const CZCoordinate& point, int maxSteps, Evaluate evaluate, Divisor divisor,
                                  CAxisPointSpec* out, int* steps, int* evaluations = nullptr) {
    const CZCoordinate p(point);
    const OutOrScratch trial(out);
    double length = first;
    int count = 0;
    int evaluated = 0;
    TPointMathResult::Type result = TPointMathResult::NoResult;
    // The kept trial length, the step it was kept at, and the step at which the next is kept.
    double kept = 0.0;
    int keptAt = -1;
    int keepAt = 1;
    bool cycleSkipped = false;
    for (;;) {
        if (length <= startLength) {
            length = startLength + kEndInset;
        }
        if (length >= endLength) {
            length = endLength - kEndInset;
        }
        if (!cycleSkipped && keptAt >= 0 && (length == kept || (std::isnan(length) && std::isnan(kept)))) {
            // The evaluation of the step count is that of the step keptAt: whole cycles ahead, the
            // same holds, up to the last cycle that ends before the cap.
            const int cycle = count - keptAt;
            count += (maxSteps - 1 - count) / cycle * cycle;
            cycleSkipped = true;
        } else if (count == keepAt) {
            kept = length;
            keptAt = count;
            keepAt *= 2;
        }
        evaluate(length, trial.get());
        ++evaluated;
        const CZCoordinate q = ToTangentFrame(p - trial.get()->m_Coordinate, trial.get()->m_Azimuth);
        const double along = q.East().Double();
        const double by = divisor(std::fabs(q.North().Double()));
        if (by <= 0.0) {
            break;
        }
        length += along / by;
        ++count;
        if (count >= maxSteps) {
            break;
        }
        if (std::fabs(along) <= kConverged) {
            result = TPointMathResult::OnElement;
            break;
        }
    }
    if (steps != nullptr) {
        *steps = count;
    }
    if (evaluations != nullptr) {
        *evaluations = evaluated;
    }
    return result;
}

// The divisor of the cubic parabola and the clothoid: 2, or 4 beyond 500 m off the tangent, 8
// beyond 1000 m; beyond 2000 m there is no foot (0).
inline double DampedDivisor(double offset) {
    if (offset > 2000.0) {
        return 0.0;
    }
    return offset > 1000.0 ? 8.0 : offset > 500.0 ? 4.0 : 2.0;
}

} // namespace transition
ZEPLIB_NAMESPACE_END
