#pragma once

// The frame the wizard pages of the station setup (pages 2, 3, 4, 7, 8 and 9) share: the title 234, a
// caption 380 pixels wide and two display lines below it, each after the line spacing 16, made once; the
// page's own function keys; ending with a command; the question whether to leave the setup.

#include "ORX_DialogBaseStandard.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class TextLine;

class CSetupDlgWizardPage : public CDialogBaseStandard {
public:
    // The first line starts with `firstLine`, the second with a blank.
    CSetupDlgWizardPage(CMainModel* pModel, const StringC& caption, const StringC& firstLine);

    // The lines, then the keys of setFunctionKeys, then the values.
    void CreateControls() override;

protected:
    // Labels the page's keys (they are cleared before and drawn after).
    virtual void setFunctionKeys() = 0;

    void setFirstLine(const StringC& text);
    void setSecondLine(const StringC& text);
    // Stores the values and ends the page with the command.
    void closeWith(int command);
    // Asks whether to leave the setup (Yes/No, text 237, the page's message number); Yes ends the page
    // with 5015, No keeps it.
    void askToLeave(int messageNumber);

private:
    void createLines();

    StringC m_caption;
    StringC m_firstLine;
    boost::shared_ptr<TextLine> m_pLine1;
    boost::shared_ptr<TextLine> m_pLine2;
};

} // namespace ORXApplications
