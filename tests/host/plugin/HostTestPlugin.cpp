// A small application for the host's tests, built as the application plug-in is: a static factory object
// registers it under 15700 when the library is loaded, and Start15700 starts it through the start call.
// Its main menu has four entries (a page with editable lines, a drawing, a question, the telescope's
// angles, where F2 measures a distance and F3 stores it as a point of the measurement job); F4 shows an
// information page. Built three ways: complete, without
// Start15700 (HOST_TEST_NO_START) and without the factory (HOST_TEST_NO_COMMAND), for the loader's refusals.

#include "AblApplication.h"
#include "AblCommand.h"
#include "GuiApplication.h"
#include "GuiComboLine.h"
#include "GuiController.h"
#include "GuiDialog.h"
#include "GuiDrawCtrl.h"
#include "GuiKeys.h"
#include "GuiMenuDialog.h"
#include "GuiMessageDialog.h"
#include "ObsSubject.h"
#include "TblMeasErrorHandler.h"
#include "TblMeasurement.h"
#include "TblSurveyModel.h"
#include "TpiMeasConfig.h"

#include <string>

namespace {

enum Page { PAGE_MENU = 10, PAGE_INFO = 12, PAGE_EDIT = 20, PAGE_DRAWING = 21, PAGE_TELESCOPE = 22 };

GUI::ComboLineCtrlC* addLine(GUI::BaseDialogC& dialog, int kind, int id, const wchar_t* label, int mode) {
    auto* line = new GUI::ComboLineCtrlC(kind);
    line->GetWidget()->SetId(id);
    line->SetLabel(StringC(label));
    line->SetLineMode(mode);
    dialog.AddLine(line);
    return line;
}

class MainMenu : public GUI::MenuDialogC {
public:
    void CreateControls() override {
        SetTitle(StringC(L"Test menu"));
        AddEntry(0, StringC(L"Editing"));
        AddEntry(1, StringC(L"Drawing"));
        AddEntry(2, StringC(L"Question"));
        AddEntry(3, StringC(L"Telescope"));
    }
};

class InfoPage : public GUI::StandardDialogC {
public:
    void CreateControls() override {
        SetTitle(StringC(L"Information"));
        addLine(*this, GUI::COMBO_TEXT, 1, L"Version", GUI::LINE_DISPLAY_ONLY)
            ->GetTextCtrl()
            ->SetText(StringC(L"1.0"));
    }
};

class EditPage : public GUI::StandardDialogC {
public:
    void CreateControls() override {
        SetTitle(StringC(L"Editing"));
        addLine(*this, GUI::COMBO_DISTANCE, 1, L"Offset", GUI::LINE_EDITABLE)
            ->GetDistanceCtrl()
            ->SetValue(0.0);
        addLine(*this, GUI::COMBO_TEXT, 2, L"Name", GUI::LINE_EDITABLE)
            ->GetTextCtrl()
            ->SetText(StringC(L"A"));
    }
};

// A diagonal and a frame.
class Sketch : public GUI::DrawCtrlC {
public:
    void OnPaint() override {
        BeginDraw();
        SetPen(GUI::PenC(GUI::COLOR_BLACK, GUI::COLOR_WHITE, GUI::PEN_SOLID));
        DrawLine(0, 0, 99, 49);
        DrawLine(0, 49, 99, 49);
        DrawLine(99, 0, 99, 49);
        EndDraw();
    }
};

class DrawingPage : public GUI::StandardDialogC {
public:
    void CreateControls() override {
        SetTitle(StringC(L"Drawing"));
        auto* sketch = new Sketch();
        sketch->SetRect(0, 0, 100, 50);
        AddLine(sketch);
    }
};

// The angles of the instrument's current measurement record, read each time the page shows; F2 measures a
// reflectorless distance and shows it, a failure its error on the status line; F3 stores the measurement
// as point T1, T2, … of the measurement job and says so on the status line; F5 starts the platform's
// positioning application (10070), which runs on by itself.
class TelescopePage : public GUI::StandardDialogC, public TBL::MeasurementC {
public:
    TelescopePage() { SetSurveyModel(new TBL::SurveyModelC()); }

