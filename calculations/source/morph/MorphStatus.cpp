/*
 * Turns a morph status code into its fixed text by a linear search through a constant table with
 * one row per code and, for some codes, a second sentence for the end profile. Nothing is built or
 * copied: the caller gets a pointer to a string literal, which stays valid for the whole run and
 * must not be freed.
 */
#include "morph/MorphStatus.h"

namespace ORX {
namespace Calculations {

namespace {

struct StatusText {
    int code;
    const wchar_t* start;
    // Null where the code has one text for both profiles.
    const wchar_t* end;
};

// Rows are found by their code, not by position, since the codes jump from 18 to 101. Their order
// is therefore free, but a code without a row falls through to the undefined text.
const StatusText kStatusTexts[] = {
    {kMorphMissingProfiles, L"Missing profiles data.", nullptr},
    {kMorphResetMorpher, L"Reset morpher please.", nullptr},
    {kMorphProfileGenerationFailed, L"Start profile generation failed.", L"End profile generation failed."},
    {kMorphHalfCircles, L"Half circles not allowed.", nullptr},
    {kMorphShiftNotFound, L"Shift nor found.", nullptr},
    {kMorphBaseSegmentNotFound, L"Base segment not found.", nullptr},
    {kMorphLinesMatchFailed, L"Lines match generation failed.", nullptr},
    {kMorphSegmentsMatchFailed, L"Segments match generation failed.", nullptr},
    {kMorphSideProfileFailed, L"Start morphed side profile could not be generated.",
     L"End morphed side profile could not be generated."},
    {kMorphBottomSegmentsFailed, L"Bottom segments generation failed.", nullptr},
    {kMorphBottomStepsFailed, L"Bottom polyline steps calculation failed.", nullptr},
    {kMorphBottomPolylineFailed, L"Bottom polyline generation failed.", nullptr},
    {kMorphSilhouetteFailed, L"Start silhoutte generation failed.", L"End silhoutte generation failed."},
    {kMorphPolylineFailed, L"Polyline generation failed.", nullptr},
    {kMorphNicheSidePolylineFailed, L"Niche side polyline generation failed.", nullptr},
    {kMorphNicheInteriorPolylineFailed, L"Niche interior polyline generation failed.", nullptr},
    {kMorphSegmentsFailed, L"Segments generation failed.", nullptr},
    {kMorphNicheInteriorSegmentsFailed, L"Niche interior segments generation failed.", nullptr},
    {kMorphTestResultFailed, L"Test result generation failed.", nullptr},
    {kMorphSucceeded, L"Profiles morphed.", nullptr},
};

} // namespace

const wchar_t* morphStatusText(int code, bool endProfile) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.code == code) {
            // Code 2 with endProfile set gives the end text, while code 3 has a null end and gives
            // its one text either way.
            return endProfile && entry.end != nullptr ? entry.end : entry.start;
        }
    }
    return L"Undefined error.";
}

} // namespace Calculations
} // namespace ORX
