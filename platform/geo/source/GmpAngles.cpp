/*
 * Wraps angles into one turn and converts gon to radians. PLT::wrapAngle does the wrapping and
 * leaves no record; the GMP functions add a journal entry with input and result.
 */
#include "GmpAngles.h"

#include "PltJournal.h"

#include <cmath>
#include <limits>

namespace PLT {

double wrapAngle(double angle) {
    if (!std::isfinite(angle)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double wrapped = angle;
    if (wrapped < 0) {
        // fmod keeps the sign of its first argument, so a turn is still added: −7 gives −0.717 and
        // then 5.566.
        wrapped = wrapped >= -kTwoPi ? wrapped + kTwoPi : std::fmod(wrapped, kTwoPi) + kTwoPi;
    } else if (wrapped >= kTwoPi) {
        wrapped = wrapped < 2 * kTwoPi ? wrapped - kTwoPi : std::fmod(wrapped, kTwoPi);
    }
    // Rounding can land exactly on 2π (a tiny negative angle plus 2π); zero has one sign here.
    if (wrapped >= kTwoPi || wrapped == 0) {
        wrapped = 0;
    }
    return wrapped;
}

} // namespace PLT

namespace GMP {

double AngleRange0To2Pi(double angle) {
    const double wrapped = PLT::wrapAngle(angle);
    // Asked first so that the texts are not built while journalling is off.
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("GMP", "AngleRange0To2Pi", PLT::journalText(angle), PLT::journalText(wrapped));
    }
    return wrapped;
}

bool NormalizeAngle(double& angle) {
    // Kept because the journal needs the input after the angle is overwritten.
    const double given = angle;
    const bool ok = std::isfinite(angle);
    if (ok) {
        angle = PLT::wrapAngle(angle);
    }
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("GMP", "NormalizeAngle", PLT::journalText(given),
                             ok ? PLT::journalText(angle) : std::string("false"));
    }
    return ok;
}

double ConvertToRadians(double gon) {
    // 100 gon gives π/2.
    const double radians = gon * PLT::kPi / 200.0;
    if (PLT::Journal::enabled()) {
        PLT::Journal::record("GMP", "ConvertToRadians", PLT::journalText(gon), PLT::journalText(radians));
    }
    return radians;
}

} // namespace GMP
