/*
 * Keeps one table from command number to command, through which commands are registered, found and
 * executed. The registry's methods all work on the map behind commands(), so they share its state
 * whichever registry object they are called on. The map holds plain pointers and owns nothing: a
 * command leaves it through Unregister or through its own destructor.
 */
#include "AblCommand.h"

#include "HalTexts.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <map>

namespace ABL {
namespace {

constexpr const char* SOURCE = "ABL_Command";

// Built on first use, so a command that is itself a static object in another file can reach the
// map during start-up, whatever the order of initialisation.
std::map<int, ApplicationCommandBaseC*>& commands() {
    static std::map<int, ApplicationCommandBaseC*> registered;
    return registered;
}

} // namespace

ApplicationCommandBaseC::ApplicationCommandBaseC(int number, int kind, int nameText, int descriptionText,
                                                 int textTable)
    : m_number(number), m_kind(kind), m_nameText(nameText), m_descriptionText(descriptionText),
      m_textTable(textTable) {}

ApplicationCommandBaseC::~ApplicationCommandBaseC() {
    // A command destroyed while registered leaves the registry.
    auto found = commands().find(m_number);
    // The pointer is compared as well as the number: a command that was refused because its number
    // was taken must not remove the other command's entry when it is destroyed.
    if (found != commands().end() && found->second == this) {
        commands().erase(found);
    }
}

StringC ApplicationCommandBaseC::GetName() const {
    return HAL_GetText(m_textTable, m_nameText);
}

bool CommandRegistryC::Register(ApplicationCommandBaseC* command) {
    // The first command under a number stays. Registering a second one, or the same one twice,
    // gives false and leaves the map as it was.
    const bool accepted = command && !commands().count(command->GetNumber());
    PLT::Journal::record("ABL", "CommandRegistryC::Register",
                         PLT::journalText(command ? command->GetNumber() : -1), accepted ? "true" : "false");
    if (!accepted) {
        PLT::Trace::write(SOURCE, __LINE__, 2, "CommandRegistryC::Register: null command or number in use\n");
        return false;
    }
    commands()[command->GetNumber()] = command;
    return true;
}

bool CommandRegistryC::Unregister(ApplicationCommandBaseC* command) {
    bool known = false;
    if (command) {
        auto found = commands().find(command->GetNumber());
        // Another command that merely has the same number is not known here, and the registered
        // one stays.
        known = found != commands().end() && found->second == command;
        if (known) {
            commands().erase(found);
        }
    }
    PLT::Journal::record("ABL", "CommandRegistryC::Unregister",
                         PLT::journalText(command ? command->GetNumber() : -1), known ? "true" : "false");
    return known;
}

ApplicationCommandBaseC* CommandRegistryC::Find(int number) const {
    auto found = commands().find(number);
    ApplicationCommandBaseC* command = found == commands().end() ? nullptr : found->second;
    PLT::Journal::record("ABL", "CommandRegistryC::Find", PLT::journalText(number),
                         command ? "found" : "null");
    return command;
}

int CommandRegistryC::Execute(int number) {
    // Looks in the map directly, because Find would add a journal line of its own. The Execute
    // line is written before the command runs, so it stands ahead of whatever the command
    // journals.
    auto found = commands().find(number);
    ApplicationCommandBaseC* command = found == commands().end() ? nullptr : found->second;
    PLT::Journal::record("ABL", "CommandRegistryC::Execute", PLT::journalText(number),
                         command ? "found" : "null");
    // -1 means that no command has the number; otherwise the result is the command's own.
    return command ? command->Execute() : -1;
}

std::vector<int> CommandRegistryC::GetNumbers() const {
    std::vector<int> numbers;
    // The map is ordered by key, so the numbers come out ascending and without duplicates.
    for (const auto& [number, command] : commands()) {
        numbers.push_back(number);
    }
    return numbers;
}

CommandRegistryC& GetCommandRegistry() {
    static CommandRegistryC registry;
    return registry;
}

// Records a refused start and gives 1, the value ABL::StartApplication also uses for a refusal.
int ApplicationCommandRefused(int number) {
    PLT::Journal::record("ABL", "ApplicationCommandC::Execute", PLT::journalText(number), "refused");
    PLT::Trace::write(SOURCE, __LINE__, 2, "application command %d: start refused\n", number);
    return 1;
}

} // namespace ABL
