#pragma once

// Typed accessors of the profile scan's records in the job database. Each works on the generic
// result that its platform base holds: construct it on a null result, then attach it (Attach, or
// AttachAttachmentResult for the result of a job attachment). Setters write one attribute under
// the record's key with the field's value type (int, double, wide text, bool; the correction type
// as a short), replacing an earlier value. Getters answer the field's default when the attribute
// is absent; a stored number of another numeric type (short, int, double, bool), as other programs
// may write, is converted to the field's type, while a text where a number belongs, a number outside
// the field's range or a NaN reads as the default. Nothing here catches the platform's ODM::DbErrorC:
// the caller does.
//
// The keys, value types and defaults are the stored format of the scan's records:
//
//   record              keys (value type, default when absent / written by initDefaults)
//   highest position    MaxPosNumber (int, -1 / -1)
//   position info       PosNumber (int, -1 / -1), PosMethod (text, "" / "Unknown"), Comment (text),
//                       MeasMethod (text, "" / "Unknown"), Surveyor (text), IsPattern (bool, false)
//   position XY         Is2Axis (bool), PosNumber (int, -1), SightDirection (text, "" / "Unknown"),
//                       Stationing, X1, Y1, Slope1, X2, Y2, Slope2, BaseHz, LongSlp (double, 0.0)
//   measurement info    MeasNumber (int, -1), Comment (text)
//   measured point      MeasNo, PointNo (int, -1), Comment (text), IsSingle (bool),
//                       CorrType (short, 2 / 2), CorrVal (double, -1.0 / 0.0)

#include "JobDbAccessBuild.h"
#include "OrxTypes.h"

#include "HalString.h"
#include "OdmGenericResult.h"

ORX_DBACCESS_NAMESPACE_BEGIN

// The result named "ORXQuilletJobMaxPosInfo" inside the job attachment "ORX_MPNI".
class ORX_DBACCESS_API CQuilletJobMaxPosInfoAccessor : public ODM::DbGenericResultAccessorC {
public:
    static const char* const c_szNAME; // "ORXQuilletJobMaxPosInfo"

    explicit CQuilletJobMaxPosInfoAccessor(ODM::DbGenericResultC* result);
    ~CQuilletJobMaxPosInfoAccessor() override;

    const char* GetAccessorName() const override;

    int getMaxPosNumber() const;
    void setMaxPosNumber(int number);

    void initDefaults();

private:
    static const char* const c_szKEY_MaxPosNumber;
};

// "QUIlletPosInfo": one record per scan position.
class ORX_DBACCESS_API CQuilletApplResPosInfoAccessor : public ODM::DbGenericResultAccessorC {
public:
    static const char* const c_szNAME; // "ORXApplicationsQuilletPosInfo"

    explicit CQuilletApplResPosInfoAccessor(ODM::DbGenericResultC* result);
    ~CQuilletApplResPosInfoAccessor() override;

    const char* GetAccessorName() const override;

    int getPosNumber() const;
    void setPosNumber(int number);
    // The CDbHelper word of the positioning method.
    StringC getPosMethod() const;
    void setPosMethod(const StringC& method);
    StringC getComment() const;
    void setComment(const StringC& comment);
    // The CDbHelper word of the measuring method.
    StringC getMeasMethod() const;
    void setMeasMethod(const StringC& method);
    StringC getSurveyor() const;
    void setSurveyor(const StringC& surveyor);
    bool getIsPattern() const;
    void setIsPattern(bool pattern);

    void initDefaults();

private:
    static const char* const c_szKEY_PosNumber;
    static const char* const c_szKEY_PosMethod;
    static const char* const c_szKEY_Comment;
    static const char* const c_szKEY_MeasMethod;
    static const char* const c_szKEY_Surveyor;
    static const char* const c_szKEY_IsPattern;
};

