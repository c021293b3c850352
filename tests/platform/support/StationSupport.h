#pragma once

// The station record a station setup hands to the framework (ABL::ApplyStation), filled as the setup
// fills it: method 1, the backsight id, the 17-field backsight observation, the backsight azimuth, the
// station's technical point and flag 0. Header-only; shared by the platform's, the host's and the
// application's tests.
//
//   ABL::ApplyStation(station_test::record(hz, orientation + hz, technicalPoint));

#include "AblStation.h"
#include "GuiDateTime.h"
#include "TpiObservation.h"

namespace station_test {

// The backsight observation, read at the horizontal angle `hz` (radians) now.
inline TPI::StationObservationC observation(double hz) {
    TPI::StationObservationC o;
    o.AppendInt(1);
    o.AppendInt(0);
    o.AppendInt(3);
    o.AppendInt(2);
    o.AppendText(StringC(L"Rerez Circ Prism"));
    o.AppendInt(2);
    o.AppendInt(0);
    o.AppendInt(0);
    o.AppendInt(0);
    o.AppendDateTime(GUI::GetCurrentDateTime());
    o.AppendDouble(hz);
    o.AppendBool(false);
    o.AppendDouble(3.141592653589793 / 2);
    o.AppendBool(false);
    o.AppendInt(0);
    o.AppendInt(0);
    o.AppendInt(0);
    return o;
}

inline ABL::StationRecordC record(double hz, double azimuth, const ODM::DbTechnicalPointRefC& point,
                                  const wchar_t* backsight = L"B") {
    ABL::StationRecordC r;
    r.SetMethod(1);
    r.SetBacksightPointId(StringC(backsight));
    r.SetObservation(observation(hz));
    r.SetBacksightAzimuth(azimuth);
    r.SetStationPoint(point);
    r.SetFlag(0);
    return r;
}

} // namespace station_test
