#include "TpsMeasConfigBackup.h"

#include <HalAssert.h>
#include <TpiFacade.h>
#include <TpiMeasConfig.h>

#include <memory>

namespace ORXApplicationsBusiness {

namespace {

// The source name and the lines under which the failures are reported; the reports are compared with
// those of earlier releases, so they stay fixed.
constexpr const char* kSource = "TpsMeasConfigBackup";
constexpr int kBackupGetLine = 23;
constexpr int kRestoreGetLine = 41;
constexpr int kRestoreActivateLine = 59;

} // namespace

TpsMeasConfigBackup::TpsMeasConfigBackup()
    : m_edmMode(0), m_edmType(0), m_thirdValue(0), m_fifthValue(0), m_switch(false), m_reflectorHeightMode(0),
      m_reflectorHeight(0.0f), m_reflector(), m_laserPointerOn(false) {}

TpsMeasConfigBackup::~TpsMeasConfigBackup() = default;

TpsMeasConfigBackup* TpsMeasConfigBackup::backup() {
    std::unique_ptr<TpsMeasConfigBackup> snapshot(new TpsMeasConfigBackup());
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, kSource, kBackupGetLine);
    }
    snapshot->m_reflector = oConfig.GetReflector();
    snapshot->m_laserPointerOn = TPI::LaserPointer::IsOn();
    snapshot->m_switch = oConfig.GetSwitch();
    snapshot->m_edmType = oConfig.GetEdmType();
    snapshot->m_edmMode = oConfig.GetEdmMode();
    snapshot->m_thirdValue = oConfig.GetThirdValue();
    snapshot->m_fifthValue = oConfig.GetFifthValue();
    snapshot->m_reflectorHeightMode = oConfig.GetReflectorHeightMode();
    snapshot->m_reflectorHeight = oConfig.GetReflectorHeight();
    return snapshot.release();
}

void TpsMeasConfigBackup::restore() const {
    TPI::MeasConfigC oConfig;
    if (!oConfig.Get()) {
        HAL_Assert("oConfig.Get()", 0, 0, kSource, kRestoreGetLine);
    }
    // The EDM type goes before the mode, so that the instrument judges the mode with the saved type.
    oConfig.SetSwitch(m_switch);
    oConfig.SetEdmType(m_edmType);
    oConfig.SetEdmMode(m_edmMode);
    oConfig.SetThirdValue(m_thirdValue);
    oConfig.SetFifthValue(m_fifthValue);
    oConfig.SetReflectorHeight(m_reflectorHeight, m_reflectorHeightMode);
    oConfig.SetReflector(m_reflector);
    if (m_laserPointerOn) {
        TPI::LaserPointer::SwitchOn();
    } else {
        TPI::LaserPointer::SwitchOff();
    }
    if (!oConfig.Activate()) {
        HAL_Assert("oConfig.Activate()", 0, 0, kSource, kRestoreActivateLine);
    }
}

} // namespace ORXApplicationsBusiness
