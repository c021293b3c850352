/*
 * Merges two face measurements by turning face two into face one, averaging, and deriving the
 * dependent distances from the averages. The result is built in a local copy of record one;
 * `status` and `out` are assigned at the end, so a refused call leaves both alone and `out` may be
 * one of the inputs.
 */
#include "GmpCombineFaces.h"

#include "GmpAngles.h"
#include "PltJournal.h"

#include <cmath>

namespace PLT {

double angleDifference(double a, double b) {
    // fmod leaves a value strictly between −2π and 2π, so one turn at most is needed: 0.1 − 6.2 =
    // −6.1 becomes 0.183. A difference of exactly π becomes −π.
    double d = std::fmod(a - b, kTwoPi);
    if (d < -kPi) {
        d += kTwoPi;
    } else if (d >= kPi) {
        d -= kTwoPi;
    }
    return d;
}

} // namespace PLT

namespace GMP {
namespace {

bool anglesUsable(const TPI::MeasDataC& m) {
    return m.IsValid(TPI::VALID_ANGLES) && std::isfinite(m.GetHz()) && std::isfinite(m.GetV());
}

} // namespace

bool CombineFaces(const TPI::MeasDataC& faceTwo, const TPI::MeasDataC& faceOne, int& status, double l1,
                  double l2, double l3, double l4, double l5, TPI::MeasDataC& out) {
    const std::string arguments =
        PLT::journalArgs(faceTwo.GetHz(), faceTwo.GetV(), faceTwo.GetSlopeDistance(), faceOne.GetHz(),
                         faceOne.GetV(), faceOne.GetSlopeDistance(), l1, l2, l3, l4, l5);
    if (!anglesUsable(faceTwo) || !anglesUsable(faceOne)) {
        PLT::Journal::record("GMP", "CombineFaces", arguments, "false");
        return false;
    }
    // Face two turned into face one.
    const double hz2 = PLT::wrapAngle(faceTwo.GetHz() - PLT::kPi);
    const double v2 = PLT::kTwoPi - faceTwo.GetV();
    const double dHz = PLT::angleDifference(faceOne.GetHz(), hz2);
    const double dV = faceOne.GetV() - v2;
    const double dD = faceOne.GetSlopeDistance() - faceTwo.GetSlopeDistance();

    TPI::MeasDataC combined = faceOne;
    // Half the signed difference is added to hz2 so that the mean holds across zero: with hz2 =
    // 6.2 and Hz1 = 0.1 the result is 0.008, where a plain average would give 3.15.
    combined.SetHz(PLT::wrapAngle(hz2 + dHz / 2.0));
    combined.SetV((faceOne.GetV() + v2) / 2.0);
    // Has to precede the test below, which thereby asks whether both records have a slope
    // distance.
    combined.SetValidity(faceOne.GetValidity() & faceTwo.GetValidity());
    if (combined.IsValid(TPI::VALID_SLOPE_DISTANCE)) {
        const double distance = (faceOne.GetSlopeDistance() + faceTwo.GetSlopeDistance()) / 2.0;
        const double v = combined.GetV();
        // Recovers the offset contained in record one: distance 10, V = π/3 and height difference
        // 3.5 give 5 − 3.5 = 1.5, which is then taken off the new height too.
        const double reflectorHeight =
            faceOne.GetSlopeDistance() * std::cos(faceOne.GetV()) - faceOne.GetHeightDifference();
        combined.SetSlopeDistance(distance);
        combined.SetHorizontalDistance(distance * std::fabs(std::sin(v)));
        combined.SetHeightDifference(distance * std::cos(v) - reflectorHeight);
    }
    int flags = 0;
    // A difference equal to its limit raises no flag.
    flags |= std::fabs(dHz) > l1 ? COMBINE_HZ_LIMIT : 0;
    flags |= std::fabs(dV) > l2 ? COMBINE_V_LIMIT : 0;
    flags |= combined.IsValid(TPI::VALID_SLOPE_DISTANCE) && std::fabs(dD) > l3 ? COMBINE_DISTANCE_LIMIT : 0;
    status = flags;
    out = combined;
    PLT::Journal::record("GMP", "CombineFaces", arguments, "true, status " + std::to_string(flags));
    return true;
}

} // namespace GMP
