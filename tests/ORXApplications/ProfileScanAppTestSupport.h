#pragma once

// What the tests of the profile-scanning application as the user reaches it share: the straight tunnel
// of the profile measuring tests (ProfileMeasuringTestSupport.h: its surface 0.10 m outside the design
// circle, the instrument on the axis at stationing 50), the application started with its settings
// stored, profile scanning chosen from the main menu, and readers of its pages and controllers.
//
//   openProfileScanning([](CQuilletModel& q) { q.setSetupMode(1); });  // stored, then the menu
//   choose(2);                                                          // entry 3: measuring
//   ASSERT_TRUE(scanProfile());                                          // turn, F1, the profile
//
// The settings are stored before profile scanning is chosen, since it loads them (and the stored project)
// when it starts.

#include "ProfileMeasuringTestSupport.h"

#include "ORX_QuilletController.h"
#include "ORX_QuilletMeasController.h"
#include "ORX_QuilletModel.h"

#include "AblApplication.h"
#include "GuiApplication.h"
#include "GuiComboLine.h"
#include "GuiDialog.h"
#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "OdmJobDatabase.h"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

class ProfileScanAppTest : public ProfileMeasuringTest {
protected:
    using Prepare = std::function<void(ORXApplications::CQuilletModel&)>;

    // Uses the scene and starts the application; with `withProject` the straight tunnel is the stored
    // project; `prepare` sets the profile-scan model; then the settings are saved. Profile scanning is
    // not chosen yet.
    void startWithSettings(const Prepare& prepare = {}, bool withProject = true) {
        useScene();
        ASSERT_TRUE(start());
        if (withProject) {
            mainModel()->setProject(straightTunnel());
        }
        if (prepare) {
            prepare(quillet());
        }
        ASSERT_TRUE(mainModel()->saveSettings());
    }
    // As startWithSettings, then profile scanning chosen: its menu shown.
    void openProfileScanning(const Prepare& prepare = {}, bool withProject = true) {
        startWithSettings(prepare, withProject);
        choose(0);
        ASSERT_EQ(quilletPage(), 0);
    }

    static ORXApplications::CQuilletController* quilletController() {
        GUI::ApplicationC* app = ABL::FindRunningApplication(15700);
        GUI::ControllerC* main = app ? app->GetSubController(0) : nullptr;
        return main ? dynamic_cast<ORXApplications::CQuilletController*>(main->GetSubController(0)) : nullptr;
    }
    // The index of the shown page when the profile-scan controller shows it, else −1.
    int quilletPage() {
        GUI::BaseDialogC* dialog = driver().shownDialog();
        ORXApplications::CQuilletController* controller = quilletController();
        return dialog && controller && dialog->GetController() == controller ? dialog->GetPageIndex() : -1;
    }
    // The index of the shown page when the measuring controller shows it, else −1.
    int measuringPage() {
        GUI::BaseDialogC* dialog = driver().shownDialog();
        ORXApplications::CQuilletController* controller = quilletController();
        GUI::ControllerC* measuring = controller ? controller->getMeasController() : nullptr;
        return dialog && measuring && dialog->GetController() == measuring ? dialog->GetPageIndex() : -1;
    }
    // The profile measuring controller the profile-scan controller made (null when it made none or
    // another kind); the evidence readers of the base fixture then read its state machine.
    Controller* profileController() {
        ORXApplications::CQuilletController* controller = quilletController();
        m_controller = controller ? dynamic_cast<Controller*>(controller->getMeasController()) : nullptr;
        return m_controller;
    }

    // The title and the entries of the shown menu.
    std::vector<std::string> menu() {
        std::vector<std::string> shown{driver().title()};
        if (auto* m = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog())) {
            for (int i = 0; i < m->GetEntryCount(); ++i) {
                shown.push_back(utf8(m->GetEntryText(i)));
            }
        }
        return shown;
    }
    int activeMenuEntry() {
        auto* m = dynamic_cast<GUI::MenuDialogC*>(driver().shownDialog());
        return m ? m->GetActiveEntry() : -2;
    }
    // The line of the shown page (its current tab page for a tabbed one) with the control id.
    GUI::ComboLineCtrlC* shownLine(int id) {
        GUI::BaseDialogC* page = driver().shownPage();
        return page ? dynamic_cast<GUI::ComboLineCtrlC*>(page->FindLine(id)) : nullptr;
    }
    // The control ids of the shown page's lines, in dialog order.
    std::vector<int> lineIds() {
        std::vector<int> ids;
        GUI::BaseDialogC* page = driver().shownPage();
        for (int i = 0; page && i < page->GetLineCount(); ++i) {
            ids.push_back(page->GetLine(i)->GetId());
        }
        return ids;
    }
    // The keys of a choice line, in the order offered.
    std::vector<int> choiceKeys(int id) {
        std::vector<int> keys;
        GUI::ComboLineCtrlC* line = shownLine(id);
        for (int i = 0; line && i < line->GetChoiceCtrl()->GetEntryCount(); ++i) {
            keys.push_back(line->GetChoiceCtrl()->GetEntryKey(i));
        }
        return keys;
    }
    // Steps the choice line with the id to the right, `n` times, as the user does.
    void stepRight(int id, int n = 1) {
        driver().focus(id);
        for (int i = 0; i < n; ++i) {
            driver().press(GUI::KEY_RIGHT);
        }
    }
    // Types a value into the line with the id.
    void enter(int id, const std::wstring& text) {
        driver().focus(id);
        driver().type(text);
    }
    // "label: value" as the driver shows a line.
    static std::string line(int label, const std::string& value) { return appText(label) + ": " + value; }

    // The job's highest position number kept as the plug-in keeps it, in the job attachment "ORX_MPNI".
    static void keepHighestPosition(int number) {
        ODM::DbDatabaseC* db = measurementJob();
        ODM::DbJobAttachmentC* attachment = JobHelpers::findAttachment(db, L"ORX_MPNI");
        if (!attachment) {
            attachment = ODM::DbJobAttachmentC::Create(db);
            attachment->SetName(StringC(L"ORX_MPNI"));
            attachment->SetKind(2);
        }
        ODM::DbVariantC value;
        value.SetInt(number);
        attachment->GetGenericResult("ORXQuilletJobMaxPosInfo")->WriteAttribute("MaxPosNumber", value);
    }

    // The modal boxes shown since `before` as (type, number, buttons, text).
    std::vector<std::string> modalsSince(std::size_t before) {
        std::vector<std::string> shown;
        for (std::size_t i = before; i < driver().modals().size(); ++i) {
            const PLT::Driver::Modal& m = driver().modals()[i];
            shown.push_back(std::to_string(m.type) + " " + std::to_string(m.number) + " " +
                            std::to_string(m.buttons) + " " + m.text);
        }
        return shown;
    }
    static std::string box(int type, int number, int buttons, const std::string& text) {
        return std::to_string(type) + " " + std::to_string(number) + " " + std::to_string(buttons) + " " +
               text;
    }
};

} // namespace app_test
