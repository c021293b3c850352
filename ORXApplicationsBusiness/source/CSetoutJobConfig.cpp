/*
 * Holds the settings of a setout job and stores them as a versioned record in a CPI archive. The
 * constructor fills in defaults through init(); write() puts out the version followed by the items
 * in a fixed order, and read() takes them back in that same order. The items carry no names here,
 * so position alone identifies them and both methods must change together. Records of versions 1
 * and 2 are shorter, and read() stops where they end.
 */
#include "CSetoutJobConfig.h"

#include "SettingsArchiveHelper.h"

#include <CpiConfigSetArchive.h>

namespace ORXApplicationsBusiness {

using namespace ORXApplicationsData;

namespace {

// Goes up when items are added. New items belong at the end, with a matching version check in
// read(), so that older records can still be read up to their own last item.
constexpr int kRecordVersion = 3;

// The record's texts are bounded by its own maximum.
bool readText(CPI::ConfigSetArchiveC& archive, StringC& text) {
    return SettingsArchiveHelper::readWString(archive, text, CSetoutJobConfig::MAX_TEXT_LENGTH);
}

// A 16-bit item widened with its sign into an enumeration.
template <typename Enum> bool readShort(CPI::ConfigSetArchiveC& archive, Enum& value) {
    // Read into a local first, so a failed read leaves the setting at the value it had. The other
    // read helpers for numbers work the same way.
    short item = 0;
    if (!archive.ReadShort(item)) {
        return false;
    }
    value = static_cast<Enum>(item);
    return true;
}

bool readInt(CPI::ConfigSetArchiveC& archive, int& value) {
    int item = 0;
    if (!archive.ReadInt(item)) {
        return false;
    }
    value = item;
    return true;
}

bool readDouble(CPI::ConfigSetArchiveC& archive, double& value) {
    double item = 0.0;
    if (!archive.ReadDouble(item)) {
        return false;
    }
    value = item;
    return true;
}

} // namespace

// The version is set here and not in init(), so resetting the settings does not touch it.
CSetoutJobConfig::CSetoutJobConfig() : m_version(kRecordVersion) {
    init();
}

CSetoutJobConfig::CSetoutJobConfig(const CSetoutJobConfig& other) = default;
CSetoutJobConfig& CSetoutJobConfig::operator=(const CSetoutJobConfig& other) = default;
CSetoutJobConfig::~CSetoutJobConfig() = default;

// Sets each setting to its default. read() does not call this, so items an older record lacks keep
// whatever the object held before; on a fresh object those are the values below. An object that is
// used again needs init() before read() if old values must not remain.
void CSetoutJobConfig::init() {
    m_name = StringC();
    m_controlMode = TControlMode::Active;
    m_measKind = TEdmKind::Reflectorless;
    m_operationMode = TOperationMode::Manual;
    m_repeatMode = TRepeatMode::Standard;
    m_verticalMode = TVerticalMode::Vertical;
    m_xSlopeMode = TSlopeMethod::None;
    m_numberOfIterations = 2;
    m_waitTime = 5;
    m_tolerance = 0.02;
    m_xManualSlope = 0.0;
    m_prismHeight = 0.0;
    m_configCPReflector = StringC(L"Rerez Circ Prism");
}

// The order of these calls is the record format. The modes are narrowed to 16 bits, so their
// enumerators have to fit into a short, and readShort widens them again.
void CSetoutJobConfig::write(CPI::ConfigSetArchiveC& archive) {
    archive.WriteUInt(static_cast<unsigned int>(m_version));
    SettingsArchiveHelper::writeWString(archive, m_name);
    archive.WriteShort(static_cast<short>(m_controlMode));
    archive.WriteShort(static_cast<short>(m_measKind));
    archive.WriteShort(static_cast<short>(m_operationMode));
    archive.WriteShort(static_cast<short>(m_repeatMode));
    archive.WriteShort(static_cast<short>(m_verticalMode));
    archive.WriteShort(static_cast<short>(m_xSlopeMode));
    archive.WriteInt(m_numberOfIterations);
    archive.WriteInt(m_waitTime);
    archive.WriteDouble(m_tolerance);
    archive.WriteDouble(m_xManualSlope);
    archive.WriteDouble(m_prismHeight);
    SettingsArchiveHelper::writeWString(archive, m_configCPReflector);
}

// Fills the object item by item and reports nothing to the caller. When an item cannot be read,
// reading stops there: the items before it have their new values and those after it keep their old
// ones.
void CSetoutJobConfig::read(CPI::ConfigSetArchiveC& archive) {
    // The version read only decides which items follow; the object stays a version-3 record.
    unsigned int version = 0;
    // Without a version of at least 1 nothing is taken over and the object stays as it was.
    if (!archive.ReadUInt(version) || version < 1) {
        return;
    }
    // The && chain reads from left to right and stops at the first failure, so the operands must
    // stay in the order of write(). These eleven items make up a complete version 1 record.
    const bool first = readText(archive, m_name) && readShort(archive, m_controlMode) &&
                       readShort(archive, m_measKind) && readShort(archive, m_operationMode) &&
                       readShort(archive, m_repeatMode) && readShort(archive, m_verticalMode) &&
                       readShort(archive, m_xSlopeMode) && readInt(archive, m_numberOfIterations) &&
                       readInt(archive, m_waitTime) && readDouble(archive, m_tolerance) &&
                       readDouble(archive, m_xManualSlope);
    // The order of the terms matters, because the prism height is read in the middle of the
    // condition. Version 1 leaves before that read, version 2 reads the height and then leaves,
    // and version 3 goes on to the reflector. A higher number, such as 4, is read like version 3
    // and anything further is left in the archive.
    if (!first || version < 2 || !readDouble(archive, m_prismHeight) || version < 3) {
        return;
    }
    // The result is not needed, as no item follows that depends on it.
    readText(archive, m_configCPReflector);
}

const StringC& CSetoutJobConfig::getName() const {
    return m_name;
}
// Takes a text of any length; in this class MAX_TEXT_LENGTH is applied by readText() when a record
// is read back.
void CSetoutJobConfig::setName(const StringC& name) {
    m_name = name;
}
TControlMode::Type CSetoutJobConfig::getControlMode() const {
    return m_controlMode;
}
void CSetoutJobConfig::setControlMode(TControlMode::Type mode) {
    m_controlMode = mode;
}
TEdmKind::Type CSetoutJobConfig::getMeasKind() const {
    return m_measKind;
}
void CSetoutJobConfig::setMeasKind(TEdmKind::Type kind) {
    m_measKind = kind;
}
TOperationMode::Type CSetoutJobConfig::getOperationMode() const {
    return m_operationMode;
}
void CSetoutJobConfig::setOperationMode(TOperationMode::Type mode) {
    m_operationMode = mode;
}
TRepeatMode::Type CSetoutJobConfig::getRepeatMode() const {
    return m_repeatMode;
}
void CSetoutJobConfig::setRepeatMode(TRepeatMode::Type mode) {
    m_repeatMode = mode;
}
TVerticalMode::Type CSetoutJobConfig::getVerticalMode() const {
    return m_verticalMode;
}
void CSetoutJobConfig::setVerticalMode(TVerticalMode::Type mode) {
    m_verticalMode = mode;
}
TSlopeMethod::Type CSetoutJobConfig::getXSlopeMode() const {
    return m_xSlopeMode;
}
void CSetoutJobConfig::setXSlopeMode(TSlopeMethod::Type method) {
    m_xSlopeMode = method;
}
int CSetoutJobConfig::getNumberOfIterations() const {
    return m_numberOfIterations;
}
void CSetoutJobConfig::setNumberOfIterations(int iterations) {
    m_numberOfIterations = iterations;
}
int CSetoutJobConfig::getWaitTime() const {
    return m_waitTime;
}
void CSetoutJobConfig::setWaitTime(int seconds) {
    m_waitTime = seconds;
}
double CSetoutJobConfig::getTolerance() const {
    return m_tolerance;
}
void CSetoutJobConfig::setTolerance(double tolerance) {
    m_tolerance = tolerance;
}
double CSetoutJobConfig::getXManualSlope() const {
    return m_xManualSlope;
}
void CSetoutJobConfig::setXManualSlope(double slope) {
    m_xManualSlope = slope;
}
double CSetoutJobConfig::getPrismHeight() const {
    return m_prismHeight;
}
void CSetoutJobConfig::setPrismHeight(double height) {
    m_prismHeight = height;
}
const StringC& CSetoutJobConfig::getConfigCPReflector() const {
    return m_configCPReflector;
}
void CSetoutJobConfig::setConfigCPReflector(const StringC& reflector) {
    m_configCPReflector = reflector;
}

} // namespace ORXApplicationsBusiness
