/*
 * Maps device paths to host paths and opens files through that mapping. The public calls pass
 * their path to translate, which unifies separators, resolves the parts below the data directory
 * and answers with an empty string on refusal; openHost turns that into a null file. The data
 * directory and the test switch live in one process-wide state, so DataDirectory::set must run
 * before relative paths can be resolved. Calls in CPI record themselves in the journal, while the
 * setters in PLT do not.
 */
#include "CpiFileSystem.h"

#include "HalUnicode.h"
#include "PltJournal.h"
#include "PltTrace.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

struct FileSystemState {
    // Either empty or ending in '/'; the prefix test and the joining in translate depend on that
    // ending.
    std::string dataDirectory;
    bool failGetDirectory = false;
};

FileSystemState& state() {
    static FileSystemState s;
    return s;
}

// A backslash is converted before the test for repetition, so mixed runs collapse too: "a\/b//c"
// becomes "a/b/c". Working byte by byte is correct for UTF-8, where neither separator occurs
// inside a longer character.
std::string collapseSeparators(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') {
            c = '/';
        }
        if (c != '/' || out.empty() || out.back() != '/') {
            out.push_back(c);
        }
    }
    return out;
}

// Folds the ASCII letters by hand, so the result does not depend on the locale.
bool isOrx(const std::string& part) {
    if (part.size() != 3) {
        return false;
    }
    const char* orx = "orx";
    for (std::size_t i = 0; i < 3; ++i) {
        const char c = part[i] >= 'A' && part[i] <= 'Z' ? static_cast<char>(part[i] - 'A' + 'a') : part[i];
        if (c != orx[i]) {
            return false;
        }
    }
    return true;
}

// The parts of a path under the data directory, "." dropped and ".." resolved; false when ".." would
// leave the data directory.
bool resolveParts(const std::string& relative, std::vector<std::string>& parts) {
    std::size_t start = 0;
    // `<=` lets the last part be handled and makes an empty path pass once without yielding a
    // part; start then moves beyond the end.
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) {
            slash = relative.size();
        }
        const std::string part = relative.substr(start, slash - start);
        if (part == "..") {
            // ".." is counted against the parts met so far: "a/../b" gives "b", while "a/../../b"
            // is refused at the second "..". The file system is not consulted, so links play no
            // role.
            if (parts.empty()) {
                return false;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    return true;
}

// With the data directory "/data/", "ORX\log\a.txt" is split into ORX, log and a.txt and becomes
// "/data/orx/log/a.txt".
std::string translate(const std::string& devicePath) {
    if (devicePath.empty()) {
        PLT::Trace::write("CPI_FileSystem", __LINE__, 2, "CPI::ToHostPath: empty path refused\n");
        return {};
    }
    const std::string path = collapseSeparators(devicePath);
    const std::string& data = state().dataDirectory;
    std::string relative;
    if (path[0] == '/') {
        // The trailing '/' of the directory is part of the comparison, so "/data2/x" does not pass
        // as lying under "/data/". The second test accepts the directory written without its final
        // '/'.
        const bool underData = !data.empty() && (path.compare(0, data.size(), data) == 0 ||
                                                 path == data.substr(0, data.size() - 1));
        if (!underData) {
            return path;
        }
        // For "/data" the path is one shorter than the directory, and substr would throw for a
        // start beyond the end; the minimum yields an empty rest instead.
        relative = path.substr(std::min(path.size(), data.size()));
    } else if (data.empty()) {
        PLT::Trace::write("CPI_FileSystem", __LINE__, 2, "CPI::ToHostPath: no data directory for %s\n",
                          devicePath.c_str());
        return {};
    } else {
        relative = path;
    }
    std::vector<std::string> parts;
    if (!resolveParts(relative, parts)) {
        PLT::Trace::write("CPI_FileSystem", __LINE__, 2,
                          "CPI::ToHostPath: %s leads out of the data directory\n", devicePath.c_str());
        return {};
    }
    // Tested after resolving, so "x\..\ORX\f" is matched as well. Deeper folders keep their case.
    if (!parts.empty() && isOrx(parts[0])) {
        parts[0] = "orx";
    }
    std::string host = data;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        host += (i ? "/" : "") + parts[i];
    }
    // Keeps the final '/' of a folder path, which splitting drops. Without parts the result is the
    // data directory, which has one already.
    if (!parts.empty() && path.back() == '/') {
        host += '/';
    }
    return host;
}

