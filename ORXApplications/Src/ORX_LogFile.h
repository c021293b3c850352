#pragma once

// A protocol file: each line is appended (the file opened and closed for every line) with an
// optional time stamp and user tag and ended with CR LF. No file is opened before a line is written.

#include <string>

namespace ORXApplications {

class CLogFile {
public:
    enum Flags {
        LOG_WRITE = 1,     // lines are written
        LOG_TIMESTAMP = 2, // " d- m-yyyy  h: m: s " before the text
        LOG_USERTAG = 4,   // "<tag> " before the text
    };

    // Write switch only, no path, no tag.
    CLogFile();
    virtual ~CLogFile();

    // Sets, then clears.
    void setFlags(int set, int clear);
    bool hasFlag(int mask) const;
    void setFileName(const std::string& path);
    void setUserTag(const std::string& tag);

    // True when the line is written, and when the write switch is off (nothing is written then);
    // false when the file cannot be opened or takes fewer bytes than the line holds.
    bool write(const std::string& text);
    // 74 asterisks, without time stamp and tag whatever the switches; they are restored after.
    bool writeSeparator();

private:
    bool writeLine(const std::string& text);
    void writePrefix();

    int m_nFlags;
    std::string m_path;
    std::string m_line;
    std::string m_userTag;
};

} // namespace ORXApplications
