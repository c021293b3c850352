/*
 * Shows the current project as a list of text lines and lets the user leave for another file or
 * stage, or drop the project. fillLines reads everything from the project helper and picks the
 * lines by heading type, while RefreshValues sets the function keys to match whether a project is
 * set. Both have to run again when the project changes, as OnF6Pressed does. The other keys close
 * the dialog with a result from which the controller chooses the next page.
 */
#include "ORX_ProjectManagerDlgOverview.h"

#include "ORX_AppTexts.h"
#include "ORX_MainModel.h"
#include "ORX_TextLine.h"

#include "GuiEditString.h"
#include "GuiKeys.h"
#include "UtlTrace.h"

#include "Axis.h"
#include "ConstructionStage.h"
#include "ProjectHelper.h"
#include "TheoreticalProfile.h"

#include <boost/pointer_cast.hpp>

#include <exception>

namespace ORXApplications {

using ORXApplicationsBusiness::ProjectHelper;

namespace {

const char* const c_szSource = "ORX_ProjectManagerDlgOverview";
// Number of the text shown in place of a value or range that the project does not have.
constexpr int c_nNone = 146;

// The stationing as the project's stationing mode shows it; unchanged when it cannot be converted.
double displayStationing(const ProjectHelper& helper, double stationing) {
    // A failed conversion is caught here so that it costs only the converted form of one value;
    // passed on, it would end fillLines early and lose the remaining lines.
    try {
        return helper.tunnelmeterHelper().displayStngValue(stationing);
    } catch (const std::exception&) {
        return stationing;
    }
}

// "from - to" of the stationings of the first and the last element of a list; text 146 for an
// empty list.
template <typename Elements, typename First, typename Last>
StringC stationingRange(const ProjectHelper& helper, const Elements& elements, First first, Last last) {
    // front and back below need at least one element.
    if (elements.empty()) {
        return getAppText(c_nNone);
    }
    // Only the two outer elements are read, so the range is right when the list is ordered by
    // stationing.
    return formatValuePair(displayStationing(helper, first(elements.front())),
                           displayStationing(helper, last(elements.back())), 0);
}

} // namespace

CProjectManagerDlgOverview::CProjectManagerDlgOverview(CMainModel* pModel) : CDialogBaseStandard(pModel) {}

void CProjectManagerDlgOverview::CreateControls() {
    CDialogBaseStandard::CreateControls();
    fillLines();
    RefreshValues();
}

void CProjectManagerDlgOverview::RefreshValues() {
    CDialogBaseStandard::RefreshValues();
    // Clearing first removes the keys for F5 and F6 left from an earlier call, which matters once
    // the project has been reset.
    clearFunctionKeys(GetFunctionKeyI());
    // Key positions count from zero: 0 is F1, 2 is F3, 4 is F5 and 5 is F6.
    setFunctionKey(0, 5194);
    setFunctionKey(2, 150);
    if (getMainModel()->getProjectHelper()->projectIsSet()) {
        setFunctionKey(4, 350);
        setFunctionKey(5, 149);
    }
}

void CProjectManagerDlgOverview::close(int result) {
    // Values are stored while the dialog is still open; each key that leaves the overview goes
    // through here.
    StoreValues();
    Close(result);
}

void CProjectManagerDlgOverview::OnF1Pressed() {
    close(GUI::RESULT_OK);
}

void CProjectManagerDlgOverview::OnF3Pressed() {
    close(c_nChangeFile);
}

void CProjectManagerDlgOverview::OnF5Pressed() {
    // The handler tests for a project itself instead of relying on the key being hidden: the stage
    // list needs a project to list from.
    if (getMainModel()->getProjectHelper()->projectIsSet()) {
        close(c_nChangeStage);
    }
}

void CProjectManagerDlgOverview::OnF6Pressed() {
    CMainModel* model = getMainModel();
    if (!model->getProjectHelper()->projectIsSet()) {
        return;
    }
    model->resetProject();
    // The remembered file name is emptied together with the project, so the settings no longer
    // name a file that the user has dropped.
    model->setProjectFileName(StringC());
    // The dialog stays open, so lines and keys are brought to the state without a project here.
    fillLines();
    RefreshValues();
}

void CProjectManagerDlgOverview::addLine(const StringC& text) {
    GUI::EditStringCtrlC* line = newDisplayTextLine();
    line->SetText(text);
    AddLine(line);
}

void CProjectManagerDlgOverview::fillLines() {
    // The lines are appended one by one, so a second call without this would put the new ones
    // below the old.
    RemoveAllLines();
    const ProjectHelper& helper = *getMainModel()->getProjectHelper();
    // Set ahead of the project test, so the title is renewed after a reset too.
    SetTitle(formatTextValue(153, helper.currentProjectName()));
    if (!helper.projectIsSet()) {
        addLine(getAppText(148));
        addLine(StringC());
        addLine(getAppText(147));
        return;
    }
    try {
        // The order of the calls is the order of the lines on the screen. A heading type other
        // than shaft or tube leaves just the title.
        switch (helper.currentHeadingType()) {
            case ORXApplicationsBusiness::HeadingTypeShaft:
                addCommonLines(true);
                addShaftLines();
                addSectionsLine();
                break;
            case ORXApplicationsBusiness::HeadingTypeTube:
                addCommonLines(false);
                addTubeAlignmentLines();
                addSectionsLine();
                addTransverseSlopeLine();
                break;
            default:
                break;
        }
    } catch (const std::exception& error) {
        // The lines made so far stay; the overview never lets the project's errors through.
        UTL_Trace(c_szSource, 0, 6, "ORXApplications::CProjectManagerDlgOverview::fillLines: %s\n",
                  error.what());
    }
}

void CProjectManagerDlgOverview::addCommonLines(bool shaft) {
    const ProjectHelper& helper = *getMainModel()->getProjectHelper();
    const auto stage = helper.currentConstructionStage();
    addLine(formatTextValue(283, helper.currentSiteName()));
    addLine(formatTextValue(shaft ? 287 : 286, helper.currentHeadingName()));
    addLine(formatTextValue(357, helper.currentAxis()->name()));
    addLine(formatTextValue(288, stage->name()));
    const auto& profiles = stage->theoreticalProfiles();
    // A profile name is shown only for a stage marked artificial that has a profile, and it is the
    // first one's; otherwise text 356 takes its place. The test for an empty list protects
    // front().
    if (stage->artifical() && !profiles.empty()) {
        addLine(formatTextValue(291, profiles.front()->name()));
    } else {
        addLine(formatTextText(291, 356));
    }
}

void CProjectManagerDlgOverview::addTubeAlignmentLines() {
    const ProjectHelper& helper = *getMainModel()->getProjectHelper();
    // The cast gives null when the current axis is no tube axis. Both alignment lines then still
    // appear, with text 146, so the layout stays the same.
    const auto tube = boost::dynamic_pointer_cast<ORXApplicationsBusiness::TubeAxis>(helper.currentAxis());
    if (!tube) {
        addLine(formatTextText(280, c_nNone));
        addLine(formatTextText(281, c_nNone));
        return;
    }
    // A horizontal element has a start and a length, so the range ends at the last start plus its
    // length: a last element starting at 250 with length 50 ends the range at 300.
    addLine(formatTextString(280,
                             stationingRange(
                                 helper, tube->horizontalAlignment(),
                                 [](const auto& first) { return first->startStationing(); },
                                 [](const auto& last) { return last->startStationing() + last->length(); })));
    // Vertical elements are read by a single stationing, so the last one ends the range without a
    // length being added.
    addLine(formatTextString(281, stationingRange(
                                      helper, tube->verticalAlignment(),
                                      [](const auto& first) { return first->stationing(); },
                                      [](const auto& last) { return last->stationing(); })));
}

void CProjectManagerDlgOverview::addShaftLines() {
    const auto axis = getMainModel()->getProjectHelper()->currentAxis();
    const auto shaft = boost::dynamic_pointer_cast<ORXApplicationsBusiness::ShaftAxis>(axis);
    // Null both when the axis is no shaft axis and when the shaft has no alignment; one test below
    // covers the two cases.
    const auto alignment = shaft ? shaft->shaftAlignment() : nullptr;
    if (alignment) {
        addLine(formatTextString(358, formatValueTriple(alignment->startEast(), alignment->startNorth(),
                                                        alignment->startHeight(), 0)));
    } else {
        addLine(formatTextText(358, c_nNone));
    }
    // Taken from the general axis, so this line does not depend on the cast. The values are shown
    // as stored, without the conversion to the project's stationing mode that the tube ranges get.
    addLine(formatTextString(282, formatValuePair(axis->definedRangeStart(), axis->definedRangeEnd(), 0)));
}

void CProjectManagerDlgOverview::addSectionsLine() {
    const ProjectHelper& helper = *getMainModel()->getProjectHelper();
    // Runs from the start of the first section to the end of the last; gaps between sections do
    // not show.
    addLine(
        formatTextString(289, stationingRange(
                                  helper, helper.currentConstructionStage()->theoreticalSectionsDefinition(),
                                  [](const auto& first) { return first->startStationing(); },
                                  [](const auto& last) { return last->endStationing(); })));
}

void CProjectManagerDlgOverview::addTransverseSlopeLine() {
    const ProjectHelper& helper = *getMainModel()->getProjectHelper();
    // Sections and slopes each carry their own end stationing, so nothing is added to a length
    // here. A stage without slopes shows text 146.
    addLine(formatTextString(292, stationingRange(
                                      helper, helper.currentConstructionStage()->transverseSlopeDefinition(),
                                      [](const auto& first) { return first->startStationing(); },
                                      [](const auto& last) { return last->endStationing(); })));
}

} // namespace ORXApplications
