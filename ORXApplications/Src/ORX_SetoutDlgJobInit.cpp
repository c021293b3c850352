/*
 * Lets the user pick one of six task types and edit the values that go with it in the setting-out
 * model. A table drives the page: each row joins a line's id and label with its model getter,
 * setter and conversion, and value line i belongs to row i throughout. Values go from model to
 * line through shownValue and back through storeValue, hidden lines included. A change of task
 * type stores, lays the lines out anew and refreshes, in that order. The function keys end the
 * page with a result code, F1 only after checking the task against the project.
 */
#include "ORX_SetoutDlgJobInit.h"

#include "ORX_AppTexts.h"
#include "ORX_ComboboxControl.h"
#include "ORX_DistanceControl.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_MessageDialog.h"
#include "ORX_SetoutModel.h"

#include "GuiKeys.h"
#include "HalAssert.h"
#include "UtlTrace.h"

#include "ProjectHelper.h"
#include "TunnelmeterHelper.h"

#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <vector>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutDlgJobInit";

constexpr int c_nTaskTypeCount = 6;
// The only command onTaskTypeChanged acts on; other notifications of the list are ignored.
constexpr int c_nTaskTypeChanged = 1;

// Results the page closes with besides GUI::RESULT_OK, so that the caller can tell which key ended
// it and, for F5, which of the two points is to be picked.
constexpr int c_nResultJobConfig = 1014;
constexpr int c_nResultPickTarget = 1021;
constexpr int c_nResultPickSecond = 1022;

constexpr int c_nTextStationingOutsideAxis = 37;

// How a model value is shown: as it is, as a stationing of the stationing mode, or with the project's
// sign convention of axis X.
enum class Conversion { None, Stationing, SignSensitive };

using Model = CSetoutModel;
using Coordinate = zeplib::CZ3DCoordinate;

// The lines of each task type, in the order shown.
const std::vector<int>& linesOfTaskType(int taskType) {
    using P = CSetoutDlgJobInit;
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<int> c_none;
    // Indexed by the task type, so the rows must stay in the order of the type numbers. Raising
    // the count without adding a row would leave an empty row, and that type would show no value
    // lines.
    static const std::vector<int> c_byType[c_nTaskTypeCount] = {
        {P::StationingId, P::AxisYId, P::StationingStepId, P::AxisYStepId},
        {P::StationingId, P::ElevationId, P::StationingStepId, P::ElevationStepId},
        {P::StationingId, P::AxisXId, P::StationingStepId, P::AxisXStepId},
        {P::AxisXId, P::AxisYId, P::AxisXStepId, P::AxisYStepId},
        {P::EastId, P::NorthId},
        {P::EastId, P::NorthId, P::ElevationId, P::SecondEastId, P::SecondNorthId, P::SecondElevationId,
         P::LineOffsetXId, P::LineOffsetYId, P::LineStep1Id, P::LineStep2Id},
    };
    // A type outside 0 to 5, such as the -1 of a missing selection, gets the empty list instead of
    // an access beyond the array.
    return taskType >= 0 && taskType < c_nTaskTypeCount ? c_byType[taskType] : c_none;
}

bool isTaskType(int taskType) {
    return taskType >= 0 && taskType < c_nTaskTypeCount;
}

// Blocks until the user has closed the message; the page itself stays open afterwards, since the
// callers return without closing it.
void showModal(int number) {
    std::unique_ptr<CMessageDialog> dialog(new CMessageDialog(0, number, 2, c_nTextStationingOutsideAxis));
    dialog->DoModal();
}

} // namespace

// One value line: its id, label, the model value it shows and stores, and the conversion between them.
struct CSetoutDlgJobInit::LineDef {
    // The control id, which is not the row's index: ElevationId is 7 but stands in row 5. lineOf
    // translates between the two.
    int id;
    StringC (*label)(const CLabelProvider& labels);
    // Reads the internal value, before any conversion for display.
    double (*get)(const Model& model);
    void (*set)(Model& model, double value);
    // Applied in both directions: shownValue converts to the display form and storeValue back to
    // the internal one.
    Conversion conversion;
};

