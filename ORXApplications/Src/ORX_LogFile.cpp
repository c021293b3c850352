/*
 * Appends lines to a log file, building each one in m_line from the optional prefix, the text and
 * the line end. write and writeSeparator both go through writeLine, which does nothing while the
 * write switch is off. The buffer and the flags are shared by the calls without a lock, so two
 * threads must not use one object at the same time.
 */
#include "ORX_LogFile.h"

#include "CpiFileSystem.h"
#include "GmpDateTime.h"
#include "GuiDateTime.h"

#include <cstdio>

namespace ORXApplications {

CLogFile::CLogFile() : m_nFlags(LOG_WRITE) {}

CLogFile::~CLogFile() = default;

void CLogFile::setFlags(int set, int clear) {
    // Clearing comes last, so a bit given in both arguments ends up off.
    m_nFlags = (m_nFlags | set) & ~clear;
}

bool CLogFile::hasFlag(int mask) const {
    return (m_nFlags & mask) != 0;
}

void CLogFile::setFileName(const std::string& path) {
    m_path = path;
}

void CLogFile::setUserTag(const std::string& tag) {
    m_userTag = tag;
}

bool CLogFile::write(const std::string& text) {
    return writeLine(text);
}

bool CLogFile::writeSeparator() {
    // All flags are saved and put back whole. LOG_WRITE is left alone, so a switched-off log gets
    // no separator either.
    const int flags = m_nFlags;
    setFlags(0, LOG_TIMESTAMP | LOG_USERTAG);
    const bool written = writeLine(std::string(74, '*'));
    m_nFlags = flags;
    return written;
}

void CLogFile::writePrefix() {
    if (hasFlag(LOG_TIMESTAMP)) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        GMP::SplitDateTime(GUI::GetCurrentDateTime(), year, month, day, hour, minute, second);
        char stamp[64];
        // The widths pad with blanks, not zeros: the time 9:07:03 is written as " 9: 7: 3 ".
        std::snprintf(stamp, sizeof stamp, "%2d-%2d-%d %2d:%2d:%2d ", day, month, year, hour, minute, second);
        m_line += stamp;
    }
    if (hasFlag(LOG_USERTAG)) {
        m_line += "<" + m_userTag + "> ";
    }
}

bool CLogFile::writeLine(const std::string& text) {
    if (!hasFlag(LOG_WRITE)) {
        return true;
    }
    m_line.clear();
    writePrefix();
    m_line += text;
    m_line += "\r\n";
    std::FILE* file = CPI::OpenFile(m_path, "a+");
    if (!file) {
        return false;
    }
    const std::size_t written = std::fwrite(m_line.data(), 1, m_line.size(), file);
    std::fclose(file);
    return written == m_line.size();
}

} // namespace ORXApplications