    void CreateControls() override {
        SetTitle(StringC(L"Telescope"));
        m_hz = addLine(*this, GUI::COMBO_HZ_ANGLE, 1, L"Hz", GUI::LINE_DISPLAY_ONLY);
        m_v = addLine(*this, GUI::COMBO_V_ANGLE, 2, L"V", GUI::LINE_DISPLAY_ONLY);
        m_distance = addLine(*this, GUI::COMBO_DISTANCE, 3, L"Dist", GUI::LINE_DISPLAY_ONLY);
        m_distance->GetDistanceCtrl()->SetAcceptEmpty(true);
        m_distance->GetDistanceCtrl()->Clear();
        SetFunctionKey(1, GUI::FunctionKeyC(StringC(L"DIST"), true));
        SetFunctionKey(2, GUI::FunctionKeyC(StringC(L"STORE"), true));
        SetFunctionKey(4, GUI::FunctionKeyC(StringC(L"POSIT"), true));
        m_errors.Register();
    }
    void OnShow() override {
        showAngles();
        GUI::StandardDialogC::OnShow();
    }
    void OnF2Pressed() override {
        TPI::MeasConfigC config;
        if (config.Get() && config.SetEdmType(TPI::EDM_TYPE_REFLECTORLESS)) {
            config.Activate();
        }
        TBL::MeasRequestC request;
        request.AddAction(3);
        StartMeasurement(request, 0.0, 0.0, 1);
    }
    void OnF3Pressed() override {
        const StringC id(L"T" + std::to_wstring(m_stored + 1));
        GetSurveyModel()->SetPointId(id);
        if (GetMeasResults()->Store()) {
            ++m_stored;
            ShowMsg(StringC(L"Stored " + id.StdString()));
        } else {
            ShowMsg(StringC(L"Not stored"));
        }
    }
    void OnF5Pressed() override { ABL::GetCommandRegistry().Execute(10070); }
    void OnMeasurementFinished(int result) override {
        showAngles();
        if (result == 0) {
            m_distance->GetDistanceCtrl()->SetValue(
                GetSurveyModel()->GetCurrentMeasData().GetSlopeDistance());
        } else {
            m_distance->GetDistanceCtrl()->Clear();
        }
        Invalidate();
    }

private:
    void showAngles() {
        const TPI::MeasDataC record = TBL::SurveyModelC().GetCurrentMeasData();
        m_hz->GetAngleCtrl()->SetValue(record.GetHz());
        m_v->GetAngleCtrl()->SetValue(record.GetV());
    }

    GUI::ComboLineCtrlC* m_hz = nullptr;
    GUI::ComboLineCtrlC* m_v = nullptr;
    GUI::ComboLineCtrlC* m_distance = nullptr;
    TBL::MeasErrorHandlerC m_errors;
    int m_stored = 0;
};

class MainController : public GUI::ControllerC, public OBS::CommandC {
public:
    MainController() { SetTitle(StringC(L"Test application")); }

    void OnActivate() override {
        GUI::ControllerC::OnActivate();
        showPage(PAGE_MENU);
        SetFunctionKey(3, GUI::FunctionKeyC(StringC(L"INFO"), true));
        UpdateFunctionKeys();
    }
    void OnF1Pressed() override {
        if (m_menu) {
            m_menu->StoreValues();
        }
    }
    void OnF4Pressed() override { showPage(PAGE_INFO); }
    void OnDialogResult(int page, int) override {
        if (page != PAGE_MENU) {
            RemovePage(page);
            showPage(PAGE_MENU);
        }
    }

private:
    void showPage(int index) {
        if (index == PAGE_MENU && !m_menu) {
            m_menu = new MainMenu();
            m_menu->GetSubject()->Attach(&m_observer);
            AddPage(PAGE_MENU, m_menu);
        } else if (!GetPage(index)) {
            AddPage(index, index == PAGE_INFO        ? static_cast<GUI::BaseDialogC*>(new InfoPage())
                           : index == PAGE_EDIT      ? static_cast<GUI::BaseDialogC*>(new EditPage())
                           : index == PAGE_TELESCOPE ? static_cast<GUI::BaseDialogC*>(new TelescopePage())
                                                     : static_cast<GUI::BaseDialogC*>(new DrawingPage()));
        }
        ShowPage(index);
    }
    void onMenu(int command, int entry) {
        if (command != GUI::MENU_CHOSEN) {
            return;
        }
        if (entry == 0) {
            showPage(PAGE_EDIT);
        } else if (entry == 1) {
            showPage(PAGE_DRAWING);
        } else if (entry == 3) {
            showPage(PAGE_TELESCOPE);
        } else if (entry == 2) {
            GUI::MessageDialogC question(0, 4711);
            question.SetButtons(GUI::MSGBUTTONS_YES_NO);
            question.SetText(StringC(L"Go on?"));
            const int answer = question.DoModal();
            m_menu->ShowMsg(StringC(answer == GUI::MSGRES_YES ? L"Answer: yes" : L"Answer: no"));
        }
    }

    MainMenu* m_menu = nullptr;
    OBS::ObserverC<MainController> m_observer{this, &MainController::onMenu};
};

class TestApplication : public GUI::ApplicationC, public GUI::ModelHandlerC {
public:
    TestApplication() {
        RegisterApplication(15700, this);
        AddSubController(0, new MainController());
    }
};

#ifndef HOST_TEST_NO_COMMAND
ABL::ApplicationCommandFactoryC<TestApplication, 15700, 2, 330, 330, 15700, ABL::DefaultExecuteTesterC>
    s_factory;
#endif

} // namespace

#ifndef HOST_TEST_NO_START
extern "C" __attribute__((visibility("default"))) int Start15700(int a, int b) {
    return ABL::StartApplication(new TestApplication(), new ABL::DefaultExecuteTesterC(), 15700, a, b);
}
#endif
