/*
 * Stores the records of a profile scan in the measurement job, keeps the highest position number
 * in a job attachment, reads coordinates from the control job, and stores and finds the reference
 * point of a simplified setup. Each record store checks its technical point, then passes a piece
 * of work to writeInTransaction; the work creates a generic result, fills it through an accessor
 * and commits. The last position and measurement results stay in members, where updateComment
 * finds them. setApplicationInstance has to come before the stores, since new records are assigned
 * to the application it sets.
 */
#include "JobDbAccess.h"

#include "JobDbNames.h"
#include "QuilletResultsDbAccessors.h"
#include "VariantHelper.h"

#if !defined(ORX_DBACCESS_WORDS) || !defined(ORX_DBACCESS_WORDS_HEADER)
#error "the plug-in's copy needs ORX_DBACCESS_WORDS and ORX_DBACCESS_WORDS_HEADER (see JobDbAccessBuild.h)"
#endif
#include ORX_DBACCESS_WORDS_HEADER

#include "AblJobAccess.h"
#include "AblTransaction.h"
#include "GuiDateTime.h"
#include "TpiObservation.h"
#include "UtlTrace.h"

#include <algorithm>
#include <array>
#include <cstring>

// The namespace, the class name, the word functions and the trace texts come from build macros, so
// this source can be built under different names. Code added here has to use the macros too.
ORX_DBACCESS_NAMESPACE_BEGIN

// Names of the job database.

const wchar_t* const c_wszMaxPosNumberAttachment = L"ORX_MPNI";

// These type names are stored with the records. findHighestPosNumber selects by this one, so after
// a change it would no longer count the positions already in a job.
const char* const c_szPosInfoType = "QUIlletPosInfo";
const char* const c_szPosXYInfoType = "QUIlletPosXYInfo";
const char* const c_szMeasInfoType = "QUIlletMeasInfo";
const char* const c_szPointTypeB = "QUIlletPoint_B";
const char* const c_szPointTypeC = "QUIlletPoint_C";

const wchar_t* const c_wszPosNumberGroup = L"ORX_PosNumber_Group";
const char* const c_szCodesZep = "ORX_Codes_(ZEP)";
const char* const c_szMeasPoint = "ORX_MeasPoint";
const char* const c_szMpDescVersion = "ORX_MP_DescVersion";
const char* const c_szMpMeasInfoNumber = "ORX_MP_MeasInfoNumber";
const char* const c_szMpNumber = "ORX_MP_Number";
const char* const c_szMpComment = "ORX_MP_Comment";
const char* const c_szMpIsSingle = "ORX_MP_IsSingle";
const char* const c_szMeasInfo = "ORX_MeasInfo";
const char* const c_szMiDescVersion = "ORX_MI_DescVersion";
const char* const c_szMiMeasInfoNumber = "ORX_MI_MeasInfoNumber";
const char* const c_szMiBaseMeasInfoNumber = "ORX_MI_BaseMeasInfoNumber";
const char* const c_szMiPosInfoNumber = "ORX_MI_PosInfoNumber";
const char* const c_szMiMethod = "ORX_MI_Method";
const char* const c_szMiSurveyor = "ORX_MI_Surveyor";
const char* const c_szMiPatternActive = "ORX_MI_PatternActive";
const char* const c_szMiComment = "ORX_MI_Comment";
const char* const c_szPosInfo = "ORX_PosInfo";
const char* const c_szPiDescVersion = "ORX_PI_DescVersion";
const char* const c_szPiPosInfoNumber = "ORX_PI_PosInfoNumber";
const char* const c_szPiMethod = "ORX_PI_Method";
const char* const c_szPiComment = "ORX_PI_Comment";
const char* const c_szOffice = "ORX_Office";

// The variant holder.

CVariantHelper::CVariantHelper() = default;
CVariantHelper::CVariantHelper(const CVariantHelper& other) = default;
CVariantHelper& CVariantHelper::operator=(const CVariantHelper& other) = default;
CVariantHelper::~CVariantHelper() = default;

