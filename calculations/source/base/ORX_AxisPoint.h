#pragma once

// A point described relative to the tunnel axis. The application and the calculation library
// compile this record from the same files; it rests on the quantities and the alignment point
// record only.

#include "AxisRecords.h"
#include "ZSlope.h"

// In the calculation library's build (ZEP_CALC_BUILD) the records live in the inline namespace
// ORXApplications::calc, beside that build of the quantities, so the two builds share no symbol.
#if defined(ZEP_CALC_BUILD) && ZEP_CALC_BUILD
#define ORX_RECORDS_NAMESPACE_BEGIN                                                                          \
    namespace ORXApplications {                                                                              \
    inline namespace calc {
#define ORX_RECORDS_NAMESPACE_END                                                                            \
    }                                                                                                        \
    }
#else
#define ORX_RECORDS_NAMESPACE_BEGIN namespace ORXApplications {
#define ORX_RECORDS_NAMESPACE_END }
#endif

ORX_RECORDS_NAMESPACE_BEGIN

class CAxisPoint {
public:
    // Every value 0, both flags false, the record version 1.
    CAxisPoint();
    // Copies every member, the plan-valid flag and the record version included.
    CAxisPoint(const CAxisPoint& other);
    // Copies the point spec, the axis-valid flag, the height and both slopes; the plan-valid flag
    // and the record version of this point stay.
    CAxisPoint& operator=(const CAxisPoint& other);
    virtual ~CAxisPoint();

    // Its length is the stationing; its coordinate holds the horizontal (X) and vertical (Y)
    // offsets of an axis result, or the foot point of a profile result.
    zeplib::CAxisPointSpec m_AxisPointSpec;
    zeplib::CZLength m_Height;
    zeplib::CZSlope m_LongSlope;  // rising with the stationing
    zeplib::CZSlope m_TransSlope; // the transverse slope at the point
    bool m_bAxisValid;            // all axis values computed
    bool m_bPlanValid;            // the horizontal values computed
    int m_nRecordVersion;
};

ORX_RECORDS_NAMESPACE_END
