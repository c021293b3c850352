#pragma once

// Where the measured profile under evaluation crosses the theoretical one on either side of a chosen
// point. The points are those of the profile-scan model's point cache, ordered by deroled distance;
// a point's side is the sign of its distance to the theoretical profile (positive outside). From the
// chosen point the search walks towards lower indices and towards higher ones to the first point on
// the other side (a point on the profile counts as the other side), and the crossing is interpolated
// between that point and the last one on the chosen point's side, linearly in the distance to the
// profile. A search that meets no change of side before the end of the cache ends on the end point;
// a chosen point on the profile is its own crossing both ways.
//
// For each crossing the intersector computes the instrument's Hz and V from the station (through the
// framework's conversion of a computed direction) and its axis coordinates in the current
// construction stage. The values of the last intersection stay until the next one.

#include "ORX_QuilletDirevalResult.h"

#include "ZCoordinate.h"

namespace ORXApplications {

class CMainModel;
class CPointCache;

class CQuilletDirevalIntersector {
public:
    explicit CQuilletDirevalIntersector(CMainModel* pModel);
    CQuilletDirevalIntersector(const CQuilletDirevalIntersector&) = delete;
    CQuilletDirevalIntersector& operator=(const CQuilletDirevalIntersector&) = delete;
    virtual ~CQuilletDirevalIntersector();

    // True when both crossings were found and converted to axis coordinates; the record is then
    // filled. False, the record unchanged, for fewer than two points, an index outside the cache, no
    // project or a crossing outside the axis.
    bool intersect(CQuilletDirevalResult& result, int chosenIndex);

private:
    // Two indices: a on the other side (or on the profile), b the last on the chosen point's side;
    // a = b when the search found no change of side or the chosen point lies on the profile.
    struct Pair {
        int a;
        int b;
        bool found;
    };
    Pair changeOfSide(const CPointCache& cache, int index, int direction) const;
    void crossingOf(const CPointCache& cache, const Pair& pair, zeplib::CZ3DCoordinate& point,
                    double& deroledDistance) const;
    // Hz and V towards the point; false when the polar computation failed.
    bool anglesTo(const zeplib::CZ3DCoordinate& point, double& hz, double& v) const;

    CMainModel* m_pMainModel;
    // The values of the last intersection, also of one that failed after its angles.
    CQuilletDirevalResult m_crossings;
};

} // namespace ORXApplications
