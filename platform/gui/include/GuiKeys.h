#pragma once

// Key codes, close results and message answers of the GUI framework.

namespace GUI {

// Raw key codes, as OnKey receives them; other printable characters arrive as their code point.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_LEFT = 600;
constexpr int KEY_RIGHT = 601;
constexpr int KEY_UP = 602;
constexpr int KEY_DOWN = 603;
constexpr int KEY_PAGE_DOWN = 606;
constexpr int KEY_PAGE_UP = 607;
constexpr int KEY_NEXT_TAB = 609;
// Digits 0 to 9 are 630 to 639; editable lines turn them back into characters.
constexpr int KEY_DIGIT_0 = 630;
constexpr int KEY_DIGIT_9 = 639;

// Keys the platform handles itself and never passes to OnKey. The back key (ESC of the host) closes the
// shown dialog with RESULT_CANCEL or cancels an edit. F1 to F6 are function keys 0 to 5, with SHIFT 6 to 11.
constexpr int KEY_BACK = 27;
constexpr int KEY_F1 = 0x110001;
constexpr int KEY_F2 = 0x110002;
constexpr int KEY_F3 = 0x110003;
constexpr int KEY_F4 = 0x110004;
constexpr int KEY_F5 = 0x110005;
constexpr int KEY_F6 = 0x110006;

constexpr bool IsFunctionKey(int code) {
    return code >= KEY_F1 && code <= KEY_F6;
}
constexpr bool IsDigitKey(int code) {
    return code >= KEY_DIGIT_0 && code <= KEY_DIGIT_9;
}

// Results with which the platform ends a dialog or controller. 1 is the ordinary confirmation; 2 comes
// from the back key; the platform never produces 3 (the scripted driver can inject it), but ending a
// controller ends its active descendants with 3; 0 is the end through the controller switch.
constexpr int RESULT_SWITCHED = 0;
constexpr int RESULT_OK = 1;
constexpr int RESULT_CANCEL = 2;
constexpr int RESULT_ABORT = 3;

// Answers of MessageDialogC::DoModal.
constexpr int MSGRES_OK = 1;
constexpr int MSGRES_CANCEL = 2;
constexpr int MSGRES_YES = 4;
constexpr int MSGRES_NO = 5;
constexpr int MSGRES_F1 = 101;
constexpr int MSGRES_F2 = 102;
constexpr int MSGRES_F3 = 103;
constexpr int MSGRES_F4 = 104;
constexpr int MSGRES_F5 = 105;
constexpr int MSGRES_F6 = 106;

// Button sets of a message dialog.
constexpr int MSGBUTTONS_KEYS_ONLY = 0;
constexpr int MSGBUTTONS_OK = 2;
constexpr int MSGBUTTONS_YES_NO = 12;

} // namespace GUI
