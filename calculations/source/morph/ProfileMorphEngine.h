#pragma once

// The profile morph (internal): brings a start profile and an end profile into point-by-point
// correspondence and generates the profile at any stationing between them.
//
// An engine is built, optioned, used for one morph and any number of profileAt calls, and
// destroyed. The morph loads both profiles as closed polylines, places them in a common frame (a
// reference point seen from which both are looked at, and the shift that moves the end profile
// into the start profile's frame), finds the base vertex of each and the niches (recesses in the
// walls) of each, and then matches the two chains: vertex for vertex where they are the same chain
// of straights (lines match) or of straights and arcs (segments match), else by direction as seen
// from the reference point (the general path), with the bottoms and the niches as groups.
//
// Angles of the morph are morph angles (atan2(dy, dx), see MorphAngles.h); walks run "forwards",
// anticlockwise round each profile, whichever way it was given.

#include "morph/IProfilePointSource.h"
#include "morph/MorphLists.h"
#include "morph/MorphPolyline.h"

#include <vector>

namespace ORX {
namespace Calculations {

// The two profiles of a morph, as indices of the engine's paired fields.
enum MorphSide { kMorphStart = 0, kMorphEnd = 1 };

struct MorphBox {
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;

    double width() const { return maxX - minX; }
    double centreX() const { return 0.5 * (minX + maxX); }
    double centreY() const { return 0.5 * (minY + maxY); }
    void move(double dx, double dy);
};

// A point of the matched polylines and its offset point, each with the radius of the segment that
// ends in it.
struct MorphOutputPoint {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetRadius = 0.0;
    // The silhouette segments that end in the point and that go on from it (-1: not on the
    // silhouette). The radius holds only where the point before lies on the segment that ends here.
    int incoming = -1;
    int outgoing = -1;
};

// The kinds of shift the shift search finds.
enum MorphShiftKind { kShiftNone = 0, kShiftByBottoms = 1, kShiftByReferencePoints = 4 };

// What a morph found, cleared by resetStatus.
struct MorphResults {
    // Points and arc points (radius magnitude at least 1e-4) of the matched start polyline.
    int matchedPoints = 0;
    int matchedArcPoints = 0;
    // Of each input polyline.
    int vertexCount[2] = {0, 0};
    int arcCount[2] = {0, 0};
    double area[2] = {0.0, 0.0};
    // Both profiles have a bottom; the bottoms correspond vertex for vertex.
    bool bottomPresent = false;
    bool bottomsMatched = false;
    // Of each profile: the bottom's first and last vertex (-1 without a bottom) and vertex count.
    int bottomFirst[2] = {-1, -1};
    int bottomLast[2] = {-1, -1};
    int bottomCount[2] = {0, 0};
    // Of each profile: the vertex where its walks start and the one where they end.
    int baseVertex[2] = {-1, -1};
    int walkEnd[2] = {-1, -1};
    bool nicheMode = false;
    int nicheCount[2] = {0, 0};
    bool linesMatched = false;
    bool segmentsMatched = false;
    // Whole segments are kept: in the correspondence (first) and in the bottoms (second).
    int segmentFlags[2] = {0, 0};
    int shiftKind = kShiftNone;
};

class ProfileMorphEngineAccess;

class ProfileMorphEngine {
public:
    // Mode bits of the matching.
    static constexpr int kModeLines = 1;
    static constexpr int kModeBottom = 2;
    static constexpr int kModeNiches = 4;
    static constexpr int kModeSegments = 8;
    // Shift options: align the profiles by their bottoms, by their reference points.
    static constexpr int kShiftOptionBottoms = 1;
    static constexpr int kShiftOptionReferencePoints = 4;
    // Capacity of each status text, its terminating zero included.
    static constexpr int kTextLength = 260;

    // Tuning constants.
    static constexpr double kGeometricTolerance = 1e-4;
    static constexpr double kRadiusTolerance = 1e-12;
    // The bottom zone as a share of the profile's height above its lowest point.
    static constexpr double kBottomZone = 0.15;
    // Two bottoms correspond when their widths differ by at most (1 - this) times the larger.
    static constexpr double kBottomWidthRatio = 0.6;
    // Bottom segments lie within this of horizontal (10 degrees).
    static constexpr double kBottomAngle = 0.17453292519943295;
    // Morphed arcs outside these radii (metres) come out straight.
    static constexpr double kSmallestRadius = 0.3;
    static constexpr double kLargestRadius = 100.0;
    // Interpolated points closer than this (in x and in y) to the previous one are dropped, and
    // arcs lower than this come out straight.
    static constexpr double kGenerationTolerance = 1e-3;

