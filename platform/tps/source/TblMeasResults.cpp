/*
 * Stores the instrument's last distance in the measurement job as a new point plus a technical
 * point with time, application and observation. The measured values come from the one instrument,
 * the id from the owner's survey model, the rest from the setters, which must therefore run before
 * Store. Finish ends the use of a set time.
 */
#include "../../sim/source/SimEngine.h"
#include "AblJobAccess.h"
#include "GuiDateTime.h"
#include "OdmError.h"
#include "OdmTransaction.h"
#include "PltTrace.h"
#include "TblInternal.h"
#include "TblMeasurement.h"

namespace TBL {
namespace {

constexpr const char* SOURCE = "TBL_MeasResults";

using GUI::detail::boolText;
using GUI::detail::enter;

bool refuse(const char* why) {
    // The line traced is the same for each refusal, so only the text tells which condition failed.
    PLT::Trace::write(SOURCE, __LINE__, 2, "MeasResultsC::Store: %s; nothing stored\n", why);
    enter("TBL", "MeasResultsC::Store", {}, "false");
    return false;
}

} // namespace

MeasResultsC::MeasResultsC(MeasurementC& owner) : m_owner(owner) {}

void MeasResultsC::SetSystemValue(int value) {
    enter("TBL", "MeasResultsC::SetSystemValue", PLT::journalText(value));
}

void MeasResultsC::SetApplication(int number, const ODM::DbApplicationRefC& application) {
    if (enter("TBL", "MeasResultsC::SetApplication", PLT::journalArgs(number, application))) {
        m_application = application;
    }
}

void MeasResultsC::SetDateTime(std::int64_t dateTime) {
    if (enter("TBL", "MeasResultsC::SetDateTime", PLT::journalText(static_cast<long long>(dateTime)))) {
        m_dateTime = dateTime;
        // A flag of its own keeps 0 usable as a date-time.
        m_hasDateTime = true;
    }
}

bool MeasResultsC::Store() {
    // The thread is tested first because enter, which records the outcome, runs only at the end.
    if (!GUI::detail::onGuiThread()) {
        return false;
    }
    const TPI::MeasDataC data = SIM::detail::record();
    // Needs bits 1, 2 and 4, together 7; a record with angles only (3) is refused.
    if (!data.IsValid(TPI::VALID_ANGLES | TPI::VALID_SLOPE_DISTANCE)) {
        return refuse("no valid distance");
    }
    // A missing model yields an empty id and so ends in the same refusal.
    const StringC id = m_owner.m_model ? m_owner.m_model->GetPointId() : StringC();
    if (id.IsEmpty()) {
        return refuse("empty point id");
    }
    try {
        ABL::JobAccessC access;
        ODM::DbDatabaseC* job = access.GetDatabase(ABL::JOB_MEASUREMENT);
        if (!job) {
            return refuse("no measurement job");
        }
        // Declared after access, so an exception destroys the transaction while access still
        // exists.
        ODM::DbTransactionC transaction(job);
        transaction.Begin(1, 0);
        ODM::DbPointRefC point = ODM::DbPointRefC::Create(job);
        point.SetName(id);
        ODM::DbTechnicalPointRefC technicalPoint = ODM::DbTechnicalPointRefC::Create(job);
        technicalPoint.LinkPoint(point);
        technicalPoint.SetTimeStamp(m_hasDateTime ? m_dateTime : GUI::GetCurrentDateTime());
        if (m_application.isSet()) {
            technicalPoint.SetApplication(m_application);
        }
        technicalPoint.StoreObservation(SIM::detail::observation());
        transaction.Commit();
        transaction.End();
        // Assigned only after the commit, so a failed Store leaves the previous reference in
        // place.
        m_technicalPoint = technicalPoint;
    } catch (const ODM::DbErrorC& e) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "MeasResultsC::Store: database error: %s\n", e.GetText());
        enter("TBL", "MeasResultsC::Store", {}, "false");
        return false;
    }
    enter("TBL", "MeasResultsC::Store", PLT::journalText(id.StdString()), "true");
    return true;
}

ODM::DbTechnicalPointRefC MeasResultsC::GetTechnicalPoint() const {
    enter("TBL", "MeasResultsC::GetTechnicalPoint", {}, ODM::journalText(m_technicalPoint));
    return m_technicalPoint;
}

void MeasResultsC::Finish() {
    if (enter("TBL", "MeasResultsC::Finish", {})) {
        // The application and the technical point stay; the next Store takes the current time
        // unless SetDateTime is called again.
        m_hasDateTime = false;
    }
}

} // namespace TBL
