/*
 * Builds the text line for the chosen evaluation point and hands it to the draw dialog; the index
 * is merely kept by its setter, so a new choice shows after the next refresh, which reads the
 * point cache afresh.
 */
#include "ORX_QuilletDrawDelegate.h"

#include "ORX_AppTexts.h"
#include "ORX_DrawDialog.h"
#include "ORX_MainModel.h"
#include "ORX_QuilletMapDelegate.h"
#include "ORX_QuilletModel.h"

#include "HalAssert.h"

namespace ORXApplications {

namespace {
const char* const c_szSource = "ORX_QuilletDrawDelegate";
} // namespace

CQuilletDrawDelegate::CQuilletDrawDelegate(CMainModel* pModel)
    : m_nChosenIndex(0), m_pMainModel(pModel), m_drawDialog(nullptr) {}

CQuilletDrawDelegate::~CQuilletDrawDelegate() = default;

void CQuilletDrawDelegate::setDrawDialog(CDrawDialog* dialog) {
    if (!dialog) {
        HAL_Assert("dialog", 0, 0, c_szSource, 1);
    }
    m_drawDialog = dialog;
}

void CQuilletDrawDelegate::refresh() {
    if (!m_drawDialog) {
        HAL_Assert("m_drawDialog", 0, 0, c_szSource, 2);
        return;
    }
    // This placeholder stays when the cache is empty or the index is out of range, so the dialog
    // still gets a text and a redraw.
    StringC text(L"-/- | -.--- | -.--- | -.---");
    const CPointCache& cache = m_pMainModel->getQuilletModel()->getPointCache();
    const int count = cache.getCount();
    // The index counts from 0 and the text from 1: index 0 of 12 points reads "1/12", while index
    // 12 is out of range.
    if (count > 0 && m_nChosenIndex >= 0 && m_nChosenIndex < count) {
        const CTunnelPoint& point = *cache.getTunnelPointAt(m_nChosenIndex);
        const ORXApplicationsBusiness::ProjectHelper* project = m_pMainModel->getProjectHelper();
        text = StringC::Format(
            L"%d/%d | %s | %s | %s", m_nChosenIndex + 1, count,
            formatDisplayValue(point.getProfileDistance(), 0).Data(),
            formatDisplayValue(displayStationing(project, point.getStationing()), 0).Data(),
            formatDisplayValue(displaySignSensitive(project, point.m_DeroledDistance.Double()), 0).Data());
    }
    m_drawDialog->setText(text);
    m_drawDialog->RefreshValues();
}

} // namespace ORXApplications
