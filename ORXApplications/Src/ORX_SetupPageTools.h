#pragma once

// What the pages of the station setup share: the commands with which they end (besides the framework's
// results 1, 2 and 3), their line spacing, texts run together with a blank, and the one line of the
// measuring pages.

#include "HalString.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplications {

class CDialogBaseStandard;
class TextLine;

// The commands of the wizard: sent by a page when it ends, or by the controller to end a measuring page.
struct TSetupCommand {
    enum Type {
        OpenConfiguration = 5009, // menu entry 0
        StartSetup = 5010,        // menu entry 1
        MeasureTarget = 5011,     // page 2, F1
        CalculateStation = 5012,  // page 4, F1
        Confirmed = 5013,         // pages 7 and 8, F1
        SetPosition = 5014,       // page 9, F1 with a valid station; also sent to the owner when set
        LeaveSetup = 5015,        // pages 7, 8, 9 after the user chose to leave
        TargetMeasured = 5016,    // to page 5: one target measured by hand, or its distance failed
        StartSearch = 5017,       // page 3, F1
        SearchFinished = 5018,    // to page 6: the automatic search found no further target
        RestartSearch = 5019      // to page 6: a distance failed, search again
    };
};

// Pixels between the lines of the pages.
constexpr int c_nSetupLineSpacing = 16;

// The two texts with a blank between.
StringC joinTexts(const StringC& first, const StringC& second);

// The one display line of a measuring page, made once (after the line spacing), and no function keys.
void createMeasuringLine(CDialogBaseStandard& page, const StringC& text, boost::shared_ptr<TextLine>& line);

} // namespace ORXApplications
