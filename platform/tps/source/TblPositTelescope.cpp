/*
 * Runs one telescope positioning as a request to the simulated instrument and ends the controller
 * with its outcome. SetTarget stores the angles, OnActivate sends them, and the Link hears either
 * that the request ended or that it was superseded; both ways lead to finish, which notifies and
 * then closes. The target has to be set before activation, because later values are not sent.
 */
#include "TblPositTelescope.h"

#include "../../sim/source/SimEngine.h"
#include "GmpAngles.h"
#include "TblInternal.h"

namespace TBL {
namespace {

using GUI::detail::argsOf;
using GUI::detail::enter;
using GUI::detail::nameOf;

} // namespace

// The positioner as a client of the instrument.
class PositTelescopeControllerC::Link : public SIM::detail::RequestClient {
public:
    explicit Link(PositTelescopeControllerC& owner) : m_owner(owner) {}
    ~Link() override { *m_alive = false; }

    void requestEnded(int result, int errorCode) override {
        if (result == 1) {
            detail::reportMeasError(errorCode);
        }
        // The request's code is turned round for the controller: 0 becomes 1, every other value
        // becomes 0.
        finish(result == 0 ? 1 : 0);
    }
    void requestSuperseded() override {
        const std::shared_ptr<bool> alive = m_alive;
        // Posting keeps the controller from closing inside the superseding call; the copied flag
        // turns the queued event into a no-op if the Link is gone by then.
        PLT::EventQueue::post("positioner superseded", [this, alive] {
            if (*alive) {
                finish(0);
            }
        });
    }
    std::string clientName() const override { return nameOf(m_owner); }

private:
    // Notifies (0, result), then ends the controller with the result.
    void finish(int result) {
        const std::shared_ptr<bool> alive = m_alive;
        detail::callBack("PositTelescopeControllerC::Notify", argsOf(nameOf(m_owner), 0, result),
                         [this, result] { m_owner.GetSubject()->Notify(0, result); });
        // The notification may have destroyed the controller and this Link, so the local flag is
        // tested before m_owner is touched.
        if (*alive && m_owner.IsActive() && !m_owner.IsClosing()) {
            m_owner.Close(result);
        }
    }

    PositTelescopeControllerC& m_owner;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

PositTelescopeControllerC::PositTelescopeControllerC() : m_link(std::make_unique<Link>(*this)) {}

PositTelescopeControllerC::~PositTelescopeControllerC() = default;

void PositTelescopeControllerC::SetMode(int a, int b) {
    enter("TBL", "PositTelescopeControllerC::SetMode", argsOf(nameOf(*this), a, b));
}

void PositTelescopeControllerC::SetTarget(double hz, double v) {
    if (enter("TBL", "PositTelescopeControllerC::SetTarget", argsOf(nameOf(*this), hz, v))) {
        m_hz = hz;
        m_v = v;
    }
}

void PositTelescopeControllerC::OnActivate() {
    SIM::detail::Request request;
    request.position = true;
    request.hz = PLT::wrapAngle(m_hz);
    request.v = PLT::wrapAngle(m_v);
    // Chosen from the wrapped angle: 4.0 gives face 2, while 1.5 or exactly pi gives face 1.
    request.face = request.v > PLT::kPi ? 2 : 1;
    SIM::detail::startRequest(*m_link, request);
}

void PositTelescopeControllerC::OnClose(int) {
    SIM::detail::cancelRequest(*m_link);
}

} // namespace TBL
