/*
 * Turns a list of action codes into one request to the instrument and brings the outcome back to
 * the measurement object. StartMeasurement hands the request over with the object's link as
 * client, and the instrument answers through that link. On success the validity word is saved
 * first, then OnMeasurementUpdate and OnMeasurementFinished follow; on failure an error report
 * takes the place of the update. The measured values stay in the instrument's record, which all
 * measurement objects share.
 */
#include "TblMeasurement.h"

#include "../../sim/source/SimEngine.h"
#include "GmpAngles.h"
#include "PltTrace.h"
#include "TblInternal.h"

#include <algorithm>

namespace TBL {
namespace {

constexpr const char* SOURCE = "TBL_Measurement";

using GUI::detail::argsOf;
using GUI::detail::boolText;
using GUI::detail::enter;
using GUI::detail::nameOf;

} // namespace

// ---- MeasRequestC ----

bool MeasRequestC::AddAction(int code) {
    // Worked out before enter so that the journal entry carries the answer. An unknown code leaves
    // the actions added so far as they are.
    const bool known =
        code == ACTION_POSITION_FACE_I || code == ACTION_POSITION_FACE_II || code == ACTION_DISTANCE;
    if (!enter("TBL", "MeasRequestC::AddAction", PLT::journalText(code), boolText(known))) {
        return false;
    }
    if (!known) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "MeasRequestC::AddAction: unknown action %d\n", code);
        return false;
    }
    m_actions.push_back(code);
    return true;
}

void MeasRequestC::SetPositioningSwitch(bool on) {
    // Like the two options below, this is only journalled; the action list, and so the request to
    // the instrument, does not change.
    enter("TBL", "MeasRequestC::SetPositioningSwitch", PLT::journalText(on));
}

void MeasRequestC::SetPositioningOption(bool on) {
    enter("TBL", "MeasRequestC::SetPositioningOption", PLT::journalText(on));
}

void MeasRequestC::SetDistanceOption(bool on) {
    enter("TBL", "MeasRequestC::SetDistanceOption", PLT::journalText(on));
}

bool MeasRequestC::HasPositioning() const {
    // Relies on neither face code being 0, the value that stands for no positioning.
    return GetPositioningFace() != 0;
}

int MeasRequestC::GetPositioningFace() const {
    int face = 0;
    for (int code : m_actions) {
        if (code == ACTION_POSITION_FACE_I || code == ACTION_POSITION_FACE_II) {
            face = code;
        }
    }
    return face;
}

bool MeasRequestC::HasDistance() const {
    return std::find(m_actions.begin(), m_actions.end(), ACTION_DISTANCE) != m_actions.end();
}

std::string journalText(const MeasRequestC& request) {
    std::string text = "request[";
    for (std::size_t i = 0; i < request.GetActions().size(); ++i) {
        text += (i ? ", " : "") + std::to_string(request.GetActions()[i]);
    }
    return text + "]";
}

// ---- InstrumentInterfaceC ----

void InstrumentInterfaceC::SetMode(int mode) {
    if (enter("TBL", "InstrumentInterfaceC::SetMode", PLT::journalText(mode))) {
        m_mode = mode;
    }
}

int InstrumentInterfaceC::GetMode() const {
    enter("TBL", "InstrumentInterfaceC::GetMode", {}, PLT::journalText(m_mode));
    return m_mode;
}

std::uint16_t InstrumentInterfaceC::GetResultValue() const {
    enter("TBL", "InstrumentInterfaceC::GetResultValue", {},
          PLT::journalText(static_cast<int>(m_resultValue)));
    // Holds the validity word of the last successful request; a failed one leaves the older value.
    return m_resultValue;
}

// ---- MeasurementC ----

// The measurement object as a client of the instrument.
class MeasurementC::Link : public SIM::detail::RequestClient {
public:
    explicit Link(MeasurementC& owner) : m_owner(owner) {}
    // Tells a requestEnded still running further up the stack that this link is gone.
    ~Link() override { *m_alive = false; }

