/*
 * Runs a morph as a chain of steps that pass their findings on through the engine's fields and
 * stop at the first failure. It loads and measures both profiles, finds the bottoms, the shift,
 * the base vertices and the niches, then tries the strictest match first and falls back to looser
 * ones. The engine counts as failed from resetStatus until succeed, so a step that stops early
 * leaves the flag right. The loaded profiles stay in place afterwards and must be emptied by
 * resetAll before another morph.
 */
#include "morph/ProfileMorphEngine.h"

#include "morph/MorphAngles.h"
#include "morph/MorphStatus.h"

#include <cmath>
#include <cwchar>

namespace ORX {
namespace Calculations {

namespace {

constexpr int kDefaultModes = 31;
constexpr int kDefaultStepCount = 360;
// One degree, the same as 2 pi over the default 360 steps, so the two defaults agree.
constexpr double kDefaultAngularStep = kMorphPi / 180.0;

} // namespace

void MorphBox::move(double dx, double dy) {
    minX += dx;
    maxX += dx;
    minY += dy;
    maxY += dy;
}

ProfileMorphEngine::ProfileMorphEngine()
    : m_nModes(kDefaultModes), m_nPreferSegments(0), m_nUseSegments(0), m_nShiftOptions(0),
      m_nStepCount(kDefaultStepCount), m_dAngularStep(kDefaultAngularStep), m_bHalfCirclesAllowed(true),
      m_nFailed(1), m_StatusText(), m_GenerationText(), m_dReferenceX(0.0), m_dReferenceY(0.0),
      m_dShiftX(0.0), m_dShiftY(0.0), m_dRangeFrom(), m_dRangeTo(), m_dCircumference(),
      m_dFromStationing(0.0), m_dToStationing(0.0) {
    resetStatus();
}

ProfileMorphEngine::~ProfileMorphEngine() {
    resetAll();
}

void ProfileMorphEngine::setOptions(int modes, int shiftOptions, int preferSegments) {
    m_nModes = modes;
    m_nShiftOptions = shiftOptions;
    m_nPreferSegments = preferSegments;
}

void ProfileMorphEngine::setStatus(int code, bool endProfile) {
    // wcsncpy writes no terminator when the text fills the space it is given, so at most 259
    // characters are copied and the last slot is set to zero by hand.
    std::wcsncpy(m_StatusText, morphStatusText(code, endProfile), kTextLength - 1);
    m_StatusText[kTextLength - 1] = L'\0';
}

int ProfileMorphEngine::fail(int code, bool endProfile) {
    setStatus(code, endProfile);
    m_nFailed = 1;
    return 1;
}

void ProfileMorphEngine::setGenerationText(const wchar_t* text) {
    std::wcsncpy(m_GenerationText, text, kTextLength - 1);
    m_GenerationText[kTextLength - 1] = L'\0';
}

void ProfileMorphEngine::resetStatus() {
    m_nFailed = 1;
    setStatus(kMorphMissingProfiles);
    setGenerationText(kGenerationMissingData);
    // The input polylines are left alone, which lets morph, after calling this, still see that a
    // profile is loaded from before.
    m_Results = MorphResults();
}

void ProfileMorphEngine::resetAll() {
    m_dAngularStep = kDefaultAngularStep;
    m_nPreferSegments = 0;
    m_nModes = kDefaultModes;
    m_nStepCount = kDefaultStepCount;
    m_bHalfCirclesAllowed = true;
    clearWorkingObjects();
    m_Result.clear();
    resetStatus();
}

// Every working object but the result polyline.
void ProfileMorphEngine::clearWorkingObjects() {
    for (int side = 0; side < 2; ++side) {
        m_Input[side].clear();
        m_Silhouette[side].clear();
        m_VertexMatches[side].clear();
        m_Matched[side].clear();
        m_Offsets[side].clear();
        m_SilhouetteVertex[side].clear();
        m_BottomPoints[side].clear();
    }
    m_Records.clear();
    m_OutputGroups.clear();
}

int ProfileMorphEngine::morph(double fromStationing, double toStationing, IProfilePointSource& startSource,
                              IProfilePointSource& endSource, int stepCount) {
    resetStatus();
    // One loaded profile is enough to refuse, so a morph that failed after loading also needs
    // resetAll before the next try.
    if (m_Input[kMorphStart].count() > 0 || m_Input[kMorphEnd].count() > 0) {
        return fail(kMorphResetMorpher);
    }
    m_dFromStationing = fromStationing;
    m_dToStationing = toStationing;
    if (stepCount >= 1) {
        m_nStepCount = stepCount;
    }
    // Recomputed even when stepCount was below 1 and the engine's own count stands; 720 steps give
    // half a degree.
    m_dAngularStep = kMorphTwoPi / m_nStepCount;
    clearWorkingObjects();

    if (!loadProfiles(startSource, endSource)) {
        return 1;
    }
    if (!m_bHalfCirclesAllowed &&
        (hasHalfCircle(m_Input[kMorphStart]) || hasHalfCircle(m_Input[kMorphEnd]))) {
        return fail(kMorphHalfCircles);
    }
    // A profile that encloses no area has no centroid to be looked at from.
    if (!computeReferences()) {
        return 1;
    }
    // Must run before the bottom and niche steps, because it clears their findings, nicheMode
    // among them.
    measureProfiles();
    m_Results.segmentFlags[0] = m_Results.segmentFlags[1] = m_nPreferSegments;
    if (!appendMatchRecords()) {
        return fail(kMorphProfileGenerationFailed);
    }
    // Bottoms are looked for before the shift, since one kind of shift aligns the profiles by
    // them.
    if (m_nModes & kModeBottom) {
        findBottoms();
    }
    // A shift that is not found leaves the default reference point in force.
    if (searchShift() < 0) {
        // Only a negative result ends the morph, and it is reported with the end profile's text.
        return fail(kMorphProfileGenerationFailed, true);
    }
    if (!findBaseSegment()) {
        return fail(kMorphBaseSegmentNotFound);
    }
    if (m_nModes & kModeNiches) {
        m_Results.nicheMode = true;
        detectNiches(kMorphStart);
        detectNiches(kMorphEnd);
    }
    // A false from matchLines is no failure: it hands over to the segment match, and that one in
    // turn to the general path.
    if ((m_nModes & kModeLines) && matchLines()) {
        succeed();
        return 0;
    }
    if ((m_nModes & kModeSegments) && matchSegments()) {
        succeed();
        return 0;
    }
    if (!matchGeneralPath()) {
        // The engine is still marked failed from resetStatus, so returning without fail keeps the
        // flag and the result in step.
        return 1;
    }
    succeed();
    return 0;
}

// Loads both profiles; one that does not load fails with its profile's text.
bool ProfileMorphEngine::loadProfiles(IProfilePointSource& startSource, IProfilePointSource& endSource) {
    IProfilePointSource* sources[2] = {&startSource, &endSource};
    for (int side = 0; side < 2; ++side) {
        if (m_Input[side].load(*sources[side]) < 1) {
            fail(kMorphProfileGenerationFailed, side == kMorphEnd);
            return false;
        }
    }
    // Filled only once both profiles have loaded, so after a load failure the counts and areas
    // stay zero.
    for (int side = 0; side < 2; ++side) {
        MorphPolyline& polyline = m_Input[side];
        m_Results.vertexCount[side] = polyline.count();
        m_Results.arcCount[side] = polyline.arcCount();
        m_Results.area[side] = polyline.signedArea();
    }
    return true;
}

bool ProfileMorphEngine::computeReferences() {
    for (int side = 0; side < 2; ++side) {
        if (!m_Input[side].computeReference()) {
            fail(kMorphProfileGenerationFailed, side == kMorphEnd);
            return false;
        }
    }
    return true;
}

bool ProfileMorphEngine::hasHalfCircle(const MorphPolyline& polyline) const {
    for (int i = 0; i < polyline.count(); ++i) {
        if (polyline.isHalfCircle(i, kGeometricTolerance)) {
            return true;
        }
    }
    return false;
}

// The bounding boxes and circumferences of both profiles; the bottom and niche findings cleared.
void ProfileMorphEngine::measureProfiles() {
    m_Results.bottomPresent = m_Results.bottomsMatched = m_Results.nicheMode = false;
    for (int side = 0; side < 2; ++side) {
        const MorphPolyline& polyline = m_Input[side];
        m_ProfileBox[side] = {polyline.minX(), polyline.maxX(), polyline.minY(), polyline.maxY()};
        m_BottomBox[side] = MorphBox();
        m_dCircumference[side] = polyline.circumference();
        m_Results.bottomFirst[side] = m_Results.bottomLast[side] = -1;
        m_Results.bottomCount[side] = 0;
        m_Results.nicheCount[side] = 0;
    }
}

// Gives each match list as many records as its profile has vertices, which relies on
// clearWorkingObjects having emptied the lists earlier in morph.
bool ProfileMorphEngine::appendMatchRecords() {
    for (int side = 0; side < 2; ++side) {
        MorphMatchList& list = m_VertexMatches[side];
        list.setOrientation(m_Input[side].orientation());
        for (int i = 0; i < m_Input[side].count(); ++i) {
            if (!list.append()) {
                return false;
            }
        }
    }
    return true;
}

void ProfileMorphEngine::succeed() {
    m_nFailed = 0;
    const MorphPolyline& matched = m_Matched[kMorphStart];
    m_Results.matchedPoints = matched.count();
    m_Results.matchedArcPoints = 0;
    for (int i = 0; i < matched.count(); ++i) {
        // The magnitude is compared because a radius may carry a sign: with the limit at 1e-4, a
        // radius of -2.5 counts as an arc and 0 as a straight.
        if (std::fabs(matched.vertex(i).radius) >= kGeometricTolerance) {
            ++m_Results.matchedArcPoints;
        }
    }
    setStatus(kMorphSucceeded);
}

} // namespace Calculations
} // namespace ORX
