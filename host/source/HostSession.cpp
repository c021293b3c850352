/*
 * Loads the application plug-in into the process, starts its application and takes both down
 * again. open() prepares the runtime, the scene and the library, start() launches the application,
 * and close() ends what still runs before it unloads the library. open() has to succeed first,
 * since start() refuses without a library and its entry point. The options given to open() are
 * kept, because start() and close() read them later. A refused step leaves its cause in m_error
 * and returns false.
 */
#include "HostSession.h"

#include "AblCommand.h"
#include "GuiApplication.h"
#include "GuiKeys.h"
#include "GuiManager.h"
#include "PltEventQueue.h"
#include "PltJournal.h"
#include "PltRuntime.h"
#include "PltTrace.h"
#include "SimInstrument.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace HOST {

namespace {

constexpr const char* kPluginName = "libORXApplications.so";
// dlsym compares the name as written, so the plug-in has to export the function unmangled, with C
// linkage.
constexpr const char* kStartSymbol = "Start15700";
// Back keys tried before the host ends a running application itself.
constexpr int kBackKeys = 50;

// The loaded scene again with exact readings: geometry, prisms, faults and timing as they were.
void dropNoise() {
    // A copy is changed and handed back whole through setScene(), so everything but the three
    // noise values goes back as it was read.
    SIM::Scene scene = SIM::Instrument::scene();
    if (!scene.loaded) {
        return;
    }
    scene.noise.angle = 0.0;
    scene.noise.prism = {};
    scene.noise.reflectorless = {};
    SIM::Instrument::setScene(scene);
}

// /proc/self/exe is the link Linux keeps to the running executable, so the result does not depend
// on the working directory. If the link cannot be read, "." stands in.
std::string programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

} // namespace

// For a program in /a/bin the candidates are /a/bin and then /a/lib. When neither holds the
// plug-in, the path beside the program is returned all the same, and open() names it in its error.
std::string defaultPluginPath() {
    const std::filesystem::path folder = programFolder();
    const std::filesystem::path beside = folder / kPluginName;
    std::error_code error;
    if (std::filesystem::exists(beside, error)) {
        return beside.string();
    }
    const std::filesystem::path lib = folder.parent_path() / "lib" / kPluginName;
    return std::filesystem::exists(lib, error) ? lib.string() : beside.string();
}

Session::~Session() {
    close();
}

bool Session::fail(const std::string& cause) {
    m_error = cause;
    return false;
}

bool Session::open(const SessionOptions& options) {
    m_options = options;
    std::error_code error;
    if (!std::filesystem::is_directory(options.dataDirectory, error)) {
        return fail("data directory \"" + options.dataDirectory + "\" does not exist");
    }
    // The runtime gets an absolute folder with one slash at its end. Under /home/x, "jobs" becomes
    // "/home/x/jobs" and gets its slash here, while "." normalises to "/home/x/" and is left
    // alone.
    std::string data = std::filesystem::absolute(options.dataDirectory, error).lexically_normal().string();
    if (data.empty() || data.back() != '/') {
        data += '/';
    }
    if (!options.textsDirectory.empty() && !std::filesystem::is_directory(options.textsDirectory, error)) {
        return fail("text folder \"" + options.textsDirectory + "\" does not exist");
    }
    PLT::RuntimeOptions runtime;
    runtime.dataDirectory = data;
    runtime.textsDirectory = options.textsDirectory;
    PLT::Runtime::start(runtime); // a missing platform.json leaves the defaults (traced)
    if (!options.traceFile.empty()) {
        if (!PLT::Trace::openFile(options.traceFile)) {
            return fail("cannot write the trace file \"" + options.traceFile + "\"");
        }
    } else {
        PLT::Trace::setSink(PLT::TraceSink::None);
    }
    PLT::Journal::setEnabled(!options.journalFile.empty());
    // A scene that fails to load is a warning and not a refusal, and there is then no noise to
    // drop.
    if (!SIM::Instrument::start()) {
        m_sceneWarning = SIM::Instrument::sceneError();
    } else if (!options.noise) {
        dropNoise();
    }

    const std::string plugin = options.plugin.empty() ? defaultPluginPath() : options.plugin;
    // Clears an older message, so that the dlerror() after a failed dlopen tells of that call.
    dlerror();
    m_library = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        const char* why = dlerror();
        return fail("cannot load the plug-in \"" + plugin + "\": " + (why ? why : "unknown error"));
    }
    m_start = reinterpret_cast<int (*)(int, int)>(dlsym(m_library, kStartSymbol));
    if (!m_start) {
        return fail("the plug-in \"" + plugin + "\" does not export " + kStartSymbol);
    }
    // Static constructors of the library have run when dlopen returns, so its command must be
    // registered by now. After this refusal the handle stays set, and close() still unloads the
    // library.
    if (!ABL::GetCommandRegistry().Find(APPLICATION_NUMBER)) {
        return fail("the plug-in \"" + plugin + "\" registers no command " +
                    std::to_string(APPLICATION_NUMBER));
    }
    return true;
}

bool Session::start() {
    if (!m_library || !m_start) {
        return fail("no plug-in loaded");
    }
    int result = -1;
    if (m_options.startCall) {
        result = m_start(0, 0);
    } else {
        result = ABL::GetCommandRegistry().Execute(APPLICATION_NUMBER);
    }
    // The result is judged after the queue has settled: an application that returned 0 but ended
    // itself while starting counts as not started.
    PLT::EventQueue::runUntilIdle();
    if (result != 0 || !running()) {
        return fail("application " + std::to_string(APPLICATION_NUMBER) + " did not start (result " +
                    std::to_string(result) + ")");
    }
    return true;
}

bool Session::running() const {
    return ABL::FindRunningApplication(APPLICATION_NUMBER) != nullptr;
}

void Session::close() {
    if (!m_library) {
        return;
    }
    // The count bounds the loop, so an application that ignores the back key cannot hold up the
    // end.
    for (int i = 0; i < kBackKeys && running(); ++i) {
        GUI::GetGuiManager().PostKey(GUI::KEY_BACK);
        PLT::EventQueue::runUntilIdle();
    }
    if (GUI::ApplicationC* application = ABL::FindRunningApplication(APPLICATION_NUMBER)) {
        PLT::EventQueue::dispatch("host end", [application] { application->Terminate(-1, 0); });
        PLT::EventQueue::runUntilIdle();
    }
    // What the platform still runs for the plug-in (a positioning, a reflector selection the user left
    // open) ends with it, newest first, as the instrument's framework ends everything at its own end.
    const std::vector<GUI::ApplicationC*> others = GUI::detail::RunningApplications();
    for (auto other = others.rbegin(); other != others.rend(); ++other) {
        const int number = (*other)->GetNumber();
        if (GUI::ApplicationC* application = GUI::detail::FindRunningApplication(number)) {
            PLT::EventQueue::dispatch("host end", [application] { application->Terminate(-1, 0); });
            PLT::EventQueue::runUntilIdle();
        }
    }
    // Deletions still waiting have to happen before dlclose, because the destructors of the
    // plug-in's objects are code inside the library.
    PLT::EventQueue::flushDeletions();
    if (!m_options.journalFile.empty()) {
        std::ofstream out(m_options.journalFile, std::ios::binary);
        out << PLT::Journal::dump();
    }
    dlclose(m_library);
    // With both cleared, a second close(), such as the destructor's, returns at once and start()
    // refuses.
    m_library = nullptr;
    m_start = nullptr;
}

} // namespace HOST