// The answer refers to the holder's own variant. The next getVariant call on the same object
// changes what an earlier reference shows, so use or copy the value first.
const ODM::DbVariantC& CVariantHelper::getVariant(short value) {
    m_variant.SetShort(value);
    return m_variant;
}

const ODM::DbVariantC& CVariantHelper::getVariant(const StringC& value) {
    m_variant.SetText(value);
    return m_variant;
}

// A plain string literal passed to getVariant lands here and not in the text overload, because C++
// prefers the built-in conversion from pointer to bool over one to a class. Build a StringC first
// to store text.
const ODM::DbVariantC& CVariantHelper::getVariant(bool value) {
    m_variant.SetBool(value);
    return m_variant;
}

namespace {

using Words = ORX_DBACCESS_WORDS;

// Reports name this fixed source text and the fixed numbers below, not __FILE__ and __LINE__, so
// edits to this code do not change what a report shows.
const char* const kSource = ORX_DBACCESS_SOURCE;
const int kLevel = 6;

// Begin arguments of every transaction.
const int kBeginMode = 1;
const int kBeginOption = 0;

// The application instances the plug-in writes its results under.
const int kApplicationNumber = 15000;
// The kind value of the highest-position attachment.
const int kAttachmentKind = 2;
// Class codes of the simplified-setup reference point's technical point.
const int kReferenceClass = 25;
const int kOtherClass = 50;
// Coordinate classes the control-job read takes: fix points and computed points.
const int kFixPointClass = 1;
const int kComputedPointClass = 3;

// Source lines of the trace and assertion of a caught database error.
struct ErrorLines {
    // The pair travels together, so one argument tells reportDbError which operation failed.
    int trace;
    int assertion;
};
const ErrorLines kMeasPointError{102, 103};
const ErrorLines kPosInfoError{144, 145};
const ErrorLines kPosXYError{187, 188};
const ErrorLines kMeasInfoError{220, 221};
const ErrorLines kCommentError{261, 262};
const ErrorLines kHighestError{353, 354};
const ErrorLines kControlJobError{470, 471};
const ErrorLines kReferencePointError{530, 531};
const int kFindReferenceAssertion = 568;

// Lines of the other reports.
const int kSysInfoAssertion = 44;
const int kMeasPointNullAssertion = 63;
const int kPosInfoNullAssertion = 113;
const int kPosXYNullAssertion = 152;
const int kMeasInfoNullAssertion = 197;
const int kNewAttachmentAssertion = 369;
// The three lines of a banner: separator, text, separator.
const int kHighestBeginTrace = 282;
const int kApplicationCountTrace = 311;
const int kResultCountTrace = 320;
const int kHighestEndTrace = 357;
const int kControlJobEndTrace = 474;
const int kReferencePointEndTrace = 534;

// Does not throw again: the catching operation goes on after the report and tells its caller
// through its return value.
void reportDbError(const ODM::DbErrorC& error, ErrorLines lines) {
    UTL_Trace(kSource, lines.trace, kLevel, "Database Error: %s", error.GetText());
    HAL_Assert("false", 0, 0, kSource, lines.assertion);
}

// Separator, `text`, separator: 45 hyphens a separator.
void traceBanner(int line, const char* text) {
    UTL_Trace(kSource, line, kLevel, "---------------------------------------------\n");
    // The text goes through "%s", so a percent sign in it is printed and not taken as a format.
    // The reported number rises by one per call: a banner that starts at 282 uses 282, 283 and
    // 284.
    UTL_Trace(kSource, line + 1, kLevel, "%s", text);
    UTL_Trace(kSource, line + 2, kLevel, "---------------------------------------------\n");
}

// The stores call this before they open a job access, so a null reference costs no transaction and
// ends in false.
bool checkTechnicalPoint(const ODM::DbTechnicalPointRefC& ref, int line) {
    if (ref.IsNull()) {
        HAL_Assert("!ref.IsNull()", 0, 0, kSource, line);
        return false;
    }
    return true;
}

// Lets go of a technical point taken by value when the operation returns, on every path.
class ReleaseOnReturn {
public:
    // Holds a reference to the caller's by-value parameter, which outlives this local guard.
    // Declare the guard ahead of the first return, or an early exit would skip the release.
    explicit ReleaseOnReturn(ODM::DbTechnicalPointRefC& ref) : m_ref(ref) {}
    ~ReleaseOnReturn() { m_ref.Release(); }
    // Copying is ruled out because two guards on one reference would release it twice.
    ReleaseOnReturn(const ReleaseOnReturn&) = delete;
    ReleaseOnReturn& operator=(const ReleaseOnReturn&) = delete;

private:
    ODM::DbTechnicalPointRefC& m_ref;
};

// One write on the measurement job in its own job access and transaction: `work` writes, commits and
// keeps what it must keep; when anything raises, the transaction rolls back and the error is reported.
template <class Work> bool writeInTransaction(ErrorLines lines, Work&& work) {
    // Declared outside the try block so that it outlives the transaction. When an error is thrown,
    // the transaction is destroyed first, then the handler runs, and the job access goes last.
    ABL::JobAccessC jobAccess;
    try {
        ODM::DbDatabaseC* database = jobAccess.GetDatabase(ABL::JOB_MEASUREMENT);
        ODM::DbTransactionC transaction(database);
        CVariantHelper variantHelper;
        transaction.Begin(kBeginMode, kBeginOption);
        // The work must call Commit itself, since nothing here does. It runs after Begin, so what
        // it creates or changes belongs to this transaction.
        work(database, transaction);
        transaction.End();
        return true;
    } catch (const ODM::DbErrorC& error) {
        // ODM::DbErrorC is the one exception type turned into false here; another type passes on
        // to the caller after the local objects are destroyed.
        reportDbError(error, lines);
        return false;
    }
}

} // namespace