// In the order the lines are made.
const CSetoutDlgJobInit::LineDef CSetoutDlgJobInit::c_lines[CSetoutDlgJobInit::c_nValueLines] = {
    {StationingId, [](const CLabelProvider& l) { return l.stationingLabel(); },
     [](const Model& m) { return m.getTargetStationing(); },
     [](Model& m, double v) { m.setTargetStationing(v); }, Conversion::Stationing},
    {AxisXId, [](const CLabelProvider& l) { return l.offsetLabel(); },
     [](const Model& m) { return m.getTargetAxisX(); }, [](Model& m, double v) { m.setTargetAxisX(v); },
     Conversion::SignSensitive},
    {AxisYId, [](const CLabelProvider& l) { return l.heightLabel(); },
     [](const Model& m) { return m.getTargetAxisY(); }, [](Model& m, double v) { m.setTargetAxisY(v); },
     Conversion::None},
    {EastId, [](const CLabelProvider& l) { return l.eastLabel(); },
     [](const Model& m) { return m.getTargetPoint().East().Double(); },
     [](Model& m, double v) { m.getTargetPoint().East(v); }, Conversion::None},
    {NorthId, [](const CLabelProvider& l) { return l.northLabel(); },
     [](const Model& m) { return m.getTargetPoint().North().Double(); },
     [](Model& m, double v) { m.getTargetPoint().North(v); }, Conversion::None},
    {ElevationId, [](const CLabelProvider& l) { return l.elevationLabel(); },
     [](const Model& m) { return m.getTargetPoint().Elevation().Double(); },
     [](Model& m, double v) { m.getTargetPoint().Elevation(v); }, Conversion::None},
    {SecondEastId, [](const CLabelProvider&) { return getAppText(336); },
     [](const Model& m) { return m.getSecondPoint().East().Double(); },
     [](Model& m, double v) { m.getSecondPoint().East(v); }, Conversion::None},
    {SecondNorthId, [](const CLabelProvider&) { return getAppText(337); },
     [](const Model& m) { return m.getSecondPoint().North().Double(); },
     [](Model& m, double v) { m.getSecondPoint().North(v); }, Conversion::None},
    {SecondElevationId, [](const CLabelProvider&) { return getAppText(338); },
     [](const Model& m) { return m.getSecondPoint().Elevation().Double(); },
     [](Model& m, double v) { m.getSecondPoint().Elevation(v); }, Conversion::None},
    {LineOffsetXId, [](const CLabelProvider&) { return getAppText(41); },
     [](const Model& m) { return m.getLineOffsetX(); }, [](Model& m, double v) { m.setLineOffsetX(v); },
     Conversion::None},
    {LineOffsetYId, [](const CLabelProvider&) { return getAppText(40); },
     [](const Model& m) { return m.getLineOffsetY(); }, [](Model& m, double v) { m.setLineOffsetY(v); },
     Conversion::None},
    {StationingStepId, [](const CLabelProvider& l) { return l.intervalLabel(true); },
     [](const Model& m) { return m.getStationingStep(); }, [](Model& m, double v) { m.setStationingStep(v); },
     Conversion::SignSensitive},
    {AxisXStepId, [](const CLabelProvider& l) { return l.jobOffsetLabel(); },
     [](const Model& m) { return m.getAxisXStep(); }, [](Model& m, double v) { m.setAxisXStep(v); },
     Conversion::SignSensitive},
    {AxisYStepId, [](const CLabelProvider& l) { return l.jobHeightLabel(); },
     [](const Model& m) { return m.getAxisYStep(); }, [](Model& m, double v) { m.setAxisYStep(v); },
     Conversion::None},
    {ElevationStepId, [](const CLabelProvider&) { return getAppText(341); },
     [](const Model& m) { return m.getElevationStep(); }, [](Model& m, double v) { m.setElevationStep(v); },
     Conversion::None},
    {LineStep1Id, [](const CLabelProvider&) { return getAppText(39); },
     [](const Model& m) { return m.getLineStep1(); }, [](Model& m, double v) { m.setLineStep1(v); },
     Conversion::None},
    {LineStep2Id, [](const CLabelProvider&) { return getAppText(38); },
     [](const Model& m) { return m.getLineStep2(); }, [](Model& m, double v) { m.setLineStep2(v); },
     Conversion::None},
};

