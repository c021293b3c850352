// The profile at a stationing: every matched point interpolated linearly between its start and its
// end position, every arc rebuilt from its interpolated arc height, and the whole profile moved by
// the stationing's share of the shift.

#include "morph/MorphStatus.h"
#include "morph/ProfileMorphEngine.h"

#include <algorithm>
#include <cmath>

namespace ORX {
namespace Calculations {

namespace {

double halfChord(double dx, double dy) {
    const double squared = dx * dx + dy * dy;
    return squared > 0.0 ? 0.5 * std::sqrt(squared) : 0.0;
}

// The signed height of the arc of the radius over the half chord (0 for a straight). A chord that
// reaches past the diameter by rounding is the half circle's.
double arcHeight(double radius, double half) {
    if (std::fabs(radius) <= ProfileMorphEngine::kRadiusTolerance) {
        return 0.0;
    }
    const double h = std::min(half, std::fabs(radius));
    return std::copysign(std::fabs(radius) - std::sqrt(radius * radius - h * h), radius);
}

} // namespace

MorphPolyline* ProfileMorphEngine::profileAt(double stationing) {
    if (m_Input[kMorphStart].count() == 0 || m_Input[kMorphEnd].count() == 0) {
        setGenerationText(kGenerationMissingData);
        return nullptr;
    }
    if (m_nFailed != 0 || m_Matched[kMorphStart].count() == 0 || m_Matched[kMorphEnd].count() == 0) {
        setGenerationText(kGenerationNotMorphed);
        return nullptr;
    }
    // Inside when the stationing lies between the ends, the ends included.
    if (!((m_dToStationing - stationing) * (m_dFromStationing - stationing) <= 0.0)) {
        setGenerationText(kGenerationOutOfRange);
        return nullptr;
    }
    setGenerationText(kGenerationDone);
    return generate(stationing) ? &m_Result : nullptr;
}

bool ProfileMorphEngine::generate(double stationing) {
    const double t = (stationing - m_dFromStationing) / (m_dToStationing - m_dFromStationing);
    m_Result.clear();
    const MorphPolyline& a = m_Matched[kMorphStart];
    const MorphPolyline& b = m_Matched[kMorphEnd];
    const MorphPolyline& da = m_Offsets[kMorphStart];
    const MorphPolyline& db = m_Offsets[kMorphEnd];
    const int n = a.count();
    if (n == 0 || b.count() != n || da.count() != n || db.count() != n) {
        setGenerationText(kGenerationFailed);
        return false;
    }
    const auto interpolated = [&](int k, double& x, double& y) {
        const MorphVertex& av = a.vertex(k);
        const MorphVertex& bv = b.vertex(k);
        const MorphVertex& dav = da.vertex(k);
        const MorphVertex& dbv = db.vertex(k);
        x = (1.0 - t) * (av.x + dav.x) + t * (bv.x + dbv.x);
        y = (1.0 - t) * (av.y + dav.y) + t * (bv.y + dbv.y);
    };
    double previousX = 0.0, previousY = 0.0;
    interpolated(n - 1, previousX, previousY);
    int previous = n - 1;
    for (int k = 0; k < n; ++k) {
        double x = 0.0, y = 0.0;
        interpolated(k, x, y);
        if (std::fabs(x - previousX) < kGenerationTolerance &&
            std::fabs(y - previousY) < kGenerationTolerance) {
            continue;
        }
        const double radius = generatedRadius(previous, k, t, x - previousX, y - previousY);
        if (m_Result.appendVertex(x, y, radius) < 1) {
            setGenerationText(kGenerationFailed);
            return false;
        }
        previousX = x;
        previousY = y;
        previous = k;
    }
    if (!m_Result.translate(t * m_dShiftX, t * m_dShiftY)) {
        setGenerationText(kGenerationShiftFailed);
        return false;
    }
    // A profile needs two points at the least; one that collapsed is no profile.
    if (m_Result.count() < 2 || m_Result.rebuild() <= 0) {
        setGenerationText(kGenerationFailed);
        return false;
    }
    return true;
}

// The arc heights of the matched segments from the previous pair to the pair k, interpolated,
// give the radius over the new chord; low arcs, and radii beyond the limits, come out straight.
double ProfileMorphEngine::generatedRadius(int previous, int k, double t, double chordX,
                                           double chordY) const {
    double heights[2] = {0.0, 0.0};
    for (int side = 0; side < 2; ++side) {
        const MorphVertex& from = m_Matched[side].vertex(previous);
        const MorphVertex& to = m_Matched[side].vertex(k);
        heights[side] = arcHeight(to.radius, halfChord(to.x - from.x, to.y - from.y));
    }
    const double s = heights[0] + t * (heights[1] - heights[0]);
    if (!(std::fabs(s) >= kGenerationTolerance)) {
        return 0.0;
    }
    const double h = halfChord(chordX, chordY);
    const double radius = (h * h + s * s) / (2.0 * s);
    if (std::fabs(radius) > kLargestRadius || std::fabs(radius) < kSmallestRadius) {
        return 0.0;
    }
    return radius;
}

} // namespace Calculations
} // namespace ORX