// A missing system info is reported but does not stop the construction; no exception tells the
// creator about it.
ORX_DBACCESS_CLASS::ORX_DBACCESS_CLASS() : m_pSysInfo(ABL::GetSystemInfo()) {
    if (!m_pSysInfo) {
        HAL_Assert("m_pSysInfo", 0, 0, kSource, kSysInfoAssertion);
    }
}

// The kept results are let go before the application reference.
ORX_DBACCESS_CLASS::~ORX_DBACCESS_CLASS() {
    m_lastPointResult.Release();
    m_lastMeasInfoResult.Release();
    m_lastPosInfoResult.Release();
    m_appRef.Release();
}

// Affects records created from now on. Results already stored keep the application they were
// given.
void ORX_DBACCESS_CLASS::setApplicationInstance(ODM::DbApplicationRefC appRef) {
    m_appRef = appRef;
}

// Must run inside an open transaction on the same database, and the caller commits. The new result
// has its point, type, application and time but no attributes yet. The stores set each attribute
// of their record themselves, so a new attribute needs its setter call there, or readers will get
// the default.
ODM::DbGenericResultC* ORX_DBACCESS_CLASS::createResult(ODM::DbDatabaseC* database,
                                                        const ODM::DbTechnicalPointRefC& ref,
                                                        const char* typeName) {
    ODM::DbGenericResultC* result = ODM::DbGenericResultC::Create(database);
    result->LinkTechnicalPoint(ref);
    result->SetTypeName(typeName);
    result->SetApplication(m_appRef);
    result->SetTimeStamp(GUI::GetCurrentDateTime());
    return result;
}