// The observer exists before any control does, because createLines hands its raw pointer to the
// task type list. A failure to get the helper is only traced and leaves the pointer null, which
// shownValue and storeValue take as a request to pass values through unchanged.
CSetoutDlgJobInit::CSetoutDlgJobInit(CMainModel* pModel, int currentLine)
    : CDialogBaseStandard(pModel), m_pTunnelmeter(nullptr),
      m_pTaskTypeObserver(new OBS::ObserverC<CSetoutDlgJobInit>(this, &CSetoutDlgJobInit::onTaskTypeChanged)),
      m_nCurrentLine(currentLine) {
    // The controller opens the page only with a project; without one the values go unconverted.
    try {
        m_pTunnelmeter = &pModel->getProjectHelper()->tunnelmeterHelper();
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobInit::CSetoutDlgJobInit: %s\n",
                  error.what());
    }
    SetTitle(getAppText(339));
}

// The task type's line goes first: it detaches its observer from the line.
CSetoutDlgJobInit::~CSetoutDlgJobInit() {
    // Members are destroyed in reverse order of declaration, so without this reset the observer
    // would be gone before the line that still refers to it.
    m_pTaskType.reset();
}

void CSetoutDlgJobInit::Execute(OBS::ObserverI& observer) {
    observer.Invoke();
}

// Finds the control by searching the table for the id, as ids and array positions differ. The
// reference may be to an empty pointer while the lines are not made yet, so layoutLines tests it.
// An id without a row, such as TaskTypeId, is reported and yields the first line.
boost::shared_ptr<DistanceControl>& CSetoutDlgJobInit::lineOf(int id) {
    for (int i = 0; i < c_nValueLines; ++i) {
        if (c_lines[i].id == id) {
            return m_pValueLines[i];
        }
    }
    HAL_Assert("false", 0, 0, c_szSource, __LINE__);
    return m_pValueLines[0];
}

// The lines must exist before they can be laid out, and the layout decides which of them are
// visible before the focus is set. The values are filled in last.
void CSetoutDlgJobInit::CreateControls() {
    CDialogBaseStandard::CreateControls();
    createLines();
    layoutLines();
    // The line the user was on before comes back with the focus, when the task type shows it.
    SetFocusLine(m_nCurrentLine);
    RefreshValues();
}

// Makes each control only if it is not there yet, so a repeated call keeps the existing ones and
// their entries. All 17 value lines are made whatever the task type; layoutLines merely hides and
// shows them.
void CSetoutDlgJobInit::createLines() {
    const CLabelProvider& labels = *getMainModel()->getLabelProvider();
    if (!m_pTaskType) {
        // The key of an entry is the task type itself, so the value of the list can go to and from
        // the model without translation.
        std::map<int, StringC> entries;
        for (int type = 0; type < c_nTaskTypeCount; ++type) {
            entries[type] = labels.standaloneJobTypeName(type);
        }
        m_pTaskType =
            createComboboxControl(this, getAppText(340), TaskTypeId, entries, m_pTaskTypeObserver.get());
    }
    for (int i = 0; i < c_nValueLines; ++i) {
        if (!m_pValueLines[i]) {
            m_pValueLines[i] = createDistanceControl(this, c_lines[i].label(labels), c_lines[i].id);
        }
    }
}

