#pragma once

// The station-setup settings and their record in the settings archive. The record, in this order: its
// version (3 is written), the measuring mode as a 16-bit value, the reflector name (its length, then
// the text), the number of points, the coordinate tolerance, the orientation tolerance, two faces and
// automatic mode. Version 1 records end after the orientation tolerance, version 2 after two faces;
// a later version is read as version 3.

#include "HalString.h"

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplications {

class CSetupModelData {
public:
    static constexpr int c_nRecordVersion = 3;

    CSetupModelData();
    virtual ~CSetupModelData();

    void write(CPI::ConfigSetArchiveC& archive) const;
    // Stops at the first item that cannot be read (a refused reflector-name length among them): that
    // field and every one after it keep their values. False when it stopped early.
    bool read(CPI::ConfigSetArchiveC& archive);

    int m_version;
    // 0 reflector (prism), 1 reflectorless.
    int m_measMode;
    StringC m_reflector;
    // Targets to measure, and the fewest with which the station is calculated.
    int m_numberOfPoints;
    // The largest accepted standard deviation of each station coordinate, metres.
    double m_coordTolerance;
    // The largest accepted standard deviation of the orientation, radians.
    double m_oriTolerance;
    bool m_twoFaces;
    bool m_automatic;
};

} // namespace ORXApplications
