#pragma once

// Measurement objects and requests of the instrument framework.
//
// A measurement object (derived by the application's measuring controllers) has a survey model, starts
// requests on the one instrument and hears their ends:
//
//   TBL::MeasRequestC request;
//   request.AddAction(1);                  // position in face I (2: face II)
//   request.AddAction(3);                  // then measure a distance
//   StartMeasurement(request, hz, v, 1);   // returns at once
//   ...                                    // later, from the event loop:
//   OnMeasurementUpdate();                 // on success, the record and observation already updated
//   OnMeasurementFinished(0);              // 0 done, 1 failed, 2 stopped
//
// The rules:
// - StartMeasurement never calls back inside itself; every request gets exactly one OnMeasurementFinished
//   later, from the event loop, unless a newer request (of any measurement object or the positioner)
//   supersedes it first: then it gets none. A request may be started inside a callback.
// - A distance request clears the distance bits (4, 8, 16) of the record when it starts; a failure clears
//   them again. A failure tells the registered error handler the code first (TblMeasErrorHandler.h).
// - StopMeasurement cancels the pending request (the telescope stays where it is) and posts its result 2;
//   with nothing pending it does nothing. Close cancels without any result.
// - A request without actions is refused (false, no callback); one with angles that are not finite fails
//   (result 1, code 40).
//
// Every call journals itself (area TBL); the callbacks appear as "Callback::OnMeasurementFinished" and the
// like with the object's class name.

#include "HalString.h"
#include "OdmReferences.h"
#include "PlatformApi.h"
#include "TblSurveyModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TBL {

// Return codes the measuring controllers hand to their distance handlers (unlike the results 0, 1, 2, so a
// raw result passed on shows).
constexpr int RC_OK = 100;
constexpr int RC_FAILED = 101;
constexpr int RC_STOPPED = 102;

// Results of OnMeasurementFinished.
constexpr int MEAS_OK = 0;
constexpr int MEAS_FAILED = 1;
constexpr int MEAS_STOPPED = 2;

// Request action codes.
constexpr int ACTION_POSITION_FACE_I = 1;
constexpr int ACTION_POSITION_FACE_II = 2;
constexpr int ACTION_DISTANCE = 3;

class PLATFORM_API MeasRequestC {
public:
    MeasRequestC() = default;

    // 1 or 2: position in face I or II at the angles of the start; 3: measure a distance. Another code is
    // refused (false, traced).
    bool AddAction(int code);
    // Journalled only.
    void SetPositioningSwitch(bool on);
    void SetPositioningOption(bool on);
    void SetDistanceOption(bool on);

    const std::vector<int>& GetActions() const { return m_actions; }
    bool HasPositioning() const;
    // The face of the last positioning action, 0 without one.
    int GetPositioningFace() const;
    bool HasDistance() const;

private:
    std::vector<int> m_actions;
};

// "request[1, 3]" in journal texts.
PLATFORM_API std::string journalText(const MeasRequestC& request);

// The measurement object's view of the instrument interface: a mode (0, or 2 for reflectorless tracking)
// and the 16-bit result value of the last measurement (the validity word of its record).
class PLATFORM_API InstrumentInterfaceC {
public:
    void SetMode(int mode);
    int GetMode() const;
    std::uint16_t GetResultValue() const;

private:
    friend class MeasurementC;
    int m_mode = 0;
    std::uint16_t m_resultValue = 0;
};

class MeasurementC;

// The measurement results of a measurement object: Store writes the current measurement as a point of the
// measurement job, named by the survey model's point id, with a technical point (time stamp, application)
// and its coordinate observation (class 2, measured), in one transaction.
class PLATFORM_API MeasResultsC {
public:
    explicit MeasResultsC(MeasurementC& owner);
    MeasResultsC(const MeasResultsC&) = delete;
    MeasResultsC& operator=(const MeasResultsC&) = delete;

    // Journalled only.
    void SetSystemValue(int value);
    // The application the next points are written under (kept until set again); the number is journalled.
    void SetApplication(int number, const ODM::DbApplicationRefC& application);
    // The time stamp of the next point (GMP date-time); the current date-time when not set.
    void SetDateTime(std::int64_t dateTime);
    // False, nothing written (traced), without a valid distance, with an empty point id, without a
    // measurement job or on a database error.
    bool Store();
    // The technical point of the last stored point; null before.
    ODM::DbTechnicalPointRefC GetTechnicalPoint() const;
    // Ends the measurement's storing: the time stamp is forgotten.
    void Finish();

private:
    MeasurementC& m_owner;
    ODM::DbApplicationRefC m_application;
    std::int64_t m_dateTime = 0;
    bool m_hasDateTime = false;
    ODM::DbTechnicalPointRefC m_technicalPoint;
};

class PLATFORM_API MeasurementC {
public:
    MeasurementC();
    virtual ~MeasurementC();
    MeasurementC(const MeasurementC&) = delete;
    MeasurementC& operator=(const MeasurementC&) = delete;

    // Takes the model over (a previous one is deleted).
    void SetSurveyModel(SurveyModelC* model);
    SurveyModelC* GetSurveyModel() const;

    // The two preparing calls; journalled only.
    void PrepareMeasurement();
    void SetTriggerKeyEnabled(bool enabled);

    // Starts a request at (hz, v) (used by positioning actions); `arg` is journalled only. False, nothing
    // started, for a request without actions.
    bool StartMeasurement(const MeasRequestC& request, double hz, double v, int arg);
    void StopMeasurement();
    // Cancels this object's pending request without a result; the argument is journalled only.
    void Close(int result);
    bool IsMeasuring() const;

    InstrumentInterfaceC* GetInstrumentInterface();
    // Keeps the value handed on after a measurement.
    void SetMeasResult(std::uint16_t value);
    std::uint16_t GetMeasResult() const { return m_measResult; }
    MeasResultsC* GetMeasResults();

    // Default: nothing.
    virtual void OnMeasurementFinished(int result);
    virtual void OnMeasurementUpdate();
    // False without a valid distance in the current record, else true.
    virtual bool Store();
    // Default: the negation.
    virtual bool NegateFlag(bool flag);

private:
    friend class MeasResultsC;
    class Link;
    std::unique_ptr<SurveyModelC> m_model;
    InstrumentInterfaceC m_interface;
    MeasResultsC m_results;
    std::uint16_t m_measResult = 0;
    std::unique_ptr<Link> m_link;
};

} // namespace TBL