bool ORX_DBACCESS_CLASS::storeQuilletMeasPointAttributes(ODM::DbTechnicalPointRefC ref, int measNumber,
                                                         int pointNumber, const StringC& comment,
                                                         bool isSingle, TCorrection::Type corrType,
                                                         double corrValue) {
    ReleaseOnReturn release(ref);
    if (!checkTechnicalPoint(ref, kMeasPointNullAssertion)) {
        return false;
    }
    return writeInTransaction(
        kMeasPointError, [&](ODM::DbDatabaseC* database, ODM::DbTransactionC& transaction) {
            // The measurement number picks the record type: 1 gives "QUIlletPoint_B", while 2, 3
            // or even 0 gives "QUIlletPoint_C".
            ODM::DbGenericResultC* result =
                createResult(database, ref, measNumber == 1 ? c_szPointTypeB : c_szPointTypeC);
            CQuilletMeasPointResultsAccessor accessor(nullptr);
            accessor.Attach(result);
            accessor.setComment(comment);
            accessor.setIsSingle(isSingle);
            accessor.setMeasNumber(measNumber);
            accessor.setPointNumber(pointNumber);
            accessor.setCorrType(corrType);
            accessor.setCorrVal(corrValue);
            transaction.Commit();
            // Comes after the commit, so a commit that throws leaves the previously kept result in
            // place.
            m_lastPointResult = result;
        });
}

// Besides the record itself, this keeps the job's highest position number up to date, in the same
// transaction.
bool ORX_DBACCESS_CLASS::storePosInfoAttributes(ODM::DbTechnicalPointRefC ref, int posNumber,
                                                TPosMethod::Type posMethod, const StringC& comment,
                                                TMeasMethod::Type measMethod, const StringC& surveyor,
                                                bool isPattern) {
    ReleaseOnReturn release(ref);
    if (!checkTechnicalPoint(ref, kPosInfoNullAssertion)) {
        return false;
    }
    return writeInTransaction(
        kPosInfoError, [&](ODM::DbDatabaseC* database, ODM::DbTransactionC& transaction) {
            ODM::DbGenericResultC* result = createResult(database, ref, c_szPosInfoType);
            CQuilletApplResPosInfoAccessor accessor(nullptr);
            accessor.Attach(result);
            accessor.setComment(comment);
            // The method is stored as a word, not as its number, so the enumeration's numbers can
            // differ between programs while the words must agree.
            accessor.setPosMethod(Words::getPosMethodString(posMethod));
            accessor.setPosNumber(posNumber);
            accessor.setMeasMethod(Words::getMeasMethodString(measMethod));
            accessor.setIsPattern(isPattern);
            accessor.setSurveyor(surveyor);
            // The job keeps the highest number: a position stored with a lower number (the user set the
            // counter back) leaves it. Written before the commit, so the record and the number the job
            // keeps go in together or not at all.
            int highest = posNumber;
            // Gets a value when the lookup answers true, and is not used otherwise. With 12 kept,
            // storing position 5 writes 12 again and storing 13 writes 13; with nothing kept, the
            // position's own number is written.
            int kept = 0;
            if (findMaxPosNumberAsJobAttachement(database, &transaction, kept)) {
                highest = std::max(highest, kept);
            }
            writeHighestPosNumberAsJobAttachement(database, &transaction, highest);
            transaction.Commit();
            // updateComment(true, ...) later changes the comment of this result, so it has to be
            // the one just committed.
            m_lastPosInfoResult = result;
        });
}

// Nine doubles follow one another, from stationing to longSlope, and the compiler cannot notice
// two that are swapped. Check the order at each call when changing this list.
bool ORX_DBACCESS_CLASS::storePosXYAttributes(ODM::DbTechnicalPointRefC ref, int posNumber, bool is2Axis,
                                              TSightDir::Type sightDir, double stationing, double x1,
                                              double y1, double slope1, double x2, double y2, double slope2,
                                              double baseHz, double longSlope) {
    ReleaseOnReturn release(ref);
    if (!checkTechnicalPoint(ref, kPosXYNullAssertion)) {
        return false;
    }
    return writeInTransaction(kPosXYError, [&](ODM::DbDatabaseC* database, ODM::DbTransactionC& transaction) {
        CQuilletApplResPosXYAccessor accessor(nullptr);
        // The result is not kept in a member, since this record has no comment that updateComment
        // could change.
        accessor.Attach(createResult(database, ref, c_szPosXYInfoType));
        accessor.setPosNr(posNumber);
        accessor.set2Axis(is2Axis);
        accessor.setSightDirection(Words::getSightDirString(sightDir));
        accessor.setStationing(stationing);
        accessor.setX1(x1);
        accessor.setY1(y1);
        accessor.setSlp1(slope1);
        accessor.setX2(x2);
        accessor.setY2(y2);
        accessor.setSlp2(slope2);
        accessor.setLongSlp(longSlope);
        accessor.setBaseHz(baseHz);
        // Ending a transaction without its commit rolls it back.
        transaction.Commit();
    });
}

