/*
 * Runs a text script against the application without a display: it reads the commands, plays them
 * through a PLT::Driver and prints screens and failures as text. parseScriptLine splits a line
 * into words and checks them against the table in rules(), and ScriptRunner::run later parses the
 * same arguments again with the same helpers, ignoring their results because the check has passed.
 * runHeadless ties both together: it parses the whole script before it opens the session, so a bad
 * last line stops the run before the first key press. While a command runs, message boxes report
 * to the runner through a listener, and their screens are kept so that later checks can still find
 * their text. Leading clock commands run before the session starts, and the shot log is written
 * before it closes.
 */
#include "HostScript.h"

#include "GmpDateTime.h"
#include "GuiKeys.h"
#include "GuiMessageDialog.h"
#include "HalUnicode.h"
#include "HostShotLog.h"
#include "HostSvg.h"
#include "OdmDatabase.h"
#include "PltConfig.h"
#include "PltDriver.h"
#include "PltJobEvents.h"
#include "PltScreenText.h"
#include "SimScene.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

#include <signal.h>
#include <unistd.h>

namespace HOST {

namespace {

// A full circle is 400 gon, so 200 gon are pi: 100 gon becomes about 1.5708. Scripts give angles
// in gon, the driver takes radians.
constexpr double kGonToRadians = 3.141592653589793 / 200.0;
// The failure text of waitfor in run spells this default out as "60", so both must change
// together.
constexpr double kDefaultWaitForSeconds = 60.0;
// Virtual time between two looks at the screen in waitfor; the default wait of 60 s makes up to
// 600 such steps.
constexpr std::int64_t kWaitForStepMs = 100;
constexpr std::size_t kKeptMessages = 1000;
// The longest wait a script may ask for: a day of virtual time, far beyond any measuring run.
constexpr double kMaxWaitSeconds = 86400.0;
// The longest script line and the largest script read.
constexpr std::size_t kMaxScriptLineBytes = 4096;
// 16777216 bytes; the message in runHeadless names the limit as 16 MiB.
constexpr std::uintmax_t kMaxScriptBytes = 16u * 1024u * 1024u;

// Splits a line into words; false for an unterminated quote.
bool splitWords(const std::string& text, std::vector<std::string>& words, std::string& source,
                std::string& error) {
    // The word and the flag inWord are kept apart so that "" still counts as a word: type "" has
    // one argument, the empty text.
    std::string word;
    bool inWord = false;
    bool quoted = false;
    std::size_t end = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
                word += text[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // A quote may also open in the middle of a word: ab"c d" becomes the single word abc
            // d.
            quoted = true;
            inWord = true;
        } else if (c == '#') {
            // Outside quotes a # ends the line even without a blank before it: wait 5#x gives the
            // words wait and 5. Inside quotes it is ordinary text, since the quoted branch comes
            // first.
            end = i;
            break;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A run of blanks ends one word only; without this test each further blank would add
            // an empty word.
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        error = "unterminated quoted string";
        return false;
    }
    // The last word has no blank after it that would have stored it in the loop.
    if (inWord) {
        words.push_back(word);
    }
    // The source is the command as printed in headings and errors: without the comment, the blanks
    // around it and the CR that std::getline leaves on a line ended by CR LF.
    source = text.substr(0, end);
    const auto first = source.find_first_not_of(" \t");
    const auto last = source.find_last_not_of(" \t\r\n");
    source = first == std::string::npos ? std::string() : source.substr(first, last - first + 1);
    return true;
}

// Takes the whole text or nothing: "5x" leaves end before the terminator, "1e999" sets errno,
// "inf" and "nan" fail isfinite. The value may be overwritten even when the result is false.
bool readNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

// A number of seconds to wait: 0 up to a day.
std::string checkSeconds(const std::string& text) {
    // readNumber has already turned away NaN, for which both comparisons below would be false.
    double seconds = 0.0;
    if (!readNumber(text, seconds) || seconds < 0) {
        return "the time is no number of seconds";
    }
    if (seconds > kMaxWaitSeconds) {
        return "the time is more than a day (86400 s)";
    }
    return {};
}

// A whole number in decimal digits with an optional sign, within int.
bool readInteger(const std::string& text, int& value) {
    // Index of the first digit: 0 without a sign, 1 with one. An empty text or a lone sign then
    // has no digits left and is refused.
    std::size_t digits = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
    if (digits == text.size()) {
        return false;
    }
    for (std::size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    // errno catches digits beyond long long, the comparison those beyond int: 2147483648 parses
    // but is refused. The cast below relies on both.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// Counts from 1 to a million. Reading through double accepts "1e3" as 1000 and "2.0" as 2, while
// floor refuses "2.5"; the upper limit keeps the cast within int.
bool readCount(const std::string& text, int& value) {
    double number = 0.0;
    if (!readNumber(text, number) || number < 1 || number > 1e6 || number != std::floor(number)) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

struct KeyName {
    const char* name;
    int code;
};

// Names must match exactly: "f1" is not in the table and, having two characters, is refused by
// keyCode as a single character too.
constexpr KeyName kKeys[] = {
    {"F1", GUI::KEY_F1},        {"F2", GUI::KEY_F2},
    {"F3", GUI::KEY_F3},        {"F4", GUI::KEY_F4},
    {"F5", GUI::KEY_F5},        {"F6", GUI::KEY_F6},
    {"ESC", GUI::KEY_BACK},     {"ENTER", GUI::KEY_ENTER},
    {"UP", GUI::KEY_UP},        {"DOWN", GUI::KEY_DOWN},
    {"LEFT", GUI::KEY_LEFT},    {"RIGHT", GUI::KEY_RIGHT},
    {"PGUP", GUI::KEY_PAGE_UP}, {"PGDN", GUI::KEY_PAGE_DOWN},
    {"TAB", GUI::KEY_NEXT_TAB}, {"BACKSPACE", GUI::KEY_BACKSPACE},
};

// The key of `key` arguments: a name, a digit (630 to 639) or one other printable character.
bool keyCode(const std::vector<std::string>& arguments, int& code, bool& shift) {
    // Two arguments mean SHIFT and a key. The caller must pass one or two, which the key rule
    // ensures; with none, back() below would be undefined.
    shift = arguments.size() == 2;
    if (shift && arguments[0] != "SHIFT") {
        return false;
    }
    const std::string& name = arguments.back();
    for (const KeyName& key : kKeys) {
        if (name == key.name) {
            code = key.code;
            return !shift || GUI::IsFunctionKey(code);
        }
    }
    // Widened first so that a character of several UTF-8 bytes still counts as one. Blank and
    // control characters lie below 0x21 and are refused, and SHIFT goes with function keys from
    // the table only.
    const std::wstring wide = PLT::WidenUtf8(name);
    if (shift || wide.size() != 1 || wide[0] < 0x21) {
        return false;
    }
    // Digits are mapped to key codes of their own, '7' to KEY_DIGIT_0 + 7; other characters are
    // sent as their character code.
    code =
        wide[0] >= L'0' && wide[0] <= L'9' ? GUI::KEY_DIGIT_0 + (wide[0] - L'0') : static_cast<int>(wide[0]);
    return true;
}

// Translates the answer as written in the script into the dialog's result code. Only the listed
// texts count, so "3" is refused, and code stays untouched then.
bool answerCode(const std::string& text, int& code) {
    static const std::map<std::string, int> answers = {
        {"1", GUI::MSGRES_OK},  {"2", GUI::MSGRES_CANCEL}, {"4", GUI::MSGRES_YES}, {"5", GUI::MSGRES_NO},
        {"F1", GUI::MSGRES_F1}, {"F2", GUI::MSGRES_F2},    {"F3", GUI::MSGRES_F3}, {"F4", GUI::MSGRES_F4},
        {"F5", GUI::MSGRES_F5}, {"F6", GUI::MSGRES_F6},
    };
    const auto found = answers.find(text);
    if (found == answers.end()) {
        return false;
    }
    code = found->second;
    return true;
}

// Accepts a blank between date and time by turning it into the T at index 10: "2024-05-01
// 08:30:00" has 19 characters, the first ten being the date. Texts of another shape go to the
// parser unchanged.
bool readDateTime(std::string text, std::int64_t& value) {
    if (text.size() == 19 && text[10] == ' ') {
        text[10] = 'T';
    }
    return PLT::parseDateTime(text, value);
}

// The arguments of `fault`: the kind, the offset in metres after distanceOffset, the count of measurements
// it holds for and, after "at", its fixed place (true azimuth, zenith and window in gon). Without a count
// it holds for one measurement, at a place for every one aimed there.
struct FaultArguments {
    double value = 0.0;
    int count = 1;
    bool atPlace = false;
    // Holds radians after readFault, which scales each angle as it reads it.
    SIM::Place place;
};

// An empty text when the arguments are fine, else what is wrong (naming the field of a bad place).
std::string readFault(std::vector<std::string> a, FaultArguments& f) {
    // Needs at least the kind in a[0], as the fault rule ensures. The list is taken by value
    // because the place is cut off it below.
    SIM::FaultKind kind;
    if (!SIM::faultKindFromName(a[0], kind)) {
        return "unknown fault \"" + a[0] + "\"";
    }
    const auto at = std::find(a.begin(), a.end(), "at");
    if (at != a.end()) {
        // The word "at" and three angles make four entries up to the end, so the place must come
        // last and be complete.
        if (a.end() - at != 4) {
            return "a place is \"at <azimuth> <zenith> <window>\" in gon";
        }
        const char* names[] = {"azimuth", "zenith", "window"};
        double* angles[] = {&f.place.azimuth, &f.place.zenith, &f.place.window};
        for (int i = 0; i < 3; ++i) {
            if (!readNumber(at[i + 1], *angles[i])) {
                return std::string(names[i]) + ": expected a finite angle in gon";
            }
            *angles[i] *= kGonToRadians;
        }
        f.atPlace = true;
        // A count of 0 stands for every measurement aimed at the place. It is only the default
        // here: a count written before "at" replaces it below.
        f.count = 0;
        // With the place gone, only the kind, the offset and the count are left, so the checks
        // below are the same with and without a place.
        a.erase(at, a.end());
    }
    const bool offset = kind == SIM::FaultKind::DistanceOffset;
    if (offset && (a.size() < 2 || !readNumber(a[1], f.value))) {
        return "distanceOffset needs a length in metres";
    }
    // Position of the optional count: in distanceOffset 0.05 3 the offset is a[1] and the count
    // a[2], for the other kinds the count is a[1].
    const std::size_t countAt = offset ? 2 : 1;
    if (a.size() > countAt + 1) {
        return "too many arguments";
    }
    if (a.size() == countAt + 1 && !readCount(a[countAt], f.count)) {
        return "the count is no whole number of at least 1";
    }
    // The assembled fault goes to the simulator's own check, whose text is returned as it is;
    // empty means accepted.
    SIM::Fault fault;
    fault.kind = kind;
    fault.count = f.count;
    fault.value = f.value;
    fault.windowed = f.atPlace;
    fault.place = f.place;
    return SIM::faultError(fault);
}

// Checks a command's arguments; an empty text when they are fine.
using Check = std::function<std::string(const std::vector<std::string>&)>;

// One command of the script language. parseScriptLine calls the check only when the number of
// arguments lies within minimum and maximum, so a check may index up to the minimum without
// testing.
struct CommandRule {
    std::size_t minimum;
    std::size_t maximum;
    Check check;
    const char* usage;
};

// For commands where the number of arguments is all there is to check.
std::string none(const std::vector<std::string>&) {
    return {};
}

// The table is built on the first call and shared afterwards. A new command needs an entry here
// and a branch in ScriptRunner::run, and a place in checksOnly or dumpsScreen if it should keep
// messages or print the screen.
const std::map<std::string, CommandRule>& rules() {
    static const std::map<std::string, CommandRule> table = {
        {"key",
         {1, 2,
          [](const std::vector<std::string>& a) {
              // The parsed values are dropped; only whether they can be read matters here.
              int code = 0;
              bool shift = false;
              return keyCode(a, code, shift) ? std::string() : "unknown key \"" + a.back() + "\"";
          },
          "key [SHIFT] F1..F6|ESC|ENTER|UP|DOWN|LEFT|RIGHT|PGUP|PGDN|TAB|BACKSPACE|<character>"}},
        {"type", {1, 1, none, "type \"<text>\""}},
        {"focus",
         {1, 1,
          [](const std::vector<std::string>& a) {
              int id = 0;
              return readInteger(a[0], id) ? std::string() : "the control id is no integer";
          },
          "focus <id>"}},
        {"answer",
         {1, 1,
          [](const std::vector<std::string>& a) {
              int code = 0;
              return answerCode(a[0], code) ? std::string() : "unknown answer \"" + a[0] + "\"";
          },
          "answer 1|2|4|5|F1..F6"}},
        {"choose", {1, 1, none, "choose \"<name>\"|cancel"}},
        {"wait",
         {1, 1, [](const std::vector<std::string>& a) { return checkSeconds(a[0]); }, "wait <seconds>"}},
        {"waitfor",
         {1, 2,
          [](const std::vector<std::string>& a) { return a.size() < 2 ? std::string() : checkSeconds(a[1]); },
          "waitfor \"<text>\" [<seconds>]"}},
        {"aim",
         {2, 2,
          [](const std::vector<std::string>& a) {
              // For a prism just the word is checked. Whether the scene holds that id shows only
              // when the command runs.
              double hz = 0.0;
              double v = 0.0;
              return a[0] == "prism" || (readNumber(a[0], hz) && readNumber(a[1], v))
                         ? std::string()
                         : "the angles are no numbers";
          },
          "aim <hz> <v> | aim prism <id>"}},
        {"fault",
         {1, 7,
          [](const std::vector<std::string>& a) {
              // The longest form has seven arguments: distanceOffset, length, count, "at" and
              // three angles.
              FaultArguments f;
              return readFault(a, f);
          },
          "fault <kind> [<n>] [at <azimuth> <zenith> <window>] | fault distanceOffset <m> [<n>] [at ...]"}},
        {"clock",
         {1, 2,
          [](const std::vector<std::string>& a) {
              std::int64_t value = 0;
              // Date and time may be two words without quotes; they are joined by a blank, which
              // readDateTime accepts.
              const std::string text = a.size() == 2 ? a[0] + " " + a[1] : a[0];
              return readDateTime(text, value) ? std::string() : "no date-time \"" + text + "\"";
          },
          "clock YYYY-MM-DDTHH:MM:SS"}},
        {"screen", {0, 0, none, "screen"}},
        {"svg",
         {1, 1,
          [](const std::vector<std::string>& a) {
              // The name is joined to the SVG folder in run, so a slash in it would lead to
              // another folder.
              return a[0].find('/') == std::string::npos && a[0] != "." && a[0] != ".."
                         ? std::string()
                         : "an SVG name is a file name without folders";
          },
          "svg <name>"}},
        {"expect", {1, 1, none, "expect \"<text>\""}},
        {"expect-not", {1, 1, none, "expect-not \"<text>\""}},
        {"kill",
         {3, 3,
          [](const std::vector<std::string>& a) {
              int count = 0;
              return a[0] == "after" && a[2] == "points" && readCount(a[1], count)
                         ? std::string()
                         : "the trigger is \"after <n> points\" with a whole number n of at least 1";
          },
          "kill after <n> points"}},
        {"quit", {0, 0, none, "quit"}},
    };
    return table;
}

} // namespace

// Turns one line into a command that run can take without further checks. On false, error holds
// the reason; the caller adds file and line.
bool parseScriptLine(const std::string& text, int line, ScriptCommand& command, std::string& error) {
    command = ScriptCommand();
    command.line = line;
    std::vector<std::string> words;
    if (!splitWords(text, words, command.source, error)) {
        return false;
    }
    // A blank line or a pure comment is no error: the command keeps an empty name, which
    // runHeadless leaves out and run ignores.
    if (words.empty()) {
        return true;
    }
    const auto rule = rules().find(words[0]);
    if (rule == rules().end()) {
        error = "unknown command \"" + words[0] + "\"";
        return false;
    }
    command.name = words[0];
    command.arguments.assign(words.begin() + 1, words.end());
    const CommandRule& r = rule->second;
    if (command.arguments.size() < r.minimum || command.arguments.size() > r.maximum) {
        error = "usage: " + std::string(r.usage);
        return false;
    }
    error = r.check(command.arguments);
    return error.empty();
}

// Checks and printed dumps share this text, so what a script can expect is what its output shows.
std::string screenDump() {
    return PLT::screenText();
}

// The listener holds this runner, and the runner holds references to driver, options and streams,
// so all of these must outlive it.
ScriptRunner::ScriptRunner(PLT::Driver& driver, const ScriptOptions& options, std::ostream& out,
                           std::ostream& err)
    : m_driver(driver), m_options(options), m_out(out), m_err(err) {
    m_driver.setModalListener([this](const GUI::MessageDialogC& dialog) { onMessage(dialog.GetNumber()); });
}

// Both listeners captured this and must not be called once the runner is gone. The one for
// committed points is set only while a kill is armed.
ScriptRunner::~ScriptRunner() {
    m_driver.setModalListener(nullptr);
    if (m_kill) {
        PLT::JobEvents::setPointsCommittedListener(nullptr);
    }
}

// Counting starts at zero from here, and arming again replaces the earlier trigger. With 5 points
// and two commits of 3, the second brings the sum to 6 and ends the process.
void ScriptRunner::armKill(const ScriptCommand& command, int points) {
    m_kill.reset(new Kill{command, points, 0});
    PLT::JobEvents::setPointsCommittedListener([this](const std::string& job, long long committed) {
        // Only points of the job being measured into count; commits to other jobs are passed over.
        if (!m_kill || job != PLT::JobDatabases::measurementJob()) {
            return;
        }
        m_kill->stored += committed;
        if (m_kill->stored >= m_kill->points) {
            // What was printed so far stays readable; nothing else of the run is written, as in a crash.
            m_out.flush();
            m_err.flush();
            ::kill(::getpid(), SIGKILL);
        }
    });
}

// A trigger that is reached ends the process, so one still armed here was not reached, and the run
// counts as failed. The trigger is copied before the reset because the message needs its command
// and numbers.
StepResult ScriptRunner::finish() {
    if (!m_kill) {
        return StepResult::Done;
    }
    const Kill kill = *m_kill;
    m_kill.reset();
    PLT::JobEvents::setPointsCommittedListener(nullptr);
    return fail(kill.command, "the run ended after " + std::to_string(kill.stored) + " of the " +
                                  std::to_string(kill.points) + " points");
}

void ScriptRunner::onMessage(int number) {
    // A box that opens again and again within one long wait keeps only its latest screens.
    if (m_messages.size() >= kKeptMessages) {
        m_messages.erase(m_messages.begin());
    }
    // Kept as text because the box may be closed again before the script checks for it. This
    // happens in quiet mode too; only the printing is left out.
    m_messages.push_back(screenDump());
    if (!m_options.quiet) {
        m_out << "=== " << m_command << ": message [" << number << "]\n" << m_messages.back();
    }
}

// Looks at the current screen and at the message boxes kept since the last command that cleared
// them.
bool ScriptRunner::seen(const std::string& text) const {
    if (screenDump().find(text) != std::string::npos) {
        return true;
    }
    return std::any_of(m_messages.begin(), m_messages.end(),
                       [&text](const std::string& screen) { return screen.find(text) != std::string::npos; });
}

// These commands leave the kept messages alone, so several checks in a row can refer to the same
// box. The others clear them, wait and focus included.
bool ScriptRunner::checksOnly(const std::string& name) {
    return name == "screen" || name == "svg" || name == "expect" || name == "expect-not" || name == "waitfor";
}

bool ScriptRunner::dumpsScreen(const std::string& name) {
    return name == "key" || name == "type" || name == "answer";
}

StepResult ScriptRunner::fail(const ScriptCommand& command, const std::string& why) {
    m_err << "orx: line " << command.line << ": " << command.source << ": " << why << "\n";
    return StepResult::Failed;
}

// For failures the screen helps to explain: it is printed even in quiet mode, unlike after fail
// alone.
StepResult ScriptRunner::expectation(const ScriptCommand& command, const std::string& why) {
    fail(command, why);
    m_out << "=== screen at line " << command.line << "\n" << screenDump();
    return StepResult::Failed;
}

void ScriptRunner::dump(const ScriptCommand& command) {
    m_out << "=== " << command.source << "\n" << screenDump();
}

// Expects a command that parseScriptLine accepted: arguments are indexed and parsed here without
// looking at the result.
StepResult ScriptRunner::run(const ScriptCommand& command) {
    const std::string& name = command.name;
    const std::vector<std::string>& a = command.arguments;
    if (name.empty()) {
        return StepResult::Done;
    }
    // Cleared before the command acts, so boxes it opens itself are kept for the checks after it.
    if (!checksOnly(name)) {
        m_messages.clear();
    }
    // Set before the driver is called, since onMessage uses it as the heading of boxes opened
    // meanwhile.
    m_command = command.source;
    if (name == "key") {
        int code = 0;
        bool shift = false;
        keyCode(a, code, shift);
        m_driver.press(code, shift);
    } else if (name == "type") {
        m_driver.type(PLT::WidenUtf8(a[0]));
    } else if (name == "focus") {
        int id = 0;
        readInteger(a[0], id);
        m_driver.focus(id);
    } else if (name == "answer") {
        int code = 0;
        answerCode(a[0], code);
        m_driver.answer(code);
    } else if (name == "choose") {
        // The word cancel closes the selection and is never looked up as a reflector name.
        const bool done = a[0] == "cancel" ? m_driver.cancelReflector() : m_driver.chooseReflector(a[0]);
        if (!done) {
            return expectation(command, "no reflector selection open, or \"" + a[0] + "\" is not offered");
        }
    } else if (name == "wait") {
        double seconds = 0.0;
        readNumber(a[0], seconds);
        // Seconds become whole milliseconds of virtual time: 2.5 gives 2500.
        m_driver.advance(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
    } else if (name == "waitfor") {
        double seconds = kDefaultWaitForSeconds;
        if (a.size() == 2) {
            readNumber(a[1], seconds);
        }
        const std::int64_t limit = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
        std::int64_t waited = 0;
        // Looks before it waits, so a text already shown costs no time and a limit of 0 still gets
        // one look. Steps are whole: with 0.25 s it looks at 0, 100, 200 and 300 ms, then gives
        // up.
        while (!seen(a[0])) {
            if (waited >= limit) {
                return expectation(command, "\"" + a[0] + "\" did not show within " +
                                                (a.size() == 2 ? a[1] : std::string("60")) + " s");
            }
            m_driver.advance(kWaitForStepMs);
            waited += kWaitForStepMs;
        }
    } else if (name == "aim") {
        if (a[0] == "prism") {
            if (!m_driver.aimAtPrism(a[1])) {
                return expectation(command, "the scene has no prism \"" + a[1] + "\"");
            }
        } else {
            double hz = 0.0;
            double v = 0.0;
            readNumber(a[0], hz);
            readNumber(a[1], v);
            m_driver.aim(hz * kGonToRadians, v * kGonToRadians);
        }
    } else if (name == "fault") {
        FaultArguments f;
        readFault(a, f);
        // The two overloads take their numbers in different order: value before count with a
        // place, count before value without.
        if (!(f.atPlace ? m_driver.fault(a[0], f.place, f.value, f.count)
                        : m_driver.fault(a[0], f.count, f.value))) {
            return fail(command, "the instrument refused the fault");
        }
    } else if (name == "clock") {
        std::int64_t value = 0;
        readDateTime(a.size() == 2 ? a[0] + " " + a[1] : a[0], value);
        PLT::Config::setStartDateTime(value);
    } else if (name == "screen") {
        dump(command);
    } else if (name == "svg") {
        const PLT::Canvas canvas = m_driver.paint();
        if (canvas.empty()) {
            return expectation(command, "the screen shows no drawing");
        }
        const std::filesystem::path path = std::filesystem::path(m_options.svgDirectory) / (a[0] + ".svg");
        std::ofstream file(path, std::ios::binary);
        file << canvasToSvg(canvas);
        // The flush brings write errors to light before the result is tested; a file that could
        // not be opened fails here as well.
        if (!file.flush()) {
            return fail(command, "cannot write \"" + path.string() + "\"");
        }
    } else if (name == "expect" || name == "expect-not") {
        const bool shown = seen(a[0]);
        // One test for both commands: expect fails when the text is missing, expect-not when it is
        // there.
        if (shown != (name == "expect")) {
            return expectation(command, shown ? "the screen shows \"" + a[0] + "\""
                                              : "the screen does not show \"" + a[0] + "\"");
        }
    } else if (name == "kill") {
        int points = 0;
        readCount(a[1], points);
        armKill(command, points);
    } else if (name == "quit") {
        // Leaves before the dump below; runHeadless still finishes the runner, writes the shots
        // and closes the session.
        return StepResult::Quit;
    }
    // Printed after the action, so the dump shows the screen the command led to.
    if (dumpsScreen(name) && !m_options.quiet) {
        dump(command);
    }
    return StepResult::Done;
}

int runHeadless(const std::string& scriptPath, const SessionOptions& sessionOptions,
                const ScriptOptions& options, std::ostream& out, std::ostream& err) {
    // A regular file only: a FIFO or device would block or never end.
    std::error_code fileError;
    // The overload with an error code reports a missing path through fileError or the file type
    // instead of throwing.
    const std::filesystem::file_status fileStatus = std::filesystem::status(scriptPath, fileError);
    const std::uintmax_t size =
        std::filesystem::is_regular_file(fileStatus) ? std::filesystem::file_size(scriptPath, fileError) : 0;
    if (fileError || !std::filesystem::is_regular_file(fileStatus) || size > kMaxScriptBytes) {
        err << "orx: cannot read the script \"" << scriptPath << "\""
            << (fileError || fileStatus.type() == std::filesystem::file_type::not_found ? ""
                : size > kMaxScriptBytes ? ": larger than 16 MiB"
                                         : ": not a file")
            << "\n";
        return EXIT_SCRIPT;
    }
    std::ifstream file(scriptPath, std::ios::binary);
    if (!file) {
        err << "orx: cannot read the script \"" << scriptPath << "\"\n";
        return EXIT_SCRIPT;
    }
    std::vector<ScriptCommand> commands;
    bool input = false;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        ScriptCommand command;
        std::string error;
        if (text.size() > kMaxScriptLineBytes) {
            err << "orx: " << scriptPath << ": line " << line << ": longer than " << kMaxScriptLineBytes
                << " bytes\n";
            return EXIT_SCRIPT;
        }
        if (!parseScriptLine(text, line, command, error)) {
            err << "orx: " << scriptPath << ": line " << line << ": " << error << "\n";
            return EXIT_SCRIPT;
        }
        if (command.name == "clock" && input) {
            err << "orx: " << scriptPath << ": line " << line << ": clock must come before the first input\n";
            return EXIT_SCRIPT;
        }
        // Commands other than these four count as input, even svg, wait and waitfor, so a clock
        // after one of them is refused.
        input = input || (!command.name.empty() && command.name != "clock" && command.name != "screen" &&
                          command.name != "expect" && command.name != "expect-not");
        if (!command.name.empty()) {
            commands.push_back(command);
        }
    }
    std::error_code error;
    // Checked before the session opens, so a wrong folder does not surface only at the first svg
    // command. An empty setting passes, and files then go to the current folder.
    if (!options.svgDirectory.empty() && !std::filesystem::is_directory(options.svgDirectory, error)) {
        err << "orx: the SVG folder \"" << options.svgDirectory << "\" does not exist\n";
        return EXIT_SCRIPT;
    }

    const ShotLogFile shots(options.shotsFile, err);
    Session session;
    if (!session.open(sessionOptions)) {
        err << "orx: " << session.error() << "\n";
        return EXIT_START;
    }
    if (!session.sceneWarning().empty()) {
        // A scene that could not be used is only a warning; the script still runs.
        err << "orx: no scene, the instrument measures nothing: " << session.sceneWarning() << "\n";
    }
    int status = EXIT_OK;
    {
        // The block ends the runner first and the driver after it, in reverse order of
        // declaration, and both before the session declared outside.
        PLT::Driver driver;
        // Clock commands at the top set the start date-time before the application shows anything.
        std::size_t next = 0;
        // Both loops share next, so the second goes on with the first command that is not a clock.
        ScriptRunner runner(driver, options, out, err);
        for (; next < commands.size() && commands[next].name == "clock"; ++next) {
            runner.run(commands[next]);
        }
        if (!session.start()) {
            err << "orx: " << session.error() << "\n";
            return EXIT_START;
        }
        for (; next < commands.size(); ++next) {
            const StepResult result = runner.run(commands[next]);
            if (result == StepResult::Failed) {
                status = EXIT_EXPECTATION;
                // Leaves the loop instead of returning, so that the shots are still written and
                // the session closed after a failure.
                break;
            }
            if (result == StepResult::Quit) {
                break;
            }
        }
        // Called after a failure or quit too, so a kill that was never reached is reported in
        // those cases as well.
        if (runner.finish() == StepResult::Failed) {
            status = EXIT_EXPECTATION;
        }
        shots.write(err);
        session.close();
    }
    return status;
}

} // namespace HOST
