#include "ORX_SetoutModel.h"

#include "CpiFileSystem.h"

namespace ORXApplications {

std::string dataFolderPath(const std::string& relative) {
    char folder[1024] = {};
    if (!CPI::GetFileSystem()->GetDirectory(CPI::MEDIUM_INTERNAL, CPI::FOLDER_DATA, folder, sizeof folder)) {
        return relative;
    }
    return folder + relative;
}

CSetoutModel::CSetoutModel(ORXApplicationsBusiness::ProjectHelper* projectHelper)
    : m_pProjectHelper(projectHelper), m_nStationingMode(0) {
    m_setoutLog.setFlags(CLogFile::LOG_WRITE | CLogFile::LOG_TIMESTAMP | CLogFile::LOG_USERTAG, 0);
    m_setoutLog.setUserTag("UNKNOWN");
    m_setoutLog.setFileName(dataFolderPath("orx\\setout.log"));
    m_profilesLog.setFlags(CLogFile::LOG_WRITE, CLogFile::LOG_TIMESTAMP | CLogFile::LOG_USERTAG);
    m_profilesLog.setFileName(dataFolderPath("orx\\profiles.log"));
}

CSetoutModel::~CSetoutModel() = default;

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

bool CSetoutModel::loadSettings(CPI::ConfigSetArchiveC&) {
    return true;
}

void CSetoutModel::saveSettings(CPI::ConfigSetArchiveC&) const {}

int CSetoutModel::getStationingMode() const {
    return m_nStationingMode;
}

void CSetoutModel::setStationingMode(int mode) {
    m_nStationingMode = mode;
}

} // namespace ORXApplications