// Of the three whole numbers passed in, the second, measNumber, reaches the record. The other two
// are unnamed and have no effect on what is stored.
bool ORX_DBACCESS_CLASS::storeMeasInfoAttributes(ODM::DbTechnicalPointRefC ref, int /*measInfoNumber*/,
                                                 int measNumber, const StringC& comment, int /*posNumber*/) {
    ReleaseOnReturn release(ref);
    if (!checkTechnicalPoint(ref, kMeasInfoNullAssertion)) {
        return false;
    }
    return writeInTransaction(
        kMeasInfoError, [&](ODM::DbDatabaseC* database, ODM::DbTransactionC& transaction) {
            ODM::DbGenericResultC* result = createResult(database, ref, c_szMeasInfoType);
            CQuilletApplResMeasInfoAccessor accessor(nullptr);
            accessor.Attach(result);
            accessor.setMeasNumber(measNumber);
            accessor.setComment(comment);
            transaction.Commit();
            // Kept apart from the position result, so that updateComment(false, ...) reaches the
            // last measurement even after a newer position was stored.
            m_lastMeasInfoResult = result;
        });
}

// Changes the comment of the record that this object stored last, of the kind chosen by posInfo.
// If none has been stored yet, nothing is written and the answer is still true, because the empty
// transaction commits without an error.
bool ORX_DBACCESS_CLASS::updateComment(bool posInfo, const StringC& comment) {
    return writeInTransaction(kCommentError, [&](ODM::DbDatabaseC*, ODM::DbTransactionC& transaction) {
        const ODM::DbGenericResultRefC& last = posInfo ? m_lastPosInfoResult : m_lastMeasInfoResult;
        if (!last.IsNull()) {
            if (posInfo) {
                CQuilletApplResPosInfoAccessor accessor(nullptr);
                // Attaching to the existing result makes setComment replace its text; no second
                // record is created.
                accessor.Attach(last.Get());
                accessor.setComment(comment);
            } else {
                CQuilletApplResMeasInfoAccessor accessor(nullptr);
                accessor.Attach(last.Get());
                accessor.setComment(comment);
            }
        }
        // Ending a transaction without its commit rolls it back.
        transaction.Commit();
    });
}

