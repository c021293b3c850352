/*
 * Gives the rest of the program one access point to the setting-out records and the two
 * setting-out logs. The accessors pass straight through to the data object, so a value set by one
 * caller is what the next getter and the next saveSettings see. saveSettings and loadSettings walk
 * the records in the same order and must be changed together. The constructor gives both logs
 * their flags and file names, so it has to run before a line is written.
 */
#include "ORX_SetoutModel.h"

#include "CpiConfigSetArchive.h"
#include "CpiFileSystem.h"
#include "HalAssert.h"

#include <new>

namespace ORXApplications {

// The folder is put directly in front of the relative path with no separator added, so the folder
// text has to bring its own.
std::string dataFolderPath(const std::string& relative) {
    char folder[1024] = {};
    if (!CPI::GetFileSystem()->GetDirectory(CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, folder, sizeof folder)) {
        return relative;
    }
    return folder + relative;
}

// The nothrow form of new yields null instead of throwing, which is what gives the test in the
// body something to report.
CSetoutModel::CSetoutModel(CMainModel* owner)
    : m_pData(new (std::nothrow) CSetoutModelData()), m_pOwner(owner) {
    if (!m_pData) {
        HAL_Assert("m_pData", 0, 0, "ORX_SetoutModel", __LINE__);
    }
    // setFlags takes the flags to switch on first and those to switch off second; setLogEnabled
    // relies on the same order.
    m_setoutLog.setFlags(CLogFile::LOG_WRITE | CLogFile::LOG_TIMESTAMP | CLogFile::LOG_USERTAG, 0);
    m_setoutLog.setUserTag("UNKNOWN");
    m_setoutLog.setFileName(dataFolderPath("orx\\setout.log"));
    // Time stamp and user tag are switched off explicitly here, so profile lines go out bare.
    m_profilesLog.setFlags(CLogFile::LOG_WRITE, CLogFile::LOG_TIMESTAMP | CLogFile::LOG_USERTAG);
    m_profilesLog.setFileName(dataFolderPath("orx\\profiles.log"));
}

CSetoutModel::~CSetoutModel() {
    delete m_pData;
}

void CSetoutModel::setLogTag(const std::string& tag) {
    m_setoutLog.setUserTag(tag);
}

bool CSetoutModel::writeLog(const std::string& line) {
    return m_setoutLog.write(line);
}

bool CSetoutModel::writeProfilesLog(const std::string& line) {
    return m_profilesLog.write(line);
}

bool CSetoutModel::writeLogSeparator() {
    return m_setoutLog.writeSeparator();
}

// Only the write flag changes; time stamp and tag flags stay as they are, so lines keep their form
// once writing is switched on again.
void CSetoutModel::setLogEnabled(bool enabled) {
    if (enabled) {
        m_setoutLog.setFlags(CLogFile::LOG_WRITE, 0);
    } else {
        m_setoutLog.setFlags(0, CLogFile::LOG_WRITE);
    }
}

// The archive is a plain sequence without field names, so this order is the format. A new record
// goes at the end, with a higher data version and a matching version test in loadSettings.
void CSetoutModel::saveSettings(CPI::ConfigSetArchiveC& archive) {
    archive.WriteInt(m_pData->m_nVersion);
    m_pData->m_configuration.write(archive);
    m_pData->m_controlPoint.write(archive);
    m_pData->m_richtLaser.write(archive);
    m_pData->m_jobData.write(archive);
    m_pData->m_taskSelection.write(archive);
}

// The stored version stays in a local variable and is not copied to m_nVersion, which is why the
// next save writes the current layout. Example: an archive of version 2 restores configuration,
// control point and guidance laser, while job data and task selection keep their present values.
bool CSetoutModel::loadSettings(CPI::ConfigSetArchiveC& archive) {
    int version = 0;
    if (!archive.ReadInt(version)) {
        return false;
    }
    CSetoutModelData& data = *m_pData;
    if (version >= 1 && !(data.m_configuration.read(archive) && data.m_controlPoint.read(archive))) {
        return false;
    }
    // Each part passes when the archive is too old to contain that record; otherwise the first
    // failed read stops the chain and later records are not touched.
    return (version < 2 || data.m_richtLaser.read(archive)) &&
           (version < 3 || data.m_jobData.read(archive)) &&
           (version < 4 || data.m_taskSelection.read(archive));
}

int CSetoutModel::getPositioningMode() const {
    return m_pData->m_configuration.m_nPositioningMode;
}
void CSetoutModel::setPositioningMode(int mode) {
    m_pData->m_configuration.m_nPositioningMode = mode;
}
int CSetoutModel::getStationingMode() const {
    return m_pData->m_configuration.m_nStationingMode;
}
void CSetoutModel::setStationingMode(int mode) {
    m_pData->m_configuration.m_nStationingMode = mode;
}

int CSetoutModel::getTaskType() const {
    return m_pData->m_jobData.m_nTaskType;
}
void CSetoutModel::setTaskType(int type) {
    m_pData->m_jobData.m_nTaskType = type;
}
double CSetoutModel::getTargetStationing() const {
    return m_pData->m_jobData.m_dTargetStationing;
}
void CSetoutModel::setTargetStationing(double value) {
    m_pData->m_jobData.m_dTargetStationing = value;
}
double CSetoutModel::getTargetAxisY() const {
    return m_pData->m_jobData.m_dTargetAxisY;
}
void CSetoutModel::setTargetAxisY(double value) {
    m_pData->m_jobData.m_dTargetAxisY = value;
}
double CSetoutModel::getTargetAxisX() const {
    return m_pData->m_jobData.m_dTargetAxisX;
}
void CSetoutModel::setTargetAxisX(double value) {
    m_pData->m_jobData.m_dTargetAxisX = value;
}
double CSetoutModel::getTargetElevation() const {
    return m_pData->m_jobData.m_dTargetElevation;
}
void CSetoutModel::setTargetElevation(double value) {
    m_pData->m_jobData.m_dTargetElevation = value;
}
double CSetoutModel::getStationingStep() const {
    return m_pData->m_jobData.m_dStationingStep;
}
void CSetoutModel::setStationingStep(double value) {
    m_pData->m_jobData.m_dStationingStep = value;
}
double CSetoutModel::getAxisYStep() const {
    return m_pData->m_jobData.m_dAxisYStep;
}
void CSetoutModel::setAxisYStep(double value) {
    m_pData->m_jobData.m_dAxisYStep = value;
}
double CSetoutModel::getAxisXStep() const {
    return m_pData->m_jobData.m_dAxisXStep;
}
void CSetoutModel::setAxisXStep(double value) {
    m_pData->m_jobData.m_dAxisXStep = value;
}
double CSetoutModel::getElevationStep() const {
    return m_pData->m_jobData.m_dElevationStep;
}
void CSetoutModel::setElevationStep(double value) {
    m_pData->m_jobData.m_dElevationStep = value;
}
double CSetoutModel::getLineOffsetX() const {
    return m_pData->m_jobData.m_dLineOffsetX;
}
void CSetoutModel::setLineOffsetX(double value) {
    m_pData->m_jobData.m_dLineOffsetX = value;
}
double CSetoutModel::getLineOffsetY() const {
    return m_pData->m_jobData.m_dLineOffsetY;
}
void CSetoutModel::setLineOffsetY(double value) {
    m_pData->m_jobData.m_dLineOffsetY = value;
}
double CSetoutModel::getLineStep1() const {
    return m_pData->m_jobData.m_dLineStep1;
}
void CSetoutModel::setLineStep1(double value) {
    m_pData->m_jobData.m_dLineStep1 = value;
}
double CSetoutModel::getLineStep2() const {
    return m_pData->m_jobData.m_dLineStep2;
}
void CSetoutModel::setLineStep2(double value) {
    m_pData->m_jobData.m_dLineStep2 = value;
}
// Returns a reference into the job data, so a change made through it is part of the next save
// without a setter call.
zeplib::CZ3DCoordinate& CSetoutModel::getTargetPoint() {
    return m_pData->m_jobData.m_targetPoint;
}
const zeplib::CZ3DCoordinate& CSetoutModel::getTargetPoint() const {
    return m_pData->m_jobData.m_targetPoint;
}
zeplib::CZ3DCoordinate& CSetoutModel::getSecondPoint() {
    return m_pData->m_jobData.m_secondPoint;
}
const zeplib::CZ3DCoordinate& CSetoutModel::getSecondPoint() const {
    return m_pData->m_jobData.m_secondPoint;
}
ORXApplicationsBusiness::CSetoutJobConfig& CSetoutModel::getJobConfig() {
    return m_pData->m_jobData.m_jobConfig;
}
const ORXApplicationsBusiness::CSetoutJobConfig& CSetoutModel::getJobConfig() const {
    return m_pData->m_jobData.m_jobConfig;
}
// The height lives inside the job configuration, so this pair and getJobConfig work on the same
// value.
double CSetoutModel::getPrismHeight() const {
    return m_pData->m_jobData.m_jobConfig.getPrismHeight();
}
void CSetoutModel::setPrismHeight(double height) {
    m_pData->m_jobData.m_jobConfig.setPrismHeight(height);
}
CSetoutJobData& CSetoutModel::getJobData() {
    return m_pData->m_jobData;
}
const CSetoutJobData& CSetoutModel::getJobData() const {
    return m_pData->m_jobData;
}

} // namespace ORXApplications
