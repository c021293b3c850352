#pragma once

// The scripted driver: what a user does, through the same entry points the host uses, for tests and
// headless scripts. Every input is queued and followed by runUntilIdle(), so when a call returns the
// application has handled it (timed events wait for advance).
//
//   PLT::Driver driver;
//   driver.setStrict(true);                       // an unscripted message box is a failure
//   ABL::GetCommandRegistry().Execute(15700);     // or ABL::StartApplication(...)
//   driver.answer(GUI::MSGRES_YES);               // for the next message box
//   driver.press(GUI::KEY_F1);                    // SHIFT F3: press(GUI::KEY_F3, true)
//   driver.advance(1000);                         // one virtual second: timers, completions
//   EXPECT_EQ(driver.shownDialog(), ...);
//
// One driver at a time: it answers the message boxes while it lives.

#include "GuiFunctionKeys.h"
#include "PlatformApi.h"
#include "PltCanvas.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace SIM {
struct Place;
}

namespace GUI {
class BaseDialogC;
class ControllerC;
class MessageDialogC;
} // namespace GUI

namespace PLT {

class PLATFORM_API Driver {
public:
    // A message box the driver answered.
    struct Modal {
        int type = 0;
        int number = 0;
        int buttons = 0;
        std::string text; // UTF-8
        int answer = 0;
        bool scripted = false;
    };
    using FailureHandler = std::function<void(const std::string& failure)>;

    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // A key: GUI::KEY_F1 … KEY_F6 (with `shift` SHIFT F1 …), GUI::KEY_BACK, or a raw code.
    void press(int key, bool shift = false);
    void back();
    // Types into the focused line (digits as 630 to 639, other characters as their code point), then Enter.
    void type(const std::wstring& text);
    // Moves the focus of the shown page to the line with the control id (SetParameter follows).
    void focus(int id);

    // Answers for the next message boxes, in order: 1, 2, 4, 5, GUI::MSGRES_F1 … F6.
    void answer(int code);
    std::size_t pendingAnswers() const { return m_answers.size(); }
    // Strict: an unscripted message box, or an answer it does not offer, is a failure.
    void setStrict(bool strict) { m_strict = strict; }
    // Who hears of failures (a test installs ADD_FAILURE); by default they are kept and traced.
    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }
    const std::vector<std::string>& failures() const { return m_failures; }
    const std::vector<Modal>& modals() const { return m_modals; }

    // Virtual time: timed events due within `ms`, in order. Posted events only.
    void advance(std::int64_t ms);
    std::size_t runUntilIdle();

    // Ends the guard controller with the id that the innermost active controller (or the nearest owner
    // above it) holds; false when none has it.
    bool closeGuard(int id, int result);
    // Closes the shown dialog with a result the platform itself never gives (GUI::RESULT_ABORT).
    bool injectResult(int result);

    GUI::BaseDialogC* shownDialog() const;
    // The current tab page of the shown tabbed dialog, else the shown dialog.
    GUI::BaseDialogC* shownPage() const;
    GUI::ControllerC* activeController() const;
    std::vector<GUI::FunctionKeyC> keyBar() const;
    // The screen as text (PltScreenText.h), each row ended by a line feed.
    std::string screen() const;
    // What the lines of the shown page say, one text each ("Tolerance: 0.050 m"), in dialog order.
    std::vector<std::string> lines() const;
    // Repaints the shown dialog now and gives the canvas of the shown page's first drawing (a draw
    // control or a map); an empty canvas when there is none.
    Canvas paint();
    // The key bar's labels as UTF-8, empty for an inactive key.
    std::vector<std::string> keyLabels() const;
    // The status line of the shown page (else of the shown dialog), UTF-8.
    std::string message() const;
    std::string title() const;

private:
    int answerModal(GUI::MessageDialogC& dialog);
    void fail(const std::string& failure);

    std::deque<int> m_answers;
    bool m_strict = false;
    FailureHandler m_onFailure;
    std::vector<std::string> m_failures;
    std::vector<Modal> m_modals;

public:
    // The simulated instrument (SimInstrument.h, AblFunctions.h). Each act is queued, then runUntilIdle().
    // The user turns the telescope by hand to (hz, v), radians as displayed: no request, no callback.
    void aim(double hz, double v);
    // The same onto the centre of a prism of the scene; false for an unknown id.
    bool aimAtPrism(const std::string& id);
    // A scripted fault for the next n distances (positionings): "noReturn", "strongSignal",
    // "targetNotFound", "timeout", "tooShort", "positioningFailed", or "distanceOffset" lengthening them by
    // `value` metres. False for an unknown kind or n below 1.
    bool fault(const std::string& kind, int n = 1, double value = 0.0);
    // The same at a fixed place of the scene (SIM::Place: true azimuth, zenith and window) for the next n
    // requests aimed there, with n 0 every one, however the circle turns or the station is set. False for
    // an unknown kind or a place the instrument refuses (traced, naming the field).
    bool fault(const std::string& kind, const SIM::Place& place, double value = 0.0, int n = 0);
    // Answers the open reflector selection (function 604) with a reflector it offers (UTF-8), or cancels
    // it; false when none is open or the name is not offered.
    bool chooseReflector(const std::string& name);
    bool cancelReflector();
};

} // namespace PLT