// Takes the number kept in the job attachment if there is one. Otherwise it scans the stored
// positions once and keeps the outcome, so the next call needs no scan. A database error is
// reported and the highest number found up to then is returned, so 0 can mean an empty job or an
// early error.
int ORX_DBACCESS_CLASS::findHighestPosNumber() {
    traceBanner(kHighestBeginTrace, ORX_DBACCESS_TRACE_PREFIX "findHighestPosNumber()\n");
    int highest = 0;
    ABL::JobAccessC jobAccess;
    try {
        ODM::DbDatabaseC* database = jobAccess.GetDatabase(ABL::JOB_MEASUREMENT);
        ODM::DbTransactionC transaction(database);
        transaction.Begin(kBeginMode, kBeginOption);
        int kept = 0;
        if (findMaxPosNumberAsJobAttachement(database, &transaction, kept)) {
            highest = kept;
        } else {
            ODM::DbApplicationQueryC applicationQuery(database);
            ODM::DbApplicationIteratorC applications;
            // Limits the scan to applications with the number 15000; positions stored under
            // another number do not count.
            applicationQuery.Run(ODM::DbApplicationFilterC(kApplicationNumber, 0), applications);
            int applicationCount = 0;
            int resultCount = 0;
            for (; applications.Not_done(); applications.Next()) {
                const ODM::DbApplicationRefC application = applications.GetElement();
                if (application.IsNull()) {
                    continue;
                }
                ++applicationCount;
                UTL_Trace(kSource, kApplicationCountTrace, kLevel, "Number of application passed %d\n",
                          applicationCount);
                // Applications without results are passed over before a result query is built for
                // them.
                if (!application.HasResults()) {
                    continue;
                }
                ODM::DbGenericResultQueryC resultQuery(application);
                ODM::DbGenericResultIteratorC results;
                resultQuery.Run(ODM::DbResultTypeFilterC(c_szPosInfoType), results);
                for (; results.Not_done(); results.Next()) {
                    const ODM::DbGenericResultRefC element = results.GetElement();
                    if (element.IsNull()) {
                        continue;
                    }
                    ++resultCount;
                    UTL_Trace(kSource, kResultCountTrace, kLevel, "Number of pointresults passed %d\n",
                              resultCount);
                    ODM::DbGenericResultC* result = element.Get();
                    // Checks the exact type name again after the filter, so that a result of
                    // another type is never read as a position.
                    if (std::strcmp(result->GetTypeName(), c_szPosInfoType) == 0) {
                        CQuilletApplResPosInfoAccessor accessor(nullptr);
                        accessor.Attach(result);
                        // A record without a number answers -1, which cannot lower the start value
                        // 0. Records with 3, 7 and no number give 7.
                        highest = std::max(highest, accessor.getPosNumber());
                    }
                }
            }
            // Also written when the scan found nothing: the kept 0 counts as a valid number, so an
            // empty job is not scanned again.
            writeHighestPosNumberAsJobAttachement(database, &transaction, highest);
            // Ending a transaction without its commit rolls it back: the job would never keep it.
            transaction.Commit();
        }
        // Both branches end here. Where the number was already kept nothing was written, so that
        // branch needs no commit.
        transaction.End();
    } catch (const ODM::DbErrorC& error) {
        reportDbError(error, kHighestError);
    }
    traceBanner(kHighestEndTrace, ORX_DBACCESS_TRACE_PREFIX "findHighestPosNumber() THE END!!\n");
    return highest;
}

// Shared by the reading and the writing of the number, so both look for the same attachment name.
// Null means there is none: the reader then answers false and the writer creates one.
ODM::DbJobAttachmentC* ORX_DBACCESS_CLASS::findMaxPosJobAttachement(ODM::DbDatabaseC* database,
                                                                    ODM::DbTransactionC* transaction) {
    ODM::DbJobAttachmentNameFilterC filter(database, transaction);
    filter.SetName(StringC(c_wszMaxPosNumberAttachment));
    ODM::DbJobAttachmentQueryC query(database, 1);
    const ODM::DbQueryOptionC options(0, 1);
    ODM::DbJobAttachmentIteratorC oItr;
    const bool matched = query.Run(filter, options, oItr, 1, 0);
    return detail::foundAttachment(matched, oItr);
}

// Sets number when it answers true and leaves it untouched otherwise, so the caller's start value
// survives.
bool ORX_DBACCESS_CLASS::findMaxPosNumberAsJobAttachement(ODM::DbDatabaseC* database,
                                                          ODM::DbTransactionC* transaction, int& number) {
    ODM::DbJobAttachmentC* attachment = findMaxPosJobAttachement(database, transaction);
    if (!attachment) {
        return false;
    }
    CQuilletJobMaxPosInfoAccessor accessor(nullptr);
    accessor.AttachAttachmentResult(attachment->GetGenericResult(CQuilletJobMaxPosInfoAccessor::c_szNAME));
    // -1 is what a record without a number holds; no position number is negative.
    const int kept = accessor.getMaxPosNumber();
    // A kept 0 passes and is returned; -1 answers false, which makes findHighestPosNumber scan the
    // records again.
    if (kept < 0) {
        return false;
    }
    number = kept;
    return true;
}

