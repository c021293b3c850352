#pragma once

// Labels of values that depend on the project: its source, its stationing mode and its axis
// calculation mode choose the texts, so every page, list and log labels stationings, offsets and
// heights alike. A refused label throws std::runtime_error with the reason.

#include "HalString.h"

#include <boost/shared_ptr.hpp>

namespace ORXApplicationsBusiness {
class ConstructionStage;
}

namespace ORXApplications {

class CLabelProvider {
public:
    // Project file (source 0), tube (heading type 0), tilting axis (mode 1), heading stationing (0).
    CLabelProvider();

    // Source: 0 project file, 1 XML import. Heading type: 0 tube, 1 shaft (chooses no label).
    // Axis calculation mode: 0 always vertical, 1 tilting. Stationing mode: 0 heading stationing,
    // 1 3-D tunnel metre.
    void setContext(int projectSource, int headingType, int axisCalculationMode, int stationingMode);

    StringC stationingModeCaption() const;
    StringC projectionModeCaption() const;
    StringC stationing2dModeName() const;
    StringC tunnelmeter3dModeName() const;
    StringC alwaysVerticalModeName() const;
    StringC tiltingModeName() const;

    StringC stationingLabel() const;
    StringC currentStationingLabel() const;
    // The flag says whether the range is one of stationings.
    StringC startStationingLabel(bool stationing) const;
    StringC endStationingLabel(bool stationing) const;
    StringC intervalLabel(bool stationing) const;

    StringC offsetLabel() const;
    StringC heightLabel() const;
    StringC profileDistanceLabel() const;
    StringC jobOffsetLabel() const;
    StringC jobHeightLabel() const;

    StringC eastLabel() const;
    StringC northLabel() const;
    StringC elevationLabel() const;
    StringC labelPrefix() const;

    // "first - second" of the setting-out task type's texts (0 to 5); others throw.
    StringC standaloneJobTypeName(int jobType) const;

    StringC constructionStageName(
        const boost::shared_ptr<const ORXApplicationsBusiness::ConstructionStage>& stage) const;
    // Empty when the stage defines no profile at that heading stationing.
    StringC
    theoreticalProfileName(const boost::shared_ptr<const ORXApplicationsBusiness::ConstructionStage>& stage,
                           double stationing) const;

private:
    void requireProjectFile(const char* message) const;
    StringC byStationingMode(int mode0, int mode1) const;
    StringC byAxisMode(int mode0, int mode1) const;

    int m_nProjectSource;
    int m_nHeadingType;
    int m_nAxisCalculationMode;
    int m_nStationingMode;
};

} // namespace ORXApplications
