/*
 * Gives the job pages their shared title, status and prism height lines and the helpers for their
 * own distance lines. CreateControls loads the labels before it makes a line; afterwards OnShow
 * and RefreshValues push the job's current state through updateCommonLines and then the virtual
 * updatePageValues. Two flags, one for the common lines and one for the page lines, let an update
 * that arrives before creation pass without touching missing controls. Display conversions fall
 * back to the raw value, so a refused one does not stop the page.
 */
#include "ORX_SetoutDlgJobBase.h"

#include "ORX_AppTexts.h"
#include "ORX_LabelProvider.h"
#include "ORX_MainModel.h"
#include "ORX_SetoutMeasJob.h"

#include "GuiFormat.h"
#include "HalAssert.h"
#include "UtlTrace.h"

#include "TunnelmeterHelper.h"

#include <exception>
#include <functional>

namespace ORXApplications {

namespace {

const char* const c_szSource = "ORX_SetoutDlgJobBase";
const wchar_t* const c_szUnknownType = L"*HC* Unknown Type";
constexpr int c_nLineSpacing = 16;
constexpr int c_nPrismHeightId = 2;

StringC joined(const StringC& first, const wchar_t* second) {
    return StringC(first.StdString() + second);
}

StringC number(double value) {
    return formatDisplayValue(value, 0);
}

StringC pair(const StringC& label1, const StringC& value1, const StringC& label2, const StringC& value2) {
    return StringC::Format(L"%s: %s / %s: %s", label1.Data(), value1.Data(), label2.Data(), value2.Data());
}

// A label of the label provider; empty (traced) where the provider refuses it.
StringC labelOf(const std::function<StringC()>& label) {
    try {
        return label();
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobBase::loadLabels: %s\n",
                  error.what());
        return StringC();
    }
}

// A display conversion of the tunnel-metre helper; the value as it is without one or when refused.
double displayed(const CSOMeasJob* job, double value,
                 double (ORXApplicationsBusiness::TunnelmeterHelper::*conversion)(double) const) {
    // Both display methods come through here and differ only in the member function they pass,
    // which is called on the job's helper.
    const ORXApplicationsBusiness::TunnelmeterHelper* helper = job ? job->getTunnelmeterHelper() : nullptr;
    if (!helper) {
        return value;
    }
    try {
        return (helper->*conversion)(value);
    } catch (const std::exception& error) {
        UTL_Trace(c_szSource, __LINE__, 6, "ORXApplications::CSetoutDlgJobBase: %s\n", error.what());
        return value;
    }
}

} // namespace

CSetoutDlgJobBase::CSetoutDlgJobBase(CMainModel* pModel, CSOMeasJob* job)
    : CDialogBaseStandard(pModel), m_job(job),
      m_pLabelProvider(pModel ? pModel->getLabelProvider() : nullptr), m_bLinesCreated(false),
      m_bLabelsLoaded(false), m_bPageLinesCreated(false) {
    // A failed check is reported but does not end the construction, so the methods below test
    // m_job again before they use it.
    if (!(m_job && m_job->isInitialized())) {
        HAL_Assert("m_job&&m_job->isInitialized()", 0, 0, c_szSource, __LINE__);
    }
}

CSetoutDlgJobBase::~CSetoutDlgJobBase() = default;

void CSetoutDlgJobBase::CreateControls() {
    CDialogBaseStandard::CreateControls();
    if (!m_job) {
        HAL_Assert("m_job", 0, 0, c_szSource, __LINE__);
    }
    loadLabels();
    m_pTitleLine = createTextLine(this, StringC());
    SetLineSpacing(c_nLineSpacing);
    m_pStatusLine = createTextLine(this, StringC());
    m_pPrismHeightLine = createReadOnlyDistanceControl(this, getAppText(5675), c_nPrismHeightId);
    // The prism height counts only where the control mode is not passive and the measurement is
    // infrared; a missing job makes this false and hides the line as well.
    const bool prismWithControl =
        m_job && m_job->getJobConfig().getControlMode() != ORXApplicationsData::TControlMode::Passive &&
        m_job->getJobConfig().getMeasKind() == ORXApplicationsData::TEdmKind::Infrared;
    // The line is created in either case and only hidden, so updateCommonLines can set its value
    // without a further check.
    if (!prismWithControl) {
        m_pPrismHeightLine->hide();
        SetLineSpacing(c_nLineSpacing);
    }
    // Set last, because updateCommonLines dereferences all three lines once this is true.
    m_bLinesCreated = true;
}

void CSetoutDlgJobBase::OnShow() {
    CDialogBaseStandard::OnShow();
    updateCommonLines();
    updatePageValues();
}

void CSetoutDlgJobBase::RefreshValues() {
    CDialogBaseStandard::RefreshValues();
    loadLabels();
    updateCommonLines();
    updatePageValues();
}

// Empty by default, so a page without lines of its own needs no override.
void CSetoutDlgJobBase::updatePageValues() {}

void CSetoutDlgJobBase::updateCommonLines() {
    if (!m_bLinesCreated || !m_job) {
        return;
    }
    m_pTitleLine->setText(targetText());
    m_pPrismHeightLine->setValue(m_job->getPrismHeight());
    m_pStatusLine->setText(statusText());
}

