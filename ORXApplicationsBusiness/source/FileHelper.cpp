/*
 * Gives the application file operations on device paths, which are wide strings with backslashes.
 * Functions that touch the disk first turn the path into a host path through hostPath, while the
 * name functions only cut strings. Failure is reported in different ways: creating a folder
 * throws, reading returns empty text and writing returns false. The folder and name strings are
 * joined without adding a separator.
 */
#include "FileHelper.h"

#include "PlatformDataDirectory.h"
#include "StringHelper.h"

#include "CpiFileSystem.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ORXApplicationsBusiness {

namespace fs = boost::filesystem;

namespace {

// The host path of a device path, as UTF-8 bytes (the host's own path encoding); empty when the
// platform refuses the path.
fs::path hostPath(const std::wstring& path) {
    return fs::path(CPI::ToHostPath(path));
}

std::wstring wideOf(const fs::path& path) {
    return StringHelper::toStdWString(path.string());
}

} // namespace

// A path the platform refuses becomes an empty host path, for which the answer is false. A folder
// counts as existing too.
bool FileHelper::fileExists(const std::wstring& path) {
    return fs::exists(hostPath(path));
}

// Throws when the target already exists, because copy_file does not overwrite by default.
void FileHelper::copyFile(const std::wstring& source, const std::wstring& target) {
    fs::copy_file(hostPath(source), hostPath(target));
}

// A missing file is no error here, but a failed removal throws.
void FileHelper::deleteFile(const std::wstring& path) {
    fs::remove(hostPath(path));
}

// The folder must end with a separator, since each name is appended to it directly.
void FileHelper::deleteAllFiles(const std::wstring& folder) {
    for (const std::wstring& name : filesInDirectory(folder)) {
        deleteFile(folder + name);
    }
}

std::vector<std::wstring> FileHelper::filesInDirectory(const std::wstring& folder) {
    return filesMatchingExtension(folder, std::wstring());
}

std::vector<std::wstring> FileHelper::filesMatchingExtension(const std::wstring& folder,
                                                             const std::wstring& extension) {
    std::vector<std::wstring> names;
    const fs::path root = hostPath(folder);
    if (root.empty() || !fs::exists(root) || !fs::is_directory(root)) {
        return names;
    }
    // Symbolic links to folders are not followed; a subfolder's files come when the walk reaches it.
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
        const fs::path& entry = it->path();
        // The extension from boost includes the dot and the comparison is exact, so L".json"
        // matches "a.json" but not "a.JSON".
        if (fs::is_regular_file(entry) && wideOf(entry.extension()) == extension) {
            names.push_back(wideOf(entry.filename()));
        }
    }
    return names;
}

std::wstring FileHelper::fileNameWithoutDirectory(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Only the last dot counts: "a.b.txt" gives "a.b", and extension gives ".txt" with its dot.
std::wstring FileHelper::withoutExtension(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring FileHelper::extension(const std::wstring& name) {
    const std::size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

// Creates one level only, so the parent must exist. A folder that is already there is accepted.
void FileHelper::createDirectory(const std::wstring& path) {
    const fs::path folder = hostPath(path);
    boost::system::error_code error;
    if (!folder.empty()) {
        fs::create_directory(folder, error);
    }
    // Success means a folder stands at the path afterwards: a file of that name is no folder.
    if (folder.empty() || error || !fs::is_directory(folder, error)) {
        throw std::runtime_error("could not directory.");
    }
}

// The result ends with a backslash, so a file name can be appended directly.
std::wstring FileHelper::tempDirectory() {
    std::wstring directory;
    detail::platformDataDirectory(directory);
    directory += L"Temp\\";
    createDirectory(directory);
    return directory;
}

// A file that cannot be opened and an empty file both give an empty string, so callers cannot tell
// them apart.
std::string FileHelper::readFileContents(const std::wstring& path) {
    std::ifstream in(hostPath(path).string());
    if (!in) {
        return std::string();
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool FileHelper::writeFileContents(const std::wstring& path, const std::string& contents) {
    const fs::path file = hostPath(path);
    if (file.empty()) {
        return false;
    }
    std::ofstream out(file.string(), std::ios::out | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Closing flushes the buffer, so a write error that shows up only then is still seen by the
    // check below.
    out.close();
    return !out.fail();
}

} // namespace ORXApplicationsBusiness