// Writes the number as given, even if it is lower than the kept one; comparing is up to the
// caller. It does not commit either, so the change lasts only if the caller commits the
// transaction passed in.
bool ORX_DBACCESS_CLASS::writeHighestPosNumberAsJobAttachement(ODM::DbDatabaseC* database,
                                                               ODM::DbTransactionC* transaction, int number) {
    ODM::DbJobAttachmentC* pJA = findMaxPosJobAttachement(database, transaction);
    if (!pJA) {
        pJA = ODM::DbJobAttachmentC::Create(database);
        if (!pJA) {
            HAL_Assert("pJA", 0, 0, kSource, kNewAttachmentAssertion);
            return false;
        }
        // The name is what findMaxPosJobAttachement searches for. Without it the next write would
        // not find this attachment and would create another.
        pJA->SetName(StringC(c_wszMaxPosNumberAttachment));
        pJA->SetKind(kAttachmentKind);
    }
    CQuilletJobMaxPosInfoAccessor accessor(nullptr);
    accessor.AttachAttachmentResult(pJA->GetGenericResult(CQuilletJobMaxPosInfoAccessor::c_szNAME));
    // Replaces the earlier value, so the attachment holds one number and no history.
    accessor.setMaxPosNumber(number);
    return true;
}

// Adds to the map without clearing it. After a database error the answer is false, but points read
// before it stay in the map.
bool ORX_DBACCESS_CLASS::readAllPointsFromControlJob(std::map<StringC, ORX::Calculations::Point3D>& points) {
    ABL::JobAccessC jobAccess;
    bool read = true;
    try {
        ODM::DbDatabaseC* database = jobAccess.GetDatabase(ABL::JOB_CONTROL);
        ODM::DbTransactionC transaction(database);
        // Checked before Begin, so a control job that is not available gives false with no
        // transaction begun and no closing banner.
        if (!jobAccess.IsAvailable()) {
            return false;
        }
        transaction.Begin(kBeginMode, kBeginOption);
        ODM::DbPointQueryC query(database, 1);
        ODM::DbPointIteratorC it;
        query.Run(it, 0);
        for (; it.Not_done(); it.Next()) {
            const ODM::DbPointRefC point = it.GetElement();
            // The null test has to come first, because the other two ask the point itself. A point
            // without a name has no key for the map, and one without a coordinate has nothing to
            // store.
            if (point.IsNull() || !point.HasName() || !point.HasCoordinate()) {
                continue;
            }
            // Takes classes 1 and 3; a point of class 2, for example, is skipped.
            const bool qualifies = point.GetCoordinateObservation().GetClass() == kFixPointClass ||
                                   point.GetCoordinateObservation().GetClass() == kComputedPointClass;
            if (!qualifies) {
                continue;
            }
            const TPI::ObservationC observation = point.GetCoordinateObservation();
            // The name is the key, so a later point of the same name replaces the earlier one, as
            // it does an entry the caller already had. The order is east, north, height.
            points[point.GetName()] = ORX::Calculations::Point3D(
                observation.GetEast(), observation.GetNorth(), observation.GetHeight());
        }
        // Nothing was written, so the transaction ends without a commit.
        transaction.End();
    } catch (const ODM::DbErrorC& error) {
        reportDbError(error, kControlJobError);
        read = false;
    }
    traceBanner(kControlJobEndTrace, ORX_DBACCESS_TRACE_PREFIX "readAllPointsFromControlJob() THE END!!\n");
    return read;
}