    ProfileMorphEngine();
    ProfileMorphEngine(const ProfileMorphEngine&) = delete;
    ProfileMorphEngine& operator=(const ProfileMorphEngine&) = delete;
    ~ProfileMorphEngine();

    void setOptions(int modes, int shiftOptions, int preferSegments);
    // Refusing half circles (arcs whose radius is at most half their chord plus 1e-4) makes a
    // morph of a profile with one fail; they are allowed after construction and resetAll.
    void setHalfCirclesAllowed(bool allowed) { m_bHalfCirclesAllowed = allowed; }

    // 0 when the profiles were morphed, 1 on failure with the reason in statusText. A step count
    // below 1 keeps the engine's. Runs once per engine: a second morph fails with "Reset morpher
    // please.".
    int morph(double fromStationing, double toStationing, IProfilePointSource& startSource,
              IProfilePointSource& endSource, int stepCount);
    // The profile at a stationing of the morphed range (its ends included), owned by the engine and
    // valid until the next call; null on failure, with the reason in generationText.
    MorphPolyline* profileAt(double stationing);
    // Fills the result polyline for the stationing from the matched and offset polylines; false,
    // with the reason in generationText, when it cannot be built.
    bool generate(double stationing);

    // Marks the engine as not morphed, resets both texts and clears the results; the polylines
    // keep their content.
    void resetStatus();
    // Restores the default options, empties every working object and resets the status.
    void resetAll();

    const wchar_t* statusText() const { return m_StatusText; }
    const wchar_t* generationText() const { return m_GenerationText; }
    bool failed() const { return m_nFailed != 0; }
    int modes() const { return m_nModes; }
    int shiftOptions() const { return m_nShiftOptions; }
    int preferSegments() const { return m_nPreferSegments; }
    int stepCount() const { return m_nStepCount; }
    double angularStep() const { return m_dAngularStep; }
    const MorphResults& results() const { return m_Results; }
    // In the start profile's frame.
    double referenceX() const { return m_dReferenceX; }
    double referenceY() const { return m_dReferenceY; }
    // The end profile lies at the start profile's frame moved by the shift.
    double shiftX() const { return m_dShiftX; }
    double shiftY() const { return m_dShiftY; }
    const MorphBox& profileBox(MorphSide side) const { return m_ProfileBox[side]; }
    const MorphBox& bottomBox(MorphSide side) const { return m_BottomBox[side]; }
    double circumference(MorphSide side) const { return m_dCircumference[side]; }
    // The angular range of the walks of each profile, from its base vertex to its walk end.
    double rangeFrom(MorphSide side) const { return m_dRangeFrom[side]; }
    double rangeTo(MorphSide side) const { return m_dRangeTo[side]; }
    const MorphPolyline& input(MorphSide side) const { return m_Input[side]; }
    const MorphPolyline& matched(MorphSide side) const { return m_Matched[side]; }
    const MorphPolyline& offsets(MorphSide side) const { return m_Offsets[side]; }
    const MorphMatchList& vertexMatches(MorphSide side) const { return m_VertexMatches[side]; }
    // The profile of the last generation.
    const MorphPolyline& result() const { return m_Result; }

private:
    friend class ProfileMorphEngineAccess;

    // The morph's status: the text of the code (of the end profile where the code has one for each
    // profile); fail also marks the morph failed and gives the morph's result 1.
    void setStatus(int code, bool endProfile = false);
    int fail(int code, bool endProfile = false);
    void setGenerationText(const wchar_t* text);
    void clearWorkingObjects();

