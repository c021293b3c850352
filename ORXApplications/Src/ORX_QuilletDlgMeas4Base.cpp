/*
 * Shows where the last measured point lies relative to the axis and the theoretical profile.
 * Unlike the pages that read the measurement data, it takes its values from the profile-scan
 * model's current point and its labels from the label provider. The lines are made once, and each
 * later refresh rewrites their contents.
 */
#include "ORX_QuilletDlgMeas4Base.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "GuiComboLine.h"

#include "ProjectHelper.h"

namespace ORXApplications {

namespace {

constexpr int c_nLabelProfileName = 291;

} // namespace

CQuilletDlgMeas4Base::CQuilletDlgMeas4Base(CMainModel* pModel, TBL::SurveyModelC* pSurveyModel)
    : CQuilletDlgMeasurementBase(pModel, pSurveyModel), m_bCreated(false), m_pStationingLine(nullptr),
      m_pAxisXLine(nullptr), m_pAxisYLine(nullptr), m_pProfileDistanceLine(nullptr),
      m_pProfileNameLine(nullptr) {
    CQuilletDlgMeas4Base::CreateControls();
}

CQuilletDlgMeas4Base::~CQuilletDlgMeas4Base() = default;

void CQuilletDlgMeas4Base::CreateControls() {
    createCommonControls();
    // The flag covers all five lines together, so a repeated call only refreshes. The labels are
    // read in this block alone and do not follow later changes of the label provider.
    if (!m_bCreated) {
        const CLabelProvider* labels = getMainModel()->getLabelProvider();
        m_pStationingLine = addValueLine(GUI::COMBO_DISTANCE, labels->stationingLabel());
        m_pAxisXLine = addValueLine(GUI::COMBO_DISTANCE, labels->offsetLabel());
        m_pAxisYLine = addValueLine(GUI::COMBO_DISTANCE, labels->heightLabel());
        m_pProfileDistanceLine = addValueLine(GUI::COMBO_DISTANCE, labels->profileDistanceLabel());
        m_pProfileNameLine = addValueLine(GUI::COMBO_TEXT, getAppText(c_nLabelProfileName));
        m_bCreated = true;
    }
    RefreshValues();
}

void CQuilletDlgMeas4Base::updatePageValues() {
    // The lines are null until the flag is set, so an earlier update has nothing to write to.
    if (!m_bCreated) {
        return;
    }
    CMainModel* model = getMainModel();
    const ORXApplicationsBusiness::ProjectHelper* project = model->getProjectHelper();
    const CTunnelPoint& point = getQuilletModel()->getCurrentPoint();
    const bool axis = point.isAxisValid();
    showNumber(m_pStationingLine, axis, displayStationing(project, point.getStationing()));
    // Stationing and axis X are converted for display; axis Y and the profile distance are shown
    // as stored.
    showNumber(m_pAxisXLine, axis, displaySignSensitive(project, point.getAxisX()));
    showNumber(m_pAxisYLine, axis, point.getAxisY());
    // The distance has a validity of its own: a point can have axis values and still no profile
    // distance.
    showNumber(m_pProfileDistanceLine, point.isProfileValid(), point.getProfileDistance());
    const StringC name = project->projectIsSet()
                             ? model->getLabelProvider()->theoreticalProfileName(
                                   project->currentConstructionStage(), point.getStationing())
                             : StringC();
    // This line is written at every update, so without a project the empty text replaces a name
    // shown before.
    m_pProfileNameLine->GetTextCtrl()->SetText(name);
}

} // namespace ORXApplications
