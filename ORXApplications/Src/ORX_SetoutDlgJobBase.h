#pragma once

// The common part of the pages of a running setting-out job: the current target as the title line,
// the state of the job as the status line and, for a prism job with active control, the prism height.
// Every value is display-only and read from the job, which the pages never change; a page fills its
// own lines in updatePageValues after the common lines.
//
// Stationings are shown in the stationing mode (TunnelmeterHelper::displayStngValue), axis X values
// and differences through the sign-sensitive display; where there is no project or a conversion is
// refused, the value is shown as it is.

#include "ORX_DialogBaseStandard.h"
#include "ORX_DistanceControl.h"
#include "ORX_TextLine.h"

#include "HalString.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ORXApplications {

class CLabelProvider;
class CSOMeasJob;

class CSetoutDlgJobBase : public CDialogBaseStandard {
public:
    // The job is not owned; a missing or uninitialised one is reported.
    CSetoutDlgJobBase(CMainModel* pModel, CSOMeasJob* job);
    ~CSetoutDlgJobBase() override;

    void CreateControls() override;
    // A page shows the job's state from its first show on.
    void OnShow() override;
    // The platform's refresh, then the common lines, then the page's own.
    void RefreshValues() override;

    virtual void updatePageValues();
    virtual void updateCommonLines();

    // "<label>: <value> / <label>: <value>" of the task type's two prescribed target values;
    // "*HC* Unknown Type" for a task type outside 0 to 5.
    StringC targetText() const;
    // Not measured (33); within tolerance (35, with " - <n>s" of the wait left in automatic operation
    // with steps); out of tolerance with an iteration left (36 and "[done/configured]"); out of
    // tolerance without one (34, with the wait as for 35).
    StringC statusText() const;

protected:
    // Reads the labels once per page.
    void loadLabels();
    double displayStationing(double stationing) const;
    double displaySignSensitive(double value) const;
    CSOMeasJob* job() const { return m_job; }

    // The page's own value lines: display-only distance lines with the control ids 0, 1, ... in the
    // order of their labels, made once.
    void createPageLines(const std::vector<StringC>& labels);
    bool pageLinesCreated() const { return m_bPageLinesCreated; }
    DistanceControl& pageLine(int id) const { return *m_pageLines[static_cast<std::size_t>(id)]; }
    int pageLineCount() const { return static_cast<int>(m_pageLines.size()); }
    // Shows the value, or no value when it is not valid.
    void setPageValue(int id, double value, bool valid = true);

    // The labels of the values.
    StringC m_stationingLabel;
    StringC m_axisXLabel;
    StringC m_axisYLabel;
    StringC m_elevationLabel;
    StringC m_eastLabel;
    StringC m_northLabel;

private:
    boost::shared_ptr<TextLine> m_pTitleLine;
    boost::shared_ptr<TextLine> m_pStatusLine;
    boost::shared_ptr<DistanceControl> m_pPrismHeightLine;
    CSOMeasJob* m_job;
    const CLabelProvider* m_pLabelProvider;
    bool m_bLinesCreated;
    bool m_bLabelsLoaded;
    // The texts of the target and of the status.
    StringC m_lineOffsetXText;
    StringC m_lineOffsetYText;
    StringC m_iterationText;
    StringC m_withinCountdownFormat;
    StringC m_outCountdownFormat;
    StringC m_withinText;
    StringC m_outText;
    StringC m_notMeasuredText;
    std::vector<boost::shared_ptr<DistanceControl>> m_pageLines;
    bool m_bPageLinesCreated;
};

} // namespace ORXApplications
