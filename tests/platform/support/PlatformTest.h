#pragma once

// Test fixture for everything that runs on the platform: each test gets a fresh temporary data directory
// with a platform.json of fixed values (metre, gon, start 2020-03-05 09:07:03), the platform reset and
// pointed at it, and the directory removed afterwards. Header-only, so any test executable can use it.
//
//   class MyTest : public PLT::test::PlatformTest {};
//   TEST_F(MyTest, Something) {
//       writeFile("orx/stationing_list.txt", "12.5\n");
//       writeConfig(R"({"units": {"distance": "ft"}})");   // rewrites platform.json and loads it
//       ... PLT::Journal::calls("OpenFile") ...
//   }

#include "PltConfig.h"
#include "PltRuntime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace PLT::test {

// A temporary directory, removed with everything in it when the object goes.
class TempDirectory {
public:
    TempDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orx-platform-XXXXXX";
        if (!::mkdtemp(&pattern[0])) {
            throw std::runtime_error("cannot create a temporary directory");
        }
        m_path = pattern + "/";
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Ends in '/'.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

inline const char* defaultPlatformJson() {
    return R"({"units": {"distance": "m", "angle": "gon"}, "startDateTime": "2020-03-05T09:07:03"})";
}

// The source folder of the text tables when the build names it, else the copy beside the program.
inline std::string platformTextsDirectory() {
#ifdef ORX_PLATFORM_TEXTS_DIR
    return ORX_PLATFORM_TEXTS_DIR;
#else
    return {};
#endif
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile("platform.json", defaultPlatformJson());
        PLT::Runtime::start({m_data.path(), platformTextsDirectory()});
    }
    void TearDown() override {
        PLT::Runtime::reset();
        PLT::Runtime::setDataDirectory({});
        PLT::Runtime::setTextsDirectory({});
    }

    // The data directory, ending in '/'.
    const std::string& dataDirectory() const { return m_data.path(); }
    // A path under the data directory.
    std::string dataPath(const std::string& relative) const { return m_data.path() + relative; }

    // Writes a file under the data directory, creating its folders.
    void writeFile(const std::string& relative, const std::string& contents) const {
        const std::filesystem::path path = dataPath(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    // The contents of a file under the data directory; empty when it cannot be read.
    std::string readFile(const std::string& relative) const {
        std::ifstream in(dataPath(relative), std::ios::binary);
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
    bool fileExists(const std::string& relative) const { return std::filesystem::exists(dataPath(relative)); }

    // Replaces platform.json and loads it; answers whether it was read.
    bool writeConfig(const std::string& json) const {
        writeFile("platform.json", json);
        return PLT::Config::load();
    }

private:
    TempDirectory m_data;
};

} // namespace PLT::test
