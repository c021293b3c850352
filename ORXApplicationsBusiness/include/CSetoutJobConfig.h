#pragma once

// The configuration of one setting-out job: how the instrument measures (control mode, distance
// measurement kind, manual or automatic operation, repetition), how the deviation is computed
// (vertical mode, the source of the transverse slope, a manual slope), how often and how long the job
// measures (iterations, wait time in seconds), the tolerance and the prism height (metres) and the
// reflector of the control points.
//
// write appends the record to a settings archive, read takes it from the archive's current position:
// record version (u32, always 3), name length (i32) and name (text), control mode, measurement kind,
// operation mode, repeat mode, vertical mode, transverse slope mode (i16 each), iterations and wait
// time (i32), tolerance, manual slope and prism height (double), reflector length (i32) and reflector
// (text). read takes records of versions 1 to 3: version 1 lacks the prism height and the reflector,
// version 2 the reflector; what a record lacks keeps its value. A read stops at the first item the
// archive cannot give, and at a text length below 0, above 4096 characters or beyond what the archive
// still holds, before the text is read (SettingsArchiveHelper); the fields from there on keep their
// values.

#include "ORXBusinessApi.h"

#include <HalString.h>
#include <OrxTypes.h>

namespace CPI {
class ConfigSetArchiveC;
}

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API CSetoutJobConfig {
public:
    // The longest name or reflector a record may carry, in characters.
    static constexpr int MAX_TEXT_LENGTH = 4096;

    CSetoutJobConfig();
    CSetoutJobConfig(const CSetoutJobConfig& other);
    CSetoutJobConfig& operator=(const CSetoutJobConfig& other);
    virtual ~CSetoutJobConfig();

    virtual void write(CPI::ConfigSetArchiveC& archive);
    virtual void read(CPI::ConfigSetArchiveC& archive);

    const StringC& getName() const;
    void setName(const StringC& name);
    ORXApplicationsData::TControlMode::Type getControlMode() const;
    void setControlMode(ORXApplicationsData::TControlMode::Type mode);
    ORXApplicationsData::TEdmKind::Type getMeasKind() const;
    void setMeasKind(ORXApplicationsData::TEdmKind::Type kind);
    ORXApplicationsData::TOperationMode::Type getOperationMode() const;
    void setOperationMode(ORXApplicationsData::TOperationMode::Type mode);
    ORXApplicationsData::TRepeatMode::Type getRepeatMode() const;
    void setRepeatMode(ORXApplicationsData::TRepeatMode::Type mode);
    ORXApplicationsData::TVerticalMode::Type getVerticalMode() const;
    void setVerticalMode(ORXApplicationsData::TVerticalMode::Type mode);
    ORXApplicationsData::TSlopeMethod::Type getXSlopeMode() const;
    void setXSlopeMode(ORXApplicationsData::TSlopeMethod::Type method);
    int getNumberOfIterations() const;
    void setNumberOfIterations(int iterations);
    // Seconds.
    int getWaitTime() const;
    void setWaitTime(int seconds);
    // Metres.
    double getTolerance() const;
    void setTolerance(double tolerance);
    // Percent, clockwise positive.
    double getXManualSlope() const;
    void setXManualSlope(double slope);
    // Metres.
    double getPrismHeight() const;
    void setPrismHeight(double height);
    const StringC& getConfigCPReflector() const;
    void setConfigCPReflector(const StringC& reflector);

protected:
    // The defaults of every field but the record version.
    void init();

private:
    int m_version;
    StringC m_name;
    ORXApplicationsData::TControlMode::Type m_controlMode;
    ORXApplicationsData::TEdmKind::Type m_measKind;
    ORXApplicationsData::TOperationMode::Type m_operationMode;
    ORXApplicationsData::TRepeatMode::Type m_repeatMode;
    ORXApplicationsData::TVerticalMode::Type m_verticalMode;
    ORXApplicationsData::TSlopeMethod::Type m_xSlopeMode;
    int m_numberOfIterations;
    int m_waitTime;
    double m_tolerance;
    double m_xManualSlope;
    double m_prismHeight;
    StringC m_configCPReflector;
};

} // namespace ORXApplicationsBusiness
