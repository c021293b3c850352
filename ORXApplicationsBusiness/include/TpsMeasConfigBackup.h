#pragma once

// A snapshot of the instrument's measurement configuration (EDM type and mode, the switch, two further
// values, the reflector height with its mode, the reflector) and of the laser pointer, taken before an
// application changes them and written back when it is done, so that the instrument is left as the user
// had it. Failures of the instrument are reported through the assertion routine only; both operations
// always run to the end.

#include "ORXBusinessApi.h"

#include <HalString.h>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API TpsMeasConfigBackup {
public:
    // A new snapshot of the current configuration, owned by the caller. When the configuration cannot
    // be fetched ("oConfig.Get()" is reported), the snapshot holds what a fresh configuration object
    // holds.
    static TpsMeasConfigBackup* backup();
    ~TpsMeasConfigBackup();

    TpsMeasConfigBackup(const TpsMeasConfigBackup&) = delete;
    TpsMeasConfigBackup& operator=(const TpsMeasConfigBackup&) = delete;

    // Writes the snapshot into the instrument's current configuration (switch, EDM type, EDM mode, the
    // third and fifth value, reflector height, reflector), sets the laser pointer as it was and activates
    // the configuration; reports "oConfig.Get()" or "oConfig.Activate()" when the instrument refuses.
    void restore() const;

private:
    TpsMeasConfigBackup();

    int m_edmMode;
    int m_edmType;
    int m_thirdValue;
    int m_fifthValue;
    bool m_switch;
    int m_reflectorHeightMode;
    float m_reflectorHeight;
    StringC m_reflector;
    bool m_laserPointerOn;
};

} // namespace ORXApplicationsBusiness