// "QUIlletPosXYInfo": the axis values of a scan position; lengths in metres, slopes and BaseHz as
// the scan computed them.
class ORX_DBACCESS_API CQuilletApplResPosXYAccessor : public ODM::DbGenericResultAccessorC {
public:
    static const char* const c_szNAME; // "ORXApplicationsQuilletPosXYInfo"

    explicit CQuilletApplResPosXYAccessor(ODM::DbGenericResultC* result);
    ~CQuilletApplResPosXYAccessor() override;

    const char* GetAccessorName() const override;

    bool get2Axis() const;
    void set2Axis(bool twoAxis);
    int getPosNr() const;
    void setPosNr(int number);
    // The CDbHelper word of the sight direction.
    StringC getSightDirection() const;
    void setSightDirection(const StringC& direction);
    double getStationing() const;
    void setStationing(double stationing);
    double getX1() const;
    void setX1(double x);
    double getY1() const;
    void setY1(double y);
    double getSlp1() const;
    void setSlp1(double slope);
    double getX2() const;
    void setX2(double x);
    double getY2() const;
    void setY2(double y);
    double getSlp2() const;
    void setSlp2(double slope);
    double getBaseHz() const;
    void setBaseHz(double baseHz);
    double getLongSlp() const;
    void setLongSlp(double slope);

    void initDefaults();

private:
    static const char* const c_szKEY_2Axis;
    static const char* const c_szKEY_PosNr;
    static const char* const c_szKEY_SightDir;
    static const char* const c_szKEY_Stationing;
    static const char* const c_szKEY_X1;
    static const char* const c_szKEY_Y1;
    static const char* const c_szKEY_Slope1;
    static const char* const c_szKEY_X2;
    static const char* const c_szKEY_Y2;
    static const char* const c_szKEY_Slope2;
    static const char* const c_szKEY_BaseHz;
    static const char* const c_szKEY_LongSlp;
};

// "QUIlletMeasInfo": one record per measurement (scan) of a position.
class ORX_DBACCESS_API CQuilletApplResMeasInfoAccessor : public ODM::DbGenericResultAccessorC {
public:
    explicit CQuilletApplResMeasInfoAccessor(ODM::DbGenericResultC* result);
    ~CQuilletApplResMeasInfoAccessor() override;

    // "ORXApplicationsQuilletMeasInfo".
    const char* GetAccessorName() const override;

    int getMeasNumber() const;
    void setMeasNumber(int number);
    StringC getComment() const;
    void setComment(const StringC& comment);

    void initDefaults();

private:
    static const char* const c_szKEY_MeasNumber;
    static const char* const c_szKEY_Comment;
};

// "QUIlletPoint_B" (measurement number 1) or "QUIlletPoint_C" (any other): one measured point.
// Keeps the platform's accessor name; its own name comes from GetResultType.
class ORX_DBACCESS_API CQuilletMeasPointResultsAccessor : public ODM::DbGenericResultAccessorC {
public:
    explicit CQuilletMeasPointResultsAccessor(ODM::DbGenericResultC* result);
    ~CQuilletMeasPointResultsAccessor() override;

    // "ORXApplicationsQuilletPointResult".
    const char* GetResultType() const;

    int getMeasNumber() const;
    void setMeasNumber(int number);
    int getPointNumber() const;
    void setPointNumber(int number);
    StringC getComment() const;
    void setComment(const StringC& comment);
    bool getIsSingle() const;
    void setIsSingle(bool single);
    TCorrection::Type getCorrType() const;
    void setCorrType(TCorrection::Type type);
    double getCorrVal() const;
    void setCorrVal(double value);

    void initDefaults();

private:
    static const char* const c_szKEY_MeasNumber;
    static const char* const c_szKEY_PointNumber;
    static const char* const c_szKEY_Comment;
    static const char* const c_szKEY_IsSingle;
    static const char* const c_szKEY_CorrType;
    static const char* const c_szKEY_CorrVal;
};

ORX_DBACCESS_NAMESPACE_END
