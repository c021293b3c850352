#pragma once

// The application command registry. A plug-in registers its application with a static factory object:
//
//   static ABL::ApplicationCommandFactoryC<CMainApplication, 15700, 2, 330, 330, 15700,
//                                          ABL::DefaultExecuteTesterC> s_factory;
//
// which registers its command when the library is loaded and unregisters it when it is unloaded. The
// command's Execute creates the application and hands it to the start call (AblApplication.h). The
// registry is not cleared by the platform reset: its commands belong to the libraries loaded.

#include "AblApplication.h"
#include "HalString.h"
#include "PlatformApi.h"

#include <vector>

namespace ABL {

class PLATFORM_API ApplicationCommandBaseC {
public:
    ApplicationCommandBaseC(int number, int kind, int nameText, int descriptionText, int textTable);
    virtual ~ApplicationCommandBaseC();
    ApplicationCommandBaseC(const ApplicationCommandBaseC&) = delete;
    ApplicationCommandBaseC& operator=(const ApplicationCommandBaseC&) = delete;

    int GetNumber() const { return m_number; }
    int GetKind() const { return m_kind; }
    int GetNameText() const { return m_nameText; }
    int GetDescriptionText() const { return m_descriptionText; }
    int GetTextTable() const { return m_textTable; }
    // The name text from the command's table.
    StringC GetName() const;

    // Starts the application; the start call's result (0 when started).
    virtual int Execute() = 0;

private:
    int m_number;
    int m_kind;
    int m_nameText;
    int m_descriptionText;
    int m_textTable;
};

// Journals and traces a start the command refused before creating anything; answers 1.
PLATFORM_API int ApplicationCommandRefused(int number);

// The command of application App under a number: Execute asks a Tester, creates App and starts it.
template <typename App, int Number, typename Tester = DefaultExecuteTesterC>
class ApplicationCommandC : public ApplicationCommandBaseC {
public:
    ApplicationCommandC(int kind, int nameText, int descriptionText, int textTable)
        : ApplicationCommandBaseC(Number, kind, nameText, descriptionText, textTable) {}

    int Execute() override {
        // Nothing is created for a start that would be refused.
        if (GUI::detail::FindRunningApplication(Number)) {
            return ApplicationCommandRefused(Number);
        }
        {
            Tester probe;
            if (!probe.CanExecute(Number)) {
                return ApplicationCommandRefused(Number);
            }
        }
        return StartApplication(new App(), new Tester(), Number, 0, 0);
    }
};

class PLATFORM_API CommandRegistryC {
public:
    // False (with a trace) for null or a number registered already.
    bool Register(ApplicationCommandBaseC* command);
    bool Unregister(ApplicationCommandBaseC* command);
    ApplicationCommandBaseC* Find(int number) const;
    // The command's Execute; −1 when no command has the number.
    int Execute(int number);
    std::vector<int> GetNumbers() const;
};

PLATFORM_API CommandRegistryC& GetCommandRegistry();

// The static registration object of an application command.
template <typename App, int Number, int Kind, int NameText, int DescriptionText, int TextTable,
          typename Tester = DefaultExecuteTesterC>
class ApplicationCommandFactoryC {
public:
    ApplicationCommandFactoryC() : m_command(Kind, NameText, DescriptionText, TextTable) {
        GetCommandRegistry().Register(&m_command);
    }
    ~ApplicationCommandFactoryC() { GetCommandRegistry().Unregister(&m_command); }
    ApplicationCommandFactoryC(const ApplicationCommandFactoryC&) = delete;
    ApplicationCommandFactoryC& operator=(const ApplicationCommandFactoryC&) = delete;

    ApplicationCommandBaseC& GetCommand() { return m_command; }

private:
    ApplicationCommandC<App, Number, Tester> m_command;
};

} // namespace ABL