// fopen's modes: r, w or a, then '+' and 'b' in any order; the device's 't' (text) is dropped.
bool hostMode(const char* mode, std::string& out) {
    // The empty mode needs its own test because strchr also finds the terminating zero. "rt+"
    // passes and becomes "r+".
    if (!mode || mode[0] == '\0' || !std::strchr("rwa", mode[0])) {
        return false;
    }
    out.assign(1, mode[0]);
    for (const char* p = mode + 1; *p; ++p) {
        if (*p == '+' || *p == 'b') {
            out.push_back(*p);
        } else if (*p != 't') {
            return false;
        }
    }
    return true;
}

std::FILE* openHost(const std::string& host, const char* mode) {
    std::string m;
    if (host.empty() || !hostMode(mode, m)) {
        return nullptr;
    }
    return std::fopen(host.c_str(), m.c_str());
}

} // namespace

namespace CPI {

bool FileSystemC::GetDirectory(int medium, int folder, char* buffer, unsigned size) const {
    const std::string& data = state().dataDirectory;
    // Strictly less leaves room for the zero: "/data/" has 6 characters and needs a size of at
    // least 7.
    const bool ok = !state().failGetDirectory && medium == MEDIUM_INTERNAL && folder == FOLDER_DATA &&
                    !data.empty() && buffer && data.size() < size;
    if (ok) {
        std::memcpy(buffer, data.c_str(), data.size() + 1);
    }
    PLT::Journal::record("CPI", "FileSystemC::GetDirectory", PLT::journalArgs(medium, folder, size),
                         ok ? PLT::journalText(data) : "false");
    return ok;
}

FileSystemC* GetFileSystem() {
    static FileSystemC fileSystem;
    PLT::Journal::record("CPI", "GetFileSystem", {});
    return &fileSystem;
}

std::string ToHostPath(const std::string& path) {
    std::string host = translate(path);
    PLT::Journal::record("CPI", "ToHostPath", PLT::journalText(path), PLT::journalText(host));
    return host;
}

std::string ToHostPath(const std::wstring& path) {
    std::string host = translate(PLT::NarrowUtf8(path));
    PLT::Journal::record("CPI", "ToHostPath", PLT::journalText(path), PLT::journalText(host));
    return host;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    // Uses translate rather than ToHostPath, so opening a file leaves one journal entry and not
    // two.
    std::FILE* file = openHost(translate(path), mode);
    PLT::Journal::record("CPI", "OpenFile", PLT::journalArgs(path, mode), file ? "ok" : "failed");
    return file;
}

std::FILE* OpenFile(const std::wstring& path, const char* mode) {
    std::FILE* file = openHost(translate(PLT::NarrowUtf8(path)), mode);
    PLT::Journal::record("CPI", "OpenFile", PLT::journalArgs(path, mode), file ? "ok" : "failed");
    return file;
}

} // namespace CPI

namespace PLT {

void DataDirectory::set(const std::string& path) {
    if (path.empty()) {
        state().dataDirectory.clear();
        return;
    }
    std::error_code error;
    // A relative path is tied to the working directory of this moment. The error_code form does
    // not throw; if it fails, the path is used as given.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        absolute = path;
    }
    // Resolves "." and ".." by text alone, so the directory need not exist yet: "/data/./x/.."
    // becomes "/data/".
    std::string normal = absolute.lexically_normal().string();
    if (normal.empty() || normal.back() != '/') {
        normal += '/';
    }
    state().dataDirectory = normal;
}

std::string DataDirectory::get() {
    return state().dataDirectory;
}

void FileSystemHooks::failGetDirectory(bool fail) {
    state().failGetDirectory = fail;
}

// Clears the test switch only; the data directory stays set.
void FileSystemHooks::reset() {
    state().failGetDirectory = false;
}

} // namespace PLT