void CSetoutDlgJobBase::loadLabels() {
    if (m_bLabelsLoaded) {
        return;
    }
    // Set before the loading, so a label that was refused stays empty and is not asked for again
    // on later refreshes.
    m_bLabelsLoaded = true;
    const CLabelProvider* labels = m_pLabelProvider;
    // Without a provider the value labels stay empty, while the application texts below are still
    // loaded.
    if (labels) {
        m_stationingLabel = labelOf([labels] { return labels->stationingLabel(); });
        m_axisXLabel = labelOf([labels] { return labels->offsetLabel(); });
        m_axisYLabel = labelOf([labels] { return labels->heightLabel(); });
        m_elevationLabel = labels->elevationLabel();
        m_eastLabel = labels->eastLabel();
        m_northLabel = labels->northLabel();
    }
    m_lineOffsetXText = getAppText(41);
    m_lineOffsetYText = getAppText(40);
    // The suffixes turn these three texts into format strings that statusText fills with integers;
    // the plain texts 35 and 34 are kept beside them for jobs without auto-advance.
    m_iterationText = joined(getAppText(36), L"[%d/%d]");
    m_withinCountdownFormat = joined(getAppText(35), L" - %ds");
    m_outCountdownFormat = joined(getAppText(34), L" - %ds");
    m_withinText = getAppText(35);
    m_outText = getAppText(34);
    m_notMeasuredText = getAppText(33);
}

void CSetoutDlgJobBase::createPageLines(const std::vector<StringC>& labels) {
    if (m_bPageLinesCreated) {
        return;
    }
    // The control id equals the index in m_pageLines, which is what pageLine relies on; the order
    // of the labels therefore fixes the ids.
    for (std::size_t id = 0; id < labels.size(); ++id) {
        m_pageLines.push_back(createReadOnlyDistanceControl(this, labels[id], static_cast<int>(id)));
    }
    m_bPageLinesCreated = true;
}

void CSetoutDlgJobBase::setPageValue(int id, double value, bool valid) {
    if (valid) {
        pageLine(id).setValue(value);
    } else {
        pageLine(id).setInvalid();
    }
}

double CSetoutDlgJobBase::displayStationing(double stationing) const {
    return displayed(m_job, stationing, &ORXApplicationsBusiness::TunnelmeterHelper::displayStngValue);
}

double CSetoutDlgJobBase::displaySignSensitive(double value) const {
    return displayed(m_job, value, &ORXApplicationsBusiness::TunnelmeterHelper::displaySignSensitiveValue);
}

StringC CSetoutDlgJobBase::targetText() const {
    if (!m_job) {
        return StringC(c_szUnknownType);
    }
    const CTunnelPoint& target = m_job->getTargetTunnelPoint();
    const zeplib::CZ3DCoordinate& point = m_job->getTargetPoint();
    // Stationings and axis X values pass a display conversion before formatting, while axis Y,
    // coordinates and line offsets go in as they are. Type 2 thus converts both of its values,
    // type 0 only the first.
    switch (m_job->getTaskType()) {
        case 0:
            return pair(m_stationingLabel, number(displayStationing(target.getStationing())), m_axisYLabel,
                        number(target.getAxisY()));
        case 1:
            return pair(m_stationingLabel, number(displayStationing(target.getStationing())),
                        m_elevationLabel, GUI::FormatValueEx(point.Elevation().Double(), 0, 0));
        case 2:
            return pair(m_stationingLabel, number(displayStationing(target.getStationing())), m_axisXLabel,
                        number(displaySignSensitive(target.getAxisX())));
        case 3:
            return pair(m_axisXLabel, number(displaySignSensitive(target.getAxisX())), m_axisYLabel,
                        number(target.getAxisY()));
        case 4:
            return pair(m_eastLabel, number(point.East().Double()), m_northLabel,
                        number(point.North().Double()));
        case 5:
            return pair(m_lineOffsetXText, number(m_job->getLineOffsetX()), m_lineOffsetYText,
                        number(m_job->getLineOffsetY()));
        default:
            return StringC(c_szUnknownType);
    }
}

StringC CSetoutDlgJobBase::statusText() const {
    if (!m_job || !m_job->isMeasured()) {
        return m_notMeasuredText;
    }
    // Tolerance is tested before the iterations, so a point within tolerance is reported as such
    // even with iterations left.
    if (m_job->isWithinTolerance()) {
        return m_job->isAutoAdvance()
                   ? StringC::Format(m_withinCountdownFormat.Data(), m_job->getWaitRemaining())
                   : m_withinText;
    }
    // With 2 iterations counted and 5 configured the suffix reads [2/5]; the wait time does not
    // appear in this state, even with auto-advance.
    if (m_job->hasMoreIterations()) {
        return StringC::Format(m_iterationText.Data(), m_job->getIterationCount(),
                               m_job->getJobConfig().getNumberOfIterations());
    }
    return m_job->isAutoAdvance() ? StringC::Format(m_outCountdownFormat.Data(), m_job->getWaitRemaining())
                                  : m_outText;
}

} // namespace ORXApplications
