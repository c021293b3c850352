#pragma once

// The file-system toolbox of the business library: existence tests, copying and deleting, listing by
// extension, splitting names, the temporary folder, and reading and writing whole files.
//
// Paths are the device's wide paths with backslashes; a folder and a name are joined by plain
// concatenation, so folders end with their backslash and names come without folder. Every path is
// turned into a path of this host (CPI::ToHostPath) before it reaches the file system; file names
// handed out are those found on the host.

#include "ORXBusinessApi.h"

#include <string>
#include <vector>

namespace ORXApplicationsBusiness {

class ORXBUSINESS_API FileHelper {
public:
    // Whether the entry exists; file-system errors pass on (boost::filesystem::filesystem_error).
    static bool fileExists(const std::wstring& path);
    // Fails (boost::filesystem::filesystem_error) when the target exists.
    static void copyFile(const std::wstring& source, const std::wstring& target);
    // A path that does not exist is no error.
    static void deleteFile(const std::wstring& path);
    // deleteFile(folder + name) for each name of filesInDirectory(folder).
    static void deleteAllFiles(const std::wstring& folder);

    // The regular files without an extension, found as filesMatchingExtension does.
    static std::vector<std::wstring> filesInDirectory(const std::wstring& folder);
    // The names (without folder) of the regular files in the folder and, recursively, in its
    // subfolders whose extension (from the last dot of the name, the dot included) equals `extension`
    // exactly; empty when the folder does not exist or is no folder.
    static std::vector<std::wstring> filesMatchingExtension(const std::wstring& folder,
                                                            const std::wstring& extension);

    // The text after the last backslash; all of it when there is none.
    static std::wstring fileNameWithoutDirectory(const std::wstring& path);
    // The text before the last dot; all of it when there is none.
    static std::wstring withoutExtension(const std::wstring& name);
    // "." and the text after the last dot; empty when there is no dot.
    static std::wstring extension(const std::wstring& name);

    // Creates the one folder (not its parents); an existing folder is no error. Anything else that
    // leaves no folder at the path (a missing parent, a file of that name, a refused path) throws
    // std::runtime_error "could not directory.".
    static void createDirectory(const std::wstring& path);
    // The data directory followed by "Temp\", created first.
    static std::wstring tempDirectory();

    // The whole file, bytes unchanged; empty when it cannot be opened.
    static std::string readFileContents(const std::wstring& path);
    // Replaces the file with the bytes; whether every byte was written and the file closed.
    static bool writeFileContents(const std::wstring& path, const std::string& contents);
};

} // namespace ORXApplicationsBusiness
