#pragma once

// The platform's data directory and the file layer under it. Application code keeps the device's paths
// ("orx\setout.log", data directory + "ORX\" + name); every file it opens goes through ToHostPath, which
// turns such a path into a path of this host:
// - '\' becomes '/', and repeated '/' collapse;
// - a relative path lies under the data directory; so does an absolute path that begins with it;
// - the first folder under the data directory, if it is "orx" in any case, becomes "orx" (the device's file
//   system ignores case);
// - a path whose ".." parts would lead out of the data directory gives an empty result (traced), on which
//   every file call fails;
// - an absolute path elsewhere only has its separators translated.

#include "PlatformApi.h"

#include <cstdio>
#include <string>

namespace CPI {

constexpr int MEDIUM_INTERNAL = 1;
constexpr int FOLDER_DATA = 1;

class PLATFORM_API FileSystemC {
public:
    // The data directory (medium MEDIUM_INTERNAL, folder FOLDER_DATA) as an absolute UTF-8 path ending in
    // '/', zero-terminated in `buffer`. False, with the buffer untouched, for other constants, a buffer
    // too short for it, no data directory set, or the test hook.
    bool GetDirectory(int medium, int folder, char* buffer, unsigned size) const;
};

PLATFORM_API FileSystemC* GetFileSystem();

// The host path of a device path (UTF-8); empty when the path is refused.
PLATFORM_API std::string ToHostPath(const std::string& path);
PLATFORM_API std::string ToHostPath(const std::wstring& path);

// fopen on the host path. Modes are fopen's ("r", "rb", "a+" …; a 't' is dropped); null when the path is
// refused, the mode is not one, or the file cannot be opened. The caller closes the file.
PLATFORM_API std::FILE* OpenFile(const std::string& path, const char* mode);
PLATFORM_API std::FILE* OpenFile(const std::wstring& path, const char* mode);

} // namespace CPI

namespace PLT {

class PLATFORM_API DataDirectory {
public:
    // Sets the data directory: made absolute and normal, ending in '/'. An empty path unsets it.
    static void set(const std::string& path);
    // The data directory ending in '/', or empty when none is set.
    static std::string get();
};

class PLATFORM_API FileSystemHooks {
public:
    // While set, GetDirectory answers false.
    static void failGetDirectory(bool fail);
    static void reset();
};

} // namespace PLT
