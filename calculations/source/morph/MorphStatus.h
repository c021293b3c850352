#pragma once

// The status codes of a profile morph and their texts, and the texts of the generation of a
// profile at a stationing (internal). The texts are the morph's own and are kept as they stand.

namespace ORX {
namespace Calculations {

enum MorphStatus {
    kMorphMissingProfiles = 0,
    kMorphResetMorpher = 1,
    kMorphProfileGenerationFailed = 2,
    kMorphHalfCircles = 3,
    kMorphShiftNotFound = 4,
    kMorphBaseSegmentNotFound = 5,
    kMorphLinesMatchFailed = 6,
    kMorphSegmentsMatchFailed = 7,
    kMorphSideProfileFailed = 8,
    kMorphBottomSegmentsFailed = 9,
    kMorphBottomStepsFailed = 10,
    kMorphBottomPolylineFailed = 11,
    kMorphSilhouetteFailed = 12,
    kMorphPolylineFailed = 13,
    kMorphNicheSidePolylineFailed = 14,
    kMorphNicheInteriorPolylineFailed = 15,
    kMorphSegmentsFailed = 16,
    kMorphNicheInteriorSegmentsFailed = 17,
    kMorphTestResultFailed = 18,
    kMorphSucceeded = 101,
};

// The text of a status code; where a code has one text for each profile, endProfile chooses the
// end profile's. Unknown codes give "Undefined error.".
const wchar_t* morphStatusText(int code, bool endProfile = false);

// The texts of the generation at a stationing.
constexpr const wchar_t* kGenerationMissingData = L"Missing data.";
constexpr const wchar_t* kGenerationNotMorphed = L"Profiles not morphed.";
constexpr const wchar_t* kGenerationOutOfRange = L"Stationing out of range.";
constexpr const wchar_t* kGenerationDone = L"Profile generated.";
constexpr const wchar_t* kGenerationShiftFailed = L"Morphed profile shift failed.";
constexpr const wchar_t* kGenerationFailed = L"Morphed profile generation failed.";

} // namespace Calculations
} // namespace ORX