// Hides every line first and then shows those of the model's task type, so nothing is left over
// from the type before. It reads the type from the model and not from the list, hence a new
// selection must be stored before this is called. Without a model all value lines stay hidden.
void CSetoutDlgJobInit::layoutLines() {
    for (const boost::shared_ptr<DistanceControl>& line : m_pValueLines) {
        if (line) {
            line->hide();
        }
    }
    const CSetoutModel* pSO = getSetoutModel();
    if (!pSO) {
        HAL_Assert("pSO", 0, 0, c_szSource, 183);
    } else {
        for (int id : linesOfTaskType(pSO->getTaskType())) {
            if (const boost::shared_ptr<DistanceControl>& line = lineOf(id)) {
                line->show();
            }
        }
    }
    // The offer of F5 depends on the task type, so the keys are set again with each layout.
    setFunctionKeys();
}

// Builds the key row from nothing for the current task type and line. Key indexes count from 0, so
// 0, 2 and 4 are F1, F3 and F5. With task 5, NorthId (6) lies within 5 to 10 and gets F5, while
// LineOffsetXId (11) does not. Without a model the type is -1 and F5 is left out.
void CSetoutDlgJobInit::setFunctionKeys() {
    const CSetoutModel* pSO = getSetoutModel();
    const int taskType = pSO ? pSO->getTaskType() : -1;
    // Relies on the ids of the six coordinate lines being consecutive, from EastId (5) to
    // SecondElevationId (10).
    const bool onCoordinateLine = m_nCurrentLine >= EastId && m_nCurrentLine <= SecondElevationId;
    clearFunctionKeys(GetFunctionKeyI());
    setFunctionKey(0, 5194);
    setFunctionKey(2, 363);
    if (taskType == 4 || (taskType == 5 && onCoordinateLine)) {
        setFunctionKey(4, 95);
    }
    updateFunctionKeys();
}

void CSetoutDlgJobInit::OnShow() {
    CDialogBaseStandard::OnShow();
}

// Takes the id of the line that is now current. The keys follow at once, because with task 5
// moving between a coordinate line and another one adds or removes F5.
void CSetoutDlgJobInit::SetParameter(int id) {
    m_nCurrentLine = id;
    setFunctionKeys();
}

// Needs a setting-out model; RefreshValues checks for it before calling. If the conversion throws,
// the internal value is shown as it is, so one line that cannot be converted does not keep the
// others from being filled.
double CSetoutDlgJobInit::shownValue(const LineDef& line) const {
    const double value = line.get(*getSetoutModel());
    if (!m_pTunnelmeter || line.conversion == Conversion::None) {
        return value;
    }
    try {
        return line.conversion == Conversion::Stationing ? m_pTunnelmeter->displayStngValue(value)
                                                         : m_pTunnelmeter->displaySignSensitiveValue(value);
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobInit::shownValue: %s\n",
                  error.what());
        return value;
    }
}

// The reverse of shownValue, with the same need for a model, which StoreValues checks. Here a
// failed conversion must not fall back to the unconverted number: a displayed stationing or sign
// would then be taken for an internal one.
void CSetoutDlgJobInit::storeValue(const LineDef& line, double shown) const {
    double value = shown;
    if (m_pTunnelmeter && line.conversion != Conversion::None) {
        try {
            value = line.conversion == Conversion::Stationing
                        ? m_pTunnelmeter->internalStngValue(shown)
                        : m_pTunnelmeter->internalSignSensitiveValue(shown);
        } catch (const std::exception& error) {
            // The model keeps its value rather than taking one it cannot place.
            UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobInit::storeValue: %s\n",
                      error.what());
            return;
        }
    }
    line.set(*getSetoutModel(), value);
}