    // Steps of the morph.
    bool loadProfiles(IProfilePointSource& startSource, IProfilePointSource& endSource);
    bool hasHalfCircle(const MorphPolyline& polyline) const;
    bool computeReferences();
    void measureProfiles();
    bool appendMatchRecords();
    void findBottoms();
    bool findBottom(MorphSide side);
    int walkBottom(MorphSide side, int start, int direction, double zoneTop) const;
    bool bottomQuadrantsHold(MorphSide side, double x, double y) const;
    void compareBottoms();
    int searchShift();
    bool shiftTestHolds(double x, double y) const;
    bool setShift(double dx, double dy);
    bool findBaseSegment();
    bool matchLines();
    bool matchSegments();
    bool matchChains(bool arcsAllowed);
    bool buildMatchedFromPairs(int startVertex, int endVertex);
    void clearMatched();
    // Niches: outward turns from the base vertex, each candidate decided by the niche test.
    void detectNiches(MorphSide side);
    int nicheTest(MorphSide side, int& first, int& last) const;
    bool nicheAttemptHolds(MorphSide side, int first, int last, double sign, int& tested) const;
    // The rest of the correspondence, for profiles that are not the same chain.
    bool matchGeneralPath();
    bool bottomStage();
    bool copyBottoms();
    bool resampleBottoms();
    bool matchByDirection();
    void collectPathItems(MorphSide side, std::vector<MorphPathItem>& items) const;
    bool mergePathItems(const std::vector<MorphPathItem> (&items)[2]);
    int newRecord(double share);
    bool placeVertex(MorphSide side, int vertex, double accumulated, double share);
    bool directionsGrow(MorphSide side) const;
    // The angle that the walks of the profile cover, from its base vertex to its walk end.
    double rangeSpan(MorphSide side) const;
    void buildNicheGroups();
    void checkDirections();
    bool buildSilhouette(MorphSide side);
    bool planOutputGroups();
    bool locateRecordPoints();
    void mergeCloseRecords();
    void planNicheGroup(MorphOutputGroup& group, const MorphPathRecord& from);
    bool emitOutputGroups();
    int emitOrdinaryGroup(const MorphOutputGroup& group);
    int emitNicheGroup(const MorphOutputGroup& group);
    bool appendPair(const MorphOutputPoint (&points)[2]);
    bool appendRecordPoint(const MorphPathRecord& record);
    bool closeToLast(MorphSide side, double x, double y) const;
    void straightenImpossibleArcs(MorphSide side);
    bool nichePoints(MorphSide side, const MorphOutputGroup& group, const MorphPathRecord& from,
                     std::vector<MorphOutputPoint>& points, std::vector<double>& directions) const;
    void nicheChain(MorphSide side, const MorphOutputGroup& group,
                    std::vector<MorphOutputPoint>& chain) const;
    bool followNiche(MorphSide side, MorphSide guide, const MorphOutputGroup& group,
                     const std::vector<double>& guideDirections, std::vector<MorphOutputPoint>& points) const;
    // The direction of a vertex of the profile from the reference point, in [0, 2 pi).
    double directionOf(MorphSide side, int vertex) const;
    void succeed();

    // The radius of the generated segment from the pair `previous` to the pair k, over the new
    // chord (chordX, chordY).
    double generatedRadius(int previous, int k, double t, double chordX, double chordY) const;

    int m_nModes;
    int m_nPreferSegments;
    int m_nUseSegments;
    int m_nShiftOptions;
    int m_nStepCount;
    double m_dAngularStep;
    bool m_bHalfCirclesAllowed;
    int m_nFailed;
    wchar_t m_StatusText[kTextLength];
    wchar_t m_GenerationText[kTextLength];
    MorphResults m_Results;
    double m_dReferenceX;
    double m_dReferenceY;
    double m_dShiftX;
    double m_dShiftY;
    MorphBox m_ProfileBox[2];
    MorphBox m_BottomBox[2];
    double m_dRangeFrom[2];
    double m_dRangeTo[2];
    double m_dCircumference[2];
    double m_dFromStationing;
    double m_dToStationing;

    // The working objects: the input profiles, their silhouettes, the match lists of their vertices
    // and the two group lists of the general path (its records and its output groups), the matched
    // and offset polylines, and the result.
    MorphPolyline m_Input[2];
    MorphPolyline m_Silhouette[2];
    MorphMatchList m_VertexMatches[2];
    MorphPathRecordList m_Records;
    MorphOutputGroupList m_OutputGroups;
    MorphPolyline m_Matched[2];
    MorphPolyline m_Offsets[2];
    MorphPolyline m_Result;
    // Of each profile: the silhouette vertex of each input vertex (-1 inside a niche), and the
    // points of its bottom, appended after the general path's.
    std::vector<int> m_SilhouetteVertex[2];
    std::vector<MorphOutputPoint> m_BottomPoints[2];
    // While emitting: the silhouette segment that goes on from the last point of each side.
    int m_nLastSegment[2] = {-1, -1};
};

} // namespace Calculations
} // namespace ORX