    void requestEnded(int result, int errorCode) override {
        // A callback may delete the measurement object and this link with it. The local copy keeps
        // the flag itself alive, so it can still be read afterwards.
        const std::shared_ptr<bool> alive = m_alive;
        // The client's name goes only into the journal's callback entries (the owner is alive at both).
        if (result == MEAS_OK) {
            // Saved before the callback so that OnMeasurementUpdate can already read it. Angles
            // alone give 3, a complete distance 31.
            m_owner.m_interface.m_resultValue =
                static_cast<std::uint16_t>(SIM::detail::record().GetValidity());
            detail::callBack("OnMeasurementUpdate", PLT::ifJournalled([&] { return clientName(); }),
                             [this] { m_owner.OnMeasurementUpdate(); });
        } else if (result == MEAS_FAILED) {
            // A result that is neither MEAS_OK nor MEAS_FAILED skips both branches and is reported
            // by OnMeasurementFinished alone.
            detail::reportMeasError(errorCode);
        }
        // After a deletion in the update or the error handler, no member may be touched, m_owner
        // included.
        if (*alive) {
            detail::callBack("OnMeasurementFinished",
                             PLT::ifJournalled([&] { return argsOf(clientName(), result); }),
                             [this, result] { m_owner.OnMeasurementFinished(result); });
        }
    }
    void measurementUpdated() override {
        // An update while the request goes on; the result value stays as it was.
        detail::callBack("OnMeasurementUpdate", PLT::ifJournalled([&] { return clientName(); }),
                         [this] { m_owner.OnMeasurementUpdate(); });
    }
    std::string clientName() const override { return nameOf(m_owner); }

private:
    MeasurementC& m_owner;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Both members get a reference to an object still under construction; their constructors only keep
// it.
MeasurementC::MeasurementC() : m_results(*this), m_link(std::make_unique<Link>(*this)) {}

// Defined here because destroying m_link needs the complete type Link.
MeasurementC::~MeasurementC() = default;

void MeasurementC::SetSurveyModel(SurveyModelC* model) {
    if (enter("TBL", "MeasurementC::SetSurveyModel", argsOf(nameOf(*this), GUI::detail::named(model)))) {
        // The model passes into the ownership of m_model, so a pointer fetched earlier with
        // GetSurveyModel must not be used any more. With null there is no point id, and
        // MeasResultsC::Store refuses.
        m_model.reset(model);
    }
}

SurveyModelC* MeasurementC::GetSurveyModel() const {
    enter("TBL", "MeasurementC::GetSurveyModel", PLT::ifJournalled([&] { return nameOf(*this); }),
          PLT::ifJournalled([&] { return nameOf(m_model.get()); }));
    return m_model.get();
}

void MeasurementC::PrepareMeasurement() {
    enter("TBL", "MeasurementC::PrepareMeasurement", nameOf(*this));
}

void MeasurementC::SetTriggerKeyEnabled(bool enabled) {
    enter("TBL", "MeasurementC::SetTriggerKeyEnabled", argsOf(nameOf(*this), enabled));
}

// True means that the request was handed over, not that it succeeded; the outcome comes through
// the callbacks. The value arg is only journalled.
bool MeasurementC::StartMeasurement(const MeasRequestC& request, double hz, double v, int arg) {
    const bool accepted = !request.GetActions().empty();
    if (!enter("TBL", "MeasurementC::StartMeasurement",
               PLT::ifJournalled([&] { return argsOf(nameOf(*this), request, hz, v, arg); }),
               boolText(accepted))) {
        return false;
    }
    if (!accepted) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "StartMeasurement: a request without actions is refused\n");
        return false;
    }
    SIM::detail::Request r;
    r.position = request.HasPositioning();
    // Without positioning the face is 1 as well, so r.position decides whether the telescope is to
    // turn.
    r.face = request.GetPositioningFace() == ACTION_POSITION_FACE_II ? 2 : 1;
    r.hz = PLT::wrapAngle(hz);
    r.v = PLT::wrapAngle(v);
    r.distance = request.HasDistance();
    // The instrument handles one request at a time, so this supersedes a pending one.
    SIM::detail::startRequest(*m_link, r);
    return true;
}

void MeasurementC::StopMeasurement() {
    if (enter("TBL", "MeasurementC::StopMeasurement", nameOf(*this))) {
        // Names no client, unlike Close, which cancels for this object's link only.
        SIM::detail::stopRequest();
    }
}

void MeasurementC::Close(int result) {
    if (enter("TBL", "MeasurementC::Close", argsOf(nameOf(*this), result))) {
        SIM::detail::cancelRequest(*m_link);
    }
}

bool MeasurementC::IsMeasuring() const {
    // Asks about this object's link, so a request of another measurement object does not count.
    return SIM::detail::isPending(*m_link);
}

InstrumentInterfaceC* MeasurementC::GetInstrumentInterface() {
    enter("TBL", "MeasurementC::GetInstrumentInterface", PLT::ifJournalled([&] { return nameOf(*this); }));
    // Points to a member, as GetMeasResults does, so it is valid only as long as this object.
    return &m_interface;
}

void MeasurementC::SetMeasResult(std::uint16_t value) {
    if (enter("TBL", "MeasurementC::SetMeasResult", argsOf(nameOf(*this), static_cast<int>(value)))) {
        m_measResult = value;
    }
}

MeasResultsC* MeasurementC::GetMeasResults() {
    enter("TBL", "MeasurementC::GetMeasResults", PLT::ifJournalled([&] { return nameOf(*this); }));
    return &m_results;
}

void MeasurementC::OnMeasurementFinished(int) {}

void MeasurementC::OnMeasurementUpdate() {}

bool MeasurementC::Store() {
    // Only checks that angles and slope distance are valid, the same test as in
    // MeasResultsC::Store, which does the writing to the job.
    const bool valid = SIM::detail::record().IsValid(TPI::VALID_ANGLES | TPI::VALID_SLOPE_DISTANCE);
    enter("TBL", "MeasurementC::Store", nameOf(*this), boolText(valid));
    return valid;
}

bool MeasurementC::NegateFlag(bool flag) {
    enter("TBL", "MeasurementC::NegateFlag", argsOf(nameOf(*this), flag), boolText(!flag));
    return !flag;
}

} // namespace TBL
