#pragma once

// The overview page of the project manager: what the current project is (site, heading, axis,
// construction stage, profile, and the stationing ranges of its alignments, sections and
// transverse slopes), as display-only text lines. F1 ends with 1, F3 with 1002 (change the file),
// F5 with 1001 (change the stage); F6 drops the project and the stored file name and shows the
// page again. F5 and F6 are offered only while a project is set.
//
// Stationings are shown in the stationing mode of the project; one the mode cannot convert is shown
// as it is.

#include "ORX_DialogBaseStandard.h"

namespace ORXApplications {

class CProjectManagerDlgOverview : public CDialogBaseStandard {
public:
    static constexpr int c_nChangeStage = 1001;
    static constexpr int c_nChangeFile = 1002;

    explicit CProjectManagerDlgOverview(CMainModel* pModel);

    void CreateControls() override;
    void RefreshValues() override;
    void OnF1Pressed() override;
    void OnF3Pressed() override;
    void OnF5Pressed() override;
    void OnF6Pressed() override;

    // Removes every line, sets the title and adds the lines of the current project.
    void fillLines();

private:
    void close(int result);
    void addLine(const StringC& text);
    void addCommonLines(bool shaft);
    void addTubeAlignmentLines();
    void addShaftLines();
    void addSectionsLine();
    void addTransverseSlopeLine();
};

} // namespace ORXApplications