// Creates a named point and a technical point linked to it, stores the coordinates as an
// observation of the technical point, and commits all of it together. A database error therefore
// leaves no point without its coordinates.
bool ORX_DBACCESS_CLASS::storeTechnicalPointPointForSimplifiedSetup(double east, double north, double height,
                                                                    const StringC& name, bool classFlag) {
    ABL::JobAccessC jobAccess;
    bool stored = true;
    try {
        ODM::DbDatabaseC* database = jobAccess.GetDatabase(ABL::JOB_MEASUREMENT);
        ODM::DbTransactionC transaction(database);
        if (!jobAccess.IsAvailable()) {
            return false;
        }
        transaction.Begin(kBeginMode, kBeginOption);
        ODM::DbPointRefC point = ODM::DbPointRefC::Create(database);
        ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(database);
        point.SetName(name);
        // This link is what lets findTechnicalPointForSimplifiedSetup go from a point found by
        // name to its technical point.
        technicalPoint.LinkPoint(point);
        // A true classFlag gives class code 25, false gives 50.
        technicalPoint.SetClassCode(classFlag ? kReferenceClass : kOtherClass);
        technicalPoint.SetTimeStamp(GUI::GetCurrentDateTime());
        technicalPoint.SetValues(0, 0);
        technicalPoint.SetValues(1, 0);
        technicalPoint.SetApplication(m_appRef);

        TPI::ObservationC observation;
        observation.SetHeader(15, 140, 140, 10);
        // North is set before east here, while the parameters come as east, north, height. The
        // setters go by name, so keep each value with its own setter.
        observation.SetNorth(north);
        observation.SetEast(east);
        observation.SetHeight(height);
        // Class 3 is one of the two that readAllPointsFromControlJob accepts.
        observation.SetClass(kComputedPointClass);
        observation.SetSubClass(1);
        observation.SetSource(2);
        observation.SetRecordFlag(1);
        observation.SetQualityPair(0.0, 0.0);
        // The empty braces set all six values to 0.0.
        observation.SetQualityValues(std::array<double, 6>{});
        observation.SetQualityCode(4);
        // Handed over after its fields are filled in; set a new field above this call.
        technicalPoint.StoreObservation(observation);

        transaction.Commit();
        transaction.End();
    } catch (const ODM::DbErrorC& error) {
        reportDbError(error, kReferencePointError);
        stored = false;
    }
    traceBanner(kReferencePointEndTrace,
                ORX_DBACCESS_TRACE_PREFIX "storeRefPointForSimplifiedSetup() THE END!!\n");
    return stored;
}

// Searches the job database of the system info, not one opened through a job access. The answer is
// a null reference if no point has the name, none has a technical point, or an error occurs; the
// store methods refuse such a reference.
ODM::DbTechnicalPointRefC ORX_DBACCESS_CLASS::findTechnicalPointForSimplifiedSetup(const StringC& name) {
    ODM::DbTechnicalPointRefC found;
    try {
        ABL::TransactionC transaction;
        transaction.Begin(kBeginMode, kBeginOption);
        ABL::SystemInfoC* systemInfo = ABL::GetSystemInfo();
        if (!systemInfo) {
            HAL_Assert("false", 0, 0, kSource, kFindReferenceAssertion);
            return found;
        }
        ODM::DbDatabaseC* database = systemInfo->GetJobDatabase();
        ODM::DbFilterSetC filters(0);
        filters.Add(ODM::DbPointNameFilterC(name, 0));
        ODM::DbPointQueryC query(database, 1);
        ODM::DbPointIteratorC it;
        query.Run(filters, ODM::DbQueryOptionC(1, 0), it, 0);
        // Setup ids are made from the date and time and may repeat; the newest point of the name is
        // the one just stored.
        for (; it.Not_done(); it.Next()) {
            const ODM::DbPointRefC point = it.GetElement();
            if (point.IsNull()) {
                continue;
            }
            const ODM::DbTechnicalPointRefC technicalPoint = point.GetTechnicalPoint();
            if (!technicalPoint.IsNull()) {
                // Each hit overwrites the one before, so the last in query order wins. If the
                // first and third of three points have a technical point, the third is returned;
                // if only the first has one, it stays.
                found = technicalPoint;
            }
        }
        transaction.End();
    } catch (const ODM::DbErrorC&) {
        HAL_Assert("false", 0, 0, kSource, kFindReferenceAssertion);
        // Drops a reference picked up before the error, so the caller does not get the outcome of
        // an unfinished search.
        found = ODM::DbTechnicalPointRefC();
    }
    return found;
}

ORX_DBACCESS_NAMESPACE_END
