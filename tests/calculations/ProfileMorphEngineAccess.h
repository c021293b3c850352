#pragma once

// Reaches the morph engine's private state from the tests: the matched and offset polylines, range
// and shift (so that the generation can be fed directly), and the findings of the general path.

#include "morph/ProfileMorphEngine.h"

namespace ORX {
namespace Calculations {

class ProfileMorphEngineAccess {
public:
    static MorphPolyline& matched(ProfileMorphEngine& engine, MorphSide side) {
        return engine.m_Matched[side];
    }
    static MorphPolyline& offsets(ProfileMorphEngine& engine, MorphSide side) {
        return engine.m_Offsets[side];
    }
    static void setRange(ProfileMorphEngine& engine, double from, double to) {
        engine.m_dFromStationing = from;
        engine.m_dToStationing = to;
    }
    static void setShift(ProfileMorphEngine& engine, double dx, double dy) {
        engine.m_dShiftX = dx;
        engine.m_dShiftY = dy;
    }
    static int useSegments(const ProfileMorphEngine& engine) { return engine.m_nUseSegments; }
    static const MorphPathRecordList& records(const ProfileMorphEngine& engine) { return engine.m_Records; }
    static const MorphPolyline& silhouette(const ProfileMorphEngine& engine, MorphSide side) {
        return engine.m_Silhouette[side];
    }
};

} // namespace Calculations
} // namespace ORX
