// The plug-in's entry: the static registration of application 15700 (registered when the library
// is loaded, unregistered when it is unloaded) and the exported start function.

#include "ORX_MainApplication.h"

#include "AblApplication.h"
#include "AblCommand.h"

#include <new>

namespace {

ABL::ApplicationCommandFactoryC<ORXApplications::CMainApplication, 15700, 2, 330, 330, 15700,
                                ABL::DefaultExecuteTesterC>
    s_applicationFactory;

} // namespace

// Creates the application and a tester and hands both, with 15700 and the two arguments, to the
// framework's start call; a failed allocation is handed on as null. The start call takes both over
// only when it starts the application (0); otherwise they are deleted here.
extern "C" __attribute__((visibility("default"))) int Start15700(int a, int b) {
    GUI::ApplicationC* application = new (std::nothrow) ORXApplications::CMainApplication();
    ABL::ExecuteTesterC* tester = new (std::nothrow) ABL::DefaultExecuteTesterC();
    const int result = ABL::StartApplication(application, tester, 15700, a, b);
    if (result != 0) {
        delete tester;
        delete application;
    }
    return result;
}
