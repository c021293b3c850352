#pragma once

// The profile scan's and the station setup's access to the job database: stores the scan's records
// on a measured point, keeps the job's highest position number in the job attachment "ORX_MPNI",
// reads the named points of the control job, and stores and finds the reference point of the
// simplified station setup.
//
// Every operation opens its own job access and transaction and lets go of both, and of everything
// it made, on every path; nothing of a failed operation stays in the job. A database error
// (ODM::DbErrorC) is caught in the operation, traced as "Database Error: %s" with its text and
// reported as the assertion "false"; the operation then answers its failure value.
//
// The plug-in compiles this class as its own CDbAccess (see JobDbAccessBuild.h).

#include "JobDbAccessBuild.h"
#include "OrxTypes.h"

#include "AblSystemInfo.h"
#include "CalculationTypes.h"
#include "HalAssert.h"
#include "HalString.h"
#include "OdmJobDatabase.h"

#include <map>

ORX_DBACCESS_NAMESPACE_BEGIN

class ORX_DBACCESS_API ORX_DBACCESS_CLASS {
public:
    // Fetches the system information; a null one is reported ("m_pSysInfo").
    ORX_DBACCESS_CLASS();
    ORX_DBACCESS_DESTRUCTOR ~ORX_DBACCESS_CLASS();
    ORX_DBACCESS_CLASS(const ORX_DBACCESS_CLASS&) = delete;
    ORX_DBACCESS_CLASS& operator=(const ORX_DBACCESS_CLASS&) = delete;

    // The application under which results and technical points are written from now on.
    void setApplicationInstance(ODM::DbApplicationRefC appRef);

    // The four stores create a new generic result on the technical point, under the application
    // instance, with the current date and time, write the record's fields and commit. A null
    // technical point is reported ("!ref.IsNull()") and gives false before any database work; a
    // database error gives false.

    // "QUIlletPoint_B" for measurement number 1, else "QUIlletPoint_C".
    bool storeQuilletMeasPointAttributes(ODM::DbTechnicalPointRefC ref, int measNumber, int pointNumber,
                                         const StringC& comment, bool isSingle, TCorrection::Type corrType,
                                         double corrValue);
    // "QUIlletPosInfo", then the job's highest position number becomes the larger of the one kept
    // and posNumber; the record is the one updateComment(true, …) changes.
    bool storePosInfoAttributes(ODM::DbTechnicalPointRefC ref, int posNumber, TPosMethod::Type posMethod,
                                const StringC& comment, TMeasMethod::Type measMethod, const StringC& surveyor,
                                bool isPattern);
    // "QUIlletPosXYInfo"; the longitudinal slope is written before the base Hz.
    bool storePosXYAttributes(ODM::DbTechnicalPointRefC ref, int posNumber, bool is2Axis,
                              TSightDir::Type sightDir, double stationing, double x1, double y1,
                              double slope1, double x2, double y2, double slope2, double baseHz,
                              double longSlope);
    // "QUIlletMeasInfo"; the first and the last number are not stored. The record is the one
    // updateComment(false, …) changes.
    bool storeMeasInfoAttributes(ODM::DbTechnicalPointRefC ref, int measInfoNumber, int measNumber,
                                 const StringC& comment, int posNumber);

    // Replaces the comment of the position-info (true) or measurement-info (false) record that this
    // object stored last; true without changing anything when it stored none.
    bool updateComment(bool posInfo, const StringC& comment);

    // The highest position number of the measurement job: the one the job keeps, else the largest
    // "PosNumber" of its position-info records (0 for none), which the job then keeps. After a
    // database error, the highest number found so far.
    int findHighestPosNumber();

    // Adds every named point of the control job whose coordinate is of class 1 (fix) or 3
    // (computed), by name (a later point of a name replaces an earlier one): x east, y north,
    // z height. False when the control job is not available or after a database error.
    bool readAllPointsFromControlJob(std::map<StringC, ORX::Calculations::Point3D>& points);

    // A new point of that name in the measurement job, with a technical point of class 25
    // (classFlag) or 50 holding the coordinate (class 3, computed). False when the job is not
    // available or after a database error.
    bool storeTechnicalPointPointForSimplifiedSetup(double east, double north, double height,
                                                    const StringC& name, bool classFlag);
    // The newest technical point of the newest point of that name in the active job; null when there
    // is none or after a database error.
    ODM::DbTechnicalPointRefC findTechnicalPointForSimplifiedSetup(const StringC& name);

private:
    // The job attachment "ORX_MPNI", or null.
    ODM::DbJobAttachmentC* findMaxPosJobAttachement(ODM::DbDatabaseC* database,
                                                    ODM::DbTransactionC* transaction);
    // The number the attachment keeps; false without attachment or with no number kept (absent,
    // negative, or not an int).
    bool findMaxPosNumberAsJobAttachement(ODM::DbDatabaseC* database, ODM::DbTransactionC* transaction,
                                          int& number);
    // Writes `number` into the attachment, which is made when missing; false (reported) when it
    // cannot be made.
    bool writeHighestPosNumberAsJobAttachement(ODM::DbDatabaseC* database, ODM::DbTransactionC* transaction,
                                               int number);
    // A new generic result of that type on the technical point, under m_appRef, time-stamped now.
    ODM::DbGenericResultC* createResult(ODM::DbDatabaseC* database, const ODM::DbTechnicalPointRefC& ref,
                                        const char* typeName);

    ODM::DbApplicationRefC m_appRef;
    ODM::DbGenericResultRefC m_lastPosInfoResult;
    ODM::DbGenericResultRefC m_lastMeasInfoResult;
    ODM::DbGenericResultRefC m_lastPointResult;
    ABL::SystemInfoC* m_pSysInfo;
};

namespace detail {

// The attachment an attachment query found: the iterator's current element when the query reported
// a match. A match whose iterator is at its end ("oItr.Not_done()") or whose element is null
// ("!oItr.GetElement().IsNull()") is reported and gives none; nothing is read past the end.
inline ODM::DbJobAttachmentC* foundAttachment(bool matched, ODM::DbJobAttachmentIteratorC& oItr) {
    if (!matched) {
        return nullptr;
    }
    if (!oItr.Not_done()) {
        HAL_Assert("oItr.Not_done()", 0, 0, ORX_DBACCESS_SOURCE, 414);
        return nullptr;
    }
    const ODM::DbJobAttachmentRefC element = oItr.GetElement();
    if (element.IsNull()) {
        HAL_Assert("!oItr.GetElement().IsNull()", 0, 0, ORX_DBACCESS_SOURCE, 419);
        return nullptr;
    }
    return element.Get();
}

} // namespace detail

ORX_DBACCESS_NAMESPACE_END
