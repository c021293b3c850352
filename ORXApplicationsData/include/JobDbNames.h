#pragma once

// Names of the profile scan's records in the job database, constant for the process: the job
// attachment that keeps the highest position number, the type names of new generic results, and
// older names that nothing reads or writes any more but that jobs written before may hold.

#include "JobDbAccessBuild.h"

ORX_DBACCESS_NAMESPACE_BEGIN

// The job attachment with the highest position number: L"ORX_MPNI".
extern ORX_DBACCESS_API const wchar_t* const c_wszMaxPosNumberAttachment;

// Type names of the generic results.
extern ORX_DBACCESS_API const char* const c_szPosInfoType;   // "QUIlletPosInfo"
extern ORX_DBACCESS_API const char* const c_szPosXYInfoType; // "QUIlletPosXYInfo"
extern ORX_DBACCESS_API const char* const c_szMeasInfoType;  // "QUIlletMeasInfo"
extern ORX_DBACCESS_API const char* const c_szPointTypeB;    // "QUIlletPoint_B", measurement 1
extern ORX_DBACCESS_API const char* const c_szPointTypeC;    // "QUIlletPoint_C", any other

// Names of the older record layout.
extern ORX_DBACCESS_API const wchar_t* const c_wszPosNumberGroup;   // L"ORX_PosNumber_Group"
extern ORX_DBACCESS_API const char* const c_szCodesZep;             // "ORX_Codes_(ZEP)"
extern ORX_DBACCESS_API const char* const c_szMeasPoint;            // "ORX_MeasPoint"
extern ORX_DBACCESS_API const char* const c_szMpDescVersion;        // "ORX_MP_DescVersion"
extern ORX_DBACCESS_API const char* const c_szMpMeasInfoNumber;     // "ORX_MP_MeasInfoNumber"
extern ORX_DBACCESS_API const char* const c_szMpNumber;             // "ORX_MP_Number"
extern ORX_DBACCESS_API const char* const c_szMpComment;            // "ORX_MP_Comment"
extern ORX_DBACCESS_API const char* const c_szMpIsSingle;           // "ORX_MP_IsSingle"
extern ORX_DBACCESS_API const char* const c_szMeasInfo;             // "ORX_MeasInfo"
extern ORX_DBACCESS_API const char* const c_szMiDescVersion;        // "ORX_MI_DescVersion"
extern ORX_DBACCESS_API const char* const c_szMiMeasInfoNumber;     // "ORX_MI_MeasInfoNumber"
extern ORX_DBACCESS_API const char* const c_szMiBaseMeasInfoNumber; // "ORX_MI_BaseMeasInfoNumber"
extern ORX_DBACCESS_API const char* const c_szMiPosInfoNumber;      // "ORX_MI_PosInfoNumber"
extern ORX_DBACCESS_API const char* const c_szMiMethod;             // "ORX_MI_Method"
extern ORX_DBACCESS_API const char* const c_szMiSurveyor;           // "ORX_MI_Surveyor"
extern ORX_DBACCESS_API const char* const c_szMiPatternActive;      // "ORX_MI_PatternActive"
extern ORX_DBACCESS_API const char* const c_szMiComment;            // "ORX_MI_Comment"
extern ORX_DBACCESS_API const char* const c_szPosInfo;              // "ORX_PosInfo"
extern ORX_DBACCESS_API const char* const c_szPiDescVersion;        // "ORX_PI_DescVersion"
extern ORX_DBACCESS_API const char* const c_szPiPosInfoNumber;      // "ORX_PI_PosInfoNumber"
extern ORX_DBACCESS_API const char* const c_szPiMethod;             // "ORX_PI_Method"
extern ORX_DBACCESS_API const char* const c_szPiComment;            // "ORX_PI_Comment"
extern ORX_DBACCESS_API const char* const c_szOffice;               // "ORX_Office"

ORX_DBACCESS_NAMESPACE_END