// Fills the hidden lines too. StoreValues writes all lines back, so a hidden line has to carry the
// model's value or it would overwrite it with something stale.
void CSetoutDlgJobInit::RefreshValues() {
    const CSetoutModel* pSO = getSetoutModel();
    if (!pSO) {
        HAL_Assert("pSO", 0, 0, c_szSource, 252);
    } else if (m_pTaskType) {
        m_pTaskType->setValue(pSO->getTaskType());
        for (int i = 0; i < c_nValueLines; ++i) {
            m_pValueLines[i]->setValue(shownValue(c_lines[i]));
        }
    }
    CDialogBaseStandard::RefreshValues();
}

// Writes the task type and then all 17 values to the model, whichever lines are visible, so
// entries made under one task type are still there after switching to another and back.
void CSetoutDlgJobInit::StoreValues() {
    CDialogBaseStandard::StoreValues();
    CSetoutModel* pSO = getSetoutModel();
    if (!pSO) {
        HAL_Assert("pSO", 0, 0, c_szSource, 281);
        return;
    }
    if (!m_pTaskType) {
        return;
    }
    // A list without a selection (a stored type it does not offer) keeps the model's type.
    const int taskType = m_pTaskType->getValue();
    if (taskType >= 0) {
        pSO->setTaskType(taskType);
    }
    for (int i = 0; i < c_nValueLines; ++i) {
        const double shown = m_pValueLines[i]->getValue();
        // A line whose value is NaN or infinite is passed over, and the model keeps what it had.
        if (std::isfinite(shown)) {
            storeValue(c_lines[i], shown);
        }
    }
}

// Storing comes first, as it saves the entries and puts the new type into the model, where
// layoutLines looks for it. Going from type 0 to 4 stores 4, hides the stationing and axis lines,
// shows east and north and offers F5; the refresh then fills the lines from the model.
void CSetoutDlgJobInit::onTaskTypeChanged(int command, int) {
    if (command != c_nTaskTypeChanged) {
        return;
    }
    StoreValues();
    layoutLines();
    RefreshValues();
}

// The entries are stored before the checks, since these read the model. A refused task therefore
// leaves the page open with the entries already in the model.
void CSetoutDlgJobInit::OnF1Pressed() {
    StoreValues();
    const CSetoutModel* pSO = getSetoutModel();
    if (!pSO) {
        return;
    }
    const int taskType = pSO->getTaskType();
    if (!isTaskType(taskType)) {
        // Only a damaged archive holds such a type: no job can be made of it.
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobInit::OnF1Pressed: task type %d\n",
                  taskType);
        return;
    }
    const ORXApplicationsBusiness::ProjectHelper* project = getMainModel()->getProjectHelper();
    // Tasks 4 and 5 are given by point coordinates and go ahead without a project. Task 3 stops
    // here when none is set.
    if (taskType != 4 && taskType != 5 && !project->projectIsSet()) {
        showModal(6848);
        return;
    }
    // The type is known to be 0 to 5 by now, so this means 0, 1 and 2, the tasks with a target
    // stationing. The value tested is the internal one from the model, not the displayed one.
    if (taskType <= 2 && !project->isStationingInAxisRange(pSO->getTargetStationing())) {
        showModal(6849);
        return;
    }
    Close(GUI::RESULT_OK);
}

// No check of the task is made here, so the job configuration can be opened while the definition
// is still incomplete.
void CSetoutDlgJobInit::OnF3Pressed() {
    StoreValues();
    Close(c_nResultJobConfig);
}

// The id ranges 5 to 7 and 8 to 10 tell the two points apart: SecondNorthId (9) ends with 1022. On
// a line outside both ranges the key does nothing and the page stays open.
void CSetoutDlgJobInit::OnF5Pressed() {
    if (m_nCurrentLine >= EastId && m_nCurrentLine <= ElevationId) {
        Close(c_nResultPickTarget);
    } else if (m_nCurrentLine >= SecondEastId && m_nCurrentLine <= SecondElevationId) {
        Close(c_nResultPickSecond);
    }
}

} // namespace ORXApplications
