#pragma once

// Shows stationings in the chosen stationing mode and takes entered values back: in heading mode
// every value passes unchanged; in tunnel-metre mode a heading stationing (2-D) is shown as the
// 3-D tunnel metre of the plain heading axis, and an entered tunnel metre is turned back into the
// heading stationing.

#include "ORXBusinessApi.h"
#include "ProjectTypes.h"

#include <AxisCalculator.h>
#include <AxisDefinition.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API TunnelmeterHelper {
public:
    TunnelmeterHelper(const boost::shared_ptr<const ORX::Calculations::AxisDefinition>& definition,
                      StationingCalculationMode mode);
    TunnelmeterHelper(const TunnelmeterHelper&) = delete;
    TunnelmeterHelper& operator=(const TunnelmeterHelper&) = delete;
    ~TunnelmeterHelper();

    StationingCalculationMode calculationMode() const;
    void setStationingCalculationMode(StationingCalculationMode mode);
    bool is3dTunnelMeterUsed() const;

    // Throw "stationing2dTo3d failed" / "stationing3dTo2d failed" where the axis cannot map the
    // value, and "invalid stationing mode" for a mode that is neither of the two.
    double displayStngValue(double stationing) const;
    double internalStngValue(double value) const;
    // A value whose sign follows the counting direction: passed unchanged in both modes.
    double displaySignSensitiveValue(double value) const;
    double internalSignSensitiveValue(double value) const;

private:
    double headingStationingToTunnelmeter3d(double stationing) const;
    double tunnelmeter3dToHeadingStationing(double tunnelmeter) const;

    boost::shared_ptr<const ORX::Calculations::AxisDefinition> m_pDefinition;
    StationingCalculationMode m_mode;
    std::unique_ptr<ORX::Calculations::AxisCalculator> m_pCalculator;
};

} // namespace ORXApplicationsBusiness
