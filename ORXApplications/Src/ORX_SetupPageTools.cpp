/*
 * Joins texts and prepares the display of a measuring page.
 */
#include "ORX_SetupPageTools.h"

#include "ORX_DialogBaseStandard.h"
#include "ORX_TextLine.h"

namespace ORXApplications {

StringC joinTexts(const StringC& first, const StringC& second) {
    return StringC(first.StdString() + L" " + second.StdString());
}

void createMeasuringLine(CDialogBaseStandard& page, const StringC& text, boost::shared_ptr<TextLine>& line) {
    if (!line) {
        page.SetLineSpacing(c_nSetupLineSpacing);
        line = createTextLine(&page, text);
    }
    // Done on each call, even when the line already exists, so keys set in the meantime disappear
    // again.
    page.clearFunctionKeys(page.GetFunctionKeyI());
    page.updateFunctionKeys();
}

} // namespace ORXApplications
