#pragma once

// The conversions between absolute coordinates (east, north, height) and axis coordinates
// (stationing, horizontal offset X, vertical offset Y) on an alignment model, in a 2-D form (the
// cross-section is vertical, or tilted with the grade) and a 3-D form (the cross-section is
// perpendicular to the spatial tangent of the axis, found by iteration), with the frame functions
// of the 3-D form (internal).
//
// X is positive to the right of increasing stationing, Y upwards. A positive transverse slope
// (percent, clockwise) turns the cross-section clockwise: the offsets are turned through
// atan2(p, 100). Every near-zero test uses 2^-23. Nothing here throws; a failure is a false result
// with the outputs partly written, as each function says. Non-finite inputs fail at once.

#include "alignment/AlignmentModel.h"
#include "base/ORX_TunnelPoint.h"

#include "ZCoordinate.h"

namespace ORX {
namespace Calculations {

// The options of one conversion.
class CProjectionOptions {
public:
    enum ProfileMode : int {
        TiltingProfile = 0, // the 2-D vertical offset is measured perpendicular to the grade
        VerticalProfile = 1 // plumb offsets; any value but 0 means this
    };
    enum TransSlopeMode : int {
        SlopeFromChain = 0, // the transverse slope of the axis's chain
        NoSlope = 1,        // transverse slope 0
        SlopeFromValue = 2  // the option's own value
    };

    // Vertical profile, transverse slope 0.
    CProjectionOptions();
    CProjectionOptions(int profileMode, int transSlopeMode, double transSlopeValue);
    virtual ~CProjectionOptions();

    double m_dTransSlopeValue; // percent, clockwise positive; used with SlopeFromValue
    int m_nProfileMode;        // ignored by the 3-D conversions
    int m_nTransSlopeMode;
};

// The 2-D core: the plan foot of q (global search when forceSearch, else the walk), the height and
// longitudinal slope of the axis there, Y = q's height - the axis height and the chain's transverse
// slope. Clears the axis-valid and plan-valid flags first, sets plan-valid after the horizontal
// step and axis-valid after the vertical one.
bool absToAxis(CAlignmentModel& model, const zeplib::CZ3DCoordinate& q, ORXApplications::CTunnelPoint& tp,
               bool forceSearch);

// Absolute to axis in 2-D: the core with a global search, then the tilting of Y and the transverse
// slope of the options.
bool absToAxis2d(CAlignmentModel& model, const zeplib::CZ3DCoordinate& q, ORXApplications::CTunnelPoint& tp,
                 const CProjectionOptions& options);

// Axis to absolute in 2-D: q from tp's stationing and offsets. On success tp also gets the
// azimuth, radius and both slopes at the stationing; on failure tp is left as it was.
bool axisToAbs2d(const CAlignmentModel& model, ORXApplications::CTunnelPoint& tp, zeplib::CZ3DCoordinate& q,
                 const CProjectionOptions& options);

// The axis point at the stationing s (plan point, height, slopes) and the point 100 m ahead along
// the spatial tangent there (its stationing s + the tangent's 3-D length).
bool axisPointsAt(const CAlignmentModel& model, const zeplib::CZLength& s, ORXApplications::CAxisPoint& at,
                  ORXApplications::CAxisPoint& ahead);

// The point at the distance d from A along the line A-B (above or below A on a vertical line);
// A itself for a line or a distance of (nearly) no length. Returns the azimuth of B - A (0 for a
// vertical line).
zeplib::CZAzimuth pointAlong3dLine(const zeplib::CZ3DCoordinate& A, const zeplib::CZ3DCoordinate& B, double d,
                                   zeplib::CZ3DCoordinate& out);

// The axes of the cross-section perpendicular to the tangent t (of length tLength) at the azimuth
// a: u the horizontal right direction, w the up direction perpendicular to the tangent.
void crossSectionAxes(const zeplib::CZAzimuth& a, const zeplib::CZ3DCoordinate& t, double tLength,
                      zeplib::CZ3DCoordinate& u, zeplib::CZ3DCoordinate& w);

// The point of the cross-section at the stationing s with the offsets X, Y, taking the axis as the
// straight tangent from at to ahead; its slopes and radius are at's, its stationing s.
void crossSectionPoint(ORXApplications::CAxisPoint& result, const ORXApplications::CAxisPoint& at,
                       const ORXApplications::CAxisPoint& ahead, double s, double X, double Y);

// q decomposed in the tangent frame from at to ahead: the distance along the spatial tangent moves
// result's stationing from at's, X is the horizontal offset to the right and Y the offset
// perpendicular to the tangent, upwards (each 0 below 2^-23).
void decomposeInTangentFrame(ORXApplications::CAxisPoint& result, const ORXApplications::CAxisPoint& at,
                             const ORXApplications::CAxisPoint& ahead, const zeplib::CZ3DCoordinate& q,
                             double& X, double& Y);

// Absolute to axis in 3-D: from the plan foot, damped corrections of the stationing until q lies in
// the cross-section (the correction below 0.2 mm); fails after 100 corrections. Clears the
// axis-valid, plan-valid and profile-valid flags first; plan-valid is set after the horizontal
// step, axis-valid at the end.
bool absToAxis3d(CAlignmentModel& model, const zeplib::CZ3DCoordinate& q, ORXApplications::CTunnelPoint& tp,
                 const CProjectionOptions& options);

// Axis to absolute in 3-D. On success tp also gets the azimuth, radius and both slopes at the
// stationing (its offsets stay as given); on failure tp is left as it was.
bool axisToAbs3d(const CAlignmentModel& model, ORXApplications::CTunnelPoint& tp, zeplib::CZ3DCoordinate& q,
                 const CProjectionOptions& options);

} // namespace Calculations
} // namespace ORX
